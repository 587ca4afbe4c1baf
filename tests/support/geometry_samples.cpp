/*
 * Builds splines, nets and a table of named surfaces, each with the parameter range to try it
 * over, and spreads values over such ranges. The data is the same on each run: uneven knots come
 * from a sine and scattered points from a seeded generator. The surfaces are laid out around the
 * origin first, and the last step clones each one and moves it to a skew placement.
 */
#include "tests/support/geometry_samples.h"

#include <cmath>
#include <random>

namespace kriges::test {
namespace {

using korm::half_pi;
using korm::two_pi;

// The end knots are repeated degree times, not degree + 1, which makes point_count + degree - 1
// knots in all. Degree 3 with 7 points has 4 spans, so 3 + 3 + 3 = 9 knots. There must be more
// points than the degree.
Gk_Partition uneven_knots(int degree, int point_count) {
  const int spans = point_count - degree;
  std::vector<double> knots(degree, 0.0);
  // The sine moves a knot by at most 0.3 of a span, so neighbours stay at least 0.4 of a span
  // apart and the order holds.
  for (int i = 1; i < spans; ++i) knots.push_back((i + 0.3 * std::sin(7.0 * i)) / spans);
  knots.insert(knots.end(), degree, 1.0);
  return {degree, std::move(knots), false};
}

// The corners are control points: the curve meets the first and the last and is only drawn towards
// the others. Degree 3 needs at least four.
KORMBaseCurve3DHandle spline_through(const std::vector<KORMPoint3D>& corners) {
  KORMPolygonWeight3D polygon;
  for (const KORMPoint3D& corner : corners) polygon.emplace_back(corner, 1, true);
  return make_handle<KORMBSCurve3D>(KORMBSplineDef3D(uneven_knots(3, polygon.count()), polygon, false));
}

}  // namespace

// Gives count + 1 values with both ends included, so a count of 4 takes the range at 0, 0.25, 0.5,
// 0.75 and 1. The count must be at least 1, as it is the divisor.
std::vector<double> steps_over(const Gk_Domain& range, int count) {
  std::vector<double> steps;
  for (int i = 0; i <= count; ++i) steps.push_back(range.at(static_cast<double>(i) / count));
  return steps;
}

std::vector<KORMPoint2D> grid_over(const Gk_Span& span, int count) {
  std::vector<KORMPoint2D> grid;
  for (const double u : steps_over(span.u(), count))
    for (const double v : steps_over(span.v(), count)) grid.emplace_back(u, v);
  return grid;
}

// A pure rotation and a shift. The columns have length 1, as 4 + 9 + 36 = 49, stand at right
// angles, as 6 - 18 + 12 = 0, and keep the handedness, so lengths and angles survive.
KORMMorph3D skew_placement() {
  KORMAffine3D turn;
  turn.SetColumn(0, KORMPoint3D(2, 3, 6) / 7);
  turn.SetColumn(1, KORMPoint3D(3, -6, 2) / 7);
  turn.SetColumn(2, KORMPoint3D(6, 2, -3) / 7);
  return {turn, {10, -20, 5}};
}

KORMBSplineDef3D scattered_spline(int degree, int point_count, bool rational, unsigned seed) {
  std::mt19937 random(seed);
  // Scales 32 random bits to a number from 0 up to but not including 1. The standard fixes what
  // mt19937 yields but not what its distributions do, so dividing by hand keeps a seed's spline
  // the same with each library.
  const auto next = [&] { return random() / 4294967296.0; };
  KORMPolygonWeight3D polygon;
  for (int i = 0; i < point_count; ++i) {
    const KORMPoint3D point{10 * next(), 10 * next(), 10 * next()};
    // A rational spline draws a fourth number for each point, so from the second point on it
    // differs from the plain spline of the same seed.
    polygon.emplace_back(point, rational ? 0.5 + 2 * next() : 1, true);
  }
  return {uneven_knots(degree, point_count), polygon, false};
}

// Points 6, 7 and 8 repeat points 0, 1 and 2 in place and in weight, which closes the curve for
// degree 3 with a period of 6. The knots number 9 + 3 - 1 = 11.
KORMBSplineDef3D periodic_spline() {
  KORMPolygonWeight3D polygon;
  for (int i = 0; i < 9; ++i)
    polygon.emplace_back(KORMPoint3D(3 * std::cos(two_pi * i / 6), 2 * std::sin(two_pi * i / 6), i % 2), 1 + i % 3,
                         true);
  return {Gk_Partition(3, {-2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8}, false), polygon, true};
}

KORMBSplineNetDef3D rippled_net(int u_degree, int v_degree, int u_size, int v_size) {
  KORMPolygonNetWeight3D net(u_size, v_size);
  for (int i = 0; i < u_size; ++i)
    for (int j = 0; j < v_size; ++j)
      net[i][j] = {KORMPoint3D(i + 0.2 * j, j, std::sin(i) * std::cos(0.7 * j)), 1 + 0.2 * ((i + j) % 3), true};
  return {uneven_knots(u_degree, u_size), uneven_knots(v_degree, v_size), net, false, false};
}

// A unit sphere as a full circle in u times a half circle in v. Odd entries of the square are its
// corners and weigh the root of a half. As j goes from 0 to 4 the height goes from -1 to 1, and
// the factor square[j].y is 0 at both poles.
KORMBSplineNetDef3D sphere_net() {
  const KORMPoint2D square[] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
  const auto weight = [](int index) { return index % 2 ? std::sqrt(0.5) : 1; };
  KORMPolygonNetWeight3D net(9, 5);
  for (int i = 0; i < 9; ++i)
    for (int j = 0; j < 5; ++j)
      net[i][j] = {{square[i].x * square[j].y, square[i].y * square[j].y, -square[j].x}, weight(i) * weight(j), true};
  return {Gk_Partition(2, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}, false), Gk_Partition(2, {0, 0, 1, 1, 2, 2}, false), net, true,
          false};
}

