#include "geometry/spline_split.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

#include "core/diagnostics.h"

using kriges::Check;
using kriges::verify;

namespace {

// The check of a curve, or that of a net.
template <class Spline>
constexpr Check check_of(Check on_curve, Check on_net) {
  return std::is_same_v<Spline, KORMBSplinePolygon3D> ? on_net : on_curve;
}

// The control points of a spline as rows: a curve's rows are its single points, a net's the rows of its u index.
int row_width(const KORMPolygonWeight3D&) { return 1; }
int row_width(const KORMPolygonNetWeight3D& net) { return net.vSize(); }
KORMPolygonWeight3D& flat(KORMPolygonWeight3D& points) { return points; }
KORMPolygonWeight3D& flat(KORMPolygonNetWeight3D& net) { return net.points(); }
const KORMPolygonWeight3D& flat(const KORMPolygonWeight3D& points) { return points; }
const KORMPolygonWeight3D& flat(const KORMPolygonNetWeight3D& net) { return net.points(); }
int row_count(const auto& polygon) { return row_width(polygon) > 0 ? flat(polygon).count() / row_width(polygon) : 0; }

KORMPolygonWeight3D polygon_like(const KORMPolygonWeight3D&, KORMPolygonWeight3D points) { return points; }
KORMPolygonNetWeight3D polygon_like(const KORMPolygonNetWeight3D& net, KORMPolygonWeight3D points) {
  return {std::move(points), net.vSize()};
}

// The rows `first` to `first + count - 1`, appended to `target`.
void append_rows(KORMPolygonWeight3D& target, const KORMPolygonWeight3D& source, int width, int first, int count) {
  target.insert(target.end(), source.begin() + first * width, source.begin() + (first + count) * width);
}

// The flat index of the last copy of break `index`.
int last_knot_of(const Gk_Partition& knots, int index) {
  int last = -1;
  for (int i = 0; i <= index; ++i) last += knots.mltp(i);
  return last;
}

// Boehm's insertion of `t` after the flat knot `k`: the p rows from k - p + 1 on become p + 1 rows. The knot itself
// is the caller's to add.
template <class Polygon>
bool insert_rows(Polygon& polygon, const Gk_Partition& knots, int k, double t) {
  const int p = knots.degree(), width = row_width(polygon);
  if (!verify(k - p + 1 >= 0 && k + 1 < row_count(polygon))) return false;
  KORMPolygonWeight3D& points = flat(polygon);
  std::vector<KORMWeightPoint3D> blended(static_cast<std::size_t>(p) * width);
  for (int i = 0; i < p; ++i) {
    const double high = knots.knot(k + i + 1), low = knots.knot(std::max(k + i - p + 1, 0));
    const double alpha = high > low ? (high - t) / (high - low) : 0.0;
    const int row = k - p + 1 + i;
    for (int j = 0; j < width; ++j) {
      const KORMWeightPoint3D& before = points[row * width + j];
      const KORMWeightPoint3D& after = points[(row + 1) * width + j];
      blended[i * width + j] = alpha == 1.0 ? before : alpha == 0.0 ? after : before * alpha + after * (1.0 - alpha);
    }
  }
  const int place = (k - p + 2) * width;
  points.insert(points.begin() + place, blended.begin(), blended.begin() + width);
  std::copy(blended.begin() + width, blended.end(), points.begin() + place + width);
  return true;
}

}  // namespace

template <class Spline>
bool IGES_Spline<Spline>::raiseMultiplicity(int break_index, int multiplicity) {
  const Gk_Partition& knots = this->knots();
  if (!this->isDefined() || Gk_Func::notInRange(break_index, knots.begin(), knots.end())) return false;
  if (this->isPeriodic()) return this->insertPeriodicKnots(knots.brk(break_index), multiplicity);
  const int p = this->degree();
  multiplicity = std::min(multiplicity, p);
  if (knots.mltp(break_index) >= multiplicity) return false;

  // At a clamped end of the domain the rows that change are those that the domain begins or ends with.
  int k = last_knot_of(knots, break_index);
  if (knots.mltp(break_index) > 1 && break_index == knots.begin()) k = std::min(k, p - 1);
  if (knots.mltp(break_index) > 1 && break_index == knots.end()) k = std::min(k, knots.n_knots() - p - 1);
  const double t = knots.brk(break_index);
  for (; knots.mltp(break_index) < multiplicity; ++k) {
    if (!insert_rows(this->controlPoints(), knots, k, t)) return false;
    this->knots_.raiseMltp(break_index, 1);
  }
  return true;
}

