#include "korm/base/events.h"

#include <cstdarg>

#include "korm/base/text.h"

KORCEvent::~KORCEvent() = default;

void KORCEvent::GetFormattedDescription(KORMOutputStream&) const {}

KORCEventBus::Listener::Listener(std::function<void(const KORCEvent&)> receive) : receive_(std::move(receive)) {
  GetEventBus()->listeners_.push_back(this);
}

KORCEventBus::Listener::~Listener() { std::erase(GetEventBus()->listeners_, this); }

KORCEventBus* KORCEventBus::GetEventBus() {
  static KORCEventBus bus;
  return &bus;
}

void KORCEventBus::Send(const KORCEvent& event) const {
  // By index: a listener may start another while it runs.
  for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->receive_(event);
}

void KORMWarningEvent::Fire(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  KORMWarningEvent event(korm::vformat(format, arguments));
  va_end(arguments);
  KORCEventBus::Fire(event);
}
