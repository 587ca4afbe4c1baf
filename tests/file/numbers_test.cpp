/*
 * Checks the conversions between numbers and text, against tables of edge cases and against the C
 * library on random values. The short parsers may decline a text; one helper holds their answers
 * to those of the general parsers and tells whether either answered. Reals are compared for
 * equality, with no tolerance.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "file/number_formatting.h"
#include "file/number_parsing.h"

namespace kriges {
namespace {

constexpr double largest = std::numeric_limits<double>::max();

// The result must fit in 399 characters: snprintf returns the length it wanted, and a longer one
// would read past the array. The widest value below, about 4.8E24 with 24 decimals, takes 51.
template <class... Arguments>
std::string printed(const char* format, Arguments... arguments) {
  std::array<char, 400> text;
  return {text.data(), static_cast<std::size_t>(std::snprintf(text.data(), text.size(), format, arguments...))};
}

std::string formatted(double value) {
  std::array<char, number_room> text;
  return {text.data(), format_real(text.data(), value)};
}

// Reading stops at the first character that does not fit, so `7 8` is 7 and an exponent without
// digits is ignored. Overflow gives the largest finite value, not infinity: 0.001E312 is 1E309,
// past the limit of about 1.8E308.
TEST(Numbers, RealsAreReadInEverySpelling) {
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"-1.25D+02", -125.0}, {"3.D0", 3.0},       {"2d1", 20.0},          {"  +.5", 0.5},       {"1.5E", 1.5},
      {"7 8", 7.0},          {"1E999", largest},  {"-1D999", -largest},   {"1E-999", 0.0},      {"0.001E312", largest},
      {"0E99999999999", 0},  {"1.5E+", 1.5},      {"X", std::nullopt},    {"", std::nullopt},   {".", std::nullopt},
      {"nan", std::nullopt}, {"-", std::nullopt}, {"-inf", std::nullopt}, {".E5", std::nullopt}};
  for (const auto& [text, value] : cases) EXPECT_EQ(parse_double(text), value) << text;
}

TEST(Numbers, IntegersStopAtTheFirstMisfitAndSaturate) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {" -12", -12}, {"+3.9", 3}, {"99999999999999999999", INT_MAX}, {"-2147483649", INT_MIN}, {"X1", std::nullopt}};
  for (const auto& [text, value] : cases) EXPECT_EQ(parse_int(text), value) << text;

  // In ASCII a colon follows 9 and an exclamation mark follows the blank, which catches a range
  // check that is off by one. A field of blanks is 0, as atoi has it.
  for (const char* field :
       {"     128", "00000001", "99999999", "        ", "      -7", "12      ", " 1 2 3 4", "      1:", "    !  5"})
    EXPECT_EQ(parse_field(field), std::atoi(field)) << field;
}

// The short ways answer as the general ones do wherever they answer at all, whatever follows the text.
bool plain_agrees(const std::string& text) {
  // Digits right behind the view catch a parser that reads past its end: `1.` would become 1.9.
  const std::string padded = text + "9.99999";
  const std::string_view view(padded.data(), text.size());
  const std::optional<double> real = parse_plain_real(view);
  const std::optional<int> integer = parse_plain_integer(view);
  EXPECT_TRUE(!real || real == parse_double(text)) << text;
  EXPECT_TRUE(!integer || integer == parse_int(text)) << text;
  return real || integer;
}

// False means only that both short ways decline. 9007199254740992 is 2^53, up to which a double
// holds every integer; the next one is declined. Without a point, eight digits are taken, but not
// nine, nor a sign.
TEST(Numbers, ShortWaysTakeOnlyPlainDigits) {
  const std::pair<const char*, bool> cases[] = {{"-998.993066541315", true},
                                                {"1.", true},
                                                {".5", true},
                                                {"+0.25", true},
                                                {"12345678.12345678", true},
                                                {"1234567.", true},
                                                {"-.1234567", true},
                                                {"+1.234567", true},
                                                {"12345678.", true},
                                                {".1234567890123456", true},
                                                {"9007199254740992.", true},
                                                {"1.2345.6", false},
                                                {"12345678", true},
                                                {"0", true},
                                                {"123456789.12345678", false},
                                                {"123456789", false},
                                                {"1.5E3", false},
                                                {"1.2.3", false},
                                                {" 1.5", false},
                                                {"1.5 ", false},
                                                {"-.", false},
                                                {".", false},
                                                {"", false},
                                                {"9007199254740993.", false},
                                                {"-12", false},
                                                {"1,5", false},
                                                {"1:5", false}};
  for (const auto& [text, is_plain] : cases) EXPECT_EQ(plain_agrees(text), is_plain) << text;
}

// The conversions take short cuts of their own, and must agree with the C library to the last digit and bit.
TEST(Numbers, AgreeWithTheCLibrary) {
  // Where exact digits and exact powers of ten end.
  for (const std::string text :
       {"9007199254740992", "9007199254740993", "900719925474099.3E1", "1234567890123456789", "12345678901234567890",
        "0.00000000000000000001234567", "000000000000000000000001.5", "1e22", "1e23", "3.3e-22", "3.3e-23", "1E0005"})
    EXPECT_EQ(parse_double(text), std::strtod(text.c_str(), nullptr)) << text;

  // The fixed seed, used without a library distribution, gives the same values on each run.
  std::mt19937_64 random(1);
  int plain_ones = 0;
  for (int i = 0; i < 100'000; ++i) {
    // Few bits make exact ties; many make every digit count.
    const auto mantissa = static_cast<std::int64_t>(random()) >> random() % 60;
    const double value = std::ldexp(static_cast<double>(mantissa), static_cast<int>(random() % 150) - 130);
    // Up to 1e-24 in size a value counts as zero and loses its sign; beyond that the sign stays,
    // so -1e-20 is expected as `-0.`.
    std::string expected = printed("%.14f", std::abs(value) <= 1e-24 ? 0.0 : value);
    // The search stops at the point, which stays: 100.00000000000000 becomes `100.`.
    expected.erase(expected.find_last_not_of('0') + 1);
    ASSERT_EQ(formatted(value), expected);

    // The precisions go round from 0 to 21 and from 0 to 24, so that both rounded and overlong
    // spellings are read.
    for (const std::string& text : {expected, printed("%.*E", i % 22, value), printed("%.*f", i % 25, value)}) {
      ASSERT_EQ(parse_double(text), std::strtod(text.c_str(), nullptr)) << text;
      plain_ones += plain_agrees(text);
    }
  }
  // Were too few of the 300,000 texts to take a short way, the comparison would prove little.
  EXPECT_GT(plain_ones, 50'000);
}

TEST(Numbers, RealsAreWrittenWithoutTrailingZerosAndFitALine) {
  EXPECT_EQ(formatted(100.0), "100.");
  EXPECT_EQ(formatted(-1e-25), "0.");
  // Fourteen decimals are kept, which rounds this value up.
  EXPECT_EQ(formatted(9.999999999999998), "10.");
  EXPECT_EQ(formatted(1e100), "1.0000000000000000E+100");
  // The value grows in size until it overflows to infinity, which ends the loop. Fewer than 64
  // characters leave a column for the delimiter in a 64-column data line, and enough digits are
  // written to read back the same double.
  for (double value = -1e40; std::isfinite(value); value *= 7) {
    EXPECT_LT(formatted(value).size(), 64u);
    EXPECT_EQ(parse_double(formatted(value)), value);
  }
}

// Fields are right-justified in place, so a digit too many or a blank overwritten would shift a column of the record.
TEST(Numbers, FieldsAreRightJustifiedOrRefused) {
  const struct {
    int width, value;
    const char* field;  // Null when the value does not fit.
  } cases[] = {{8, 0, "       0"},      {8, 7, "       7"},      {8, -7, "      -7"},
               {8, 10, "      10"},     {8, 402, "     402"},    {8, -1234567, "-1234567"},
               {7, 1234567, "1234567"}, {7, 9999999, "9999999"}, {8, 99999999, "99999999"},
               {7, 10000000, nullptr},  {8, -12345678, nullptr}, {8, 100000000, nullptr},
               {8, INT_MIN, nullptr},   {1, -1, nullptr},        {1, 9, "9"}};
  for (const auto& [width, value, field] : cases) {
    // The blanks before and after the field show a write outside it. A sign takes a column too:
    // -1234567 fills eight, and -12345678 is refused. After a refusal the text is not compared.
    std::string text(10, ' ');
    const bool fits = format_field(text.data() + 1, width, value);
    EXPECT_EQ(fits, field != nullptr) << value;
    if (field) {
      EXPECT_EQ(text, " " + std::string(field) + std::string(9 - width, ' ')) << value;
    }
  }
}

}  // namespace
}  // namespace kriges
