#include "geometry/splines.h"

#include "core/diagnostics.h"
#include "core/iges_def.h"

namespace kriges {
namespace {

// A polygon as rows of points: one point to a row for a curve.
KORMPolygonWeight3D& all_points(KORMPolygonWeight3D& polygon) { return polygon; }
KORMPolygonWeight3D& all_points(KORMPolygonNetWeight3D& net) { return net.points(); }
int row_count(const KORMPolygonWeight3D& polygon) { return polygon.count(); }
int row_count(const KORMPolygonNetWeight3D& net) { return net.uSize(); }
std::span<const KORMWeightPoint3D> row(const KORMPolygonWeight3D& polygon, int i) { return {&polygon[i], 1}; }
std::span<const KORMWeightPoint3D> row(const KORMPolygonNetWeight3D& net, int i) { return net[i]; }

// The control points that only surplus knots account for, ascending. Each run of equal knots is cut to its limit.
std::vector<int> trim_runs(std::vector<double>& knots, int degree) {
  const int count = static_cast<int>(knots.size());
  const int domain_end = count - degree - 1;
  std::vector<int> idle_points;
  int kept = 0;
  for (int first = 0, next = 0; first < count; first = next) {
    const double value = knots[first];
    while (next < count && knots[next] - value <= Gk_Def::FuzzKnot) ++next;
    const int length = std::min(next - first, first == 0 || next == count ? degree + 1 : degree);

    // Where the spline tears, the piece that follows keeps its first point; the last piece keeps its last point.
    const int first_idle = first == 0 || next > domain_end ? first : first - 1;
    for (int surplus = 0; surplus < next - first - length; ++surplus) idle_points.push_back(first_idle + surplus);
    std::fill_n(knots.begin() + kept, length, value);
    kept += length;
  }
  knots.resize(kept);
  return idle_points;
}

std::vector<int> excess_rows(std::vector<double>& knots, int degree, int row_count) {
  return are_usable_knots(knots, degree, row_count) ? trim_runs(knots, degree) : std::vector<int>();
}

template <class Polygon>
void remove_rows(Polygon& polygon, std::span<const int> ascending) {
  if (ascending.empty()) return;
  KORMPolygonWeight3D& points = all_points(polygon);
  auto end_of_kept = points.begin();
  for (int i = 0; i < row_count(polygon); ++i) {
    if (!ascending.empty() && ascending.front() == i)
      ascending = ascending.subspan(1);
    else
      for (const KORMWeightPoint3D& point : row(polygon, i)) *end_of_kept++ = point;
  }
  points.erase(end_of_kept, points.end());
}

double closure_tolerance() { return std::min(IGES_Def::geomtolerance, Gk_Def::FuzzPos); }

bool has_room_to_close(int row_count, int degree) { return row_count > 2 && degree >= 1 && row_count > degree; }

// What closes() says of the clamped spline of the transposed net, without transposing it: whether the first and the
// last columns meet.
bool closes_in_v(const KORMPolygonNetWeight3D& net, int degree) {
  const int last = net.vSize() - 1;
  if (!has_room_to_close(net.vSize(), degree)) return false;
  const double tolerance = closure_tolerance();
  for (int i = 0; i < net.uSize(); ++i)
    if (!net[i][0].IsWithinTolerance(net[i][last], tolerance)) return false;
  return true;
}

// Rows of equal length, and some of them.
bool is_whole(const KORMPolygonNetWeight3D& net) {
  return net.uSize() > 0 && net.points().size() == static_cast<std::size_t>(net.uSize()) * net.vSize();
}

// Usable knots that need no trimming and that the framework takes as clamped, as nearly all are: the first and the last
// degree + 1 of them equal, no break between them of more than the degree, and neighbours either equal or further apart
// than FuzzKnot, so that no knot is moved to the break before it.
bool are_plainly_clamped(std::span<const double> knots, int degree, int point_count) {
  if (!are_usable_knots(knots, degree, point_count)) return false;
  const auto is_run = [&](int first) {
    return std::all_of(&knots[first], &knots[first] + degree + 1, [&](double knot) { return knot == knots[first]; });
  };
  if (!is_run(0) || !is_run(point_count)) return false;
  int multiplicity = 0;  // of the break that knot i - 1 belongs to
  for (int i = degree + 1; i <= point_count; ++i) {
    const bool must_break = i == degree + 1 || i == point_count;  // after the start run, or starting the end run
    if (knots[i] - knots[i - 1] > Gk_Def::FuzzKnot)
      multiplicity = 1;
    else if (knots[i] != knots[i - 1] || must_break || ++multiplicity > degree)
      return false;
  }
  return true;
}

Gk_Partition partition_of(std::span<const double> knots, int degree) {
  return {degree, std::vector<double>(knots.begin(), knots.end()), /*drop_ends=*/true};
}

// A spline that is clamped already, flagged periodic when it closes. Not defined when it is not.
template <class Polygon>
KORMSpline<Polygon> flagged_closed(KORMSpline<Polygon> spline) {
  if (!spline.isDefined()) return {};
  spline.setPeriodicFlag(closes(spline.controlPoints(), spline.degree(), /*is_clamped=*/true));
  return spline;
}

// v is made sound as a spline of the rows of the transposed net, which then turns back for u.
KORMBSplineNetDef3D clamped_by_transposing(std::span<const double> u_knots, int u_degree,
                                           std::span<const double> v_knots, int v_degree,
                                           const KORMPolygonNetWeight3D& net) {
  const KORMBSplinePolygon3D in_v = clamped_spline(v_knots, v_degree, net.transposed());
  if (!in_v.isDefined()) return {};
  return {clamped_spline(u_knots, u_degree, in_v.controlPoints().transposed()), in_v.isPeriodic(), in_v.knots()};
}

}  // namespace

bool are_usable_knots(std::span<const double> knots, int degree, int point_count) {
  if (degree < 1 || point_count <= degree || knots.size() != std::size_t{1} + degree + point_count) return false;
  const auto is_out_of_order = [](double knot, double next) { return !(next >= knot - Gk_Def::FuzzKnot); };
  return std::isfinite(knots.back() - knots.front()) && knots[point_count] - knots[degree] > Gk_Def::FuzzKnot &&
         std::adjacent_find(knots.begin(), knots.end(), is_out_of_order) == knots.end();
}

std::vector<int> excess_knot_rows(double* knots, int& knot_count, int degree, int row_count) {
  std::vector<double> kept(knots, knots + knot_count);
  std::vector<int> rows = excess_rows(kept, degree, row_count);
  knot_count = static_cast<int>(std::copy(kept.begin(), kept.end(), knots) - knots);
  return rows;
}

template <class Polygon>
bool raise_break(Polygon& polygon, Gk_Partition& knots, int break_index, int multiplicity) {
  if (Gk_Func::notInRange(break_index, 0, knots.n_brk() - 1) || knots.mltp(break_index) >= multiplicity) return false;
  const double value = knots.brk(break_index);
  KORMSpline<Polygon> spline({knots.degree(), knots.values().data(), knots.n_knots(), /*drop_ends=*/true, knots.tol()},
                             polygon, /*periodic=*/false);
  if (!spline.insertKnot(value, multiplicity)) return false;
  knots.raiseMltp(break_index, row_count(spline.controlPoints()) - row_count(polygon));
  polygon = std::move(spline.controlPoints());
  return true;
}

template <class Polygon>
bool closes(const Polygon& polygon, int degree, bool is_clamped) {
  const double tolerance = closure_tolerance();
  const auto meet = [&](int i, int j) {
    const auto first = row(polygon, i), second = row(polygon, j);
    return std::equal(first.begin(), first.end(), second.begin(),
                      [&](const auto& a, const auto& b) { return a.IsWithinTolerance(b, tolerance); });
  };
  const int count = row_count(polygon);
  if (!has_room_to_close(count, degree)) return false;
  return is_clamped ? meet(0, count - 1) : meet(0, count - degree) && meet(degree - 1, count - 1);
}

template <class Polygon>
KORMSpline<Polygon> clamped_spline(std::span<const double> knots, int degree, Polygon polygon) {
  if (are_plainly_clamped(knots, degree, row_count(polygon)))
    return flagged_closed(KORMSpline<Polygon>(partition_of(knots, degree), std::move(polygon), /*periodic=*/false));
  if (!are_usable_knots(knots, degree, row_count(polygon))) return {};
  std::vector<double> cleaned(knots.begin(), knots.end());
  remove_rows(polygon, trim_runs(cleaned, degree));
  KORMSpline<Polygon> spline({degree, std::move(cleaned), /*drop_ends=*/true}, std::move(polygon), /*periodic=*/false);
  if (!spline.isDefined()) return {};

  // Repeated points show closure even where rounded knots keep the clamped ends a little apart.
  bool is_closed = false;
  if (!spline.isClampedEnds()) {
    is_closed = closes(spline.controlPoints(), degree, /*is_clamped=*/false);
    spline.clamp();
  }
  spline.setPeriodicFlag(is_closed || closes(spline.controlPoints(), degree, /*is_clamped=*/true));
  return spline;
}

// A net whose v knots are plainly clamped is spared the two transpositions: the net already shows whether v closes, and
// whether v is defined the net's definition tells in the end.
KORMBSplineNetDef3D clamped_net(std::span<const double> u_knots, int u_degree, std::span<const double> v_knots,
                                int v_degree, KORMPolygonNetWeight3D net) {
  if (!is_whole(net) || !are_plainly_clamped(v_knots, v_degree, net.vSize()))
    return clamped_by_transposing(u_knots, u_degree, v_knots, v_degree, net);
  const bool is_closed_in_v = closes_in_v(net, v_degree);
  return {clamped_spline(u_knots, u_degree, std::move(net)), is_closed_in_v, partition_of(v_knots, v_degree)};
}

bool trusts_closed_flags() { return IGES_Def::current_status != IGES_Def::Reading; }

void report_wrong_closed_flag(const iges_entity& entity) {
  log_line("Incorrect closed flag for bspline in input file. DE: ", entity.DE_line());
}

template bool raise_break(KORMPolygonWeight3D&, Gk_Partition&, int, int);
template bool raise_break(KORMPolygonNetWeight3D&, Gk_Partition&, int, int);
template bool closes(const KORMPolygonNetWeight3D&, int, bool);
template KORMBSplineDef3D clamped_spline(std::span<const double>, int, KORMPolygonWeight3D);
template KORMBSplineDefPolygon3D clamped_spline(std::span<const double>, int, KORMPolygonNetWeight3D);

}  // namespace kriges
