/*
 * Builds small IGES files, scans them and compares the directory, the census by type, the header
 * and the refusals with what the text must give. The fixture starts with two line entities; a test
 * adds records or global parameters, or damages the text, and then hands it to `ScannedFile`,
 * which keeps the results. The rest of the outcome arrives as messages, log lines, assertions,
 * events, the last file error and process-wide options, so captures and option values must be in
 * place before the scan that they concern. The last tests cover list release, header copies and
 * unit and colour names.
 */
#include <gmock/gmock.h>

#include "api/api_iges.h"
#include "core/message_ids.h"
#include "core/options.h"
#include "file/scan_events.h"
#include "file/scan_report.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"

namespace kriges::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class Scan : public FreshProcess {
 protected:
  // 80 columns and a line end of one character. The offsets computed from it hold only while the
  // text has such line ends.
  static constexpr std::size_t line = 81;

  // A directory entry takes two lines, so these are DE 1 and DE 3. The second has a negative
  // colour and level, and a status that makes it hidden and dependent, which the directory and
  // census tests look for.
  Scan() {
    file.add("110,0,0,0,1,1,1");
    file.add("110,0,0,0,2,2,2", {.color = -7, .level = -3, .status = "01010500", .label = "LABEL1"});
  }

  // The fixture's text with `patch` written over it, at a column of a line that is counted from the end.
  std::string patched(std::size_t line_from_end, std::size_t column, std::string_view patch) const {
    // Columns count from 1, hence the - 1: `patched(1, 17, ...)` starts 16 characters into the
    // last line. The patch replaces as many characters as it has, so the length of the text and
    // the places of the other lines stay as they were.
    std::string text = file.text();
    return text.replace(text.size() - line_from_end * line + column - 1, patch.size(), patch);
  }

  IgesFile file;
  CapturedMessages messages;
};

// Type, count, hidden, roots, masked.
std::vector<std::array<int, 5>> rows_of(iges_scan_infoHandle list) {
  std::vector<std::array<int, 5>> rows;
  // The handle is the function's own copy, so walking it to the null at the end leaves the
  // caller's list at its head. A null list gives no rows.
  for (; list; list = list->next_info())
    rows.push_back({list->iges_id(), list->count(), list->hidden(), list->roots(), list->masked()});
  return rows;
}

TEST_F(Scan, EveryLineEndGivesTheSameDirectory) {
  // With no line end at all, the line breaks can come only from the 80 columns, and the expected
  // length is 0. The last one is three characters long.
  for (const char* end : {"", "\n", "\r\n", "\r\r\n"}) {
    file.end_of_line = end;
    ScannedFile scanned(file);
    ASSERT_EQ(scanned.status, scan_ok);
    EXPECT_EQ(scanned.scan.eol_char_len(), std::ssize(file.end_of_line));
    EXPECT_EQ(scanned.scan.file_line_count(), file.line_count());
    const DirectoryEntry& entry = scanned.scan.entry(3);
    EXPECT_EQ(std::tie(entry.type, entry.parameter_line, entry.color, entry.level), std::tuple(110, 2, -7, -3));
    // The label is set against the right of its 8 columns. The explicit length avoids relying on a
    // terminating null.
    EXPECT_EQ(std::string(entry.label.data(), 8), "  LABEL1");
    // An entry is named by its first, odd line, so only 1 and 3 are valid here: 2 is the second
    // line of the first entry and 5 lies just past the last.
    for (const int pointer : {-1, 0, 2, 5}) EXPECT_FALSE(scanned.scan.IsValidDE(pointer));
  }
}

TEST_F(Scan, CensusCountsByTypeAndPassesOverTypesWithoutASlot) {
  // These become DE 5, 7, 9 and 11. Types 5001 and 7 are the ones without a slot in the census.
  for (const char* record : {"416,1Ha", "0", "5001,1", "7,1"}) file.add(record);
  const int pointers[] = {1, 3};
  api_iges_mask_entities_with_DE(2, pointers);
  ScannedFile scanned(file);
  using Row = std::array<int, 5>;
  // The null entity, type 0, has a row of its own, while 5001 and 7 have none. Both lines are
  // named in the mask, yet 1 is expected as masked.
  EXPECT_THAT(rows_of(scanned.census), ElementsAre(Row{0, 1, 0, 1, 0}, Row{110, 2, 1, 1, 1}, Row{416, 1, 0, 1, 0}));
  // Of the six entities only the dependent DE 3 is no root. The two types without a row still
  // count here, so this total is larger than the 3 roots that the rows add up to.
  EXPECT_EQ(scanned.root_count, 5);
  EXPECT_EQ(scanned.scan.entry(9).type, 5001);
}

