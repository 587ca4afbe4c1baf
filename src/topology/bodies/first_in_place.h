#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "korm/base/array.h"

namespace kriges {

// A list that keeps its first item in place, since most parts of a file's bodies hold one curve or point and so need
// no storage of their own. Once a second comes, all move to the heap; either way they stand side by side.
template <class T>
class FirstInPlace {
 public:
  FirstInPlace() = default;
  // The copy holds the same items in a list of its own.
  FirstInPlace(const FirstInPlace& other)
      : first_(other.first_),
        all_(other.all_ ? std::make_unique<std::vector<T>>(*other.all_) : nullptr),
        count_(other.count_) {}
  FirstInPlace(FirstInPlace&&) noexcept = default;
  FirstInPlace& operator=(const FirstInPlace&) = delete;
  FirstInPlace& operator=(FirstInPlace&&) noexcept = default;

  int count() const noexcept { return count_; }
  bool empty() const noexcept { return count_ == 0; }
  bool hasIndex(int index) const noexcept { return index >= 0 && index < count_; }
  const T& operator[](int index) const { return data()[index]; }
  T valueAt(int index) const { return hasIndex(index) ? data()[index] : T(); }

  const T* begin() const noexcept { return data(); }
  const T* end() const noexcept { return data() + count_; }
  T* begin() noexcept { return data(); }
  T* end() noexcept { return data() + count_; }

  void add(T item) {
    if (count_ == 0) {
      first_ = std::move(item);
    } else if (count_ == 1) {
      // Room for both before the first moves, so that a failure leaves it where it was.
      auto all = std::make_unique<std::vector<T>>();
      all->reserve(2);
      all->push_back(std::move(first_));
      all->push_back(std::move(item));
      all_ = std::move(all);
    } else {
      all_->push_back(std::move(item));
    }
    ++count_;
  }
  KORMDynamicArray<T> array() const { return KORMDynamicArray<T>(begin(), end()); }

 private:
  const T* data() const noexcept { return count_ > 1 ? all_->data() : &first_; }
  T* data() noexcept { return count_ > 1 ? all_->data() : &first_; }

  T first_;
  std::unique_ptr<std::vector<T>> all_;  // every item, once there are two
  int count_ = 0;
};

}  // namespace kriges
