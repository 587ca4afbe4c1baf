/*
 * Evaluates, inverts, moves and cuts planes, cones with cylinders as their special case,
 * ellipsoids and tori, each given by a frame and sizes. Evaluation rests on Spoke, which sweeps a
 * radius through an angle, and yields the point with its first and second derivatives in closed
 * form. Inversion finds the angles directly and, where the sections may be elliptical, refines
 * them by descent. The isoparametric curves, the poles and the spline nets must all follow the
 * same parameters as eval, so a change to eval has to be carried through to them.
 */
#include <algorithm>
#include <cmath>

#include "korm/geometry/nearest.h"
#include "korm/geometry/surface_parts.h"
#include "korm/geometry/surfaces.h"

using korm::pi;
using korm::pole_at;

namespace {

void fill(Gk_Flat3* flat, const KORMPoint3D& location, const KORMPoint3D& du, const KORMPoint3D& dv,
          const KORMPoint3D& duu, const KORMPoint3D& duv, const KORMPoint3D& dvv) noexcept {
  flat->location = location;
  flat->du = du;
  flat->dv = dv;
  flat->duu = duu;
  flat->duv = duv;
  flat->dvv = dvv;
  // Reset too, so that a flat used a second time keeps nothing of its last surface.
  flat->flipped = false;
}

// The radius of an ellipse at an angle, and its derivative.
struct Spoke {
  Spoke(const KORMPoint3D& a, const KORMPoint3D& b, double angle) noexcept {
    const double cosine = std::cos(angle), sine = std::sin(angle);
    radius = a * cosine + b * sine;
    // Differentiating once more gives the negated radius, so the surfaces below take their second
    // derivatives from that.
    tangent = b * cosine - a * sine;
  }
  Spoke(const KORMEllipseDef3D& ellipse, double angle) noexcept
      : Spoke(ellipse.majorAxis(), ellipse.minorAxis(), angle) {}

  KORMPoint3D radius, tangent;
};

// The angle at which the ellipse's radius points at `point`, seen along its normal.
double angle_towards(const KORMEllipseDef3D& ellipse, const KORMPoint3D& point) noexcept {
  // The coordinates are counted in axis lengths, so the angle is the ellipse's parameter and not
  // the one a protractor would show. With axes 4 and 2 along x and y, the point (2.83, 1.41) has
  // unit coordinates of about (0.71, 0.71) and so the angle pi/4.
  const KORMPoint2D unit = korm::coordinates_in(ellipse.majorAxis(), ellipse.minorAxis(), point - ellipse.center());
  return Gk_Func::atan2(unit.y, unit.x);
}

// A reflection reverses the angle, so that the normal goes on pointing outwards.
KORMEllipseDef3D moved_keeping_its_turn(KORMEllipseDef3D ellipse, const KORMMorph3D& morph) noexcept {
  ellipse.apply(morph);
  // With the minor axis negated, the point that was at angle 0.5 is found at -0.5 after a
  // reflection.
  return morph.isReflection() ? KORMEllipseDef3D(ellipse.center(), ellipse.majorAxis(), -ellipse.minorAxis()) : ellipse;
}

// The line of constant v through the base. As eval is linear in u, the line's parameter is the
// surface's u.
KORMLineDef3D generator(const Gk_Cone3Def& cone, double angle) noexcept {
  Gk_Flat3 flat;
  cone.eval({0, angle}, &flat);
  return {flat.location, flat.du};
}

// The u at which the size in eval falls to zero. With radius 2, sine 0.5 and scale 1 it is -2 /
// 0.5 = -4, where the widening of 0.25 gives 1 + 0.25 * -4 = 0. A cylinder has a sine of zero, so
// it must be ruled out before the call.
double apex_parameter(const Gk_Cone3Def& cone) noexcept {
  return -cone.base().majorRadius() / (cone.scale() * cone.sine());
}

}  // namespace

