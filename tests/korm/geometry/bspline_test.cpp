/*
 * Checks splines as data and as curves: knot lists, evaluation, knot insertion, degree elevation,
 * cutting, reversal, conversion from polynomials, fitting and repair. The reference is mostly
 * independent of the code under test, being the recursive definition, a closed formula or the
 * spline before the change. Operations that must keep the shape are compared point by point over
 * the domain of the result, so the same helper serves whole splines and pieces cut from them.
 */
#include <cmath>
#include <limits>
#include <numbers>

#include "korm/geometry/polynomial.h"
#include "korm/geometry/spline_utils.h"
#include "tests/support/geometry_samples.h"

using namespace kriges::test;

namespace {

// Samples the domain of the changed spline, which may be just a part of the original's. A failed
// ASSERT leaves only this helper, and the calling test goes on.
void expect_same_curve(const KORMBSplineDef3D& changed, const KORMBSplineDef3D& original) {
  ASSERT_TRUE(changed.isDefined());
  const KORMBSCurveDef3D a(changed), b(original);
  for (const double t : steps_over(changed.domain(), 53)) ASSERT_TRUE(is_near(a.eval(t), b.eval(t))) << "at " << t;
}

// The recursive definition, over the full list of knots.
double basis_function(const KORMDynamicArray<double>& knots, int i, int degree, double t) {
  // Spans are half open, so a parameter on a knot belongs to one span only. The price is that
  // every function is zero at the very end of the domain.
  if (degree == 0) return knots[i] <= t && t < knots[i + 1];
  const auto part = [&](int j, double numerator) {
    // With repeated knots the width is zero and the term counts as zero, which also avoids
    // dividing by zero.
    const double width = knots[j + degree] - knots[j];
    return width > 0 ? numerator / width * basis_function(knots, j, degree - 1, t) : 0;
  };
  return part(i, t - knots[i]) + part(i + 1, knots[i + degree + 1] - t);
}

}  // namespace

TEST(Partition, ReadsAnIgesListAsBreaks) {
  // The knots 1 and 1 + 1e-12 lie within tolerance and become one break of multiplicity 2, so nine
  // knots give the four breaks 0, 1, 2 and 3.
  const Gk_Partition knots(2, {0, 0, 0, 1, 1 + 1e-12, 2, 3, 3, 3}, true);
  EXPECT_EQ(knots.knotList(true), (KORMDynamicArray<double>{0, 0, 0, 1, 1, 2, 3, 3, 3}));
  EXPECT_EQ(knots.n_brk(), 4);
  EXPECT_EQ(knots.mltp(1), 2);
  EXPECT_EQ(knots.jthKnotValueFromIthBreakPoint(1, -2), 0);
  // Counting on past the end of the list stops at the last knot, 3.
  EXPECT_EQ(knots.jthKnotValueFromIthBreakPoint(2, 9), 3);
  int index = 0;
  EXPECT_FALSE(knots.bsearch(1.5, index));
  // 1.5 is no break; the index left behind is that of the first break above it, 2.
  EXPECT_EQ(index, 2);

  const Gk_Partition unclamped = periodic_spline().knots();
  EXPECT_FALSE(unclamped.isClamped());
  // An unclamped list has knots beyond the domain, so begin and end must lead to the breaks where
  // the domain starts and stops, 0 and 6.
  EXPECT_EQ(unclamped.brk(unclamped.begin()), 0);
  EXPECT_EQ(unclamped.brk(unclamped.end()), 6);
}

TEST(BSpline, EvaluatesAsTheDefinitionSays) {
  for (const int degree : {1, 2, 3, 6}) {
    const KORMBSplineDef3D spline = scattered_spline(degree, 11, true, degree);
    const KORMDynamicArray<double> knots = spline.knots().knotList(true);
    // Stops short of 1, where the half-open basis functions all vanish.
    for (const double t : steps_over({0, 0.999}, 20)) {
      // Starts from weight zero and adds up weighted coordinates and weights together; GetCoords
      // then divides, which is what makes the sum right for rational splines.
      KORMWeightPoint3D sum({}, 0, false);
      for (int i = 0; i < 11; ++i) sum += spline.controlPoints()[i] * basis_function(knots, i, degree, t);
      EXPECT_TRUE(is_near(KORMBSCurveDef3D(spline).eval(t), sum.GetCoords(), 1e-12));
    }
  }
}

