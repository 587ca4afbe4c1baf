#include "file/number_parsing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace kriges {
namespace {

constexpr bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Takes the sign off `text`, and answers whether it was a minus.
bool take_sign(std::string_view& text) {
  const bool is_negative = text.starts_with('-');
  if (is_negative || text.starts_with('+')) text.remove_prefix(1);
  return is_negative;
}

// Takes the digits off `text`. Their value stops growing once it is past every int.
std::int64_t take_digits(std::string_view& text) {
  constexpr std::int64_t past_every_int = std::int64_t{1} << 32;
  std::int64_t value = 0;
  for (; !text.empty() && is_digit(text.front()); text.remove_prefix(1))
    value = std::min(value * 10 + (text.front() - '0'), past_every_int);
  return value;
}

// Of a number that no double can hold: whether it is too large rather than too small.
bool is_too_large(std::string_view number) {
  const std::size_t mark = std::min(number.find('e'), number.size());
  const auto point = static_cast<std::int64_t>(std::min(number.find('.'), mark));
  const auto first_significant = static_cast<std::int64_t>(number.find_first_of("123456789"));
  const int exponent = mark < number.size() ? parse_int(number.substr(mark + 1)).value_or(0) : 0;
  return point - first_significant + exponent > 0;
}

// Takes the digits from `next` on into `digits`, and answers how many there were. Beyond 19 of them, `digits` has
// overflowed.
int take_mantissa_digits(const char*& next, const char* end, std::uint64_t& digits) {
  const char* const first = next;
  for (; next < end && is_digit(*next); ++next) digits = digits * 10 + static_cast<std::uint64_t>(*next - '0');
  return static_cast<int>(next - first);
}

// The power of ten after a letter, or 0 when no digits follow it. Nothing for one of more than three digits.
std::optional<int> take_short_exponent(const char* next, const char* end) {
  const bool is_negative = next < end && *next == '-';
  next += next < end && (*next == '-' || *next == '+');
  int power = 0;
  for (int count = 0; next < end && is_digit(*next); ++next, ++count) {
    if (count == 3) return std::nullopt;
    power = power * 10 + (*next - '0');
  }
  return is_negative ? -power : power;
}

// `digits` times 10^`exponent`, when both are exact doubles: one multiplication or division then rounds just as a full
// conversion does. Nothing for any other.
inline std::optional<double> exact_decimal(std::uint64_t digits, int exponent) {
  constexpr std::uint64_t largest_exact_integer = std::uint64_t{1} << 53;
  static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (digits > largest_exact_integer || exponent < -22 || exponent > 22) return std::nullopt;
  const auto value = static_cast<double>(digits);
  return exponent < 0 ? value / powers[-exponent] : value * powers[exponent];
}

// A number whose digits and power of ten make an exact decimal. Nearly every number in a file is one; nothing for any
// other.
std::optional<double> short_magnitude(std::string_view text) {
  constexpr int most_digits = 19;  // Fewer cannot overflow 64 bits.
  const char* next = text.data();
  const char* const end = next + text.size();
  std::uint64_t digits = 0;
  int count = take_mantissa_digits(next, end, digits);
  int exponent = 0;
  if (next < end && *next == '.') {
    exponent = -take_mantissa_digits(++next, end, digits);
    count -= exponent;
  }
  if (count == 0 || count > most_digits) return std::nullopt;
  if (next < end && is_letter(*next)) {
    const std::optional<int> power = take_short_exponent(next + 1, end);
    if (!power) return std::nullopt;
    exponent += *power;
  }
  return digits == 0 ? 0.0 : exact_decimal(digits, exponent);
}

// Of the integers from 10^0 to 10^8.
constexpr auto powers_of_ten = [] {
  std::array<std::uint64_t, 9> powers{1};
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

// The mask of the lowest `count` bytes of a word, for a count from 0 to 8.
constexpr std::uint64_t lowest_bytes(std::size_t count) {
  return count >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << 8 * count) - 1;
}

// The eight characters of `text` from `first` on as they would stand without the one at `point`, less '0': those
// before it are read where they are, those after it one character further on.
inline std::uint64_t values_without(const char* text, std::size_t first, std::size_t point) {
  const std::uint64_t before_point = lowest_bytes(point > first ? point - first : 0);
  return ((load_eight(text + first) & before_point) | (load_eight(text + first + 1) & ~before_point)) ^
         in_every_byte('0');
}

// Where the first point of `text` stands, or its size when it has none. Reads up to seven characters past its end.
std::size_t point_in(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); i += 8)
    if (const std::uint64_t points = bytes_equal_to(load_eight(text.data() + i), '.'))
      return std::min(i + static_cast<std::size_t>(std::countr_zero(points)) / 8, text.size());
  return text.size();
}

// The general case, for an unsigned number.
std::optional<double> parse_magnitude(std::string_view text) {
  std::string number(text);
  std::replace_if(number.begin(), number.end(), is_letter, 'e');
  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range)
    return is_too_large({number.data(), end}) ? std::numeric_limits<double>::max() : 0.0;
  return error == std::errc() ? std::optional(value) : std::nullopt;
}

}  // namespace

std::optional<int> parse_int(std::string_view text) {
  text = without_leading_space(text);
  const bool is_negative = take_sign(text);
  if (text.empty() || !is_digit(text.front())) return std::nullopt;
  const std::int64_t magnitude = take_digits(text);
  return static_cast<int>(std::clamp<std::int64_t>(is_negative ? -magnitude : magnitude,
                                                   std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::optional<double> parse_double(std::string_view text) {
  text = without_leading_space(text);
  const bool is_negative = take_sign(text);
  if (text.empty() || !(is_digit(text.front()) || text.front() == '.')) return std::nullopt;
  if (const std::optional<double> magnitude = short_magnitude(text)) return is_negative ? -*magnitude : *magnitude;
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || (end != text.data() + text.size() && is_letter(*end))) {
    const std::optional<double> magnitude = parse_magnitude(text);
    if (!magnitude) return std::nullopt;
    value = *magnitude;
  }
  return is_negative ? -value : value;
}

std::optional<HollerithPrefix> parse_hollerith_prefix(std::string_view text) {
  std::string_view rest = text.substr(std::min(text.find_first_not_of(' '), text.size()));
  if (rest.empty() || !is_digit(rest.front())) return std::nullopt;
  const auto count = static_cast<std::size_t>(take_digits(rest));
  if (!rest.starts_with('H')) return std::nullopt;
  return HollerithPrefix{count, text.size() - rest.size() + 1};
}

bool read_long_plain_real(std::string_view text, bool is_negative, double& value) {
  constexpr std::size_t most_digits = 16;
  if (text.size() > most_digits + 1) return false;
  const std::size_t point = point_in(text);
  if (point == text.size()) return false;
  // Without the point, eight digits lead and up to eight follow; those move to the top of their word.
  const std::size_t count = text.size() - 1;
  const std::uint64_t leading = values_without(text.data(), 0, point);
  const std::uint64_t following = count == 8 ? 0 : values_without(text.data(), 8, point) << (128 - 8 * count);
  if (!are_digit_values(leading) || !are_digit_values(following)) return false;
  const std::uint64_t digits = fold_eight_digits(leading) * powers_of_ten[count - 8] + fold_eight_digits(following);
  const std::optional<double> magnitude = exact_decimal(digits, -static_cast<int>(count - point));
  if (!magnitude) return false;
  value = is_negative ? -*magnitude : *magnitude;
  return true;
}

}  // namespace kriges
