#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "file/budget.h"

namespace kriges {

struct Delimiters {
  char parameter;
  char record;
};

// The parameters of one entity, joined into one text in which each ends in the parameter delimiter. The vectors are
// storage that only grows, so that a record that is used again allocates nothing. Eight characters past the end of the
// text can always be read, so that a parameter can be looked at as one word.
struct RecordText {
  static constexpr std::size_t readable_past_end = 8;

  // Room for `count` more characters, and for as many more parameters.
  void make_room(std::size_t count);
  std::size_t size() const { return starts[parameters]; }
  std::string_view parameter(std::size_t n) const { return {&text[starts[n]], starts[n + 1] - starts[n] - 1}; }

  std::vector<char> text;
  std::vector<std::uint32_t> starts = {0};  // Of each parameter, and of the one that would follow the last.
  std::size_t length = 0;
  std::size_t parameters = 0;
  RecordText* next_unused = nullptr;
};

// The Parameter Data section of a file, loaded once. Each line it serves is taken from `lines`, the budget of the whole
// read, to which the section adds its own share.
class ParameterSection {
 public:
  ParameterSection(std::FILE* stream, std::int64_t offset, int line_count, int eol_length, Delimiters delimiters,
                   Budget& lines);

  // Joins the lines up to the record delimiter. False when they hold none, or do not lie inside the section.
  bool read_lines(int first_line, int line_count, bool insert_delimiters, RecordText& record);
  // How many lines from `first_line` on point back at `de`; `claimed` when one of them is no Parameter Data line.
  int find_line_count(int first_line, int claimed, int de);
  // Line `number` up to and including its P; nothing when it has none or lies outside the section.
  std::optional<std::string_view> ir_read_pd_line(int number) const;

  // Whether the read has had its lines read so many times over that it can only be meant to exhaust the reader.
  bool is_overused() const { return lines_.is_exceeded(); }

  RecordText& borrow_record();
  void return_record(RecordText& record) noexcept;

 private:
  std::size_t offset_of(int line) const { return margin + static_cast<std::size_t>(line - 1) * stride_; }
  const char* take_line(std::size_t& offset);
  bool read_lines_with_strings(int first_line, int line_count, bool insert_delimiters, RecordText& record);

  // Blanks on either side of the section, so that a line that is realigned can be read without a test of bounds.
  static constexpr std::size_t margin = 256;

  int line_count_;
  std::size_t stride_;
  Delimiters delimiters_;
  Budget& lines_;
  std::size_t size_;
  std::unique_ptr<char[]> bytes_;
  std::vector<std::unique_ptr<RecordText>> records_;
  RecordText* unused_ = nullptr;
};

}  // namespace kriges
