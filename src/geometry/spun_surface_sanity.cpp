#include "geometry/spun_surface_sanity.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using korm::two_pi;

namespace {

bool is_zero(double value) noexcept { return Gk_Func::equal(value, 0); }

bool is_strictly_inside(const Gk_Domain& range, double t) noexcept { return range.isInside(t) && !range.isBoundary(t); }

// The two angles at which a line in the ellipse's plane cuts it; none where it misses or only touches.
std::vector<double> cutting_angles(const KORMEllipseDef3D& ellipse, const KORMLineDef3D& line) {
  const double radius = ellipse.majorRadius();
  const auto on_circle = [&](const KORMPoint3D& vector) {
    return KORMPoint2D(vector * ellipse.majorAxis().Normalized(),
                       vector * ellipse.minorAxis().Normalized() / ellipse.radiusRatio());
  };
  const KORMPoint2D root = on_circle(line.rootPoint() - ellipse.center());
  const KORMPoint2D direction = on_circle(line.direction()).Normalized();
  const KORMPoint2D foot = root - direction * (root * direction);
  if (!(foot.Length() <= radius - Gk_Def::FuzzReal)) return {};
  const KORMPoint2D half_chord = direction * std::sqrt(radius * radius - foot.SquaredLength());
  const KORMPoint2D first = foot - half_chord, second = foot + half_chord;
  return {Gk_Func::atan2(first.y, first.x), Gk_Func::atan2(second.y, second.x)};
}

// The angle moved by whole turns into the turn that starts at `start`.
double in_turn_from(double start, double angle) noexcept {
  return angle + two_pi * std::ceil((start - Gk_Def::FuzzReal - angle) / two_pi);
}

bool lies_on_leg(const KORMPoint3D& point, const KORMPoint3D& from, const KORMPoint3D& to) noexcept {
  return point.IsWithinTolerance(from, Gk_Def::FuzzReal) || point.IsWithinTolerance(to, Gk_Def::FuzzReal) ||
         is_zero(((point - from).Normalized() + (point - to).Normalized()).Length());
}

// Whether a leg of a control polygon meets the axis; none does once a leg is parallel to it.
bool polygon_meets_axis(const KORMPolygonWeight3D& polygon, const KORMLineDef3D& axis) {
  bool meets = false;
  for (int i = 1; i < polygon.count(); ++i) {
    const KORMPoint3D from = polygon[i - 1].GetCoords(), to = polygon[i].GetCoords();
    if ((to - from).VectorProduct(axis.direction()).Length() < Gk_Def::FuzzReal) return false;
    meets = meets || lies_on_leg(axis.intersectPlanarLines({from, to - from}), from, to);
  }
  return meets;
}

// The parameters at which a spline's distance from the axis, signed by the side of the axis that it lies on, is
// sampled: evenly within each knot span, finely enough for the few times that a span of low degree can cross.
std::vector<double> sample_parameters(const KORMBSCurveDef3D& curve) {
  constexpr int samples_per_span = 16;
  const Gk_Domain domain = curve.principalRange();
  std::vector<double> breaks{domain.low()};
  for (const double knot : curve.getData().knots().values())
    if (knot > breaks.back() + Gk_Def::FuzzKnot && knot < domain.high() - Gk_Def::FuzzKnot) breaks.push_back(knot);
  breaks.push_back(domain.high());
  std::vector<double> parameters{domain.low()};
  for (std::size_t i = 1; i < breaks.size(); ++i)
    for (int j = 1; j <= samples_per_span; ++j)
      parameters.push_back(breaks[i - 1] + (breaks[i] - breaks[i - 1]) * j / samples_per_span);
  return parameters;
}

// Where a spline meets the axis, in its own parameter: an end that lies on it, and where it runs across. Its control
// polygon crosses the axis at least as often, but may also where the curve keeps clear of it, as at a narrow waist,
// and there the surface has no second side.
std::vector<double> axis_crossings(const KORMBSCurveDef3D& curve, const KORMLineDef3D& axis) {
  const KORMPoint3D direction = axis.direction().Normalized();
  const auto across = [&](const KORMPoint3D& point) {
    const KORMPoint3D offset = point - axis.rootPoint();
    return offset - direction * (offset * direction);
  };
  KORMPoint3D outwards;
  for (const auto& point : curve.getData().controlPoints())
    if (const KORMPoint3D away = across(point.GetCoords()); away.SquaredLength() > outwards.SquaredLength())
      outwards = away;
  if (!(outwards.Length() > Gk_Def::FuzzPos)) return {};
  outwards = outwards.Normalized();
  const auto distance_at = [&](double t) { return across(curve.eval(t)) * outwards; };
  const auto side_at = [&](double t) {
    const double distance = distance_at(t);
    return distance > Gk_Def::FuzzPos ? 1 : distance < -Gk_Def::FuzzPos ? -1 : 0;
  };
  const auto on_axis = [&](double t) { return across(curve.eval(t)).Length() <= Gk_Def::FuzzPos; };
  // Halves a stretch that starts on `side` and ends on the other, down to the last digit.
  const auto crossing_within = [&](double from, double to, int side) {
    constexpr int halvings = 64;
    for (int i = 0; i < halvings; ++i) {
      const double middle = (from + to) / 2;
      (distance_at(middle) * side > 0 ? from : to) = middle;
    }
    return (from + to) / 2;
  };

  const Gk_Domain domain = curve.principalRange();
  std::vector<double> crossings;
  if (on_axis(domain.low())) crossings.push_back(domain.low());
  double last = 0;
  int last_side = 0;
  for (const double t : sample_parameters(curve)) {
    const int side = side_at(t);
    if (side == 0) continue;
    if (last_side != 0 && side != last_side)
      if (const double crossing = crossing_within(last, t, last_side); on_axis(crossing)) crossings.push_back(crossing);
    last = t;
    last_side = side;
  }
  if (on_axis(domain.high())) crossings.push_back(domain.high());
  return crossings;
}

}  // namespace

