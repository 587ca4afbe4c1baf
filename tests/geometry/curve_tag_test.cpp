#include "geometry/curve_tag.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "core/iges_def.h"
#include "entities/curves/iges_conicarc_104.h"
#include "entities/curves/iges_line_110.h"
#include "entities/fetch.h"
#include "geometry/conversions.h"
#include "tests/support/geometry_samples.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"

using namespace kriges::test;

namespace {

// Each curve as IGES defines it, in the entity's own space, and the parameters over which it runs there.
struct Case {
  std::string name;
  int type, form;
  std::vector<double> parameters;
  std::function<KORMPoint3D(double)> point;  // at an IGES parameter
  double from, to;
  bool has_parameters;  // the tag runs with the IGES parameter itself
};

const double r = std::sqrt(0.5);

// Bernstein form of the rational quarter circle that the 126 below holds.
KORMPoint3D quarter(double t) {
  const double b0 = (1 - t) * (1 - t), b1 = 2 * t * (1 - t) * r, b2 = t * t;
  return KORMPoint3D(b0 + b1, b1 + b2, 0) / (b0 + b1 + b2);
}

const std::vector<Case>& cases() {
  static const std::vector<Case> all{
      {"arc",
       100,
       0,
       {0.5, 1, 2, 3, 2, 1, 4},
       [](double t) { return KORMPoint3D(1 + 2 * std::cos(t), 2 + 2 * std::sin(t), 0.5); },
       0,
       korm::half_pi,
       true},
      {"turned ellipse",
       104,
       1,
       {0.625, -0.75, 0.625, 0, 0, -1, 0, 2 * r, 2 * r, -r, r},
       [](double t) {
         const double x = 2 * std::cos(t), y = std::sin(t);
         return KORMPoint3D((x - y) * r, (x + y) * r, 0);
       },
       0,
       korm::half_pi,
       false},
      {"parabola",
       104,
       3,
       {1, 0, 0, 0, -1, 0, 0.25, -1, 1, 2, 4},
       [](double t) { return KORMPoint3D(t, t * t, 0.25); },
       -1,
       2,
       false},
      {"hyperbola",
       104,
       2,
       {1, 0, -1, 0, 0, -1, 0, 1, 0, std::cosh(1), std::sinh(1)},
       [](double t) { return KORMPoint3D(std::cosh(t), std::sinh(t), 0); },
       0,
       1,
       false},
      {"line",
       110,
       0,
       {1, 2, 3, 4, 6, 8},
       [](double t) { return KORMPoint3D(1 + 3 * t, 2 + 4 * t, 3 + 5 * t); },
       0,
       1,
       true},
      {"cubic",
       112,
       0,
       {3, 1, 3, 1, 0, 2, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.5, 3, 1, 0, 0, 4, 4, 1, 0, 4, 6, 3, 0.5},
       [](double t) { return KORMPoint3D(1 + t, t * t, 0.5 * t * t * t); },
       0,
       2,
       true},
      {"rational spline",
       126,
       0,
       {2, 2, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, r, 1, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1},
       quarter,
       0,
       1,
       true},
      {"polyline",
       106,
       2,
       {2, 3, 0, 0, 0, 1, 0, 0, 1, 2, 2},
       [](double t) { return t <= 1 ? KORMPoint3D(t, 0, 0) : KORMPoint3D(1, 2 * (t - 1), 2 * (t - 1)); },
       0,
       2,
       false},
  };
  return all;
}

// (x, y, z) ↦ (z, x, y) + (1, 2, 3): a turn about a skew axis, and a shift.
const std::vector<double> placement{0, 0, 1, 1, 1, 0, 0, 2, 0, 1, 0, 3};
KORMPoint3D placed(const KORMPoint3D& p) { return {p.z + 1, p.x + 2, p.y + 3}; }
KORMPoint3D unplaced(const KORMPoint3D& p) { return {p.y - 2, p.z - 3, p.x - 1}; }

class CurveTagTest : public StartedEngine {
 protected:
  static IGES_CurveTag tag_of(const Case& sample, bool with_matrix, IgesFile& file) {
    const int matrix = with_matrix ? file.add(124, placement) : 0;
    const int de = file.add(sample.type, sample.parameters, {.form = sample.form, .xform = matrix});
    scanned_ = std::make_unique<ScannedFile>(file);
    return IGES_CurveTag(ir_get_curve(de, scanned_->scan));
  }
  static inline std::unique_ptr<ScannedFile> scanned_;
};

}  // namespace

