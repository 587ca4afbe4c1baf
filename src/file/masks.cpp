/*
 * Fills a mask from an array and reads the option that decides its sense.
 */
#include "file/masks.h"

#include <utility>

#include "core/options.h"

namespace kriges {

void Mask::assign(int count, const int* numbers) {
  // Starting empty drops the earlier list; a positive count with null numbers leaves count 0.
  Mask fresh;
  if (count < 1) {
    fresh.count_ = count;
  } else if (numbers) {
    fresh.count_ = count;
    fresh.numbers_.assign(numbers, numbers + count);
    fresh.lookup_.insert(numbers, numbers + count);
  }
  *this = std::move(fresh);
}

bool Mask::is_inclusive() { return iges_options::ir_mask_inclusive != 0; }

}  // namespace kriges
