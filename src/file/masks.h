#pragma once

#include <unordered_set>
#include <vector>

namespace kriges {

// A list of entity types or DE pointers that a read either keeps to or leaves out, as `ir_mask_inclusive` says.
class Mask {
 public:
  // A count below 1 is kept without a list.
  void assign(int count, const int* numbers);

  int count() const { return count_; }
  const std::vector<int>& numbers() const { return numbers_; }
  bool lists(int number) const { return count_ > 0 && lookup_.contains(number); }
  // Whether a read skips `number`. With a count of 0 it skips nothing.
  bool hides(int number) const { return count_ != 0 && lists(number) != is_inclusive(); }

 private:
  static bool is_inclusive();

  int count_ = 0;
  std::vector<int> numbers_;
  std::unordered_set<int> lookup_;
};

struct Masks {
  Mask types;
  Mask pointers;
};

inline Masks& masks() {
  static Masks of_process;
  return of_process;
}

// Whether the masks have a read leave out the entity of `type` at `de`, as a root or as a member of a group.
inline bool masks_hide(int type, int de) { return masks().types.hides(type) || masks().pointers.hides(de); }

}  // namespace kriges
