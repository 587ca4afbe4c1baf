/*
 * Checks how records and section texts are cut into 80-column lines, and how those lines are
 * numbered and ended. The tests write through a stream, then read the same file back by its path
 * and compare columns. The numbering comes from the shared write_state, which tests set by hand to
 * reach a given entity or line.
 */
#include "file/line_writer.h"

#include <gmock/gmock.h>

#include <sstream>

#include "core/options.h"
#include "entities/values/iges_genpoint.h"
#include "file/last_error.h"
#include "file/write_state.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"

namespace kriges::test {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

class LineWriter : public FreshProcess {
 protected:
  // A single line feed ends each line, so that getline leaves exactly the 80 columns.
  LineWriter() { iges_options::iw_EndLineChar_Len = 1; }

  // The first `columns` of each line written so far, less the blanks that pad them.
  std::vector<std::string> lines(std::size_t columns = 80) {
    // The file is read by its path, so what the stream still buffers would be missed.
    std::fflush(out);
    std::vector<std::string> lines;
    std::istringstream text(file.text());
    for (std::string line; std::getline(text, line);) {
      EXPECT_EQ(line.size(), 80u);
      // On a blank line the search gives npos, and npos + 1 is 0: an empty string.
      lines.push_back(line.substr(0, line.find_last_not_of(' ', columns - 1) + 1));
    }
    return lines;
  }

