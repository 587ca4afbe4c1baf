/*
 * Checks what curves of different kinds have in common: derivatives, inversion, bounding boxes,
 * conversion to splines, length, cloning and lookup by identifier. Most tests walk one shared list
 * of lines, ellipses and splines, each also in negated form, and compare results with densely
 * sampled points. The remaining tests build single curves for cases with known answers, such as
 * seams.
 */
#include <algorithm>
#include <cmath>

#include "tests/support/geometry_samples.h"

using namespace kriges::test;
using korm::two_pi;

namespace {

// The range is the stretch to be tested, not the curve's full domain; the periodic sample runs
// from 4.5 to 8, across its seam at 6.
struct CurveSample {
  KORMBaseCurve3DHandle curve;
  Gk_Domain range;
};

// Every kind, as it is and negated.
std::vector<CurveSample> curve_samples() {
  const KORMPoint3D center(1, 2, 3), a(2, 3, 6), b(3, -6, 2);
  std::vector<CurveSample> samples{
      {make_handle<KORMLine3D>(center, a), {-1, 2}},
      {make_handle<KORMEllipse3D>(center, a, b), {5, 9}},
      {make_handle<KORMEllipse3D>(center, a * 0.05, b), {0, two_pi}},
      {make_handle<KORMBSCurve3D>(scattered_spline(2, 7, true, 1)), {0.1, 0.8}},
      {make_handle<KORMBSCurve3D>(scattered_spline(7, 8, false, 2)), {0, 1}},
      {make_handle<KORMBSCurve3D>(scattered_spline(3, 40, true, 3)), {0, 1}},
      {make_handle<KORMBSCurve3D>(periodic_spline()), {4.5, 8}},
  };
  // Loops over a copy, since push_back may move the list being read. Negation turns a range from 5
  // to 9 into -9 to -5.
  for (const CurveSample& sample : std::vector(samples))
    samples.push_back({KORMCurve3D::Create(sample.curve, Gk_LinMap::negation()), sample.range.mapped({-1, 0})});
  return samples;
}

}  // namespace

TEST(Curve, DerivativesAreThoseOfItsPoints) {
  const double h = 1e-6;
  for (const auto& [curve, range] : curve_samples())
    for (const double t : steps_over({range.at(0.013), range.at(0.98)}, 7)) {
      KORMCurveDerivatives3D here, before, after;
      curve->eval(t, &here);
      curve->eval(t - h, &before);
      curve->eval(t + h, &after);
      // Order 0 is the point itself. The second derivative is checked against differences of the
      // first, because differencing points twice would divide rounding errors by h squared.
      for (const int order : {1, 2})
        EXPECT_TRUE(is_near(here.derivative(order),
                            (after.derivative(order - 1) - before.derivative(order - 1)) / (2 * h),
                            1e-6 * (1 + here.derivative(order).Length())));
    }
}

TEST(Curve, InversionFindsTheNearestPoint) {
  for (const auto& [curve, range] : curve_samples()) {
    for (const double t : steps_over(range, 41)) {
      const double found = curve->invert(curve->eval(t));
      EXPECT_TRUE(curve->principalRange().isContained(found));
      // Points are compared, not parameters: on the ellipse 7 is found as 7 - 2 pi, which lies in
      // the principal range.
      EXPECT_TRUE(is_near(curve->eval(found), curve->eval(t)));
    }
    const KORMBSplineDef3D strays = scattered_spline(1, 20, false, 9);
    for (const KORMWeightPoint3D& stray : strays.controlPoints()) {
      const double distance = curve->snapToPoint(stray.weighted).DistanceTo(stray.weighted);
      // The range may be only part of the curve, so the nearest point can be closer than all
      // samples but not farther, save for rounding.
      for (const double t : steps_over(range, 2000))
        ASSERT_LE(distance, curve->eval(t).DistanceTo(stray.weighted) + 1e-9);
    }
  }
}

TEST(Curve, InversionHoldsOnALongTangledSplineOfThePlane) {
  const KORMBSplineDef3D tangle = scattered_spline(3, 2000, true, 5);
  KORMPolygonWeight2D polygon;
  // Dropping z flattens the spline into the plane. The coordinates are already multiplied by their
  // weights, which the false flag states.
  for (const KORMWeightPoint3D& point : tangle.controlPoints())
    polygon.emplace_back(KORMPoint2D(point.weighted.x, point.weighted.y), point.weight, false);
  const KORMBSCurve2D curve(KORMBSplineDef2D(tangle.knots(), polygon, false));
  for (const double t : steps_over({0, 1}, 97)) EXPECT_NEAR(curve.invert(curve.eval(t)), t, 1e-12);
}

