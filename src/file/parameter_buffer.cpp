/*
 * Appends numbers and strings to Parameter Data text, directly or for callers that hold a
 * character cursor. The cursor functions work on the buffer in `write_state`, and answer -1 when
 * there is none. After each append the cursor is set anew to the end of that buffer's text.
 */
#include "file/parameter_buffer.h"

#include <algorithm>
#include <cstdarg>

#include "file/number_formatting.h"
#include "file/write_state.h"
#include "korm/base/locale.h"

namespace kriges {
namespace {

// Terminates the buffer's text, and answers how much it has grown since it was `before` long.
int move_cursor(char*& cursor, ParameterBuffer& buffer, std::size_t before) {
  cursor = buffer.room(1);
  *cursor = '\0';
  return static_cast<int>(buffer.size() - before);
}

}  // namespace

void ParameterBuffer::add_real_in_exponent_form(double value) {
  // Fifteen significant digits put 14 after the point: 0.5 becomes 5.00000000000000E-01.
  add_number([value](char* out) { return format_exponent_form(out, finite_or_fail(value), 15); });
}

void ParameterBuffer::add_real_with_decimals(double value, int decimals) {
  add_number([=](char* out) { return format_with_decimals(out, finite_or_fail(value), decimals); });
}

void ParameterBuffer::fail_on_value_not_finite() { fail_write("a number to be written is not finite"); }

// The star goes ahead of the count, so a text of three characters begins ,*3H.
void ParameterBuffer::add_string(std::string_view text) {
  append(",*");
  commit(format_integer(room(number_room), static_cast<int>(text.size())));
  append('H');
  std::transform(text.begin(), text.end(), append_blanks(text.size()), as_written);
}

}  // namespace kriges

int iw_pd_printf(char*& cursor, const char* format, ...) {
  kriges::ParameterBuffer* buffer = kriges::write_state.buffer;
  if (!buffer || !cursor || !format) return -1;
  // Held over both passes, so that the length measured is the length written.
  const KORMLocalNumericLocaleOverride decimal_point;
  std::va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(nullptr, 0, format, arguments);
  va_end(arguments);
  if (length < 0) return -1;

  const std::size_t before = buffer->size();
  char* out = buffer->append_blanks(length);
  // The measuring pass has used up the arguments, so they are started again.
  va_start(arguments, format);
  std::vsnprintf(out, length + 1, format, arguments);
  va_end(arguments);
  return kriges::move_cursor(cursor, *buffer, before);
}

int iw_pd_put_real(char*& cursor, double value) {
  kriges::ParameterBuffer* buffer = kriges::write_state.buffer;
  if (!buffer || !cursor) return -1;
  const std::size_t before = buffer->size();
  buffer->add_real(value);
  return kriges::move_cursor(cursor, *buffer, before);
}

// Needs no buffer in `write_state`, since it formats into its own. The answer is the length of the
// text, whatever becomes of the output.
int iw_put_real(std::FILE* stream, double value) {
  kriges::ParameterBuffer buffer;
  buffer.add_real(value);
  kriges::put_text(stream, buffer.from(0));
  return static_cast<int>(buffer.size());
}
