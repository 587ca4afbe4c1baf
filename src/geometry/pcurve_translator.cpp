/*
 * Writes a visited B-spline as a planar IGES curve.
 */
#include "geometry/pcurve_translator.h"

#include "core/diagnostics.h"
#include "geometry/splines.h"

void IGES_PCurveTranslator::doCallback(const KORMBSCurveDef2D& curve) {
  // This is a copy, so the visited curve keeps its parameters. The map gathered by preProcessMap
  // changes the parameter; map_ then moves the control points, which are lifted into 3D.
  KORMBSplineDef2D spline = curve.getData();
  spline.apply(paramMap());
  iges_126_data data =
      kriges::iges_spline_like(spline, domain_, [&](const KORMPoint2D& uv) { return KORMPoint3D(map_.apply(uv)); });
  data.planar = 1;
  data.normal = {0, 0, 1};
  result_ = make_handle<iges_bsplinecrv_126>(std::move(data));
}

void IGES_PCurveTranslator::doCallback(const KORMEllipseDef2D&) {
  kriges::report_assertion(kriges::Check::pcurve_translator_ellipse);
}

void IGES_PCurveTranslator::doCallback(const KORMLineDef2D&) {
  kriges::report_assertion(kriges::Check::pcurve_translator_line);
}
