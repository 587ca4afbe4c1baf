/*
 * Builds the complete text of the list first, so both overloads print the same characters.
 */
#include "entities/print_integers.h"

#include <string>

#include "file/parameter_buffer.h"

namespace kriges {
namespace {

std::string as_parameters(std::span<const int> values) {
  std::string text;
  // The comma leads: 3 and 14 give ",3,14", and an empty list gives an empty text.
  for (const int value : values) text += ',' + std::to_string(value);
  return text;
}

}  // namespace

int print_integers(char*& cursor, std::span<const int> values) {
  return iw_pd_printf(cursor, "%s", as_parameters(values).c_str());
}

int print_integers(std::FILE* stream, std::span<const int> values) {
  const std::string text = as_parameters(values);
  return std::fputs(text.c_str(), stream) < 0 ? -1 : static_cast<int>(text.size());
}

}  // namespace kriges
