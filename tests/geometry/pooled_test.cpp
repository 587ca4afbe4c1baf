#include "geometry/pooled.h"

#include <gtest/gtest.h>

namespace {

struct Small : kriges::Pooled<Small> {
  virtual ~Small() = default;
  long value = 0;
};

struct Large final : Small {
  long more[8] = {};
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
