#pragma once

#include <concepts>
#include <string_view>

#include "korm/base/export.h"

// Where a formatter's text goes; a host derives from it.
class KORM_API KORMOutputStream {
 public:
  virtual ~KORMOutputStream() = default;
  virtual void write(std::string_view text) = 0;
};

// Turns texts and numbers into the text of a log, whatever the locale. Without an output stream it discards them.
class KORM_API KORMStreamFormatter {
 public:
  enum class Mark : char { Separator = ' ', LineEnd = '\n' };
  static constexpr Mark separator = Mark::Separator;
  static constexpr Mark endl = Mark::LineEnd;

  // The stream stays the caller's; null detaches.
  void installOutputStream(KORMOutputStream* stream) { stream_ = stream; }

  KORMStreamFormatter& operator<<(std::string_view text);
  KORMStreamFormatter& operator<<(const char* text);
  KORMStreamFormatter& operator<<(char character);
  KORMStreamFormatter& operator<<(long long number);
  KORMStreamFormatter& operator<<(double number);
  KORMStreamFormatter& operator<<(Mark mark) { return *this << static_cast<char>(mark); }
  KORMStreamFormatter& operator<<(std::integral auto number) { return *this << static_cast<long long>(number); }

 private:
  KORMOutputStream* stream_ = nullptr;
};
