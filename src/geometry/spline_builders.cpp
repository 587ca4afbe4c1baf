// The curve tag's builders for parametric splines and B-splines.

#include <algorithm>
#include <vector>

#include "core/diagnostics.h"
#include "entities/curves/iges_bsplinecrv_126.h"
#include "geometry/conversions.h"
#include "geometry/curve_tag.h"
#include "geometry/spline_split.h"
#include "geometry/splines.h"
#include "geometry/transforms.h"
#include "korm/geometry/polynomial.h"
#include "korm/geometry/spline_utils.h"

namespace {

bool has_length(const Gk_Domain& range) { return range.low() + Gk_Def::FuzzReal < range.high(); }

KORMPolygonWeight3D control_polygon(const iges_126_data& data) {
  const bool is_weighted = !data.polynomial && std::ssize(data.weights) >= data.control_points.size();
  KORMPolygonWeight3D polygon;
  polygon.reserve(data.control_points.size());
  for (int i = 0; i < data.control_points.size(); ++i)
    polygon.add(kriges::control_point(data.control_points[i], is_weighted ? data.weights[i] : 1.0));
  return polygon;
}

void settle_periodic_flag(KORMBSplineDef3D& spline, const iges_bsplinecrv_126& curve) {
  if (kriges::trusts_closed_flags())
    spline.setPeriodicFlag(curve.isClosed() != 0);
  else if (spline.isPeriodic() != (curve.isClosed() == 1))
    kriges::report_wrong_closed_flag(curve);
  // A single quadratic span can only fold back on itself.
  if (spline.degree() == 2 && spline.controlPoints().count() < 4) spline.setPeriodicFlag(false);
}

// The declared range, which a closed spline follows round its seam for as long as it runs, and an open one has only
// as far as its knots reach; the whole spline when that leaves nothing.
Gk_Domain used_range(const KORMBSplineDef3D& spline, const Gk_Domain& declared) {
  const Gk_Domain whole = spline.knots().domain();
  if (declared.isContained(whole)) return whole;
  const Gk_Domain clipped(std::max(declared.low(), whole.low()), std::min(declared.high(), whole.high()));
  const Gk_Domain& range = spline.isPeriodic() ? declared : clipped;
  return has_length(range) ? range : whole;
}

}  // namespace

KORMBSplineDef3D IGES_CurveTag::getParSpline(bool makeG1) {
  const std::unique_ptr<GLIB_PP_Crv> polynomials(getParSplineCurve(entity_));
  if (!polynomials) return {};
  KORMBSplineDef3D spline = kriges::placed(polynomials->GetGkBs3(), *entity_);
  if (!spline.isDefined()) return {};

  // The knots are the break points, unless a segment had no range of its own and was given one.
  domain_ = spline.knots().domain();
  if (!has_length({entity_->getStartParam(), entity_->getEndParam()}))
    kriges::log_line("Invalid Par. spline crv range. DE:", entity_->DE_line());
  if (makeG1) KORMBSplineDiscUtil3D(spline, Gk_Def::FuzzReal).makeG1();
  return spline;
}

KORMBSplineDef3D IGES_CurveTag::getBSpline() {
  if (igesTypeId() != BSpline || !entity_->checkValidity()) return {};
  const auto& curve = static_cast<const iges_bsplinecrv_126&>(*entity_);
  const iges_126_data& data = curve.data();
  KORMBSplineDef3D spline = kriges::clamped_spline(data.knots, data.degree, control_polygon(data));
  if (!spline.isDefined()) return {};
  settle_periodic_flag(spline, curve);
  domain_ = used_range(spline, {data.start, data.end});
  // A closed spline whose range runs round its seam more than once is built of the turns that the range takes, so
  // that the curve itself, and not only its domain, goes as far as the range.
  if (spline.isPeriodic() && domain_.length() / spline.domain().length() - Gk_Def::FuzzReal > 1)
    spline = IGES_BSplineSplitUtil3D(std::move(spline)).subset(domain_);
  return kriges::placed(std::move(spline), curve);
}

void IGES_CurveTag::removeExcessKnots(double* knots, int& knot_count, KORMPoint3D* points, double* weights,
                                      int& point_count, int degree) {
  const std::vector<int> idle = kriges::excess_knot_rows(knots, knot_count, degree, point_count);
  if (weights) kriges::drop_items(weights, 1, point_count, 1, idle);
  point_count = kriges::drop_items(points, 1, point_count, 1, idle);
}

bool IGES_CurveTag::addKnot(KORMPolygonWeight3D& points, Gk_Partition& knots, int break_index, int multiplicity) {
  return kriges::raise_break(points, knots, break_index, multiplicity);
}
