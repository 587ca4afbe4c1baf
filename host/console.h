#pragma once

#include <chrono>
#include <string_view>

#include "korm/base/events.h"
#include "korm/base/progress.h"
#include "korm/base/stream.h"

namespace host {

// While it lives, standard error shows the warnings, the log if wanted and, on a terminal, a line of progress.
class Console : private Gk_Observer, private KORMOutputStream {
 public:
  explicit Console(bool verbose);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  ~Console() override;

 private:
  void onProgress(const Gk_Observable& phase) override;
  void write(std::string_view text) override;

  void on_event(const KORCEvent& event);
  void show_progress(std::string_view what, int done);
  void clear_progress();

  bool verbose_;
  bool on_terminal_;
  bool progress_shown_ = false;
  std::chrono::steady_clock::time_point last_progress_ = std::chrono::steady_clock::now();
  KORCEventBus::Listener listener_;
};

}  // namespace host