TEST_F(Scan, WrongTerminateCountsAreReplacedByCounting) {
  // The patch covers columns 17 to 32 of the terminate line, the Directory and Parameter counts,
  // which should be 4 and 2. The cases are a count of zero, a negative one, one too large for its
  // section and one far beyond the file.
  for (const char* counts : {"D      0P      2", "D     -4P     10", "D      8P      2", "D      4P9999999"}) {
    // The capture gathers messages over the whole test, so without this a mismatch from an earlier
    // pass would satisfy the check below.
    messages.ids.clear();
    ScannedFile scanned(patched(1, 17, counts));
    ASSERT_EQ(scanned.status, scan_ok) << counts;
    EXPECT_EQ(scanned.scan.get_no_of_entities(), 2);
    EXPECT_THAT(messages.ids, Contains(mesg::LineCountMismatch));
  }
  // Harmless differences at the end of a file: the last line end is absent, blank lines and a
  // Ctrl-Z follow, or 200 blanks do.
  const std::string text = file.text();
  for (const std::string& whole : {text.substr(0, text.size() - 1), text + "\n\n\x1a", text + std::string(200, ' ')})
    EXPECT_EQ(ScannedFile(whole).scan.get_no_of_entities(), 2);
}

TEST_F(Scan, RefusalsSayWhatIsWrongAndWhere) {
  const std::string text = file.text();
  // Lines counted from the end, as `patched` counts them, and named as the file counts them.
  const auto line_from_end = [&](int n) { return "line " + std::to_string(file.line_count() + 1 - n); };
  const struct {
    std::string text;
    int status;
    std::string reason;
  } cases[] = {
      {"", scan_failed, "empty"},
      {patched(file.line_count(), 73, "B"), scan_binary_file, "binary"},
      {patched(file.line_count(), 73, "c"), scan_compressed_file, "compressed"},
      {text.substr(2), scan_failed, "line 1 has 78 columns"},
      {text.substr(0, 3 * line), scan_failed, "ends after line 3"},
      {text.substr(0, 7 * line + 30), scan_failed, "ends at line 8"},
      {patched(3, 73, "X").substr(0, (file.line_count() - 1) * line), scan_failed,
       line_from_end(3) + " has no fitting section letter"},
      {patched(5, 1, "     abc"), scan_failed, "Directory Entry on " + line_from_end(5)},
  };
  for (const auto& [damaged, status, reason] : cases) {
    EXPECT_EQ(ScannedFile(damaged).status, status) << reason;
    EXPECT_THAT(last_file_error(), HasSubstr(reason));
  }
  // A good scan has to leave the error empty although the last refusal set one.
  EXPECT_EQ(ScannedFile(text).status, scan_ok);
  EXPECT_EQ(last_file_error(), "");
}

TEST_F(Scan, HeaderSurvivesDelimitersInStringsAndBlanksAfterThem) {
  // 104 characters, more than the 72 data columns of a line, so the string must be joined across
  // lines. It also holds both delimiters, which must not end it.
  const std::string long_name = "a,b;" + std::string(100, 'x');
  // Empty parameters 1 and 2 leave the delimiters at comma and semicolon. Parameter 13, the model
  // scale, is empty and gives 1.0 with a message; 14 has a blank before its unit flag; 19 uses the
  // Fortran exponent D, so "1.D-3" is 0.001.
  file.global = {{1, ""}, {2, ""}, {3, hollerith(long_name) + "  "}, {4, ""}, {13, ""}, {14, " 1"}, {19, "1.D-3"}};
  const KORMIgesHeaderInfo header = ScannedFile(file).header;
  EXPECT_EQ(header.GetProductId(), long_name);
  EXPECT_STREQ(header.GetFileName(), "Unspecified");
  EXPECT_EQ(header.GetUnitId(), 1);
  EXPECT_EQ(header.GetModelScale(), 1.0);
  EXPECT_EQ(header.GetResolution(), 1e-3);
  EXPECT_THAT(messages.ids, Contains(mesg::NoModelScale));
  EXPECT_THAT(iges_options::ir_start_section_str.value(), testing::StartsWith(file.start));
}

