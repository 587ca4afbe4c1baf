/*
 * Writes points to files and streams through the IGES api and checks the bytes, the answers and
 * the error texts that result. The tests share a point and a target file from the fixture, change
 * the point or the process-wide switches, write, and then compare the text, parse it or read it
 * again. Switches, header values and the Start text are static state that a later write picks up,
 * so the order of the settings before a write matters. The dump tests go one step further and
 * start from a file that was read before.
 */
#include <gmock/gmock.h>

#include <clocale>
#include <cmath>

#include "api/api_iges.h"
#include "core/message_ids.h"
#include "core/option_doc.h"
#include "core/options.h"
#include "entities/values/iges_color_314.h"
#include "entities/values/iges_point_116.h"
#include "korm/base/errors.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"

namespace kriges::test {
namespace {

using testing::Contains;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::StartsWith;

class Write : public StartedEngine {
 protected:
  // The 72 data columns of the Global lines, less the blanks that pad them.
  static std::string global_text(const std::string& text) {
    // A line is 80 columns and a two-character line end, hence the step of 82, and index 72 holds
    // the section letter. The text must therefore be written with the default end of line. A line
    // whose data is all blank adds nothing: the search then stops just before the line and the
    // length comes to 0.
    std::string joined;
    for (std::size_t line = 0; line < text.size(); line += 82)
      if (text[line + 72] == 'G') joined += text.substr(line, text.find_last_not_of(' ', line + 71) + 1 - line);
    return joined;
  }

  // The name overload opens and closes the file itself, so the target can be read as soon as this
  // returns.
  int write_to_target(const Entities& entities) { return api_iges_write(target.name(), entities, written); }

