#include "korm/base/options.h"

#include <utility>

namespace {

KORMOptions& internal_options() {
  static KORMOptions options;
  return options;
}

}  // namespace

KORMOption::KORMOption(std::string_view name, KORMValue value) : name_(name), value_(std::move(value)) {}

KORIResult KORMOption::GetValue(KORMValue& value) const {
  value = value_;
  return KORIResult::Ok;
}

KORIResult KORMOption::SetValue(const KORMValue& value) {
  value_ = KORMValue(value);  // copied first, so that a failed allocation leaves the old value
  return KORIResult::Ok;
}

KORMOptions::KORMOptions(const KORMOptions& other) : options_(other.options_) {
  for (KORMOption& option : options_) by_name_.emplace(option.GetName(), &option);
}

KORMOptions& KORMOptions::operator=(KORMOptions other) {
  options_.swap(other.options_);
  by_name_.swap(other.by_name_);
  return *this;
}

KORMOption* KORMOptions::AddOption(std::string_view name, const KORMValue& value) {
  if (KORMOption* known = GetOption(name)) {
    known->SetValue(value);
    return known;
  }
  KORMOption& option = options_.emplace_back(name, value);
  try {
    by_name_.emplace(option.GetName(), &option);
  } catch (...) {
    options_.pop_back();  // a failed allocation leaves the set as it was
    throw;
  }
  return &option;
}

void KORMOptions::AddOptions(const KORMOptions& other) {
  for (const KORMOption& option : other) {
    KORMValue value;
    option.GetValue(value);
    AddOption(option.GetName(), value);
  }
}

KORMOption* KORMOptions::GetOption(std::string_view name) {
  const auto found = by_name_.find(name);
  return found == by_name_.end() ? nullptr : found->second;
}

const KORMOption* KORMOptions::GetOption(std::string_view name) const {
  return const_cast<KORMOptions*>(this)->GetOption(name);
}

KORMOption* KORMInternalOptionManager::AddOption(std::string_view name, const KORMValue& value) {
  return internal_options().AddOption(name, value);
}

KORMOption* KORMInternalOptionManager::GetOption(std::string_view name) { return internal_options().GetOption(name); }

void KORMInternalOptionManager::Clear() { internal_options() = KORMOptions(); }
