#pragma once

#include <cstdint>

#include "korm/base/export.h"
#include "korm/base/handle.h"

// A counted object that can be named by a number for as long as it lives.
class KORM_API KORMPersistent : public KORMReferenceCount {
 public:
  KORMPersistent() noexcept = default;
  // A copy is another object, with a number of its own.
  KORMPersistent(const KORMPersistent&) noexcept : KORMReferenceCount() {}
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

 private:
  mutable std::uint32_t identifier_ = 0;
};
