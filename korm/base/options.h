#pragma once

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>

#include "korm/base/export.h"
#include "korm/base/result.h"
#include "korm/base/text.h"

// Nothing, a bool, an int, a double or a text. A value is read only as the type it holds: any other read fails and
// leaves its argument alone.
class KORM_API KORMValue {
 public:
  KORMValue() = default;
  KORMValue(bool value) : value_(value) {}
  KORMValue(int value) : value_(value) {}
  KORMValue(double value) : value_(value) {}
  KORMValue(KORMString value) : value_(std::move(value)) {}
  KORMValue(const char* text) : value_(KORMString(text)) {}
  KORMValue(const wchar_t* text) : value_(KORMString(text)) {}

  template <class T>
  KORIResult GetValue(T& value) const {
    const T* held = std::get_if<T>(&value_);
    if (!held) return KORIResult::Failure;
    value = *held;
    return KORIResult::Ok;
  }

 private:
  std::variant<std::monostate, bool, int, double, KORMString> value_;
};

// A named value. Option names are ASCII.
class KORM_API KORMOption {
 public:
  KORMOption(std::string_view name, KORMValue value);
  KORMOption(const KORMOption& other) = default;
  KORMOption& operator=(const KORMOption&) = delete;

  std::string_view GetName() const { return name_; }

  template <class T>
  KORIResult GetValue(T& value) const {
    return value_.GetValue(value);
  }
  KORIResult GetValue(KORMValue& value) const;
  KORIResult SetValue(const KORMValue& value);

 private:
  std::string name_;
  KORMValue value_;
};

// A set of options in the order of their first addition. An option keeps its address as long as the set lives.
class KORM_API KORMOptions {
 public:
  KORMOptions() = default;
  KORMOptions(const KORMOptions& other);
  KORMOptions(KORMOptions&&) = default;
  KORMOptions& operator=(KORMOptions other);

  // Adds the option, or gives the value to the one of that name.
  KORMOption* AddOption(std::string_view name, const KORMValue& value);
  // Adds or overwrites every option of the other set.
  void AddOptions(const KORMOptions& other);

  // Null for an unknown name.
  KORMOption* GetOption(std::string_view name);
  const KORMOption* GetOption(std::string_view name) const;

  auto begin() const { return options_.begin(); }
  auto end() const { return options_.end(); }

 private:
  std::list<KORMOption> options_;
  std::unordered_map<std::string_view, KORMOption*> by_name_;  // each name is the option's own text
};

// The process-wide options through which the framework and its plug-ins configure one another.
class KORM_API KORMInternalOptionManager {
 public:
  static KORMOption* AddOption(std::string_view name, const KORMValue& value);
  static KORMOption* GetOption(std::string_view name);
  // Forgets every option; pointers to them must not be used afterwards.
  static void Clear();
};

// An option's value, or false, zero or the empty text when the option is null or holds another type.
class KORM_API KORMOptionUtils {
 public:
  static bool GetBoolValue(const KORMOption* option) { return value_of<bool>(option); }
  static int GetIntValue(const KORMOption* option) { return value_of<int>(option); }
  static double GetDoubleValue(const KORMOption* option) { return value_of<double>(option); }
  static KORMString GetStringValue(const KORMOption* option) { return value_of<KORMString>(option); }

 private:
  template <class T>
  static T value_of(const KORMOption* option) {
    T value{};
    if (option) option->GetValue(value);
    return value;
  }
};
