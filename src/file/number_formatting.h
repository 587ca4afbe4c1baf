#pragma once

#include <cstddef>
#include <cstdint>

#include "core/export.h"

// Numbers as they are written to a file, whatever the locale. Each function answers the end of what it has written.
namespace kriges {

// The room that any of these needs.
inline constexpr std::size_t number_room = 64;

char* format_integer(char* out, int value);
// A finite value with 14 decimals less its trailing zeros; in exponent form when that would not fit a line.
KRIGES_API char* format_real(char* out, double value);
char* format_with_decimals(char* out, double value, int count);
char* format_exponent_form(char* out, double value, int significant_digits);
// Right-justifies `value` in a field that is already blank. False when it does not fit. Inline, since every line
// written numbers itself with it and most of a Directory Entry's fields hold a constant.
inline bool format_field(char* field, int width, int value) {
  const bool negative = value < 0;
  std::uint32_t rest = negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  char* first = field + width;
  do {
    if (first == field) return false;
    *--first = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);
  if (!negative) return true;
  if (first == field) return false;
  first[-1] = '-';
  return true;
}

}  // namespace kriges
