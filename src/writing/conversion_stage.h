#pragma once

#include "korm/exchange/events.h"

namespace kriges {

// Tells the host of one stage of the B-rep conversion: its start, each of its items and its end.
class ConversionStage {
 public:
  enum Nesting { HasStages, Innermost };

  ConversionStage(const char* name, int count, double weight, Nesting nesting)
      : event_(name, count, weight, nesting == Innermost) {
    KORCEventBus::Fire(event_);
  }

  // `index` counts from 0.
  void item_done(int index) const { KORMStartTranslateEntityEvent::Fire(event_.GetName(), "BRep", index + 1); }
  // Not left to the destructor: an aborted stage is not finished.
  void finish() {
    event_.SetFinished();
    KORCEventBus::Fire(event_);
  }

 private:
  KORMConversionStageEvent event_;
};

}  // namespace kriges
