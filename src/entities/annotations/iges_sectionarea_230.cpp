/*
 * Fills a sectioned area from its record: boundary, pattern, then a counted list of islands.
 */
#include "entities/annotations/iges_sectionarea_230.h"

#include "entities/fetch.h"

iges_sectionarea_230::iges_sectionarea_230(int de, iges_scan& scan)
    : Annotation(kriges::entity_type::sectioned_area, de, scan) {
  read_annotation(scan, Root::Always, [&](const iges_pd_record& record) {
    exterior_ = ir_get_curve(record.get_int(1), scan);
    pattern_code_ = record.get_int(2);
    point_ = kriges::point3_at(record, 3);
    line_distance_ = record.get_double(6);
    line_angle_ = record.get_double(7);
    const int count = record.count_at(8, /*parameters_per_item=*/1);
    // With a count of 3 the pointers are parameters 9, 10 and 11. An empty result is added too.
    for (int i = 0; i < count; ++i) islands_.add(ir_get_curve(record.get_int(9 + i), scan));
  });
}
