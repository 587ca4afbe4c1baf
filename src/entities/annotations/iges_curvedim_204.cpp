/*
 * Reads a curve dimension through the shared note reader, which takes parameter 1 before the
 * callback takes the rest.
 */
#include "entities/annotations/iges_curvedim_204.h"

#include "entities/fetch.h"

iges_curvedim_204::iges_curvedim_204(int de, iges_scan& scan)
    : NotedAnnotation(kriges::entity_type::curve_dimension, de, scan) {
  // The leaders sit between the two pairs of curves: 2 and 3 are measured, 6 and 7 are witnesses.
  read_with_note(scan, [&](const iges_pd_record& record) {
    first_curve_ = kriges::fetch_dimensioned_curve(record.get_int(2), scan);
    second_curve_ = kriges::fetch_dimensioned_curve(record.get_int(3), scan);
    first_leader_ = kriges::read_optional_leader(record.get_int(4), scan);
    second_leader_ = kriges::read_optional_leader(record.get_int(5), scan);
    first_witness_ = kriges::fetch_dimensioned_curve(record.get_int(6), scan);
    second_witness_ = kriges::fetch_dimensioned_curve(record.get_int(7), scan);
  });
}
