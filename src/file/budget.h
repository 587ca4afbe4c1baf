#pragma once

#include <cstdint>

namespace kriges {

// An amount that one read may take, with every file that it refers to. Each file it reads adds to what is allowed.
struct Budget {
  std::int64_t allowed = 0;
  std::int64_t taken = 0;

  bool is_exceeded() const { return taken > allowed; }
  bool admits(std::int64_t amount) const { return taken + amount <= allowed; }
  // Takes `amount` when it fits.
  bool take(std::int64_t amount) {
    if (!admits(amount)) return false;
    taken += amount;
    return true;
  }
};

}  // namespace kriges
