/*
 * Checks how the parameters of one record are found, read and bounded, in files built as text.
 * Each text is scanned, and its first entry tells where the record starts and how many lines it
 * claims. Reading happens in the record's constructor, which reports through `success`. Parameter
 * 0 is the entity type.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "core/limits.h"
#include "core/message_ids.h"
#include "file/iges_pd_record.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"

namespace kriges::test {
namespace {

using testing::ElementsAre, testing::HasSubstr;

// The record of a file's first entity.
struct FirstRecord {
  explicit FirstRecord(std::string_view text, int insert_delimiters = 0)
      : file(text),
        record(file.scan, file.scan.entry(1).parameter_line, file.scan.entry(1).parameter_line_count, 1, success,
               insert_delimiters) {}

  const iges_pd_record* operator->() const { return &record; }

  ScannedFile file;
  // Must stand before `record`, whose constructor sets it: initialized later, it would overwrite
  // the answer with -1.
  int success = -1;
  iges_pd_record record;
};

// A line feed in `record` starts a new parameter line, and the closing semicolon is added here.
std::string file_of(std::string record, Entry entry = {}) {
  IgesFile file;
  file.start = "The line ends are measured\non the first six lines.";
  file.add(std::move(record), std::move(entry));
  return file.text();
}

TEST(ParameterRecord, GettersTellEmptyFromMissingAndMalformed) {
  // Parameter 2 is empty and 3 is blank: both read as 0 with success, except by the checked
  // getter. Parameter 7 is too long, and 8 and -1 do not exist. What follows the semicolon is not
  // counted.
  const FirstRecord record(file_of("126,7,,  ,.,X,1.5D1," + std::string(256, '1') + ";comment,1"));
  ASSERT_EQ(record->param_count(), 7);
  const struct {
    int n;
    bool is_int, is_real, is_checked;
    double value;
  } cases[] = {{6, true, true, true, 15},   {0, true, true, true, 126},  {2, true, true, false, 0},
               {3, true, true, false, 0},   {4, false, true, false, 0},  {5, false, false, false, 0},
               {7, false, false, false, 0}, {8, false, false, false, 0}, {-1, false, false, false, 0}};
  for (const auto& [n, is_int, is_real, is_checked, value] : cases) {
    SCOPED_TRACE(n);
    int integer = -1;
    // Starting from -1 shows that a getter that fails still stores 0.
    double real = -1;
    EXPECT_EQ(record->get_int_or_default(n, integer), is_int);
    EXPECT_EQ(record->get_double_or_default(n, real), is_real);
    EXPECT_EQ(real, value);
    EXPECT_EQ(record->get_double(n), value);
    EXPECT_EQ(record->get_double_checked(n, real), is_checked);
    EXPECT_EQ(record->get_string(n), "Unknown");
  }

  std::vector<double> values(4, -1.0);
  EXPECT_TRUE(record->get_doubles(1, values));
  // Parameters 5 to 8 include an `X` and a missing one, yet the 15 among them is still filled in.
  EXPECT_FALSE(record->get_doubles(5, values));
  EXPECT_THAT(values, ElementsAre(0, 15, 0, 0));
}

TEST(ParameterRecord, ANumberIsReadUpToTheLongestParameterAndAStringIsCutThere) {
  // Leading zeros make the number as long as allowed while its value stays 7. With one digit more
  // it is refused and gives 0, rather than being cut to 7.
  const std::string longest = std::string(limits::parameter_length - 1, '0') + "7";
  const std::string text(limits::parameter_length + 20, 'x');
  const FirstRecord record(file_of("126," + longest + "," + longest + "0," + hollerith(text) + ";"));
  for (const auto& [n, is_read] : {std::pair(1, true), std::pair(2, false)}) {
    int integer = 0;
    double real = 0;
    EXPECT_EQ(record->get_int_or_default(n, integer), is_read) << n;
    EXPECT_EQ(record->get_double_checked(n, real), is_read) << n;
    EXPECT_EQ(std::pair(integer, real), is_read ? std::pair(7, 7.0) : std::pair(0, 0.0)) << n;
  }
  EXPECT_EQ(record->get_string(3), text.substr(0, limits::parameter_length));
}

TEST(ParameterRecord, IntegersEndWithTheirParameter) {
  const FirstRecord record(file_of("110,7,12345678,123456789,-12, 34,5 ,1:,0,99999999"));
  const int expected[] = {110, 7, 12345678, 123456789, -12, 34, 5, 1, 0, 99999999};
  for (int n = 0; n <= 9; ++n) EXPECT_EQ(record->get_int(n), expected[n]) << n;
}

// Seven parameters follow the first; in groups of three they make 3, the last one incomplete. A
// negative count gives 0, and so does a count with nothing after it.
TEST(ParameterRecord, CountsAreBoundedByWhatTheRecordHolds) {
  const FirstRecord record(file_of("502,2000000000,-3,2,1,1,1,1,1"));
  EXPECT_EQ(record->count_at(1, 3), 3);
  EXPECT_EQ(record->count_at(2, 1), 0);
  EXPECT_EQ(record->count_at(3, 1), 2);
  EXPECT_EQ(record->count_at(8, 1), 0);
}

TEST(ParameterRecord, AStringIsOneParameterWhateverItHolds) {
  for (const std::string& text : {std::string("A,B;3HC,D"), "ends in blanks" + std::string(60, ' ') + "and goes on",
                                  std::string(140, ' '), std::string(55, 'x')}) {
    // After `308,0,55H` the 55 letters end exactly in column 64. Blanks between a string and its
    // delimiter are not part of it.
    const FirstRecord record(file_of("308,0," + hollerith(text) +
                                     "  ,5, 1H;"
                                     ";"));
    EXPECT_EQ(record->param_count(), 4);
    EXPECT_EQ(record->get_string(2), text);
    EXPECT_EQ(record->get_int(3), 5);
    EXPECT_EQ(record->get_string(4), ";");
  }
  // The string takes its four characters, comma included, and leaves `D` as a parameter of its
  // own. A count that runs past the end takes what is left, where the closing delimiter has become
  // a comma.
  const FirstRecord miscounted(file_of("308,0,4HAB,CD,5,999HE"));
  EXPECT_EQ(miscounted->param_count(), 5);
  EXPECT_EQ(miscounted->get_string(2), "AB,C");
  EXPECT_EQ(miscounted->get_string(5), "E,");
}

// A comma is inserted only after `1.0`: the blank line adds none, and `5,` already has its own.
TEST(ParameterRecord, LinesAreJoinedOrSeparatedOnRequest) {
  const std::string text = file_of("128,1.0\n\n5,\n7");
  EXPECT_EQ(FirstRecord(text)->text(), "128,1.05,7,");
  EXPECT_EQ(FirstRecord(text, 1)->text(), "128,1.0,5,7,");
}

TEST(ParameterRecord, AWrongLineCountIsRecountedEvenAtTheEndOfTheSection) {
  for (const int error : {-1, -3, -100, 1, 99'999'990}) {
    // Must exist before the record is read, or the message would be missed.
    const CapturedMessages messages;
    const FirstRecord record(file_of("110,1,\n2,\n3", {.line_count_error = error}));
    EXPECT_EQ(record->text(), "110,1,2,3,") << error;
    EXPECT_EQ(std::count(messages.ids.begin(), messages.ids.end(), mesg::NoParameterDelimiter), 1);
  }
}

TEST(ParameterRecord, FailsWithoutARecordDelimiterOrOutsideTheSection) {
  std::string text = file_of("110,1,2");
  // The last semicolon of the file is the one that closes the record.
  text[text.rfind(';')] = ',';
  FirstRecord record(text);
  EXPECT_EQ(record.success, 0);
  EXPECT_EQ(record->get_int(0), 0);
  // The section has one line, so 2 is the first number past its end.
  for (const int first_line : {-5, 0, 2, 99'999'999}) {
    int success = 1;
    const iges_pd_record outside(record.file.scan, first_line, 1, 1, success);
    EXPECT_EQ(success, 0) << first_line;
  }
}

TEST(ParameterRecord, LinesThatHaveDriftedAreRealigned) {
  for (const int drift : {-3, 3}) {
    std::string text = file_of("110,1,\n2,\n3");
    // Four characters shortly before the record give way to one blank or to seven, which moves all
    // that follows by three.
    text.replace(text.find("110,1,") - 10, 4, std::string(4 + drift, ' '));
    EXPECT_EQ(FirstRecord(text)->text(), "110,1,2,3,") << drift;
  }
}

// The lines that a read takes in are bounded by a number, and a number more for each line of the section: the record
// that passes the bound is the last to be read.
TEST(ParameterRecord, EntriesThatAllClaimOneHugeRecordDoNotMultiplyIt) {
  const int line_count = 3001;
  std::string record = "106";
  for (int line = 1; line < line_count; ++line) record += ",\n1";
  FirstRecord first(file_of(record));
  const CapturedLog log;
  int readings = 1;  // the first record's
  // A refused reading sets `success` to 0, so it adds nothing and ends the loop; 1000 ends it
  // should no bound apply.
  for (int success = 1; success && readings < 1000; readings += success)
    iges_pd_record(first.file.scan, 1, line_count, 1, success);
  const int bound = limits::parameter_lines_read + limits::readings_per_parameter_line * line_count;
  // With a bound of 10 lines and records of 3, three readings take 9 and the fourth, reaching 12,
  // is the last: 10 / 3 + 1 = 4.
  EXPECT_EQ(readings, bound / line_count + 1);
  EXPECT_THAT(log.text, HasSubstr("The Parameter Data are read too many times over; the rest is left out.\n"));
}

}  // namespace
}  // namespace kriges::test
