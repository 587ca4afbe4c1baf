#include "korm/base/options.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// A small set is searched in order, which costs less than hashing the name.
constexpr std::size_t most_in_order = 16;
constexpr std::size_t first_slot_count = 64;  // room for the options that a translator requires, without growing

std::uint64_t word_at(const char* bytes) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof(word));
  return word;
}

// Of the length and the last sixteen characters only: names are looked up at every face and curve, most are long,
// and they share their beginnings. Names that differ only further ahead cost a comparison more.
std::size_t hash_of(std::string_view name) {
  constexpr std::uint64_t spread = 0x9e3779b97f4a7c15, mix = 0xff51afd7ed558ccd;
  std::uint64_t last = 0, before = 0;
  if (name.size() >= sizeof(last)) {
    last = word_at(name.data() + name.size() - sizeof(last));
    before = word_at(name.data() + name.size() - std::min(2 * sizeof(last), name.size()));
  } else {
    for (const char c : name) last = last << 8 | static_cast<unsigned char>(c);
  }
  std::uint64_t hash = (name.size() * spread ^ last) * mix;
  hash = (hash ^ (hash >> 32) ^ before) * spread;
  return static_cast<std::size_t>(hash ^ (hash >> 29));  // the slots go by the low bits
}

KORMOptions& internal_options() {
  static KORMOptions options;
  return options;
}

// The translators ask for the process-wide options at every face and curve, nearly always by names that are constants,
// so a name met again at the same address is looked for first where it was found last. The text is still compared:
// a name built on the stack may come back in the same place with other letters. An option lives until all go at once.
class RecentFinds {
 public:
  KORMOption* find(std::string_view name) const {
    const Find& last = at(name);
    const bool same = last.option && last.text == name.data() && last.size == name.size();
    return same && last.option->GetName() == name ? last.option : nullptr;
  }
  void keep(std::string_view name, KORMOption* option) { at(name) = {name.data(), name.size(), option}; }
  void forget() { finds_.fill({}); }

 private:
  struct Find {
    const char* text = nullptr;
    std::size_t size = 0;
    KORMOption* option = nullptr;
  };

  Find& at(std::string_view name) {
    return finds_[(reinterpret_cast<std::uintptr_t>(name.data()) >> 3) % finds_.size()];
  }
  const Find& at(std::string_view name) const { return const_cast<RecentFinds*>(this)->at(name); }

  std::array<Find, 64> finds_{};
};

RecentFinds& recent_finds() {
  static RecentFinds finds;
  return finds;
}

}  // namespace

KORMOption::KORMOption(std::string_view name, KORMValue value) : name_size_(name.size()), value_(std::move(value)) {
  if (name.size() > short_name_size) long_name_ = std::make_unique_for_overwrite<char[]>(name.size());
  name.copy(long_name_ ? long_name_.get() : short_name_, name.size());
}

KORIResult KORMOption::GetValue(KORMValue& value) const {
  value = value_;
  return KORIResult::Ok;
}

KORIResult KORMOption::SetValue(const KORMValue& value) {
  value_ = KORMValue(value);  // copied first, so that a failed allocation leaves the old value
  return KORIResult::Ok;
}

// The names are known to differ, so that none is looked for before it joins.
KORMOptions::KORMOptions(const KORMOptions& other) : options_(other.options_) {
  if (other.slots_.empty()) return;
  slots_.resize(other.slots_.size());
  for (KORMOption& option : options_) index(option, hash_of(option.GetName()));
}

KORMOptions& KORMOptions::operator=(KORMOptions other) {
  options_.swap(other.options_);
  slots_.swap(other.slots_);
  return *this;
}

KORMOption* KORMOptions::AddOption(std::string_view name, const KORMValue& value) {
  const bool indexed = !slots_.empty() || options_.size() >= most_in_order;  // once the option has joined
  const std::size_t hash = indexed ? hash_of(name) : 0;
  if (KORMOption* known = slots_.empty() ? find_in_order(name) : find(name, hash)) {
    known->SetValue(value);
    return known;
  }
  // Everything that allocates comes before the option joins, so a failed allocation leaves the set as it was.
  if (indexed) make_room_for_one();
  KORMOption& option = options_.emplace_back(name, value);
  if (indexed) index(option, hash);
  return &option;
}

KORMOption* KORMOptions::find_in_order(std::string_view name) const {
  for (const KORMOption& option : options_)
    if (option.GetName() == name) return const_cast<KORMOption*>(&option);
  return nullptr;
}

KORMOption* KORMOptions::find(std::string_view name, std::size_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (!slot.option) return nullptr;
    if (slot.hash == hash && slot.option->GetName() == name) return slot.option;
  }
}

void KORMOptions::make_room_for_one() {
  if (2 * (options_.size() + 1) <= slots_.size()) return;
  const std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(std::max(first_slot_count, 2 * slots_.size())));
  if (old.empty()) {
    for (KORMOption& option : options_) index(option, hash_of(option.GetName()));
  } else {
    for (const Slot& slot : old)
      if (slot.option) index(*slot.option, slot.hash);
  }
}

void KORMOptions::index(KORMOption& option, std::size_t hash) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hash & mask;
  while (slots_[i].option) i = (i + 1) & mask;
  slots_[i] = {hash, &option};
}

void KORMOptions::AddOptions(const KORMOptions& other) {
  for (const KORMOption& option : other) {
    KORMValue value;
    option.GetValue(value);
    AddOption(option.GetName(), value);
  }
}

KORMOption* KORMOptions::GetOption(std::string_view name) {
  return slots_.empty() ? find_in_order(name) : find(name, hash_of(name));
}

const KORMOption* KORMOptions::GetOption(std::string_view name) const {
  return const_cast<KORMOptions*>(this)->GetOption(name);
}

KORMOption* KORMInternalOptionManager::AddOption(std::string_view name, const KORMValue& value) {
  return internal_options().AddOption(name, value);
}

KORMOption* KORMInternalOptionManager::GetOption(std::string_view name) {
  if (KORMOption* known = recent_finds().find(name)) return known;
  KORMOption* option = internal_options().GetOption(name);
  if (option) recent_finds().keep(name, option);
  return option;
}

void KORMInternalOptionManager::Clear() {
  recent_finds().forget();
  internal_options() = KORMOptions();
}
