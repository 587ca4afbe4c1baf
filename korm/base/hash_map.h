#pragma once

#include <bit>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace korm {

// Entries in insertion order, with an open-addressing index over their keys. A handful of entries is searched
// directly and needs no index. Adding an entry invalidates references to the others. Bodies fill and clear such maps
// by the thousand: bench/ordered_map_bench.cpp shows the plain form, a vector and a standard unordered map, more than
// twice as slow.
template <class Key, class Entry, class Hash>
class OrderedTable {
 public:
  int count() const noexcept { return static_cast<int>(entries_.size()); }
  std::size_t size() const noexcept { return entries_.size(); }
  bool empty() const noexcept { return entries_.empty(); }
  auto begin() const noexcept { return entries_.begin(); }
  auto end() const noexcept { return entries_.end(); }
  void reserve(std::size_t entries) { entries_.reserve(entries); }

  // Costs no more than the entries held, however large the table once was.
  void clear() noexcept {
    slots_.clear();
    entries_.clear();
  }

  bool contains(const Key& key) const { return indexOf(key) >= 0; }

  // The position of `key` in insertion order, or -1.
  int indexOf(const Key& key) const {
    if (!slots_.empty()) return slots_[slot_for(key)];
    for (int i = 0; i < count(); ++i)
      if (key_of(entries_[i]) == key) return i;
    return -1;
  }

 protected:
  // Appends an entry whose key is not in the table.
  Entry& append(Entry entry) {
    if (size() >= unindexed_entries && 2 * size() >= slots_.size()) rebuild_index();
    Entry& added = entries_.emplace_back(std::move(entry));
    if (!slots_.empty()) slots_[slot_for(key_of(added))] = count() - 1;
    return added;
  }

  std::vector<Entry> entries_;

 private:
  static constexpr std::size_t unindexed_entries = 8;

  static const Key& key_of(const Key& entry) noexcept { return entry; }
  template <class Value>
  static const Key& key_of(const std::pair<Key, Value>& entry) noexcept {
    return entry.first;
  }

  // The slot that holds `key`, or the free one where it belongs.
  std::size_t slot_for(const Key& key) const {
    // The standard hashes of pointers and integers are the identity; the multiplication spreads them.
    constexpr std::uint64_t golden_ratio = 0x9e3779b97f4a7c15;
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = (Hash()(key) * golden_ratio) >> std::countl_zero(std::uint64_t{mask});
    while (slots_[slot] >= 0 && !(key_of(entries_[slots_[slot]]) == key)) slot = (slot + 1) & mask;
    return slot;
  }

  void rebuild_index() {
    slots_.assign(std::bit_ceil(4 * size()), -1);
    for (int i = 0; i < count(); ++i) slots_[slot_for(key_of(entries_[i]))] = i;
  }

  std::vector<int> slots_;
};

}  // namespace korm

// A set that iterates in insertion order.
template <class Key, class Hash = std::hash<Key>>
class KORMHashList : public korm::OrderedTable<Key, Key, Hash> {
 public:
  // Answers whether `key` is new.
  bool add(const Key& key) {
    if (this->contains(key)) return false;
    this->append(key);
    return true;
  }
  const Key& operator[](int index) const { return this->entries_[index]; }
};

// A map that iterates over (key, value) pairs in insertion order.
template <class Key, class Value, class Hash = std::hash<Key>>
class KORMHashMap : public korm::OrderedTable<Key, std::pair<Key, Value>, Hash> {
 public:
  // The value of `key`, or null.
  const Value* find(const Key& key) const {
    const int index = this->indexOf(key);
    return index < 0 ? nullptr : &this->entries_[index].second;
  }
  Value* find(const Key& key) { return const_cast<Value*>(std::as_const(*this).find(key)); }

  // The value of `key`, made empty when there is none.
  Value& operator[](const Key& key) {
    Value* value = find(key);
    return value ? *value : this->append({key, Value()}).second;
  }
};
