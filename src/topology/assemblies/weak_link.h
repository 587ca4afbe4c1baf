#pragma once

#include <memory>

namespace kriges {

// A pointer that does not own its target and turns null when the target dies.
template <class T>
class WeakLink {
 public:
  WeakLink() = default;
  explicit WeakLink(const std::shared_ptr<T>& target) : target_(target) {}

  T* get() const { return target_.lock().get(); }

 private:
  std::weak_ptr<T> target_;
};

// The member through which an object hands out weak links to itself. A copy of the object starts without any.
template <class T>
class WeakAnchor {
 public:
  WeakAnchor() = default;
  WeakAnchor(const WeakAnchor&) {}
  WeakAnchor& operator=(const WeakAnchor&) = delete;

  WeakLink<T> link_to(T* owner) {
    if (!owner_) owner_.reset(owner, [](T*) {});
    return WeakLink<T>(owner_);
  }

 private:
  std::shared_ptr<T> owner_;
};

}  // namespace kriges
