#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korm/geometry/surfaces.h"

// Framework curves and surfaces of every kind, in general position.
namespace kriges::test {

template <class Point>
::testing::AssertionResult is_near(const Point& actual, const Point& expected, double tolerance = 1e-9) {
  if (actual.IsWithinTolerance(expected, tolerance)) return ::testing::AssertionSuccess();
  const KORMPoint3D a(actual), b(expected);
  return ::testing::AssertionFailure() << '(' << a.x << ", " << a.y << ", " << a.z << ") is " << a.DistanceTo(b)
                                       << " from (" << b.x << ", " << b.y << ", " << b.z << ')';
}

// `count` + 1 even steps over a range, or a grid of them over a span.
std::vector<double> steps_over(const Gk_Domain& range, int count);
std::vector<KORMPoint2D> grid_over(const Gk_Span& span, int count);

// A turn about a skew axis, and a shift.
KORMMorph3D skew_placement();

// A spline over [0, 1] with uneven knots, whose control points (and weights) are scattered at random.
KORMBSplineDef3D scattered_spline(int degree, int point_count, bool rational, unsigned seed);
// The unclamped cubic over [0, 6] round a hexagon.
KORMBSplineDef3D periodic_spline();
// A rational net over [0, 1] × [0, 1] that ripples above the plane z = 0.
KORMBSplineNetDef3D rippled_net(int u_degree, int v_degree, int u_size, int v_size);
// The unit sphere as one net, with two poles and a seam.
KORMBSplineNetDef3D sphere_net();

struct SurfaceSample {
  std::string name;
  Gk_BaseSurface3Handle surface;
  Gk_Span span;  // finite, and up to the poles and seams that the surface has
};
std::vector<SurfaceSample> surface_samples();

}  // namespace kriges::test
