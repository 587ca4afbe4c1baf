#pragma once

#include <cstdint>
#include <type_traits>

#include "korm/base/export.h"
#include "korm/base/handle.h"

// A counted object that can be named by a number for as long as it lives.
class KORM_API KORMPersistent : public KORMReferenceCount {
 public:
  // What an object is at its root: a look-up by number then needs no dynamic cast.
  enum class Kind : std::uint8_t { Other, Curve2D, Curve3D, Surface };

  KORMPersistent() noexcept = default;
  // A copy is another object, with a number of its own.
  KORMPersistent(const KORMPersistent& other) noexcept : KORMReferenceCount(), kind_(other.kind_) {}
  KORMPersistent& operator=(const KORMPersistent&) noexcept { return *this; }
  ~KORMPersistent() override;

  // Never 0. An object takes its place in the process-wide table only when it is first asked.
  std::uint32_t GetPersistentIdentifier() const;
  // The same number as a KORMIdentifier carries it, in place of a pointer; nothing ever dereferences it.
  void* GetNativeIdentifier() const {
    return reinterpret_cast<void*>(std::uintptr_t{GetPersistentIdentifier()});  // NOLINT(performance-no-int-to-ptr)
  }
  // Null for a value that names no live object.
  static KORMPersistent* Find(const void* native_identifier) noexcept;
  // Null also for an object that is no `Root`, one of the roots that name their kind: curves and surfaces.
  template <class Root>
  static const Root* FindAs(const void* native_identifier) noexcept {
    static_assert(std::is_same_v<typename Root::PersistentRoot, Root>, "only a root names its kind");
    const KORMPersistent* object = Find(native_identifier);
    return object && object->kind_ == Root::persistent_kind ? static_cast<const Root*>(object) : nullptr;
  }

 protected:
  explicit KORMPersistent(Kind kind) noexcept : kind_(kind) {}

 private:
  mutable std::uint32_t identifier_ = 0;
  Kind kind_ = Kind::Other;
};
