// The surface tag's builders for surfaces of revolution, tabulated cylinders and ruled surfaces.

#include "geometry/sweeps.h"

#include "core/diagnostics.h"
#include "entities/curves/iges_bsplinecrv_126.h"
#include "entities/curves/iges_compcur_102.h"
#include "entities/surfaces/iges_revsurf_120.h"
#include "entities/surfaces/iges_ruledsurf_118.h"
#include "entities/surfaces/iges_tabcyl_122.h"
#include "entities/values/iges_point_116.h"
#include "geometry/conversions.h"
#include "geometry/curve_tag.h"
#include "geometry/surface_tag.h"
#include "geometry/transforms.h"

using kriges::coordinates, kriges::placed;

namespace type = kriges::entity_type;

namespace kriges {

// A line is turned into a spline over the tag's own domain, so that the profile keeps the
// parameters in which the callers state their spans; other curves lend their base curve. The tag
// must be valid, because getGkCurve() is followed without a test.
KORMBaseCurve3DHandle profile_of(const IGES_CurveTag& tag) {
  if (tag.typeId() == KORMCurveType::Line) return make_handle<KORMBSCurve3D>(tag.bspline(tag.getDomain()));
  return tag.getGkCurve()->getBase();
}

KORMBSpline3D collapsed_rail(KORMBSpline3D partner, const KORMPoint3D& point) {
  // Degree, knots and weights stay those of the partner; only the positions collapse. Equal
  // weights in each pair make the piece a plain blend, (1 - v) times the apex plus v times the
  // rail when the apex comes first, even for a rational rail.
  for (KORMWeightPoint3D& control : partner.controlPoints()) control = {point, control.GetWeight(), true};
  return partner;
}

// Only the point's own matrix is applied here. The matrix of the surface that uses the point is
// applied later, to the finished net.
KORMPoint3D position_of(const iges_point_116& point) { return placed(coordinates(point.getPoint()), point); }

}  // namespace kriges

namespace {

constexpr Gk_Domain unit_range{0, 1};

// Gives both rails one degree and one list of knots over [0, 1].
void make_compatible(KORMBSpline3D& first, KORMBSpline3D& second) {
  const int degree = std::max(first.degree(), second.degree());
  // Degree and range have to agree before the knots are merged, since knots can only be matched
  // within one range.
  for (KORMBSpline3D* rail : {&first, &second}) {
    rail->setPeriodicFlag(false);
    rail->elevateDegree(degree);
    rail->reparametrize(unit_range);
  }
  // Each rail takes over the knots it lacks, so both calls are needed. With an inner knot at 0.5
  // in the first and 0.25 in the second, the first ends up with both, and then passes 0.5 on to
  // the second.
  first.refine(second.knots());
  second.refine(first.knots());
}

void append_members(const iges_curveHandle& curve, KORMDynamicArray<iges_curveHandle>& members) {
  if (curve->entity_id() != type::composite_curve) return members.add(curve);
  // Going down into each member before the next keeps the curves in the order in which they are
  // run through: a composite of A, (B, C), D gives A, B, C, D.
  for (const iges_curveHandle& member : static_cast<const iges_compcur_102&>(*curve).members())
    append_members(member, members);
}

}  // namespace

// The surface is the full turn: the entity's angles only bound its face.
Gk_SpunSurface3Def IGES_SurfaceTag::getSpunSurface(KORMCurveCallback3D*) {
  if (kind() != Spun) return {};
  const auto& spun = static_cast<const iges_revsurf_120&>(*entity_);
  const IGES_CurveTag generatrix(spun.get_directrix()), axis(spun.get_axis());
  if (!generatrix.isCrvValid() || !axis.isCrvValid()) return {};
  // u follows the generatrix in its own parameters and v is the angle.
  span_.extend(generatrix.getDomain(), {0, korm::two_pi});
  const KORMPoint3D root = axis.start_point();
  return placed(Gk_SpunSurface3Def(kriges::profile_of(generatrix), root, axis.end_point() - root, KORMPoint3D(),
                                   generatrix.getDomain()),
                spun);
}

Gk_SweptSurface3Def IGES_SurfaceTag::getSweptSurface(KORMCurveCallback3D*) {
  if (kind() != Swept) return {};
  const auto& swept = static_cast<const iges_tabcyl_122&>(*entity_);
  const IGES_CurveTag directrix(swept.get_directrix());
  if (!directrix.isCrvValid()) return {};
  const Gk_Domain along = directrix.getDomain();
  const KORMPoint3D sweep = coordinates(swept.get_term_Pt()) - directrix.start_point();
  // A sweep of no length has no direction to normalize; the negated comparison turns away a length
  // that is not a number too.
  if (!(sweep.Length() > Gk_Def::FuzzReal)) return {};

  // The IGES parameters run from 0 to 1, while the framework's follow the directrix in u and
  // measure length in v. For a directrix over [2, 5] and a sweep of length 4, the maps take (0.5,
  // 0.5) to (3.5, 2), and the span is [2, 5] by [0, 4].
  u_map_ = {along.length(), along.low()};
  v_map_ = {sweep.Length(), 0};
  span_.extend(along, {0, sweep.Length()});
  return placed(Gk_SweptSurface3Def(kriges::profile_of(directrix), sweep.Normalized()), swept);
}

