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

// The high bit of each byte of `values` that is not a digit less '0', and no other bit.
constexpr std::uint64_t non_digit_values(std::uint64_t values) {
  return (((values & in_every_byte(0x7F)) + in_every_byte(0x76)) | values) & in_every_byte(0x80);
}

// Whether every byte of `values` is a digit less '0'.
constexpr bool are_digit_values(std::uint64_t values) { return non_digit_values(values) == 0; }

// Of the powers of ten that the digits of a real in one word are divided by.
inline constexpr double short_powers_of_ten[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};

// Short ways for a text of digits alone, or of digits with one point and perhaps a sign, as nearly every parameter is.
// Eight characters past the end of `text` must be readable. Each answers as parse_int or parse_double does, and
// nothing for any other text, which those then take. They run once for every parameter, so they are inline, and each
// has a form that puts its number in `value` and answers whether it took the text: the form that a loop over
// parameters compiles to best.
inline bool read_plain_integer(std::string_view text, int& value) {
  if (text.empty() || text.size() > 8) return false;
  // The digits move to the top of the word, the bytes shifted in at its bottom counting as leading zeros.
  const std::uint64_t values = (load_eight(text.data()) ^ in_every_byte('0')) << (64 - 8 * text.size());
  if (!are_digit_values(values)) return false;
  value = static_cast<int>(fold_eight_digits(values));
  return true;
}

inline std::optional<int> parse_plain_integer(std::string_view text) {
  int value = 0;
  return read_plain_integer(text, value) ? std::optional(value) : std::nullopt;
}

// read_plain_real for an unsigned text of more than eight characters, which takes more than one word.
KRIGES_API bool read_long_plain_real(std::string_view text, bool is_negative, double& value);

// A real of at most eight characters past its sign is one word, in which a point must be the one byte that is no
// digit. The point is taken out, the digits before it moving up one, and the seven or fewer digits are converted at
// once. They and a power of ten of at most seven are exact doubles, so their quotient rounds as parse_double's does.
inline bool read_plain_real(std::string_view text, double& value) {
  const bool is_negative = text.starts_with('-');
  if (is_negative || text.starts_with('+')) text.remove_prefix(1);
  if (text.size() > 8) return read_long_plain_real(text, is_negative, value);
  if (text.size() < 2) return false;
  // The characters move to the top of the word, the bytes shifted in at its bottom counting as leading zeros.
  const std::uint64_t values = (load_eight(text.data()) ^ in_every_byte('0')) << (64 - 8 * text.size());
  const std::uint64_t misfits = non_digit_values(values);
  if (misfits == 0 || (misfits & (misfits - 1)) != 0) return false;  // Not just one byte that is no digit.
  const unsigned point_bit = static_cast<unsigned>(std::countr_zero(misfits)) - 7;  // The lowest of its byte.
  if (((values >> point_bit) & 0xFF) != ('.' ^ '0')) return false;
  const std::uint64_t before_point = values & ((std::uint64_t{1} << point_bit) - 1);
  const std::uint64_t after_point = values ^ before_point ^ (std::uint64_t{'.' ^ '0'} << point_bit);
  const std::uint64_t digits = after_point | before_point << 8;
  const double magnitude = fold_eight_digits(digits) / short_powers_of_ten[7 - point_bit / 8];
  value = is_negative ? -magnitude : magnitude;
  return true;
}

inline std::optional<double> parse_plain_real(std::string_view text) {
  double value = 0.0;
  return read_plain_real(text, value) ? std::optional(value) : std::nullopt;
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