TEST(Curve, ASeamInvertsToTheStartAndAChangedSplineIsSearchedAnew) {
  const KORMEllipse3D circle(KORMPoint3D(), KORMPoint3D(1, 0, 0), KORMPoint3D(0, 1, 0));
  // The point lies just before a full turn, where the angle is almost 2 pi, but the seam must come
  // out as exactly 0.
  EXPECT_EQ(circle.invert({1, -1e-12, 0}), 0);
  const KORMBSCurve3D closed(periodic_spline());
  EXPECT_EQ(closed.invert(closed.eval(6)), 0);

  KORMBSCurve3D curve(scattered_spline(3, 40, false, 1));
  // Searches once before the change, so that anything kept from this search would be out of date
  // after apply.
  curve.invert({});
  curve.apply(skew_placement());
  EXPECT_NEAR(curve.invert(curve.eval(0.4)), 0.4, 1e-12);
}

TEST(Curve, BoxesAreTight) {
  for (const auto& [curve, range] : curve_samples()) {
    KORMBox3D box, sampled;
    ASSERT_EQ(curve->GetBoundingBox(range, box), KORIResult::Ok);
    for (const double t : steps_over(range, 20000)) sampled.add(curve->eval(t));
    // Tested both ways: the box holds every sample, and the samples' own box, widened by 1e-4,
    // holds it in turn.
    EXPECT_TRUE(box.isContained(sampled));
    sampled.expand(1e-4);
    EXPECT_TRUE(sampled.isContained(box));
  }
}

TEST(Curve, TheSplineFormKeepsShapeAndParameters) {
  for (const auto& [curve, range] : curve_samples()) {
    const KORMBSCurveDef3D spline(curve->bspline(range));
    const KORMBSCurveDef3D reversed(KORMCurve3D::Create(curve)->GetReversedBspline(range.mapped({-1, 0})));
    EXPECT_TRUE(spline.principalRange().isSame(range));
    for (const double t : steps_over(range, 37)) {
      // Parameters may differ slightly, by up to 2.1e-4 in space, while the next check demands
      // that each point lie on the curve itself.
      EXPECT_TRUE(is_near(spline.eval(t), curve->eval(t), 3e-5 * 7));
      EXPECT_TRUE(is_near(spline.eval(t), curve->snapToPoint(spline.eval(t))));
      EXPECT_TRUE(is_near(reversed.eval(-t), spline.eval(t)));
    }
  }
}

TEST(Curve, MeasuresItsLengthAndClonesApart) {
  const KORMCurve3DHandle circle =
      KORMCurve3D::Create(make_handle<KORMEllipse3D>(KORMPoint3D(), KORMPoint3D(2, 0, 0), KORMPoint3D(0, 2, 0)));
  circle->negate();
  // Radius 2 over 3 radians gives 6; the range is negative because the circle was negated.
  EXPECT_NEAR(circle->length({-3, 0}), 6, 1e-12);
  // The search starts at 7 and stays on that turn, giving pi/2 plus a full turn, about 7.85, and
  // does not fold it back. The point lies off the circle, at radius 3.
  EXPECT_NEAR(circle->invertNewton({0, -3, 0}, 7), two_pi + korm::half_pi, 1e-7);
  const KORMBaseCurve3DHandle copy = circle->clone();
  circle->apply(KORMMorph3D(2.0));
  EXPECT_TRUE(is_near(copy->eval(1) * 2, circle->eval(1)));
}

TEST(Curve, IsFoundByItsIdentifierOnlyWhileItLives) {
  KORMCurve3DHandle line = KORMCurve3D::Create(make_handle<KORMLine3D>(KORMPoint3D(), KORMPoint3D(1, 0, 0)));
  void* identifier = line->GetNativeIdentifier();
  KORMCurve3D::Get(identifier)->negate();
  // Negating the curve obtained by the first lookup must not show in the next one.
  EXPECT_EQ(KORMCurve3D::Get(identifier)->eval(2), KORMPoint3D(2, 0, 0));

  // A negated curve is found running with its definition, as the exporter reports it and the edge's sense assumes.
  EXPECT_EQ(KORMCurve3D::Get(KORMCurve3D::Create(line, Gk_LinMap::negation())->GetNativeIdentifier())->eval(2),
            KORMPoint3D(2, 0, 0));

  // The new curve is made while the old one still lives, so their identifiers must differ although
  // they share a base. The assignment then releases the old curve, and its identifier leads
  // nowhere.
  line = KORMCurve3D::Create(line->getBase());
  EXPECT_NE(line->GetNativeIdentifier(), identifier);
  EXPECT_FALSE(KORMCurve3D::Get(identifier));
  EXPECT_FALSE(KORMCurve3D::Get(nullptr));
}
