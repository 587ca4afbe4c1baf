/*
 * Answers a morph of either curve view with an assertion and leaves the tag untouched.
 */
#include "geometry/base_views.h"

#include "core/diagnostics.h"

void IGES_BaseCurve::apply(const KORMMorph<KORMPoint3D>&) { kriges::report_assertion(kriges::Check::base_curve_apply); }

void IGES_BasePCurve::apply(const KORMMorph<KORMPoint2D>&) {
  kriges::report_assertion(kriges::Check::base_pcurve_apply);
}