TEST_F(CurveTagTest, HasTheShapeEndsAndParametersOfTheIgesCurve) {
  for (const Case& sample : cases())
    for (const bool with_matrix : {false, true}) {
      SCOPED_TRACE(sample.name + (with_matrix ? " with a matrix" : ""));
      IgesFile file;
      const IGES_CurveTag tag = tag_of(sample, with_matrix, file);
      ASSERT_TRUE(tag.isCrvValid());
      const auto expected = [&](double t) { return with_matrix ? placed(sample.point(t)) : sample.point(t); };
      EXPECT_TRUE(is_near(tag.start_point(), expected(sample.from)));
      EXPECT_TRUE(is_near(tag.end_point(), expected(sample.to)));
      if (sample.has_parameters) {
        EXPECT_NEAR(tag.getDomain().low(), sample.from, 1e-12);
        EXPECT_NEAR(tag.getDomain().high(), sample.to, 1e-12);
        for (const double t : steps_over({sample.from, sample.to}, 8)) EXPECT_TRUE(is_near(tag.eval(t), expected(t)));
      }
      // Every point of the tag lies on the IGES curve, and the curve is covered from end to end.
      const std::vector<double> along = steps_over(tag.getDomain(), 16);
      double last = sample.from;
      for (const double t : along) {
        const KORMPoint3D point = with_matrix ? unplaced(tag.eval(t)) : tag.eval(t);
        double best = sample.from, distance = INFINITY;
        for (const double s : steps_over({sample.from, sample.to}, 4000))
          if (const double d = point.DistanceTo(sample.point(s)); d < distance) distance = d, best = s;
        EXPECT_LT(distance, 2e-3 * (sample.to - sample.from)) << t;
        EXPECT_GE(best, last - 1e-3) << "runs backwards at " << t;
        last = best;
      }
    }
}

// Flag 1 offsets by the first distance along the whole curve; the second, 2 here, plays no part.
TEST_F(CurveTagTest, AnOffsetKeepsItsFirstDistanceAndThePlaneOfItsBase) {
  for (const bool with_matrix : {false, true}) {
    SCOPED_TRACE(with_matrix ? "base with a matrix" : "base without one");
    const auto expected = [&](const KORMPoint3D& p) { return with_matrix ? placed(p) : p; };
    const std::vector<double> line{0, 0, 0, 4, 0, 0}, arc{0, 0, 0, 2, 0, 0, 2};
    for (const auto& [type, base, start, end] :
         {std::tuple(110, line, KORMPoint3D(0, 0.5, 0), KORMPoint3D(4, 0.5, 0)),
          std::tuple(100, arc, KORMPoint3D(1.5, 0, 0), KORMPoint3D(0, 1.5, 0))}) {
      IgesFile file;
      const int matrix = with_matrix ? file.add(124, placement) : 0;
      const int base_de = file.add(type, base, {.xform = matrix, .status = dependent});
      // The normal is that of the base's own plane, turned as the base is.
      const KORMPoint3D normal = with_matrix ? KORMPoint3D(1, 0, 0) : KORMPoint3D(0, 0, 1);
      const int de = file.add(130, {1.0 * base_de, 1, 0, 0, 0, 0.5, 0, 2, 0, normal.x, normal.y, normal.z, 0, 1});
      ScannedFile scanned(file);
      const IGES_CurveTag tag(ir_get_curve(de, scanned.scan));
      ASSERT_TRUE(tag.isCrvValid()) << type;
      EXPECT_TRUE(is_near(tag.start_point(), expected(start))) << type;
      EXPECT_TRUE(is_near(tag.end_point(), expected(end))) << type;
      EXPECT_TRUE(is_near(tag.eval(tag.getDomain().at(0.5)),
                          expected(type == 110 ? KORMPoint3D(2, 0.5, 0) : KORMPoint3D(1.5 * r, 1.5 * r, 0))))
          << type;
    }
  }
}

