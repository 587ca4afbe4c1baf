/*
 * Converts between narrow text, UTF-16 units and UTF-8 bytes, one character code at a time. UTF-8
 * input runs through take_character and append_utf16 into units_; output joins surrogate pairs and
 * runs through append_utf8. Malformed UTF-8 does not stop a conversion: a bad byte becomes the
 * character of its own value. A lone surrogate becomes U+FFFD on the way out.
 */
#include "korm/base/text.h"

#include <algorithm>
#include <bit>
#include <cstdio>

namespace {

constexpr char32_t first_supplementary = 0x10000;
constexpr char32_t last_character = 0x10ffff;
constexpr char32_t high_surrogates = 0xd800;
constexpr char32_t low_surrogates = 0xdc00;
constexpr char32_t replacement_character = 0xfffd;

bool is_surrogate(char32_t code) { return (code & ~char32_t{0x7ff}) == high_surrogates; }
bool is_in(char32_t surrogates, char32_t code) { return (code & ~char32_t{0x3ff}) == surrogates; }

void append_utf16(std::u16string& units, char32_t code) {
  // U+1F600 becomes D83D DE00: 0xF600 >> 10 is 0x3D, and the low ten bits are 0x200.
  if (code >= first_supplementary) {
    units += static_cast<char16_t>(high_surrogates + ((code - first_supplementary) >> 10));
    code = low_surrogates + (code & 0x3ff);
  }
  units += static_cast<char16_t>(code);
}

int utf8_length(char32_t code) { return code < 0x80 ? 1 : code < 0x800 ? 2 : code < first_supplementary ? 3 : 4; }

void append_utf8(std::string& bytes, char32_t code) {
  const int length = utf8_length(code);
  // The shift leaves the lead byte's marker in the low eight bits and the cast drops the rest:
  // length 3 gives 0x1FE0, hence 0xE0. U+20AC comes out as E2 82 AC.
  const unsigned length_bits = length == 1 ? 0 : 0xff00 >> length;
  bytes += static_cast<char>(length_bits | code >> 6 * (length - 1));
  for (int shift = 6 * (length - 2); shift >= 0; shift -= 6) bytes += static_cast<char>(0x80 | (code >> shift & 0x3f));
}

// Takes one character off the front of `bytes`: a well-formed UTF-8 sequence, or else a single byte.
char32_t take_character(std::string_view& bytes) {
  const auto lead = static_cast<unsigned char>(bytes.front());
  // The leading one bits give the sequence length; ASCII has 0 and a stray continuation byte 1, so
  // both are taken as a single byte.
  const int length = std::countl_one(lead);
  bool well_formed = length >= 2 && static_cast<std::size_t>(length) <= bytes.size();
  char32_t code = lead & (0x7f >> length);
  for (int i = 1; well_formed && i < length; ++i) {
    well_formed = (bytes[i] & 0xc0) == 0x80;
    code = code << 6 | (bytes[i] & 0x3f);
  }
  // An overlong form fails the length test: C0 80 decodes to 0, which needs one byte, so C0 is
  // taken alone.
  well_formed = well_formed && utf8_length(code) == length && code <= last_character && !is_surrogate(code);
  bytes.remove_prefix(well_formed ? length : 1);
  return well_formed ? code : lead;
}

}  // namespace

KORMString::KORMString(std::string_view text) {
  units_.reserve(text.size());
  while (!text.empty()) append_utf16(units_, take_character(text));
}

KORMString::KORMString(const char* text, std::string_view encoding) {
  if (encoding == "UTF-8")
    *this = KORMString(text);
  else
    for (; text && *text; ++text) units_ += static_cast<unsigned char>(*text);
}

KORMString::KORMString(const wchar_t* text) {
  for (; text && *text; ++text) append_utf16(units_, static_cast<char32_t>(*text));
}

std::string KORMString::utf8() const {
  std::string bytes;
  for (std::size_t i = 0; i < units_.size(); ++i) {
    char32_t code = units_[i];
    // At the last unit, units_[i + 1] reads the string's terminating null, which is no low
    // surrogate, so no pair is formed there.
    if (is_in(high_surrogates, code) && is_in(low_surrogates, units_[i + 1]))
      code = first_supplementary + ((code - high_surrogates) << 10) + (units_[++i] - low_surrogates);
    append_utf8(bytes, is_surrogate(code) ? replacement_character : code);
  }
  return bytes;
}

int KORMString::compareToIgnoreCase(const KORMString& other) const noexcept {
  const auto lower = [](char16_t unit) { return unit >= u'A' && unit <= u'Z' ? unit - u'A' + u'a' : int{unit}; };
  const std::size_t common = std::min(units_.size(), other.units_.size());
  for (std::size_t i = 0; i < common; ++i)
    if (const int difference = lower(units_[i]) - lower(other.units_[i])) return difference;
  return units_.size() < other.units_.size() ? -1 : units_.size() > other.units_.size() ? 1 : 0;
}

KORMStringAsciiCharUtil::KORMStringAsciiCharUtil(const KORMString& text) {
  bytes_.reserve(text.utf16().size());
  for (const char16_t unit : text.utf16()) bytes_ += unit <= 0xff ? static_cast<char>(unit) : '?';
}

std::string korm::vformat(const char* format, std::va_list arguments) {
  // vsnprintf uses up the list it reads, so the measuring pass takes a copy and leaves `arguments`
  // fresh for the printing pass.
  std::va_list measured;
  va_copy(measured, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, measured);
  va_end(measured);
  std::string text(length > 0 ? length : 0, '\0');
  // The extra one is room for the null, which lands on the string's own terminator.
  std::vsnprintf(text.data(), text.size() + 1, format, arguments);
  return text;
}
