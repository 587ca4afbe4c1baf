/*
 * Cuts, refines, raises and joins rational B-splines, treating a curve as a net whose rows are one
 * point wide, so that one set of algorithms serves both. A spline of degree p with n knots has n -
 * p + 1 rows, and span i uses rows i - p + 1 to i + 1; the index arithmetic rests on this. Points
 * are stored multiplied by their weights, so rows blend linearly. stretch and insertKnots do not
 * check isDefined; their callers do.
 */
#include "korm/geometry/bspline.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "korm/geometry/basis.h"

using korm::Rows;

namespace {

// A polygon and a net, both seen as rows in one array.
template <class Polygon>
constexpr bool is_net = std::is_same_v<std::remove_const_t<Polygon>, KORMPolygonNetWeight3D>;

template <class Polygon>
auto& flat(Polygon& polygon) noexcept {
  if constexpr (is_net<Polygon>)
    return polygon.points();
  else
    return polygon;
}

template <class Polygon>
int width(const Polygon& polygon) noexcept {
  if constexpr (is_net<Polygon>)
    return polygon.vSize();
  else
    return 1;
}

// No rows yet, of the width of `model`, with room for `row_count`.
template <class Polygon>
Polygon empty_like(const Polygon& model, int row_count) {
  Polygon polygon;
  // A net must know its row width even with no rows, or width would be 0 and row_count would
  // divide by it.
  if constexpr (is_net<Polygon>) polygon = Polygon(0, model.vSize());
  flat(polygon).reserve(static_cast<std::size_t>(row_count) * width(model));
  return polygon;
}

template <class Polygon>
Rows<typename Polygon::value_type> rows_from(Polygon& polygon, int row) noexcept {
  return {flat(polygon).data() + row * width(polygon), width(polygon)};
}

template <class Polygon>
int row_count(const Polygon& polygon) noexcept {
  return flat(polygon).count() / width(polygon);
}

template <class Polygon>
void append_rows(Polygon& polygon, const Polygon& source, int first, int count) {
  const auto start = flat(source).begin() + first * width(source);
  flat(polygon).insert(flat(polygon).end(), start, start + count * width(source));
}

// The rows from `row` on move down by one, so that it is there twice.
template <class Polygon>
void repeat_row(Polygon& polygon, int row) {
  auto& points = flat(polygon);
  points.resize(points.size() + width(polygon));
  // The ranges overlap and the target lies further right, so the copy runs from the back.
  std::copy_backward(points.begin() + row * width(polygon), points.end() - width(polygon), points.end());
}

template <class Polygon>
void reverse_rows(Polygon& polygon) noexcept {
  // Reversing the flat array turns each row round as well as their order; for a net the second
  // pass restores the rows, as ab, cd become dc, ba and then cd, ab.
  auto& points = flat(polygon);
  std::reverse(points.begin(), points.end());
  if constexpr (is_net<Polygon>)
    for (int row = 0; row < polygon.uSize(); ++row) std::reverse(polygon[row].begin(), polygon[row].end());
}

Gk_Partition with_knots(const Gk_Partition& model, int degree, std::vector<double> knots) {
  Gk_Partition partition(degree, model.tol());
  partition.assign(std::move(knots));
  return partition;
}

}  // namespace

Gk_Domain KORMBSplineDef::domain() const noexcept {
  const Gk_Domain range = knots_.domain();
  return periodic_ && !range.isEmpty() ? Gk_Domain(Gk_Domain::Periodic, range.low(), range.high(), range.tol()) : range;
}

template <class Polygon>
KORMSpline<Polygon>::KORMSpline(int degree, int point_count, const double* coordinates, int break_count,
                                const double* breaks, const int* multiplicities, const double* weights, bool periodic)
    : KORMBSplineDef({degree, breaks, break_count, multiplicities, break_count, false}, periodic) {
  auto& points = flat(points_);
  points.reserve(std::max(point_count, 0));
  for (int i = 0; i < point_count; ++i)
    points.emplace_back(Point(coordinates + i * Point::dimension), weights ? weights[i] : 1, true);
}

