/*
 * Each Fire fills a local event and hands it to the event bus. The event is gone once Fire
 * returns, and the pointers in it still refer to the caller's data.
 */
#include "korm/exchange/events.h"

void KORMStartTranslateEntityEvent::Fire(const char* kind, const char* representation, int index) {
  KORMStartTranslateEntityEvent event;
  event.kind = kind;
  event.representation = representation;
  event.index = index;
  KORCEventBus::Fire(event);
}

void KORMStartTranslationTaskEvent::Fire(const std::string& source_type, const std::string& target_type, bool stacked,
                                         KORMOutputStream* log, const KORMFilePath& source_path,
                                         const KORMFilePath& target_path) {
  KORMStartTranslationTaskEvent event;
  event.source_type = source_type;
  event.target_type = target_type;
  event.stacked = stacked;
  event.log = log;
  event.source_path = source_path;
  event.target_path = target_path;
  KORCEventBus::Fire(event);
}

void KORMEndTranslationTaskEvent::Fire(KORIResult result, bool stacked) {
  KORMEndTranslationTaskEvent event(result);
  event.stacked = stacked;
  KORCEventBus::Fire(event);
}

void KORMConversionSummaryEvent::Fire(int count, int failed, void* const* objects, bool loaded) {
  KORMConversionSummaryEvent event;
  event.count = count;
  event.failed = failed;
  // Without objects the span stays empty whatever the count: 3 bodies and a null pointer give a
  // count of 3 and a span of size 0. With objects, the count must not be negative, since the cast
  // would turn it into a huge size.
  if (objects) event.objects = {objects, static_cast<std::size_t>(count)};
  event.loaded = loaded;
  KORCEventBus::Fire(event);
}
