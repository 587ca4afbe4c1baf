/*
 * Finds how a fixed-format IGES file is cut up: the length of its line ends, the lines in each
 * section and the number of directory entries. `measure_frame` first refuses binary and compressed
 * files, then settles the line-end length, since every later offset is a line number times the
 * stride. The counts come from the Terminate line when they lead back to it, otherwise from a walk
 * over the file. All reading goes through one `FileWindow`, whose views last only until its next
 * call. Each failure leaves its reason as the file error.
 */
#include "file/file_frame.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>

#include "core/message_catalogue.h"
#include "core/options.h"
#include "file/file_reader.h"
#include "file/last_error.h"
#include "file/layout.h"
#include "file/number_parsing.h"
#include "korm/base/errors.h"

namespace kriges {
namespace {

using namespace layout;
using SectionCounts = std::array<int, 4>;

// A letter's position is its section's index into the counts. `T` stands at 4, one past the last
// count, so it may end a walk but must not be among the counted letters.
constexpr std::string_view section_letters = "SGDPT";
constexpr std::size_t terminate_section = 4;
constexpr std::size_t no_section = std::string_view::npos;

// Sums in 64 bits because `count_lines` multiplies the result by the stride: 27 million lines of
// 81 bytes make 2,187,000,000, more than a 32-bit int holds.
std::int64_t sum_of(const SectionCounts& counts) {
  return std::accumulate(counts.begin(), counts.end(), std::int64_t{});
}

// Each field is a letter and then its number: `S0000001G0000004D0000010P0000005` gives 1, 4, 10
// and 5. An unreadable number becomes 0, which for D or P makes `count_lines` walk the whole file.
SectionCounts terminate_counts(std::string_view line) {
  SectionCounts counts{};
  for (std::size_t i = 0; i < counts.size(); ++i)
    counts[i] = parse_int(line.substr(i * field_width + 1, sequence_width)).value_or(0);
  return counts;
}

// Tests the second to the sixth line, as the shortest file with one entity has six: S, G, two D, P
// and T. The window yields blanks past the end, so a shorter file fails.
bool has_regular_lines(FileWindow& file, int eol_length) {
  for (int line = 1; line <= 5; ++line)
    if (section_letters.find(file.at((record_length + eol_length) * line + letter_column, 1)) == no_section)
      return false;
  return true;
}

std::optional<int> find_eol_length(FileWindow& file) {
  for (int length = longest_end_of_line; length >= 0; --length)
    if (has_regular_lines(file, length)) return length;
  return std::nullopt;
}

// Why the first lines of a file are no IGES records.
std::string describe_irregular_start(FileWindow& file) {
  if (file.size() == 0) return "the file is empty or cannot be read";
  std::string_view text = file.at(0, static_cast<std::size_t>(std::min<std::int64_t>(file.size(), 1024)));
  for (int line = 1; line <= 6; ++line) {
    if (text.empty()) return "not an IGES file, or cut short: it ends after line " + std::to_string(line - 1);
    const std::size_t columns = std::min(text.find_first_of("\r\n"), text.size());
    // One long run without a line break may be records with no line ends, so its length proves
    // nothing and the section letters are blamed instead.
    if (columns == text.size() && columns > record_length) break;
    if (columns != record_length)
      return "not an IGES file: line " + std::to_string(line) + " has " + std::to_string(columns) + " columns, not 80";
    // Drops the whole run of line breaks, so empty lines are not numbered.
    text.remove_prefix(std::min(text.find_first_not_of("\r\n", columns), text.size()));
  }
  return "not an IGES file: its first lines have no section letter in column 73";
}

// Counts the lines of each section from the top of a file, reporting those out of order or out of sequence.
class SectionWalk {
 public:
  SectionWalk(FileWindow& file, int eol_length) : file_(file), stride_(record_length + eol_length) {}

  // Stops on the first line of a section among `ends`. False at a line of no section among `counted` either.
  bool walk(std::string_view counted, std::string_view ends) {
    for (;; ++lines_) {
      KORMCallbackShared::IsAborted();
      if (offset() + letter_column >= file_.size())
        return fail("the file is cut short: it ends at line " + last_line());
      const std::string_view text = line();
      const char letter = text[letter_column];
      const std::size_t section = section_letters.find(letter);
      const bool is_end = ends.find(letter) != no_section;
      const bool is_known = is_end || counted.find(letter) != no_section;
      // Moves on by one section at most: a D straight after S is reported and leaves `current_` at
      // S, though the line is still counted under D.
      if (is_known && section == current_ + 1) current_ = section;
      if (!is_known || section != current_) igmorv_MesgMgr::PrintMesg(mesg::UnknownSection, letter, lines_ + 1);
      if (!is_known) return fail("line " + std::to_string(lines_ + 1) + " has no fitting section letter in column 73");
      // Leaves `lines_` on the ending line, so that `line()` then gives the Terminate line to
      // `count_every_line`.
      if (is_end) return true;
      ++counts_[section];
      if (parse_int(text.substr(sequence_column)) != counts_[current_])
        igmorv_MesgMgr::PrintMesg(mesg::WrongSequenceNumber, lines_ + 1);
    }
  }