template <class Polygon>
bool KORMSpline<Polygon>::isDefined() const noexcept {
  const Gk_Domain range = knots_.domain();
  // The last knot is read only once the domain is known to have a length. An infinite or NaN knot
  // at either end makes the difference non-finite.
  return degree() <= max_degree && range.length() > 0 && std::isfinite(knots_.values().back() - knots_.knot(0)) &&
         width(points_) > 0 && flat(points_).size() == std::size_t(knots_.controlPointCount()) * width(points_);
}

template <class Polygon>
bool KORMSpline<Polygon>::isRational() const noexcept {
  const auto& points = flat(points_);
  return std::any_of(points.begin(), points.end(), [](const WeightPoint& point) { return point.weight != 1; });
}

template <class Polygon>
void KORMSpline<Polygon>::Transform(const KORMMorph<Point>& morph, bool as_vectors) noexcept {
  // The stored place is already multiplied by the weight, so the translation must be too: place 1
  // with weight 2 is stored as 2, and a shift of 3 gives 2 + 3 * 2 = 8, which is place 4.
  const Point translation = as_vectors ? Point() : morph.translation();
  for (WeightPoint& point : flat(points_))
    point.weighted = morph.mapVector(point.weighted) + translation * point.weight;
}

template <class Polygon>
void KORMSpline<Polygon>::apply(const Gk_LinMap& map) {
  if (map.isIdentity()) return;
  knots_.apply(map);
  if (map.isReversed()) reverse_rows(points_);
}

template <class Polygon>
void KORMSpline<Polygon>::reparametrize(const Gk_Domain& target, double tolerance) {
  const Gk_Domain range = knots_.domain();
  if (!isDefined() || range.isSame(target, tolerance)) return;
  // The ends must be those of the target exactly, which a scale and a shift do not promise.
  const auto [least, most] = std::minmax({target.low(), target.high()});
  std::vector<double> knots(knots_.values().begin(), knots_.values().end());
  for (double& knot : knots) {
    // Knots outside the domain get fractions below 0 or above 1. The bound at `most` keeps
    // rounding from carrying a knot across the upper end.
    const double fraction = (knot - range.low()) / range.length();
    knot = fraction <= 1 ? std::min(Gk_Domain(least, most).at(fraction), most)
                         : std::max(Gk_Domain(least, most).at(fraction), most);
  }
  knots_.assign(std::move(knots));
  // The knots were laid out ascending, so a target from 5 to 2 is reached by turning [2, 5] round
  // with t to 7 - t, which reverses the points too.
  if (target.low() > target.high()) apply(Gk_LinMap(-1, least + most));
}

template <class Polygon>
void KORMSpline<Polygon>::clamp() {
  if (!isDefined() || knots_.isTrimmed()) return;
  const Gk_Domain range = knots_.domain();
  // stretch returns a spline without the periodic flag, so it is put back afterwards.
  const bool periodic = periodic_;
  *this = stretch(range.low(), range.high());
  periodic_ = periodic;
}

template <class Polygon>
bool KORMSpline<Polygon>::insertKnot(double t, int multiplicity) {
  const Gk_Domain range = knots_.domain();
  if (!isDefined() || !range.isContained(t)) return false;
  t = std::clamp(t, range.low(), range.high());
  // Only the copies that the break lacks are added: asking a cubic for 5 at a break of
  // multiplicity 1 gives min(5, 3) - 1 = 2. A t that matches a break moves onto it, so no sliver
  // of a span arises.
  int missing = std::min(multiplicity, degree());
  if (int index = 0; knots_.bsearch(t, index)) {
    t = std::clamp(knots_.brk(index), range.low(), range.high());
    missing -= knots_.mltp(index);
  }
  if (missing <= 0) return false;
  insertKnots(std::vector<double>(missing, t));
  return true;
}

template <class Polygon>
bool KORMSpline<Polygon>::insertPeriodicKnots(double t, int multiplicity) {
  clamp();
  return insertKnot(t, multiplicity);
}

