/*
 * Fits cubic splines through points and to curves, builds conic arcs, spreads coincident control
 * points and smooths slight kinks. For interpolation, points and tangent slots are laid out, the
 * end tangents estimated and turned into control points, and a tridiagonal system solved for the
 * rest, in that order. Fitting a curve cuts its range at given corners and repeats the
 * interpolation on each stretch, halving intervals where check samples miss the tolerance. The
 * corners of plane curves can be read from their knots.
 */
#include "korm/geometry/spline_utils.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "korm/geometry/basis.h"
#include "korm/geometry/nearest.h"
#include "korm/geometry/visit.h"

namespace {

constexpr int cubic = 3;

Gk_Partition cubic_knots(std::span<const double> breaks) {
  Gk_Partition partition(cubic);
  // Breaks 0, 1, 3 become the knots 0, 0, 0, 1, 3, 3, 3, which take two control points more than
  // there are breaks. Fewer than two breaks make no interval, so no knots are assigned.
  if (breaks.size() < 2) return partition;
  std::vector<double> knots(cubic - 1, breaks.front());
  knots.insert(knots.end(), breaks.begin(), breaks.end());
  knots.insert(knots.end(), cubic - 1, breaks.back());
  partition.assign(std::move(knots));
  return partition;
}

std::vector<double> breaks_of(const Gk_Partition& partition) {
  if (!(partition.domain().length() > 0)) return {};
  std::vector<double> breaks{partition.domain().low()};
  korm::for_each_span(partition, [&](int span) { breaks.push_back(partition.knot(span + 1)); });
  return breaks;
}

// The derivative at `a` of the parabola through three points, which are `first` and then `second` apart in parameter.
KORMPoint3D end_slope(const KORMPoint3D& a, const KORMPoint3D& b, const KORMPoint3D& c, double first, double second) {
  // For t² at 0, 1 and 3 the slopes are 1 and 4, and 1 - 3 · 1/3 = 0 is the exact derivative at 0.
  // Two negative steps also work and still give the forward derivative, which computeEndTangent
  // relies on.
  const KORMPoint3D near_slope = (b - a) / first, far_slope = (c - b) / second;
  return near_slope - (far_slope - near_slope) * (first / (first + second));
}

void move_to(KORMWeightPoint3D& point, const KORMPoint3D& place) noexcept { point = {place, point.weight, true}; }

}  // namespace

Gk_TriDiagSys::Gk_TriDiagSys(const Gk_Partition& partition, bool) : knots_(cubic_knots(breaks_of(partition))) {
  // One row for each inner knot, where three cubic basis functions are non-zero. The rows are
  // stored already eliminated: the pivot has the previous row's share taken off, and above is
  // divided by it. Knots 0, 0, 0, 1, 2, 2, 2 have the values 1/4, 1/2, 1/4 at 1, hence the row
  // 1/4, 1/2, 1/2.
  for (int span = cubic; span < knots_.n_knots() - cubic; ++span) {
    const korm::Basis<0> basis(knots_, span, knots_.knot(span));
    const auto& value = basis.values[0];
    const double pivot = value[1] - (rows_.empty() ? 0 : value[0] * rows_.back().above);
    rows_.push_back({value[0], pivot, value[2] / pivot});
  }
}

// On entry the two points at each end are control points and those between are places to pass
// through; on return they are all control points, changed in place. A list of another length is
// left as it is.
void Gk_TriDiagSys::solve(std::span<KORMWeightPoint3D> points) const noexcept {
  constexpr std::size_t known = 2;
  if (points.size() != rows_.size() + 2 * known) return;
  for (std::size_t i = 0; i < rows_.size(); ++i)
    points[i + known].weighted =
        (points[i + known].weighted - points[i + 1].weighted * rows_[i].below) / rows_[i].pivot;
  for (std::size_t i = rows_.size(); i-- > 0;)
    points[i + known].weighted -= points[i + known + 1].weighted * rows_[i].above;
}

KORMBInterpWeightPoint3D::KORMBInterpWeightPoint3D(const Gk_Partition& partition, const KORMPolygonWeight3D& polygon,
                                                   bool has_begin_tangent, bool has_end_tangent)
    : system_(partition, false), has_begin_tangent_(has_begin_tangent), has_end_tangent_(has_end_tangent) {
  const int count = polygon.count();
  // The polygon holds a slot for a tangent right after its first point and right before its last.
  // If the degree, the knots or the count do not fit, polygon_ stays empty and the tangent steps
  // do nothing.
  if (partition.degree() != cubic || system_.knots().n_knots() == 0 || count != partition.controlPointCount()) return;
  // Of the points that share a knot, one is enough.
  for (int i = 0; i < count; ++i) {
    // Inner point i belongs to knot i + 1, and the first of a run is kept: with knots 0, 0, 0, 1,
    // 1, 2, 2, 2 point 2 stays and point 3 goes, which leaves the five points that the system
    // expects.
    const bool is_inner = i >= 2 && i < count - 2;
    if (!is_inner || (partition.knot(i) < partition.knot(i + 1) && partition.knot(i + 1) < partition.domain().high()))
      polygon_.emplace_back(polygon[i].GetCoords(), 1, false);
  }
}

