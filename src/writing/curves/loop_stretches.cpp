/*
 * Gives each coedge its directed stretch, making an edge's base curve on first use and keeping it
 * by identifier for later coedges.
 */
#include "writing/curves/loop_stretches.h"

#include "writing/curves/coedge_curve.h"
#include "writing/curves/curve_importer.h"

namespace kriges {

Stretch Stretch::reversed() const {
  if (!curve) return *this;
  KORMCurve3DHandle back = KORMCurve3D::Create(curve->getBase(), curve->getMap());
  back->negate();
  // The reversed curve runs at -t, so a domain of [2, 5] becomes [-5, -2].
  return {back, domain.mapped(Gk_LinMap::negation())};
}

Stretch EdgeCurves::stretch_of(const KORMIdentifier& coedge) {
  const CoedgeCurve use(walk_, coedge);
  if (!use.curve.IsValid()) return {{}, use.domain};
  KORMBaseCurve3DHandle& base = curves_[use.curve];
  if (!base) base = KORMIgesCurveImporter::createGkCurve(walk_.geometry(), use.curve);
  return {use.directed(base), use.domain};
}

}  // namespace kriges