TEST_F(Scan, TheLastGlobalParameterIsReadAndNoCountRunsPastTheText) {
  // The semicolon ends the section right behind the version, so the last value has no comma after
  // it.
  file.global = {{23, "9;"}};
  EXPECT_EQ(ScannedFile(file).header.GetSpecVersion(), 9);
  EXPECT_THAT(messages.ids, Not(Contains(mesg::NoVersion)));
  // The count is too large for an integer type. The string must end at its delimiter all the same,
  // and the version after it must still be found.
  file.global = {{21, "99999999999999999999Hshort"}};
  const KORMIgesHeaderInfo header = ScannedFile(file).header;
  EXPECT_STREQ(header.GetAuthor(), "short");
  EXPECT_EQ(header.GetSpecVersion(), 11);
}

// A miscounted string would shift every parameter after it, the unit among them. It runs on past a delimiter that it
// holds, after which the parameters would not be sound.
TEST_F(Scan, AStringWhoseCountIsWrongRunsToTheDelimiterAfterWhichTheSectionGoesOnSoundlyAndIsNamed) {
  // "test.igs" has 8 characters and "a;b.igs" and "q,r.igs" have 7, so the counts are too long or
  // too short. A count of 12 takes in the three blanks and the delimiter. In the names that hold a
  // delimiter, stopping at the first one would leave "a" or "q" and shift what follows.
  const std::pair<const char*, const char*> names[] = {{"10Htest.igs", "test.igs"},    {"6Htest.igs", "test.igs"},
                                                       {"12Htest.igs   ", "test.igs"}, {"5Ha;b.igs", "a;b.igs"},
                                                       {"9Hq,r.igs", "q,r.igs"},       {"5Hq,r.igs", "q,r.igs"}};
  for (const auto& [name, kept] : names) {
    // The unit flag and unit name come later in the section, so they show whether a parameter has
    // moved.
    file.global = {{4, name}, {14, "1"}, {15, "2HIN"}};
    const CapturedLog log;
    const KORMIgesHeaderInfo header = ScannedFile(file).header;
    EXPECT_EQ(header.GetUnitId(), 1) << name;
    EXPECT_STREQ(header.GetUnitString(), "IN") << name;
    EXPECT_STREQ(header.GetSendingSystem(), "Fixture") << name;
    EXPECT_STREQ(header.GetFileName(), kept) << name;
    EXPECT_THAT(log.text, HasSubstr("Global parameter 4 (the file name) is a string whose count does not end at a "
                                    "delimiter"))
        << name;
  }
  // The right count is the counterpart: the same name, and nothing in the log.
  file.global = {{4, "8Htest.igs"}};
  const CapturedLog log;
  EXPECT_STREQ(ScannedFile(file).header.GetFileName(), "test.igs");
  EXPECT_EQ(log.text, "");
}

// The unit is the one that the reader takes: named by flag 3, and millimetres for a flag that is no unit, which the
// warning tells without a report of its own.
TEST_F(Scan, AGlobalSectionThatBreaksOffSaysWhatIsLostAndWhichUnitIsTaken) {
  // A break at parameter 4 comes before the unit flag, 14, so the "1" in the file is lost and flag
  // 0 is taken. A break at 18 comes after it, and the flag that was read stands.
  const struct {
    int cut_at;  // the parameter that breaks off
    const char *flag, *name, *unit;
  } cases[] = {
      {4, "1", "2HIN", "flag 0 (Unspecified), 1 mm"},
      {18, "3", "4HINCH", "flag 3 (INCH), 25.4 mm"},
      {18, "10", "2HCM", "flag 10 (CM), 10 mm"},
      {18, "99", "2HMM", "flag 99 (no unit), 1 mm"},
  };
  const auto name_of = [](int number) {
    return "Global parameter " + std::to_string(number) +
           (number == 4 ? " (the file name)" : " (the date and time of the file)");
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.unit);
    file.global = {{14, test.flag}, {15, test.name}, {test.cut_at, "40Hbroken"}};
    // In the loop below, `at - at % line + 72` is the section letter of the line that holds `at`,
    // so the loop stops at the first line past the Global section. Blanking only columns below 72
    // keeps the letters, sequence numbers and line ends, and with them the section's line count.
    std::string text = file.text();
    // Nothing but blanks after the string, to the end of the section.
    for (std::size_t at = text.find("40Hbroken") + 9; text[at - at % line + 72] == 'G'; ++at)
      if (at % line < 72) text[at] = ' ';
    const CapturedLog log;
    // Looking up the factor of a flag that is no unit raises an assertion, as the last test shows
    // for 12. The warning for flag 99 has to come without one.
    const HeardAssertions heard;
    const KORMIgesHeaderInfo header = ScannedFile(text).header;
    EXPECT_THAT(log.text, HasSubstr("The Global section breaks off within " + name_of(test.cut_at) +
                                    ": it and the parameters after it are lost. The unit taken is " + test.unit + "."));
    EXPECT_THAT(heard.texts, testing::IsEmpty());
  }
}

