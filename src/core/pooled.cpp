#include "core/pooled.h"

#include <new>

namespace kriges {

Slabs::~Slabs() {
  closed_ = true;
  for (Slab* slab = open_; slab;) {
    Slab* const next = slab->next;
    if (slab->live == 0) release(*slab);
    slab = next;
  }
}

void* Slabs::take() {
  Slab& slab = open_slab();
  void* object;
  if (slab.dead) {
    object = slab.dead;
    slab.dead = slab.dead->next;
  } else {
    std::byte* const place = reinterpret_cast<std::byte*>(&slab) + first_object + slab.fresh++ * stride_;
    object = ::new (place) Slab* {&slab} + 1;
  }
  if (++slab.live == capacity_) unlink(slab);
  return object;
}

void Slabs::put(void* object) noexcept {
  Slab& slab = *static_cast<Slab**>(object)[-1];
  Slabs& owner = *slab.owner;
  slab.dead = ::new (object) Dead{slab.dead};
  if (slab.live-- == owner.capacity_) owner.link(slab);
  const bool only_room = owner.open_ == &slab && !slab.next;
  if (slab.live == 0 && (owner.closed_ || !only_room)) owner.release(slab);
}

Slabs::Slab& Slabs::open_slab() {
  if (!open_) link(*::new (::operator new(slab_bytes)) Slab{this});
  return *open_;
}

void Slabs::link(Slab& slab) noexcept {
  slab.previous = nullptr;
  slab.next = open_;
  if (open_) open_->previous = &slab;
  open_ = &slab;
}

void Slabs::unlink(Slab& slab) noexcept {
  (slab.previous ? slab.previous->next : open_) = slab.next;
  if (slab.next) slab.next->previous = slab.previous;
  slab.previous = slab.next = nullptr;
}

void Slabs::release(Slab& slab) noexcept {
  unlink(slab);
  ::operator delete(&slab);
}

}  // namespace kriges