// A parabola y = x² from 0 to 1, then its tangent on to x = 3, y = 5, over [0, 1, 3].
const std::vector<double> two_cubics{3, 1, 3, 2, 0, 1, 3, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1, 0,
                                     0, 1, 2, 0, 0, 0, 0, 0, 0, 3, 1, 0, 0, 5, 2, 0, 0, 0, 0, 0, 0};

// Every curve turned round runs back over the same points; a composite also turns its members round.
TEST_F(CurveTagTest, AReversedCurveRunsBackOverTheSamePoints) {
  std::vector<Case> samples = cases();
  samples.push_back({"composite", 102, 0, {}, nullptr, 0, 0, false});
  samples.push_back({"two cubics", 112, 0, two_cubics, nullptr, 0, 3, true});
  for (const Case& sample : samples) {
    SCOPED_TRACE(sample.name);
    IgesFile file;
    const IGES_CurveTag before = [&] {
      if (sample.type != 102) return tag_of(sample, /*with_matrix=*/false, file);
      const double arc = file.add("100,0,0,0,1,0,0,1", {.status = dependent});
      const double line = file.add("110,0,1,0,-2,1,0", {.status = dependent});
      const int composite = file.add(102, {2, arc, line});
      scanned_ = std::make_unique<ScannedFile>(file);
      return IGES_CurveTag(ir_get_curve(composite, scanned_->scan));
    }();
    ASSERT_TRUE(before.isCrvValid());
    const iges_curveHandle turned = before.getCurve()->make_copy();
    turned->reverse();
    const IGES_CurveTag after(turned);
    ASSERT_TRUE(after.isCrvValid());
    EXPECT_TRUE(is_near(after.start_point(), before.end_point(), 1e-6));
    EXPECT_TRUE(is_near(after.end_point(), before.start_point(), 1e-6));
    for (const double t : steps_over(after.getDomain(), 8)) {
      const KORMPoint3D point = after.eval(t);
      EXPECT_TRUE(is_near(before.eval(before.invert(point)), point, 1e-6)) << t;
    }
  }
}

// A reversed offset runs back over the same place, on the same side of its base, whose other holders keep it as it was.
TEST_F(CurveTagTest, AReversedOffsetRunsBackOverTheSamePlace) {
  const std::vector<double> line{0, 0, 0, 4, 0, 0}, arc{0, 0, 0, 2, 0, 0, 2};
  const std::vector<double> polyline{2, 3, 0, 0, 0, 2, 0, 0, 4, 0, 0};
  const std::vector<double>& cubic = two_cubics;
  // Only along a line does the tag follow a distance that changes.
  for (const auto& [type, base, flag] :
       {std::tuple(110, line, 1), std::tuple(100, arc, 1), std::tuple(110, line, 2), std::tuple(102, line, 1),
        std::tuple(106, polyline, 1), std::tuple(112, cubic, 1)}) {
    SCOPED_TRACE(testing::Message() << type << " with distance flag " << flag);
    IgesFile file;
    const int base_de = type == 102 ? file.add(102,
                                               {2, double(file.add("110,0,0,0,2,0,0", {.status = dependent})),
                                                double(file.add("110,2,0,0,4,0,0", {.status = dependent}))},
                                               {.status = dependent})
                                    : file.add(type, base, {.form = type == 106 ? 12 : 0, .status = dependent});
    const int de = file.add(130, {1.0 * base_de, 1.0 * flag, 0, 0, 0, 0.5, 0, 0.25, 1, 0, 0, 1, 0, 1});
    ScannedFile scanned(file);
    const iges_curveHandle offset = ir_get_curve(de, scanned.scan);
    const IGES_CurveTag before(offset);
    ASSERT_TRUE(before.isCrvValid());
    offset->reverse();
    const IGES_CurveTag after(offset);
    ASSERT_TRUE(after.isCrvValid());
    EXPECT_TRUE(is_near(after.start_point(), before.end_point()));
    EXPECT_TRUE(is_near(after.end_point(), before.start_point()));
    EXPECT_TRUE(is_near(after.eval(after.getDomain().at(0.5)), before.eval(before.getDomain().at(0.5))));
    const IGES_CurveTag shared(ir_get_curve(base_de, scanned.scan));
    EXPECT_TRUE(is_near(shared.start_point(), KORMPoint3D(type == 100 ? 2 : 0, 0, 0)));
  }
}

