#include "geometry/base_views.h"

#include "core/diagnostics.h"

void IGES_BaseCurve::apply(const KORMMorph<KORMPoint3D>&) { kriges::report_assertion(); }

void IGES_BasePCurve::apply(const KORMMorph<KORMPoint2D>&) { kriges::report_assertion(); }
