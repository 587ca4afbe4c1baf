#pragma once

#include <functional>

#include "korm/base/array.h"

class KORMRepresentation;

// One item of a representation: a body, a face, a curve, a component. It owns nothing, and it is the item's object
// alone that makes its identity.
class KORMIdentifier {
 public:
  KORMIdentifier() = default;
  // `type` is one of the framework's type names, which compare by address; `native_type` is the translator's own.
  explicit KORMIdentifier(void* object, const char* type = nullptr, const KORMRepresentation* representation = nullptr,
                          const char* native_type = nullptr) noexcept
      : object_(object), type_(type), representation_(representation), native_type_(native_type) {}

  bool IsValid() const noexcept { return object_ != nullptr; }
  void* GetNativeObject() const noexcept { return object_; }
  const char* GetType() const noexcept { return type_; }
  const KORMRepresentation* GetRepresentation() const noexcept { return representation_; }
  const char* GetNativeType() const noexcept { return native_type_; }

  // For the representation that made the identifier, which alone knows what the object is.
  template <class T>
  T* As() const noexcept {
    return static_cast<T*>(object_);
  }

  void SetNativeObject(void* object) noexcept { object_ = object; }
  void SetRepresentation(const KORMRepresentation* representation) noexcept { representation_ = representation; }

  friend bool operator==(const KORMIdentifier& a, const KORMIdentifier& b) noexcept { return a.object_ == b.object_; }

 private:
  void* object_ = nullptr;
  const char* type_ = nullptr;
  const KORMRepresentation* representation_ = nullptr;
  const char* native_type_ = nullptr;
};

using KORMIdentifiers = KORMDynamicArray<KORMIdentifier>;

template <>
struct std::hash<KORMIdentifier> {
  std::size_t operator()(const KORMIdentifier& item) const noexcept {
    return std::hash<void*>()(item.GetNativeObject());
  }
};
