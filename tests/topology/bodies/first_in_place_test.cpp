#include "topology/bodies/first_in_place.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

namespace kriges::test {
namespace {

using ::testing::ElementsAreArray;
using Items = FirstInPlace<std::shared_ptr<int>>;

std::vector<int> values_of(const Items& items) {
  std::vector<int> values;
  for (const std::shared_ptr<int>& item : items) values.push_back(item ? *item : -1);
  return values;
}

// Going from one item in place to two on the heap is where order or the first item could be lost.
TEST(FirstInPlace, KeepsItsItemsInOrderAndSideBySideAtEveryCount) {
  Items items;
  std::vector<int> expected;
  EXPECT_TRUE(items.empty());
  EXPECT_EQ(items.begin(), items.end());
  for (int value = 10; value < 14; ++value) {
    items.add(std::make_shared<int>(value));
    expected.push_back(value);
    EXPECT_EQ(items.count(), static_cast<int>(expected.size()));
    EXPECT_THAT(values_of(items), ElementsAreArray(expected));
    EXPECT_EQ(items.end() - items.begin(), items.count());
    EXPECT_EQ(&items[items.count() - 1], items.end() - 1);
  }
  EXPECT_THAT(items.array(), ::testing::SizeIs(4));
  EXPECT_EQ(*items.array()[0], 10);
}

// A copy holds the same items, in place or on the heap, and grows apart from the list it was copied from.
TEST(FirstInPlace, CopiesItsItemsAtEveryCount) {
  Items items;
  for (int value = 10; value < 13; ++value) {
    const Items copy(items);
    EXPECT_THAT(values_of(copy), ElementsAreArray(values_of(items)));
    Items grown(items);
    grown.add(std::make_shared<int>(-5));
    EXPECT_EQ(grown.count(), items.count() + 1);
    EXPECT_EQ(values_of(grown).back(), -5);
    items.add(std::make_shared<int>(value));
  }
  EXPECT_THAT(values_of(Items(items)), ElementsAreArray({10, 11, 12}));
}

TEST(FirstInPlace, CountsAnEmptyItemAndAnswersNothingOutsideItsItems) {
  Items items;
  items.add(nullptr);
  EXPECT_EQ(items.count(), 1);
  EXPECT_FALSE(items.empty());
  items.add(std::make_shared<int>(7));
  EXPECT_THAT(values_of(items), ElementsAreArray({-1, 7}));
  EXPECT_EQ(items.valueAt(2), nullptr);
  EXPECT_EQ(items.valueAt(-1), nullptr);
  EXPECT_EQ(*items.valueAt(1), 7);
}

}  // namespace
}  // namespace kriges::test
