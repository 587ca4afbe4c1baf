#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kriges {

inline constexpr int label_length = 8;

// The fields of one Directory Entry that the translator reads or writes.
struct DirectoryEntry {
  int type = 0;
  int parameter_line = 0;
  int parameter_line_count = 0;
  int line_font = 0;
  int level = 0;
  int xform = 0;
  int line_weight = 0;
  int color = 0;                           // A colour number, or the negated pointer of a colour definition.
  std::array<char, label_length> label{};  // Unterminated when full; all zero when blank.
  std::int16_t form = 0;
  std::int8_t blank_status = 0;
  std::int8_t subordinate_switch = 0;
  std::int8_t entity_use = 0;
};

}  // namespace kriges
