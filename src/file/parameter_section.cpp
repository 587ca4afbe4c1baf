#include "file/parameter_section.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <utility>

#include "core/diagnostics.h"
#include "core/limits.h"
#include "file/file_reader.h"
#include "file/layout.h"
#include "file/number_parsing.h"

namespace kriges {
namespace {

using namespace layout;

// The part of a line that holds parameters: all before the DE pointer and the blanks that lead up to it. Some senders
// run past column 64, so the line is searched from the right.
std::string_view data_of(const char* line, Delimiters delimiters) {
  std::size_t end = data_columns;
  for (; end > 0 && line[end - 1] != ' '; --end)
    if (line[end - 1] == delimiters.parameter || line[end - 1] == delimiters.record) return {line, end};
  if (end == 0) return {line, data_columns};
  for (; end >= 8; end -= 8)
    if (const std::uint64_t blanks = bytes_equal_to(load_eight(line + end - 8), ' '); blanks != in_every_byte(0x80))
      return {line, end - static_cast<std::size_t>(std::countl_one(blanks | ~in_every_byte(0x80))) / 8};
  while (end > 0 && line[end - 1] == ' ') --end;
  return {line, end};
}

// Appends the parameters of a line up to its record delimiter or an H, whichever comes first, and answers where that
// stands: npos when the line holds neither. Eight characters are looked at together, so the line must be followed by
// seven more that can be read.
std::size_t append_parameters(RecordText& record, std::string_view line, Delimiters delimiters) {
  record.make_room(line.size() + 1);
  const auto first = static_cast<std::uint32_t>(record.length);
  std::uint32_t* next_start = &record.starts[record.parameters + 1];
  std::size_t stop = line.npos;
  for (std::size_t i = 0; i < line.size() && stop == line.npos; i += 8) {
    const std::uint64_t word = load_eight(line.data() + i);
    std::uint64_t in_line = line.size() - i >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << 8 * (line.size() - i)) - 1;
    if (const std::uint64_t stops = (bytes_equal_to(word, delimiters.record) | bytes_equal_to(word, 'H')) & in_line) {
      stop = i + static_cast<std::size_t>(std::countr_zero(stops)) / 8;
      in_line &= stops - 1;
    }
    // Each parameter delimiter ends a parameter, and the next one starts right after it.
    for (std::uint64_t ends = bytes_equal_to(word, delimiters.parameter) & in_line; ends != 0; ends &= ends - 1)
      *next_start++ = first + static_cast<std::uint32_t>(i + static_cast<std::size_t>(std::countr_zero(ends)) / 8 + 1);
  }
  const std::size_t taken = std::min(stop, line.size());
  std::memcpy(&record.text[record.length], line.data(), taken);
  record.length += taken;
  record.parameters = static_cast<std::size_t>(next_start - record.starts.data()) - 1;
  return stop;
}

void append_verbatim(RecordText& record, std::string_view text) {
  record.make_room(text.size() + 1);
  std::memcpy(&record.text[record.length], text.data(), text.size());
  record.length += text.size();
}

void end_parameter(RecordText& record, char delimiter) {
  append_verbatim(record, {&delimiter, 1});
  record.starts[++record.parameters] = static_cast<std::uint32_t>(record.length);
}

// Joins lines that may hold strings. A string is taken by its count over columns 1 to 64, blanks and delimiters
// included, provided that a delimiter follows it; one with a wrong count is split like any other text.
class StringAwareJoiner {
 public:
  StringAwareJoiner(const std::vector<std::string_view>& lines, Delimiters delimiters, bool insert_delimiters,
                    RecordText& record)
      : lines_(lines), delimiters_(delimiters), insert_delimiters_(insert_delimiters), record_(record) {
    next_data_line_.resize(lines.size() + 1, lines.size());
    for (std::size_t i = lines.size(); i-- > 0;) next_data_line_[i] = lines[i].empty() ? next_data_line_[i + 1] : i;
  }

  bool join() {
    record_.length = record_.parameters = 0;
    for (Place place; place.line < lines_.size();) {
      if (place.column >= lines_[place.line].size()) {
        if (insert_delimiters_ && record_.length > record_.size()) end_parameter(record_, delimiters_.parameter);
        place = {place.line + 1, 0};
        continue;
      }
      const char character = lines_[place.line][place.column++];
      if (is_delimiter(character)) {
        end_parameter(record_, delimiters_.parameter);
        if (character == delimiters_.record) return true;
        has_passed_mark_ = false;
        continue;
      }
      append_verbatim(record_, {&character, 1});
      if (character == 'H' && !std::exchange(has_passed_mark_, true)) take_string(place);
    }
    return false;
  }

 private:
  struct Place {
    std::size_t line = 0;
    std::size_t column = 0;
  };

  bool is_delimiter(char character) const {
    return character == delimiters_.parameter || character == delimiters_.record;
  }

  // Where the first character from `place` on that is no blank stands.
  Place skip_blanks(Place place) const {
    while (place.line < lines_.size()) {
      place.column = lines_[place.line].find_first_not_of(' ', place.column);
      if (place.column != std::string_view::npos) break;
      place = {next_data_line_[place.line + 1], 0};
    }
    return place;
  }