template <class Spline>
bool IGES_Spline<Spline>::insertKnot(double t, int multiplicity) {
  const Gk_Partition& knots = this->knots();
  if (!this->isDefined() || !Gk_Func::lesseq(knots.brk(knots.begin()), t) ||
      !Gk_Func::lesseq(t, knots.brk(knots.end())))
    return false;
  if (this->isPeriodic()) return this->insertPeriodicKnots(t, multiplicity);
  int above = 0;
  if (knots.bsearch(t, above)) return raiseMultiplicity(above, multiplicity);
  if (!insert_rows(this->controlPoints(), knots, last_knot_of(knots, above - 1), t)) return false;
  this->knots_.insert(t, 1);  // t is break `above` now
  return multiplicity <= 1 || raiseMultiplicity(above, multiplicity);
}

// With a full break at `t`, the period from `t` on is the rows after it followed by the rows before it.
template <class Spline>
Spline IGES_Spline<Spline>::openPeriodic(double t) {
  if (!this->isPeriodic() || !this->isDefined()) return {};
  const Gk_Domain period = this->domain();  // periodic, so that any parameter has its place in it
  const double start = period.principalParam(t), shift = t - start;
  this->insertPeriodicKnots(start, this->degree());

  const Gk_Partition& knots = this->knots();
  int seam = 0;
  if (!verify(knots.bsearch(start, seam),
              check_of<Spline>(Check::spline_open_without_seam, Check::net_open_without_seam)))
    return {};
  const int p = this->degree();
  Gk_Partition opened(p, knots.tol());
  int after = 0, before = 0;
  for (int i = seam; i < knots.n_brk(); ++i) {
    opened.insert(knots.brk(i) + shift, knots.mltp(i));
    after += knots.mltp(i);
  }
  for (int i = knots.begin() + 1; i <= seam; ++i) {
    opened.insert(knots.brk(i) + period.length() + shift, knots.mltp(i));
    before += knots.mltp(i);
  }

  // The last row of the stretch after the seam and the first row of the period are one row.
  const auto& source = this->controlPoints();
  const int width = row_width(source), size = row_count(source), count = after + before - p + 1;
  if (!verify(before < size && count <= size && count >= size - before)) return {};
  KORMPolygonWeight3D rows;
  rows.reserve(static_cast<std::size_t>(count) * width);
  append_rows(rows, flat(source), width, before, size - before - 1);
  append_rows(rows, flat(source), width, size - count, count - (size - before - 1));
  return {std::move(opened), polygon_like(source, std::move(rows)), false};
}

namespace {

// The clamped piece of a spline with full breaks at `first` and `last`.
template <class Spline>
Spline piece_between(const Spline& spline, int first, int last) {
  const Gk_Partition& knots = spline.knots();
  const int p = spline.degree();
  Gk_Partition piece(p, knots.tol());
  for (int i = 0; i < p; ++i) piece.insert(knots.jthKnotValueFromIthBreakPoint(first, -i), 1);
  for (int i = first + 1; i < last; ++i) piece.insert(knots.brk(i), knots.mltp(i));
  for (int i = 0; i < p; ++i) piece.insert(knots.jthKnotValueFromIthBreakPoint(last, i - knots.mltp(last) + 1), 1);

  const int width = row_width(spline.controlPoints()), first_row = last_knot_of(knots, first) - p + 1;
  const int count = std::min(piece.n_knots() - p + 1, row_count(spline.controlPoints()) - first_row);
  KORMPolygonWeight3D rows;
  if (first_row >= 0) append_rows(rows, flat(spline.controlPoints()), width, first_row, count);
  return {std::move(piece), polygon_like(spline.controlPoints(), std::move(rows)), false};
}

// How many periods `range` reaches into, at least one. A reader's budget keeps the turns of what it reads few; a count
// beyond that is answered as the most an int holds, for which the turns fail to be allocated at once.
int turns_over(const Gk_Domain& range, const Gk_Domain& period) {
  const double turns = std::ceil(range.length() / period.length() - Gk_Def::FuzzReal);
  if (!(turns > 1)) return 1;  // also where it is not a number
  return turns < std::numeric_limits<int>::max() ? static_cast<int>(turns) : std::numeric_limits<int>::max();
}

// `count` turns of a closed clamped spline end to end, each beginning with the row that ends the one before.
template <class Spline>
Spline turns_of(const Spline& turn, int count) {
  if (count == 1 || !turn.isDefined()) return turn;
  const Gk_Partition& knots = turn.knots();
  const int p = turn.degree(), width = row_width(turn.controlPoints()), rows = row_count(turn.controlPoints());
  const double period = knots.domain().length();
  const auto more = static_cast<std::size_t>(count - 1);
  std::vector<double> values;
  values.reserve(knots.values().size() + more * (knots.values().size() - p));
  values.assign(knots.values().begin(), knots.values().end());
  KORMPolygonWeight3D points = flat(turn.controlPoints());
  points.reserve(points.count() + more * (rows - 1) * width);
  for (int next = 1; next < count; ++next) {
    for (const double knot : knots.values().subspan(p)) values.push_back(knot + next * period);
    append_rows(points, flat(turn.controlPoints()), width, 1, rows - 1);
  }
  return {Gk_Partition(p, std::move(values), /*drop_ends=*/false, knots.tol()),
          polygon_like(turn.controlPoints(), std::move(points)), false};
}

}  // namespace

