/*
 * Checks knot insertion, splitting and subsetting of splines and nets, and the numbering of
 * variables in an interpolation partition. Pieces are compared with the whole at equal parameters,
 * so cutting may change knots and control points but neither shape nor parametrisation. Bad ranges
 * are judged by the exact assertion texts and their order.
 */
#include "geometry/spline_split.h"

#include <gmock/gmock.h>

#include "geometry/interp_partition.h"
#include "tests/support/geometry_samples.h"
#include "tests/support/process_state.h"

using namespace kriges::test;

namespace {

void expect_piece(const KORMBSpline3D& piece, const KORMBSpline3D& whole, const Gk_Domain& range) {
  EXPECT_TRUE(piece.domain().isSame(range));
  EXPECT_TRUE(piece.isClampedEnds());
  EXPECT_FALSE(piece.isPeriodic());
  // For a periodic whole the range may leave its base domain, as -4.5 to 1.5 does; the whole is
  // then evaluated round its period.
  for (const double t : steps_over(range, 23))
    EXPECT_TRUE(is_near(KORMBSCurveDef3D(piece).eval(t), KORMBSCurveDef3D(whole).eval(t)));
}

}  // namespace

TEST(SplineSplit, InsertsKnotsOnlyInsideTheDomainAndUpToTheDegree) {
  const KORMPolygonWeight3D corners{{{0, 0, 0}, 1, true}, {{2, 4, 0}, 1, true}, {{4, 0, 0}, 1, true}};
  // Knots are stored without an extra one at each end: three points of degree 2 take 3 + 2 - 1 = 4
  // knots.
  IGES_BSpline3D spline(KORMBSpline3D({2, {0, 0, 1, 1}, false}, corners, false));
  EXPECT_FALSE(spline.insertKnot(1 + 1e-6, 1));
  EXPECT_TRUE(spline.insertKnot(0.5, 1));
  // Inserting 0.5 replaces the middle corner by the midpoints of the two legs, (1, 2) and (3, 2).
  EXPECT_EQ(spline.controlPoints(),
            (KORMPolygonWeight3D{corners[0], {{1, 2, 0}, 1, true}, {{3, 2, 0}, 1, true}, corners[2]}));
  // A value this close to 0.5 counts as that knot, which already has multiplicity 1, so nothing is
  // added.
  EXPECT_FALSE(spline.insertKnot(0.5 + 1e-12, 1));
  // The index counts distinct knots 0, 0.5 and 1, so 1 means 0.5. Multiplicity 3 would exceed the
  // degree, and index 3 does not exist. Two successful insertions take the knots from 4 to 6.
  EXPECT_TRUE(spline.raiseMultiplicity(1, 2));
  EXPECT_FALSE(spline.raiseMultiplicity(1, 3));
  EXPECT_FALSE(spline.raiseMultiplicity(3, 2));
  EXPECT_EQ(spline.knots().n_knots(), 6);
}

TEST(SplineSplit, SplitsIntoPiecesOfTheSameShape) {
  const KORMBSpline3D whole = scattered_spline(3, 8, true, 1);
  const IGES_BSplineSplitUtil3D splitter(whole);
  KORMBSpline3D left, right;
  // A split at the very start leaves the left piece undefined, gives the whole to the right and
  // returns 1.
  ASSERT_EQ(splitter.split(0, left, right), 1);
  EXPECT_FALSE(left.isDefined());
  expect_piece(right, whole, {0, 1});
  splitter.split(0.3, left, right);
  expect_piece(left, whole, {0, 0.3});
  expect_piece(right, whole, {0.3, 1});
  // A periodic spline is not split here, and the result is 0; openPeriodic or subset gives its
  // clamped form.
  EXPECT_EQ(IGES_BSplineSplitUtil3D(periodic_spline()).split(1, left, right), 0);
}