TEST(BSpline, KeepsItsShapeUnderEveryOperation) {
  for (const KORMBSplineDef3D& original : {scattered_spline(1, 6, true, 1), scattered_spline(3, 9, true, 2),
                                           scattered_spline(5, 8, false, 3), periodic_spline()}) {
    const Gk_Domain whole = original.domain();
    KORMBSplineDef3D spline = original;
    // Asks for 9 knots, more than the degree of the scattered samples, then repeats the request at
    // the same place, where there is no room left. The last two fractions are the ends, which
    // leaves even the periodic sample clamped.
    for (const double fraction : {0.37, 0.37, 0.0, 1.0}) spline.insertKnot(whole.at(fraction), 9);
    expect_same_curve(spline, original);
    EXPECT_TRUE(spline.isClampedEnds());
    EXPECT_EQ(spline.isRational(), original.isRational());

    spline = original;
    spline.refine(scattered_spline(2, 30, false, 4).knots());
    // A spline of degree 2 with 30 points has 30 - 2 - 1 = 27 inner knots, and each one new to the
    // spline adds a point: the 6-point sample can reach 33.
    EXPECT_GT(spline.controlPoints().count(), 30);
    expect_same_curve(spline, original);

    spline = original;
    // The argument is the degree to reach, not the number of steps.
    spline.elevateDegree(7);
    EXPECT_EQ(spline.degree(), 7);
    expect_same_curve(spline, original);

    // The second range ends within the tolerance of a knot, which must not leave a sliver of a span.
    for (const Gk_Domain range : {Gk_Domain(whole.at(0.21), whole.at(0.23)),
                                  Gk_Domain(whole.low(), original.knots().knot(original.degree()) + 1e-12)}) {
      spline = original.subset(range);
      // With tolerance 0 the ends must be exactly those asked for, even where one lies 1e-12 from
      // a knot.
      EXPECT_TRUE(spline.domain().isSame(range, 0));
      EXPECT_TRUE(spline.knots().isTrimmed());
      EXPECT_LE(spline.knots().n_brk(), range.low() == whole.low() ? 2 : 3);
      expect_same_curve(spline, original);
    }
  }
}

TEST(BSpline, APeriodicOneIsCutOverItsSeamAndAnOpenOneIsClipped) {
  const KORMBSplineDef3D closed = periodic_spline();
  // The period is 6. The first range crosses the seam at 6, the second covers a full period from a
  // start off the seam, the third is the next full turn, and the last lies two turns on, matching
  // 1 to 2.
  for (const Gk_Domain range : {Gk_Domain(4.5, 7.5), Gk_Domain(-8, -2), Gk_Domain(6, 12), Gk_Domain(13, 14)}) {
    const KORMBSplineDef3D piece = closed.subset(range);
    EXPECT_TRUE(piece.domain().isSame(range));
    EXPECT_FALSE(piece.isPeriodic());
    expect_same_curve(piece, closed);
  }
  // An empty range stands for the whole curve, which stays periodic. An open spline over 0 to 1 is
  // clipped to what it shares with the range, and is undefined if that is nothing.
  EXPECT_TRUE(closed.subset({}).isPeriodic());
  EXPECT_TRUE(scattered_spline(3, 6, false, 1).subset({0.5, 9}).domain().isSame({0.5, 1}));
  EXPECT_FALSE(scattered_spline(3, 6, false, 1).subset({2, 9}).isDefined());
}

TEST(BSpline, ReversalNegatesTheParameter) {
  const KORMBSplineNetDef3D net = rippled_net(3, 2, 6, 5);
  KORMBSplineNetDef3D reversed = net;
  reversed.reverseU();
  const Gk_BSSurface3Def original(net), turned(reversed), cut(net.subset({{0.2, 0.7}, Gk_Domain(0.5, 1)}));
  // The grid covers only the piece that was cut out, where all three surfaces can be compared; the
  // reversed one is read at -u.
  for (const KORMPoint2D& uv : grid_over(cut.span(), 5)) {
    EXPECT_TRUE(is_near(turned.eval({-uv.x, uv.y}), original.eval(uv)));
    EXPECT_TRUE(is_near(cut.eval(uv), original.eval(uv)));
  }
}

