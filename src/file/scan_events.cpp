/*
 * Announces the start and end of a census on the event bus; the end event carries the list and
 * status, and builds its table only when its description is asked for.
 */
#include "file/scan_events.h"

#include "file/scan_report.h"
#include "korm/base/stream.h"

void KORMEndIgesReadEntitiesTaskEvt::GetFormattedDescription(KORMOutputStream& stream) const {
  if (!list_) return;
  KORMStreamFormatter out;
  out.installOutputStream(&stream);
  out << "----------------------------Source File Scan Summary----------------------------"
      << KORMStreamFormatter::endl;
  // Each call builds the table anew and so counts its unsupported types again.
  for (const std::string& line : kriges::census_table(list_, "Entity     No."))
    out << line << KORMStreamFormatter::endl;
}

void send_start_read_entities_event() { KORCEventBus::GetEventBus()->Send(KORMStartIgesReadEntitiesTaskEvt()); }

void send_end_read_entities_event(const iges_scan_infoHandle& list, KORIResult status) {
  KORCEventBus::GetEventBus()->Send(KORMEndIgesReadEntitiesTaskEvt(list, status));
}
