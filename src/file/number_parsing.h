#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "core/export.h"

// Numbers as IGES spells them, whatever the locale. Leading white space is skipped, and the first character that does
// not fit ends the number. One too large for its type becomes the largest finite one of its sign.
namespace kriges {

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_white_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

constexpr std::string_view without_leading_space(std::string_view text) {
  while (!text.empty() && is_white_space(text.front())) text.remove_prefix(1);
  return text;
}

KRIGES_API std::optional<int> parse_int(std::string_view text);
// Any letter introduces an exponent.
KRIGES_API std::optional<double> parse_double(std::string_view text);

// Short ways for a text of digits alone, or of digits with one point and perhaps a sign, as nearly every parameter is.
// Eight characters past the end of `text` must be readable. Each answers as the function above does, and nothing for
// any other text, which that function then takes.
KRIGES_API std::optional<int> parse_plain_integer(std::string_view text);
KRIGES_API std::optional<double> parse_plain_real(std::string_view text);

// The count of a Hollerith string, and where its characters begin.
struct HollerithPrefix {
  std::size_t count;
  std::size_t length;  // Of the blanks, the digits and the H.
};

std::optional<HollerithPrefix> parse_hollerith_prefix(std::string_view text);

inline std::uint64_t load_eight(const char* characters) {
  static_assert(std::endian::native == std::endian::little);
  std::uint64_t word;
  std::memcpy(&word, characters, sizeof word);
  return word;
}

constexpr std::uint64_t in_every_byte(unsigned char byte) { return 0x0101010101010101u * byte; }

// The high bit of each byte of `word` that is `byte`, and no other bit.
constexpr std::uint64_t bytes_equal_to(std::uint64_t word, char byte) {
  const std::uint64_t zeros = word ^ in_every_byte(static_cast<unsigned char>(byte));
  return ~(((zeros & in_every_byte(0x7F)) + in_every_byte(0x7F)) | zeros) & in_every_byte(0x80);
}

// The number whose eight decimal digits are the bytes of `digits`, the lowest byte leading.
constexpr std::uint32_t fold_eight_digits(std::uint64_t digits) {
  const std::uint64_t pairs = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FFu;
  const std::uint64_t fours = (pairs * 100 + (pairs >> 16)) & 0x0000FFFF0000FFFFu;
  return static_cast<std::uint32_t>(fours * 10000 + (fours >> 32));
}

// The integer in the eight columns at `field`, or 0. Nearly every field is blanks followed by digits, and those are
// converted all at once.
inline int parse_field(const char* field) {
  const std::uint64_t word = load_eight(field);
  const std::uint64_t values = word & in_every_byte(0x0F);
  const std::uint64_t blanks = ((~word >> 4) & in_every_byte(1)) * 0xFF;
  const std::uint64_t misfits = ((word & in_every_byte(0xE0)) ^ in_every_byte(0x20)) |  // neither 0x2_ nor 0x3_
                                (values & blanks) |                                     // 0x2_, but no blank
                                ((values + in_every_byte(6)) & in_every_byte(0x10)) |   // 0x3_, but no digit
                                (blanks & (blanks + 1));                                // a blank after a digit
  return misfits == 0 ? static_cast<int>(fold_eight_digits(values)) : parse_int({field, 8}).value_or(0);
}

}  // namespace kriges
