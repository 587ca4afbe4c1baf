/*
 * Holds the plan view of an IGES curve's B-spline and answers questions about it in a surface's
 * parameters. The constructor builds the spline and takes t0_ and t1_ from its domain; the queries
 * then go to curve_, or give a neutral value when there is none. Changes are made on the spline
 * that unshared_spline answers. Those that alter the parameters also update t0_ and t1_, which
 * must stay in step with the knots.
 */
#include "geometry/pcurve_tag.h"

#include "geometry/curve_tag.h"
#include "geometry/splines.h"

namespace {

constexpr int area_steps = 8;

KORMBSplineDef2D without_z(const KORMBSplineDef3D& spline) {
  KORMPolygonWeight2D polygon;
  polygon.reserve(spline.controlPoints().size());
  // The coordinates stay multiplied by their weights, hence is_cartesian is false.
  for (const KORMWeightPoint3D& point : spline.controlPoints())
    polygon.emplace_back(kriges::plan_view(point.weighted), point.weight, /*is_cartesian=*/false);
  return {spline.knots(), std::move(polygon), spline.isPeriodic()};
}

}  // namespace

IGES_PCurveTag::IGES_PCurveTag(iges_curveHandle curve) : entity_(std::move(curve)) {
  const KORMBSplineDef3D spline = IGES_CurveTag::spline_of(entity_);
  if (!spline.isDefined()) return;
  t0_ = spline.domain().low();
  t1_ = spline.domain().high();
  curve_ = KORMCurve2D::Create(make_handle<KORMBSCurve2D>(without_z(spline)));
}

KORMPoint* IGES_PCurveTag::evaluate(double t) const {
  if (!curve_) return nullptr;
  return new KORMPoint(curve_->eval(t));
}

double IGES_PCurveTag::invert(const KORMPoint2D& point, KORMCurveDerivatives2D* derivatives) const {
  return curve_ ? curve_->invert(point, derivatives) : 0.0;
}

Gk_Domain IGES_PCurveTag::principalRange() const { return curve_ ? curve_->principalRange() : Gk_Domain(); }

KORIResult IGES_PCurveTag::GetBoundingBox(const Gk_Domain& range, KORMBox2D& box) const {
  return curve_ ? curve_->GetBoundingBox(range, box) : KORIResult(KORIResult::Failure);
}

KORMBSplineDef2D IGES_PCurveTag::bspline(const Gk_Domain& range) const {
  return curve_ ? curve_->bspline(range) : KORMBSplineDef2D();
}

void IGES_PCurveTag::traverse(KORMCurveCallback2D* visitor) const {
  if (curve_) curve_->traverse(visitor);
}

void IGES_PCurveTag::dump(KORMStreamFormatter& out) const {
  if (curve_) curve_->dump(out);
}

double IGES_PCurveTag::getUArea() const {
  double area = 0;
  KORMPoint2D from = start_point();
  // Trapezoids under eight chords, with a sign: a straight run from (0,1) to (4,3) gives 8, and
  // the same run backwards gives -8.
  for (int step = 1; step <= area_steps; ++step) {
    const KORMPoint2D to = eval(getDomain().at(double(step) / area_steps));
    area += (from.y + to.y) / 2 * (to.x - from.x);
    from = to;
  }
  return area;
}

void IGES_PCurveTag::setParams(double t0, double t1) {
  // An end that all but equals the old one is taken as the old one, so that rounding alone does
  // not cause a new spline. The length test is written as a negation so that NaN is refused too.
  if (Gk_Func::equal(t0, t0_)) t0 = t0_;
  if (Gk_Func::equal(t1, t1_)) t1 = t1_;
  if (!curve_ || (t0 == t0_ && t1 == t1_) || !(t1 - t0 > Gk_Def::FuzzKnot)) return;
  kriges::unshared_spline(curve_).reparametrize({t0, t1});
  t0_ = t0;
  t1_ = t1;
}

void IGES_PCurveTag::apply(const Gk_BiLinMap& map) {
  if (!curve_ || map.isIdentity()) return;
  // The map acts on true coordinates, not weighted ones, or a shift would be scaled by the weight.
  // The weights stay, and so does the domain.
  for (KORMWeightPoint2D& point : kriges::unshared_spline(curve_).controlPoints())
    point = {map.apply(point.GetCoords()), point.GetWeight(), /*is_cartesian=*/true};
}

void IGES_PCurveTag::reverse() {
  if (!curve_) return;
  kriges::unshared_spline(curve_).reverse();
  // Both ends change sign and swap places: [2, 5] becomes [-5, -2].
  t0_ = -std::exchange(t1_, -t0_);
}
