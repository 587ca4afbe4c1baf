/*
 * Evaluates lines, ellipses and rational B-spline curves, finds the parameter nearest to a point,
 * bounds stretches of them and turns the first two into splines. Spline curves are handled one
 * knot span at a time through jet_on_span and hull_of_span. Their inversion keeps its best
 * candidate in one Nearest that the ends and the spans share, so a good early hit lets later spans
 * be skipped.
 */
#include "korm/geometry/curves.h"

#include <algorithm>
#include <cmath>

#include "korm/geometry/basis.h"
#include "korm/geometry/nearest.h"

using korm::Nearest;
using korm::pi;
using korm::two_pi;

namespace {

Gk_Domain ascending(const Gk_Domain& range) noexcept { return range.mapped(Gk_LinMap()); }

// The derivatives up to `Order` by the polynomial of one span.
template <int Order, class Point>
KORMCurveDerivatives<Point> jet_on_span(const KORMSplineCurve<Point>& spline, int span, double t) noexcept {
  const korm::Basis<Order> basis(spline.knots(), span, t);
  // The sums are derivatives of the weighted point A and of the weight w, so the quotient rule
  // gives C' = (A' - w' C) / w and C'' = (A'' - 2 w' C' - w'' C) / w. The caller names the span,
  // so at a knot the derivatives are those of the chosen side.
  const auto sums = korm::combine(basis, &spline.controlPoints()[basis.first_point]);
  const Point point = sums[0].GetCoords();
  Point first, second;
  if constexpr (Order >= 1) {
    const double scale = 1 / sums[0].weight;
    first = (sums[1].weighted - point * sums[1].weight) * scale;
    if constexpr (Order >= 2)
      second = (sums[2].weighted - first * (2 * sums[1].weight) - point * sums[2].weight) * scale;
  }
  KORMCurveDerivatives<Point> jet(Order);
  jet.set(point, first, second);
  return jet;
}

// The box of the control points that act on a span, which holds that span; empty for a span without length.
template <class Point>
KORMBox<Point> hull_of_span(const KORMSplineCurve<Point>& spline, int span) noexcept {
  KORMBox<Point> box;
  if (spline.knots().knot(span) == spline.knots().knot(span + 1)) return box;
  for (int i = span - spline.degree() + 1; i <= span + 1; ++i) box.add(spline.controlPoints()[i].GetCoords());
  return box;
}

// Adds the points of a stretch within one span at which a coordinate turns back.
template <class Point>
void add_turning_points(const KORMSplineCurve<Point>& spline, int span, const Gk_Domain& stretch, KORMBox<Point>& box) {
  const int steps = 2 * spline.degree();
  double before = stretch.low();
  Point slope_before = jet_on_span<1>(spline, span, before).derivative(1);
  for (int step = 1; step <= steps; ++step) {
    const double after = stretch.at(static_cast<double>(step) / steps);
    const auto jet = jet_on_span<1>(spline, span, after);
    box.add(jet.location());
    // A coordinate that is constant but for rounding changes its direction all the time, to no effect.
    const double noise = 1e-13 * jet.location().Length() / (after - before);
    for (int axis = 0; axis < Point::dimension; ++axis) {
      const double from = slope_before[axis], to = jet.derivative(1)[axis];
      if (!(from * to <= 0 && std::abs(to - from) > noise)) continue;
      // The sign turns a falling slope into a rising one for the search. Its first guess is the
      // zero of the chord between both slopes: 1 before and -3 after put it a quarter of the way
      // along the step.
      const auto slope = [&, sign = to > from ? 1.0 : -1.0](double t) {
        const auto there = jet_on_span<2>(spline, span, t);
        return std::pair(sign * there.derivative(1)[axis], sign * there.derivative(2)[axis]);
      };
      const double turn = korm::rising_zero(slope, before, after, before + (after - before) * from / (from - to));
      box.add(jet_on_span<0>(spline, span, turn).location());
    }
    before = after;
    slope_before = jet.derivative(1);
  }
}

// `range` ascends and lies in the domain.
template <class Point>
KORMBox<Point> tight_box(const KORMSplineCurve<Point>& spline, const Gk_Domain& range) {
  const Gk_Partition& knots = spline.knots();
  const int first = knots.spanOf(range.low()), last = knots.spanOf(range.high());
  // The ends come first, since a box that starts large lets more spans be skipped. Each stretch
  // that is searched adds its own upper end, so the next one need not add its lower end.
  KORMBox<Point> box(jet_on_span<0>(spline, first, range.low()).location(),
                     jet_on_span<0>(spline, last, range.high()).location());
  for (int span = first; span <= last; ++span) {
    const Gk_Domain stretch(std::max(range.low(), knots.knot(span)), std::min(range.high(), knots.knot(span + 1)));
    // A span whose control points already lie in the box cannot enlarge it. Spans between repeated
    // knots have no length and fail the first test.
    if (!(stretch.low() < stretch.high()) || box.isContained(hull_of_span(spline, span))) continue;
    // A span of degree 1 is straight whatever its weights, so its end is enough.
    if (spline.degree() == 1)
      box.add(jet_on_span<0>(spline, span, stretch.high()).location());
    else
      add_turning_points(spline, span, stretch, box);
  }
  return box;
}

}  // namespace

