/*
 * Checks that pooled objects reuse freed blocks of their own size, never overlap while alive, stay
 * aligned and return to the slabs that handed them out. Tests that depend on which block comes
 * next are compiled out under the address sanitizer.
 */
#include "core/pooled.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

struct Small : kriges::Pooled<Small> {
  virtual ~Small() = default;
  long value = 0;
};

// Inherits the pooled allocation of Small but needs more room, so the pool has to go by the size
// requested and not by sizeof(Small).
struct Large final : Small {
  long more[8] = {};
};

// With an 8-byte pointer before each object, 8 + 12 = 20 bytes would put the next pointer off its
// alignment unless the step is rounded up.
struct Odd : kriges::Pooled<Odd> {
  int values[3] = {};  // 12 bytes, aligned to 4
};

}  // namespace

TEST(Pooled, HandsADeadObjectsBlockToTheNextOfItsSizeAndNeverToALargerOne) {
  Small* const first = new Small;
  delete first;
  Small* const larger = new Large;  // deleted through the base, with the size of what it is
  EXPECT_NE(static_cast<void*>(larger), static_cast<void*>(first));
  Small* const second = new Small;
#ifndef KRIGES_ADDRESS_SANITIZER
  EXPECT_EQ(second, first);
#endif
  delete larger;
  delete second;
}

#ifndef KRIGES_ADDRESS_SANITIZER
TEST(Pooled, KeepsEveryLiveObjectWholeWhileSlabsEmptyAndFillAgain) {
  constexpr int per_slab = kriges::Slabs::slab_bytes / sizeof(Small);  // or a little fewer
  constexpr int count = 4 * per_slab;
  std::vector<Small*> objects(count);
  const auto fill_gaps = [&] {
    for (int i = 0; i < count; ++i) {
      if (objects[i]) continue;
      objects[i] = new Small;
      objects[i]->value = i;
    }
  };
  const auto drop = [&](int from, int to, int step) {
    // Leaving null behind lets fill_gaps find the gap and lets a later drop pass over the same
    // index, since deleting null does nothing.
    for (int i = from; i < to; i += step) delete std::exchange(objects[i], nullptr);
  };
  fill_gaps();
  drop(1, count, 2);                // every slab keeps some
  drop(per_slab, 3 * per_slab, 1);  // and one or more go back whole
  fill_gaps();
  EXPECT_EQ(std::set<Small*>(objects.begin(), objects.end()).size(), objects.size());
  // Each value was written when its object was made, so a block handed out twice or overlapping
  // another would show here.
  for (int i = 0; i < count; ++i) EXPECT_EQ(objects[i]->value, i);
  drop(0, count, 1);
}

TEST(Pooled, KeepsThePointerBeforeEachObjectAlignedWhateverTheObjectsSize) {
  std::vector<std::unique_ptr<Odd>> objects;
  for (int i = 0; i < 4; ++i) {
    objects.push_back(std::make_unique<Odd>());
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(objects.back().get()) % alignof(void*), 0u);
  }
}

TEST(Pooled, GivesAnObjectBackToTheSlabsItCameFrom) {
  kriges::Slabs first(sizeof(Small)), second(sizeof(Small));
  void* const object = first.take();
  void* const other = second.take();
  // put is static and gets only the address, so the owner has to be found from the block itself.
  kriges::Slabs::put(object);
  EXPECT_NE(second.take(), object);
  EXPECT_EQ(first.take(), object);
  kriges::Slabs::put(object);
  kriges::Slabs::put(other);
}
#endif