  const iges_point_116Handle point = make_handle<iges_point_116>(iges_genpoint3(1, 0.5, -2), nullptr);
  TempFile target;
  // Starts at -1 so that a count stored by a write can be told from one that was not.
  int written = -1;
};

TEST_F(Write, LaysOutEverySection) {
  // The line feed makes this text fill two Start lines, which the last line of the file counts as
  // "S      2".
  api_define_iges_start_section("Two\nlines");
  // Control characters become blanks, so the author comes out as 9HAn author, the 9 counting the
  // blank. The null unit ends up as 2,2HMM.
  api_iges_define_header("An\nauthor", "Works", "Bolt", nullptr, 3, 0.25);
  point->set_iges_status(IGES_INDEPENDENT);
  // The carriage return turns into a blank as well, giving the label field "    TI P".
  point->set_label("TI\rP");
  point->set_level(-2);
  // The negative level above reaches its directory field as -2, while this negative line font is
  // written as 0.
  point->set_line_font(-3);
  point->setColorEnt(make_handle<iges_color_314>(100, 0, 0));
  // The given name serves the Global section alone, which keeps just bolt.igs after either kind of
  // separator. The stream is a temporary, so it is gone at the end of this statement and the text
  // below is complete.
  ASSERT_EQ(
      api_iges_write(korm::OwnedStream(target.path().OpenFile("wb")).get(), "c:\\parts/bolt.igs", {point}, written), 1);

  const std::string text = target.text();
  EXPECT_THAT(
      global_text(text),
      ContainsRegex("^1H,,1H;,4HBolt,8Hbolt.igs,6HKRIges,[0-9]+HKRIges[^,]*,32,38, 6,308,15,6HNoname,1.000,2,2HMM,3,"
                    "0.250,15H[0-9]{8}.[0-9]{6},[0-9].[0-9]e-[0-9]+,0.00,9HAn author,5HWorks,11,0,15H[0-9.]{15};$"));
  // From the first directory line to the end the text is fixed, as dates and versions occur in the
  // Global section only.
  EXPECT_EQ(text.substr(text.find("     314")),
            "     314       1       0       0       0       0       0       000010001D      1\r\n"
            "     314       0       0       1       0       0       0               0D      2\r\n"
            "     116       2       0       0      -2       0       0       000000001D      3\r\n"
            "     116       0      -1       1       0       0       0    TI P       0D      4\r\n"
            "314,100.,0.,0.,3HRed;                                                  1P      1\r\n"
            "116,1.,0.5,-2.;                                                        3P      2\r\n"
            "S      2G      3D      4P      2                                        T      1\r\n");
}

TEST_F(Write, PrintsTheWriteSwitchesLineByLine) {
  const CapturedMessages messages;
  iges_options::iw_write_unit = 1;
  // Printed in millimetres as 0.0254000, whatever the unit chosen above.
  IGES_OptionDoc::setWriteTolInMM(0.0254);
  ASSERT_EQ(write_to_target({point}), 1);
  std::vector<std::string> lines;
  // Other messages of the write are passed over, and the blanks that pad a printed line are cut. A
  // line of blanks would become an empty string, since npos + 1 is 0.
  for (std::size_t i = 0; i < messages.ids.size(); ++i)
    if (messages.ids[i] == mesg::Text)
      lines.push_back(messages.texts[i].substr(0, messages.texts[i].find_last_not_of(' ') + 1));
  EXPECT_THAT(lines,
              testing::ElementsAre(
                  "\n----------------------------IGES WRITE OPTIONS-------------------------------\n",
                  "Write Unit ID           :1", "EndOFLine Char Len      :2", "WriteSurf  As NURBs     :0",
                  "WriteCurve As NURBs     :0", "Write Solids As MSBOs   :0", "Write Solids As Sheets  :1",
                  "Write Solids As Wires   :0", "Write Sheets As 144     :1", "Write Sheets As 143     :0",
                  "Transfer Attributes     :0", "Jama Flavor             :0", "AutoCad Flavor          :0",
                  "Wire As Copious         :0", "Write Tolerance(mm)     :0.0254000", "Write MSBO as Param     :1"));
}

TEST_F(Write, StatusNumbersFollowTheSwitchAndTheFlavour) {
  // The status is four pairs of digits. With 1, 1, 2 it reads 01 01 02 01. A use of 2 is written
  // as 00 when the subordinate value is 0, a use of 6 is out of range and gives 00, and a
  // subordinate value of 4 resets the blank pair too. The JAMA switch turns the last pair into 00.
  const struct {
    int blank, subordinate, use, jama;
    const char* status;
  } cases[] = {{0, 0, 1, 0, "00000001"}, {1, 0, 2, 0, "01000001"}, {1, 1, 2, 0, "01010201"}, {0, 2, 5, 0, "00020501"},
               {1, 3, 6, 0, "01030001"}, {1, 4, 2, 0, "00000001"}, {1, 1, 2, 1, "01010200"}};
  for (const auto& [blank, subordinate, use, jama, status] : cases) {
    point->set_blank_status(blank);
    point->set_iges_status(subordinate);
    point->set_entity_use(use);
    iges_options::iw_write_for_JAMA = jama;
    EXPECT_EQ(write_entities({point}).at(0).status, status);
  }
  // Relies on the last case having left the JAMA switch on. The date then has a two-digit year, so
  // its length is 6 + 1 + 6 = 13 instead of 15.
  const std::string jama = write_text({point});
  EXPECT_THAT(jama, StartsWith("JAMA-IS VERSION  1.0 "));
  EXPECT_THAT(global_text(jama), ContainsRegex(",8,0,13H[0-9]{6}.[0-9]{6};"));
}

TEST_F(Write, AnEntityIsWrittenOncePerFileAndAgainInTheNext) {
  const auto invalid = make_handle<iges_point_116>();
  const CapturedMessages messages;
  // The same point is written in both rounds, so whatever marks it as written must not outlast a
  // file. The line feed ends the line end: with a length of 1 it stands at index 80, with 3 at
  // index 82.
  for (const int eol_length : {1, 3}) {
    iges_options::iw_EndLineChar_Len = eol_length;
    ASSERT_EQ(write_to_target({point, point, invalid, nullptr}), 1);
    // Both mentions of the point count as written, though the file holds one entity.
    EXPECT_EQ(written, 2);
    EXPECT_EQ(parse_entities(target.text()).size(), 1u);
    EXPECT_EQ(target.text().find('\n'), 79u + eol_length);
  }
  EXPECT_THAT(messages.ids, Contains(mesg::PartlyWritten));
  // Called directly, outside a write by the api, the entity refuses with 0.
  EXPECT_EQ(point->write_to_iges_file(stdout, stdout), 0);
}

TEST_F(Write, AFailureAnswersZeroAndLeavesNoFile) {
  const auto too_high = make_handle<iges_point_116>(*point);
  // Nine digits do not fit the eight columns of a directory field. The entity is a copy, so the
  // shared point stays writable for the abort check below.
  too_high->set_level(100'000'000);
  const auto below_the_top = make_handle<iges_point_116>(*point);
  below_the_top->set_root(0);
  const std::pair<iges_entityHandle, const char*> cases[] = {
      {make_handle<iges_point_116>(), "none of the entities"},
      {below_the_top, "none of the entities"},
      {make_handle<iges_point_116>(iges_genpoint3(0, std::nan(""), 0), nullptr), "not finite"},
      {too_high, "100000000 is too wide"}};
  for (const auto& [entity, reason] : cases) {
    EXPECT_EQ(write_to_target({entity}), 0);
    EXPECT_THAT(last_file_error(), HasSubstr(reason));
    EXPECT_FALSE(target.path().DoesFileExist());
  }
  // An empty list has an answer of its own, 2, whereas the dump writer answers 0 for it.
  EXPECT_EQ(write_to_target({}), 2);
  EXPECT_EQ(api_iges_dump_entity(target.name(), {}, written), 0);

  // An abort leaves as an exception, not as an answer of 0, and the half-made file must still go.
  KORMCallbackShared::SetAbortRequest([] { return true; });
  EXPECT_THROW(write_to_target({point}), KORMAbortException);
  EXPECT_FALSE(target.path().DoesFileExist());
}

TEST_F(Write, ACallersFileIsNeverRemovedAndAFullDiskIsNoticed) {
  const korm::OwnedStream stream(target.path().OpenFile("wb"));
  EXPECT_EQ(api_iges_write(stream.get(), target.name(), {make_handle<iges_point_116>()}, written), 0);
  EXPECT_TRUE(target.path().DoesFileExist());

  // Opening this device succeeds and writing to it fails. So short a text can stay in the stdio
  // buffer until a flush, so the writer has to see the result of the flush before it answers.
  const korm::OwnedStream full(std::fopen("/dev/full", "wb"));
  if (!full) GTEST_SKIP() << "this system has no device that is always full";
  EXPECT_EQ(api_iges_write(full.get(), "full.igs", {point}, written), 0);
  EXPECT_THAT(last_file_error(), HasSubstr("No space left"));
}

TEST_F(Write, DumpCopiesTheChosenRootsInTheUnitTheyWereReadIn) {
  IgesFile file;
  file.global = {{14, "1"}};
  // The lines get directory numbers 1, 3 and 5, equal to their x, so the record read back tells
  // which one was copied.
  for (const double x : {1, 3, 5}) file.add(110, {0, 0, 0, x, 0, 0});
  const TempFile source(file);
  // Cuts four characters, a dot and a three-letter extension, to build the name that the dump
  // gives its file.
  const std::string stem = source.path().GetNarrowPath().substr(0, source.path().GetNarrowPath().size() - 4);
  const KORMFilePath dump = stem + "_DE3.igs";
  iges_options::iw_write_unit = 0;

  // The range is in directory numbers: from 3 to 9 it takes 3 and 5. A last number below the first
  // still copies the first one.
  for (const auto& [last, count] : {std::pair(0, 1), {1, 1}, {9, 2}}) {
    ASSERT_TRUE(api_iges_dump(source.name(), 3, last));
    Entities roots;
    KORMIgesHeaderInfo header;
    api_iges_read(dump, roots, &header);
    // Removed in each round, so that the next cannot read a stale dump.
    dump.RemoveFile();
    EXPECT_EQ(roots.count(), count);
    EXPECT_EQ(write_records(roots).at(0), "110,0.,0.,0.,3.,0.,0.;");
    EXPECT_STREQ(header.GetUnitString(), "IN");
    EXPECT_THAT(iges_options::ir_start_section_str.value(), StartsWith(file.start));
  }
  // The dump wrote inches, yet the caller's switch is as it was.
  EXPECT_EQ(iges_options::iw_write_unit, 0);
  EXPECT_FALSE(api_iges_dump(target.name(), 1, 0));
}

TEST_F(Write, TheDumpWriterTakesTheStartTextOfTheLastFileScannedAndNeedsOne) {
  EXPECT_EQ(api_iges_initialize(), 1);
  EXPECT_EQ(api_iges_close(), 1);
  int count = 0;
  EXPECT_EQ(api_iges_dump_entity(target.name(), {point}, count, 0), 0);
  const char* start = "left alone";
  EXPECT_EQ(api_get_iges_start_section(start), 0);
  EXPECT_STREQ(start, "left alone");

  IgesFile file;
  file.start = "the scanned file";
  file.add("110,0,0,0,1,0,0");
  read_roots(file);
  EXPECT_EQ(api_iges_dump_entity(target.name(), {point}, count, 0), 1);
  EXPECT_THAT(target.text(), StartsWith("the scanned file"));

  // A record's values replace those of the writer, its Start text (as in any assignment of records) does not.
  api_define_iges_start_section("set for writing");
  KORMIgesHeaderInfo header;
  header.SetAuthor("someone");
  header.SetStartSectionString("of the record");
  EXPECT_EQ(api_iges_define_header(header), 1);
  // The answer is 0 here as in the earlier call that found no text, so the pointer alone tells the
  // two apart.
  EXPECT_EQ(api_get_iges_start_section(start), 0);
  EXPECT_STREQ(start, "set for writing");
  ASSERT_EQ(write_to_target({point}), 1);
  EXPECT_THAT(target.text(), StartsWith("set for writing"));
  EXPECT_THAT(global_text(target.text()), HasSubstr("7Hsomeone"));
}

// Sets the first of `names` that the system has as the C runtime's locale, for as long as it lives.
class HostLocale {
 public:
  // The name is copied before the loop because a later setlocale may overwrite the string it
  // returned. If no name is known, the locale stays as it was.
  explicit HostLocale(std::initializer_list<const char*> names) : previous_(std::setlocale(LC_ALL, nullptr)) {
    for (const char* name : names)
      if (std::setlocale(LC_ALL, name)) return;
  }
  ~HostLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
  bool has_decimal_comma() const { return *std::localeconv()->decimal_point == ','; }