TEST_F(Scan, OtherDelimitersReadTheSame) {
  std::string text = file.text();
  // The replacement runs over the whole text, the Global section included, so the file is
  // consistent in its new delimiters.
  std::replace(text.begin(), text.end(), ',', '/');
  std::replace(text.begin(), text.end(), ';', '#');
  EXPECT_EQ(write_records(read_roots(text)), write_records(read_roots(file)));
  EXPECT_STREQ(ScannedFile(text).header.GetAuthor(), "Tester");
}

TEST_F(Scan, TheEndEventAndTheLogDescribeTheCensus) {
  file.add("406,0");
  CapturedLog description;
  int starts = 0;
  // The listener writes the description of each event that it hears into one text, so the
  // comparison below also proves that the start event adds nothing to it.
  const KORCEventBus::Listener listener([&](const KORCEvent& event) {
    starts += dynamic_cast<const KORMStartIgesReadEntitiesTaskEvt*>(&event) != nullptr;
    event.GetFormattedDescription(description);
  });
  iges_options::ir_mask_inclusive = 0;
  iges_options::ir_unsupported_entcount = 0;
  const ScannedFile scanned(file);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(description.text,
            "----------------------------Source File Scan Summary----------------------------\n"
            "\nEntity     No.Entity Type        Count    Support    Roots    Hidden    Mask-Ex\n\n"
            "110  Line                          2        Supported    1         1       0\n"
            "406  Property Entity               1    Not Supported    1         0       0\n");

  print_scan_list(scanned.census);
  // Rows run upwards by type, so the 406 row is the last message. It has to be checked before
  // anything else prints.
  EXPECT_THAT(messages.texts.back(), HasSubstr("406  Property Entity"));
  const TempFile table;
  // The stream is a temporary that is gone at the end of this statement, before the file is read
  // back.
  print_entity_table(scanned.census, korm::OwnedStream(table.path().OpenFile("w")).get());
  EXPECT_THAT(table.text(),
              HasSubstr("    110          Line                                    2          Supported\n"));
  // The census has one unsupported entity and the counter began at 0, so it adds up over several
  // calls and is not the number of such entities in the file.
  EXPECT_EQ(iges_options::ir_unsupported_entcount, 3);
}

// The lines of message 893 ("%-80s"), without the blanks that pad them.
std::vector<std::string> printed_lines(const CapturedMessages& messages) {
  std::vector<std::string> lines;
  // `ids` and `texts` run in parallel. For a text of blanks alone `find_last_not_of` gives npos,
  // and npos + 1 is 0, so an empty line results.
  for (std::size_t i = 0; i < messages.ids.size(); ++i)
    if (messages.ids[i] == mesg::Text)
      lines.push_back(messages.texts[i].substr(0, messages.texts[i].find_last_not_of(' ') + 1));
  return lines;
}

TEST_F(Scan, AScanPrintsTheReadSwitchesLineByLine) {
  iges_options::ir_treat_GroupEntAsSubfig = 1;
  iges_options::ir_TrimCrv_Pref = 2;
  // The switches are set before this because the scan itself prints them. The lines are compared
  // whole and in order, so an added switch or a changed blank fails the test.
  const ScannedFile scanned(file);
  EXPECT_THAT(printed_lines(messages),
              ElementsAre("\n----------------------------IGES READ OPTIONS-------------------------------\n",
                          "Read Free Curves       :1", "Read Free Surfs        :1", "Read MSBOs             :1",
                          "Read Trim Surfs        :1", "Read Free Points       :1", "Read Groups Ents       :1",
                          "Read GroupsAsSubfig     1", "Read Subfigures        :1", "Read Hidden Ents       :0",
                          "Masking Flag           :0", "Transfer Attributes    :0", "User Trim Curve Pref   :2",
                          "Copious Data To Many   :0", "Copious Data To Lines  :0", "Autocad Read Flavor    :0"));
}

