#include "host/console.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iostream>

#include "core/engine.h"
#include "core/message.h"
#include "document/document_tag.h"
#include "korm/base/errors.h"
#include "korm/exchange/events.h"

namespace host {
namespace {

constexpr std::chrono::milliseconds progress_interval{100};
constexpr int progress_width = 40;

volatile std::sig_atomic_t interrupted = 0;

// Every signal whose default ends the program, but for those that the program raises on itself by a fault, and a
// closed pipe, which main ignores: Ctrl-C, a request to end from the system or the user, a terminal that has gone, a
// timer or a limit that has run out. Each stops the work at its next poll, so that what it has begun, such as a
// staged output, is cleared away. A second one ends the program at once.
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

void on_stop_request(int signal) {
  interrupted = 1;
  std::signal(signal, SIG_DFL);
}

// A signal that the program was started to ignore, as by nohup, stays ignored.
void catch_stop_request(int signal) {
  if (std::signal(signal, on_stop_request) == SIG_IGN) std::signal(signal, SIG_IGN);
}

void catch_stop_requests() {
  for (const int signal : stop_signals) catch_stop_request(signal);
#ifdef SIGRTMIN
  // Real-time signals end the program too unless caught.
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) catch_stop_request(signal);
#endif
}

int log_message(const igmorvMesg& message) {
  IGES_System::Instance.getSink() << message.text << KORMStreamFormatter::endl;
  return 1;
}

}  // namespace

Console::Console(bool verbose)
    : verbose_(verbose),
      on_terminal_(isatty(STDERR_FILENO)),
      listener_([this](const KORCEvent& event) { on_event(event); }) {
  catch_stop_requests();
  KORMCallbackShared::SetAbortRequest([] { return interrupted != 0; });
  if (on_terminal_) Gk_ObservableDoc::setObserver(this);
  if (verbose_) {
    IGES_System::Instance.getSink().installOutputStream(this);
    IGMORV_CallbackStr messages{log_message};
    IGES_DocumentTag::init(&messages);
  }
}

Console::~Console() {
  clear_progress();
  IGES_System::Instance.getSink().installOutputStream(nullptr);
  Gk_ObservableDoc::setObserver(nullptr);
  KORMCallbackShared::SetAbortRequest({});
}

void Console::on_event(const KORCEvent& event) {
  if (const auto* warning = event_cast<KORMWarningEvent>(event)) return write("warning: " + warning->GetText() + '\n');
  if (on_terminal_)
    if (const auto* item = event_cast<KORMStartTranslateEntityEvent>(event)) show_progress(item->kind, item->index);
  if (verbose_)
    if (const auto* error = event_cast<KORMErrorEvent>(event)) write(error->GetText() + '\n');
}

void Console::onProgress(const Gk_Observable& phase) {
  if (phase.over) return clear_progress();
  show_progress(std::string_view(phase.name).substr(phase.name.rfind('/') + 1), phase.done);
}

void Console::write(std::string_view text) {
  clear_progress();
  std::cerr << text;
}

void Console::show_progress(std::string_view what, int done) {
  const auto now = std::chrono::steady_clock::now();
  if (now - last_progress_ < progress_interval) return;
  last_progress_ = now;
  std::string line = std::string(what) + ' ' + std::to_string(done);
  line.resize(progress_width, ' ');
  std::cerr << line + '\r';
  progress_shown_ = true;
}

void Console::clear_progress() {
  if (std::exchange(progress_shown_, false)) std::fprintf(stderr, "%*s\r", progress_width, "");
}

}  // namespace host
