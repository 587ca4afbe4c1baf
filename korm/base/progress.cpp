/*
 * Keeps one process-wide list of observables and a single observer pointer, and turns a
 * translator's reports into calls on that observer. Wrappers point straight into the list: a
 * setter changes the entry first and notifies afterwards, so the observer reads the new state.
 * Entity reports go to the event bus instead.
 */
#include "korm/base/progress.h"

#include <list>

namespace {

Gk_Observer* the_observer = nullptr;

// A list, because wrappers hold pointers to its elements and push_back on a std::list moves none
// of them; a growing vector would leave them dangling.
std::list<Gk_Observable>& observables() {
  static std::list<Gk_Observable> all;
  return all;
}

void notify(const Gk_Observable& phase) {
  if (the_observer) the_observer->onProgress(phase);
}

// Removes "/step" from the front of the path; false when the path begins otherwise.
bool take_step(std::string_view& path, std::string_view step) {
  if (!path.starts_with('/') || !path.substr(1).starts_with(step)) return false;
  path.remove_prefix(1 + step.size());
  return true;
}

}  // namespace

void Gk_ObsWraper::setMax(int total) const {
  if (!observable_) return;
  observable_->max = total;
  observable_->done = 0;
  observable_->over = false;
  notify(*observable_);
}

void Gk_ObsWraper::setDone(int count) const {
  if (!observable_) return;
  observable_->done = count;
  notify(*observable_);
}

void Gk_ObsWraper::setOver() const {
  if (!observable_) return;
  observable_->over = true;
  notify(*observable_);
}

void Gk_ObsWraper::setEntityCallback(const void* source, const void* target) const {
  if (observable_) KORCEventBus::Fire(KORMEntityMadeEvent(*observable_, source, target));
}

Gk_ObsWraper Gk_ObservableDoc::addObservable(std::string_view name, Gk_Observer::Type type) {
  // A repeated name keeps the type and counts it already has; the type passed in is then ignored.
  for (Gk_Observable& known : observables())
    if (known.name == name) return Gk_ObsWraper(&known);
  observables().push_back({.name = std::string(name), .type = type});
  return Gk_ObsWraper(&observables().back());
}

Gk_ObsWraper Gk_ObservableDoc::fetchObservable(std::string_view component, std::string_view name) {
  const std::size_t length = component.size() + name.size() + 2;  // "/component/name"
  for (Gk_Observable& known : observables()) {
    if (known.name.size() != length) continue;
    std::string_view path = known.name;
    if (take_step(path, component) && take_step(path, name) && path.empty()) return Gk_ObsWraper(&known);
  }
  return {};
}

void Gk_ObservableDoc::setObserver(Gk_Observer* observer) { the_observer = observer; }
