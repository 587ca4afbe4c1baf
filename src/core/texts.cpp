#include "core/texts.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

namespace kriges {

int leading_integer(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);

  const long long largest = std::numeric_limits<int>::max() + (negative ? 1LL : 0LL);
  long long magnitude = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') break;
    magnitude = std::min(magnitude * 10 + (digit - '0'), largest);
  }
  return static_cast<int>(negative ? -magnitude : magnitude);
}

char* copy_for_caller(const char* text) {
  if (!text) return nullptr;
  const std::size_t size = std::strlen(text) + 1;
  auto copy = std::make_unique<char[]>(size);
  std::copy_n(text, size, copy.get());
  return copy.release();
}

}  // namespace kriges
