/*
 * Writes a bounded IGES surface large enough for one face from a plane, a revolution, a sweep, a
 * cone, a sphere or a torus. The writers work on the shared frame: they find the stretch to cover
 * from its span or, for want of width, from the box of the edges. They then settle the sense,
 * compose the change of parameters into the map and make the entity. The sense has to come first,
 * because it is read off the map's orientation and then decides which way the written ranges run.
 * As each conversion alters the frame, a frame serves for one conversion only.
 */
#include "writing/surfaces/finite_surface.h"

#include <algorithm>
#include <cmath>

#include "core/diagnostics.h"
#include "entities/curves/points.h"
#include "entities/surfaces/iges_plane_108.h"
#include "entities/surfaces/iges_tabcyl_122.h"
#include "writing/curves/curve_entities.h"

KORMPoint3D evalConeAxial(const Gk_Cone3Def& cone, const KORMPoint2D& axial) {
  kriges::verify(cone.sine() >= 0 && cone.cosine() >= 0);
  const KORMEllipseDef3D& base = cone.base();
  const double radius = base.majorRadius();
  const KORMPoint3D foot = base.eval(korm::two_pi - axial.y);
  const KORMPoint3D generator = (foot - base.center()) * (cone.sine() / radius) - base.normal() * cone.cosine();
  return foot + generator.Normalized() * (radius * axial.x / cone.cosine());
}

// The height over the base plane gives the depth, with its sign changed: 3 below a base of radius
// 2 is 1.5. The angle is taken after dropping the point into the base plane. On the axis there is
// no angle to find, so the base circle's 0 stands in and 2π is answered.
KORMPoint2D invertConeAxial(const Gk_Cone3Def& cone, const KORMPoint3D& point) {
  kriges::verify(cone.sine() >= 0 && cone.cosine() >= 0);
  const KORMEllipseDef3D& base = cone.base();
  const double height = (point - base.center()) * base.normal();
  const KORMPoint3D in_base_plane = point - base.normal() * height;
  const double angle = in_base_plane.IsWithinTolerance(base.center()) ? 0 : base.invert(in_base_plane);
  return {-height / base.majorRadius(), korm::two_pi - angle};
}

