#pragma once

#include <utility>

#include "core/export.h"
#include "file/iges_scan_info.h"
#include "korm/base/events.h"

// The census of a file's Directory Entries has begun.
class KRIGES_API KORMStartIgesReadEntitiesTaskEvt final : public KORMStartReadEntitiesTaskEvent {};

// The census has ended. The event describes itself as the table of what was found.
class KRIGES_API KORMEndIgesReadEntitiesTaskEvt final : public KORMEndReadEntitiesTaskEvent {
 public:
  KORMEndIgesReadEntitiesTaskEvt(iges_scan_infoHandle list, KORIResult status)
      : KORMEndReadEntitiesTaskEvent(status), list_(std::move(list)) {}

  void GetFormattedDescription(KORMOutputStream& stream) const override;

 private:
  iges_scan_infoHandle list_;
};

void send_start_read_entities_event();
void send_end_read_entities_event(const iges_scan_infoHandle& list, KORIResult status);