// Knots as files give them. After clean-up the spline must keep its shape, or there must be none.
TEST_F(CurveTagTest, ASplineIsBuiltFromTheKnotsThatCountOrNotAtAll) {
  const std::vector<double> points{0, 0, 0, 1, 0, 0, 5, 5, 5};
  const auto spline = [&](int degree, std::vector<double> knots) {
    std::vector<double> record{2, 1.0 * degree, 0, 0, 1, 0};
    record.insert(record.end(), knots.begin(), knots.end());
    record.insert(record.end(), {1, 1, 1});
    record.insert(record.end(), points.begin(), points.end());
    record.insert(record.end(), {0, 1, 0, 0, 1});
    return Case{"", 126, 0, record, {}, 0, 1, false};
  };
  {
    // A surplus knot at the end leaves the last point unused: the curve ends at the one before.
    IgesFile file;
    const IGES_CurveTag tag = tag_of(spline(1, {0, 0, 1, 1, 1}), false, file);
    ASSERT_TRUE(tag.isCrvValid());
    EXPECT_TRUE(is_near(tag.start_point(), {0, 0, 0}));
    EXPECT_TRUE(is_near(tag.end_point(), {1, 0, 0}));
  }
  const std::pair<const char*, std::vector<double>> unusable[] = {
      {"fewer points than the degree needs", {0, 0, 0, 0, 1, 1}},
      {"an empty domain", {0, 0, 0, 0, 0, 0}},
      {"a knot below the one before", {0, 0, 0, 1, 0.5, 1}},
  };
  for (const auto& [name, knots] : unusable) {
    SCOPED_TRACE(name);
    IgesFile file;
    const IGES_CurveTag tag = tag_of(spline(2, knots), false, file);
    EXPECT_FALSE(tag.isCrvValid());
    KORMBox3D box;
    EXPECT_TRUE(tag.GetBoundingBox(tag.getDomain(), box).IsFailure());
    EXPECT_EQ(tag.length(tag.getDomain()), -1.0);
    EXPECT_FALSE(tag.isClosed());
  }
}

TEST_F(CurveTagTest, ACurveThatCannotBeBuiltLeavesNoFrameworkCurve) {
  {
    // Ends off the parabola y = x².
    IgesFile file;
    const IGES_CurveTag tag = tag_of({"", 104, 3, {1, 0, 0, 0, -1, 0, 0, -1, 1, 2, 5}, {}, 0, 1, false}, false, file);
    EXPECT_FALSE(tag.isCrvValid());
    KORMBox3D box;
    EXPECT_TRUE(tag.GetBoundingBox(tag.getDomain(), box).IsFailure());
  }
  {
    // A quarter circle offset inwards by its radius: every sample is the centre.
    IgesFile file;
    const int base = file.add(126, cases()[6].parameters, {.status = dependent});
    const int de = file.add(130, {1.0 * base, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 1});
    ScannedFile scanned(file);
    ASSERT_TRUE(ir_get_curve(base, scanned.scan));
    const iges_curveHandle offset = ir_get_curve(de, scanned.scan);
    ASSERT_TRUE(offset);
    EXPECT_FALSE(IGES_CurveTag(offset).isCrvValid());
  }
}