void KORMBInterpWeightPoint3D::computeBeginTangent() noexcept {
  const int count = polygon_.count();
  if (has_begin_tangent_ || count == 0) return;
  const std::span<const double> t = system_.knots().values().subspan(cubic - 1);
  // An index that reaches the end tangent's slot gives the last point instead, so that slot is not
  // read as a position. With four entries, thus two points, the tangent is the slope of the chord.
  const auto point = [&](int index) { return polygon_[index < count - 2 ? index : count - 1].weighted; };
  polygon_[1].weighted = count == cubic + 1 ? (point(2) - point(0)) / (t[1] - t[0])
                                            : end_slope(point(0), point(2), point(3), t[1] - t[0], t[2] - t[1]);
}

void KORMBInterpWeightPoint3D::computeEndTangent() noexcept {
  const int count = polygon_.count();
  if (has_end_tangent_ || count == 0) return;
  const auto t = system_.knots().values().rbegin() + (cubic - 1);
  const auto point = [&](int index) { return polygon_[index < count - 2 ? count - 1 - index : 0].weighted; };
  polygon_[count - 2].weighted = count == cubic + 1 ? (point(2) - point(0)) / (t[1] - t[0])
                                                    : end_slope(point(0), point(2), point(3), t[1] - t[0], t[2] - t[1]);
}

void KORMBInterpWeightPoint3D::fixTangents() noexcept {
  if (polygon_.empty()) return;
  const Gk_Partition& knots = system_.knots();
  const int last = polygon_.count() - 1;
  // A cubic leaves its end point with the derivative 3 (P1 - P0) / span, so a tangent of length 6
  // over a span of 1 puts the next control point 2 away. A second call would take these control
  // points for tangents.
  const double first_span = knots.knot(cubic) - knots.knot(0), last_span = knots.knot(last) - knots.knot(last - 1);
  polygon_[1].weighted = polygon_[0].weighted + polygon_[1].weighted * (first_span / cubic);
  polygon_[last - 1].weighted = polygon_[last].weighted - polygon_[last - 1].weighted * (last_span / cubic);
}

KORMBSplineDef3D KORMBInterpWeightPoint3D::bspline() const {
  KORMPolygonWeight3D points = polygon_;
  system_.solve(points);
  return {system_.knots(), std::move(points), false};
}

KORMBSCurve3DHandle Bola_2_Spline(const KORMPoint3D& start, const KORMPoint3D& start_tangent, const KORMPoint3D& end,
                                  const KORMPoint3D& end_tangent, const KORMPoint3D& middle) {
  const KORMPoint3D apex = KORMLineDef3D(start, start_tangent).intersectPlanarLines({end, end_tangent});
  // With barycentric coordinates a, b, c on start, apex and end, every point of the arc has b² = 4 w² a c.
  const KORMPoint2D shares = korm::coordinates_in(start - apex, end - apex, middle - apex);
  // Shares of 1/4 on both ends leave 1/2 for the apex and a weight of 0.5 / (2 · 0.25) = 1, a
  // parabola.
  KORMWeightPoint3D corner(apex, (1 - shares.x - shares.y) / (2 * std::sqrt(shares.x * shares.y)), true);
  // Two negative shares could pass by weight alone: -1/4 and -1/4 give 1.5 / 0.5 = 3, with the
  // middle beyond the apex, hence the test of shares.x. What fails here can still become a
  // straight segment, if the middle is on the chord's line.
  if (!(corner.weight > 0 && std::isfinite(corner.weight) && shares.x > 0)) {
    const KORMLineDef3D chord(start, end - start);
    if (!chord.isDefined() || !middle.IsWithinTolerance(chord.eval(chord.invert(middle)))) return {};
    corner = {chord.eval(0.5), 1, false};
  }
  return make_handle<KORMBSCurve3D>(
      KORMBSplineDef3D(Gk_Partition(2, {0, 0, 1, 1}, false), {{start, 1, false}, corner, {end, 1, false}}, false));
}