template <class P>
P KORMLineDef<P>::intersectPlanarLines(const KORMLineDef& other) const noexcept {
  // Parallel lines have no single crossing and give this line's root.
  if (KORMPoint3D(direction_).VectorProduct(KORMPoint3D(other.direction_)).SquaredLength() == 0) return root_;
  // The offset between the roots is split into parts along both directions, and the part along
  // this one is the parameter: directions (1, 0) and (0, 1) with the offset (3, 2) give t = 3.
  return eval(korm::coordinates_in(direction_, other.direction_, other.root_ - root_).x);
}

template <class P>
P KORMLineDef<P>::eval(double t, KORMCurveDerivatives<Point>* derivatives) const noexcept {
  const Point point = root_ + direction_ * t;
  if (derivatives) derivatives->set(point, direction_, {});
  return point;
}

template <class P>
double KORMLineDef<P>::invert(const Point& point) const noexcept {
  // The projection is counted in lengths of the direction: direction (2, 0) from the origin and
  // the point (4, 5) give 8 / 4 = 2.
  return isDefined() ? (point - root_) * direction_ / direction_.SquaredLength() : 0;
}

template <class P>
void KORMLineDef<P>::apply(const KORMMorph<Point>& morph) noexcept {
  *this = {morph.mapPoint(root_), morph.mapVector(direction_)};
}

template <class P>
KORMBox<P> KORMLineDef<P>::box(const Gk_Domain& range) const noexcept {
  return {eval(range.low()), eval(range.high())};
}

template <class P>
KORMSplineCurve<P> KORMLineDef<P>::bspline(const Gk_Domain& range) const {
  if (!range.isFinite()) return {};
  const Gk_Domain ends = ascending(range);
  Gk_Partition knots(1);
  knots.assign({ends.low(), ends.high()});
  return {std::move(knots), {{eval(ends.low()), 1, false}, {eval(ends.high()), 1, false}}, false};
}

template <class P>
bool KORMEllipseDef<P>::isCircle() const noexcept {
  const double squared = major_.SquaredLength();
  return std::abs(minor_.SquaredLength() - squared) <= 2 * Gk_Def::FuzzReal * squared &&
         std::abs(major_ * minor_) <= Gk_Def::FuzzReal * squared;
}

template <class P>
P KORMEllipseDef<P>::eval(double t, KORMCurveDerivatives<Point>* derivatives) const noexcept {
  const double cosine = std::cos(t), sine = std::sin(t);
  const Point radius = major_ * cosine + minor_ * sine;
  if (derivatives) derivatives->set(center_ + radius, minor_ * cosine - major_ * sine, -radius);
  return center_ + radius;
}