  // `place` is just after an H. If a well-formed string starts there, appends it and moves on to its delimiter.
  void take_string(Place& place) {
    const auto prefix = parse_hollerith_prefix({&record_.text[record_.size()], record_.length - record_.size()});
    if (!prefix || place.column > parameter_columns) return;
    const std::size_t end = place.column + prefix->count;
    const Place delimiter = skip_blanks({place.line + end / parameter_columns, end % parameter_columns});
    if (delimiter.line >= lines_.size() || !is_delimiter(lines_[delimiter.line][delimiter.column])) return;
    for (std::size_t i = place.column; i < end; ++i)
      append_verbatim(record_, {lines_[place.line + i / parameter_columns].data() + i % parameter_columns, 1});
    place = delimiter;
  }

  const std::vector<std::string_view>& lines_;
  Delimiters delimiters_;
  bool insert_delimiters_;
  RecordText& record_;
  std::vector<std::size_t> next_data_line_;
  bool has_passed_mark_ = false;  // Only the first H of a parameter can open a string.
};

}  // namespace

void RecordText::make_room(std::size_t count) {
  if (length + count + readable_past_end > text.size()) text.resize(2 * (length + count) + readable_past_end);
  if (parameters + count >= starts.size()) starts.resize(2 * (parameters + count));
}

ParameterSection::ParameterSection(std::FILE* stream, std::int64_t offset, int line_count, int eol_length,
                                   Delimiters delimiters, Budget& lines)
    : line_count_(line_count),
      stride_(record_length + eol_length),
      delimiters_(delimiters),
      lines_(lines),
      size_(offset_of(line_count + 1) + margin),
      bytes_(std::make_unique_for_overwrite<char[]>(size_)) {
  lines_.allowed += std::int64_t{line_count} * limits::readings_per_parameter_line;
  // Lines that have drifted begin a little before the section's place, or end a little after it.
  const std::size_t lead = margin - static_cast<std::size_t>(std::min<std::int64_t>(offset, record_length));
  const std::size_t loaded =
      read_at(stream, offset - static_cast<std::int64_t>(margin - lead), {&bytes_[lead], size_ - lead});
  std::fill_n(bytes_.get(), lead, ' ');
  std::fill(bytes_.get() + lead + loaded, bytes_.get() + size_, ' ');
}

// The line at `offset`, shifted if need be so that its P is in column 73. Moves `offset` on to the next one.
const char* ParameterSection::take_line(std::size_t& offset) {
  offset = std::clamp<std::size_t>(offset, record_length, size_ - 2 * stride_);
  if (bytes_[offset + letter_column] != 'P') [[unlikely]] {
    const std::size_t column = std::string_view(&bytes_[offset], stride_).find('P');
    if (column != 0 && column != std::string_view::npos) offset = offset + column - letter_column;
  }
  if (++lines_.taken == lines_.allowed + 1)
    log_line("The Parameter Data are read too many times over; the rest is left out.");
  return &bytes_[std::exchange(offset, offset + stride_)];
}

bool ParameterSection::read_lines(int first_line, int line_count, bool insert_delimiters, RecordText& record) {
  record.length = record.parameters = 0;
  if (first_line < 1 || line_count < 1 || line_count > line_count_ - first_line + 1) return false;
  std::size_t offset = offset_of(first_line);
  for (int i = 0; i < line_count; ++i) {
    const std::string_view line = data_of(take_line(offset), delimiters_);
    const std::size_t end = append_parameters(record, line, delimiters_);
    if (end != line.npos && line[end] != delimiters_.record)
      return read_lines_with_strings(first_line, line_count, insert_delimiters, record);
    if (end != line.npos || (insert_delimiters && record.length > record.size()))
      end_parameter(record, delimiters_.parameter);
    if (end != line.npos) return true;
  }
  return false;
}

bool ParameterSection::read_lines_with_strings(int first_line, int line_count, bool insert_delimiters,
                                               RecordText& record) {
  std::vector<std::string_view> lines(line_count);
  std::size_t offset = offset_of(first_line);
  for (std::string_view& line : lines) line = data_of(take_line(offset), delimiters_);
  return StringAwareJoiner(lines, delimiters_, insert_delimiters, record).join();
}

std::optional<std::string_view> ParameterSection::ir_read_pd_line(int number) const {
  if (number < 1 || number > line_count_) return std::nullopt;
  const std::string_view line(&bytes_[offset_of(number)], stride_);
  const std::size_t column = line[letter_column] == 'P' ? letter_column : line.find('P');
  return column == line.npos ? std::nullopt : std::optional(line.substr(0, column + 1));
}

int ParameterSection::find_line_count(int first_line, int claimed, int de) {
  const std::string pointer = std::to_string(de) + 'P';
  int count = 0;
  for (; count <= line_count_ - first_line; ++count) {
    const std::optional<std::string_view> line = ir_read_pd_line(first_line + count);
    if (!line) return claimed;
    if (!line->ends_with(pointer)) break;
  }
  return count;
}

RecordText& ParameterSection::borrow_record() {
  if (unused_) return *std::exchange(unused_, unused_->next_unused);
  return *records_.emplace_back(std::make_unique<RecordText>());
}

void ParameterSection::return_record(RecordText& record) noexcept {
  record.next_unused = std::exchange(unused_, &record);
}

}  // namespace kriges