TEST(BSpline, DamagedDataIsNotDefinedAndDoesNoHarm) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const KORMPolygonWeight3D three(3);
  // In order: no data; knots without extent; five knots where three points of degree 2 need 3 + 2
  // - 1 = 4; degree 0; a NaN knot; a range whose length overflows to infinity; and degree 64.
  for (KORMBSplineDef3D spline :
       {KORMBSplineDef3D(), KORMBSplineDef3D({2, {1, 1, 1, 1}, false}, three, false),
        KORMBSplineDef3D({2, {0, 0, 1, 2, 2}, false}, three, true), KORMBSplineDef3D({0, {0, 1}, false}, three, false),
        KORMBSplineDef3D({2, {nan, 0, 1, 1}, false}, three, false),
        KORMBSplineDef3D({2, {-1e308, -1e308, 1e308, 1e308}, false}, three, false),
        scattered_spline(64, 65, false, 1)}) {
    spline.clamp();
    spline.elevateDegree(5);
    EXPECT_FALSE(spline.insertKnot(0.5, 1));
    const KORMBSCurve3D curve(spline);
    KORMBox3D box;
    EXPECT_FALSE(curve.isDefined() || curve.bspline({0, 1}).isDefined());
    // Inversion must still return some parameter, and evaluation there gives the origin.
    EXPECT_EQ(curve.eval(curve.invert({1, 2, 3})), KORMPoint3D());
    EXPECT_TRUE(curve.GetBoundingBox({0, 1}, box).IsFailure());
  }
}

TEST(Polynomial, TheSplineFormsAreThePolynomials) {
  const double x[] = {0, 1, 2, -1}, y[] = {1, 0, 0, 3}, z[] = {2, 0, 0, 0};
  const double next_x[] = {2, 5}, next_y[] = {4, 1}, next_z[] = {2, -1};
  // Coefficients start with the constant term and apply to the parameter scaled to 0 to 1 over the
  // arc's range. At 2 in the range 1 to 3 that is 0.5, so x = 0.5 + 2 * 0.25 - 0.125 = 0.875.
  const GLIB_PP_Arc cubic(3, 1, 3, false, x, y, z), line(1, 10, 14, false, next_x, next_y, next_z);
  EXPECT_TRUE(is_near(cubic.Eval(2), {0.875, 1.375, 2}));
  const KORMBSCurveDef3D curve(GLIB_PP_Crv({cubic, line}).GetGkBs3());
  // The arcs are laid end to end from the start of the first: 1 to 3, then the line's length of 4
  // up to 7. Parameter 4 thus falls on the line's own 11.
  EXPECT_TRUE(curve.principalRange().isSame({1, 7}));
  EXPECT_FALSE(curve.getData().isRational());
  EXPECT_TRUE(is_near(curve.eval(1.7), cubic.Eval(1.7)));
  EXPECT_TRUE(is_near(curve.eval(4), line.Eval(11)));

  // (S, T, S² T), quadratic in s and linear in t.
  const double s[] = {0, 1, 0, 0, 0, 0}, t[] = {0, 0, 0, 1, 0, 0}, height[] = {0, 0, 0, 0, 0, 1};
  // Powers of s vary fastest, so entry 1 is S, entry 3 is T and entry 5 is S² T. At (1, 8) S is
  // 0.5 and T is 0.75, giving a height of 0.25 * 0.75 = 0.1875.
  const GLIB_PP_Patch patch(2, 1, {0, 2}, {5, 9}, false, s, t, height);
  EXPECT_TRUE(is_near(Gk_BSSurface3Def(GLIB_PP_Surf(1, 1, {patch}).GetGkBsSurf()).eval({1, 8}), {0.5, 0.75, 0.1875}));
}