TEST(SplineSplit, OpensAPeriodicSplineAnywhere) {
  for (const double start : {0.0, 2.0, 2.5, -4.5})
    expect_piece(IGES_BSpline3D(periodic_spline()).openPeriodic(start), periodic_spline(), {start, start + 6});
  expect_piece(IGES_BSplineSplitUtil3D(periodic_spline()).subset({0, 6}), periodic_spline(), {0, 6});
  EXPECT_FALSE(IGES_BSpline3D(scattered_spline(3, 8, true, 1)).openPeriodic(0.5).isDefined());
}

TEST(SplineSplit, CutsANetInOneDirection) {
  const Gk_BSSurface3Def sphere(sphere_net());
  const Gk_BSSurface3Def band(IGES_BSplineNet(sphere_net()).subsetV({0.5, 1.25}));
  const Gk_BSSurface3Def gore(IGES_BSplineNet(sphere_net()).subsetU({0.5, 3}));
  // A cut in v leaves u periodic, while a cut in u opens it.
  EXPECT_TRUE(band.span().v().isSame({0.5, 1.25}) && band.span().u().isPeriodic());
  EXPECT_TRUE(gore.span().u().isSame({0.5, 3}) && !gore.span().u().isPeriodic());
  for (const Gk_BSSurface3Def& piece : {band, gore})
    for (const KORMPoint2D& uv : grid_over(piece.span(), 7)) EXPECT_TRUE(is_near(piece.eval(uv), sphere.eval(uv)));
}

// Hosts count these reports by the source and line that they name.
TEST(SplineSplit, ReportsARangeThatIsUnboundedOrReachesBeyondTheDomain) {
  HeardAssertions heard;
  const IGES_BSplineSplitUtil3D spline(scattered_spline(3, 8, true, 1));
  spline.subset(Gk_Domain(Gk_Domain::Unbounded, 0.2, 0.4));
  spline.subset({0.2, 2});
  EXPECT_THAT(heard.texts,
              testing::ElementsAre("Assertion failed: iges_splineutil:673", "Assertion failed: iges_splineutil:674"));

  // A net cut in u is cut as one spline of rows; in v, row by row, each reporting as a curve.
  const IGES_BSplineNet net(sphere_net());
  heard.texts.clear();
  // Transposing turns v into u, so the same two ranges now pass through subsetU and give one
  // report each instead of one per row.
  const IGES_BSplineNet turned(net.transposed());
  turned.subsetU(Gk_Domain(Gk_Domain::Unbounded, 0.5, 1.25));
  turned.subsetU({0.5, 100});
  EXPECT_THAT(heard.texts,
              testing::ElementsAre("Assertion failed: iges_splineutil:799", "Assertion failed: iges_splineutil:800"));
  heard.texts.clear();
  net.subsetV(Gk_Domain(Gk_Domain::Unbounded, 0.5, 1.25));
  net.subsetV({0.5, 100});
  // All rows report the unbounded range before any reports the long one, so the list is uSize()
  // copies of the first text followed by as many of the second.
  std::vector<std::string> per_row(net.uSize(), "Assertion failed: iges_splineutil:673");
  per_row.resize(2 * per_row.size(), "Assertion failed: iges_splineutil:674");
  EXPECT_EQ(heard.texts, per_row);
}

TEST(InterpPartition, NumbersTheVariablesAtEachBreak) {
  using List = KORMDynamicArray<int>;
  // Each expected index is the running sum of multiplicities, less 3 at a break of full
  // multiplicity 3 and less 2 at any other: {3, 1, 1, 3} sums to 3, 4, 5, 8 and gives 0, 2, 3, 5.
  const std::pair<List, List> cases[] = {
      {{3}, {0}}, {{3, 1, 1, 3}, {0, 2, 3, 5}}, {{3, 2, 3}, {0, 3, 5}}, {{3, 3, 3}, {0, 3, 6}}, {{3, 3}, {0, 3}}};
  for (const auto& [multiplicities, expected] : cases) {
    Gk_Partition knots(3);
    for (int i = 0; i < multiplicities.count(); ++i) knots.insert(i, multiplicities[i]);
    EXPECT_EQ(IGES_InterpPartition(knots, false).variableIndex(), expected);
  }
}
