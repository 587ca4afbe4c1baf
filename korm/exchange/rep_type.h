#pragma once

#include <string_view>

#include "korm/base/array.h"
#include "korm/base/result.h"

// The kind of content that a representation carries. The name must outlive the type, as a literal does.
class KORMRepType {
 public:
  constexpr KORMRepType(const char* name) noexcept : name_(name) {}

  constexpr std::string_view GetName() const noexcept { return name_; }
  friend constexpr bool operator==(const KORMRepType&, const KORMRepType&) = default;

 private:
  std::string_view name_;
};

namespace korm::rep_type {

inline constexpr KORMRepType brep = "BRep";
inline constexpr KORMRepType assembly = "Assembly";
inline constexpr KORMRepType document_feature = "DocumentFeature";
inline constexpr KORMRepType header = "Header";

}  // namespace korm::rep_type

// Representation types, each once, in the order added.
class KORMRepTypes {
 public:
  KORIResult Add(const KORMRepType& type) {
    if (!DoesContain(type)) types_.add(type);
    return KORIResult::Ok;
  }
  bool DoesContain(const KORMRepType& type) const { return types_.contains(type); }

  auto begin() const noexcept { return types_.begin(); }
  auto end() const noexcept { return types_.end(); }

 private:
  KORMDynamicArray<KORMRepType> types_;
};
