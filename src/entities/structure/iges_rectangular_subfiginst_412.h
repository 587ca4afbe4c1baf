/*
 * Holds the grid's counts, distances, corner and turn, and answers the base class with a number of
 * positions and the place of each.
 */
#pragma once

#include "entities/structure/instance_array.h"

// Instances on a grid that is turned about its lower left corner. The positions run up each column in turn.
class KRIGES_API iges_rectangular_subfiginst_412 final : public kriges::InstanceArray {
 public:
  iges_rectangular_subfiginst_412() = default;
  iges_rectangular_subfiginst_412(int de, iges_scan& scan);

  int entity_id() const override { return kriges::entity_type::rectangular_array; }

  double get_scale() const { return scale_; }
  double get_lx() const { return corner_.x(); }
  double get_ly() const { return corner_.y(); }
  double get_lz() const { return corner_.z(); }
  // Rows and columns are given as stored, so either can be zero or negative; position_count() then
  // answers 0.
  int numberOfRows() const { return rows_; }
  int numberOfColumns() const { return columns_; }
  // Between neighbouring rows, so along y before the turn, as deltaColumns() is along x.
  double deltaRows() const { return row_distance_; }
  double deltaColumns() const { return column_distance_; }
  double rotationAngle() const { return angle_; }

 private:
  std::int64_t position_count() const override;
  iges_genpoint3 position(int index) const override;
  double instance_scale() const override { return scale_; }

  double scale_ = 0.0;
  iges_genpoint3 corner_{0.0, 0.0, 0.0};
  int rows_ = 0;
  int columns_ = 0;
  double row_distance_ = 0.0;
  double column_distance_ = 0.0;
  // In radians, counterclockwise as seen from positive z.
  double angle_ = 0.0;
};