TEST(Interpolation, ReproducesAParabolaAndFollowsACorner) {
  const auto parabola = [](double t) { return KORMPoint3D(t, t * t, 1 - t); };
  // The second list has a repeated place and uneven gaps. A parabola has constant second
  // derivative, so end conditions that force it to zero would miss the curve.
  for (const std::vector<double>& places : {std::vector{0.0, 1.0, 3.0}, std::vector{0.0, 0.5, 0.5, 2.0, 2.1, 3.0}}) {
    std::vector<KORMPoint3D> points;
    for (const double t : places) points.push_back(parabola(t));
    const KORMBSCurveDef3D curve(korm::interpolate(places, points));
    for (const double t : steps_over({0, 3}, 10)) EXPECT_TRUE(is_near(curve.eval(t), parabola(t)));
  }

  const auto kinked = [](double t) { return KORMPoint3D(std::sin(t), std::abs(t - 1), 0); };
  // No corner is passed, so the fit must cope with the kink at 1 by itself, and without piling up
  // control points.
  const KORMBSCurveDef3D fit(korm::fit_curve(kinked, {0, 7}, 1e-5));
  EXPECT_LT(fit.getData().controlPoints().count(), 200);
  for (const double t : steps_over({0, 7}, 700)) ASSERT_TRUE(is_near(fit.eval(t), kinked(t), 1e-4));

  // Half a circle over the first thousandth of the range, then a line: the stretch before the corner is short in
  // parameter but not in space, and must be fitted as closely as the rest.
  const double turn_ends = 1e-3;
  const auto hooked = [&](double t) {
    const double angle = std::numbers::pi * std::min(t, turn_ends) / turn_ends;
    return KORMPoint3D(10 * std::cos(angle), 10 * std::sin(angle) + std::max(t - turn_ends, 0.0) * 5, 0);
  };
  const double corner[] = {turn_ends};
  const KORMBSCurveDef3D hook(korm::fit_curve(hooked, {0, 1}, 1e-5, corner));
  for (const double t : steps_over({0, 2 * turn_ends}, 200)) ASSERT_TRUE(is_near(hook.eval(t), hooked(t), 1e-4)) << t;
  EXPECT_TRUE(is_near(hook.eval(0.5), hooked(0.5), 1e-4));
}

TEST(SplineUtils, AConicArcLiesOnItsConic) {
  // x y = 1, with one tangent given backwards.
  const KORMBSCurve3DHandle arc = Bola_2_Spline({0.5, 2, 3}, {1, -4, 0}, {4, 0.25, 3}, {-16, 1, 0}, {2, 0.5, 3});
  ASSERT_TRUE(arc);
  for (const double t : steps_over({0, 1}, 10)) EXPECT_NEAR(arc->eval(t).x * arc->eval(t).y, 1, 1e-12);
  // Both tangents are parallel, so they do not meet in a middle control point and no arc is
  // returned.
  EXPECT_FALSE(Bola_2_Spline({0, 0, 0}, {0, 1, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}));
}

TEST(SplineUtils, RepairsGiveTangentsWithoutChangingTheShape) {
  const auto joined = [](const std::vector<KORMPoint3D>& corners) {
    KORMPolygonWeight3D polygon;
    for (const KORMPoint3D& corner : corners) polygon.emplace_back(corner, 1, true);
    // Two cubic pieces joined at the fourth corner, where the triple knot lets the direction jump.
    return KORMBSplineDef3D({3, {0, 0, 0, 1, 1, 1, 2, 2, 2}, false}, polygon, false);
  };
  const auto leg = [](const KORMBSplineDef3D& spline, int i) {
    return spline.controlPoints()[i + 1].GetCoords() - spline.controlPoints()[i].GetCoords();
  };
  for (const double kink : {1e-4, 0.5}) {
    KORMBSplineDef3D spline = joined({{0, 1, 0}, {1, 1, 0}, {2, 0, 0}, {3, 0, 0}, {4, kink, 0}, {5, 1, 0}, {6, 1, 0}});
    KORMBSplineDiscUtil3D(spline, Gk_Def::FuzzReal).makeG1();
    // The legs beside the joint are (1, 0) and (1, kink), so their cross product equals the kink.
    // The slight one is smoothed to zero, while 0.5 is a real corner and has to stay.
    EXPECT_NEAR(leg(spline, 2).VectorProduct(leg(spline, 3)).z, kink < 0.1 ? 0 : kink, 1e-12);
  }

  const KORMBSplineDef3D stalled =
      joined({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 1, 0}, {6, 1, 0}, {6, 1, 0}});
  const KORMBSplineDef3D spread = Gk_SplineUtil::correctCrvCoincidentVertices(stalled, 1e-5);
  // The doubled end points give no tangent. The inner one of each pair is moved 1e-5 towards its
  // neighbour, and the end point itself keeps its place.
  EXPECT_TRUE(is_near(leg(spread, 0), {1e-5, 0, 0}));
  EXPECT_TRUE(is_near(leg(spread, 5), {1e-5, 0, 0}));
  EXPECT_EQ(spread.controlPoints().back(), stalled.controlPoints().back());
}
