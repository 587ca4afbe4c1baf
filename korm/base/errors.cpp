#include "korm/base/errors.h"

#include <cstdarg>
#include <utility>

#include "korm/base/events.h"
#include "korm/base/text.h"

namespace {

std::function<bool()> abort_request;

}  // namespace

const char* KORMAbortException::what() const noexcept { return "aborted"; }

const char* Gk_Exception::what() const noexcept { return text_; }

void KORMCallbackShared::IsAborted() {
  if (abort_request && abort_request()) throw KORMAbortException();
}

void KORMCallbackShared::SetAbortRequest(std::function<bool()> request) { abort_request = std::move(request); }

void Gk_ErrMgr::checkAbort() { KORMCallbackShared::IsAborted(); }

void Gk_ErrMgr::doAssert(const char* source, int line) { KORMError::Printf("Assertion failed: %s:%d", source, line); }

void Gk_ErrMgr::raise(const char* text) { throw Gk_Exception(text); }

void KORMError::Printf(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  KORMErrorEvent event(korm::vformat(format, arguments));
  va_end(arguments);
  KORCEventBus::Fire(event);
}
