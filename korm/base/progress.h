#pragma once

#include <string>
#include <string_view>

#include "korm/base/events.h"
#include "korm/base/export.h"

struct Gk_Observable;

// The host's listener to every observable of the process.
class KORM_API Gk_Observer {
 public:
  enum class Type { Progress = 3, Attributes = 4 };

  virtual ~Gk_Observer() = default;
  // A phase has begun, advanced or ended.
  virtual void onProgress(const Gk_Observable& phase) = 0;
};

// One phase of a translation and how far it has come.
struct Gk_Observable {
  static constexpr int no_total = -1;

  std::string name;  // "/component/phase"
  Gk_Observer::Type type = Gk_Observer::Type::Progress;
  int max = no_total;
  int done = 0;
  bool over = false;
};

// An object of the source document has become one of the target document.
struct KORM_API KORMEntityMadeEvent final : KORCEvent {
  KORMEntityMadeEvent(const Gk_Observable& in, const void* from, const void* to)
      : phase(in), source(from), target(to) {}

  const Gk_Observable& phase;
  const void* source;
  const void* target;
};

// What a translator reports through. Without an observable it reports nothing.
class KORM_API Gk_ObsWraper {
 public:
  static constexpr int no_total = Gk_Observable::no_total;

  constexpr Gk_ObsWraper() = default;
  explicit Gk_ObsWraper(Gk_Observable* observable) : observable_(observable) {}

  std::string_view name() const { return observable_ ? std::string_view(observable_->name) : std::string_view(); }

  // Begins the phase anew.
  void setMax(int total) const;
  void setDone(int count) const;
  void setOver() const;
  // Fires a KORMEntityMadeEvent.
  void setEntityCallback(const void* source, const void* target) const;

 private:
  Gk_Observable* observable_ = nullptr;
};

// The process-wide observables, which live as long as the framework.
class KORM_API Gk_ObservableDoc {
 public:
  // A known name gives the same observable again.
  static Gk_ObsWraper addObservable(std::string_view name, Gk_Observer::Type type);
  // The observable "/component/name"; a wrapper without one when there is none.
  static Gk_ObsWraper fetchObservable(std::string_view component, std::string_view name);
  // The observer stays the caller's; null detaches.
  static void setObserver(Gk_Observer* observer);
};