  const SectionCounts& counts() const { return counts_; }
  std::string_view line() { return file_.at(offset(), record_length); }

 private:
  std::int64_t offset() const { return lines_ * stride_; }
  std::string last_line() const { return std::to_string(lines_ + (offset() < file_.size())); }
  static bool fail(std::string reason) {
    set_file_error(std::move(reason));
    return false;
  }

  FileWindow& file_;
  std::int64_t stride_;
  int lines_ = 0;
  std::size_t current_ = start_section;
  SectionCounts counts_{};
};

bool count_every_line(FileWindow& file, FileFrame& frame) {
  SectionWalk walk(file, frame.eol_length);
  const bool is_whole = walk.walk("SGDP", "T");
  frame.section_lines = walk.counts();
  iges_options::ir_no_lines_scanned = static_cast<long>(sum_of(walk.counts()) + is_whole);
  if (!is_whole) return false;

  const SectionCounts claimed = terminate_counts(walk.line());
  for (std::size_t section = 0; section < terminate_section; ++section)
    if (claimed[section] != frame.section_lines[section]) igmorv_MesgMgr::PrintMesg(mesg::LineCountMismatch);
  frame.total_lines = static_cast<int>(sum_of(frame.section_lines) + 1);
  frame.entity_count = frame.section_lines[directory_section] / 2;
  return true;
}

// Where the Terminate line starts, if it is the last line or nearly so.
std::optional<std::int64_t> find_terminate_line(FileWindow& file, int eol_length) {
  const std::int64_t last_line = file.size() - record_length - eol_length;
  const std::string_view text = file.at(last_line, record_length);
  // Without a line end after the last record, the text starts too early: with a one-byte line end,
  // `T` is found at index 73 instead of 72, and the start moves on by 1.
  const std::size_t column = text[letter_column] == 'T' ? letter_column : text.find('T');
  if (column == text.npos) return std::nullopt;
  return last_line + static_cast<std::int64_t>(column) - letter_column;
}

// The Terminate line's counts spare a walk over the whole file, provided that they lead to that very line.
bool count_lines(FileWindow& file, FileFrame& frame) {
  const std::optional<std::int64_t> terminate = find_terminate_line(file, frame.eol_length);
  if (!terminate) return count_every_line(file, frame);
  SectionCounts counts = terminate_counts(file.at(*terminate, record_length));
  // Tested apart from the sum, in which a negative count could be hidden by another that is too
  // large.
  const bool has_negative_count = *std::min_element(counts.begin(), counts.end()) < 0;

  SectionWalk top(file, frame.eol_length);
  if (!top.walk("SG", "DT")) return false;
  counts[start_section] = top.counts()[start_section];
  counts[global_section] = top.counts()[global_section];

  const std::int64_t stride = record_length + frame.eol_length;
  // With a stride of 81, counts of 1, 4, 10 and 5 lead to 20 * 81 = 1620. A Terminate line there
  // confirms them; a P count of 6 leads to 1701, a full stride off, and the file is walked.
  if (has_negative_count || counts[directory_section] == 0 || counts[parameter_section] == 0 ||
      std::abs(sum_of(counts) * stride - *terminate) >= stride)
    return count_every_line(file, frame);
  frame.section_lines = counts;
  frame.entity_count = (counts[directory_section] + 1) / 2;
  return true;
}

ScanStatus refuse(ScanStatus status, int message, std::string reason) {
  igmorv_MesgMgr::PrintMesg(message);
  set_file_error(std::move(reason));
  return status;
}

}  // namespace

ScanStatus measure_frame(std::FILE* stream, FileFrame& frame) {
  FileWindow file(stream);
  const char form = file.at(letter_column, 1).front();
  if (form == 'B' || form == 'b')
    return refuse(scan_binary_file, mesg::BinaryFile, "binary IGES is not supported (line 1, column 73)");
  if (form == 'C' || form == 'c')
    return refuse(scan_compressed_file, mesg::CompressedFile, "compressed IGES is not supported (line 1, column 73)");
  // Only a message: a file that opens with G can still be measured, while a letter of no section
  // is refused by the walk.
  if (form != 'S' && form != 's') igmorv_MesgMgr::PrintMesg(mesg::NoStartSection);

  const std::optional<int> eol_length = find_eol_length(file);
  if (!eol_length) return refuse(scan_failed, mesg::NoEndOfLine, describe_irregular_start(file));
  igmorv_MesgMgr::PrintMesg(mesg::EndOfLineLength, *eol_length);
  iges_options::ir_eol_char_length = frame.eol_length = *eol_length;
  return count_lines(file, frame) ? scan_ok : scan_failed;
}

}  // namespace kriges
