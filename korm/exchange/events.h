#pragma once

#include <span>
#include <string>
#include <utility>

#include "korm/base/events.h"
#include "korm/base/export.h"
#include "korm/base/file.h"
#include "korm/exchange/identifier.h"

// The events of a translation. The `const char*` names in them are literals.

// A stage of `count` items that makes up `weight` of the stage around it. Fired at its start, and again once finished.
class KORM_API KORCConversionStageEvent : public KORCEvent {
 public:
  KORCConversionStageEvent(const char* name, int count, double weight) : name_(name), count_(count), weight_(weight) {}

  const char* GetName() const noexcept { return name_; }
  int GetCount() const noexcept { return count_; }
  double GetWeight() const noexcept { return weight_; }
  bool IsFinished() const noexcept { return finished_; }
  void SetFinished() noexcept { finished_ = true; }

 private:
  const char* name_;
  int count_;
  double weight_;
  bool finished_ = false;
};

class KORM_API KORMConversionStageEvent final : public KORCConversionStageEvent {
 public:
  KORMConversionStageEvent(const char* name, int count, double weight, bool innermost = false)
      : KORCConversionStageEvent(name, count, weight), innermost_(innermost) {}

  // Whether the stage's items have no stages of their own.
  bool IsInnermost() const noexcept { return innermost_; }

 private:
  bool innermost_;
};

// The item with the running number `index` of the current stage.
struct KORM_API KORMStartTranslateEntityEvent final : KORCEvent {
  static void Fire(const char* kind, const char* representation, int index);

  const char* kind = nullptr;
  const char* representation = nullptr;
  int index = 0;
};

// What an importer made of one source item. The targets are the sender's, and valid while the event is handled.
struct KORM_API KORMEndTranslateEntityEvent final : KORCEvent {
  KORMEndTranslateEntityEvent(KORIResult outcome, const KORMIdentifier& from, std::span<const KORMIdentifier> made)
      : result(outcome), source(from), targets(made) {}

  KORIResult result;
  KORMIdentifier source;
  std::span<const KORMIdentifier> targets;
};

// A translation begins; a stacked one runs inside another.
struct KORM_API KORMStartTranslationTaskEvent final : KORCStartTaskEvent {
  KORMStartTranslationTaskEvent() : KORCStartTaskEvent("Translation") {}
  static void Fire(const std::string& source_type, const std::string& target_type, bool stacked, KORMOutputStream* log,
                   const KORMFilePath& source_path, const KORMFilePath& target_path);

  std::string source_type, target_type;
  bool stacked = false;
  KORMOutputStream* log = nullptr;
  KORMFilePath source_path, target_path;
};

struct KORM_API KORMEndTranslationTaskEvent final : KORMEndTaskEvent {
  explicit KORMEndTranslationTaskEvent(KORIResult result) : KORMEndTaskEvent("Translation", result) {}
  static void Fire(KORIResult result, bool stacked);

  bool stacked = false;
};

// The bodies and assemblies of a finished load or save.
struct KORM_API KORMConversionSummaryEvent final : KORCEvent {
  // `failed` is -1 when not known; `objects` is null or holds `count` of them.
  static void Fire(int count, int failed, void* const* objects, bool loaded);

  int count = 0;
  int failed = -1;
  std::span<void* const> objects;
  bool loaded = false;
};
