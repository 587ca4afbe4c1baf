#include "entities/surfaces/parameter_chart.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "entities/curves/iges_bsplinecrv_126.h"
#include "entities/curves/points.h"
#include "entities/iges_curve.h"
#include "entities/surfaces/analytic_surface.h"
#include "entities/surfaces/iges_bsplinesurf_128.h"
#include "entities/surfaces/iges_conesurf_194.h"
#include "entities/surfaces/iges_offsetsurf_140.h"
#include "entities/surfaces/iges_revsurf_120.h"
#include "entities/surfaces/iges_ruledsurf_118.h"
#include "entities/surfaces/iges_sphsurf_196.h"
#include "entities/surfaces/support.h"
#include "file/entity_types.h"
#include "korm/base/tolerance.h"

namespace kriges {
namespace {

namespace type = entity_type;

constexpr int u_index = 0;
constexpr int v_index = 1;

// The chart that getBounds alone tells: bounded parameters that are no angles.
ParameterChart bounded_chart(const iges_surface& surface) {
  KORMPoint2D low, high;
  surface.getBounds(&low.x, &high.x, &low.y, &high.y);
  ParameterChart chart;
  chart.u.bounds = Gk_Domain(low.x, high.x);
  chart.v.bounds = Gk_Domain(low.y, high.y);
  return chart;
}

// An angle that turns `period` in a whole turn, starting where its bounds do.
void make_angle(ChartAxis& axis, double period) {
  axis.period = period;
  axis.seam = axis.bounds.low();
}

// A plane's parameters are lengths from a point of it, as unbounded as the plane; its bounds only size a free one.
ParameterChart plane_chart(const iges_surface& plane) {
  ParameterChart chart = bounded_chart(plane);
  chart.u.bounded = chart.v.bounded = false;
  return chart;
}

// The angle about the axis first; along the axis the surface has no end. Without a reference direction the angle
// starts where the framework's surface starts its own.
ParameterChart analytic_chart(const AnalyticSurface& surface) {
  ParameterChart chart = bounded_chart(surface);
  const KORMPoint2D turns = surface.whole_turns();
  if (turns.x > 0) make_angle(chart.u, turns.x);
  if (turns.y > 0) make_angle(chart.v, turns.y);
  return chart;
}

ParameterChart cylinder_chart(const AnalyticSurface& cylinder) {
  ParameterChart chart = analytic_chart(cylinder);
  chart.v.bounded = false;
  return chart;
}

// The apex lies where the radius, widening by the tangent of the semi-angle along the axis, is 0.
ParameterChart cone_chart(const iges_conesurf_194& cone) {
  ParameterChart chart = cylinder_chart(cone);
  if (const double widening = std::tan(cone.semi_angle_in_radians());
      chart.u.period > 0 && std::abs(widening) > Gk_Def::FuzzReal)
    chart.poles.emplace_back(v_index, -cone.get_radius() / widening);
  return chart;
}

// In the file's parameters the latitude runs from pole to pole.
ParameterChart sphere_chart(const iges_sphsurf_196& sphere) {
  ParameterChart chart = analytic_chart(sphere);
  if (chart.u.period > 0)
    for (const double pole : {chart.v.bounds.low(), chart.v.bounds.high()}) chart.poles.emplace_back(v_index, pole);
  return chart;
}

// The distance of a point from the line through two others; that of the points where the line is none.
double distance_from_line(const KORMPoint3D& point, const KORMPoint3D& from, const KORMPoint3D& to) {
  const KORMPoint3D along = to - from;
  if (!(along.Length() > 0)) return point.DistanceTo(from);
  return (point - from).VectorProduct(along).Length() / along.Length();
}

// The span of the knots of a periodic B-spline, over which it closes on itself; 0 for any other curve.
double spline_period(const iges_curve& curve) {
  if (curve.entity_id() != type::bspline_curve) return 0;
  const auto& spline = static_cast<const iges_bsplinecrv_126&>(curve);
  const std::vector<double>& knots = spline.data().knots;
  const int degree = spline.getDegree(), count = spline.getNoCtrlPts();
  if (!spline.isPeriodic() || degree < 1 || count <= degree ||
      knots.size() != std::size_t(count) + std::size_t(degree) + 1)
    return 0;
  return knots[count] - knots[degree];
}

// u runs along the generatrix, and turns as an angle where that is a circular arc, or repeats where it is a periodic
// spline; v is the angle of the turn, in radians. An end of the generatrix on the axis is a pole.
ParameterChart revolution_chart(const iges_revsurf_120& surface) {
  ParameterChart chart = bounded_chart(surface);
  make_angle(chart.v, korm::two_pi);
  const iges_curveHandle axis = surface.get_axis(), generatrix = surface.get_directrix();
  if (!axis || !generatrix) return chart;
  if (generatrix->entity_id() == type::circular_arc) make_angle(chart.u, korm::two_pi);
  if (const double period = spline_period(*generatrix); period > 0) make_angle(chart.u, period);
  const auto placed = [](const iges_curve& curve, const iges_genpoint3& point) {
    return coordinates(placed_by(curve, point));
  };
  const KORMPoint3D from = placed(*axis, axis->getStartPoint()), to = placed(*axis, axis->getEndPoint());
  const auto on_axis = [&](const iges_genpoint3& end) {
    return distance_from_line(placed(*generatrix, end), from, to) <= Gk_Def::FuzzPos;
  };
  if (on_axis(generatrix->getStartPoint())) chart.poles.emplace_back(u_index, chart.u.bounds.low());
  if (on_axis(generatrix->getEndPoint())) chart.poles.emplace_back(u_index, chart.u.bounds.high());
  return chart;
}

// v runs from the first rail to the second; a rail that is a point is a pole.
ParameterChart ruled_chart(const iges_ruledsurf_118& surface) {
  ParameterChart chart = bounded_chart(surface);
  const auto is_point = [](const iges_entityHandle& rail) { return rail && rail->entity_id() == type::point; };
  if (is_point(surface.get_first_entity())) chart.poles.emplace_back(v_index, chart.v.bounds.low());
  if (is_point(surface.get_second_entity())) chart.poles.emplace_back(v_index, chart.v.bounds.high());
  return chart;
}

// What one direction of a B-spline net is: how many control points it has and how far apart in the array.
struct NetDirection {
  std::span<const double> knots;
  int degree = 0;
  int count = 0;

