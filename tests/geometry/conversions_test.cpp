/*
 * Checks the conversion of IGES curves to splines collapsed onto one point, and the evaluation of
 * curve ends and spline points with the entity's matrix applied. The fixture writes an entity,
 * scans the file anew and returns the curve, whose converted form or end points are then compared
 * with exact coordinates.
 */
#include "geometry/conversions.h"

#include <gmock/gmock.h>

#include <vector>

#include "entities/curves/iges_bsplinecrv_126.h"
#include "entities/fetch.h"
#include "entities/values/iges_point_116.h"
#include "geometry/curve_tag.h"
#include "tests/support/geometry_samples.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"

using namespace kriges::test;

namespace {

class Conversions : public StartedEngine {
 protected:
  // `xform` is the DE of a matrix that is already in the file, or 0 for none. The file keeps
  // growing over a test, and each call replaces the scan before it, so the tests finish with one
  // curve before they ask for the next.
  iges_curveHandle curve(int type, const std::vector<double>& parameters, int xform = 0) {
    const int de = file.add(type, parameters, {.xform = xform});
    scanned_ = std::make_unique<ScannedFile>(file);
    return ir_get_curve(de, scanned_->scan);
  }
  IgesFile file;
  std::unique_ptr<ScannedFile> scanned_;
};

TEST_F(Conversions, ACurveCollapsedToAPointKeepsItsParametersAndWeights) {
  // A rational cubic over [0, 3] with its weights 1, 2, 1, 1, 2, 1.
  const iges_curveHandle rational = curve(126, {5, 3, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 3, 3, 3, 1, 2,   1,   1, 2, 1, 0,
                                                0, 0, 1, 1, 0, 2, 0, 0, 3, 1, 0, 4, 0, 0, 5, 1, 0, 0.5, 2.5, 0, 0, 1});
  const iges_point_116 apex(iges_genpoint3(1, 2, 3), nullptr);
  const auto collapsed = handle_cast<iges_bsplinecrv_126>(makeIgesBSplineCurve(rational, &apex));
  ASSERT_TRUE(collapsed);
  // The cast needs no check, as the record above is a 126.
  const auto& source = static_cast<const iges_bsplinecrv_126&>(*rational);
  EXPECT_EQ(collapsed->getNoCtrlPts(), 6);
  EXPECT_EQ(collapsed->getKnots(), source.getKnots());
  EXPECT_EQ(collapsed->getWeights(), source.getWeights());
  // The curve's own range is kept, not the range 0 to 3 of its knots.
  EXPECT_EQ(collapsed->getStartParam(), 0.5);
  EXPECT_EQ(collapsed->getEndParam(), 2.5);
  for (const iges_genpoint3& point : collapsed->getCtrlPoint()) EXPECT_EQ(point, iges_genpoint3(1, 2, 3));
  // With the control points all in one place, the weighted mean is that place at whatever
  // parameter.
  for (const double t : {0.5, 1.7, 2.5}) EXPECT_EQ(evalIgesBSplineCurve(collapsed, t), iges_genpoint3(1, 2, 3)) << t;

  // Any other curve lends the parameters of its spline form.
  const iges_curveHandle line = curve(110, {0, 0, 0, 10, 0, 0});
  const auto from_line = handle_cast<iges_bsplinecrv_126>(makeIgesBSplineCurve(line, &apex));
  ASSERT_TRUE(from_line);
  const KORMBSplineDef3D form = IGES_CurveTag(line).bspline(IGES_CurveTag(line).getDomain());
  EXPECT_EQ(from_line->getNoCtrlPts(), form.controlPoints().count());
  EXPECT_EQ(from_line->getDegree(), form.degree());
  EXPECT_EQ(from_line->getStartParam(), 0);
  EXPECT_EQ(from_line->getEndParam(), 1);
  for (const iges_genpoint3& point : from_line->getCtrlPoint()) EXPECT_EQ(point, iges_genpoint3(1, 2, 3));
}

TEST_F(Conversions, TheEndsOfACurveAreWhereItsMatrixPutsThem) {
  const iges_curveHandle free = curve(110, {1, 1, 1, 2, 2, 2});
  EXPECT_EQ(getCurveStartPoint(free), iges_genpoint3(1, 1, 1));
  EXPECT_EQ(getCurveEndPoint(free), iges_genpoint3(2, 2, 2));
  // The matrix is an argument, so it is added to the file before the curve that refers to it.
  const iges_curveHandle placed = curve(110, {1, 1, 1, 2, 2, 2}, file.add_translation(0, 0, 10));
  EXPECT_EQ(getCurveStartPoint(placed), iges_genpoint3(1, 1, 11));
  EXPECT_EQ(getCurveEndPoint(placed), iges_genpoint3(2, 2, 12));
  // A matrix that doubles as it shifts, as a file holds it: in its rows.
  const int doubling = file.add(124, {2, 0, 0, 5, 0, 2, 0, 0, 0, 0, 2, 0});
  const iges_curveHandle scaled = curve(110, {0, 0, 0, 1, 1, 1}, doubling);
  EXPECT_EQ(getCurveStartPoint(scaled), iges_genpoint3(5, 0, 0));
  // Doubling comes before the shift: (1, 1, 1) goes to (2, 2, 2) and then to (7, 2, 2).
  EXPECT_EQ(getCurveEndPoint(scaled), iges_genpoint3(7, 2, 2));
  const iges_curveHandle quarter = curve(100, {0, 0, 0, 1, 0, 0, 1}, doubling);
  EXPECT_EQ(getCurveEndPoint(quarter), iges_genpoint3(5, 2, 0));
  EXPECT_NEAR(IGES_CurveTag(quarter).eval(korm::half_pi / 2).DistanceTo({5, 0, 0}), 2, 1e-6) << "the radius is doubled";
  // A spline's points by its own knots, its matrix applied too.
  const auto spline = handle_cast<iges_bsplinecrv_126>(
      curve(126, {1, 1, 0, 0, 1, 0, 0, 0, 4, 4, 1, 1, 0, 0, 0, 4, 0, 0, 0, 4, 0, 0, 1}, file.add_translation(0, 1, 0)));
  ASSERT_TRUE(spline);
  // The knots are 0, 0, 4, 4, so 1 is a quarter of the way to (4, 0, 0), and the matrix adds 1 in
  // y. A parameter taken over [0, 1] would give the far end.
  EXPECT_EQ(evalIgesBSplineCurve(spline, 1), iges_genpoint3(1, 1, 0));
}

}  // namespace
