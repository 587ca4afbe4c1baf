#include "file/line_writer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/message_catalogue.h"
#include "core/options.h"
#include "file/entity_types.h"
#include "file/layout.h"
#include "file/number_formatting.h"
#include "file/number_parsing.h"
#include "file/write_state.h"

using namespace kriges;
using namespace kriges::layout;

namespace {

constexpr char string_mark = '*';

constexpr bool is_delimiter(char character) { return character == ',' || character == ';'; }

[[gnu::cold, gnu::noinline]] void fail_too_wide(int value) {
  fail_write("the number " + std::to_string(value) + " is too wide for its field");
}

[[gnu::always_inline]] inline void put_field(char* field, int width, int value) {
  if (!format_field(field, width, value)) [[unlikely]]
    fail_too_wide(value);
}

// Every record, once it is filled, is followed by LF after one CR less than this length: the length that the options
// ask for, or CR LF for one that no reader could take.
std::size_t line_end_length() {
  const int length = iges_options::iw_EndLineChar_Len;
  return length >= 1 && length <= longest_end_of_line ? static_cast<std::size_t>(length) : 2;
}

// A seven-column number of the records in a block that holds the last record's number, or one a little more: the
// sequence numbers count up by one, and a Parameter Data line points at the same entity as the line before it or at
// the next. Its text is carried from record to record and counted up in place rather than formatted anew.
class CountedText {
 public:
  void put(char* field, int value) {
    if (!can_count_up_ || !count_up(value - last_)) format(value);
    last_ = value;
    std::memcpy(field, text_.data(), sequence_width);
  }

 private:
  static constexpr int largest_step = 9;

  // False when the step is not small and upward, or the number needs one column more.
  bool count_up(int step) {
    if (step < 0 || step > largest_step) return false;
    const int units = text_.back() - '0' + step;
    const bool carries = units >= 10;
    text_.back() = static_cast<char>('0' + (carries ? units - 10 : units));
    return !carries || carry_one();
  }

  // Adds one to the digits before the units.
  bool carry_one() {
    for (auto digit = text_.rbegin() + 1; digit != text_.rend(); ++digit) {
      if (*digit == ' ') return *digit = '1', true;
      if (*digit != '9') return ++*digit, true;
      *digit = '0';
    }
    return false;
  }

  void format(int value) {
    text_.fill(' ');
    const bool fits = format_field(text_.data(), sequence_width, value);
    if (!fits) fail_too_wide(value);
    can_count_up_ = fits && value >= 0;
  }

  std::array<char, sequence_width> text_;
  int last_ = 0;
  bool can_count_up_ = false;  // Whether the text is that of `last_`, which then fits its columns and is not negative.
};

// 80 blank columns.
constexpr auto blank_record = [] {
  std::array<char, record_length> record;
  record.fill(' ');
  return record;
}();

// Gathers whole records and hands them to their stream in blocks.
class Records {
 public:
  explicit Records(std::FILE* stream) : stream_(stream) {}

  // A new record, blank but for its section letter and sequence number.
  char* add(char letter, int sequence) {
    if (size_ + record_length > block_.size()) flush();
    char* record = &block_[size_];
    std::memcpy(record, blank_record.data(), record_length);
    record[letter_column] = letter;
    number(record, sequence);
    size_ += record_length;
    return record;
  }

  // Fills the sequence number of a record of this block.
  void number(char* record, int sequence) { sequence_.put(record + sequence_column, sequence); }
  // Fills the pointer of a Parameter Data line of this block to its entity's Directory Entry.
  void point(char* record, int de) { pointer_.put(record + data_columns - sequence_width, de); }

  // Records that are whole, their line ends too; shorter than a block.
  char* add_lines(std::string_view lines) {
    if (size_ + lines.size() > block_.size()) flush();
    char* first = &block_[size_];
    std::memcpy(first, lines.data(), lines.size());
    size_ += lines.size();
    return first;
  }

  void end_line() {
    const std::size_t length = line_end_length();
    if (size_ + longest_end_of_line > block_.size()) flush();
    std::memset(&block_[size_], '\r', longest_end_of_line);
    block_[size_ + length - 1] = '\n';
    size_ += length;
  }

