#pragma once

#include "korm/geometry/base_curve.h"
#include "korm/kernel/brep_walk.h"

namespace kriges {

// The stretch of its edge's curve that a coedge of a source runs along: C(t) over the coedge's domain, or C(-t).
struct CoedgeCurve {
  CoedgeCurve(const korm::BRepWalk& walk, const KORMIdentifier& coedge);

  // `base`, the edge's curve made in the framework, the coedge's way; empty where it is not defined.
  KORMCurve3DHandle directed(const KORMBaseCurve3DHandle& base) const;
  // The same, making the edge's curve; empty where the source does not describe it.
  KORMCurve3DHandle directed(KORMGeometryExporter* geometry) const;

  KORMIdentifier edge, curve;
  Gk_Domain domain;
  bool forward;
};

}  // namespace kriges
