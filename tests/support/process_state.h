#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/message.h"
#include "korm/base/events.h"
#include "korm/base/stream.h"

namespace kriges::test {

// Puts every process-wide setting back to what it was when the library was loaded.
void reset_process_state();

// A fixture that starts from the load-time settings and leaves them behind.
class FreshProcess : public testing::Test {
 protected:
  FreshProcess() { reset_process_state(); }
  ~FreshProcess() override { reset_process_state(); }
};

// The same with the engine started, as a host has it.
class StartedEngine : public FreshProcess {
 protected:
  StartedEngine();
  ~StartedEngine() override;
};

// What reaches the engine's log while this object lives.
struct CapturedLog : KORMOutputStream {
  CapturedLog();
  ~CapturedLog() override;
  void write(std::string_view more) override { text += more; }

  std::string text;
};

// The catalogue messages printed while this object lives.
struct CapturedMessages {
  CapturedMessages();
  CapturedMessages(const CapturedMessages&) = delete;
  ~CapturedMessages();

  static int record(const igmorvMesg& message);

  std::vector<int> ids;
  std::vector<std::string> texts;
};

// The texts of the assertions that the framework hears while this object lives.
struct HeardAssertions {
  std::vector<std::string> texts;
  const KORCEventBus::Listener listener{[this](const KORCEvent& event) {
    if (const auto* error = event_cast<KORMErrorEvent>(event)) texts.push_back(error->GetText());
  }};
};

}  // namespace kriges::test
