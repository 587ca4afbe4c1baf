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
// goes to the heap as before, and so does every object in a build that looks for uses after free.
template <class T>
class Pooled {
 public:
  static void* operator new(std::size_t size) {
    if (size != sizeof(T) || !free_) return ::operator new(size);
    Block* block = free_;
    free_ = block->next;
    --kept_;
    return block;
  }
  static void operator delete(void* object, std::size_t size) noexcept {
    if (size != sizeof(T) || kept_ == most_kept) return ::operator delete(object, size);
    free_ = ::new (object) Block{free_};
    ++kept_;
  }

 private:
  struct Block {
    Block* next;
  };
#ifdef KRIGES_ADDRESS_SANITIZER
  static constexpr int most_kept = 1024;
#else
  static constexpr int most_kept = 1024;
#endif
  static inline Block* free_ = nullptr;
  static inline int kept_ = 0;
};

}  // namespace kriges
