/*
 * Checks the plane curve that IGES_PCurveTag makes of an IGES entity: its evaluation, domain,
 * area, reversal and conversion to a spline. Each entity goes into an IgesFile of its own, which
 * is scanned; ir_get_curve then turns the entry number from add() into the handle that the tag
 * wraps. The fixture keeps the scan alive while the tag is in use. The tests of closed curves also
 * wrap the same entity in an IGES_CurveTag, so that both tags are held to the same range and the
 * same silence about assertions.
 */
#include "geometry/pcurve_tag.h"

#include <gmock/gmock.h>

#include <cmath>
#include <memory>

#include "entities/fetch.h"
#include "geometry/curve_tag.h"
#include "tests/support/geometry_samples.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"

using namespace kriges::test;

namespace {

// (u, v) ↦ (v, u)
const Gk_BiLinMap swap_uv(Gk_LinMapExt(false), Gk_LinMapExt(true));

class PCurveTagTest : public StartedEngine {
 protected:
  // A tag over a line of the parameter plane; z, if any, plays no part.
  IGES_PCurveTag line(const KORMPoint3D& from, const KORMPoint3D& to) {
    IgesFile file;
    const int de = file.add(110, {from.x, from.y, from.z, to.x, to.y, to.z});
    scanned_ = std::make_unique<ScannedFile>(file);
    return IGES_PCurveTag(ir_get_curve(de, scanned_->scan));
  }
  // Holds only the latest scan: another call of line() destroys the one before, so finish with one
  // tag before making the next, as the loop over the corners does.
  std::unique_ptr<ScannedFile> scanned_;
};

TEST_F(PCurveTagTest, IsTheCurveInTheSurfacesParametersWhateverItsHeight) {
  const IGES_PCurveTag tag = line({0, 0, 5}, {1, 1, 5});
  EXPECT_EQ(tag.getDomain().low(), 0);
  EXPECT_EQ(tag.getDomain().high(), 1);
  EXPECT_TRUE(is_near(tag.eval(0), KORMPoint2D(0, 0)));
  EXPECT_TRUE(is_near(tag.eval(1), KORMPoint2D(1, 1)));
  EXPECT_NEAR(tag.invert(KORMPoint2D(0.5, 0.5)), 0.5, 1e-12);
  EXPECT_TRUE(tag.principalRange().isSame(Gk_Domain(0, 1)));
  EXPECT_EQ(tag.bspline(tag.getDomain()).controlPoints().size(), 2u);
  // The length expected is exactly 0, although the diagonal itself measures √2.
  EXPECT_EQ(tag.length(tag.getDomain()), 0.0);
  EXPECT_TRUE(is_near(*std::unique_ptr<KORMPoint>(tag.evaluate(1)), KORMPoint(1, 1, 0))) << "a point of its own";

  // With a null handle every query still answers: a default point, a range that is not finite, an
  // undefined spline, a null pointer, and a domain that ends at 0.
  const IGES_PCurveTag none{iges_curveHandle()};
  EXPECT_EQ(none.eval(0), KORMPoint2D());
  EXPECT_FALSE(none.principalRange().isFinite());
  EXPECT_FALSE(none.bspline(Gk_Domain(0, 1)).isDefined());
  EXPECT_EQ(none.evaluate(0), nullptr);
  EXPECT_EQ(none.getDomain().high(), 0);
}

TEST_F(PCurveTagTest, TakesNewParametersAMapAndTheOtherDirectionWithoutChangingItsShape) {
  IGES_PCurveTag tag = line({0, 0, 0}, {2, 1, 0});
  // The new range is spread evenly over the line, so 3, halfway from 2 to 4, lands on its midpoint
  // (1, 0.5).
  tag.setParams(2, 4);
  EXPECT_TRUE(is_near(tag.eval(2), KORMPoint2D(0, 0)));
  EXPECT_TRUE(is_near(tag.eval(3), KORMPoint2D(1, 0.5)));
  tag.setParams(2 + 1e-10, 4);
  EXPECT_EQ(tag.getDomain().low(), 2) << "within FuzzReal of the end it has";
  // The map acts on the points and leaves the parameters alone: the end (2, 1) becomes (1, 2),
  // still at 4.
  tag.apply(swap_uv);
  EXPECT_TRUE(is_near(tag.eval(4), KORMPoint2D(1, 2)));
  EXPECT_EQ(tag.getDomain().high(), 4);
  // Reversal negates the parameters, so [2, 4] becomes [-4, -2] and the old end is now found at
  // -4, the new start.
  tag.reverse();
  EXPECT_EQ(tag.getDomain().low(), -4);
  EXPECT_TRUE(is_near(tag.eval(-4), KORMPoint2D(1, 2)));
}

TEST_F(PCurveTagTest, ItsAreaAboveTheUAxisHasTheSignOfItsDirection) {
  IGES_PCurveTag tag = line({0, 1, 0}, {2, 1, 0});
  // The area is the integral of v du: v stays 1 while u runs from 0 to 2, which gives 2. Run
  // backwards, du changes sign and so does the result.
  EXPECT_NEAR(tag.getUArea(), 2, 1e-12);
  tag.reverse();
  EXPECT_NEAR(tag.getUArea(), -2, 1e-12);
  // Round the unit square counter-clockwise: the bottom gives 0 and the top -1.
  const KORMPoint3D corners[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  double area = 0;
  // The remainder closes the loop from the last corner to the first. The two upright sides add 0,
  // since u does not change along them.
  for (int i = 0; i < 4; ++i) area += line(corners[i], corners[(i + 1) % 4]).getUArea();
  EXPECT_NEAR(area, -1, 1e-12);
}

TEST_F(PCurveTagTest, RunsAcrossTheSeamOfAClosedCurveWithoutComplaint) {
  // The unit square, closed and periodic over knots 0 to 1, used from 0.5 round to 1.3.
  IgesFile file;
  const int de = file.add(126, {4, 1, 1,    1,   0,    1,                    // planar, closed, rational, periodic
                                0, 0, 0.25, 0.5, 0.75, 1, 1, 1, 1, 1, 1, 1,  // knots, weights
                                0, 0, 0,    1,   0,    0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0.5, 1.3, 0, 0, 1});
  scanned_ = std::make_unique<ScannedFile>(file);
  // Must exist before the tag is built, so that reports made during construction are heard as
  // well.
  const HeardAssertions heard;
  const IGES_PCurveTag tag(ir_get_curve(de, scanned_->scan));
  EXPECT_THAT(heard.texts, testing::IsEmpty());
  EXPECT_NEAR(tag.getDomain().length(), 0.8, 1e-12);
  EXPECT_TRUE(is_near(tag.eval(tag.getDomain().low()), KORMPoint2D(1, 1)));
  // Halfway through 0.5 to 1.3 is 0.9, which lies 0.6 of the way down the left side from (0, 1),
  // hence v = 0.4.
  EXPECT_TRUE(is_near(tag.eval(tag.getDomain().at(0.5)), KORMPoint2D(0, 0.4))) << "past the corner at 0.75";
  EXPECT_TRUE(is_near(tag.eval(tag.getDomain().high()), KORMPoint2D(1, 0.2))) << "past the seam at 1";
  const IGES_CurveTag edge(ir_get_curve(de, scanned_->scan));
  EXPECT_TRUE(is_near(edge.end_point(), KORMPoint3D(1, 0.2, 0)));
  EXPECT_THAT(heard.texts, testing::IsEmpty()) << "nor as the curve of an edge";
}

// The unit square as above, at a quarter of a period a side.
KORMPoint2D round_the_square(double t) {
  // Dropping whole periods with floor also brings negative t into the first period. For t = 1.3,
  // 0.3 of a period remains, so along is 1.2: side 1 at f = 0.2, the point (1, 0.2).
  const double along = 4 * (t - std::floor(t)), f = along - std::floor(along);
  switch (static_cast<int>(along)) {
    case 0: return {f, 0};
    case 1: return {1, f};
    case 2: return {1 - f, 1};
    default: return {0, 1 - f};
  }
}

TEST_F(PCurveTagTest, AClosedCurveRunsOverTheRangeThatItDeclares) {
  // A range that holds the knots is the knots; any other range is kept, round the seam as often as it says.
  const struct {
    double from, to;
    Gk_Domain used;
  } cases[] = {
      {0.25, 0.75, {0.25, 0.75}}, {0.5, 1.3, {0.5, 1.3}}, {0.5, 1.75, {0.5, 1.75}},
      {0.5, 2.25, {0.5, 2.25}},   {-0.25, 1.5, {0, 1}},   {0, 1, {0, 1}},
  };
  for (const auto& [from, to, used] : cases) {
    SCOPED_TRACE(testing::Message() << "declared " << from << " to " << to);
    IgesFile file;
    const int de = file.add(126, {4, 1, 1, 1, 0, 1, 0, 0, 0.25, 0.5, 0.75, 1, 1, 1, 1,    1,  1, 1, 0,
                                  0, 0, 1, 0, 0, 1, 1, 0, 0,    1,   0,    0, 0, 0, from, to, 0, 0, 1});
    scanned_ = std::make_unique<ScannedFile>(file);
    const HeardAssertions heard;
    const IGES_PCurveTag tag(ir_get_curve(de, scanned_->scan));
    const IGES_CurveTag edge(ir_get_curve(de, scanned_->scan));
    for (const Gk_Domain& domain : {tag.getDomain(), edge.getDomain()}) {
      EXPECT_NEAR(domain.low(), used.low(), 1e-12);
      EXPECT_NEAR(domain.high(), used.high(), 1e-12);
    }
    // Compares against the square at the expected parameters, not those of the tag, so a domain of
    // the right length but shifted along the curve would fail.
    for (const double t : steps_over(used, 12)) {
      EXPECT_TRUE(is_near(tag.eval(t), round_the_square(t))) << t;
      const KORMPoint2D point = round_the_square(t);
      EXPECT_TRUE(is_near(edge.eval(t), KORMPoint3D(point.x, point.y, 0))) << t;
    }
    // The spline that a host takes of the edge, which a writer writes, runs as far as the domain does.
    const KORMBSplineDef3D spline = edge.bspline(edge.getDomain());
    EXPECT_NEAR(spline.domain().low(), used.low(), 1e-12);
    EXPECT_NEAR(spline.domain().high(), used.high(), 1e-12);
    const KORMPoint2D end = round_the_square(used.high());
    // Evaluates at the unwrapped end: for 0.5 to 2.25 the spline itself must reach 2.25, where the
    // square is at (1, 0).
    EXPECT_TRUE(is_near(KORMBSCurveDef3D(spline).eval(used.high()), KORMPoint3D(end.x, end.y, 0)));
    EXPECT_THAT(heard.texts, testing::IsEmpty());
  }
}

}  // namespace
