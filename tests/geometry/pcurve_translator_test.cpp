/*
 * Checks that a translator turns a plane spline handed to doCallback into an IGES entity 126,
 * taking its control points through the given map and its end parameters from the given domain.
 * getPCurve is read after the callback, and stays null when the callback got a line or an ellipse.
 */
#include "geometry/pcurve_translator.h"

#include <gmock/gmock.h>

#include <tuple>

#include "entities/curves/iges_bsplinecrv_126.h"
#include "tests/support/process_state.h"

using namespace kriges::test;

namespace {

TEST(PCurveTranslator, MakesAPlanarSplineInTheWrittenSurfacesParameters) {
  KORMPolygonWeight2D points;
  for (const auto& [u, v, weight] : {std::tuple(0.0, 0.0, 1.0), std::tuple(1.0, 1.0, 0.5), std::tuple(2.0, 0.0, 1.0)})
    points.emplace_back(KORMPoint2D(u, v), weight, /*is_cartesian=*/true);
  const KORMBSCurveDef2D arch(KORMBSplineDef2D({2, std::vector<double>{0, 0, 0, 1, 1, 1}, true}, points, false));

  const Gk_BiLinMap swap_uv(Gk_LinMapExt(false), Gk_LinMapExt(true));
  IGES_PCurveTranslator translator(Gk_Domain(5, 7), swap_uv);
  translator.doCallback(arch);
  const auto spline = handle_cast<iges_bsplinecrv_126>(translator.getPCurve());
  ASSERT_TRUE(spline);
  EXPECT_EQ(spline->getNoCtrlPts(), 3);
  // The last control point (2, 0) comes out as (0, 2, 0): swapped by the map, with a zero z added.
  EXPECT_EQ(spline->getCtrlPoint()[2], iges_genpoint3(0, 2, 0));
  EXPECT_EQ(spline->getWeights()[1], 0.5);
  EXPECT_EQ(spline->getNoKnots(), 6);
  // The third flag is 0 although the middle weight is 0.5, because entity 126 stores 1 there for a
  // polynomial curve and 0 for a rational one.
  EXPECT_EQ(std::tuple(spline->isPlanar(), spline->isClosed(), spline->isRational(), spline->isPeriodic()),
            std::tuple(1, 0, 0, 0));
  EXPECT_EQ(spline->getNormal(), iges_genpoint3(0, 0, 1));
  EXPECT_EQ(spline->getStartParam(), 5);
  EXPECT_EQ(spline->getEndParam(), 7);

  HeardAssertions heard;
  IGES_PCurveTranslator refusing(Gk_Domain(0, 1), Gk_BiLinMap());
  refusing.doCallback(KORMLineDef2D({0, 0}, {1, 0}));
  refusing.doCallback(KORMEllipseDef2D({0, 0}, {1, 0}, {0, 1}));
  EXPECT_THAT(heard.texts,
              testing::ElementsAre("Assertion failed: iges_pcurvexltr:46", "Assertion failed: iges_pcurvexltr:50"));
  EXPECT_FALSE(refusing.getPCurve());
}

}  // namespace
