#pragma once

#include <string>
#include <thread>

#ifndef _WIN32
#include <csignal>
#endif

namespace host {

// While it lives, a signal whose default would end the program (Ctrl-C, SIGTERM, SIGHUP and the others that a user,
// the system or a limit sends) ends it at once, also while it waits on a pipe or a FIFO: what is staged is removed,
// standard error says "SUBJECT: aborted" and the status is 1. A stop that comes once OUT is in place lets the command
// finish. Where signals cannot be taken by a thread, the work stops at its next poll instead.
class StopSignals {
 public:
  explicit StopSignals(const std::string& subject);
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;
  ~StopSignals();

 private:
  void wait_for_stops() const;

  std::string message_;
#ifndef _WIN32
  sigset_t signals_{}, previous_mask_{};
  std::thread waiter_;
#endif
};

}  // namespace host