KORMBSplineDef3D Gk_SplineUtil::correctCrvCoincidentVertices(KORMBSplineDef3D spline, double tolerance) {
  KORMPolygonWeight3D& points = spline.controlPoints();
  for (int first = 0, last = 0; first < points.count(); first = ++last) {
    while (last + 1 < points.count() && points[last + 1].IsWithinTolerance(points[first], tolerance)) ++last;
    const bool at_end = last + 1 == points.count();
    if (last == first || (at_end && first == 0)) continue;
    // The run is spread towards the next point that differs, from the one of its points that stays.
    const int anchor = at_end ? last : first, towards = at_end ? first - 1 : last + 1;
    const KORMPoint3D origin = points[anchor].GetCoords(), leg = points[towards].GetCoords() - origin;
    // The steps stop short of the next point: three points with 0.015 to go and a tolerance of
    // 0.01 move by 0, 0.005 and 0.01.
    const KORMPoint3D step = leg.Normalized() * std::min(tolerance, leg.Length() / (last - first + 1));
    for (int i = first; i <= last; ++i)
      if (i != anchor) move_to(points[i], origin + step * std::abs(i - anchor));
  }
  return spline;
}

void KORMBSplineDiscUtil3D::makeG1() {
  constexpr double widest_kink = 1e-3;  // radians
  // Below cubic, a control point serves the tangents of two joints.
  if (!spline_.isDefined() || spline_.degree() < cubic) return;
  const Gk_Partition& knots = spline_.knots();
  KORMPolygonWeight3D& points = spline_.controlPoints();
  korm::for_each_span(knots, [&](int span) {
    const int joint = span - knots.degree() + 1;
    // With as many equal knots as the degree, the curve passes through the control point at the
    // joint. Joint 0 is the start of the curve, where nothing comes in.
    if (joint == 0 || knots.multiplicityOfKnot(span) != knots.degree()) return;
    const KORMPoint3D at = points[joint].GetCoords();
    const KORMPoint3D in = at - points[joint - 1].GetCoords(), out = points[joint + 1].GetCoords() - at;
    const double kink = in.Normalized().DistanceTo(out.Normalized());
    if (std::min(in.Length(), out.Length()) <= tolerance_ || kink <= tolerance_ || !(kink <= widest_kink)) return;
    // The sum favours the longer leg, which therefore turns less. Each leg keeps its length.
    const KORMPoint3D tangent = (in + out).Normalized();
    move_to(points[joint - 1], at - tangent * in.Length());
    move_to(points[joint + 1], at + tangent * out.Length());
  });
}

