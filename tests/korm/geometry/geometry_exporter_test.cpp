#include "korm/geometry/geometry_exporter.h"

#include "tests/support/geometry_samples.h"

using namespace kriges::test;

namespace {

KORMIdentifier name_of(const KORMPersistent& geometry) { return KORMIdentifier(geometry.GetNativeIdentifier()); }

// The curve as a client of the exporter rebuilds it.
KORMBSplineDef3D exported_spline(KORMGeometryExporter& exporter, const KORMIdentifier& curve) {
  int degree = 0, count = 0, break_count = 0;
  double *points = nullptr, *breaks = nullptr, *weights = nullptr;
  int* multiplicities = nullptr;
  KORMParamClosureType closure{};
  if (exporter.GetNurbsCurveData(curve, degree, count, points, break_count, breaks, multiplicities, weights, closure)
          .IsFailure())
    return {};
  KORMBSplineDef3D spline(degree, count, points, break_count, breaks, multiplicities, weights,
                          closure == KORMParamClosureType::Periodic);
  EXPECT_EQ(weights != nullptr, spline.isRational());
  EXPECT_EQ(exporter.DeleteNurbsCurveData(points, breaks, multiplicities, weights), KORIResult::Ok);
  return spline;
}

}  // namespace

TEST(GeometryExporter, ReportsANegatedSplineAsItsDefinitionHasIt) {
  KORMGkGeometryExporter exporter;
  for (const KORMBSplineDef3D& spline : {periodic_spline(), scattered_spline(2, 6, false, 1)}) {
    const KORMCurve3DHandle curve = KORMCurve3D::Create(make_handle<KORMBSCurve3D>(spline), Gk_LinMap::negation());
    const KORMBSCurveDef3D rebuilt(exported_spline(exporter, name_of(*curve)));
    EXPECT_EQ(rebuilt.getData().isPeriodic(), spline.isPeriodic());
    for (const double t : steps_over(spline.domain(), 9)) EXPECT_TRUE(is_near(rebuilt.eval(t), curve->eval(-t)));
  }
}

TEST(GeometryExporter, ReportsWhatNoFrameDescribesInAnotherForm) {
  KORMGkGeometryExporter exporter;
  const KORMPoint3D origin(1, 2, 3), x(2, 0, 0), slanted(1, 1, 0);
  const KORMEllipse3D sheared(origin, x, slanted);
  KORM3DCurveType curve_type{};
  exporter.GetCurveType(name_of(sheared), curve_type);
  EXPECT_EQ(curve_type, KORM3DCurveType::Nurbs);
  EXPECT_TRUE(is_near(KORMBSCurveDef3D(exported_spline(exporter, name_of(sheared))).eval(7), sheared.eval(7), 1e-4));

  KORMIdentifier profile;
  double root[3], direction[3];
  {
    const Gk_Plane3 skew(origin, x, slanted);
    ASSERT_EQ(exporter.GetExtrudedSurfaceData(name_of(skew), direction, profile), KORIResult::Ok);
    EXPECT_EQ(KORMPoint3D(direction), slanted);
  }
  ASSERT_EQ(exporter.GetLinearCurveData(profile, root, direction), KORIResult::Ok);
  EXPECT_EQ(KORMPoint3D(root) + KORMPoint3D(direction), origin + x);
}

TEST(GeometryExporter, RefusesOtherKindsUndefinedGeometryAndStaleIdentifiers) {
  KORMGkGeometryExporter exporter;
  const KORMLine3D line(KORMPoint3D(), KORMPoint3D(1, 0, 0));
  const Gk_Plane3 undefined{Gk_Plane3Def()};
  KORMSurfaceType type{};
  EXPECT_FALSE(exported_spline(exporter, name_of(line)).isDefined());
  for (const KORMIdentifier& identifier : {name_of(line), name_of(undefined), KORMIdentifier(), KORMIdentifier(&type)})
    EXPECT_TRUE(exporter.GetSurfaceType(identifier, type).IsFailure());
  const KORMIdentifier stale = name_of(Gk_Plane3(KORMPoint3D(), KORMPoint3D(0, 0, 1)));
  EXPECT_TRUE(exporter.GetSurfaceType(stale, type).IsFailure());

  // A curve of the plane is no curve of space, while a copy is of its original's kind.
  KORM3DCurveType curve_type{};
  EXPECT_TRUE(exporter.GetCurveType(name_of(KORMLine2D(KORMPoint2D(), KORMPoint2D(1, 0))), curve_type).IsFailure());
  const KORMLine3D copy(line);
  ASSERT_EQ(exporter.GetCurveType(name_of(copy), curve_type), KORIResult::Ok);
  EXPECT_EQ(curve_type, KORM3DCurveType::Line);
}
