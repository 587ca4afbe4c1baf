#pragma once

#include <cstdint>

// What every operation at the framework's boundary answers. It converts to its code, so it compares with one.
class KORIResult {
 public:
  enum Code : std::int32_t {
    Ok = 0,
    Partial = 1,
    NothingToTranslate = 2,
    Failure = 0x1000001,
    Unexpected = 0x1000002,
    NotSupported = 0x1000004,
    MissingInput = 0x100000b,
    CannotRead = 0x100000d,
    CannotWrite = 0x100000f,
    Skipped = 0x1000011,
    NotConverted = 0x3000006,
  };

  constexpr KORIResult(std::int32_t code = Ok) noexcept : code_(code) {}
  constexpr operator std::int32_t() const noexcept { return code_; }
  // "Not zero" would read as success to some and as failure to others: ask IsSuccess.
  explicit operator bool() const = delete;

  constexpr bool IsSuccess() const noexcept { return code_ >= Ok && code_ <= NothingToTranslate; }
  constexpr bool IsFailure() const noexcept { return !IsSuccess(); }

  // Keeps the first failure, else the first result that is not Ok.
  constexpr KORIResult& operator&=(KORIResult next) noexcept {
    if (code_ == Ok || (IsSuccess() && next.IsFailure())) code_ = next.code_;
    return *this;
  }

 private:
  std::int32_t code_;
};
