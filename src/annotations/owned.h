#pragma once

#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "korm/base/text.h"

// The parts of the annotation records. With these as members, a record's copy, assignment and comparison are the
// compiler's own.
namespace kriges {

// The sole owner of a T, or of none. A copy owns a copy; two compare equal only when they hold the same object.
template <class T>
class Owned {
 public:
  Owned() = default;
  // Takes over an object from new. As a parameter, it frees the object should the call fail.
  Owned(T* object) noexcept : object_(object) {}
  Owned(std::unique_ptr<T> object) noexcept : object_(std::move(object)) {}
  Owned(const Owned& other) : object_(other.object_ ? std::make_unique<T>(*other.object_) : nullptr) {}
  Owned(Owned&&) noexcept = default;
  Owned& operator=(const Owned& other) {
    if (this != &other) *this = Owned(other);
    return *this;
  }
  Owned& operator=(Owned&&) noexcept = default;

  bool operator==(const Owned&) const = default;
  T* get() const noexcept { return object_.get(); }

 private:
  std::unique_ptr<T> object_;
};

// A terminated string of 16-bit characters, or none.
class OwnedText {
 public:
  OwnedText() = default;
  explicit OwnedText(const char* narrow)
      : text_(narrow ? std::make_unique<std::u16string>(KORMString(narrow).utf16()) : nullptr) {}
  static OwnedText unless_empty(const char* narrow) { return OwnedText(narrow && *narrow ? narrow : nullptr); }

  bool operator==(const OwnedText&) const = default;
  const char16_t* get() const noexcept { return text_.get() ? text_.get()->c_str() : nullptr; }
  int length() const noexcept { return text_.get() ? static_cast<int>(text_.get()->size()) : 0; }

 private:
  Owned<std::u16string> text_;
};

// An array, or none, whose size is then -1.
template <class T>
class OwnedArray {
 public:
  OwnedArray() = default;
  // Copies `size` items; without any to copy, they are default ones.
  OwnedArray(int size, const T* items) {
    if (size < 0) throw std::bad_array_new_length();
    items_ = items ? std::make_unique<std::vector<T>>(items, items + size) : std::make_unique<std::vector<T>>(size);
  }

  bool operator==(const OwnedArray&) const = default;
  int size() const noexcept { return items_.get() ? static_cast<int>(items_.get()->size()) : -1; }
  const T* data() const noexcept { return size() > 0 ? items_.get()->data() : nullptr; }

 private:
  Owned<std::vector<T>> items_;
};

}  // namespace kriges