  void flush() {
    put_text(stream_, {block_.data(), size_});
    size_ = 0;
  }

  std::FILE* stream() const { return stream_; }

 private:
  std::FILE* stream_;
  std::array<char, 4096> block_;
  std::size_t size_ = 0;
  CountedText sequence_;
  CountedText pointer_;
};

}  // namespace

struct kriges::RecordGathering::Blocks {
  Records directory;
  Records parameters;

  Blocks(std::FILE* de_stream, std::FILE* pd_stream) : directory(de_stream), parameters(pd_stream) {}

  void hand_over() {
    directory.flush();
    parameters.flush();
  }
};

namespace {

// The blocks of the gathering that lives, if one does.
constinit RecordGathering::Blocks* gathered = nullptr;

void hand_over_gathered() {
  if (gathered) gathered->hand_over();
}

// Hands `fill` the records that go to `stream`: a gathering's block for either of its streams, else a block that goes
// to the stream when `fill` is done, after all that waits in a gathering.
template <class Fill>
void write_records(std::FILE* stream, Fill fill) {
  if (gathered && stream == gathered->directory.stream()) return fill(gathered->directory);
  if (gathered && stream == gathered->parameters.stream()) return fill(gathered->parameters);
  hand_over_gathered();
  Records records(stream);
  fill(records);
  records.flush();
}

char* add_parameter_line(Records& records) {
  char* record = records.add('P', iw_count_pd_line());
  records.point(record, write_state.next_de());
  return record;
}

char* add_numbered_line(Records& records, char letter) {
  if (letter == 'P') return add_parameter_line(records);
  return records.add(letter, letter == 'S' ? iw_count_start_line() : iw_count_global_line());
}

// Fills the lines of the Global or the Parameter Data section, which differ little.
class LineFiller {
 public:
  LineFiller(Records& records, char letter)
      : records_(records), letter_(letter), width_(letter == 'P' ? parameter_columns : data_columns) {}

  void lay_out(std::string_view text) {
    while (!text.empty()) {
      const std::size_t plain = length_before_string(text);
      put_plain(text.substr(0, plain));
      text.remove_prefix(plain);
      if (!text.empty()) put_string(iw_next_pd_token(text));
    }
    close_line();
  }

 private:
  static std::size_t length_before_string(std::string_view text) {
    std::size_t mark = text.find(string_mark);
    while (mark != text.npos && mark > 0 && !is_delimiter(text[mark - 1])) mark = text.find(string_mark, mark + 1);
    return std::min(mark, text.size());
  }

  std::size_t room() const { return width_ - column_; }

  // Takes `count` characters off `text`.
  void put(std::string_view& text, std::size_t count) {
    if (count == 0) return;
    if (column_ == 0) line_ = add_numbered_line(records_, letter_);
    std::memcpy(line_ + column_, text.data(), count);
    column_ += count;
    text.remove_prefix(count);
  }

  void close_line() {
    if (column_ > 0) records_.end_line();
    column_ = 0;
  }

  // Numbers are never split, so each line ends at the last delimiter that it has room for.
  void put_plain(std::string_view text) {
    while (text.size() > room()) {
      if (letter_ == 'G' && text.size() == room() + 1 && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
        break;
      }
      std::size_t count = room();
      while (count > 0 && !is_delimiter(text[count - 1])) --count;
      if (count == 0 && column_ == 0) return fail_write("a parameter is too long for a line");
      put(text, count);
      close_line();
    }
    put(text, text.size());
  }

  void put_string(std::string_view token) {
    if (letter_ == 'G' && token.find('H') >= room()) close_line();
    while (token.size() > room()) {
      put(token, room());
      close_line();
    }
    put(token, token.size());
  }

