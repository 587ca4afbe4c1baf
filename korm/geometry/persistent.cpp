#include "korm/geometry/persistent.h"

#include <new>
#include <vector>

namespace {

// An identifier is a slot's number, counted from 1, under a few bits that change with every object, so that a stale
// identifier seldom names the slot's next tenant.
constexpr int slot_bits = 27;
constexpr std::uint32_t slot_mask = (1u << slot_bits) - 1;

class Table {
 public:
  std::uint32_t add(KORMPersistent* object) {
    if (free_ == 0) {
      if (slots_.size() == slot_mask) throw std::bad_alloc();
      slots_.emplace_back();
      free_ = static_cast<std::uint32_t>(slots_.size());
    }
    const std::uint32_t identifier = free_ | serial_++ << slot_bits;
    Slot& slot = slots_[free_ - 1];
    free_ = slot.next_free;
    slot = {object, identifier, 0};
    ++live_;
    return identifier;
  }

  void remove(std::uint32_t identifier) noexcept {
    const std::uint32_t number = identifier & slot_mask;
    slots_[number - 1] = {nullptr, 0, free_};
    free_ = number;
    if (--live_ > 0) return;
    slots_ = std::vector<Slot>();
    free_ = 0;
  }

  KORMPersistent* find(std::uintptr_t identifier) const noexcept {
    const std::size_t index = (identifier & slot_mask) - 1;
    return index < slots_.size() && slots_[index].identifier == identifier ? slots_[index].object : nullptr;
  }

 private:
  struct Slot {
    KORMPersistent* object = nullptr;
    std::uint32_t identifier = 0;
    std::uint32_t next_free = 0;
  };

  std::vector<Slot> slots_;
  std::uint32_t free_ = 0, live_ = 0, serial_ = 0;
};

// Geometry held by static objects may die after this file's own, so the table is never destroyed. It holds no memory
// while it is empty.
Table& table() noexcept {
  static union Immortal {
    Immortal() : table() {}
    ~Immortal() {}
    Table table;
  } immortal;
  return immortal.table;
}

}  // namespace

KORMPersistent::~KORMPersistent() {
  if (identifier_ != 0) table().remove(identifier_);
}

std::uint32_t KORMPersistent::GetPersistentIdentifier() const {
  if (identifier_ == 0) identifier_ = table().add(const_cast<KORMPersistent*>(this));
  return identifier_;
}

KORMPersistent* KORMPersistent::Find(const void* native_identifier) noexcept {
  return table().find(reinterpret_cast<std::uintptr_t>(native_identifier));
}
