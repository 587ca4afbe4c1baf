/*
 * Reads a circular array from its record and works out where each instance stands.
 */
#include "entities/structure/iges_circular_subfiginst_414.h"

#include <cmath>

#include "entities/fetch.h"

iges_circular_subfiginst_414::iges_circular_subfiginst_414(int de, iges_scan& scan) : InstanceArray(de, scan) {
  read_entity(scan, [&](const iges_pd_record& record) {
    count_ = record.get_int(2);
    centre_ = kriges::point3_at(record, 3);
    radius_ = record.get_double(6);
    start_angle_ = record.get_double(7);
    step_angle_ = record.get_double(8);
    read_definition_and_list(record, 9, scan);
  });
}

iges_genpoint3 iges_circular_subfiginst_414::position(int index) const {
  // Angles are in radians. With start 0, step pi/2 and radius 2, index 1 stands 2 above the centre
  // in y.
  const double angle = start_angle_ + index * step_angle_;
  return centre_ + iges_genpoint3(radius_ * std::cos(angle), radius_ * std::sin(angle), 0.0);
}
