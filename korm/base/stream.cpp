/*
 * Passes each piece of text to the installed stream as a string_view; characters and C strings go
 * through the string_view overload, numbers through write_number, and both paths drop their output
 * when no stream is set.
 */
#include "korm/base/stream.h"

#include <array>
#include <charconv>

namespace {

template <class Number>
void write_number(KORMOutputStream* stream, Number number) {
  if (!stream) return;
  std::array<char, 32> digits;  // the longest double takes 24
  const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
  // The view covers a local buffer without a terminating null and is valid only during this call.
  stream->write({digits.data(), end});
}

}  // namespace

KORMStreamFormatter& KORMStreamFormatter::operator<<(std::string_view text) {
  if (stream_) stream_->write(text);
  return *this;
}

KORMStreamFormatter& KORMStreamFormatter::operator<<(const char* text) {
  return text ? *this << std::string_view(text) : *this;
}

KORMStreamFormatter& KORMStreamFormatter::operator<<(char character) {
  return *this << std::string_view(&character, 1);
}

KORMStreamFormatter& KORMStreamFormatter::operator<<(long long number) {
  write_number(stream_, number);
  return *this;
}

KORMStreamFormatter& KORMStreamFormatter::operator<<(double number) {
  write_number(stream_, number);
  return *this;
}
