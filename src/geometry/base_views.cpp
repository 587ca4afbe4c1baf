#include "geometry/base_views.h"

#include "core/diagnostics.h"

void IGES_BaseCurve::apply(const KORMMorph<KORMPoint3D>&) { kriges::report_assertion(); }

void IGES_BasePCurve::apply(const KORMMorph<KORMPoint2D>&) { kriges::report_assertion(); }

KORMBaseCurve3DHandle IGES_BaseSurface::isoCurve(bool constant_v, double value, const Gk_Domain& range) const {
  const Gk_BaseSurface3Handle surface = tag_->getGkSurface();
  return surface ? surface->isoCurve(constant_v, value, range) : KORMBaseCurve3DHandle();
}
