#include "host/stop_signals.h"

#include <atomic>
#include <csignal>

#include "host/staged_file.h"
#include "korm/base/errors.h"

#ifndef _WIN32
#include <pthread.h>
#include <unistd.h>
#endif

namespace host {
namespace {

// Every signal whose default ends the program, but for those that the program raises on itself by a fault, and a
// closed pipe, which main ignores: Ctrl-C, a request to end from the system or the user, a terminal that has gone, a
// timer or a limit that has run out.
constexpr int stop_signals[] = {
    SIGINT,    SIGTERM,
#ifndef _WIN32
    SIGHUP,    SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
#endif
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

#ifdef _WIN32

volatile std::sig_atomic_t interrupted = 0;

// The work stops at its next poll, which clears away what it has begun; a second stop ends the program at once.
void on_stop_request(int signal) {
  interrupted = 1;
  std::signal(signal, SIG_DFL);
}

#else

std::atomic<bool> closing = false;

// A signal that the program was started to ignore, as by nohup, stays ignored.
sigset_t stop_signal_set() {
  sigset_t set;
  sigemptyset(&set);
  const auto take = [&set](int signal) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) sigaddset(&set, signal);
  };
  for (const int signal : stop_signals) take(signal);
  // Real-time signals end the program too unless caught.
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) take(signal);
  return set;
}

// 0 for an empty set.
int first_of(const sigset_t& set) {
  for (int signal = 1; signal <= SIGRTMAX; ++signal)
    if (sigismember(&set, signal) == 1) return signal;
  return 0;
}

#endif

}  // namespace

#ifdef _WIN32

StopSignals::StopSignals(const std::string& subject) : message_(subject) {
  for (const int signal : stop_signals) std::signal(signal, on_stop_request);
  KORMCallbackShared::SetAbortRequest([] { return interrupted != 0; });
}

StopSignals::~StopSignals() { KORMCallbackShared::SetAbortRequest({}); }

#else

// The signals are blocked in this thread before the waiter starts, so that every thread but the waiter has them
// blocked.
StopSignals::StopSignals(const std::string& subject)
    : message_("iges-host: " + subject + ": aborted\n"), signals_(stop_signal_set()) {
  pthread_sigmask(SIG_BLOCK, &signals_, &previous_mask_);
  closing = false;
  if (first_of(signals_) != 0) waiter_ = std::thread([this] { wait_for_stops(); });
}

StopSignals::~StopSignals() {
  if (waiter_.joinable()) {
    closing = true;
    pthread_kill(waiter_.native_handle(), first_of(signals_));
    waiter_.join();
  }
  pthread_sigmask(SIG_SETMASK, &previous_mask_, nullptr);
}

void StopSignals::wait_for_stops() const {
  for (int signal = 0; sigwait(&signals_, &signal) == 0 && !closing;) {
    if (!StagedFile::abandon_all()) continue;
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message_.data(), message_.size());
    _exit(1);
  }
}

#endif

}  // namespace host
