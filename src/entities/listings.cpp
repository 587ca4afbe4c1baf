#include "entities/listings.h"

#include <algorithm>

#include "core/diagnostics.h"

namespace kriges {

bool Listings::first(int de, bool reversed) {
  if (is_new(std::int64_t{de} * 2 + reversed)) return true;
  log_line("Ignoring a ", item_, " that its ", holder_, ' ', verb_, " again. DE: ", de);
  return false;
}

bool Listings::is_new(std::int64_t use) {
  if (few_count_ < held_inline) {
    const auto held = few_.begin() + few_count_;
    if (std::find(few_.begin(), held, use) != held) return false;
    few_[few_count_++] = use;
    return true;
  }
  if (more_.empty())
    for (const std::int64_t held : few_) more_.add(held);
  return more_.add(use);
}

}  // namespace kriges
