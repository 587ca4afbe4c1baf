/*
 * Reads an angular dimension from its parameters: the note first, then two witness curves, the
 * vertex, the radius and two optional leaders.
 */
#include "entities/annotations/iges_angulardim_202.h"

#include "entities/fetch.h"

iges_angulardim_202::iges_angulardim_202(int de, iges_scan& scan)
    : NotedAnnotation(kriges::entity_type::angular_dimension, de, scan) {
  // For an entry of another type the callback does not run, and the members keep their defaults.
  read_with_note(scan, [&](const iges_pd_record& record) {
    first_witness_ = kriges::fetch_dimensioned_curve(record.get_int(2), scan);
    second_witness_ = kriges::fetch_dimensioned_curve(record.get_int(3), scan);
    x_ = record.get_double(4);
    y_ = record.get_double(5);
    radius_ = record.get_double(6);
    first_leader_ = kriges::read_optional_leader(record.get_int(7), scan);
    second_leader_ = kriges::read_optional_leader(record.get_int(8), scan);
  });
}
