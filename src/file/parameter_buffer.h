#pragma once

#include <cmath>
#include <cstdio>
#include <string_view>

#include "core/export.h"
#include "file/number_formatting.h"
#include "file/text_buffer.h"

namespace kriges {

// The text of a record before it is cut into lines. Every parameter is appended after a comma. A string is preceded by
// a star, which tells the line layout that it may be split, and which never reaches the file.
class ParameterBuffer : public TextBuffer {
 public:
  // Inline, as most of a record's parameters are numbers.
  void add_integer(int value) {
    add_number([value](char* out) { return format_integer(out, value); });
  }
  // A value that is not finite fails the write.
  void add_real(double value) {
    add_number([value](char* out) { return format_real(out, finite_or_fail(value)); });
  }
  void add_real_in_exponent_form(double value);
  void add_real_with_decimals(double value, int decimals);
  void add_string(std::string_view text);

 private:
  template <class Format>
  void add_number(Format format) {
    char* out = room(1 + number_room);
    *out = ',';
    commit(format(out + 1));
  }

  static double finite_or_fail(double value) {
    if (std::isfinite(value)) [[likely]]
      return value;
    fail_on_value_not_finite();
    return 0.0;
  }
  [[gnu::cold]] static void fail_on_value_not_finite();
};

}  // namespace kriges

// These append to the buffer of the write now running, leave `cursor` at the end of its text, and answer the number of
// characters appended. Outside a write, or for a null cursor or format, they answer -1.
[[gnu::format(printf, 2, 3)]] KRIGES_API int iw_pd_printf(char*& cursor, const char* format, ...);
KRIGES_API int iw_pd_put_real(char*& cursor, double value);

KRIGES_API int iw_put_real(std::FILE* stream, double value);