  // Order matters: the stream opens the path of `file`, and is closed before `file` is destroyed.
  WriteScope write;
  TempFile file;
  korm::OwnedStream stream{file.path().OpenFile("wb+")};
  std::FILE* out = stream.get();
};

// The asterisk before a count marks a string and is not written; the one inside the string stays.
// 57 columns and `9H*a,b;` fill the 64 exactly, while 58 and `1234567;` would take 66, so the
// number moves down whole.
TEST_F(LineWriter, StringsRunOverLinesAndNumbersDoNot) {
  const std::string filler(52, '1');
  int first = 0, count = 0;
  write_state.entities = 2;
  iw_write_pd_lines("308," + filler + ",*9H*a,b;cdef," + filler + ",1234567;", out, first, count);
  EXPECT_THAT(lines(64), ElementsAre("308," + filler + ",9H*a,b;", "cdef," + filler + ",", "1234567;"));
  // Two entities came before, so the pointer is 2 * 2 + 1 = 5.
  EXPECT_EQ(lines()[2].substr(64), "       5P      3");
  EXPECT_EQ(std::pair(first, count), std::pair(1, 3));
}

// After 70 columns only two are left, too few for `10H`.
TEST_F(LineWriter, AGlobalStringKeepsItsCountTogether) {
  iw_write_global_lines(std::string(69, '1') + ",*10Habcdefghij;", out);
  EXPECT_THAT(lines(72), ElementsAre(std::string(69, '1') + ",", "10Habcdefghij;"));
}

// Blanks that lead a line are dropped, so the 75 letters give 72 and 3.
TEST_F(LineWriter, StartTextIsCutAtLineFeedsAndAtColumn72) {
  iw_write_start_section(("\na\r\n  " + std::string(75, 'b')).c_str(), out);
  EXPECT_THAT(lines(72), ElementsAre("", "a", std::string(72, 'b'), "bbb"));
  EXPECT_EQ(iw_get_start_count(), 4);
  EXPECT_EQ(iw_write_start_section(nullptr, out), -1);
}

// Right-justified in `width` columns.
std::string field(std::size_t number, std::size_t width) {
  // A number wider than `width` would wrap the unsigned difference.
  const std::string digits = std::to_string(number);
  return std::string(width - digits.size(), ' ') + digits;
}

TEST_F(LineWriter, NumbersCountUpFromLineToLineOverEveryCarryUntilTheyOutgrowTheirColumns) {
  std::string text;
  for (int line = 0; line < 1001; ++line) text += "a\n";
  iw_write_start_section(text.c_str(), out);
  std::vector<std::string> written = lines();
  ASSERT_EQ(written.size(), 1001u);
  for (std::size_t line = 0; line < written.size(); ++line)
    ASSERT_EQ(written[line].substr(72), "S" + field(line + 1, 7));

  // Gathered, the pointers of one entity's lines repeat, and those of the next count up by two.
  {
    RecordGathering gathering(out, out);
    int first = 0, count = 0;
    // The 60 digits and their comma no longer fit after `116,`, so each entity takes two lines.
    for (write_state.entities = 0; write_state.entities < 60; ++write_state.entities)
      iw_write_pd_lines("116," + std::string(60, '1') + ",2.;", out, first, count);
    gathering.hand_over();
  }
  written = lines();
  ASSERT_EQ(written.size(), 1121u);
  for (std::size_t line = 0; line < 120; ++line)
    ASSERT_EQ(written[1001 + line].substr(64), field(line / 2 * 2 + 1, 8) + "P" + field(line + 1, 7));

  write_state.start_lines = 9'999'998;
  iw_write_start_section("a\nb", out);
  written = lines();
  EXPECT_THAT(written[1121], testing::EndsWith("S9999999"));
  EXPECT_EQ(written.at(1122), "b" + std::string(71, ' ') + "S");
  EXPECT_THAT(last_file_error(), testing::HasSubstr("10000000 is too wide"));
}

// The length counts the line feed, so 4 gives three carriage returns before it. Zero, negative
// lengths and 5 fall back to two characters.
TEST_F(LineWriter, EndsEachLineAsItsLengthAsksUnlessNoReaderCouldTakeIt) {
  const std::pair<int, std::string> cases[] = {{1, "\n"},    {2, "\r\n"}, {4, "\r\r\r\n"},        {0, "\r\n"},
                                               {-3, "\r\n"}, {5, "\r\n"}, {2'147'483'647, "\r\n"}};
  for (const auto& [length, ending] : cases) {
    iges_options::iw_EndLineChar_Len = length;
    TempFile written;
    {
      const korm::OwnedStream stream(written.path().OpenFile("wb"));
      iw_write_global_lines("1H,,1H;;", stream.get());
    }
    EXPECT_EQ(written.text().substr(80), ending) << length;
  }
}

TEST_F(LineWriter, TheTextServicesBuildARecordOfAnyLength) {
  // Room for one character is asked, yet 2010 + 11 + 1 are written: each call goes on where the
  // one before ended.
  char* cursor = write_state.buffer->room(1);
  const std::string name(2000, 'n');
  EXPECT_EQ(iw_pd_printf(cursor, "%d,*%zuH%s", 416, name.size(), name.c_str()), 2010);
  EXPECT_EQ(iges_genpoint3(1, 0.5, -2).write_to_iges_file(cursor), 11);
  iw_pd_printf(cursor, ";");
  EXPECT_EQ(write_state.buffer->from(0), "416,*2000H" + name + ",1.,0.5,-2.;");

  const TempFile source("416,*3Ha,b");
  const korm::OwnedStream tokens(source.path().OpenFile("ab+"));
  iges_genpoint2(1, 2).write_to_iges_file(tokens.get());
  int first = 0, count = 0;
  iw_write_pd_lines_from_file(tokens.get(), out, first, count);
  std::rewind(tokens.get());
  for (const char* token : {"416,", "3Ha,b,", "1.,", "2.", ""})
    EXPECT_EQ(iw_next_pd_token_from_file(tokens.get()), token);

  std::fprintf(out, "%-64s", "by hand");
  iw_put_pd_suffix(out);
  std::fprintf(out, "%-72s", "also");
  iw_put_section_suffix(out, 'G');
  EXPECT_THAT(lines(), ElementsAre(StartsWith("416,3Ha,b,1.,2. "), testing::EndsWith(" 1P      2"),
                                   testing::EndsWith(" G      1")));
}

}  // namespace
}  // namespace kriges::test