// The v axis is the normal crossed with the u axis, so u, v and the normal form a right-handed
// frame.
Gk_Plane3Def::Gk_Plane3Def(const KORMPoint3D& origin, const KORMPoint3D& normal) noexcept
    : origin_(origin), u_axis_(korm::perpendicular_to(normal)), v_axis_(normal.Normalized().VectorProduct(u_axis_)) {}

KORMPoint3D Gk_Plane3Def::eval(const KORMPoint2D& uv, Gk_Flat3* flat) const noexcept {
  const KORMPoint3D point = origin_ + u_axis_ * uv.x + v_axis_ * uv.y;
  if (flat) fill(flat, point, u_axis_, v_axis_, {}, {}, {});
  return point;
}

KORMPoint2D Gk_Plane3Def::invert(const KORMPoint3D& point) const noexcept {
  return korm::coordinates_in(u_axis_, v_axis_, point - origin_);
}

// Both axes are mapped as they are, not rebuilt from a normal, so a point keeps its u and v when
// it moves with the plane.
void Gk_Plane3Def::apply(const KORMMorph3D& morph) noexcept {
  *this = {morph.mapPoint(origin_), morph.mapVector(u_axis_), morph.mapVector(v_axis_)};
}

KORMBaseCurve3DHandle Gk_Plane3Def::isoCurve(bool constant_v, double value) const {
  // The line starts where the other parameter is zero and runs along that parameter's axis, so its
  // own parameter agrees with the surface's.
  return constant_v ? make_handle<KORMLine3D>(eval({0, value}), u_axis_)
                    : make_handle<KORMLine3D>(eval({value, 0}), v_axis_);
}

KORMPoint3D Gk_Cone3Def::getApex() const noexcept {
  // A cylinder has no apex and would divide by zero here; it answers with the centre of its base.
  return isCylinder() ? base_.center() : base_.center() + base_.normal() * (base_.majorRadius() * cosine_ / sine_);
}

KORMPoint3D Gk_Cone3Def::eval(const KORMPoint2D& uv, Gk_Flat3* flat) const noexcept {
  const Spoke spoke(base_, uv.y);
  // How much the section grows, as a share of the base, for each unit of u. It is constant, so a
  // section keeps the base's proportions at any height.
  const double widening = isCylinder() ? 0 : scale_ * sine_ / base_.majorRadius();
  const double size = 1 + widening * uv.x;
  // A growing u runs against the base's normal, and with a positive sine the cone widens that way.
  const KORMPoint3D descent = base_.normal() * (-scale_ * cosine_);
  const KORMPoint3D point = base_.center() + spoke.radius * size + descent * uv.x;
  if (flat)
    fill(flat, point, spoke.radius * widening + descent, spoke.tangent * size, {}, spoke.tangent * widening,
         spoke.radius * -size);
  return point;
}

KORMPoint2D Gk_Cone3Def::invert(const KORMPoint3D& point) const noexcept {
  const double angle = angle_towards(base_, point);
  KORMPoint2D uv(generator(*this, angle).invert(point), angle);
  if (!isCylinder()) {
    // Beyond the apex the generators come out on the opposite side.
    const double opposite = Gk_Domain::fullTurn().principalParam(angle + pi);
    const KORMPoint2D beyond(generator(*this, opposite).invert(point), opposite);
    // The size in eval is negative there, so the point is reached from the angle half a turn away.
    // The second candidate must be nearer by more than FuzzReal, so that rounding does not flip
    // the answer at the apex, where both fit.
    if (eval(beyond).DistanceTo(point) < eval(uv).DistanceTo(point) - Gk_Def::FuzzReal) uv = beyond;
  }
  // On an elliptical base the nearest point need not lie at the angle that the point is seen at,
  // so the pair found is only a start for the descent.
  return base_.isCircle() ? uv : korm::descend_on(*this, span(), point, uv);
}

void Gk_Cone3Def::apply(const KORMMorph3D& morph) noexcept {
  // Only the base and the scale change; the sine and cosine of the opening stay, which holds for a
  // motion with a uniform stretch.
  base_ = moved_keeping_its_turn(base_, morph);
  scale_ *= korm::stretch_of(morph);
}

