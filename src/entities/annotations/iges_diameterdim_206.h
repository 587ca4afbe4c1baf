/*
 * Holds a diameter dimension as read from the file; the diameter itself is not stored as a number.
 */
#pragma once

#include "entities/annotations/annotation.h"

// The diameter of an arc about the centre (X, Y).
class KRIGES_API iges_diameterdim_206 final : public kriges::NotedAnnotation {
 public:
  iges_diameterdim_206() = default;
  iges_diameterdim_206(int de, iges_scan& scan);

  int entity_id() const override { return kriges::entity_type::diameter_dimension; }

  // Either leader is empty when its pointer is 0, so the second can be missing while the first is
  // present.
  iges_entityHandle firstLeader() const { return first_leader_; }
  iges_entityHandle secondLeader() const { return second_leader_; }
  double X() const { return x_; }
  double Y() const { return y_; }

 private:
  iges_entityHandle first_leader_;
  iges_entityHandle second_leader_;
  double x_ = 0;
  double y_ = 0;
};

using iges_diameterdim_206Handle = Handle<iges_diameterdim_206>;
