#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "korm/base/export.h"
#include "korm/base/result.h"

class KORMOutputStream;

// Something that a translator tells the host. An event lives only while it is being delivered.
class KORM_API KORCEvent {
 public:
  virtual ~KORCEvent();
  // Describes the event for a log. Most events have nothing to add to their type.
  virtual void GetFormattedDescription(KORMOutputStream& stream) const;
};

// The event as an `Event`, or null. Listeners see every edge go by, and this is cheaper than a dynamic_cast.
template <class Event>
requires std::is_final_v<Event>
const Event* event_cast(const KORCEvent& event) noexcept {
  return typeid(event) == typeid(Event) ? static_cast<const Event*>(&event) : nullptr;
}

// The process-wide bus. It delivers an event to every listener before it returns.
class KORM_API KORCEventBus {
 public:
  // Receives every event for as long as it lives.
  class KORM_API Listener {
   public:
    explicit Listener(std::function<void(const KORCEvent&)> receive);
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    ~Listener();

   private:
    friend class KORCEventBus;
    std::function<void(const KORCEvent&)> receive_;
  };

  static KORCEventBus* GetEventBus();
  static void Fire(const KORCEvent& event) { GetEventBus()->Send(event); }
  void Send(const KORCEvent& event) const;

 private:
  std::vector<const Listener*> listeners_;
};

// An event that is one line of text.
class KORM_API KORMMessageEvent : public KORCEvent {
 public:
  explicit KORMMessageEvent(std::string text) : text_(std::move(text)) {}
  const std::string& GetText() const { return text_; }

 private:
  std::string text_;
};

// Meant for the user: something was lost or mended.
class KORM_API KORMWarningEvent final : public KORMMessageEvent {
 public:
  using KORMMessageEvent::KORMMessageEvent;
  [[gnu::format(printf, 1, 2)]] static void Fire(const char* format, ...);
};

// Meant for the log: a failed assertion or a printed error.
class KORM_API KORMErrorEvent final : public KORMMessageEvent {
 public:
  using KORMMessageEvent::KORMMessageEvent;
};

// The start or the end of a named task.
class KORM_API KORCTaskEvent : public KORCEvent {
 public:
  enum class Kind { Start, End };

  virtual Kind GetKind() const = 0;
  const char* GetTaskIdentifier() const { return task_; }

 protected:
  explicit KORCTaskEvent(const char* task) : task_(task) {}

 private:
  const char* task_;
};

class KORM_API KORCStartTaskEvent : public KORCTaskEvent {
 public:
  Kind GetKind() const override { return Kind::Start; }

 protected:
  using KORCTaskEvent::KORCTaskEvent;
};

class KORM_API KORMEndTaskEvent : public KORCTaskEvent {
 public:
  Kind GetKind() const override { return Kind::End; }
  KORIResult GetResult() const { return result_; }

 protected:
  KORMEndTaskEvent(const char* task, KORIResult result) : KORCTaskEvent(task), result_(result) {}

 private:
  KORIResult result_;
};

class KORM_API KORMStartReadEntitiesTaskEvent : public KORCStartTaskEvent {
 public:
  KORMStartReadEntitiesTaskEvent() : KORCStartTaskEvent("ReadEntities") {}
};

class KORM_API KORMEndReadEntitiesTaskEvent : public KORMEndTaskEvent {
 public:
  explicit KORMEndReadEntitiesTaskEvent(KORIResult result) : KORMEndTaskEvent("ReadEntities", result) {}
};