template <class Spline>
int IGES_SplineSplitUtil<Spline>::split(double t, Spline& left, Spline& right) const {
  IGES_Spline<Spline> cut(this->spline());
  if (cut.isPeriodic()) return 0;
  cut.insertKnot(t, cut.degree());
  const Gk_Partition& knots = cut.knots();
  const int first = knots.begin(), last = knots.end();
  int at = last;
  knots.bsearch(t, at);
  if (at < first || at > last) at = last;
  if (at != first) left = piece_between<Spline>(cut, first, at);
  if (last != at) right = piece_between<Spline>(cut, at, last);
  return 1;
}

template <class Spline>
Spline IGES_SplineSplitUtil<Spline>::subset(const Gk_Domain& range) const {
  verify(range.isFinite(), check_of<Spline>(Check::spline_subset_unbounded, Check::net_subset_unbounded));
  Spline left, right;
  // A closed spline runs on past its seam, and round again for a range longer than one period.
  if (this->spline().isPeriodic()) {
    const Spline turn = IGES_Spline<Spline>(this->spline()).openPeriodic(range.low());
    IGES_SplineSplitUtil(turns_of(turn, turns_over(range, this->spline().domain()))).split(range.high(), left, right);
    return left;
  }
  const Gk_Domain whole = this->spline().domain();
  verify(whole.isContained(range), check_of<Spline>(Check::spline_subset_outside, Check::net_subset_outside));
  const bool from_start = whole.isLow(range.low()), to_end = whole.isHigh(range.high());
  if (from_start && !to_end) {
    split(range.high(), left, right);
    return left;
  }
  split(range.low(), left, right);
  if (to_end && !from_start) return right;
  Spline piece;
  IGES_SplineSplitUtil(std::move(right)).split(range.high(), piece, left);
  return piece;
}

template class IGES_Spline<KORMBSpline3D>;
template class IGES_Spline<KORMBSplinePolygon3D>;
template class IGES_SplineSplitUtil<KORMBSpline3D>;
template class IGES_SplineSplitUtil<KORMBSplinePolygon3D>;

namespace {

KORMBSplineNetPoint3D cut_in_u(const KORMBSplineNetPoint3D& net, const Gk_Domain& range) {
  return {IGES_BSplinePolygonSplitUtil3D(net).subset(range), net.isPeriodicV(), net.vKnots()};
}

}  // namespace

KORMBSplineNetPoint3D IGES_BSplineNet::subsetU(const Gk_Domain& range) const { return cut_in_u(*this, range); }

// Each row is cut as a curve of its own, and reports a range that it cannot take as a curve does. Every row has the
// same knots and is cut at the same parameters, so every piece has the same knots too.
KORMBSplineNetPoint3D IGES_BSplineNet::subsetV(const Gk_Domain& range) const {
  const KORMPolygonNetWeight3D& rows = controlPoints();
  KORMPolygonWeight3D points;
  Gk_Partition v_knots(vDegree(), Gk_Def::FuzzKnot);
  int v_size = 0;
  for (int row = 0; row < rows.uSize(); ++row) {
    const std::span<const KORMWeightPoint3D> poles = rows[row];
    const KORMBSpline3D curve(vKnots(), KORMPolygonWeight3D(poles.begin(), poles.end()), isPeriodicV());
    KORMBSpline3D piece = IGES_BSplineSplitUtil3D(curve).subset(range);
    points.append(piece.controlPoints());
    v_size = piece.controlPoints().count();
    v_knots = piece.knots();
  }
  return {{uKnots(), KORMPolygonNetWeight3D(std::move(points), v_size), isPeriodicU()}, false, std::move(v_knots)};
}