template <class Polygon>
void KORMSpline<Polygon>::refine(const Gk_Partition& other) {
  if (!isDefined()) return;
  const Gk_Domain range = knots_.domain();
  std::vector<double> missing;
  for (int theirs = 0; theirs < other.n_brk(); ++theirs) {
    double t = other.brk(theirs);
    if (!range.isContained(t) || range.isBoundary(t)) continue;
    int count = std::min(other.mltp(theirs), degree());
    if (int ours = 0; knots_.bsearch(t, ours)) {
      t = knots_.brk(ours);
      count -= knots_.mltp(ours);
    }
    // Two breaks of `other` may snap to the same break here. The comparison drops the second,
    // which keeps the list ascending.
    if (count > 0 && (missing.empty() || missing.back() < t)) missing.insert(missing.end(), count, t);
  }
  if (!missing.empty()) insertKnots(missing);
}

// Boehm's insertion. The old knots and rows are copied only as far as each new knot reaches, so that it is put in near
// the end of the arrays and many knots take linear time.
template <class Polygon>
void KORMSpline<Polygon>::insertKnots(std::span<const double> ascending) {
  // `ascending` must be sorted, lie in the domain and leave no break above the full multiplicity.
  const int p = degree();
  const int added = static_cast<int>(ascending.size());
  std::vector<double> knots;
  knots.reserve(knots_.n_knots() + added);
  Polygon points = empty_like(points_, knots_.controlPointCount() + added);
  int knots_taken = 0, rows_taken = 0;
  const auto take_through = [&](int last_knot) {
    for (; knots_taken <= last_knot; ++knots_taken) knots.push_back(knots_.knot(knots_taken));
    const int count = knots_taken - p + 1 - rows_taken;
    append_rows(points, points_, rows_taken, count);
    rows_taken += count;
  };

  for (const double t : ascending) {
    take_through(knots_.spanOf(t) + p);
    const int span = static_cast<int>(knots.size()) - p - 1;
    repeat_row(points, span + 1);
    // The loop descends because row i - 1 must still hold its old value when row i is blended. In
    // degree 2 with knots 0, 0, 1, 1 and rows A, B, C, inserting 0.5 gives A, (A + B) / 2, (B + C)
    // / 2, C. A reach of zero takes the fraction 0 instead of dividing.
    for (int i = span + 1; i > span + 1 - p; --i) {
      const double reach = knots[i + p - 1] - knots[i - 1];
      rows_from(points, 0).blend(i, i - 1, i, reach > 0 ? (t - knots[i - 1]) / reach : 0);
    }
    knots.insert(knots.begin() + span + 1, t);
  }
  take_through(knots_.n_knots() - 1);
  knots_.assign(std::move(knots));
  points_ = std::move(points);
}

// Span by span in Bézier form, so every break ends with the full multiplicity.
template <class Polygon>
void KORMSpline<Polygon>::elevateDegree(int target) {
  if (!isDefined() || target > max_degree) return;
  // The degree is not lowered; a target at or below the present one only clamps.
  if (target <= degree()) return clamp();
  std::vector<double> knots(target, knots_.domain().low());
  Polygon points = empty_like(points_, target + 1);
  korm::for_each_span(knots_, [&](int span) {
    if (!flat(points).empty()) flat(points).resize(flat(points).size() - width(points));  // the joint comes again
    const int first = row_count(points);
    append_rows(points, points_, span - degree() + 1, degree() + 1);
    rows_from(points, first).to_bezier(knots_, span);
    // Each pass raises the degree by one, again from the back so that row i - 1 is still unraised.
    // A line from A to B raised to degree 2 becomes A, (A + B) / 2, B.
    for (int raised = degree() + 1; raised <= target; ++raised) {
      repeat_row(points, first + raised - 1);
      for (int i = raised - 1; i > 0; --i) rows_from(points, first).blend(i, i, i - 1, double(i) / raised);
    }
    knots.insert(knots.end(), target, knots_.knot(span + 1));
  });
  knots_ = with_knots(knots_, target, std::move(knots));
  points_ = std::move(points);
}