  Records& records_;
  char letter_;
  std::size_t width_;
  std::size_t column_ = 0;
  char* line_ = nullptr;
};

void put_suffix(std::FILE* stream, char letter, int data_width) {
  hand_over_gathered();
  Records unwritten(stream);
  const char* record = add_numbered_line(unwritten, letter);
  put_text(stream, {record + data_width, record + record_length});
  iw_put_eol(stream);
}

// The four pairs of digits: blank status, subordinate switch, entity use and hierarchy.
std::array<int, 4> status_pairs(const DirectoryEntry& entry, bool is_jama) {
  constexpr int definition = 2;
  constexpr int parametric = 5;
  constexpr int last_switch = 3;
  const int hierarchy = is_jama ? 0 : 1;
  if (entry.subordinate_switch < 0 || entry.subordinate_switch > last_switch) return {0, 0, 0, hierarchy};
  if (is_jama && entry.type == entity_type::matrix) return {};
  const bool has_use =
      entry.subordinate_switch != 0 && (entry.entity_use == definition || entry.entity_use == parametric);
  return {entry.blank_status != 0, entry.subordinate_switch, has_use ? entry.entity_use : 0, hierarchy};
}

template <class... Values>
[[gnu::always_inline]] inline char* put_fields(char* field, Values... values) {
  ((put_field(field, field_width, values), field += field_width), ...);
  return field;
}

// The two lines of a Directory Entry before the entity's values fill them: blank but for the section letters, the
// fields that hold 0 for every entity, and the line ends. Made again when the options that shape them change.
class EntryForm {
 public:
  std::string_view lines(bool is_jama) {
    const std::size_t end_length = line_end_length();
    if (lines_.empty() || is_jama != is_jama_ || end_length != end_length_) make(is_jama, end_length);
    return lines_;
  }

 private:
  void make(bool is_jama, std::size_t end_length) {
    is_jama_ = is_jama;
    end_length_ = end_length;
    std::string first(record_length, ' ');
    std::string second(record_length, ' ');
    first[letter_column] = second[letter_column] = 'D';
    put_fields(&first[2 * field_width], 0);
    put_fields(&first[5 * field_width], 0);
    put_fields(&first[7 * field_width], 0);
    if (is_jama) put_fields(&first[3 * field_width], 0);
    if (!is_jama) put_fields(&second[5 * field_width], 0, 0);
    put_fields(&second[8 * field_width], 0);
    const std::string end = std::string(end_length - 1, '\r') + '\n';
    lines_ = first + end + second + end;
  }

  std::string lines_;
  bool is_jama_ = false;
  std::size_t end_length_ = 0;
};

}  // namespace

int kriges::write_directory_entry(std::FILE* stream, const DirectoryEntry& entry) {
  const bool is_jama = iges_options::get_iw_write_for_JAMA();
  const auto unsigned_in_jama = [is_jama](int value) { return is_jama ? std::max(value, 0) : value; };
  const int de = write_state.next_de();
  static EntryForm form;
  const std::string_view blank = form.lines(is_jama);
  write_records(stream, [&](Records& records) {
    char* const first = records.add_lines(blank);
    records.number(first, de);
    put_fields(first, entry.type, entry.parameter_line);
    if (!is_jama) put_fields(first + 3 * field_width, std::max(entry.line_font, 0));
    put_fields(first + 4 * field_width, unsigned_in_jama(entry.level));
    put_fields(first + 6 * field_width, entry.xform);
    char* status = first + 8 * field_width;
    for (const int pair : status_pairs(entry, is_jama)) {
      *status++ = '0';
      *status++ = static_cast<char>('0' + pair);
    }

    char* const second = first + blank.size() / 2;
    records.number(second, de + 1);
    std::memcpy(second, first, field_width);  // the entity type
    put_fields(second + field_width, entry.line_weight, unsigned_in_jama(entry.color), entry.parameter_line_count,
               entry.form);
    char* const subscript = second + 8 * field_width;
    const auto label_end = std::find(entry.label.begin(), entry.label.end(), '\0');
    std::transform(entry.label.begin(), label_end, subscript - (label_end - entry.label.begin()), as_written);
  });
  ++write_state.entities;
  return de;
}

int iw_write_start_section(const char* text, std::FILE* stream) {
  if (!text) return -1;
  write_records(stream, [text](Records& records) {
    for (std::string_view rest = text; !rest.empty();) {
      std::string_view line = rest.substr(0, data_columns);
      line = line.substr(0, line.find('\n'));
      std::transform(line.begin(), line.end(), add_numbered_line(records, 'S'), as_written);
      records.end_line();
      rest = without_leading_space(rest.substr(line.size()));
    }
  });
  return 0;
}

int iw_write_global_lines(std::string_view text, std::FILE* stream) {
  write_records(stream, [text](Records& records) { LineFiller(records, 'G').lay_out(text); });
  return 0;
}

