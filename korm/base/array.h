#pragma once

#include <algorithm>
#include <utility>
#include <vector>

// The framework's growable array: a vector that counts and indexes with int.
template <class T>
class KORMDynamicArray : private std::vector<T> {
  using Base = std::vector<T>;

 public:
  using typename Base::const_iterator, typename Base::iterator, typename Base::size_type, typename Base::value_type;
  using typename Base::const_reference, typename Base::reference;

  using Base::Base;
  KORMDynamicArray() = default;
  KORMDynamicArray(std::vector<T> items) noexcept : Base(std::move(items)) {}

  using Base::assign, Base::clear, Base::emplace_back, Base::erase, Base::insert, Base::pop_back, Base::push_back;
  using Base::back, Base::data, Base::empty, Base::front, Base::size, Base::operator[];
  using Base::begin, Base::end, Base::rbegin, Base::rend;
  using Base::reserve, Base::resize, Base::shrink_to_fit;

  int count() const noexcept { return static_cast<int>(size()); }
  bool hasIndex(int index) const noexcept { return index >= 0 && index < count(); }
  // The item at `index`, or an empty one (a null handle) outside the array.
  T valueAt(int index) const { return hasIndex(index) ? (*this)[index] : T(); }
  bool contains(const T& item) const { return std::find(begin(), end(), item) != end(); }

  void add(T item) { push_back(std::move(item)); }
  template <class Range>
  void append(const Range& items) {
    insert(end(), std::begin(items), std::end(items));
  }
  void insertAt(int index, T item) { insert(begin() + index, std::move(item)); }
  void removeAt(int index) { erase(begin() + index); }
  // Removes every item that satisfies `unwanted` in one pass, keeping the order of the rest.
  template <class Predicate>
  void removeIf(Predicate unwanted) {
    erase(std::remove_if(begin(), end(), unwanted), end());
  }

  friend bool operator==(const KORMDynamicArray& a, const KORMDynamicArray& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
};