Gk_SpunSurface3Sanity::Gk_SpunSurface3Sanity(Gk_SpunSurface3Handle surface, const Gk_Span& span,
                                             const KORMPoint3D& point)
    : surface_(std::move(surface)), reference_(surface_->eval({surface_->invert(point).x, 0})), first_(span) {}

void Gk_SpunSurface3Sanity::doCallback(const KORMLineDef3D& definition) {
  const Gk_LinMap back = paramMap().inverse();
  const KORMLineDef3D line(definition.eval(back.shift()), definition.direction() * back.scale());
  const KORMLineDef3D& axis = surface_->axis();
  const KORMPoint3D normal = line.direction().VectorProduct(axis.direction());
  if (is_zero(normal.Length()) || !is_zero(normal * (line.rootPoint() - axis.rootPoint()))) return;

  const Gk_Domain range = surface_->getSpinCurveDomain();
  const double crossing = line.invert(axis.intersectPlanarLines(line));
  if (!range.isFinite() || !is_strictly_inside(range, crossing)) return;
  first_.u() =
      crossing > line.invert(reference_) ? Gk_Domain(range.low(), crossing) : Gk_Domain(crossing, range.high());
  spans_.add(first_);
}

void Gk_SpunSurface3Sanity::doCallback(const KORMEllipseDef3D& ellipse) {
  const KORMLineDef3D& axis = surface_->axis();
  const KORMPoint3D normal = ellipse.normal();
  if (!is_zero(normal * (ellipse.center() - axis.rootPoint())) || !is_zero(normal * axis.direction())) return;
  const std::vector<double> angles = cutting_angles(ellipse, axis);
  if (angles.empty()) return;

  const Gk_Domain range = surface_->getSpinCurveDomain();
  std::vector<double> cuts{range.low(), range.high()};
  for (const double angle : angles)
    if (const double t = in_turn_from(range.low(), paramMap().apply(angle)); is_strictly_inside(range, t))
      cuts.push_back(t);
  std::sort(cuts.begin(), cuts.end());

  const double reference = in_turn_from(range.low(), surface_->invert(reference_).x);
  Gk_Domain rest;
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    rest = {cuts[i], cuts[i + 1]};
    if (!rest.isContained(reference)) continue;
    first_.u() = std::exchange(rest, {cuts[i + 1], range.high()});
    break;
  }
  if (Gk_Func::equal(rest.low(), two_pi) && rest.high() > two_pi) rest = {0, rest.high() - two_pi};
  second_ = {rest, first_.v()};
  spans_.add(first_);
  spans_.add(second_);
}

void Gk_SpunSurface3Sanity::doCallback(const KORMBSCurveDef3D& curve) {
  if (!curve.isDefined() || curve.getData().isRational()) return;
  const Gk_Domain range = surface_->getSpinCurveDomain();
  if (!polygon_meets_axis(curve.getData().controlPoints(), surface_->axis())) return;
  std::vector<double> cuts;
  for (const double crossing : axis_crossings(curve, surface_->axis()))
    if (const double t = paramMap().apply(crossing); range.isInside(t)) cuts.push_back(t);
  if (cuts.empty()) return;

  const auto point_at = [&](double t) { return curve.eval(paramMap().inverse().apply(t)); };
  closed_on_axis_ =
      cuts.size() >= 2 && point_at(cuts.front()).IsWithinTolerance(point_at(cuts.back()), Gk_Def::FuzzReal);
  cuts.insert(cuts.end(), {range.low(), range.high()});
  std::sort(cuts.begin(), cuts.end());
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i)
    if (cuts[i + 1] - cuts[i] > Gk_Def::FuzzReal) spans_.add({{cuts[i], cuts[i + 1]}, first_.v()});
  if (spans_.count() > 0) first_ = spans_[0];
  if (spans_.count() > 1) second_ = spans_[1];
}
