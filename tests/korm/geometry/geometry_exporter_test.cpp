/*
 * Builds geometry in memory, asks KORMGkGeometryExporter about it by identifier, and compares the
 * answers with the original, mostly by evaluating both at the same places. Two helpers turn the
 * arrays the exporter hands out into spline definitions and give the arrays back, so the tests
 * work on plain values. An identifier does not keep its geometry alive, so a test holds the object
 * for as long as it queries it, unless a stale identifier is what it tests. Refusals are checked
 * beside the answers: a query for the wrong kind must fail.
 */
#include "korm/geometry/geometry_exporter.h"

#include "tests/support/geometry_samples.h"

using namespace kriges::test;

namespace {

KORMIdentifier name_of(const KORMPersistent& geometry) { return KORMIdentifier(geometry.GetNativeIdentifier()); }

// The curve as a client of the exporter rebuilds it.
KORMBSplineDef3D exported_spline(KORMGeometryExporter& exporter, const KORMIdentifier& curve) {
  // A failed query returns an undefined definition before anything is released. The refusal test
  // relies on this when it passes a line, which has no spline data.
  int degree = 0, count = 0, break_count = 0;
  double *points = nullptr, *breaks = nullptr, *weights = nullptr;
  int* multiplicities = nullptr;
  KORMParamClosureType closure{};
  if (exporter.GetNurbsCurveData(curve, degree, count, points, break_count, breaks, multiplicities, weights, closure)
          .IsFailure())
    return {};
  KORMBSplineDef3D spline(degree, count, points, break_count, breaks, multiplicities, weights,
                          closure == KORMParamClosureType::Periodic);
  // No weight array is handed out for a polynomial curve, so a null pointer must go with a
  // definition that is not rational. EXPECT is used because the ASSERT macros need a function that
  // returns void.
  EXPECT_EQ(weights != nullptr, spline.isRational());
  // The arrays go back to the exporter here while the definition is still evaluated by the
  // callers, so the definition must have copied them by now.
  EXPECT_EQ(exporter.DeleteNurbsCurveData(points, breaks, multiplicities, weights), KORIResult::Ok);
  return spline;
}

// The surface as a client of the exporter rebuilds it from its net.
KORMBSplineNetDef3D exported_net(KORMGeometryExporter& exporter, const KORMIdentifier& surface) {
  int u_degree = 0, v_degree = 0, u_size = 0, v_size = 0, u_break_count = 0, v_break_count = 0;
  double *points = nullptr, *weights = nullptr, *u_breaks = nullptr, *v_breaks = nullptr;
  int *u_multiplicities = nullptr, *v_multiplicities = nullptr;
  KORMParamClosureType u_closure{}, v_closure{};
  if (exporter
          .GetNurbsSurfaceData(surface, u_degree, v_degree, u_size, v_size, points, weights, u_break_count, u_breaks,
                               u_multiplicities, v_break_count, v_breaks, v_multiplicities, u_closure, v_closure)
          .IsFailure())
    return {};
  KORMBSplineNetDef3D net(u_degree, v_degree, u_size, v_size, points, weights, u_break_count, u_breaks,
                          u_multiplicities, v_break_count, v_breaks, v_multiplicities,
                          u_closure == KORMParamClosureType::Periodic, v_closure == KORMParamClosureType::Periodic);
  // As with the curve, the net is built before the release and used after it.
  EXPECT_EQ(exporter.DeleteNurbsSurfaceData(points, weights, u_breaks, u_multiplicities, v_breaks, v_multiplicities),
            KORIResult::Ok);
  return net;
}

}  // namespace

TEST(GeometryExporter, ReportsANegatedSplineAsItsDefinitionHasIt) {
  KORMGkGeometryExporter exporter;
  for (const KORMBSplineDef3D& spline : {periodic_spline(), scattered_spline(2, 6, false, 1)}) {
    // The negation makes the curve run backwards over the spline. The exporter reports the spline
    // as it is defined, so the two agree at opposite parameters: rebuilt.eval(2) belongs with
    // curve->eval(-2).
    const KORMCurve3DHandle curve = KORMCurve3D::Create(make_handle<KORMBSCurve3D>(spline), Gk_LinMap::negation());
    const KORMBSCurveDef3D rebuilt(exported_spline(exporter, name_of(*curve)));
    EXPECT_EQ(rebuilt.getData().isPeriodic(), spline.isPeriodic());
    for (const double t : steps_over(spline.domain(), 9)) EXPECT_TRUE(is_near(rebuilt.eval(t), curve->eval(-t)));
  }
}