namespace korm {

KORMBSplineDef3D interpolate(std::span<const double> parameters, std::span<const KORMPoint3D> points) {
  if (points.size() < 2) return {};
  KORMPolygonWeight3D polygon;
  polygon.reserve(points.size() + 2);
  for (const KORMPoint3D& point : points) polygon.emplace_back(point, 1, false);
  // Points A, B, C become A, slot, B, slot, C; the second index is counted after the first
  // insertion.
  polygon.insertAt(1, {});
  polygon.insertAt(polygon.count() - 1, {});
  KORMBInterpWeightPoint3D interpolator(cubic_knots(parameters), polygon, false, false);
  interpolator.computeBeginTangent();
  interpolator.computeEndTangent();
  interpolator.fixTangents();
  return interpolator.bspline();
}

namespace {

constexpr int first_steps = 8;
constexpr std::size_t most_points = 2048;
constexpr std::size_t most_corners = 256;
// The points that a stretch between corners may take however small its share of the range: a stretch can be short in
// parameter and long in space.
constexpr std::size_t most_points_of_any_stretch = 64;
// Halving one of the first intervals down to the narrowest takes 20 rounds. A fit still halving well past that follows,
// a stretch at a time, a curve that turns faster than its points can tell, and each round checks every point again.
constexpr int most_rounds = 64;

// The fit of one stretch that the curve runs smoothly over, from `steps` intervals on and with up to `most` points.
KORMBSplineDef3D fit_smooth(const std::function<KORMPoint3D(double)>& curve, const Gk_Domain& ends, double tolerance,
                            double narrowest, int steps, std::size_t most) {
  // Every second sample is interpolated; those between tell how well.
  std::vector<double> places;
  std::vector<KORMPoint3D> samples;
  for (int step = 0; step <= 2 * steps; ++step) {
    places.push_back(ends.at(step / (2.0 * steps)));
    samples.push_back(curve(places.back()));
  }
  for (int round = 1;; ++round) {
    std::vector<double> parameters;
    std::vector<KORMPoint3D> points;
    for (std::size_t i = 0; i < places.size(); i += 2) {
      parameters.push_back(places[i]);
      points.push_back(samples[i]);
    }
    KORMBSCurveDef3D fit(interpolate(parameters, points));
    // These limits return the fit reached so far, even where it misses the tolerance.
    if (points.size() >= most || round == most_rounds || !fit.isDefined()) return std::move(fit.getData());

    std::vector<double> finer_places{places[0]};
    std::vector<KORMPoint3D> finer_samples{samples[0]};
    for (std::size_t i = 1; i < places.size(); i += 2) {
      const bool halve =
          fit.eval(places[i]).DistanceTo(samples[i]) > tolerance && places[i] - places[i - 1] > narrowest;
      // Halving 0, 1, 2 gives 0, 0.5, 1, 1.5, 2: the old check sample moves to an even place and
      // is interpolated next time, with new checks on either side. An interval adds two entries or
      // four, so the parity holds.
      for (const std::size_t next : {i, i + 1}) {
        if (halve) {
          finer_places.push_back((places[next - 1] + places[next]) / 2);
          finer_samples.push_back(curve(finer_places.back()));
        }
        finer_places.push_back(places[next]);
        finer_samples.push_back(samples[next]);
      }
    }
    if (finer_places.size() == places.size()) return std::move(fit.getData());
    places = std::move(finer_places);
    samples = std::move(finer_samples);
  }
}

}  // namespace

KORMBSplineDef3D fit_curve(const std::function<KORMPoint3D(double)>& curve, const Gk_Domain& range, double tolerance,
                           std::span<const double> corners) {
  if (!range.isFinite() || !(range.length() > 0) || !std::isfinite(range.length())) return {};
  const Gk_Domain ends = range.mapped({});
  const double narrowest = std::max(100 * Gk_Def::FuzzKnot, ends.length() * 1e-7);

  // A smooth fit cannot turn a corner: it would halve its way down to the corner and still round it off. Each stretch
  // between corners is fitted alone, with its share of the steps and points, and the fits meet at the corners.
  std::vector<double> bounds{ends.low()};
  // The comparison with the last bound needs the corners in ascending order. More than
  // most_corners of them are ignored altogether, and the range is fitted as one stretch.
  if (corners.size() <= most_corners)
    for (const double corner : corners)
      if (corner - bounds.back() > narrowest && ends.high() - corner > narrowest) bounds.push_back(corner);
  bounds.push_back(ends.high());
  KORMBSplineDef3D fit;
  for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
    const Gk_Domain stretch(bounds[i], bounds[i + 1]);
    const double share = stretch.length() / ends.length();
    const int steps = std::max(1, static_cast<int>(std::lround(first_steps * share)));
    // A quarter of the range starts with 2 steps and may take 512 points; a hundredth starts with
    // 1 and may take 64.
    const auto most = std::max(most_points_of_any_stretch, static_cast<std::size_t>(most_points * share));
    KORMBSplineDef3D piece = fit_smooth(curve, stretch, tolerance, narrowest, steps, most);
    if (!piece.isDefined()) return {};
    if (i == 0)
      fit = std::move(piece);
    else
      fit.append(piece);
  }
  return fit;
}

std::vector<double> corners_of(const KORMBSplineDef2D& spline, const Gk_Domain& range) {
  std::vector<double> corners;
  if (spline.isPeriodic()) return corners;
  const std::span<const double> knots = spline.knots().values();
  const auto degree = static_cast<std::ptrdiff_t>(spline.degree());
  const auto end = std::lower_bound(knots.begin(), knots.end(), range.high());
  for (auto first = std::upper_bound(knots.begin(), end, range.low()); first != end;) {
    const auto last = std::upper_bound(first, end, *first);
    // A knot repeated as often as the degree guarantees a common position but no common tangent.
    if (last - first >= degree) corners.push_back(*first);
    first = last;
  }
  return corners;
}

std::vector<double> corners_of(const KORMBaseCurve<KORMPoint2D>& curve, const Gk_Domain& range) {
  std::vector<double> corners;
  const Gk_LinMap to_curve = visit_definition(curve, [&]<class Kind>(const Kind& definition) {
    // Only a B-spline definition yields corners. They are in its own parameters, so its whole
    // domain is searched and the range is applied after mapping.
    if constexpr (std::is_same_v<Kind, KORMBSCurveDef2D>)
      corners = corners_of(definition.getData(), definition.getData().domain());
  });
  std::vector<double> inside;
  for (const double corner : corners)
    if (const double t = to_curve.apply(corner); range.low() < t && t < range.high()) inside.push_back(t);
  // A reversing map turns the ascending knots round, while fit_curve needs ascending corners.
  if (to_curve.isReversed()) std::reverse(inside.begin(), inside.end());
  return inside;
}

}  // namespace korm
