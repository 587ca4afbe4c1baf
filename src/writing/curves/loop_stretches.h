#pragma once

#include <vector>

#include "core/export.h"
#include "korm/base/hash_map.h"
#include "korm/geometry/base_curve.h"
#include "korm/kernel/brep_walk.h"

namespace kriges {

// The stretch of a model-space curve that a coedge runs along, in the direction of the loop as it is written. A
// stretch without a curve stands for an edge that is a single point, such as a pole.
struct KRIGES_API Stretch {
  KORMCurve3DHandle curve;
  Gk_Domain domain;

  bool is_point() const { return !curve; }
  // The same points the other way.
  Stretch reversed() const;
};
using Stretches = std::vector<Stretch>;

// What the coedges of a source's face run along, each edge's curve made once: a loop that runs along an edge twice, as
// along a seam, runs along one curve both ways, and the tracer samples it once.
class KRIGES_API EdgeCurves {
 public:
  explicit EdgeCurves(const korm::BRepWalk& walk) : walk_(walk) {}
  Stretch stretch_of(const KORMIdentifier& coedge);

 private:
  const korm::BRepWalk& walk_;
  KORMHashMap<KORMIdentifier, KORMBaseCurve3DHandle> curves_;
};

}  // namespace kriges
