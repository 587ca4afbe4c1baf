#pragma once

#include <array>
#include <cstdint>

#include "korm/base/hash_map.h"

namespace kriges {

// The entries of one list of an entity, taken in their order. An entry that names again what an earlier one named
// would be built again, as often as the list repeats it; it is left out with a line in the log.
class Listings {
 public:
  // "a face that its shell lists again": `item` is "face", `holder` "shell", `verb` "lists".
  Listings(const char* item, const char* holder, const char* verb = "lists")
      : item_(item), holder_(holder), verb_(verb) {}

  // Whether `de` is named here for the first time; `reversed` tells apart a use that runs the other way.
  bool first(int de, bool reversed = false);

 private:
  bool is_new(std::int64_t use);

  // Most lists are a face's few loops, held here; a longer list moves to the table once it outgrows them.
  static constexpr int held_inline = 4;

  const char* item_;
  const char* holder_;
  const char* verb_;
  std::array<std::int64_t, held_inline> few_{};
  int few_count_ = 0;
  KORMHashList<std::int64_t> more_;
};

}  // namespace kriges
