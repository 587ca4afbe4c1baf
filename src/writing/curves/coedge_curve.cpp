/*
 * Works out which stretch of an edge's curve a coedge covers and which way it runs, then makes the
 * framework curve that runs that way.
 */
#include "writing/curves/coedge_curve.h"

#include "writing/curves/curve_importer.h"

namespace kriges {

// Two reversals cancel: a reversed coedge on a reversed edge gives forward true. edge must stay
// declared before curve, which is looked up from it.
CoedgeCurve::CoedgeCurve(const korm::BRepWalk& walk, const KORMIdentifier& coedge)
    : edge(walk.edge(coedge)),
      curve(walk.curve(edge)),
      domain(walk.coedge_domain(coedge)),
      forward(walk.is_coedge_forward(coedge) == walk.is_edge_forward(edge)) {}

KORMCurve3DHandle CoedgeCurve::directed(const KORMBaseCurve3DHandle& base) const {
  if (!base) return {};
  KORMCurve3DHandle directed = KORMCurve3D::Create(base, forward ? Gk_LinMap() : Gk_LinMap::negation());
  return directed && directed->isDefined() ? directed : KORMCurve3DHandle();
}

KORMCurve3DHandle CoedgeCurve::directed(KORMGeometryExporter* geometry) const {
  if (!curve.IsValid()) return {};
  return directed(KORMIgesCurveImporter::createGkCurve(geometry, curve));
}

}  // namespace kriges