KORMDynamicArray<Gk_SurfacePole> Gk_Cone3Def::getPoles() const {
  if (isCylinder()) return {};
  // The false says that the pole is a line of constant u, as in isoCurve. On the ellipsoid and the
  // torus the poles are lines of constant v.
  return {pole_at(*this, false, apex_parameter(*this))};
}

KORMBaseCurve3DHandle Gk_Cone3Def::isoCurve(bool constant_v, double value) const {
  if (constant_v) return make_handle<KORMLine3D>(generator(*this, value));
  Gk_Flat3 flat(2);
  eval({value, 0}, &flat);
  // At v = 0, dvv is the negated major radius of the section and dv its minor one. Adding dvv to
  // the point therefore leads to the section's centre.
  return make_handle<KORMEllipse3D>(flat.location + flat.dvv, -flat.dvv, flat.dv);
}

// Each circle of constant u is the base scaled about its centre and moved down the axis, which a rational spline
// takes exactly by its control points with their weights unchanged.
KORMBSplineNetDef3D Gk_Cone3Def::net(const Gk_Domain& along) const {
  // The range may be given downwards, but the knots have to ascend.
  const Gk_Domain ascending(std::min(along.low(), along.high()), std::max(along.low(), along.high()));
  // A line along x with unit speed: the x of each control point is the u of a row, and its knots
  // serve as the surface's knots in u.
  const KORMSplineCurve<KORMPoint3D> generator = KORMLineDef3D(KORMPoint3D(), KORMPoint3D(1, 0, 0)).bspline(ascending);
  const KORMSplineCurve<KORMPoint3D> around = base_.bspline(span().v());
  const double widening = isCylinder() ? 0 : scale_ * sine_ / base_.majorRadius();
  const KORMPoint3D descent = base_.normal() * (-scale_ * cosine_);
  const KORMPoint3D& centre = base_.center();
  KORMPolygonWeight3D points;
  points.reserve(generator.controlPoints().size() * around.controlPoints().size());
  for (const KORMWeightPoint3D& row : generator.controlPoints()) {
    const double u = row.GetCoords().x;
    // The inner loop runs around the base, so the points are stored row by row, with v changing
    // fastest.
    for (const KORMWeightPoint3D& point : around.controlPoints())
      points.emplace_back(centre + (point.GetCoords() - centre) * (1 + widening * u) + descent * u, point.weight, true);
  }
  return {generator.knots(), around.knots(), KORMPolygonNetWeight3D(std::move(points), around.controlPoints().count()),
          false, around.isPeriodic()};
}

Gk_SweptSurface3Def Gk_Cone3Def::swept() const {
  if (!isCylinder()) return {};
  // Going from u = 1 to u = 0 gives the direction of the base's normal, against the growing u. For
  // a true cone the answer is left empty, since no single direction sweeps it.
  return {make_handle<KORMEllipse3D>(base_), eval({0, 0}) - eval({1, 0})};
}

bool Gk_Ellipsoid3Def::isSphere() const noexcept {
  // All three sections through the axes must be circles, and the polar axis must lie on the side
  // of the equator's normal; a mirrored frame is refused even when the shape is round.
  return equator_.isCircle() && KORMEllipseDef3D(center(), equator_.majorAxis(), polar_axis_).isCircle() &&
         KORMEllipseDef3D(center(), equator_.minorAxis(), polar_axis_).isCircle() &&
         polar_axis_ * equator_.normal() > 0;
}

