#pragma once

#include <string_view>

namespace kriges {

// The decimal integer that the text starts with after any white space; 0 when there is none, and the nearest int
// when it is too large.
int leading_integer(std::string_view text);

// A terminated copy for a caller outside the library, who frees it with `delete[]`; null for null.
char* copy_for_caller(const char* text);

}  // namespace kriges
