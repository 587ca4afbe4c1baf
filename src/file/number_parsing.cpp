#include "file/number_parsing.h"

#include <algorithm>
#include <charconv>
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

}  // namespace kriges
