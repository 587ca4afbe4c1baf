#pragma once

#include <cstddef>
#include <cstdint>

#include "core/export.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KRIGES_ADDRESS_SANITIZER
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define KRIGES_ADDRESS_SANITIZER
#endif

namespace kriges {

// Objects of one size, side by side in slabs of 16 KB, each after a pointer to its slab. A slab goes back to the heap
// when its last object dies, unless it is the only one with room left. (Slabs aligned to their size would need no
// pointer, but the heap would leave a gap before almost every one.)
class KRIGES_API Slabs {
 public:
  static constexpr std::size_t slab_bytes = 16 * 1024;

  // The objects must be aligned to no more than a pointer; each place is rounded up so that the next pointer is.
  explicit constexpr Slabs(std::size_t object_size) noexcept
      : stride_(slab_pointer + (object_size + slab_pointer - 1) / slab_pointer * slab_pointer),
        capacity_(static_cast<std::uint32_t>((slab_bytes - first_object) / stride_)) {}
  Slabs(const Slabs&) = delete;
  Slabs& operator=(const Slabs&) = delete;
  // What dies after this still goes back to its slab, and a slab that empties then goes back to the heap.
  ~Slabs();

  void* take();
  // The object may come from any Slabs: it goes back to the slab, and the list, that it came from.
  static void put(void* object) noexcept;

 private:
  struct Dead {
    Dead* next;
  };
  struct Slab {
    Slabs* owner;
    Slab* previous = nullptr;  // in the owner's list of slabs with room
    Slab* next = nullptr;
    Dead* dead = nullptr;
    std::uint32_t live = 0;
    std::uint32_t fresh = 0;  // the objects from this one on were never used
  };
  static constexpr std::size_t first_object = sizeof(Slab);
  // The size and the alignment of the slab's address before each object.
  static constexpr std::size_t slab_pointer = sizeof(void*);
  static_assert(alignof(Slab*) == slab_pointer);

  Slab& open_slab();
  void link(Slab& slab) noexcept;
  void unlink(Slab& slab) noexcept;
  void release(Slab& slab) noexcept;

  std::size_t stride_;
  std::uint32_t capacity_;
  Slab* open_ = nullptr;  // the slabs with room, the one last given back to first
  bool closed_ = false;
};

// Tags come by the thousand with every body and by the million with a large file, and most die in the order they were
// made, so each class takes its objects from slabs of its own rather than from the heap: that spares the heap's work
// for every object. An object of a derived class, being of another size, goes to the heap as before, and so does every
// object in a build that looks for uses after free.
template <class T>
class Pooled {
 public:
  static void* operator new(std::size_t size) {
    static_assert(sizeof(T) >= sizeof(void*) && alignof(T) <= alignof(void*));
    if (size != sizeof(T) || !pooling) return ::operator new(size);
    return slabs_.take();
  }
  static void operator delete(void* object, std::size_t size) noexcept {
    if (size != sizeof(T) || !pooling) return ::operator delete(object);
    Slabs::put(object);
  }

 private:
#ifdef KRIGES_ADDRESS_SANITIZER
  static constexpr bool pooling = false;
#else
  static constexpr bool pooling = true;
#endif
  static inline Slabs slabs_{sizeof(T)};
};

}  // namespace kriges
