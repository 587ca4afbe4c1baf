#pragma once

#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>

#include "korm/base/export.h"

// The narrow string of the kernel's interfaces.
using Gk_String = std::string;

// The framework's wide string, in UTF-16. A null text makes an empty one.
class KORM_API KORMString {
 public:
  KORMString() = default;
  // Narrow text is UTF-8; where it is not, each byte stands for the character of its code.
  KORMString(std::string_view text);
  KORMString(const std::string& text) : KORMString(std::string_view(text)) {}
  KORMString(const char* text) : KORMString(std::string_view(text ? text : "")) {}
  // Any encoding but "UTF-8" is taken as one byte a character.
  KORMString(const char* text, std::string_view encoding);
  KORMString(const char16_t* text) : units_(text ? text : u"") {}
  KORMString(const wchar_t* text);

  int length() const noexcept { return static_cast<int>(units_.size()); }
  bool empty() const noexcept { return units_.empty(); }
  const std::u16string& utf16() const noexcept { return units_; }
  std::string utf8() const;

  bool equals(const KORMString& other) const noexcept { return units_ == other.units_; }
  // Below, at or above 0 as this text sorts before, with or after `other`, the letters A to Z taken as a to z.
  int compareToIgnoreCase(const KORMString& other) const noexcept;
  friend bool operator==(const KORMString& a, const KORMString& b) noexcept { return a.equals(b); }
  friend KORMString operator+(KORMString a, const KORMString& b) {
    a.units_ += b.units_;
    return a;
  }

 private:
  std::u16string units_;
};

// A narrow copy with one byte for each character; one that has no 8-bit code becomes '?'.
class KORM_API KORMStringAsciiCharUtil {
 public:
  explicit KORMStringAsciiCharUtil(const KORMString& text);

  const std::string& str() const noexcept { return bytes_; }
  const char* c_str() const noexcept { return bytes_.c_str(); }

 private:
  std::string bytes_;
};

template <>
struct std::hash<KORMString> {
  std::size_t operator()(const KORMString& text) const noexcept { return std::hash<std::u16string>()(text.utf16()); }
};

namespace korm {

// What vprintf would print, however long.
KORM_API std::string vformat(const char* format, std::va_list arguments);

}  // namespace korm