TEST_F(Scan, LinesOfASectionComeAsTheirDataColumns) {
  ScannedFile scanned(file);
  std::array<char, 2 * 72 + 1> text;
  // Filled so that a length of 144 below proves that the terminating null was written.
  text.fill('x');
  EXPECT_EQ(scanned.scan.ir_get_lines(2, 1, 2, text.data()), 0);
  EXPECT_EQ(std::string_view(text.data()).size(), 2 * 72u);
  EXPECT_THAT(std::string(text.data()), testing::StartsWith("     110       1"));
  EXPECT_EQ(scanned.scan.ir_get_lines(2, 4, 2, text.data()), 0);
  EXPECT_STREQ(text.data(), "");
  EXPECT_THAT(messages.ids, Contains(mesg::LineNotAccessible));
}

TEST_F(Scan, ACensusStepMakesOneEntryOfTheFilesAndNoMore) {
  ScannedFile scanned(file);
  // Set so that the call has something to clear: the entry is reused in place, with a new type and
  // unread.
  scanned.scan.entry(3).is_read = true;
  EXPECT_EQ(scanned.scan.fillIgesEntList(116, 2), &scanned.scan.entry(3));
  EXPECT_EQ(scanned.scan.entry(3).type, 116);
  EXPECT_FALSE(scanned.scan.entry(3).is_read);
  // The file has two entities, so 4 gives null and no entry is added.
  EXPECT_EQ(scanned.scan.fillIgesEntList(116, 4), nullptr);
  EXPECT_FALSE(scanned.scan.IsValidDE(5));
}

TEST_F(Scan, AScannerCopiesTheShapeOfTheFileAndAListIsReleasedFromItsHead) {
  ScannedFile scanned(file);
  EXPECT_TRUE(scanned.scan.isValid());
  iges_scan copy;
  EXPECT_FALSE(copy.isValid());
  copy = scanned.scan;
  EXPECT_TRUE(copy.isValid());
  EXPECT_EQ(copy.get_no_of_entities(), 2);
  EXPECT_EQ(copy.section_line_count(2), 4);

  iges_scan_infoHandle list;
  // Each new record is put before the list so far, so the types ascend from 100 at the head. The
  // two walks below depend on that, the second going on from 212 to 216.
  for (int type = 514; type >= 100; --type) list = make_handle<iges_scan_info>(type, 1, 0, 1, 0, list);
  EXPECT_EQ(list->iges_id(), 100);
  iges_scan_infoHandle record = list;
  while (record->iges_id() != 212) record = record->next_info();
  // A type may have a name and still not be supported.
  EXPECT_STREQ(record->name(), "General Note");
  EXPECT_FALSE(record->supported());
  while (record->iges_id() != 216) record = record->next_info();
  EXPECT_STREQ(record->name(), "Unknown IGES Entity");
  EXPECT_FALSE(record->supported());
  // Dropped first, so that `list` is the one handle of this test that still holds the records when
  // they are released.
  record.reset();
  free_scan_list(list);
  EXPECT_FALSE(list);
}

TEST(HeaderInfo, TheStartTextStaysWithItsRecord) {
  KORMIgesHeaderInfo source, target;
  source.SetStartSectionString("source");
  source.SetAuthor("an author whose name is too long for a small string");
  // The new value points into the record's own string, past "an ", so the setter must not destroy
  // the old text before it has copied from it. The name is long so that it does not fit a
  // small-string buffer.
  source.SetAuthor(source.GetAuthor() + 3);
  target.SetStartSectionString("target");
  // Assignment carries the author over but leaves the target's start text; a copy made by the
  // constructor has none.
  target = source;
  EXPECT_STREQ(target.GetStartSectionString(), "target");
  EXPECT_THAT(target.GetAuthor(), testing::StartsWith("author whose"));
  EXPECT_EQ(KORMIgesHeaderInfo(source).GetStartSectionString(), nullptr);
}

TEST(HeaderInfo, UnitsAndColoursHaveTheirNames) {
  // A mile in millimetres: 12 * 25.4 * 5280 = 1609344.
  EXPECT_EQ(get_ScaleFactor_From_IGESUnit(5), 12 * 25.4 * 5280);
  {
    const HeardAssertions heard;
    EXPECT_EQ(get_ScaleFactor_From_IGESUnit(12), 1.0);
    EXPECT_THAT(heard.texts, testing::ElementsAre("Assertion failed: iges_globfunc:1018"));
  }
  EXPECT_STREQ(getIgesUnitId("fEEt"), "FT");
  EXPECT_STREQ(getIgesUnitId("MILE"), "Unspecified");
  EXPECT_STREQ(getColorNameFromRGB(100, 65, 0), "Orange");
  // A tenth off in one component is already no longer orange.
  EXPECT_STREQ(getColorNameFromRGB(100, 64.9, 0), "MixedColor");
}

}  // namespace
}  // namespace kriges::test
