#pragma once

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "entities/curves/iges_bsplinecrv_126.h"
#include "korm/geometry/bspline_net.h"
#include "korm/geometry/curves.h"

// What the B-splines of curves, parameter-space curves and surfaces have in common. A "polygon" is a list of control
// points, or a net, whose rows then stand for the points of its u direction.
namespace kriges {

// IGES weights are positive. One that is not would put a pole into the geometry, and counts as 1.
inline KORMWeightPoint3D control_point(const KORMPoint3D& point, double weight) {
  return {point, weight < Gk_Def::FuzzReal ? 1.0 : weight, true};
}

// Whether an IGES knot list is finite, in order within FuzzKnot, and spans a domain for `point_count` points.
bool are_usable_knots(std::span<const double> knots, int degree, int point_count);

// Removes from usable knots, in place, `knot_count` shrinking with them, each one that would tear the spline or lies
// idle at an end, and answers the rows of control points that go with the surplus, ascending; nothing for knots that
// are not usable.
std::vector<int> excess_knot_rows(double* knots, int& knot_count, int degree, int row_count);

// Drops, in place, the listed items, ascending, of an array of `blocks` blocks of `count` items of `width` values
// each. Answers how many items each block keeps.
template <class T>
int drop_items(T* values, int blocks, int count, int width, std::span<const int> dropped) {
  T* kept = values;
  for (int block = 0; block < blocks; ++block) {
    std::span<const int> left = dropped;
    for (int item = 0; item < count; ++item) {
      const T* first = values + (static_cast<std::ptrdiff_t>(block) * count + item) * width;
      if (!left.empty() && left.front() == item)
        left = left.subspan(1);
      else
        kept = std::copy(first, first + width, kept);
    }
  }
  return count - static_cast<int>(dropped.size());
}

// Raises a break of an IGES knot list, which must lie in the domain. Answers whether knots were inserted.
template <class Polygon>
bool raise_break(Polygon& polygon, Gk_Partition& knots, int break_index, int multiplicity);

// Whether the control points lead back to their start: those of a clamped spline by ending where they begin, the
// others by repeating their first `degree` points.
template <class Polygon>
bool closes(const Polygon& polygon, int degree, bool is_clamped);

// The clamped spline of an IGES knot list and its control points, without excess knots, and flagged periodic when it
// closes. Not defined when the knots are not usable.
template <class Polygon>
KORMSpline<Polygon> clamped_spline(std::span<const double> knots, int degree, Polygon polygon);

// The clamped spline surface of IGES knot lists and a net whose rows run in u: v is made sound first, as clamped_spline
// makes the transposed net, then u, as it makes the rows. Not defined when either list is not usable.
KORMBSplineNetDef3D clamped_net(std::span<const double> u_knots, int u_degree, std::span<const double> v_knots,
                                int v_degree, KORMPolygonNetWeight3D net);

// The closed flags of a file that is being read are checked against the geometry, which wins. Otherwise they are
// believed.
bool trusts_closed_flags();
void report_wrong_closed_flag(const iges_entity& entity);

inline bool is_finite(std::span<const KORMWeightPoint3D> points) {
  return std::all_of(points.begin(), points.end(),
                     [](const KORMWeightPoint3D& p) { return p.weighted.IsFinite() && std::isfinite(p.weight); });
}

// The parameters of an IGES curve with the knots, weights and flags of `spline`, over `range`. `locate` takes each
// control point to its place.
template <class Spline, class Locate>
iges_126_data iges_spline_like(const Spline& spline, const Gk_Domain& range, Locate locate) {
  iges_126_data data;
  data.degree = spline.degree();
  data.closed = data.periodic = spline.isPeriodic();
  data.polynomial = !spline.isRational();
  const KORMDynamicArray<double> knots = spline.knots().knotList(/*full=*/true);
  data.knots.assign(knots.begin(), knots.end());
  data.start = range.low();
  data.end = range.high();

  std::vector<KORMPoint3D> points;
  points.reserve(spline.controlPoints().size());
  data.weights.reserve(spline.controlPoints().size());
  for (const auto& point : spline.controlPoints()) {
    points.push_back(locate(point.GetCoords()));
    data.weights.push_back(point.GetWeight());
  }
  data.control_points = PointList<iges_genpoint3>(std::move(points));
  return data;
}

// The spline of a framework curve whose base is a B-spline, to be changed. When others hold the curve they keep it as
// it is, and `curve` becomes a copy.
template <class Curve>
typename Curve::Spline& unshared_spline(Handle<Curve>& curve) {
  using SplineCurve = KORMCurveOf<KORMBSCurveDef<typename Curve::Spline::Point>>;
  const auto base = [&]() -> SplineCurve& { return static_cast<SplineCurve&>(*curve->getBase()); };
  if (curve->GetReferenceCount() > 1 || base().GetReferenceCount() > 1)
    curve = Curve::Create(make_handle<SplineCurve>(std::as_const(base()).getData()), curve->getMap());
  return base().getData();
}

}  // namespace kriges
