/*
 * Shows messages and progress on standard error while a Console lives. Warnings, errors and
 * started entities arrive as events, phases through the observer, and the log through the output
 * stream; text goes out through write, which first wipes the progress line so that the two do not
 * mix.
 */
#include "host/console.h"

#include <unistd.h>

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

int log_message(const igmorvMesg& message) {
  IGES_System::Instance.getSink() << message.text << KORMStreamFormatter::endl;
  return 1;
}

}  // namespace

Console::Console(bool verbose)
    : verbose_(verbose),
      on_terminal_(isatty(STDERR_FILENO)),
      listener_([this](const KORCEvent& event) { on_event(event); }) {
  if (on_terminal_) Gk_ObservableDoc::setObserver(this);
  if (verbose_) {
    IGES_System::Instance.getSink().installOutputStream(this);
    IGMORV_CallbackStr messages{log_message};
    IGES_DocumentTag::init(&messages);
  }
}

// The sink and the observer are cleared whatever the constructor set, since either may point to
// this object.
Console::~Console() {
  clear_progress();
  IGES_System::Instance.getSink().installOutputStream(nullptr);
  Gk_ObservableDoc::setObserver(nullptr);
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
  // Keeps what follows the last '/': "read/faces" shows as "faces". Without a '/', rfind gives
  // npos, and adding 1 wraps to 0, so the whole name stays.
  show_progress(std::string_view(phase.name).substr(phase.name.rfind('/') + 1), phase.done);
}

void Console::write(std::string_view text) {
  clear_progress();
  std::cerr << text;
}

void Console::show_progress(std::string_view what, int done) {
  const auto now = std::chrono::steady_clock::now();
  // The clock starts at construction, so nothing shows in the first 100 ms.
  if (now - last_progress_ < progress_interval) return;
  last_progress_ = now;
  std::string line = std::string(what) + ' ' + std::to_string(done);
  // The fixed width lets a short line cover a longer one before it.
  line.resize(progress_width, ' ');
  std::cerr << line + '\r';
  progress_shown_ = true;
}

void Console::clear_progress() {
  if (std::exchange(progress_shown_, false)) std::fprintf(stderr, "%*s\r", progress_width, "");
}

}  // namespace host
