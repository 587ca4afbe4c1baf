#pragma once

#include <functional>
#include <span>

namespace kriges {

class LinkTarget;

// A place in the list of the links that point at one object.
class LinkNode {
 public:
  LinkNode() noexcept = default;
  LinkNode(const LinkNode& other) noexcept { *this = other; }
  LinkNode& operator=(const LinkNode& other) noexcept {
    if (this != &other) attach(other.object_, other.next_);
    return *this;
  }
  ~LinkNode() { reset(); }

  void reset() noexcept {
    if (!object_) return;
    *place_ = next_;
    if (next_) next_->place_ = place_;
    object_ = nullptr;
  }

 protected:
  void attach(void* object, LinkNode*& place) noexcept {
    reset();
    if (!object) return;
    object_ = object;
    place_ = &place;
    next_ = place;
    if (next_) next_->place_ = &next_;
    place = this;
  }

  void* object_ = nullptr;

 private:
  friend class LinkTarget;

  mutable LinkNode* next_ = nullptr;
  LinkNode** place_ = nullptr;  // what points at this node
};

// A pointer to a parent, a partner or a neighbour. It owns nothing and turns null when its target dies, so rings of
// links neither leak nor dangle. Setting, copying and dropping one takes constant time and allocates nothing.
template <class T>
class Link : public LinkNode {
 public:
  Link() noexcept = default;
  explicit Link(T* target) noexcept { *this = target; }
  Link& operator=(T* target) noexcept;

  T* get() const noexcept { return static_cast<T*>(object_); }
  T* operator->() const noexcept { return get(); }
  operator T*() const noexcept { return get(); }
};

// Base of whatever links can point at. A copy is a new object, which nothing points at yet.
class LinkTarget {
 public:
  // The link in `links` that points here, or null. It costs the number of links to this object, not their number.
  template <class T>
  Link<T>* find_link_in(std::span<Link<T>> links) const noexcept {
    const std::less<const void*> before;
    for (LinkNode* node = first_; node; node = node->next_)
      if (!before(node, links.data()) && before(node, links.data() + links.size())) return static_cast<Link<T>*>(node);
    return nullptr;
  }

 protected:
  LinkTarget() noexcept = default;
  LinkTarget(const LinkTarget&) noexcept {}
  LinkTarget& operator=(const LinkTarget&) = delete;
  ~LinkTarget() {
    while (first_) first_->reset();
  }

  // Points every link to this T at another one, or at nothing.
  template <class T>
  void pass_links_to(T* successor) noexcept {
    while (first_) *static_cast<Link<T>*>(first_) = successor;
  }

 private:
  template <class T>
  friend class Link;

  LinkNode* first_ = nullptr;
};

// Pointing a link again at its own target changes nothing, and touches neither neighbour in the target's list.
template <class T>
Link<T>& Link<T>::operator=(T* target) noexcept {
  if (target == get()) return *this;
  if (target)
    attach(target, static_cast<LinkTarget*>(target)->first_);
  else
    reset();
  return *this;
}

}  // namespace kriges