std::vector<SurfaceSample> surface_samples() {
  const KORMPoint3D o, x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  const KORMEllipseDef3D circle(o, x * 2, y * 2);
  const Gk_Domain turn(0, two_pi), unit(0, 1);
  const auto vase = spline_through({{0, 0, 0}, {3, 0, 0}, {4, 0, 2}, {1, 0, 4}, {2, 0, 6}, {3, 0, 7}});
  const auto coil = spline_through({{2, 0, 0}, {3, 1, 1}, {1, 3, 2}, {-2, 2, 3}, {-3, -1, 4}});
  const auto wave = spline_through({{0, 0, 0}, {2, 2, 1}, {4, -1, 0}, {6, 2, -1}, {8, 0, 0}});
  const auto tube = make_handle<KORMEllipse3D>(x * 5, z, x);
  const auto slanted = make_handle<KORMLine3D>(x * 2, KORMPoint3D(1, 1, 2));
  const auto cylinder = make_handle<Gk_Cone3>(circle, 1, 0, 1, true);
  const auto ripples = make_handle<Gk_BSSurface3>(rippled_net(3, 3, 7, 6));
  // The two differ in the last flag alone, and each is asked for its own range of v, where the
  // ring below takes a full turn.
  const auto apple = make_handle<Gk_Torus3>(o, z, x, 2, true), lemon = make_handle<Gk_Torus3>(o, z, x, 2, false);

  std::vector<SurfaceSample> samples{
      {"plane", make_handle<Gk_Plane3>(o, x * 2, y * 3), {{-1, 2}, Gk_Domain(1, 3)}},
      {"skew plane", make_handle<Gk_Plane3>(o, x * 2, x + y), {{-1, 2}, Gk_Domain(1, 3)}},
      {"cylinder", cylinder, {{-1, 4}, turn}},
      {"cone", make_handle<Gk_Cone3>(circle, 0.8, 0.6, 2.5, false), {{-2 / 1.5, 2}, turn}},
      {"sphere", make_handle<Gk_Ellipsoid3>(o, x * 3, y * 3, z * 3), {turn, {-half_pi, half_pi}}},
      {"ring", make_handle<Gk_Torus3>(o, z, x * 5, 1, true), {turn, {-korm::pi, korm::pi}}},
      {"apple", apple, {turn, apple->vPrincipalRange()}},
      {"lemon", lemon, {turn, lemon->vPrincipalRange()}},
      {"spun spline", make_handle<Gk_SpunSurface3>(vase, o, z * 2, o), {unit, turn}},
      {"spun coil", make_handle<Gk_SpunSurface3>(coil, o, z, o), {unit, turn}},
      {"spun arc", make_handle<Gk_SpunSurface3>(tube, o, z, o, Gk_Domain(-1, 2)), {{-1, 2}, turn}},
      {"spun line", make_handle<Gk_SpunSurface3>(slanted, o, z, o), {{-1, 3}, turn}},
      {"swept spline", make_handle<Gk_SweptSurface3>(wave, KORMPoint3D(0, 1, 2)), {unit, {-1, 2}}},
      {"swept arc", make_handle<Gk_SweptSurface3>(tube, y + z), {{1, 5}, Gk_Domain(1, 2)}},
      {"net", ripples, {unit, unit}},
      {"net sphere", make_handle<Gk_BSSurface3>(sphere_net()), {{0, 4}, Gk_Domain(0, 2)}},
      {"offset cylinder", make_handle<Gk_OffsetSurface3>(cylinder, -0.5), {{-1, 4}, turn}},
      {"offset sweep", make_handle<Gk_OffsetSurface3>(make_handle<Gk_SweptSurface3>(tube, y), 0.3), {{4, 6}, unit}},
      {"offset offset net",
       make_handle<Gk_OffsetSurface3>(make_handle<Gk_OffsetSurface3>(ripples, 0.3), -0.1),
       {unit, unit}},
  };
  for (SurfaceSample& sample : samples) {
    // The cylinder, the ripples and the tube each serve several samples. Cloning before the move
    // keeps one sample's move away from the others; without it the cylinder could be moved once as
    // itself and again under its offset.
    sample.surface = sample.surface->clone();
    sample.surface->apply(skew_placement());
  }
  return samples;
}

}  // namespace kriges::test
