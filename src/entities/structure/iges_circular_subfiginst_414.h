/*
 * Holds the circle, the start angle and the step that place the instances, and answers the
 * questions that the base class asks about their number, position and scale.
 */
#pragma once

#include "entities/structure/instance_array.h"

// Instances at equal steps of angle on a circle.
class KRIGES_API iges_circular_subfiginst_414 final : public kriges::InstanceArray {
 public:
  iges_circular_subfiginst_414() = default;
  iges_circular_subfiginst_414(int de, iges_scan& scan);

  int entity_id() const override { return kriges::entity_type::circular_array; }

  // As stored, so it can be negative where position_count() answers 0.
  int numberOfEntities() const { return count_; }
  double get_X() const { return centre_.x(); }
  double get_Y() const { return centre_.y(); }
  double get_Z() const { return centre_.z(); }
  double getRadius() const { return radius_; }
  double startAngle() const { return start_angle_; }
  double deltaAngle() const { return step_angle_; }

 private:
  std::int64_t position_count() const override { return count_ < 1 ? 0 : count_; }
  iges_genpoint3 position(int index) const override;
  // The fields hold no scale, so each instance keeps the size of its definition.
  double instance_scale() const override { return 1.0; }

  int count_ = 0;
  iges_genpoint3 centre_{0.0, 0.0, 0.0};
  double radius_ = 0.0;
  double start_angle_ = 0.0;
  double step_angle_ = 0.0;
};
