/*
 * Pins down how the switches of iges_options behave when they are written to a file, read back,
 * reset or set by name, and then checks the filter maps and the entity counts. The switches are
 * static, so a value set by one step is still there in the next; tests set a switch to something
 * other than the expected result before the call under test. Text goes through a temporary file
 * because the reader and writer work on streams.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/map_util.h"
#include "core/options.h"
#include "core/statistics.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"

namespace kriges::test {
namespace {

using testing::ElementsAre;
using Core = iges_options;

class Switches : public FreshProcess {
 protected:
  static void read(const std::string& text) {
    const TempFile file(text);
    // The stream's owner is a temporary that lives until the end of this statement, so the raw
    // pointer stays valid for the whole call.
    Core::read_default_from_file(korm::OwnedStream(file.path().OpenFile("r")).get());
  }

  // The first switches that the option file sets, in its order.
  static std::vector<int> first_five() {
    return {Core::iw_EndLineChar_Len, Core::iw_TrimCrv_Pref, Core::iw_TrimSurf_as_NURBs, Core::iw_wire_as_copious,
            Core::iw_write_for_AutoCAD};
  }
};

TEST_F(Switches, TheWrittenFileHasALineForEachSwitchAndReadsBackAllButTheFirstAndTheLast) {
  Core::reset_all_options();
  const TempFile file;
  Core::write_default_to_file(korm::OwnedStream(file.path().OpenFile("w")).get());
  const std::string text = file.text();
  // The first of the 22 lines has no blank before its number, so the reader finds no value in it
  // and the second line supplies the first value.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 22);
  EXPECT_THAT(text, testing::StartsWith("iw_write_unit0\niw_EndLineChar_Len 2\niw_TrimCrv_Pref 3\n"));
  EXPECT_THAT(text, testing::EndsWith("\nir_mask_inclusive 0\niw_write_FreePoint 1\n"));

  // These four values differ from the written ones, so the checks below can tell a switch that was
  // read from one that was left alone: the unit stays 6 and FreePoint stays 0.
  Core::iw_write_unit = 6;
  Core::iw_write_FreePoint = 0;
  Core::iw_EndLineChar_Len = 1;
  Core::ir_mask_inclusive = 1;
  Core::read_default_from_file(korm::OwnedStream(file.path().OpenFile("r")).get());
  EXPECT_EQ(Core::iw_EndLineChar_Len, 2);
  EXPECT_EQ(Core::ir_mask_inclusive, 0);
  EXPECT_EQ(Core::iw_write_unit, 6);
  EXPECT_EQ(Core::iw_write_FreePoint, 0);
}

// The names in the file are never read: each value goes to the switch of its position.
TEST_F(Switches, TheFileSetsSwitchesByPosition) {
  // Five switches start as 2, 3, 0, 0, 0. A line without a blank takes up no position, so
  // "no_blank" leaves 7 for the first switch. Text that is no number gives 0, digits parted by a
  // blank join ("1 2" gives 12), and a last line without a line end is ignored, so "c 4" leaves
  // the third switch at 0.
  const struct {
    std::string text;
    std::vector<int> values;
  } cases[] = {
      {"ir_read_FreeCrv 0\n", {0, 3, 0, 0, 0}}, {"a   12\nb 5\n", {12, 5, 0, 0, 0}},
      {"a -1\nb 0\n", {-1, 0, 0, 0, 0}},        {"no_blank\na 7\n", {7, 3, 0, 0, 0}},
      {"a x\nb 1 2\nc 4", {0, 12, 0, 0, 0}},    {"a 1\nb 1\nc 1\nd 1\ne 1\n", {1, 1, 1, 1, 1}},
  };
  for (const auto& [text, values] : cases) {
    // Without this, switches that a short text doesn't reach would keep the values of the case
    // before.
    reset_process_state();
    read(text);
    EXPECT_EQ(first_five(), values) << text;
  }
  read("");
  Core::read_default_from_file(nullptr);
  EXPECT_EQ(Core::ir_read_HiddenEnt, 0);  // the last case left the other fifteen as they were
}

TEST_F(Switches, AResetDiffersFromTheLoadTimeValuesInTwoSwitches) {
  Core::ir_start_section_str = "start";
  Core::ir_read_Wires = 0;
  Core::reset_all_options();
  EXPECT_EQ(Core::ir_read_HiddenEnt, 1);
  EXPECT_EQ(Core::ir_scale_to_mm, 1);
  EXPECT_EQ(Core::ir_read_Wires, 1);
  EXPECT_FALSE(Core::ir_start_section_str);
}

TEST_F(Switches, UnitNamesAreMatchedWholeInCapitals) {
  const std::pair<const char*, int> names[] = {{"inch", 1}, {"IN", 1},    {"Mm", 2},   {"MIL", 8},   {"MILS", 0},
                                               {"", 0},     {nullptr, 0}, {"UIN", 11}, {"parsec", 0}};
  for (const auto& [name, code] : names) {
    // No name in the table has code 5, so a result of 0 shows that an unknown name overwrites the
    // unit instead of leaving it.
    Core::iw_write_unit = 5;
    Core::set_iw_write_unit_str(name);
    EXPECT_EQ(Core::iw_write_unit, code) << (name ? name : "null");
  }
  Core::iw_write_unit = 1;
  EXPECT_STREQ(Core::get_iw_write_unitName(), "INCH");
  Core::iw_write_unit = 3;
  EXPECT_EQ(Core::get_iw_write_unitName(), nullptr);
  EXPECT_EQ(iges_unit_name_from_code(12), nullptr);
  EXPECT_STREQ(iges_unit_name_from_code(0), "Unspecified");
}

TEST_F(Switches, TextsAreCutOrLeftOutAsTheyMustBe) {
  Core::set_iw_processor(std::string(40, 'p').c_str());
  EXPECT_EQ(std::string(Core::get_iw_processor()), std::string(31, 'p'));
  EXPECT_STREQ(Core::get_ir_processor(), "");
  Core::set_iw_temp_path("/tmp");
  EXPECT_STREQ(Core::get_iw_temp_path(), "/tmp");
  Core::set_iw_temp_path("");
  EXPECT_EQ(Core::get_iw_temp_path(), nullptr);
}

TEST_F(Switches, TheFilterMapsGrowEachTimeAndTheirPairsCompareByNameElseByCode) {
  IGES_MapUtil::init_filter_maps();
  // The second call appends to the maps again: 11 units become 22 and 2 switch states become 4.
  // Index 10 is thus the last entry of the first round.
  IGES_MapUtil::init_filter_maps();
  EXPECT_EQ(IGES_MapUtil::Ig_Unit_Map.size(), 22u);
  EXPECT_EQ(IGES_MapUtil::ON_OFF_Map.size(), 4u);
  EXPECT_EQ(IGES_MapUtil::Ig_Unit_Map[10].name, "UIN");
  // "NoVal" on the right makes the codes decide; on the left it is compared as a name like any
  // other, so the comparison isn't symmetric.
  EXPECT_TRUE(Iges_Couple(4, "FT") == Iges_Couple(4, "NoVal"));
  EXPECT_TRUE(Iges_Couple(4, "FT") == Iges_Couple(5, "FT"));
  EXPECT_FALSE(Iges_Couple(4, "FT") == Iges_Couple(4, "MI"));
  EXPECT_FALSE(Iges_Couple(4, "NoVal") == Iges_Couple(4, "FT"));
}

// The option file is looked for in the working directory, which this test changes for as long as it runs.
TEST_F(Switches, TheOptionFileOfTheWorkingDirectoryIsReadElseTheSwitchesAreReset) {
  const std::filesystem::path previous = std::filesystem::current_path();
  const TempFile place;
  // The file gives up its unique path so that a directory can be created there.
  place.path().RemoveFile();
  const std::filesystem::path folder(place.path().GetNarrowPath());
  std::filesystem::create_directory(folder);
  std::filesystem::current_path(folder);

  Core::ir_read_HiddenEnt = 0;
  Core::initialize_all_options();
  EXPECT_EQ(Core::ir_read_HiddenEnt, 1);  // the reset value
  { std::ofstream("iges_opt.opt") << "iw_write_unit1\niw_EndLineChar_Len 3\n"; }
  Core::ir_read_HiddenEnt = 0;
  Core::initialize_all_options();
  EXPECT_EQ(Core::iw_EndLineChar_Len, 3);
  // Still 0, so a file that is found is read over the current values, without a reset first.
  EXPECT_EQ(Core::ir_read_HiddenEnt, 0);

  // The old working directory comes back before the folder is removed, as some platforms refuse to
  // delete the current one.
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}

TEST_F(Switches, TheStatisticsCountByCategoryAndStage) {
  iges_statistics counts;
  counts.incrementFreeCurveCount(iges_statistics::AfterRead);
  counts.incrementFreeCurveCount(iges_statistics::AfterRead);
  counts.incrementHiddenEntCount(iges_statistics::BeforeRead);
  // This count is reported as the total after conversion, while setTotalEntCount sets the total
  // before reading; the total after reading stays 0. In the lists below the total comes first,
  // free curves are at index 4 and hidden entities at index 6.
  counts.setConvEntCount(7);
  counts.setTotalEntCount(9);
  EXPECT_EQ(counts.getFreeCurveCount(iges_statistics::AfterRead), 2);
  EXPECT_EQ(counts.getTotalEntCount(iges_statistics::AfterConversion), 7);
  std::vector<int> values(9);
  counts.getStatisticsAfterRead(values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7],
                                values[8]);
  EXPECT_EQ(values, (std::vector{0, 0, 0, 0, 2, 0, 0, 0, 0}));
  counts.getStatisticsBeforeRead(values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7],
                                 values[8]);
  EXPECT_EQ(values, (std::vector{9, 0, 0, 0, 0, 0, 1, 0, 0}));
  counts.getStatisticsAfterConversion(values[0], values[1], values[2], values[3], values[4], values[5], values[6],
                                      values[7], values[8]);
  EXPECT_EQ(values, (std::vector{7, 0, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace kriges::test