TEST(GeometryExporter, ReportsWhatNoFrameDescribesInAnotherForm) {
  KORMGkGeometryExporter exporter;
  const KORMPoint3D origin(1, 2, 3), x(2, 0, 0), slanted(1, 1, 0);
  // The two axes have a dot product of 2, not 0, so they are no major and minor axis and the
  // ellipse query has no frame to report.
  const KORMEllipse3D sheared(origin, x, slanted);
  KORM3DCurveType curve_type{};
  exporter.GetCurveType(name_of(sheared), curve_type);
  EXPECT_EQ(curve_type, KORM3DCurveType::Nurbs);
  // The parameter 7 lies beyond one turn of about 6.283, so the rebuilt spline has to wrap round
  // as the ellipse does. The looser tolerance allows for the spline's parameter not being the
  // exact angle.
  EXPECT_TRUE(is_near(KORMBSCurveDef3D(exported_spline(exporter, name_of(sheared))).eval(7), sheared.eval(7), 1e-4));

  KORMIdentifier profile;
  double root[3], direction[3];
  {
    // The inner block destroys the plane before its profile is queried, so the profile must stay
    // valid without the surface it came from.
    const Gk_Plane3 skew(origin, x, slanted);
    ASSERT_EQ(exporter.GetExtrudedSurfaceData(name_of(skew), direction, profile), KORIResult::Ok);
    EXPECT_EQ(KORMPoint3D(direction), slanted);
  }
  ASSERT_EQ(exporter.GetLinearCurveData(profile, root, direction), KORIResult::Ok);
  // The plane is reported as a line along x swept along slanted. Root plus direction gives (1, 2,
  // 3) + (2, 0, 0) = (3, 2, 3), which fixes the length of the direction too.
  EXPECT_EQ(KORMPoint3D(root) + KORMPoint3D(direction), origin + x);
}

TEST(GeometryExporter, RefusesOtherKindsUndefinedGeometryAndStaleIdentifiers) {
  KORMGkGeometryExporter exporter;
  const KORMLine3D line(KORMPoint3D(), KORMPoint3D(1, 0, 0));
  const Gk_Plane3 undefined{Gk_Plane3Def()};
  KORMSurfaceType type{};
  EXPECT_FALSE(exported_spline(exporter, name_of(line)).isDefined());
  // Four ways to be no surface: a curve, a plane without a definition, an empty identifier, and
  // the address of a local variable that is no geometry at all.
  for (const KORMIdentifier& identifier : {name_of(line), name_of(undefined), KORMIdentifier(), KORMIdentifier(&type)})
    EXPECT_TRUE(exporter.GetSurfaceType(identifier, type).IsFailure());
  // The temporary plane dies at the end of this statement, and the identifier outlives it.
  const KORMIdentifier stale = name_of(Gk_Plane3(KORMPoint3D(), KORMPoint3D(0, 0, 1)));
  EXPECT_TRUE(exporter.GetSurfaceType(stale, type).IsFailure());

  // A curve of the plane is no curve of space, while a copy is of its original's kind.
  KORM3DCurveType curve_type{};
  // Here the temporary lives until the whole expression is done, so the refusal comes from the
  // kind of the curve and not from its lifetime.
  EXPECT_TRUE(exporter.GetCurveType(name_of(KORMLine2D(KORMPoint2D(), KORMPoint2D(1, 0))), curve_type).IsFailure());
  const KORMLine3D copy(line);
  ASSERT_EQ(exporter.GetCurveType(name_of(copy), curve_type), KORIResult::Ok);
  EXPECT_EQ(curve_type, KORM3DCurveType::Line);
}

