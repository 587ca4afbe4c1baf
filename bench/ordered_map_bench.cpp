// The stand-in's map that iterates in insertion order, against the same map made plainly of a vector and a standard
// unordered map. The work is what a body's registries and writers do with one: fill it, look every key up a few
// times, clear it for the next body.

#include <benchmark/benchmark.h>

#include <unordered_map>
#include <utility>
#include <vector>

#include "korm/base/hash_map.h"

namespace {

template <class Key, class Value>
class PlainOrderedMap {
 public:
  const Value* find(const Key& key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
  }
  Value& operator[](const Key& key) {
    const auto [at, added] = index_.try_emplace(key, static_cast<int>(entries_.size()));
    if (added) entries_.emplace_back(key, Value());
    return entries_[at->second].second;
  }
  void clear() {
    index_ = {};
    entries_.clear();
  }

 private:
  std::vector<std::pair<Key, Value>> entries_;
  std::unordered_map<Key, int> index_;
};

template <class Map>
void fill_find_clear(benchmark::State& state) {
  constexpr int lookups_per_key = 3;
  const auto count = static_cast<int>(state.range(0));
  std::vector<int> items(count);
  Map map;
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) map[&items[i]] = i;
    int sum = 0;
    for (int round = 0; round < lookups_per_key; ++round)
      for (const int& item : items) sum += *map.find(&item);
    benchmark::DoNotOptimize(sum);
    map.clear();
  }
  state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK_TEMPLATE(fill_find_clear, KORMHashMap<const int*, int>)->Arg(2)->Arg(8)->Arg(64)->Arg(4096);
BENCHMARK_TEMPLATE(fill_find_clear, PlainOrderedMap<const int*, int>)->Arg(2)->Arg(8)->Arg(64)->Arg(4096);

}  // namespace

BENCHMARK_MAIN();
