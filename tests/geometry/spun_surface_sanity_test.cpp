#include "geometry/spun_surface_sanity.h"

#include <cmath>

#include "tests/support/geometry_samples.h"

using korm::two_pi;

namespace {

const KORMPoint3D origin, x_axis(1, 0, 0), z_axis(0, 0, 1);

Gk_SpunSurface3Sanity check(const KORMBaseCurve3DHandle& generatrix, const Gk_Domain& range, double reference) {
  const auto surface = make_handle<Gk_SpunSurface3>(generatrix, origin, z_axis, origin, range);
  Gk_SpunSurface3Sanity sanity(surface, surface->GetSpan(), surface->eval({reference, 1}));
  surface->spinCurve()->traverse(&sanity);
  return sanity;
}

// A polyline in the plane y = 0, given by x and z.
KORMBaseCurve3DHandle polyline(const std::vector<KORMPoint2D>& corners) {
  Gk_Partition knots(1);
  KORMPolygonWeight3D polygon;
  for (const KORMPoint2D& corner : corners) {
    knots.insert(polygon.count(), 1);
    polygon.emplace_back(KORMPoint3D(corner.x, 0, corner.y), 1, true);
  }
  return make_handle<KORMBSCurve3D>(KORMBSplineDef3D(knots, polygon, false));
}

// A cubic in the plane y = 0 over [0, 1] with one knot at 1/2, from radius 5 at z = 0 to radius 5 at z = 20, whose
// middle control point lies at `waist`: the curve passes (x, 10) with x = (24 + 2 waist) / 4.
KORMBaseCurve3DHandle vase_profile(double waist) {
  KORMPolygonWeight3D polygon;
  for (const KORMPoint2D& corner : {KORMPoint2D(5, 0), {12, 4}, {waist, 10}, {12, 16}, {5, 20}})
    polygon.emplace_back(KORMPoint3D(corner.x, 0, corner.y), 1, true);
  return make_handle<KORMBSCurve3D>(
      KORMBSplineDef3D(Gk_Partition(3, std::vector<double>{0, 0, 0, 0.5, 1, 1, 1}, false), polygon, false));
}

}  // namespace

TEST(SpunSurfaceSanity, ALineKeepsTheSideOfTheReferencePoint) {
  const auto line = make_handle<KORMLine3D>(KORMPoint3D(-4, 0, 0), KORMPoint3D(1, 0, 1));
  EXPECT_TRUE(check(line, {0, 10}, 7).getFirstSpan().u().isSame({4, 10}));
  EXPECT_TRUE(check(line, {0, 10}, 1).getFirstSpan().u().isSame({0, 4}));
  EXPECT_TRUE(
      check(KORMCurve3D::Create(line, Gk_LinMap::negation()), {-10, 0}, -7).getFirstSpan().u().isSame({-10, -4}));

  EXPECT_TRUE(check(line, {4, 10}, 7).getSpans().empty());
  EXPECT_TRUE(check(make_handle<KORMLine3D>(x_axis, z_axis), {0, 10}, 7).getSpans().empty());
  EXPECT_TRUE(check(make_handle<KORMLine3D>(KORMPoint3D(-4, 1, 0), x_axis), {0, 10}, 7).getSpans().empty());
}

TEST(SpunSurfaceSanity, AnEllipseIsCutWhereTheAxisCrossesIt) {
  // x = 2 cos t − 2 cos 1 vanishes at t = ±1.
  const auto ellipse = make_handle<KORMEllipse3D>(x_axis * (-2 * std::cos(1)), x_axis * 2, z_axis);
  const Gk_SpunSurface3Sanity sanity = check(ellipse, {0, two_pi}, 2);
  EXPECT_TRUE(sanity.getFirstSpan().u().isSame({1, two_pi - 1}));
  EXPECT_TRUE(sanity.getSecondSpan().u().isSame({two_pi - 1, two_pi}));
  EXPECT_EQ(sanity.getSpans().count(), 2);
  EXPECT_TRUE(check(ellipse, {4, 8}, 6.5).getFirstSpan().u().isSame({two_pi - 1, two_pi + 1}));
  // Run the other way, the same cuts in the spin curve's own parameter.
  const Gk_SpunSurface3Sanity reversed = check(KORMCurve3D::Create(ellipse, Gk_LinMap::negation()), {-two_pi, 0}, -2);
  EXPECT_TRUE(reversed.getFirstSpan().u().isSame({1 - two_pi, -1}));
  EXPECT_TRUE(reversed.getSecondSpan().u().isSame({-1, 0}));

  EXPECT_TRUE(check(make_handle<KORMEllipse3D>(x_axis, x_axis, z_axis), {0, two_pi}, 2).getSpans().empty());
}

TEST(SpunSurfaceSanity, ASplineIsCutWhereItMeetsTheAxis) {
  // Of degree 1, the spline is its polygon.
  const Gk_SpunSurface3Sanity zigzag = check(polyline({{1, 0}, {-1, 1}, {3, 2}}), {0, 2}, 2);
  ASSERT_EQ(zigzag.getSpans().count(), 3);
  EXPECT_TRUE(zigzag.getFirstSpan().u().isSame({0, 0.5}));
  EXPECT_TRUE(zigzag.getSecondSpan().u().isSame({0.5, 1.25}));
  EXPECT_FALSE(zigzag.isClosedOnAxis());

  EXPECT_TRUE(check(polyline({{0, 0}, {2, 1}, {1, 2}, {0, 0}}), {0, 3}, 1).isClosedOnAxis());
  EXPECT_TRUE(check(polyline({{1, 0}, {-1, 1}, {-1, 2}}), {0, 2}, 2).getSpans().empty());

  // A polygon that crosses the axis where the curve keeps clear of it, as at a vase's waist, cuts nothing.
  EXPECT_TRUE(check(vase_profile(-3), {0, 1}, 0.1).getSpans().empty());
  // Pulled in further, the waist crosses the axis twice, and the cuts lie on it.
  const KORMBaseCurve3DHandle crossing = vase_profile(-15);
  const Gk_SpunSurface3Sanity pinched = check(crossing, {0, 1}, 0.1);
  ASSERT_EQ(pinched.getSpans().count(), 3);
  for (const double cut : {pinched.getFirstSpan().u().high(), pinched.getSecondSpan().u().high()})
    EXPECT_NEAR(crossing->eval(cut).x, 0, 1e-9) << cut;
}