// Only a sphere is answered as one, and any other ellipsoid as its exact net, whose parameters stay near the angles;
// only a cone or cylinder on a round base is answered as one.
TEST(GeometryExporter, AnswersTheDataOfAShapeOnlyForThatShape) {
  KORMGkGeometryExporter exporter;
  const KORMPoint3D o(1, 2, 3), x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  struct Case {
    const char* name;
    Gk_BaseSurface3Handle surface;
    KORMSurfaceType type;
  };
  // Each case after the first breaks a condition for a sphere. The lengths differ in the second
  // and third. In the fourth all are 3, but the polar axis leans along (0.1, 0, 1). In the last
  // the lengths and right angles hold, but x cross y is z while the polar axis points along -z.
  const Case ellipsoids[] = {
      {"sphere", make_handle<Gk_Ellipsoid3>(o, x * 3, y * 3, z * 3), KORMSurfaceType::Sphere},
      {"three axes", make_handle<Gk_Ellipsoid3>(o, x * 3, y * 4, z * 2), KORMSurfaceType::Nurbs},
      {"round equator", make_handle<Gk_Ellipsoid3>(o, x * 3, y * 3, z * 2), KORMSurfaceType::Nurbs},
      {"polar axis askew", make_handle<Gk_Ellipsoid3>(o, x * 3, y * 3, (z + x * 0.1).Normalized() * 3),
       KORMSurfaceType::Nurbs},
      {"turning against its normal", make_handle<Gk_Ellipsoid3>(o, x * 3, y * 3, z * -3), KORMSurfaceType::Nurbs},
  };
  for (const Case& c : ellipsoids) {
    SCOPED_TRACE(c.name);
    const KORMIdentifier id = name_of(*c.surface);
    KORMSurfaceType type{};
    ASSERT_EQ(exporter.GetSurfaceType(id, type), KORIResult::Ok);
    EXPECT_EQ(type, c.type);
    double radius = 0, centre[3], reference[3], axis[3];
    const KORIResult sphere = exporter.GetSphericalSurfaceData(id, radius, centre, reference, axis);
    // The data query has to agree with the reported kind in both directions, so it must fail for
    // the four ellipsoids reported as Nurbs.
    EXPECT_EQ(sphere == KORIResult::Ok, c.type == KORMSurfaceType::Sphere);
    if (sphere == KORIResult::Ok) {
      EXPECT_DOUBLE_EQ(radius, 3);
      EXPECT_TRUE(is_near(KORMPoint3D(axis), z));
    }

    // The net is requested for the sphere as well, so a surface with its own kind can still be
    // read as a spline.
    const Gk_BSSurface3 net(exported_net(exporter, id));
    ASSERT_TRUE(net.getData().isDefined());
    EXPECT_TRUE(net.getData().isPeriodicU());
    const Gk_Span span = c.surface->GetSpan();
    EXPECT_TRUE(
        is_near(KORMPoint2D(net.span().u().low(), net.span().v().low()), KORMPoint2D(span.u().low(), span.v().low())));
    EXPECT_TRUE(is_near(KORMPoint2D(net.span().u().high(), net.span().v().high()),
                        KORMPoint2D(span.u().high(), span.v().high())));
    for (const double u : steps_over(span.u(), 13))
      for (const double v : steps_over(span.v(), 7)) {
        const KORMPoint3D point = net.eval({u, v});
        // Two separate claims. The net's point lies on the ellipsoid to 1e-9, wherever inversion
        // places it, so the shape is exact. At equal parameters the points agree only to 2e-4,
        // because a rational spline does not run evenly with the angle.
        EXPECT_TRUE(is_near(point, c.surface->eval(c.surface->invert(point)), 1e-9)) << u << ", " << v;
        EXPECT_TRUE(is_near(point, c.surface->eval({u, v}), 2e-4)) << u << ", " << v;
      }
  }

  // A cylinder on an elliptical base is that base swept along its generators, its parameters the other way round; a
  // cone on one has no kind.
  const KORMEllipseDef3D ellipse(o, x * 3, y * 2);
  for (const bool cylinder : {true, false}) {
    SCOPED_TRACE(cylinder ? "elliptical cylinder" : "elliptical cone");
    const Gk_Cone3 cone(Gk_Cone3Def(ellipse, 0.8, 0.6, 1.5, cylinder));
    const KORMIdentifier id = name_of(cone);
    KORMSurfaceType type{};
    ASSERT_EQ(exporter.GetSurfaceType(id, type), KORIResult::Ok);
    EXPECT_EQ(type, cylinder ? KORMSurfaceType::Extruded : KORMSurfaceType::Unknown);
    double radius = 0, angle = 0, sine = 0, origin[3], reference[3], axis[3];
    // The base has half axes 3 and 2, so no single radius describes it, and both queries must fail
    // for the cylinder as well as for the cone.
    EXPECT_TRUE(exporter.GetCylindricalSurfaceData(id, radius, origin, reference, axis).IsFailure());
    EXPECT_TRUE(exporter.GetConicalSurfaceData(id, radius, angle, sine, origin, reference, axis).IsFailure());
    double direction[3];
    KORMIdentifier profile;
    ASSERT_EQ(exporter.GetExtrudedSurfaceData(id, direction, profile).IsSuccess(), cylinder);
    if (!cylinder) continue;

    // The six numbers form the map from the parameters of the sweep, angle first and distance
    // second, to the cylinder's own. Without it the points below would be compared at exchanged
    // parameters.
    double numbers[6];
    bool forward = false;
    ASSERT_EQ(exporter.GetSurfaceParameterization(id, numbers, forward), KORIResult::Ok);
    EXPECT_TRUE(forward);
    const Gk_BiLinMap to_cylinder(std::to_array(numbers));
    KORM3DCurveType profile_type{};
    ASSERT_EQ(exporter.GetCurveType(profile, profile_type), KORIResult::Ok);
    ASSERT_EQ(profile_type, KORM3DCurveType::Ellipse);
    double major = 0, minor = 0, centre[3], normal[3];
    ASSERT_EQ(exporter.GetEllipticalCurveData(profile, major, minor, centre, reference, normal), KORIResult::Ok);
    // The query gives no minor direction, so it is rebuilt as normal cross reference: with normal
    // z and reference x that is y. Taking the product the other way would run the ellipse
    // backwards.
    const KORMEllipseDef3D base(KORMPoint3D(centre), KORMPoint3D(reference) * major,
                                KORMPoint3D(normal).VectorProduct(KORMPoint3D(reference)) * minor);
    for (const double angle_along : steps_over({0, korm::two_pi}, 9))
      for (const double along : {-2.0, 0.5, 3.0}) {
        // A point of the sweep is the base at the angle plus the direction times the distance. The
        // negative distance checks the other side of the base too.
        const KORMPoint2D swept(angle_along, along);
        EXPECT_TRUE(is_near(base.eval(swept.x) + KORMPoint3D(direction) * swept.y, cone.eval(to_cylinder.apply(swept))))
            << swept.x << ", " << swept.y;
      }
  }
}
