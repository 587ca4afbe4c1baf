#pragma once

#include <exception>
#include <functional>
#include <new>

#include "korm/base/export.h"

// The framework's containers are the standard ones, so exhausted memory looks the same from both.
using KORMAllocException = std::bad_alloc;

// Thrown by the abort poll once the host has asked to stop.
class KORM_API KORMAbortException : public std::exception {
 public:
  const char* what() const noexcept override;
};

// A failure of a kernel operation. It carries only its text, which must be a literal.
class KORM_API Gk_Exception : public std::exception {
 public:
  explicit Gk_Exception(const char* text) noexcept : text_(text) {}
  const char* what() const noexcept override;

 private:
  const char* text_;
};

class KORM_API KORMCallbackShared {
 public:
  // The abort poll: throws KORMAbortException when the host's request answers true.
  static void IsAborted();
  // For the host: what the poll asks. An empty function never aborts.
  static void SetAbortRequest(std::function<bool()> request);
};

class KORM_API Gk_ErrMgr {
 public:
  static void checkAbort();
  // Reports a failed assertion as a KORMErrorEvent, and returns.
  static void doAssert(const char* source, int line);
  [[noreturn]] static void raise(const char* text);
};

class KORM_API KORMError {
 public:
  // Reports a message as a KORMErrorEvent.
  [[gnu::format(printf, 1, 2)]] static void Printf(const char* format, ...);
};