KORMBSplineNetDef3D Gk_Ellipsoid3Def::net() const {
  const KORMSplineCurve<KORMPoint3D> equator = equator_.bspline(span().u());
  // A unit arc whose x stands for the share of the equator's radius and whose y stands for the
  // height along the polar axis.
  const KORMSplineCurve<KORMPoint3D> meridian =
      KORMEllipseDef3D(KORMPoint3D(), KORMPoint3D(1, 0, 0), KORMPoint3D(0, 1, 0)).bspline(span().v());
  KORMPolygonWeight3D points;
  points.reserve(equator.controlPoints().size() * meridian.controlPoints().size());
  for (const KORMWeightPoint3D& around : equator.controlPoints()) {
    const KORMPoint3D spoke = around.GetCoords() - center();
    for (const KORMWeightPoint3D& up : meridian.controlPoints()) {
      const KORMPoint3D height = up.GetCoords();
      // The weights multiply because the surface is the product of two rational curves. A meridian
      // point (1, 0) reproduces the equator's control point, and (0, 1) falls on the tip of the
      // polar axis.
      points.emplace_back(center() + spoke * height.x + polar_axis_ * height.y, around.weight * up.weight, true);
    }
  }
  return {equator.knots(), meridian.knots(),
          KORMPolygonNetWeight3D(std::move(points), meridian.controlPoints().count()), equator.isPeriodic(), false};
}

KORMPoint3D Gk_Ellipsoid3Def::eval(const KORMPoint2D& uv, Gk_Flat3* flat) const noexcept {
  const Spoke spoke(equator_, uv.x);
  // The same sweep a second time, from the equator's radius towards the polar axis. At v = 0 it
  // gives the equator, and at half a turn's half the pole, where du vanishes.
  const Spoke meridian(spoke.radius, polar_axis_, uv.y);
  const KORMPoint3D point = center() + meridian.radius;
  if (flat) {
    const double cosine = std::cos(uv.y), sine = std::sin(uv.y);
    fill(flat, point, spoke.tangent * cosine, meridian.tangent, spoke.radius * -cosine, spoke.tangent * -sine,
         -meridian.radius);
  }
  return point;
}

KORMPoint2D Gk_Ellipsoid3Def::invert(const KORMPoint3D& point) const noexcept {
  KORMAffine3D axes;
  axes.SetColumn(0, equator_.majorAxis());
  axes.SetColumn(1, equator_.minorAxis());
  axes.SetColumn(2, polar_axis_);
  // Undoing the axes turns the ellipsoid into a unit sphere, on which longitude and latitude can
  // be read off. This needs three independent axes, or there is no inverse.
  const KORMPoint3D unit = KORMMorph3D(axes, {}).inverse().mapVector(point - center());
  const KORMPoint2D uv(Gk_Func::atan2(unit.y, unit.x), std::atan2(unit.z, std::hypot(unit.x, unit.y)));
  // On a sphere that is the answer already, and the descent takes no step.
  return korm::descend_on(*this, span(), point, uv);
}

void Gk_Ellipsoid3Def::apply(const KORMMorph3D& morph) noexcept {
  equator_ = moved_keeping_its_turn(equator_, morph);
  // Mapped without a change of sign even for a reflection, as only the turn around the equator is
  // reversed, not the latitude.
  polar_axis_ = morph.mapVector(polar_axis_);
}

KORMDynamicArray<Gk_SurfacePole> Gk_Ellipsoid3Def::getPoles() const {
  return {pole_at(*this, true, -korm::half_pi), pole_at(*this, true, korm::half_pi)};
}

KORMBaseCurve3DHandle Gk_Ellipsoid3Def::isoCurve(bool constant_v, double value) const {
  if (!constant_v) return make_handle<KORMEllipse3D>(center(), Spoke(equator_, value).radius, polar_axis_);
  // The section at v is the equator scaled by cos(v) and lifted by sin(v). At the poles it shrinks
  // to a point.
  return make_handle<KORMEllipse3D>(center() + polar_axis_ * std::sin(value), equator_.majorAxis() * std::cos(value),
                                    equator_.minorAxis() * std::cos(value));
}

