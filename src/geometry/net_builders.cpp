// The surface tag's builders for B-spline, parametric spline and offset surfaces.

#include <tuple>
#include <utility>
#include <vector>

#include "entities/surfaces/iges_bsplinesurf_128.h"
#include "entities/surfaces/iges_offsetsurf_140.h"
#include "geometry/conversions.h"
#include "geometry/splines.h"
#include "geometry/surface_tag.h"
#include "geometry/transforms.h"
#include "korm/geometry/polynomial.h"

using kriges::placed;

namespace {

// Empty when the entity's arrays do not match its counts.
KORMPolygonNetWeight3D control_net(const iges_bsplinesurf_128& surface) {
  const std::span<const double> coordinates = surface.coordinates(), weights = surface.weights();
  if (coordinates.size() != 3 * weights.size()) return {};
  // Read the flag against its name: nonzero means polynomial. Each weight then counts as 1, and
  // the stored weights serve only to tell how many points there are.
  const bool is_polynomial = surface.isRational() != 0;
  KORMPolygonWeight3D points;
  points.reserve(weights.size());
  for (std::size_t i = 0; i < weights.size(); ++i)
    points.add(kriges::control_point(KORMPoint3D(&coordinates[3 * i]), is_polynomial ? 1.0 : weights[i]));
  return {std::move(points), surface.getIndexV()};
}

// Where the flags are trusted, any nonzero one makes its direction periodic. Otherwise what the
// net already says stands, and a flag that disagrees is only reported; there, just the value 1
// counts as closed.
void settle_periodic_flags(KORMBSplineNetDef3D& net, const iges_bsplinesurf_128& surface) {
  if (kriges::trusts_closed_flags())
    net.setPeriodicFlags(surface.isClosedU() != 0, surface.isClosedV() != 0);
  else if (net.isPeriodicU() != (surface.isClosedU() == 1) || net.isPeriodicV() != (surface.isClosedV() == 1))
    kriges::report_wrong_closed_flag(surface);
}

// A column holds the points that share a v index, so this asks whether the net has no extent along
// u. The first column with any extent settles it.
bool are_columns_collapsed(const KORMPolygonNetWeight3D& net) {
  for (int column = 0; column < net.vSize(); ++column)
    if (!Gk_PolygonUtil::isColumnCollapsed(net, column, Gk_Def::FuzzPos)) return false;
  return true;
}

// The counterpart along v: each row must shrink to a point within the same tolerance.
bool are_rows_collapsed(const KORMPolygonNetWeight3D& net) {
  for (int row = 0; row < net.uSize(); ++row)
    if (!Gk_PolygonUtil::isCollapsed(net[row], Gk_Def::FuzzPos)) return false;
  return true;
}

// The dot product must be exactly 0, so a corner even slightly askew does not count. A side
// without length passes, since both products are then 0.
bool is_right_angle_without_area(const KORMWeightPoint3D& from, const KORMWeightPoint3D& corner,
                                 const KORMWeightPoint3D& to) {
  const KORMPoint3D in = corner.GetCoords() - from.GetCoords(), out = to.GetCoords() - corner.GetCoords();
  return in * out == 0 && in.Length() * out.Length() <= Gk_Def::FuzzReal;
}

// Only two opposite corners are tested, [1][0] and [0][1], but between them their sides are all
// four sides of the net. The size test comes first because the indices need a net of two by two.
bool is_rectangle_without_area(const KORMPolygonNetWeight3D& net) {
  return net.uSize() == 2 && net.vSize() == 2 && is_right_angle_without_area(net[0][0], net[1][0], net[1][1]) &&
         is_right_angle_without_area(net[1][1], net[0][1], net[0][0]);
}

}  // namespace

KORMBSplineNetDef3D IGES_SurfaceTag::getSplineSurface() {
  if (kind() != BSpline) return {};
  const auto& surface = static_cast<const iges_bsplinesurf_128&>(*entity_);
  KORMBSplineNetDef3D net = kriges::clamped_net(surface.u_knots(), surface.getDegreeU(), surface.v_knots(),
                                                surface.getDegreeV(), control_net(surface));
  // Leaving here keeps span_ as it was; it grows only by a net that exists. The flags are settled
  // before that, while the net is still in the entity's own coordinates.
  if (!net.isDefined()) return {};
  settle_periodic_flags(net, surface);
  span_.extend(net.span());
  return placed(std::move(net), surface);
}

