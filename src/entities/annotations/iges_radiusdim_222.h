#pragma once

#include "entities/annotations/annotation.h"

// The radius of an arc about the centre (X, Y). Only form 1 has a second leader.
class KRIGES_API iges_radiusdim_222 final : public kriges::NotedAnnotation {
 public:
  iges_radiusdim_222() = default;
  iges_radiusdim_222(int de, iges_scan& scan);

  int entity_id() const override { return kriges::entity_type::radius_dimension; }

  iges_entityHandle getFirstLeader() const { return first_leader_; }
  double X() const { return x_; }
  double Y() const { return y_; }
  iges_entityHandle getSecondLeader() const { return second_leader_; }

 private:
  iges_entityHandle first_leader_;
  double x_ = 0;
  double y_ = 0;
  iges_entityHandle second_leader_;
};

using iges_radiusdim_222Handle = Handle<iges_radiusdim_222>;