Gk_Torus3Def::Gk_Torus3Def(const KORMPoint3D& center, const KORMPoint3D& axis, const KORMPoint3D& major_vector,
                           double minor_radius, bool outer) noexcept
    : center_(center),
      z_(axis.Normalized()),
      major_radius_(major_vector.Length()),
      minor_radius_(minor_radius),
      outer_(outer) {
  // Only the direction of major_vector across the axis counts for the frame, while its whole
  // length is the major radius. It must not be parallel to the axis, or the product is zero and
  // has no direction.
  y_ = z_.VectorProduct(major_vector).Normalized();
  x_ = y_.VectorProduct(z_);
}

KORMPoint3D Gk_Torus3Def::eval(const KORMPoint2D& uv, Gk_Flat3* flat) const noexcept {
  const Spoke spoke(x_, y_, uv.x);
  const double across = minor_radius_ * std::cos(uv.y), up = minor_radius_ * std::sin(uv.y);
  // The distance from the axis. It reaches zero where the tube meets the axis, and du vanishes
  // there.
  const double radius = tubeDistance() + across;
  const KORMPoint3D point = center_ + spoke.radius * radius + z_ * up;
  if (flat)
    fill(flat, point, spoke.tangent * radius, z_ * across - spoke.radius * up, spoke.radius * -radius,
         spoke.tangent * -up, -(spoke.radius * across + z_ * up));
  return point;
}

KORMPoint2D Gk_Torus3Def::invert(const KORMPoint3D& point) const noexcept {
  const KORMPoint3D offset = point - center_;
  const double x = offset * x_, y = offset * y_;
  const Gk_Span ranges = span();
  // The angle around the tube's centre, from how far the point lies beyond it and how high. With a
  // tube distance of 3, a point 3 from the axis and 1 up gives atan2(1, 0) = pi/2.
  const double v = std::atan2(offset * z_, std::hypot(x, y) - tubeDistance());
  return korm::into_span(ranges, {Gk_Func::atan2(y, x), v});
}

Gk_Span Gk_Torus3Def::span() const noexcept {
  if (type() == Ring || !isDefined()) return {Gk_Domain::fullTurn(), Gk_Domain(Gk_Domain::Periodic, -pi, pi)};
  // A tube that reaches the axis ends there, where tubeDistance() + minor_radius_ * cos(v) = 0.
  // For a tube distance of 1 and a minor radius of 2 that is acos(-0.5) = 2pi/3, so v runs from
  // -2pi/3 to 2pi/3 and both ends are poles.
  const double on_axis = std::acos(-tubeDistance() / minor_radius_);
  return {Gk_Domain::fullTurn(), Gk_Domain(-on_axis, on_axis)};
}

void Gk_Torus3Def::apply(const KORMMorph3D& morph) noexcept {
  // The constructor reads the major radius from the vector's length, so the mapped x axis is
  // normalized before the stretched radius is put on it. It also rebuilds y from z and x, so a
  // reflected torus gets a right-handed frame again.
  const double stretch = korm::stretch_of(morph);
  *this = {morph.mapPoint(center_), morph.mapVector(z_), morph.mapVector(x_).Normalized() * (major_radius_ * stretch),
           minor_radius_ * stretch, outer_};
}

KORMDynamicArray<Gk_SurfacePole> Gk_Torus3Def::getPoles() const {
  if (type() == Ring) return {};
  return {pole_at(*this, true, span().v().low()), pole_at(*this, true, span().v().high())};
}

KORMBaseCurve3DHandle Gk_Torus3Def::isoCurve(bool constant_v, double value) const {
  if (constant_v) {
    const double radius = tubeDistance() + minor_radius_ * std::cos(value);
    return make_handle<KORMEllipse3D>(center_ + z_ * (minor_radius_ * std::sin(value)), x_ * radius, y_ * radius);
  }
  // The tube's circle lies in the plane of this direction and the axis. It starts on the outward
  // side, so its angle is v.
  const KORMPoint3D outwards = Spoke(x_, y_, value).radius;
  return make_handle<KORMEllipse3D>(center_ + outwards * tubeDistance(), outwards * minor_radius_, z_ * minor_radius_);
}
