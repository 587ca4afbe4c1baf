#pragma once

#include "entities/annotations/annotation.h"

// A point dimension: a leader, and a note that a curve may enclose.
class KRIGES_API iges_pointdim_220 final : public kriges::NotedAnnotation {
 public:
  iges_pointdim_220() = default;
  iges_pointdim_220(int de, iges_scan& scan);

  int entity_id() const override { return kriges::entity_type::point_dimension; }

  iges_entityHandle getLeader() const { return leader_; }
  iges_curveHandle getCurve() const { return curve_; }

 private:
  iges_entityHandle leader_;
  iges_curveHandle curve_;
};

using iges_pointdim_220Handle = Handle<iges_pointdim_220>;