TEST_F(CurveTagTest, CannotBeCopiedAndHasNoPeriod) {
  IgesFile file;
  IGES_CurveTag tag = tag_of(cases()[4], false, file);
  HeardAssertions heard;
  EXPECT_FALSE(tag.copy());
  EXPECT_EQ(tag.period(), 0.0);
  EXPECT_THAT(heard.texts, testing::ElementsAre("Assertion failed: PrivateInterfaces\\iges_curvetag:107",
                                                "Assertion failed: PrivateInterfaces\\iges_curvetag:132"));
  EXPECT_EQ(tag.getIGESEntity(), tag.getCurve());
  EXPECT_TRUE(tag.getCurve());
}

// Each member over its own parameters, as a composite's parameter runs; a point set among them is no curve.
TEST_F(CurveTagTest, ACompositeIsOneSplineOfItsMembersEndToEnd) {
  IgesFile file;
  const double line = file.add(110, {0, 0, 0, 1, 0, 0}, {.status = dependent});
  const double arc = file.add(100, {0, 1, 1, 1, 0, 2, 1}, {.status = dependent});  // a quarter turn about (1, 1)
  const double points = file.add("106,1,2,0,5,5,6,6", {.form = 1, .status = dependent});
  const double nested = file.add(102, {1, arc}, {.status = dependent});
  const int composite = file.add(102, {3, line, points, nested});
  const int offset = file.add(130, {1.0 * composite, 1, 0, 0, 0, 0.5, 0, 0, 0, 0, 0, 1, 0, 1});
  ScannedFile scanned(file);
  const HeardAssertions heard;
  const IGES_CurveTag tag(ir_get_curve(composite, scanned.scan));
  ASSERT_TRUE(tag.isCrvValid());
  EXPECT_NEAR(tag.getDomain().low(), 0, 1e-12);
  EXPECT_NEAR(tag.getDomain().high(), 1 + korm::half_pi, 1e-9);
  EXPECT_TRUE(is_near(tag.eval(0.5), {0.5, 0, 0}));
  EXPECT_LT(tag.eval(1 + korm::half_pi / 2).DistanceTo(KORMPoint3D(1 + std::sqrt(0.5), 1 - std::sqrt(0.5), 0)), 1e-4);
  EXPECT_TRUE(is_near(tag.end_point(), {2, 1, 0}));
  EXPECT_TRUE(IGES_CurveTag(ir_get_curve(offset, scanned.scan)).isCrvValid()) << "the offset of a composite";
  EXPECT_THAT(heard.texts, testing::IsEmpty());
}

// Hosts count these reports by the source and line that they name.
TEST_F(CurveTagTest, ACompositeWithAGapHasNoCurveAndEachQueryThatNeedsOneIsReported) {
  IgesFile file;
  const double line = file.add(110, {0, 0, 0, 1, 0, 0}, {.status = dependent});
  const int composite = file.add(102, {2, line, 1.0 * file.add(110, {5, 0, 0, 6, 0, 0}, {.status = dependent})});
  ScannedFile scanned(file);
  const iges_curveHandle curve = ir_get_curve(composite, scanned.scan);
  ASSERT_TRUE(curve);
  HeardAssertions heard;
  const IGES_CurveTag tag(curve);
  EXPECT_FALSE(tag.getGkCurve());
  EXPECT_EQ(tag.evaluate(0.5), nullptr);
  EXPECT_EQ(tag.invert(KORMPoint3D(0.5, 0, 0)), 0.0);
  EXPECT_THAT(heard.texts, testing::ElementsAre("Assertion failed: kriges_geom.m\\src\\iges_curvetag:228",
                                                "Assertion failed: kriges_geom.m\\src\\iges_curvetag:241"));
}

// A quadratic 126 whose two middle control points coincide.
Case stalled_spline() {
  return {"stalled",
          126,
          0,
          {3, 2, 0, 0, 1, 0, 0, 0, 0, 0.5, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 2, 1, 0, 0, 1, 0, 0, 1},
          {},
          0,
          1,
          false};
}

