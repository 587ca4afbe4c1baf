/*
 * Holds an angular dimension as read from the file, with accessors that return the stored parts
 * unchanged.
 */
#pragma once

#include "entities/annotations/annotation.h"

// An angular dimension. The first segment of each leader is an arc about the vertex (X, Y).
class KRIGES_API iges_angulardim_202 final : public kriges::NotedAnnotation {
 public:
  iges_angulardim_202() = default;
  iges_angulardim_202(int de, iges_scan& scan);

  int entity_id() const override { return kriges::entity_type::angular_dimension; }

  // Empty when the curve could not be read.
  iges_curveHandle firstWitness() const { return first_witness_; }
  iges_curveHandle secondWitness() const { return second_witness_; }
  double X() const { return x_; }
  double Y() const { return y_; }
  double Radius() const { return radius_; }
  // Empty when the file gives a pointer of 0; otherwise present, though not necessarily valid.
  iges_entityHandle firstLeader() const { return first_leader_; }
  iges_entityHandle secondLeader() const { return second_leader_; }

 private:
  // Handles, so a copy of the dimension refers to the same curves and leaders.
  iges_curveHandle first_witness_;
  iges_curveHandle second_witness_;
  double x_ = 0;
  double y_ = 0;
  double radius_ = 0;
  iges_entityHandle first_leader_;
  iges_entityHandle second_leader_;
};

using iges_angulardim_202Handle = Handle<iges_angulardim_202>;
