/*
 * Reads a general label: its note, then the leaders, whose count is parameter 2.
 */
#include "entities/annotations/iges_generallabel_210.h"

#include "entities/fetch.h"

iges_generallabel_210::iges_generallabel_210(int de, iges_scan& scan)
    : NotedAnnotation(kriges::entity_type::general_label, de, scan) {
  read_with_note(scan, [&](const iges_pd_record& record) { leaders_ = kriges::read_counted_leaders(record, 2, scan); });
}