template <class Polygon>
KORMSpline<Polygon> KORMSpline<Polygon>::subset(const Gk_Domain& range) const {
  if (!isDefined() || std::isnan(range.low()) || std::isnan(range.high())) return {};
  const Gk_Domain whole = domain();
  if (!range.isFinite() || whole.isSame(range, 0)) {
    KORMSpline piece = stretch(whole.low(), whole.high());
    piece.periodic_ = periodic_;
    return piece;
  }

  const auto [low, high] = std::minmax({range.low(), range.high()});
  if (whole.isContained(range)) {
    KORMSpline piece = stretch(low, high);
    piece.periodic_ = periodic_ && whole.isSame(range);
    return piece;
  }
  // A range wholly outside leaves low at or above high, for which stretch returns an undefined
  // spline.
  if (!periodic_) return stretch(std::max(low, whole.low()), std::min(high, whole.high()));

  // On a periodic domain [0, 10] the range [18, 23] starts at 8 and ends at 13. It is cut as [8,
  // 10] and [0, 3], the second is moved to [10, 13] and appended, and reparametrize takes the
  // knots back to [18, 23]. A start at the upper end counts as the lower one, which avoids an
  // empty first piece.
  double start = whole.principalParam(low);
  if (whole.isHigh(start)) start -= whole.length();
  const double end = start + std::min(high - low, whole.length());
  const bool crosses_seam = !whole.isContained(end);
  KORMSpline piece = stretch(start, crosses_seam ? whole.high() : end);
  if (crosses_seam) {
    KORMSpline rest = stretch(whole.low(), end - whole.length());
    rest.apply(Gk_LinMap(1, whole.length()));
    piece.append(rest);
  }
  piece.reparametrize({low, std::min(high, low + whole.length())});
  return piece;
}

// A cut within the tolerance of a knot prolongs the span inside of it rather than leave a sliver of the next.
template <class Polygon>
KORMSpline<Polygon> KORMSpline<Polygon>::stretch(double low, double high) const {
  if (!(low < high)) return {};
  const int p = degree();
  const double slack = std::min(knots_.tol(), (high - low) / 4);
  const int first = knots_.spanOf(low + slack);
  // nextafter keeps the sample below `high` where the slack is too small to change it, since
  // `high` itself may open the next span.
  const int last = std::max(first, knots_.spanOf(std::min(high - slack, std::nextafter(high, low))));
  if (!(knots_.knot(first + 1) > low && knots_.knot(last) < high)) return {};

  // Spans first to last need last - first + 2p knots and last - first + p + 1 rows, so a single
  // cubic span takes 6 and 4.
  std::vector<double> knots(knots_.values().begin() + first - p + 1, knots_.values().begin() + last + p + 1);
  Polygon points = empty_like(points_, last - first + p + 1);
  append_rows(points, points_, first - p + 1, last - first + p + 1);
  rows_from(points, 0).start_at(low, knots.data(), p);
  rows_from(points, last - first).end_at(high, knots.data() + last - first, p);
  return {with_knots(knots_, p, std::move(knots)), std::move(points), false};
}

template <class Polygon>
void KORMSpline<Polygon>::append(const KORMSpline& next) {
  if (!isDefined() || !next.isDefined()) return;
  // Multiplying all weighted points of a rational spline by one factor leaves its shape, so `next`
  // is scaled until the joint weights agree: 2 here and 0.5 there give the factor 4.
  const double joint_weight = rows_from(points_, row_count(points_) - 1).points->weight;
  const double factor = joint_weight / flat(next.points_).front().weight;
  const int old_count = flat(points_).count();
  append_rows(points_, next.points_, 1, row_count(next.points_) - 1);
  for (int i = old_count; i < flat(points_).count(); ++i) flat(points_)[i] = flat(points_)[i] * factor;

  std::vector<double> knots(knots_.values().begin(), knots_.values().end());
  // The first p knots of `next` repeat the joint and are skipped; the maximum keeps rounding at
  // the joint from breaking the ascending order.
  for (const double knot : next.knots_.values().subspan(degree())) knots.push_back(std::max(knot, knots.back()));
  knots_.assign(std::move(knots));
}

template class KORMSpline<KORMPolygonWeight2D>;
template class KORMSpline<KORMPolygonWeight3D>;
template class KORMSpline<KORMPolygonNetWeight3D>;