namespace kriges {
namespace {

constexpr const char* plane_rejected = "Plane face with zero width rejected";

iges_surfaceHandle reject(const char* message) {
  log_line(message);
  return {};
}

// The margin is a share of the length, so a range of zero length gains nothing. That is why the
// plane and sweep writers test their span again after widening.
Gk_Domain widened(Gk_Domain range) {
  range.expand(range.length() / 2);
  return range;
}

// The stretch of a generatrix or directrix that is sure to hold a face that was found to reach over `extent`.
Gk_Domain profile_range(const KORMBaseCurve3D& curve, const Gk_Domain& extent) {
  // A line goes on beyond what was measured, so a margin is enough. On a circle or an ellipse the
  // parameters of a few points need not bracket the arc between them, so the whole turn is taken.
  switch (curve.GetKORMCurveType()) {
    case KORMCurveType::Line: return widened(extent);
    case KORMCurveType::Circle:
    case KORMCurveType::Ellipse: return {0, korm::two_pi};
    default: return has_length(curve.principalRange()) ? curve.principalRange() : extent;
  }
}

// Where the plane meets the first axis that it is not parallel to.
KORMPoint3D intercept(const KORMPoint3D& normal, double offset) {
  KORMPoint3D point;
  // Only x and y are tested and z is what remains, so the normal must not be null. For the normal
  // (0, 0, 1) and the offset 5 the loop stops at z, which becomes 5.
  int axis = 0;
  while (axis < 2 && std::abs(normal[axis]) <= Gk_Def::FuzzReal) ++axis;
  point[axis] = offset / normal[axis];
  return point;
}

// Half the angle of the tube's arc that lies on one side of the axis; nothing for a torus that cannot be.
std::optional<double> half_angle_of(const FiniteSurface::Torus& torus) {
  // The negated comparisons also turn away values that are not numbers. Off a ring, the arc ends
  // where the tube meets the axis: with radii 1 and 2 the cosine is 0.5, which gives π/3 for a
  // lemon and 2π/3 for the other kind.
  if (!(torus.minor_radius > 0)) return std::nullopt;
  if (torus.type == Gk_Torus3Def::Ring) return korm::pi;
  const double cosine = torus.major_radius / torus.minor_radius;
  if (!(std::abs(cosine) <= 1)) return std::nullopt;
  return torus.type == Gk_Torus3Def::Lemon ? std::acos(cosine) : korm::pi - std::acos(cosine);
}

}  // namespace

// Works on a copy, so the frame's own span stays as it is. An empty box adds nothing, and the
// caller then sees the same lack of width as before.
template <class Definition>
Gk_Span FiniteSurface::with_edge_box(Gk_Span span, const Definition& surface) const {
  if (!edge_box_.isEmpty())
    for (const KORMPoint3D& corner : edge_box_.corners()) span.extend(surface.invert(corner));
  return span;
}

// Answers the rectangle that the face needs, its u range running as the written surface does; nothing when it has no
// width.
std::optional<Gk_Span> FiniteSurface::map_unit_square_onto(const Gk_Plane3Def& plane) {
  if (!plane.isDefined()) return std::nullopt;
  Gk_Span span = frame_.own_span();
  if (span.isDegenerate()) {
    span = with_edge_box(span, plane);
    span = {widened(span.u()), widened(span.v())};
  }
  if (span.isDegenerate()) return std::nullopt;
  // Must precede the two steps below: `directed` reads the settled sense, and composing a reversed
  // range changes the map's orientation, which this call compares. For u from 2 to 6 on a surface
  // turned over, the written 0 falls on 6 and the written 1 on 2.
  frame_.toggle_by_map(forward_);
  span.u() = directed(span.u(), frame_.same_sense);
  frame_.map.compose(Gk_BiLinMap(unit_range.mapTo(span.u()), unit_range.mapTo(span.v())));
  return span;
}

iges_surfaceHandle FiniteSurface::plane_as_sweep(const Gk_Plane3Def& plane) {
  const std::optional<Gk_Span> span = map_unit_square_onto(plane);
  if (!span) return reject(plane_rejected);
  const Gk_Domain &u = span->u(), &v = span->v();
  const KORMPoint3D start = plane.eval({u.low(), v.low()}), end = plane.eval({u.high(), v.low()});
  // A range may have length in parameters and still be too short in space to make a directrix.
  if (start.DistanceTo(end) < Gk_Def::FuzzPos) return reject(plane_rejected);
  // The directrix runs along u at the low end of v, and the third corner ends the generatrix that
  // leaves from `start`. Both written parameters thus go from 0 to 1, as the map composed above
  // expects.
  return make_handle<iges_tabcyl_122>(write_segment(start, end, settings_), genpoint(plane.eval({u.low(), v.high()})),
                                      iges_xform_124Handle());
}

iges_surfaceHandle FiniteSurface::plane_as_plane(const Gk_Plane3Def& plane) {
  // The rectangle itself is not needed here, but the call checks the width and settles the sense
  // that the normal below depends on.
  if (!map_unit_square_onto(plane)) return reject(plane_rejected);
  constexpr double symbol_size = 1, extent = 1;
  const KORMPoint3D normal = frame_.same_sense ? plane.normal() : -plane.normal();
  // Taken with the normal as written, so that both sides of the plane's equation change sign
  // together. A plane at z = 5 turned over has the normal (0, 0, -1) and the offset -5, and still
  // meets the axis at 5.
  const double offset = normal * plane.origin();
  const auto written = make_handle<iges_plane_108>(
      normal.x, normal.y, normal.z, offset, iges_xform_124Handle(), iges_curveHandle(),
      make_handle<iges_genpoint3>(genpoint(intercept(normal, offset))), symbol_size, extent);
  written->set_iges_status(IGES_PHYSICALLY_DEPENDENT);
  return written;
}

iges_surfaceHandle FiniteSurface::spun(const Gk_SpunSurface3Def& spun) {
  if (!spun.isDefined()) return {};
  // Only u is tested, yet both ranges are replaced: the generatrix gets a stretch sure to hold the
  // face, the angle a full turn.
  if (!has_length(frame_.span.u())) {
    frame_.span = {profile_range(*spun.spinCurve(), with_edge_box(frame_.span, spun).u()), Gk_Domain(0, korm::two_pi)};
    // The ranges just found are the definition's, while the frame keeps its span in the face's
    // parameters. Without this step `own_span` would take back a map that was never applied.
    frame_.span.apply(frame_.map);
  }
  if (frame_.span.isDegenerate()) return reject("Spun face with zero width rejected");
  return convert_spun(spun, frame_, forward_, settings_);
}

iges_surfaceHandle FiniteSurface::swept(const Gk_SweptSurface3Def& swept) {
  if (!swept.isDefined()) return {};
  // Lack of width in either direction replaces both ranges. Along the sweep there is no natural
  // end, so the reach of the edges is widened.
  if (frame_.span.isDegenerate()) {
    const Gk_Span extent = with_edge_box(frame_.span, swept);
    frame_.span = {profile_range(*swept.curve(), extent.u()), widened(extent.v())};
    frame_.span.apply(frame_.map);
  }
  if (frame_.span.isDegenerate()) return reject("Sweep face with zero width rejected");
  return convert_swept(swept, frame_, forward_, settings_);
}

// In the cone's own u. A face that comes near the apex may reach it, and nothing lies beyond.
Gk_Domain FiniteSurface::cone_range_of_edges(const Gk_Cone3Def& cone) const {
  if (edge_box_.isEmpty()) return {};
  Gk_Domain depths;
  for (const KORMPoint3D& corner : edge_box_.corners()) depths.extend(invertConeAxial(cone, corner).x);
  if (!cone.isCylinder()) {
    // Going deeper widens the cone, so the apex lies at the low end. With a base radius of 2 and
    // equal sine and cosine it is at depth -1: a widened range that starts at -1.2 is cut to start
    // at -1.
    const Gk_Domain wide = widened(depths);
    const double apex = invertConeAxial(cone, cone.getApex()).x;
    if (apex > wide.low()) depths = {apex, wide.high()};
  }
  // Depth and the cone's own u are different measures, so each end is converted by way of a point
  // on one generator.
  const auto own = [&](double depth) { return cone.invert(evalConeAxial(cone, {depth, 0})).x; };
  return {own(depths.low()), own(depths.high())};
}

iges_surfaceHandle FiniteSurface::cone(const Gk_Cone3Def& cone) {
  if (!cone.isDefined()) return {};
  if (!cone.base().isCircle() && cone.isCylinder()) {
    // The sweep has parameters of its own, so the map must lead from those before `swept` reads
    // the span through it.
    frame_.map.compose(Gk_Cone3Def::fromSwept());
    return swept(cone.swept());
  }
  Gk_Domain u = frame_.own_span().u();
  if (!has_length(u)) u = cone_range_of_edges(cone);
  if (!cone.base().isCircle()) return has_length(u) ? convert_net(cone.net(u), frame_, forward_) : iges_surfaceHandle();
  frame_.toggle_by_map(forward_);
  // Turned over, the generatrix is drawn from its far end, which reverses the normal of the
  // revolution. The map takes the same reversed range, so parameters and points still agree.
  u = directed(u, frame_.same_sense);
  const KORMPoint3D start = cone.eval({u.low(), 0}), end = cone.eval({u.high(), 0});
  // Put as a negation so that a distance that is not a number ends here too.
  if (!(start.DistanceTo(end) >= Gk_Def::FuzzPos)) return {};
  frame_.map.compose(Gk_BiLinMap(unit_range.mapTo(u), Gk_LinMap()));
  return make_full_turn(cone.base().center(), cone.base().normal(), write_segment(start, end, settings_));
}

// The generatrix of a sphere or a torus, whose v is the angle on `circle`, from `top` down to `top` less twice the
// half angle. The 120 has the two parameters the other way round, so it keeps the normal by running down that angle.
iges_curveHandle FiniteSurface::meridian(const KORMEllipseDef3D& circle, double half_angle, double top) {
  // Has to come before `v` is directed. For a sphere v then runs from π/2 to -π/2, or from -π/2 to
  // π/2 when turned over, while the written arc goes from 0 to π either way.
  frame_.toggle_by_map(forward_);
  const Gk_Domain arc(0, 2 * half_angle);
  const Gk_Domain v = directed(Gk_Domain(top, top - 2 * half_angle), frame_.same_sense);
  if (!has_length(arc)) return {};
  frame_.map.compose(Gk_BiLinMap(Gk_LinMapExt(false), Gk_LinMapExt(arc.mapTo(v), true)));

  KORMCurveDerivatives3D start(1);
  circle.eval(v.low(), &start);
  // The derivative points to growing angles, but in the same sense the arc runs down them, hence
  // the sign. On a circle it is square to the radius and as long, so it can serve as the second
  // axis, with parameter 0 at the start point.
  const KORMPoint3D onwards = frame_.same_sense ? -start.derivative(1) : start.derivative(1);
  return write_ellipse({circle.center(), start.location() - circle.center(), onwards}, arc, settings_);
}

iges_surfaceHandle FiniteSurface::sphere(const KORMPoint3D& centre, const KORMPoint3D& to_equator,
                                         const KORMPoint3D& to_pole) {
  return make_full_turn(centre, to_pole, meridian({centre, to_equator, to_pole}, korm::half_pi, korm::half_pi));
}

iges_surfaceHandle FiniteSurface::torus(const Torus& torus) {
  const std::optional<double> half_angle = half_angle_of(torus);
  if (!half_angle) return {};
  const KORMPoint3D axis = torus.axis.Normalized(), outwards = (torus.reference * torus.major_radius).Normalized();
  // With radii 1 and 2 a lemon's tube centre lies 1 beyond the axis. Its arc comes back across,
  // reaches 1 outwards and meets the axis at ±π/3.
  const double tube_distance = torus.type == Gk_Torus3Def::Lemon ? -torus.major_radius : torus.major_radius;
  const KORMEllipseDef3D tube(torus.centre + outwards * tube_distance, outwards * torus.minor_radius,
                              axis * torus.minor_radius);
  // The tube of a ring closes: it starts where the face's span does, at the face's seam.
  const Gk_Domain around = frame_.own_span().v();
  const bool closes = torus.type == Gk_Torus3Def::Ring && makes_whole_turn(around);
  // The larger end is taken because the span may run either way: from 1 to 1 + 2π, the arc starts
  // at 1 + 2π and goes down to 1. Otherwise it lies evenly about the outward direction.
  const double top = closes ? std::max(around.low(), around.high()) : *half_angle;
  return tube.isDefined() ? make_full_turn(torus.centre, axis, meridian(tube, *half_angle, top)) : iges_surfaceHandle();
}

}  // namespace kriges