template <class P>
double KORMEllipseDef<P>::invert(const Point& point) const noexcept {
  const KORMPoint2D unit = korm::coordinates_in(major_, minor_, point - center_);
  const double angle = Gk_Func::atan2(unit.y, unit.x);
  // The angle is the answer for a circle or a point on the ellipse. Elsewhere the point at this
  // angle is in general not the nearest, so it only starts a search over the full turn.
  if (isCircle() || Gk_Func::equal(unit.SquaredLength(), 1, 1e-13)) return angle;

  const auto jet = [this](double t) {
    KORMCurveDerivatives<Point> derivatives;
    eval(t, &derivatives);
    return derivatives;
  };
  Nearest nearest(angle, point.Length());
  korm::StretchSearch(jet, point, nearest).run({0, two_pi}, 12);
  return nearest.parameter < two_pi - Gk_Def::FuzzReal ? nearest.parameter : 0;
}

template <class P>
void KORMEllipseDef<P>::apply(const KORMMorph<Point>& morph) noexcept {
  *this = {morph.mapPoint(center_), morph.mapVector(major_), morph.mapVector(minor_)};
}

template <class P>
KORMBox<P> KORMEllipseDef<P>::box(const Gk_Domain& range) const noexcept {
  const Gk_Domain arc = ascending(range);
  const Gk_Domain turn(Gk_Domain::Periodic, arc.low(), arc.low() + two_pi);
  KORMBox<Point> box(eval(arc.low()), eval(arc.high()));
  for (int axis = 0; axis < Point::dimension; ++axis) {
    // Each coordinate varies as a cos t + b sin t, with its extremes at atan2(b, a) and half a
    // turn on. Both are moved into the turn that starts at the arc's low end and count if they do
    // not pass its high end: on a unit circle from 1 to 4, x has its extreme at pi, whereas 0
    // becomes 2 pi and is left out.
    const double farthest = std::atan2(minor_[axis], major_[axis]);
    for (const double angle : {farthest, farthest + pi})
      if (turn.principalParam(angle) <= arc.high()) box.add(eval(angle));
  }
  return box;
}

template <class P>
KORMSplineCurve<P> KORMEllipseDef<P>::bspline(const Gk_Domain& range) const {
  constexpr double widest_span = pi / 16;  // keeps the spline's parameter within 3e-5 of the angle
  constexpr double longest_arc = 2 * two_pi;
  Gk_Domain arc = range.isFinite() ? ascending(range) : principalRange();
  if (arc.length() > longest_arc) arc = {arc.low(), arc.low() + longest_arc};
  // At a huge parameter the addition above can be lost in rounding, so the length is tested again,
  // in a form that NaN fails too.
  if (!(arc.length() > 0 && arc.length() < 2 * longest_arc)) return {};

  // The small deduction keeps rounding from adding a span: a full turn gives 32 spans, with 65
  // points and 66 knots.
  const int spans = std::max(1, static_cast<int>(std::ceil(arc.length() / widest_span - Gk_Def::FuzzReal)));
  // An elliptic arc of angle a is exactly a rational quadratic whose middle weight is cos(a / 2).
  const double weight = std::cos(arc.length() / spans / 2);
  std::vector<double> values(2, arc.low());
  KORMDynamicArray<KORMWeightPoint<Point>> points;
  values.reserve(2 * spans + 2);
  points.reserve(2 * spans + 1);
  points.emplace_back(eval(arc.low()), 1, false);
  for (int span = 1; span <= spans; ++span) {
    const double end = arc.at(static_cast<double>(span) / spans);
    // The corner lies 1 / weight radii out, so its weighted place needs no division.
    points.emplace_back(eval((values.back() + end) / 2) + center_ * (weight - 1), weight, false);
    points.emplace_back(eval(end), 1, false);
    // The double knots make every span a Bézier piece of its own. values.back() is the start of
    // the span above, so the new end goes in last.
    values.insert(values.end(), 2, end);
  }
  Gk_Partition knots(2);
  knots.assign(std::move(values));
  return {std::move(knots), std::move(points), principalRange().isSame(arc)};
}