bool IGES_SurfaceTag::isLineOrDeg1Spline(const iges_curveHandle& curve) {
  if (const auto spline = handle_cast<iges_bsplinecrv_126>(curve))
    return spline->getDegree() == 1 && spline->getIndex() == 2;
  return curve && curve->entity_id() == type::line;
}

// The plane that has the parameters of a tabulated cylinder over a straight directrix; not defined for any other.
Gk_Plane3Def IGES_SurfaceTag::flat_sweep() const {
  // The cast relies on simplifySurface(), which lets only tabulated cylinders come this far.
  const auto& swept = static_cast<const iges_tabcyl_122&>(*entity_);
  if (!isLineOrDeg1Spline(swept.get_directrix())) return {};
  const IGES_CurveTag directrix(swept.get_directrix());
  const KORMPoint3D start = directrix.start_point();
  const KORMPoint3D along = directrix.end_point() - start, sweep = coordinates(swept.get_term_Pt()) - start;
  // The length of the product is the area of the parallelogram, which vanishes if either vector
  // does or if the two are parallel. The undefined plane is then refused by adopt, and
  // makeGkSurface goes on to the general sweep.
  if (along.VectorProduct(sweep).Length() <= Gk_Def::FuzzPos) return {};
  return placed(Gk_Plane3Def(start, along, sweep), swept);
}

KORMBSplineNetDef3D IGES_SurfaceTag::getRuledSurface(KORMCurveCallback3D*) {
  if (!kriges::verify(kind() == Ruled, kriges::Check::surface_tag_ruled)) return {};
  KORMBSplineNetDef3D net = makeRuledNetFromEntity(static_cast<const iges_ruledsurf_118*>(entity_.get()));
  // The span is read before the net is moved from. The matrix comes last because
  // makeRuledNetFromEntity leaves out that of the ruled surface.
  span_.extend(net.span());
  return placed(std::move(net), *entity_);
}

KORMBSplineNetDef3D IGES_SurfaceTag::makeRuledNetFromEntity(const iges_ruledsurf_118* ruled) {
  if (!ruled) return {};
  const iges_entityHandle first = ruled->get_first_entity(), second = ruled->get_second_entity();
  if (const auto apex = handle_cast<iges_point_116>(first)) {
    KORMBSpline3D rail = IGES_CurveTag::spline_of(handle_cast<iges_curve>(second));
    // The rail must be turned before it is collapsed, so that the apex rail is made from the knots
    // and weights in their final order.
    if (kriges::second_rail_runs_backwards(ruled->get_direction())) rail.reverse();
    return makeRuledNetFromBSplines(kriges::collapsed_rail(rail, kriges::position_of(*apex)), rail);
  }
  if (const auto apex = handle_cast<iges_point_116>(second)) {
    const KORMBSpline3D rail = IGES_CurveTag::spline_of(handle_cast<iges_curve>(first));
    return makeRuledNetFromBSplines(rail, kriges::collapsed_rail(rail, kriges::position_of(*apex)));
  }
  return makeRuledNet(handle_cast<iges_curve>(first), handle_cast<iges_curve>(second), ruled->get_direction());
}

KORMBSplineNetDef3D IGES_SurfaceTag::makeRuledNet(const iges_curveHandle& first, const iges_curveHandle& second,
                                                  int direction) {
  KORMBSpline3D first_rail = IGES_CurveTag::spline_of(first), second_rail = IGES_CurveTag::spline_of(second);
  if (kriges::second_rail_runs_backwards(direction)) second_rail.reverse();
  return makeRuledNetFromBSplines(std::move(first_rail), std::move(second_rail));
}

KORMBSplineNetDef3D IGES_SurfaceTag::makeRuledNetFromBSplines(KORMBSpline3D first, KORMBSpline3D second) {
  if (!first.isDefined() || !second.isDefined()) return {};
  make_compatible(first, second);
  const int count = first.controlPoints().count();
  // Rails with one degree and one list of knots have equally many control points. A difference
  // means that they could not be matched, and the loop below would run past the shorter one.
  if (second.controlPoints().count() != count) return {};

  // A straight rail of 2 points against a cubic of 4 is raised to degree 3 and so to 4 points,
  // which gives a net of 4 by 2.
  KORMPolygonNetWeight3D net(count, 2);
  for (int i = 0; i < count; ++i) {
    net[i][0] = first.controlPoints()[i];
    net[i][1] = second.controlPoints()[i];
  }
  // The knots of the first rail serve both after matching. Degree 1 in v draws a straight line
  // between the two points of each pair.
  return {first.knots(), Gk_Partition(1, {0, 1}, /*drop_ends=*/false), std::move(net), false, false};
}

void IGES_SurfaceTag::collectMemberCurves(const iges_curveHandle& curve, KORMDynamicArray<iges_curveHandle>& members) {
  if (!curve) return;
  // Copious data is converted into a curve before it joins the list; if the conversion gives
  // nothing, nothing is added.
  if (curve->entity_id() != type::copious_data) return append_members(curve, members);
  if (iges_curveHandle polyline = convertCopiousData(curve)) members.add(std::move(polyline));
}
