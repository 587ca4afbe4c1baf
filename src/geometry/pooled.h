#pragma once

#include <cstddef>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KRIGES_ADDRESS_SANITIZER
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define KRIGES_ADDRESS_SANITIZER
#endif

namespace kriges {

// Tags come and go by the thousand with every part of an assembly, so each class keeps the blocks of a thousand
// dead objects for the next ones rather than handing them back to the heap. Beyond that the heap takes them, so that
// what one large body leaves is there for whatever comes next. An object of a derived class, being of another size,
// goes to the heap as before, and so does every object in a build that looks for uses after free. The blocks kept go
// back to the heap when the library is unloaded.
template <class T>
class Pooled {
 public:
  static void* operator new(std::size_t size) {
    if (size != sizeof(T) || !kept_.first) return ::operator new(size);
    return kept_.take();
  }
  static void operator delete(void* object, std::size_t size) noexcept {
    if (size != sizeof(T) || kept_.count == most_kept) return ::operator delete(object);
    kept_.put(object);
  }

 private:
  struct Block {
    Block* next;
  };
  struct Kept {
    // What dies after this goes straight to the heap.
    ~Kept() {
      while (first) ::operator delete(take());
      count = most_kept;
    }
    void* take() noexcept {
      Block* block = first;
      first = block->next;
      --count;
      return block;
    }
    void put(void* object) noexcept {
      first = ::new (object) Block{first};
      ++count;
    }

    Block* first = nullptr;
    int count = 0;
  };

#ifdef KRIGES_ADDRESS_SANITIZER
  static constexpr int most_kept = 0;
#else
  static constexpr int most_kept = 1024;
#endif
  static inline Kept kept_;
};

}  // namespace kriges
