#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "korm/base/export.h"

// Base of every counted object. It starts at count 0 and dies when the count falls back to 0.
class KORM_API KORMReferenceCount {
 public:
  KORMReferenceCount() noexcept = default;
  // A copy is a new object: it has none of the original's holders.
  KORMReferenceCount(const KORMReferenceCount&) noexcept {}
  KORMReferenceCount& operator=(const KORMReferenceCount&) noexcept { return *this; }
  virtual ~KORMReferenceCount();

  void RaiseReference() const noexcept { ++count_; }
  void LowerReference() const noexcept {
    if (--count_ == 0) destroy();
  }
  int GetReferenceCount() const noexcept { return count_; }

 private:
  void destroy() const noexcept;

  mutable int count_ = 0;
};

// One share in a counted object, or none. Handles compare by identity.
class KORMReferenceHandle {
 public:
  KORMReferenceHandle() noexcept = default;
  explicit KORMReferenceHandle(const KORMReferenceCount* object) noexcept
      : object_(const_cast<KORMReferenceCount*>(object)) {
    if (object_) object_->RaiseReference();
  }
  KORMReferenceHandle(const KORMReferenceHandle& other) noexcept : KORMReferenceHandle(other.object_) {}
  KORMReferenceHandle(KORMReferenceHandle&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  KORMReferenceHandle& operator=(KORMReferenceHandle other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~KORMReferenceHandle() {
    if (object_) object_->LowerReference();
  }

  bool IsValid() const noexcept { return object_ != nullptr; }
  void reset() noexcept { *this = KORMReferenceHandle(); }
  KORMReferenceCount* counted() const noexcept { return object_; }

  friend bool operator==(const KORMReferenceHandle& a, const KORMReferenceHandle& b) noexcept {
    return a.object_ == b.object_;
  }
  friend bool operator<(const KORMReferenceHandle& a, const KORMReferenceHandle& b) noexcept {
    return std::less<>()(a.object_, b.object_);
  }

 private:
  KORMReferenceCount* object_ = nullptr;
};

// A handle to a T. It can be held, copied, tested and destroyed where T is only declared.
template <class T>
class Handle : public KORMReferenceHandle {
 public:
  Handle() noexcept = default;
  Handle(T* object) noexcept : KORMReferenceHandle(object) {}
  template <class Derived>
  requires(!std::is_same_v<Derived, T> && std::is_convertible_v<Derived*, T*>) Handle(Handle<Derived> other)
  noexcept : KORMReferenceHandle(std::move(other)) {}

  T* get() const noexcept { return static_cast<T*>(counted()); }
  T* operator->() const noexcept { return get(); }
  T& operator*() const noexcept { return *get(); }
  operator T*() const noexcept { return get(); }
  explicit operator bool() const noexcept { return IsValid(); }
};

template <class T, class... Arguments>
Handle<T> make_handle(Arguments&&... arguments) {
  return Handle<T>(new T(std::forward<Arguments>(arguments)...));
}

// The same object as a T; empty when it is none.
template <class T>
Handle<T> handle_cast(const KORMReferenceHandle& handle) noexcept {
  return Handle<T>(dynamic_cast<T*>(handle.counted()));
}

template <class T>
struct std::hash<Handle<T>> {
  std::size_t operator()(const Handle<T>& handle) const noexcept { return std::hash<const void*>()(handle.counted()); }
};