KORMBSplineNetDef3D IGES_SurfaceTag::getParSplineSurface() {
  // The conversion hands over a raw pointer, which this method owns and frees on either way out.
  // The kind is not tested here: an empty result is what ends the build.
  const std::unique_ptr<GLIB_PP_Surf> patches(::getParSplineSurface(entity_));
  if (!patches) return {};
  KORMBSplineNetDef3D net = patches->GetGkBsSurf(Gk_Def::FuzzKnot, /*least_degree=*/1);
  span_.extend(net.span());
  return placed(std::move(net), *entity_);
}

// The side is that of the base surface's normal: the entity's indicator plays no part.
Gk_OffsetSurface3Def IGES_SurfaceTag::getOffsetSurface(Gk_SurfaceCallback3*) {
  if (kind() != Offset) return {};
  const auto& offset = static_cast<const iges_offsetsurf_140&>(*entity_);
  // A short-lived tag builds the base surface. Its parameter maps and span are taken over together
  // with the surface, so that this tag is asked in the same parameters as its base. Nothing is
  // taken from a base that is not defined.
  const IGES_SurfaceTag base(offset.get_orig_surface());
  if (!base.isDefined()) return {};
  u_map_ = base.u_map_;
  v_map_ = base.v_map_;
  span_.extend(base.span_);
  return placed(Gk_OffsetSurface3Def(base.surface_, offset.getOffsetDist()), offset);
}

void IGES_SurfaceTag::removeExcessSurfaceKnots(double* u_knots, int& u_knot_count, double* v_knots, int& v_knot_count,
                                               KORMPoint3D* points, double* weights, int& u_count, int& v_count,
                                               int u_degree, int v_degree) {
  // A knot of u stands for a row of the net, one of v for a column.
  const std::vector<int> rows = kriges::excess_knot_rows(u_knots, u_knot_count, u_degree, u_count);
  const std::vector<int> columns = kriges::excess_knot_rows(v_knots, v_knot_count, v_degree, v_count);
  // Rows go first, as whole blocks of v_count values, then single values out of each row that is
  // left. With one idle row and one idle column, a net of 5 by 4 is first one run of 5 blocks,
  // then 4 runs of 4 values, and ends as 4 by 3.
  const auto drop = [&](auto* values) {
    const int kept_rows = kriges::drop_items(values, 1, u_count, v_count, rows);
    return std::pair(kept_rows, kriges::drop_items(values, kept_rows, v_count, 1, columns));
  };
  // Both arrays are thinned by the old counts, so u_count and v_count may change only after the
  // last of them.
  if (weights) drop(weights);
  std::tie(u_count, v_count) = drop(points);
}

bool IGES_SurfaceTag::addKnot(KORMPolygonNetWeight3D& net, Gk_Partition& u_knots, int break_index, int multiplicity) {
  return kriges::raise_break(net, u_knots, break_index, multiplicity);
}

bool IGES_SurfaceTag::ClampV(KORMPolygonNetWeight3D& net, Gk_Partition& v_knots, int break_index, int multiplicity) {
  // addKnot works along u, so v is turned into u and back. The net is written back only when a
  // knot was added, yet the answer is true in either case.
  KORMPolygonNetWeight3D columns = net.transposed();
  if (addKnot(columns, v_knots, break_index, multiplicity)) net = columns.transposed();
  return true;
}

void IGES_SurfaceTag::getNetClosure(const Gk_Partition& u_knots, const Gk_Partition& v_knots,
                                    const KORMPolygonNetWeight3D& net, bool& closed_in_u, bool& closed_in_v) {
  // The same test serves both directions: for v it gets the transposed net, with the degree and
  // the clamping of the v knots.
  closed_in_u = kriges::closes(net, u_knots.degree(), u_knots.isClamped());
  closed_in_v = kriges::closes(net.transposed(), v_knots.degree(), v_knots.isClamped());
}

// A direction of higher degree that collapses also closes, so only closed and linear ones need looking at.
bool IGES_SurfaceTag::isDegenerateNet(const KORMBSplineNetDef3D& net) {
  const KORMPolygonNetWeight3D& points = net.controlPoints();
  // Columns run along u and rows along v, hence the pairing. A net linear in u with two equal
  // rows, for example, has every column collapsed and is no more than a curve.
  return ((net.isPeriodicU() || net.uDegree() == 1) && are_columns_collapsed(points)) ||
         ((net.isPeriodicV() || net.vDegree() == 1) && are_rows_collapsed(points)) || is_rectangle_without_area(points);
}
