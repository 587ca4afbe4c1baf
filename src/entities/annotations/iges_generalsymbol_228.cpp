/*
 * Reads a general symbol: its note, then a counted list of geometry and a counted list of leaders.
 */
#include "entities/annotations/iges_generalsymbol_228.h"

#include "entities/fetch.h"

namespace {

iges_entityHandle fetch_geometry(int de, iges_scan& scan) {
  if (iges_entityHandle entity = ir_get_entity(de, scan)) return entity;
  // Copious data that is not found as an entity is tried as a curve.
  if (ir_get_entity_type(de, scan) == kriges::entity_type::copious_data) return ir_get_curve(de, scan);
  return {};
}

}  // namespace

iges_generalsymbol_228::iges_generalsymbol_228(int de, iges_scan& scan)
    : NotedAnnotation(kriges::entity_type::general_symbol, de, scan) {
  read_with_note(scan, [&](const iges_pd_record& record) {
    const int count = record.count_at(2, /*parameters_per_item=*/1);
    for (int i = 0; i < count; ++i) geometry_.add(fetch_geometry(record.get_int(3 + i), scan));
    // The second list starts where the first ends: with two geometry pointers in 3 and 4, the
    // leader count is parameter 5.
    leaders_ = kriges::read_counted_leaders(record, 3 + count, scan);
  });
}