  bool is_sound() const {
    return degree > 0 && count > degree && knots.size() == std::size_t(count) + std::size_t(degree) + 1;
  }
  double low() const { return knots[degree]; }
  double high() const { return knots[count]; }
  // Whether the spline takes its end control points at the end of its knots.
  bool clamped_at_low() const { return knots[0] == knots[degree]; }
  bool clamped_at_high() const { return knots[count] == knots[count + degree]; }
};

// Whether the control points from `first`, `step` apart in the net, `count` of them, are one point.
bool is_collapsed(std::span<const double> coordinates, std::size_t first, std::size_t step, int count) {
  const KORMPoint3D start(&coordinates[3 * first]);
  for (int k = 1; k < count; ++k)
    if (!KORMPoint3D(&coordinates[3 * (first + k * step)]).IsWithinTolerance(start, Gk_Def::FuzzPos)) return false;
  return true;
}

// A periodic parameter turns over its knots' span; an end of a clamped net whose control points are one is a pole.
// The net holds its points with v running fastest.
ParameterChart spline_chart(const iges_bsplinesurf_128& surface) {
  ParameterChart chart = bounded_chart(surface);
  const NetDirection u{surface.u_knots(), surface.getDegreeU(), surface.getIndexU()};
  const NetDirection v{surface.v_knots(), surface.getDegreeV(), surface.getIndexV()};
  if (!u.is_sound() || !v.is_sound() || surface.coordinates().size() != 3 * std::size_t(u.count) * v.count)
    return chart;
  if (surface.isPeriodicU()) make_angle(chart.u, u.high() - u.low());
  if (surface.isPeriodicV()) make_angle(chart.v, v.high() - v.low());
  const std::span<const double> points = surface.coordinates();
  const std::size_t rows = v.count;
  if (u.clamped_at_low() && is_collapsed(points, 0, 1, v.count)) chart.poles.emplace_back(u_index, u.low());
  if (u.clamped_at_high() && is_collapsed(points, (u.count - 1) * rows, 1, v.count))
    chart.poles.emplace_back(u_index, u.high());
  if (v.clamped_at_low() && is_collapsed(points, 0, rows, u.count)) chart.poles.emplace_back(v_index, v.low());
  if (v.clamped_at_high() && is_collapsed(points, rows - 1, rows, u.count)) chart.poles.emplace_back(v_index, v.high());
  return chart;
}

// Whether parameters from `low` to `high` lie within the axis's bounds, give or take `slack`.
bool within(const ChartAxis& axis, double low, double high, double slack) {
  const double from = std::min(axis.bounds.low(), axis.bounds.high()) - slack - Gk_Def::FuzzKnot;
  const double to = std::max(axis.bounds.low(), axis.bounds.high()) + slack + Gk_Def::FuzzKnot;
  return !axis.bounded || (low >= from && high <= to);
}

// How far to move parameters from `low` to `high` by whole periods to bring them within the bounds.
double shift_along(const ChartAxis& axis, double low, double high, double slack) {
  const double from = axis.bounds.low() - slack, to = axis.bounds.high() + slack;
  if (!(axis.period > 0) || (low >= from && high <= to)) return 0;
  const double shift = -axis.period * std::floor((low - from) / axis.period);
  return high + shift <= to ? shift : 0;
}

}  // namespace

bool ParameterChart::may_hold(const KORMBox2D& box, KORMPoint2D slack) const {
  if (box.isEmpty()) return true;
  return within(u, box.low().x, box.high().x, slack.x) && within(v, box.low().y, box.high().y, slack.y);
}

KORMPoint2D ParameterChart::shift_into(const KORMBox2D& box, KORMPoint2D slack) const {
  if (box.isEmpty()) return {};
  return {shift_along(u, box.low().x, box.high().x, slack.x), shift_along(v, box.low().y, box.high().y, slack.y)};
}

namespace {

ParameterChart chart_by_kind(const iges_surface& surface) {
  switch (surface.entity_id()) {
    case type::plane:
    case type::plane_surface: return plane_chart(surface);
    case type::cylindrical_surface: return cylinder_chart(static_cast<const AnalyticSurface&>(surface));
    case type::conical_surface: return cone_chart(static_cast<const iges_conesurf_194&>(surface));
    case type::spherical_surface: return sphere_chart(static_cast<const iges_sphsurf_196&>(surface));
    case type::toroidal_surface: return analytic_chart(static_cast<const AnalyticSurface&>(surface));
    case type::surface_of_revolution: return revolution_chart(static_cast<const iges_revsurf_120&>(surface));
    case type::ruled_surface: return ruled_chart(static_cast<const iges_ruledsurf_118&>(surface));
    case type::bspline_surface: return spline_chart(static_cast<const iges_bsplinesurf_128&>(surface));
    case type::offset_surface:
      if (const iges_surfaceHandle base = static_cast<const iges_offsetsurf_140&>(surface).get_orig_surface())
        return chart_of(*base);
      return {};
    default: return bounded_chart(surface);
  }
}

}  // namespace

ParameterChart chart_of(const iges_surface& surface) {
  ParameterChart chart = chart_by_kind(surface);
  chart.shared = has_shared_parameters(surface);
  mark_moves(surface, chart);
  return chart;
}

// The analytic surfaces have a form without reference direction; their parametric form carries it.
bool has_shared_parameters(const iges_surface& surface) {
  switch (surface.entity_id()) {
    case type::plane: return false;
    case type::plane_surface:
    case type::cylindrical_surface:
    case type::conical_surface:
    case type::spherical_surface:
    case type::toroidal_surface: return surface.form() == 1;
    case type::offset_surface: {
      const iges_surfaceHandle base = static_cast<const iges_offsetsurf_140&>(surface).get_orig_surface();
      return !base || has_shared_parameters(*base);
    }
    default: return true;
  }
}

}  // namespace kriges