template <class P>
P KORMBSCurveDef<P>::eval(double t, KORMCurveDerivatives<Point>* derivatives) const noexcept {
  if (!isDefined()) {
    if (derivatives) derivatives->set({}, {}, {});
    return {};
  }
  t = korm::into_domain(spline_.knots(), spline_.isPeriodic(), t);
  const int span = spline_.knots().spanOf(t);
  if (!derivatives) return jet_on_span<0>(spline_, span, t).location();
  const auto jet = derivatives->order() < 2 ? jet_on_span<1>(spline_, span, t) : jet_on_span<2>(spline_, span, t);
  derivatives->set(jet.location(), jet.derivative(1), jet.derivative(2));
  return jet.location();
}

template <class P>
double KORMBSCurveDef<P>::invert(const Point& point) const {
  constexpr int few_spans = 8;  // up to here a tree costs more than it saves
  if (!isDefined()) return 0;
  const Gk_Partition& knots = spline_.knots();
  const Gk_Domain range = knots.domain();

  // Most points that are asked about are vertices; at a seam the start wins.
  Nearest nearest(range.low(), point.Length());
  for (const double end : {range.low(), range.high()}) {
    nearest.offer(end, (eval(end) - point).SquaredLength());
    if (nearest.is_exact()) return end;
  }

  // The domain runs from knot p - 1 to knot n - p: a cubic with 8 knots has 3 spans, the first at
  // index 2. Spans between repeated knots are counted, with an empty hull.
  const int first_span = knots.degree() - 1;
  const int span_count = knots.n_knots() - 2 * knots.degree() + 1;
  const auto hull = [&](int index) { return hull_of_span(spline_, first_span + index); };
  const auto search = [&](int index) {
    const int span = first_span + index;
    const auto jet = [&](double t) { return jet_on_span<2>(spline_, span, t); };
    korm::StretchSearch(jet, point, nearest).run({knots.knot(span), knots.knot(span + 1)}, knots.degree());
  };
  if (span_count <= few_spans) {
    for (int index = 0; index < span_count; ++index)
      if (nearest.can_gain_at(hull(index).squaredDistanceTo(point))) search(index);
  } else {
    // The tree is built at the first search that needs it and kept for later ones. It holds boxes
    // of the present control points, so a change to the spline must discard it.
    if (!span_boxes_) span_boxes_ = std::make_shared<korm::BoxTree<Point>>(span_count, hull);
    span_boxes_->search(point, nearest, search);
  }
  return nearest.parameter;
}

template <class P>
KORMBox<P> KORMBSCurveDef<P>::box(const Gk_Domain& range) const {
  if (!isDefined() || std::isnan(range.low()) || std::isnan(range.high())) return {};
  const Gk_Domain whole = spline_.domain(), wanted = ascending(range);
  if (spline_.isPeriodic() && !whole.isContained(wanted)) {
    // Over the seam the curve is first cut open into one stretch. A range too short for that gives
    // no defined spline, and its two end points make the box.
    const auto opened = spline_.subset(wanted);
    return opened.isDefined() ? tight_box(opened, opened.domain()) : KORMBox(eval(wanted.low()), eval(wanted.high()));
  }
  // On an open curve a range beyond the ends shrinks to the nearest end: with the domain [0, 1],
  // the range [3, 5] gives the box of the point at 1.
  const auto clipped = [&](double t) { return std::clamp(t, whole.low(), whole.high()); };
  return tight_box(spline_, {clipped(wanted.low()), clipped(wanted.high())});
}

template class KORMLineDef<KORMPoint2D>;
template class KORMLineDef<KORMPoint3D>;
template class KORMEllipseDef<KORMPoint2D>;
template class KORMEllipseDef<KORMPoint3D>;
template class KORMBSCurveDef<KORMPoint2D>;
template class KORMBSCurveDef<KORMPoint3D>;