int iw_write_pd_lines(std::string_view text, std::FILE* stream, int& first_line, int& line_count) {
  first_line = iw_get_pd_count() + 1;
  write_records(stream, [text](Records& records) { LineFiller(records, 'P').lay_out(text); });
  line_count = iw_get_pd_count() + 1 - first_line;
  return 0;
}

int iw_write_pd_lines_from_file(std::FILE* source, std::FILE* stream, int& first_line, int& line_count) {
  std::rewind(source);
  std::string text;
  for (int c = std::getc(source); c != EOF && c != '\r' && c != '\n'; c = std::getc(source))
    text += static_cast<char>(c);
  return iw_write_pd_lines(text, stream, first_line, line_count);
}

int iw_write_terminate_section(const char*, std::FILE* output, std::FILE* temporary) {
  const std::pair<char, int> totals[] = {{'S', iw_get_start_count()},
                                         {'G', iw_get_global_count()},
                                         {'D', 2 * write_state.entities},
                                         {'P', iw_get_pd_count()}};
  write_records(temporary, [&totals](Records& records) {
    char* field = records.add('T', 1);
    for (const auto& [letter, count] : totals) {
      *field = letter;
      put_field(field + 1, sequence_width, count);
      field += field_width;
    }
    records.end_line();
  });

  iw_append_stream(temporary, output);
  if (std::fflush(output) != 0) fail_write_on_output_error();
  if (write_state.entities == 0) igmorv_MesgMgr::PrintMesg(mesg::NoDirectoryEntries);
  return write_state.has_failed ? 0 : 1;
}

std::string_view iw_next_pd_token(std::string_view& text) {
  std::optional<HollerithPrefix> prefix;
  if (text.starts_with(string_mark)) {
    text.remove_prefix(1);
    prefix = parse_hollerith_prefix(text);
  }
  const std::size_t delimiter =
      prefix ? prefix->length + prefix->count : std::min(text.find_first_of(",;"), text.size());
  const std::string_view token = text.substr(0, delimiter + 1);
  text.remove_prefix(token.size());
  return token;
}

std::string iw_next_pd_token_from_file(std::FILE* source) {
  std::string token;
  bool is_string = false;
  std::size_t string_end = 0;
  for (int c = std::getc(source); c != EOF && c != '\r' && c != '\n'; c = std::getc(source)) {
    if (c == string_mark && token.empty() && !std::exchange(is_string, true)) continue;
    token += static_cast<char>(c);
    if (is_string && c == 'H' && string_end == 0)
      if (const auto prefix = parse_hollerith_prefix(token)) string_end = prefix->length + prefix->count;
    if (string_end != 0 ? token.size() > string_end : is_delimiter(token.back())) break;
  }
  return token;
}

void iw_put_eol(std::FILE* stream) {
  write_records(stream, [](Records& records) { records.end_line(); });
}

void iw_put_pd_suffix(std::FILE* stream) { put_suffix(stream, 'P', parameter_columns); }

void iw_put_section_suffix(std::FILE* stream, char letter) { put_suffix(stream, letter, data_columns); }

void iw_append_stream(std::FILE* source, std::FILE* target) {
  hand_over_gathered();
  if (std::fflush(source) != 0) return fail_write_on_output_error();
  std::rewind(source);
  // Four times the buffer of a stream that takes a whole file, so that most of it passes between the two without being
  // copied into their buffers; left unfilled, as the reads fill it.
  constexpr std::size_t block_size = 1024 * 1024;
  const auto block = std::make_unique_for_overwrite<char[]>(block_size);
  while (const std::size_t count = std::fread(block.get(), 1, block_size, source))
    put_text(target, {block.get(), count});
  if (std::ferror(source)) fail_write_on_output_error();
}

RecordGathering::RecordGathering(std::FILE* de_stream, std::FILE* pd_stream)
    : blocks_(std::make_unique<Blocks>(de_stream, pd_stream)) {
  if (!gathered) gathered = blocks_.get();
}

RecordGathering::~RecordGathering() {
  if (gathered == blocks_.get()) gathered = nullptr;
}

void RecordGathering::hand_over() { blocks_->hand_over(); }