 private:
  std::string previous_;
};

TEST_F(Write, NumbersAreWrittenAndReadWithAPointWhateverTheHostsLocale) {
  // Must live to the end of the test, so that both writing and reading run under the comma. A
  // number formatted by the locale would read 0,250, and the comma would split it into two
  // parameters.
  const HostLocale host({"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"});
  if (!host.has_decimal_comma()) GTEST_SKIP() << "this system has no locale with a decimal comma";
  api_iges_define_header("Author", "Works", "Bolt", nullptr, 3, 0.25);
  point->set_iges_status(IGES_INDEPENDENT);
  const std::string text = write_text({point});
  EXPECT_THAT(global_text(text), HasSubstr(",1.000,2,2HMM,3,0.250,"));
  EXPECT_THAT(write_records(read_roots(text)), testing::ElementsAre("116,1.,0.5,-2.;"));
}

// The caller frees the buffer with delete[]. A null text yields a default one.
TEST(CopyString, AlwaysHandsOutABufferOfTheCallersOwn) {
  char* buffer = nullptr;
  for (const char* text : {"short", "a good deal longer", "x"}) {
    iges_copy_string(text, buffer);
    EXPECT_STREQ(buffer, text);
  }
  iges_copy_string(nullptr, buffer);
  EXPECT_STREQ(buffer, "QOMS data in IGES format");
  delete[] buffer;
}

}  // namespace
}  // namespace kriges::test
