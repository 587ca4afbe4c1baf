#include "geometry/conversions.h"

#include <algorithm>
#include <array>

#include "core/diagnostics.h"
#include "entities/curves/iges_bsplinecrv_126.h"
#include "entities/curves/iges_copsdata_106.h"
#include "entities/curves/iges_parsplcrv_112.h"
#include "entities/surfaces/iges_parsplsurf_114.h"
#include "entities/values/iges_point_116.h"
#include "geometry/curve_tag.h"
#include "geometry/splines.h"
#include "korm/geometry/polynomial.h"

using kriges::coincide, kriges::CopiousData, kriges::genpoint;

namespace {

using Coefficients = std::array<std::vector<double>, 3>;

// A segment whose break points leave it no range takes its number for one.
GLIB_PP_Arc segment_arc(const iges_parsplcrv_112& spline, int segment, Coefficients& scratch) {
  const int order = spline.order(segment);
  for (int axis = 0; axis < 3; ++axis) {
    scratch[axis].resize(order);
    for (int power = 0; power < order; ++power) scratch[axis][power] = spline.coefficient(segment, power)[axis];
  }
  Gk_Domain range(spline.start_par(segment), spline.end_par(segment));
  if (Gk_Func::lesseq(range.high(), range.low())) range = Gk_Domain(segment, segment + 1);
  return {order - 1, range.low(), range.high(), false, scratch[0].data(), scratch[1].data(), scratch[2].data()};
}

// The entity keeps a full block for every patch; the framework wants only the places below the orders.
GLIB_PP_Patch patch_of(const iges_parsplsurf_114& surface, int patch, int s_order, int t_order, Coefficients& scratch) {
  int row_length = 0, row_count = 0;
  surface.max_order(row_length, row_count);
  for (int axis = 0; axis < 3; ++axis) {
    scratch[axis].clear();
    for (int t_power = 0; t_power < t_order; ++t_power)
      for (const double coefficient : surface.block(patch, axis).subspan(t_power * row_length, s_order))
        scratch[axis].push_back(coefficient);
  }
  const Gk_Domain s_range(surface.start_par_s(patch), surface.end_par_s(patch));
  const Gk_Domain t_range(surface.start_par_t(patch), surface.end_par_t(patch));
  return {s_order - 1, t_order - 1, s_range, t_range, false, scratch[0].data(), scratch[1].data(), scratch[2].data()};
}

// Every point as the file lists it, each at the parameter of its place in the list: a point given again where it
// already stands holds the curve there over the stretch between the two, as it does in the file's own parameters,
// which the file's curves on a surface made of the polyline take.
std::vector<KORMPoint3D> listed_points(const CopiousData& polyline) {
  int count = polyline.getNumPoints();
  // There and back again is one segment, not a closed curve.
  if (count == 3 && coincide(polyline.point(0), polyline.point(2))) count = 2;
  std::vector<KORMPoint3D> points;
  points.reserve(std::max(count, 0));
  for (int i = 0; i < count; ++i) points.push_back(polyline.point(i));
  return points;
}

bool has_length(const std::vector<KORMPoint3D>& points) {
  return std::adjacent_find(points.begin(), points.end(),
                            [](const KORMPoint3D& a, const KORMPoint3D& b) { return !coincide(a, b); }) != points.end();
}

// Point i lies at the parameter i.
iges_126_data spline_through(std::vector<KORMPoint3D> points) {
  const int last = static_cast<int>(points.size()) - 1;
  iges_126_data data;
  data.degree = 1;
  data.closed = data.periodic = coincide(points.front(), points.back());
  data.knots.reserve(points.size() + 2);
  for (int i = -1; i <= last + 1; ++i) data.knots.push_back(std::clamp(i, 0, last));
  data.weights.assign(points.size(), 1.0);
  data.control_points = kriges::PointList<iges_genpoint3>(std::move(points));
  data.end = last;
  return data;
}

}  // namespace

// NOLINTNEXTLINE(performance-unnecessary-value-param): hosts pass the handle by value
GLIB_PP_Crv* getParSplineCurve(iges_curveHandle curve) {
  const auto spline = handle_cast<iges_parsplcrv_112>(curve);
  if (!spline || spline->get_nseg() < 1) return nullptr;
  std::vector<GLIB_PP_Arc> arcs;
  arcs.reserve(spline->get_nseg());
  Coefficients scratch;
  for (int segment = 0; segment < spline->get_nseg(); ++segment) arcs.push_back(segment_arc(*spline, segment, scratch));
  return new GLIB_PP_Crv(std::move(arcs));
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): hosts pass the handle by value
GLIB_PP_Surf* getParSplineSurface(iges_surfaceHandle surface) {
  const auto spline = handle_cast<iges_parsplsurf_114>(surface);
  if (!spline) return nullptr;
  const int count = spline->count_s() * spline->count_t();
  const int s_order = spline->max_order_s(), t_order = spline->max_order_t();
  std::vector<GLIB_PP_Patch> patches;
  patches.reserve(count);
  Coefficients scratch;
  for (int patch = 0; patch < count; ++patch) patches.push_back(patch_of(*spline, patch, s_order, t_order, scratch));
  return new GLIB_PP_Surf(spline->count_s(), spline->count_t(), std::move(patches));
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): hosts pass the handle by value
bool isValidCopiousCurve(iges_entityHandle entity) {
  const auto polyline = handle_cast<CopiousData>(entity);
  if (!polyline || !kriges::is_polyline_form(polyline->form())) return false;
  for (int i = 1; i < polyline->getNumPoints(); ++i)
    if (!coincide(polyline->point(i - 1), polyline->point(i))) return true;
  return false;
}

iges_curveHandle convertCopiousData(iges_curve* curve) {
  if (!curve) return {};
  const auto* polyline = dynamic_cast<const CopiousData*>(curve);
  if (!polyline || !kriges::is_polyline_form(curve->form())) {
    kriges::log_line("Unsupported Form, #106:DE ", curve->DE_line(), ", Form: ", curve->form());
    return {};
  }
  std::vector<KORMPoint3D> points = listed_points(*polyline);
  if (!has_length(points)) return {};
  iges_curveHandle spline = make_handle<iges_bsplinecrv_126>(spline_through(std::move(points)));
  ir_copy_entity_attributes(curve, spline);
  return spline;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): hosts pass the handle by value
iges_curveHandle makeIgesBSplineCurve(iges_curveHandle curve, const iges_point_116* point) {
  if (!point) return {};
  const KORMPoint3D location = kriges::coordinates(point->getPoint());
  if (const auto source = handle_cast<iges_bsplinecrv_126>(curve)) {
    iges_126_data data = source->data();
    for (int i = 0; i < data.control_points.size(); ++i) data.control_points.replace(i, location);
    return make_handle<iges_bsplinecrv_126>(std::move(data));
  }
  const KORMBSplineDef3D spline = IGES_CurveTag::spline_of(curve);
  if (!spline.isDefined()) return {};
  return make_handle<iges_bsplinecrv_126>(
      kriges::iges_spline_like(spline, spline.domain(), [&](const KORMPoint3D&) { return location; }));
}

iges_genpoint3 getCurveStartPoint(iges_curveHandle curve) {
  return genpoint(IGES_CurveTag(std::move(curve)).start_point());
}

iges_genpoint3 getCurveEndPoint(iges_curveHandle curve) {
  return genpoint(IGES_CurveTag(std::move(curve)).end_point());
}

iges_genpoint3 evalIgesBSplineCurve(iges_bsplinecrv_126Handle curve, double t) {
  return genpoint(IGES_CurveTag(std::move(curve)).eval(t));
}
