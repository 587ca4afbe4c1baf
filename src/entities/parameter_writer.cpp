/*
 * Hands each value on to the parameter buffer in the order of the calls, and returns the writer so
 * that calls can be chained.
 */
#include "entities/parameter_writer.h"

#include "file/parameter_buffer.h"

namespace kriges {

ParameterWriter& ParameterWriter::integers(std::span<const int> values) {
  // An empty span adds nothing; a reader that needs the count gets it beforehand, as in
  // counted_pointers().
  for (const int value : values) buffer_.add_integer(value);
  return *this;
}

ParameterWriter& ParameterWriter::reals(std::span<const double> values) {
  for (const double value : values) buffer_.add_real(value);
  return *this;
}

ParameterWriter& ParameterWriter::real_in_exponent_form(double value) {
  buffer_.add_real_in_exponent_form(value);
  return *this;
}

ParameterWriter& ParameterWriter::real_with_decimals(double value, int decimals) {
  buffer_.add_real_with_decimals(value, decimals);
  return *this;
}

ParameterWriter& ParameterWriter::string(std::string_view text) {
  buffer_.add_string(text);
  return *this;
}

}  // namespace kriges
