#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/export.h"

// Numbers as they are written to a file, whatever the locale. Each function answers the end of what it has written.
namespace kriges {

// The room that any of these needs.
inline constexpr std::size_t number_room = 64;

KRIGES_API char* format_integer(char* out, int value);
// A finite value with 14 decimals less its trailing zeros; in exponent form when that would not fit a line.
KRIGES_API char* format_real(char* out, double value);
char* format_with_decimals(char* out, double value, int count);
char* format_exponent_form(char* out, double value, int significant_digits);
// The eight decimal digits of `value`, one to a byte, the lowest byte leading.
constexpr std::uint64_t spread_eight_digits(std::uint32_t value) {
  const std::uint64_t fours = value / 10000 | std::uint64_t{value % 10000} << 32;
  const std::uint64_t hundreds = (fours * 10486 >> 20) & 0x0000007F0000007Fu;
  const std::uint64_t pairs = hundreds | (fours - hundreds * 100) << 16;
  const std::uint64_t tens = (pairs * 103 >> 10) & 0x000F000F000F000Fu;
  return tens | (pairs - tens * 10) << 8;
}

// Right-justifies `value` in a field of at most 8 columns that is already blank. False when it does not fit. Inline,
// since every line written numbers itself with it and most of a Directory Entry's fields hold a constant.
inline bool format_field(char* field, int width, int value) {
  static_assert(std::endian::native == std::endian::little);
  const bool negative = value < 0;
  const std::uint32_t magnitude = negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  if (magnitude < 10 && width > negative) {
    field[width - 1] = static_cast<char>('0' + magnitude);
    if (negative) field[width - 2] = '-';
    return true;
  }
  if (magnitude >= 100'000'000) return false;
  const std::uint64_t digits = spread_eight_digits(magnitude);
  const int length = 8 - static_cast<int>(static_cast<unsigned>(std::countr_zero(digits)) / 8);
  if (length + negative > width) return false;
  // The columns of the number are the last `length` bytes; those before them stay blank.
  const std::uint64_t number = ~std::uint64_t{0} << 8 * (8 - length);
  const std::uint64_t text = ((digits | 0x3030303030303030u) & number) | (0x2020202020202020u & ~number);
  char columns[8];
  std::memcpy(columns, &text, sizeof columns);
  if (negative) columns[7 - length] = '-';
  std::memcpy(field, columns + 8 - width, width);
  return true;
}

}  // namespace kriges
