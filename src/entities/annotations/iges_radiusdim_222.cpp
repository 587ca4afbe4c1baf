/*
 * Fills a radius dimension from its record: leader, centre and an optional second leader.
 */
#include "entities/annotations/iges_radiusdim_222.h"

#include "entities/fetch.h"

iges_radiusdim_222::iges_radiusdim_222(int de, iges_scan& scan)
    : NotedAnnotation(kriges::entity_type::radius_dimension, de, scan) {
  read_with_note(scan, [&](const iges_pd_record& record) {
    first_leader_ = kriges::read_leader(record.get_int(2), scan);
    x_ = record.get_double(3);
    y_ = record.get_double(4);
    // A zero or negative pointer leaves the second leader empty, even in form 1.
    if (form() == 1 && record.get_int(5) > 0) second_leader_ = kriges::read_leader(record.get_int(5), scan);
  });
}