TEST_F(CurveTagTest, PartsCoincidentControlPointsByAHundredthOfAMicronInTheHostsUnit) {
  const std::pair<IGES_Def::IGES_UNIT, double> units[] = {
      {IGES_Def::Millimetre, 1e-5}, {IGES_Def::Inch, 1e-5 / 25.4}, {IGES_Def::Micrometre, 1e-8}};
  for (const auto& [unit, spacing] : units) {
    IGES_Def::unit_id = unit;
    IgesFile file;
    IGES_CurveTag tag = tag_of(stalled_spline(), false, file);
    ASSERT_TRUE(tag.isCrvValid());
    tag.fixCurvedegeneracy();
    const KORMBSplineDef3D spline = tag.bspline(tag.getDomain());
    const KORMPolygonWeight3D& points = spline.controlPoints();
    ASSERT_EQ(points.count(), 4);
    EXPECT_NEAR(points[1].GetCoords().DistanceTo(points[2].GetCoords()), spacing, 1e-15) << unit;
    EXPECT_EQ(points[1].GetCoords(), KORMPoint3D(1, 0, 0)) << "the first of them stays";
  }
}

TEST_F(CurveTagTest, TellsOfAClosedFlagThatTheControlPointsBelieOnlyWhileReading) {
  // A closed triangle of control points, flagged open.
  const Case closed{
      "closed", 126,
      0,        {3, 1, 0, 0, 1, 0, 0, 0, 1, 2, 3, 3, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 3, 0, 0, 1},
      {},       0,
      3,        false};
  for (const IGES_Def::Status status : {IGES_Def::Reading, IGES_Def::Writing}) {
    IGES_Def::current_status = status;
    IgesFile file;
    const CapturedLog log;
    const IGES_CurveTag tag = tag_of(closed, false, file);
    EXPECT_EQ(tag.isClosed(), status == IGES_Def::Reading);
    const std::string line =
        "Incorrect closed flag for bspline in input file. DE: " + std::to_string(tag.getCurve()->DE_line());
    EXPECT_EQ(log.text.find(line) != std::string::npos, status == IGES_Def::Reading) << log.text;
  }
}

TEST_F(CurveTagTest, TrimsAndRaisesTheKnotsOfAnIgesList) {
  // A cubic with a knot of multiplicity 4 inside: one knot and one control point too many.
  double knots[] = {0, 0, 0, 0, 0.5, 0.5, 0.5, 0.5, 1, 1, 1, 1};
  KORMPoint3D points[8];
  double weights[8];
  for (int i = 0; i < 8; ++i) {
    points[i] = KORMPoint3D(i, i % 2, 0);
    weights[i] = 1 + i;
  }
  int knot_count = 12, point_count = 8;
  IGES_CurveTag::removeExcessKnots(knots, knot_count, points, weights, point_count, 3);
  EXPECT_EQ(std::vector<double>(knots, knots + knot_count),
            (std::vector<double>{0, 0, 0, 0, 0.5, 0.5, 0.5, 1, 1, 1, 1}));
  ASSERT_EQ(point_count, 7);
  EXPECT_EQ(points[3], KORMPoint3D(4, 0, 0)) << "the point before the tear goes";
  EXPECT_EQ(weights[3], 5) << "and its weight with it";
  EXPECT_EQ(points[6], KORMPoint3D(7, 1, 0));

  // A quadratic over 0, 0.5, 1: raising the inner break to 2 inserts one point and keeps the shape.
  const std::vector<double> listed{0, 0, 0, 0.5, 1, 1, 1};
  Gk_Partition partition(2, listed.data(), static_cast<int>(listed.size()), /*drop_ends=*/false);
  KORMPolygonWeight3D polygon;
  for (const KORMPoint3D& p : {KORMPoint3D(0, 0, 0), KORMPoint3D(1, 2, 0), KORMPoint3D(3, 2, 0), KORMPoint3D(4, 0, 0)})
    polygon.emplace_back(p, 1, true);
  const KORMBSCurve3D before(KORMBSplineDef3D({2, listed, /*drop_ends=*/true}, polygon, false));
  EXPECT_TRUE(IGES_CurveTag::addKnot(polygon, partition, 1, 2));
  EXPECT_EQ(partition.mltp(1), 2);
  ASSERT_EQ(polygon.count(), 5);
  EXPECT_EQ(polygon[2].GetCoords(), KORMPoint3D(2, 2, 0));
  const KORMBSCurve3D after(KORMBSplineDef3D(
      {2, std::vector<double>(partition.values().begin(), partition.values().end()), true}, polygon, false));
  for (const double t : {0.1, 0.4, 0.5, 0.8}) EXPECT_TRUE(is_near(after.eval(t), before.eval(t))) << t;
  EXPECT_FALSE(IGES_CurveTag::addKnot(polygon, partition, 1, 2)) << "already there";
}

