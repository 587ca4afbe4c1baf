#include "file/number_formatting.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace kriges {
namespace {

constexpr int decimals = 14;
constexpr std::uint64_t decimal_unit = 100'000'000'000'000;
constexpr double negligible = 1e-24;
constexpr double first_without_fraction = 0x1p52;

// The first 14 decimals of a fraction below 1, as an integer, rounded to even from the exact value as printf does.
std::uint64_t rounded_decimals(double fraction) {
  __extension__ using Wide = unsigned __int128;
  constexpr int mantissa_bits = 52;
  constexpr std::uint64_t implied_bit = std::uint64_t{1} << mantissa_bits;
  const auto bits = std::bit_cast<std::uint64_t>(fraction);
  const int shift = 1023 + mantissa_bits - static_cast<int>(bits >> mantissa_bits);
  if (shift >= 128) return 0;
  const Wide scaled = Wide{(bits & (implied_bit - 1)) | implied_bit} * decimal_unit;
  const Wide just_under_half = (Wide{1} << (shift - 1)) - 1;
  const Wide odd = (scaled >> shift) & 1;
  return static_cast<std::uint64_t>((scaled + just_under_half + odd) >> shift);
}

void store_digits(char* out, std::uint64_t digits) {
  static_assert(std::endian::native == std::endian::little);
  digits |= 0x3030303030303030u;
  std::memcpy(out, &digits, sizeof digits);
}

// Writes 14 decimals and answers the end of those before the trailing zeros.
char* put_decimals(char* out, std::uint64_t value) {
  const std::uint64_t first = spread_eight_digits(static_cast<std::uint32_t>(value / 1'000'000));
  const std::uint64_t second = spread_eight_digits(static_cast<std::uint32_t>(value % 1'000'000 * 100));
  store_digits(out, first);
  store_digits(out + 8, second);
  return second != 0 ? out + 16 - std::countl_zero(second) / 8 : out + 8 - std::countl_zero(first) / 8;
}

// Most values written are small: one digit takes a store.
char* put_whole(char* out, std::int64_t whole) {
  if (whole >= 10) return std::to_chars(out, out + 16, whole).ptr;
  *out = static_cast<char>('0' + whole);
  return out + 1;
}

// A magnitude below 2^52. Half of the values written are a digit and a point: they are written before any other work.
char* format_magnitude(char* out, double magnitude) {
  if (magnitude < 10) {
    const auto digit = static_cast<int>(magnitude);
    if (static_cast<double>(digit) == magnitude) {
      out[0] = static_cast<char>('0' + digit);
      out[1] = '.';
      return out + 2;
    }
  }
  auto whole = static_cast<std::int64_t>(magnitude);
  std::uint64_t fraction = rounded_decimals(magnitude - static_cast<double>(whole));
  if (fraction == decimal_unit) {
    ++whole;
    fraction = 0;
  }
  out = put_whole(out, whole);
  *out++ = '.';
  return fraction == 0 ? out : put_decimals(out, fraction);
}

char* format_whole_real(char* out, double value) {
  // A line holds 64 characters: the digits, the point and a delimiter.
  const auto [end, error] = std::to_chars(out, out + number_room - 2, value, std::chars_format::fixed, 0);
  if (error != std::errc()) return format_exponent_form(out, value, 17);
  *end = '.';
  return end + 1;
}

}  // namespace

char* format_integer(char* out, int value) { return std::to_chars(out, out + number_room, value).ptr; }

char* format_real(char* out, double value) {
  static_assert(decimals == 14, "put_decimals and decimal_unit are made for 14");
  const double magnitude = std::abs(value);
  if (magnitude >= first_without_fraction) return format_whole_real(out, value);
  *out = '-';
  return format_magnitude(out + (value < -negligible), magnitude);
}

char* format_exponent_form(char* out, double value, int significant_digits) {
  char* end = std::to_chars(out, out + number_room, value, std::chars_format::scientific, significant_digits - 1).ptr;
  std::replace(out, end, 'e', 'E');
  return end;
}

char* format_with_decimals(char* out, double value, int count) {
  if (std::abs(value) >= first_without_fraction) return format_whole_real(out, value);
  return std::to_chars(out, out + number_room, value, std::chars_format::fixed, count).ptr;
}

}  // namespace kriges
