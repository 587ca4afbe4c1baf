/*
 * Fills a point dimension from its record, taking the leader from parameter 2 and the curve from
 * parameter 3.
 */
#include "entities/annotations/iges_pointdim_220.h"

#include "entities/fetch.h"

iges_pointdim_220::iges_pointdim_220(int de, iges_scan& scan)
    : NotedAnnotation(kriges::entity_type::point_dimension, de, scan) {
  read_with_note(scan, [&](const iges_pd_record& record) {
    leader_ = kriges::read_leader(record.get_int(2), scan);
    curve_ = kriges::fetch_dimensioned_curve(record.get_int(3), scan);
  });
}
