/*
 * Reads a grid of instances and turns an index into a place on it, first as steps along the
 * unturned grid, then rotated about the corner.
 */
#include "entities/structure/iges_rectangular_subfiginst_412.h"

#include <cmath>

#include "entities/fetch.h"
#include "entities/structure/iges_subfiginst_408.h"

iges_rectangular_subfiginst_412::iges_rectangular_subfiginst_412(int de, iges_scan& scan) : InstanceArray(de, scan) {
  read_entity(scan, [&](const iges_pd_record& record) {
    scale_ = kriges::instance_scale_at(record, 2);
    corner_ = kriges::point3_at(record, 3);
    columns_ = record.get_int(6);
    rows_ = record.get_int(7);
    column_distance_ = record.get_double(8);
    row_distance_ = record.get_double(9);
    angle_ = record.get_double(10);
    read_definition_and_list(record, 11, scan);
  });
}

std::int64_t iges_rectangular_subfiginst_412::position_count() const {
  // Widened before the product, as 100000 columns by 100000 rows would overflow an int.
  return columns_ < 1 || rows_ < 1 ? 0 : std::int64_t{columns_} * rows_;
}

iges_genpoint3 iges_rectangular_subfiginst_412::position(int index) const {
  // With 3 rows, index 4 is column 1, row 1. The index must come from below position_count(),
  // which is 0 when there are no rows to divide by.
  const int column = index / rows_, row = index % rows_;
  const double across = column * column_distance_, up = row * row_distance_;
  const double cosine = std::cos(angle_), sine = std::sin(angle_);
  return corner_ + iges_genpoint3(across * cosine - up * sine, across * sine + up * cosine, 0.0);
}