// A gap of at most 0.19 times the tolerance is closed by putting the last control point, weight and all, on the first;
// a wider one is only told of.
TEST_F(CurveTagTest, ClosesASplineWhoseEndsAlmostMeet) {
  for (const double end : {0.001, 0.01}) {
    SCOPED_TRACE(end);
    IgesFile file;
    const Case nearly_closed{
        "nearly closed",
        126,
        0,
        {3, 2, 0, 0, 0, 0, 0, 0, 0, 0.5, 1, 1, 1, 2, 1, 1, 0.5, 0, 0, 0, 1, 0, 0, 1, 1, 0, end, 0, 0, 0, 1, 0, 0, 1},
        {},
        0,
        1,
        false};
    IGES_CurveTag tag = tag_of(nearly_closed, false, file);
    ASSERT_TRUE(tag.isCrvValid());
    double gap = -1;
    EXPECT_TRUE(tag.ensureClosed(0, gap));
    EXPECT_NEAR(gap, end, 1e-15);
    const KORMBSplineDef3D spline = tag.bspline(tag.getDomain());
    const KORMWeightPoint3D &first = spline.controlPoints().front(), &last = spline.controlPoints().back();
    EXPECT_EQ(last.GetCoords() == first.GetCoords() && last.GetWeight() == first.GetWeight(), end < 0.0019);
  }
}

// Each curve that cannot be built as it stands is told of on one line of the log.
TEST_F(CurveTagTest, TellsWhatItCannotBuildAsItStandsOnOneLineEach) {
  IgesFile file;
  // A parametric spline whose break points leave it no range.
  const int no_range = file.add(
      112, {3, 1, 3, 1, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  const int line_pairs = file.add(106, {1, 2, 0, 0, 0, 1, 0}, {.form = 20});
  ScannedFile scanned(file);
  const auto tag_of_de = [&](int de) { return IGES_CurveTag(ir_get_curve(de, scanned.scan)); };
  {
    // The reader refuses such a line; one made for writing gets a direction all the same.
    const CapturedLog log;
    const IGES_CurveTag tag(make_handle<iges_line_110>(KORMPoint3D(1, 2, 3), KORMPoint3D(1, 2, 3), nullptr));
    EXPECT_EQ(log.text, "Degenerate 3D line. DE: 0\n");
    ASSERT_TRUE(tag.isCrvValid());
    EXPECT_TRUE(is_near(tag.end_point(), {2, 2, 3})) << "a unit line along x";
  }
  {
    // The point x² + y² = 0, which the reader refuses too.
    const double coefficients[] = {1, 0, 1, 0, 0, 0};
    const CapturedLog log;
    EXPECT_FALSE(IGES_CurveTag(make_handle<iges_conicarc_104>(coefficients, 0.0, nullptr)).isCrvValid());
    EXPECT_EQ(log.text, "Warning: degenerate or bad ellipse data\n");
  }
  {
    const CapturedLog log;
    tag_of_de(no_range);
    EXPECT_EQ(log.text, "Invalid Par. spline crv range. DE:" + std::to_string(no_range) + "\n");
  }
  {
    // Pairs of points are lines, not a polyline.
    const iges_curveHandle copious = ir_get_curve(line_pairs, scanned.scan);
    ASSERT_TRUE(copious);
    const CapturedLog log;
    EXPECT_FALSE(convertCopiousData(copious));
    EXPECT_EQ(log.text, "Unsupported Form, #106:DE " + std::to_string(line_pairs) + ", Form: 20\n");
    EXPECT_FALSE(isValidCopiousCurve(copious));
  }
}
