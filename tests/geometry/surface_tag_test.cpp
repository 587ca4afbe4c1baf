/*
 * Tests how an IGES_SurfaceTag turns an IGES surface entity into geometry, by writing small IGES
 * files in memory and comparing what the tag answers with closed formulas worked out by hand. The
 * path is the same in nearly every test: curves, points and directions are added to an IgesFile
 * first, because a surface's record holds their pointers; the file is then scanned, the entity
 * fetched and a tag built over it. Two tables of sample surfaces feed the comparisons of shape and
 * normal, each run with and without a transformation matrix. The other tests cover entities that
 * yield no surface, parameter bounds, the repair of knots and control nets, and the warnings and
 * assertions that the tag reports.
 */
#include "geometry/surface_tag.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/iges_def.h"
#include "entities/fetch.h"
#include "entities/iges_surface.h"
#include "tests/support/geometry_samples.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"

using namespace kriges::test;

namespace {

// Each non-zero component of (0, -1, 1) once it is made a unit vector, about 0.7071. The offset
// sample moves its base by 0.5 along that vector, so by -0.5 r in y and 0.5 r in z.
const double r = std::sqrt(0.5);

// (x, y, z) ↦ (z, x, y) + (1, 2, 3): a turn about a skew axis, and a shift.
const std::vector<double> placement{0, 0, 1, 1, 1, 0, 0, 2, 0, 1, 0, 3};
// Has to agree with `placement`, whose three rows of four hold a turn and then a shift: the row 0,
// 0, 1, 1 gives x' = z + 1. The point (1, 0, 0) goes to (1, 3, 3).
KORMPoint3D placed(const KORMPoint3D& p) { return {p.z + 1, p.x + 2, p.y + 3}; }

// Reads the sample's surface written alone, then placed by the matrix, and hands each tag to `check`.
template <class Sample, class Check>
void check_each_placement(const Sample& sample, Check&& check) {
  // The matrix permutes the axes cyclically, so a tag that ignored it, applied its transpose or
  // left out the shift would miss the expected points.
  for (const bool with_matrix : {false, true}) {
    SCOPED_TRACE(sample.name + (with_matrix ? " with a matrix" : ""));
    IgesFile file;
    // A zero in the directory entry's matrix field means that the entity has no transformation.
    const int matrix = with_matrix ? file.add(124, placement) : 0;
    const int de = sample.add(file, matrix);
    // Scanned only after the last record is added, so that every pointer in the surface's record
    // can be followed.
    ScannedFile scanned(file);
    const iges_surfaceHandle entity = ir_get_surface(de, scanned.scan);
    // A failed assertion returns from this helper only: the sample's remaining pass is skipped,
    // and the caller's loop goes on to the next sample.
    ASSERT_TRUE(entity && entity->checkValidity());
    const IGES_SurfaceTag tag(entity);
    ASSERT_TRUE(tag.isDefined());
    check(tag, with_matrix);
  }
}

// One patch over s in [0, 2] and t in [1, 2], z = s t + s² t / 2, whose record says the given type of spline.
int add_parametric_spline(IgesFile& file, int matrix, double spline_type) {
  // After the type and the continuity come the numbers of patches, 1 by 1, then the breaks 0, 2 in
  // u and 1, 2 in v.
  std::vector<double> record{spline_type, 0, 1, 1, 0, 2, 1, 2};
  // Sixteen coefficients per coordinate, with the power of s running fastest: index i + 4 j
  // belongs to s^i t^j. Index 6 is therefore s² t, as 6 = 2 + 4 · 1.
  std::vector<double> x(16), y(16), z(16);
  x[1] = 1;              // s
  y[4] = 1;              // t
  z[5] = 1, z[6] = 0.5;  // s t + s² t / 2
  for (const auto* axis : {&x, &y, &z}) record.insert(record.end(), axis->begin(), axis->end());
  return file.add(114, record, {.xform = matrix});
}
// The coefficients count from the patch's own corner, so s = u - 0 and t = v - 1. At the far
// corner (2, 2), s = 2 and t = 1, which gives (2, 1, 2 + 2) = (2, 1, 4).
KORMPoint3D parametric_spline_point(double u, double v) {
  return KORMPoint3D(u, v - 1, u * (v - 1) + 0.5 * u * u * (v - 1));
}

// A surface that has a closed formula in its IGES parameters, written without any matrix; the
// tests apply `placed` to the formula's result where the record has one.
struct Case {
  std::string name;
  // Adds the surface's curves, then the surface with the matrix given, and answers the surface's pointer.
  std::function<int(IgesFile&, int)> add;
  std::function<KORMPoint3D(double, double)> point;  // at IGES parameters
  // The range of those same IGES parameters, which need not be the range of the tag's own
  // parameters.
  Gk_Span span;
};

// The order matters: a later test takes the tabulated cylinder as cases()[1], so new samples
// belong after it.
const std::vector<Case>& cases() {
  static const std::vector<Case> all{
      {"revolution",
       [](IgesFile& file, int matrix) {
         // The axis is z, and the generatrix climbs from radius 1 at height 0 to radius 2 at
         // height 1. At u = 1 after a quarter turn the surface is at (0, 2, 1).
         const double axis = file.add(110, {0, 0, 0, 0, 0, 1}, {.status = dependent});
         const double generatrix = file.add(110, {1, 0, 0, 2, 0, 1}, {.status = dependent});
         return file.add(120, {axis, generatrix, 0, korm::half_pi}, {.xform = matrix});
       },
       [](double u, double v) { return KORMPoint3D((1 + u) * std::cos(v), (1 + u) * std::sin(v), u); },
       {Gk_Domain(0, 1), Gk_Domain(0, korm::half_pi)}},
      {"tabulated cylinder",
       [](IgesFile& file, int matrix) {
         const double directrix = file.add(110, {0, 0, 0, 2, 0, 0}, {.status = dependent});
         // The record gives the point where the sweep ends, not a vector. The sweep is that point
         // less the directrix's start; as the start is the origin, it is (0, 1, 1) either way.
         return file.add(122, {directrix, 0, 1, 1}, {.xform = matrix});
       },
       [](double u, double v) { return KORMPoint3D(2 * u, v, v); },
       {Gk_Domain(0, 1), Gk_Domain(0, 1)}},
      {"bilinear spline",
       [](IgesFile& file, int matrix) {
         // Degree 1 both ways, with control points (0, 0, 0), (1, 0, 0), (0, 1, 1), (1, 1, 0) and
         // the u index running fastest. Only the corner u = 0, v = 1 is raised, hence z = (1 - u)
         // v, or 0.25 in the middle.
         return file.add(128, {1, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1,
                               1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 0, 0, 1, 0, 1},
                         {.xform = matrix});
       },
       [](double u, double v) { return KORMPoint3D(u, v, (1 - u) * v); },
       {Gk_Domain(0, 1), Gk_Domain(0, 1)}},
      {"parametric spline",
       [](IgesFile& file, int matrix) { return add_parametric_spline(file, matrix, 3); },
       parametric_spline_point,
       {Gk_Domain(0, 2), Gk_Domain(1, 2)}},
      {"quadratic parametric spline",
       [](IgesFile& file, int matrix) { return add_parametric_spline(file, matrix, 2); },
       parametric_spline_point,
       {Gk_Domain(0, 2), Gk_Domain(1, 2)}},
      {"ruled",
       [](IgesFile& file, int matrix) {
         const double first = file.add(110, {0, 0, 0, 2, 0, 0}, {.status = dependent});
         const double second = file.add(110, {0, 1, 1, 2, 1, 2}, {.status = dependent});
         // The third value is the direction flag: 0 joins the rails start to start. Mixing (2u, 0,
         // 0) and (2u, 1, 1 + u) by v gives (2u, v, v + uv).
         return file.add(118, {first, second, 0, 1}, {.xform = matrix});
       },
       [](double u, double v) { return KORMPoint3D(2 * u, v, v + v * u); },
       {Gk_Domain(0, 1), Gk_Domain(0, 1)}},
      {"ruled, second rail reversed",
       [](IgesFile& file, int matrix) {
         const double first = file.add(110, {0, 0, 0, 2, 0, 0}, {.status = dependent});
         // The same rail as in the sample before with its ends swapped, and the direction flag 1
         // swaps them back. Both samples therefore share one formula; a tag that ignored the flag
         // would twist the surface.
         const double second = file.add(110, {2, 1, 2, 0, 1, 1}, {.status = dependent});
         return file.add(118, {first, second, 1, 1}, {.xform = matrix});
       },
       [](double u, double v) { return KORMPoint3D(2 * u, v, v + v * u); },
       {Gk_Domain(0, 1), Gk_Domain(0, 1)}},
      {"offset",
       [](IgesFile& file, int matrix) {
         const double directrix = file.add(110, {0, 0, 0, 2, 0, 0}, {.status = dependent});
         const double base = file.add(122, {directrix, 0, 1, 1}, {.status = dependent});
         // The base's tangents (2, 0, 0) and (0, 1, 1) have the cross product (0, -2, 2), so the
         // direction (0, -1, 1) in the record lies on the side of the base's natural normal and
         // the distance 0.5 is counted that way.
         return file.add(140, {0, -1, 1, 0.5, base}, {.xform = matrix});
       },
       [](double u, double v) { return KORMPoint3D(2 * u, v - 0.5 * r, v + 0.5 * r); },
       {Gk_Domain(0, 1), Gk_Domain(0, 1)}},
  };
  return all;
}

class SurfaceTagTest : public StartedEngine {};

}  // namespace

TEST_F(SurfaceTagTest, HasTheShapeParametersAndNormalOfTheIgesSurface) {
  for (const Case& sample : cases())
    check_each_placement(sample, [&](const IGES_SurfaceTag& tag, bool with_matrix) {
      // Leads from IGES parameters to the tag's own. The tag's `eval` and the geometry's `normal`
      // take the latter, whereas the formulas take the former.
      const Gk_BiLinMap to_tag(tag.getUMap(), tag.getVMap());
      const auto expected = [&](double u, double v) {
        return with_matrix ? placed(sample.point(u, v)) : sample.point(u, v);
      };
      // The grid reaches the edges of the span, so each point is drawn in to between 5 and 95 per
      // cent of it. In a span [0, 2] the value 0 becomes 0.1 and 2 becomes 1.9, which leaves room
      // for the differences on both sides.
      for (const KORMPoint2D& uv : grid_over(sample.span, 6)) {
        const KORMPoint2D inside(
            sample.span.u().at(0.05 + 0.9 * (uv.x - sample.span.u().low()) / sample.span.u().length()),
            sample.span.v().at(0.05 + 0.9 * (uv.y - sample.span.v().low()) / sample.span.v().length()));
        EXPECT_TRUE(is_near(tag.eval(to_tag.apply(inside)), expected(inside.x, inside.y)))
            << inside.x << ' ' << inside.y;
        // The natural normal of the IGES parametrisation, by differences.
        const double h = 1e-5;
        // The central differences are not divided by 2h, because only the direction of their cross
        // product is used. Their rounding and truncation errors are why the normals are compared
        // to 1e-6.
        const KORMPoint3D along_u = expected(inside.x + h, inside.y) - expected(inside.x - h, inside.y),
                          along_v = expected(inside.x, inside.y + h) - expected(inside.x, inside.y - h);
        const KORMPoint3D normal = along_u.VectorProduct(along_v).Normalized();
        // Where the parameter maps together reverse the orientation of the parameter plane, the
        // geometry's normal points opposite to that of the IGES parametrisation, and the sign
        // turns it back.
        const KORMPoint3D found = tag.getGkSurface()->normal(to_tag.apply(inside)) * (to_tag.isForward() ? 1 : -1);
        EXPECT_TRUE(is_near(found, normal, 1e-6)) << inside.x << ' ' << inside.y;
      }
    });
}

namespace {

// The inverse of `placed`, and to be changed along with it: (1, 0, 0) was placed at (1, 3, 3), and
// from there this gives (3 - 2, 3 - 3, 1 - 1) = (1, 0, 0).
KORMPoint3D unplaced(const KORMPoint3D& p) { return {p.y - 2, p.z - 3, p.x - 1}; }
// The same inverse for a direction, which a shift must not touch: the turn alone is undone.
KORMPoint3D turned_back(const KORMPoint3D& v) { return {v.y, v.z, v.x}; }

// An analytic surface by its distance from a point, and its outward normal there, in the entity's own space.
struct Analytic {
  // These samples say nothing about parameters, so the tag may lay its parameters over the surface
  // in whatever way it likes; only the shape and the side of the normal are pinned down.
  std::string name;
  std::function<int(IgesFile&, int)> add;
  std::function<double(const KORMPoint3D&)> distance;
  std::function<KORMPoint3D(const KORMPoint3D&)> normal;
};

double radial(const KORMPoint3D& p) { return std::hypot(p.x, p.y); }
// Undefined on the z axis, where it divides by zero. The sampled points have to keep off the axis,
// which includes the apex of a cone.
KORMPoint3D outwards(const KORMPoint3D& p) { return KORMPoint3D(p.x, p.y, 0) / radial(p); }

// Has to match the 30 in the cone records below: IGES gives the semi-angle in degrees, and the
// formulas need radians.
const double angle = korm::pi / 6;  // 30 degrees

const std::vector<Analytic>& analytic_cases() {
  const auto point = [](IgesFile& file, double x, double y, double z) {
    // The factor 1.0 makes the pointer a double, since a braced list of doubles does not accept an
    // int variable.
    return 1.0 * file.add(116, {x, y, z}, {.status = dependent});
  };
  const auto direction = [](IgesFile& file, double x, double y, double z) {
    return 1.0 * file.add(123, {x, y, z}, {.status = dependent});
  };
  // The table is built on the first call and outlives it, so the adders that use `point` and
  // `direction` capture them by copy. A capture by reference would dangle from the second call on.
  static const std::vector<Analytic> all{
      {"plane",
       [=](IgesFile& file, int matrix) {
         // The direction has length 2 while the expected normal is (0, 0, 1), so the surface's
         // normal has to come out as a unit vector.
         return file.add(190, {point(file, 1, 2, 3), direction(file, 0, 0, 2), 0}, {.xform = matrix});
       },
       [](const KORMPoint3D& p) { return std::abs(p.z - 3); }, [](const KORMPoint3D&) { return KORMPoint3D(0, 0, 1); }},
      {"bounded plane",
       [](IgesFile& file, int matrix) {
         // A full circle, as its start and its end are both (1, 0), at height z = 2. It lies in
         // the plane it bounds, for the record 0, 0, 2, 4 reads 2z = 4.
         const double rim = file.add(100, {2, 0, 0, 1, 0, 1, 0}, {.status = dependent});
         return file.add(108, {0, 0, 2, 4, rim, 0, 0, 0, 0}, {.form = 1, .xform = matrix});
       },
       [](const KORMPoint3D& p) { return std::abs(p.z - 2); }, [](const KORMPoint3D&) { return KORMPoint3D(0, 0, 1); }},
      {"cylinder",
       [=](IgesFile& file, int matrix) {
         return file.add(192, {point(file, 0, 0, 1), direction(file, 0, 0, 1), 2, 0}, {.xform = matrix});
       },
       [](const KORMPoint3D& p) { return std::abs(radial(p) - 2); }, outwards},
      {"cone",
       [=](IgesFile& file, int matrix) {
         // The radius is 1 at the location and grows by tan 30° for each unit of height, to about
         // 1.577 at z = 1. The horizontal gap times cos 30° is the distance square to the slant,
         // and the outward normal leans towards -z because the cone widens upwards.
         return file.add(194, {point(file, 0, 0, 0), direction(file, 0, 0, 1), 1, 30, 0}, {.xform = matrix});
       },
       [](const KORMPoint3D& p) { return std::abs(radial(p) - 1 - p.z * std::tan(angle)) * std::cos(angle); },
       [](const KORMPoint3D& p) { return outwards(p) * std::cos(angle) - KORMPoint3D(0, 0, std::sin(angle)); }},
      {"cone from its apex",
       [=](IgesFile& file, int matrix) {
         // With radius 0 the location is the apex itself. The distance formula holds only for z ≥
         // 0, so sampled points on the other side of the apex would fail.
         return file.add(194, {point(file, 0, 0, 0), direction(file, 0, 0, 1), 0, 30, 0}, {.xform = matrix});
       },
       [](const KORMPoint3D& p) { return std::abs(radial(p) - p.z * std::tan(angle)) * std::cos(angle); },
       [](const KORMPoint3D& p) { return outwards(p) * std::cos(angle) - KORMPoint3D(0, 0, std::sin(angle)); }},
      {"sphere",
       [=](IgesFile& file, int matrix) {
         return file.add(196, {point(file, 1, 1, 1), 2}, {.xform = matrix});
       },
       [](const KORMPoint3D& p) {
         return std::abs(p.DistanceTo({1, 1, 1}) - 2);
       },
       [](const KORMPoint3D& p) { return (p - KORMPoint3D(1, 1, 1)).Normalized(); }},
      {"sphere with a frame",
       [=](IgesFile& file, int matrix) {
         // Form 1 adds an axis and a reference direction. They turn the sphere's parameters and
         // not its shape, so the distance and the normal are those of the plain sphere.
         return file.add(196, {point(file, 1, 1, 1), 2, direction(file, 0, 1, 0), direction(file, 1, 0, 0)},
                         {.form = 1, .xform = matrix});
       },
       [](const KORMPoint3D& p) {
         return std::abs(p.DistanceTo({1, 1, 1}) - 2);
       },
       [](const KORMPoint3D& p) { return (p - KORMPoint3D(1, 1, 1)).Normalized(); }},
      {"torus",
       [=](IgesFile& file, int matrix) {
         // Major radius 3 and minor radius 1. The distance is measured in the half-plane through
         // the axis, from the tube's centre at radius 3.
         return file.add(198, {point(file, 0, 0, 0), direction(file, 0, 0, 1), 3, 1, 0}, {.xform = matrix});
       },
       [](const KORMPoint3D& p) { return std::abs(std::hypot(radial(p) - 3, p.z) - 1); },
       [](const KORMPoint3D& p) {
         // The vector from the tube's centre circle to the point. At (4, 0, 0) it is (1, 0, 0); at
         // (2, 0, 0), on the inner side, radial - 3 is -1 and the normal points into the hole, to
         // (-1, 0, 0).
         return KORMPoint3D(outwards(p) * (radial(p) - 3) + KORMPoint3D(0, 0, p.z)).Normalized();
       }},
  };
  return all;
}

}  // namespace

TEST_F(SurfaceTagTest, AnAnalyticSurfaceHasTheShapeAndOutwardNormalOfTheIgesOne) {
  for (const Analytic& sample : analytic_cases())
    check_each_placement(sample, [&](const IGES_SurfaceTag& tag, bool with_matrix) {
      // The geometry is sampled directly in its own parameters, without the maps, because the
      // expected distance and normal depend only on the point reached.
      const Gk_BaseSurface3& surface = *tag.getGkSurface();
      Gk_Span span = surface.GetSpan();
      // Planes, cylinders and cones may be unbounded, and no grid can be laid over an infinite
      // range, so such a direction is cut down to [-1, 1].
      if (!span.u().isFinite()) span.u() = {-1, 1};
      if (!span.v().isFinite()) span.v() = {-1, 1};
      // Short of the poles, where the normal has no derivatives to come from.
      span = {Gk_Domain(span.u().at(0.01), span.u().at(0.99)), Gk_Domain(span.v().at(0.01), span.v().at(0.99))};
      for (const KORMPoint2D& uv : grid_over(span, 5)) {
        const KORMPoint3D point = surface.eval(uv), normal = surface.normal(uv);
        // Sampled points are carried back into the entity's own space, so that one formula serves
        // both passes.
        const KORMPoint3D own = with_matrix ? unplaced(point) : point;
        EXPECT_LT(sample.distance(own), 1e-9) << uv.x << ' ' << uv.y;
        EXPECT_TRUE(is_near(with_matrix ? turned_back(normal) : normal, sample.normal(own), 1e-9))
            << uv.x << ' ' << uv.y;
      }
    });
}

// Zero directions and curves without geometry give no surface, rather than one that a default direction makes up.
TEST_F(SurfaceTagTest, ASurfaceOverWhatHasNoGeometryIsNone) {
  const auto point = [](IgesFile& file, double x, double y, double z) {
    return 1.0 * file.add(116, {x, y, z}, {.status = dependent});
  };
  const auto direction = [](IgesFile& file, double x, double y, double z) {
    return 1.0 * file.add(123, {x, y, z}, {.status = dependent});
  };
  const auto line = [](IgesFile& file, std::vector<double> ends) {
    return 1.0 * file.add(110, ends, {.status = dependent});
  };
  // A parabola whose ends lie off it has no curve.
  const auto no_curve = [](IgesFile& file) {
    // The conic is x² - y = 0. The start (-1, 1) satisfies it, but for the end (2, 5) it gives 4 -
    // 5 = -1.
    return 1.0 * file.add(104, {1, 0, 0, 0, -1, 0, 0, -1, 1, 2, 5}, {.form = 3, .status = dependent});
  };
  // The adders capture the helpers above by reference, which suffices because the table lives no
  // longer than they do.
  const std::pair<const char*, std::function<int(IgesFile&)>> cases[] = {
      {"plane without normal",
       [&](IgesFile& f) {
         return f.add(190, {point(f, 0, 0, 0), direction(f, 0, 0, 0), 0});
       }},
      {"cylinder without axis",
       [&](IgesFile& f) {
         return f.add(192, {point(f, 0, 0, 0), direction(f, 0, 0, 0), 1, 0});
       }},
      {"cone without axis",
       [&](IgesFile& f) {
         return f.add(194, {point(f, 0, 0, 0), direction(f, 0, 0, 0), 1, 30, 0});
       }},
      {"torus without axis",
       [&](IgesFile& f) {
         return f.add(198, {point(f, 0, 0, 0), direction(f, 0, 0, 0), 3, 1, 0});
       }},
      {"revolution about an axis without length",
       [&](IgesFile& f) {
         // Both ends of the axis are the origin, so it has no direction; the generatrix beside it
         // is sound.
         return f.add(120, {line(f, {0, 0, 0, 0, 0, 0}), line(f, {1, 1, 0, 2, 1, 1}), 0, 1});
       }},
      {"revolution of no curve",
       [&](IgesFile& f) {
         return f.add(120, {line(f, {0, 0, 0, 0, 0, 1}), no_curve(f), 0, 1});
       }},
      {"tabulated cylinder of no curve",
       [&](IgesFile& f) {
         return f.add(122, {no_curve(f), 0, 1, 1});
       }},
      {"tabulated cylinder swept nowhere",
       [&](IgesFile& f) {
         // The sweep ends at the directrix's own start, which leaves a sweep vector of zero
         // length.
         return f.add(122, {line(f, {0, 0, 0, 1, 0, 0}), 0, 0, 0});
       }},
      {"ruled over no curve",
       [&](IgesFile& f) {
         return f.add(118, {line(f, {0, 0, 0, 1, 0, 0}), no_curve(f), 0, 0});
       }},
      {"offset of no surface",
       [&](IgesFile& f) {
         // The failure lies two levels down: the offset refers to a surface whose directrix has no
         // curve, and the lack has to carry through both.
         const double base = f.add(122, {no_curve(f), 0, 1, 1}, {.status = dependent});
         return f.add(140, {0, 0, 1, 0.5, base});
       }},
  };
  for (const auto& [name, add] : cases) {
    SCOPED_TRACE(name);
    IgesFile file;
    const int de = add(file);
    ScannedFile scanned(file);
    const iges_surfaceHandle surface = ir_get_surface(de, scanned.scan);
    // The entity itself must still be found. It is the tag that comes out without geometry, and
    // asking such a tag for its poles gives an empty list.
    ASSERT_TRUE(surface);
    const IGES_SurfaceTag tag(surface);
    EXPECT_FALSE(tag.getGkSurface());
    EXPECT_TRUE(tag.getPoles().empty());
  }
}

// The stored parameters of a conic are not those of its geometry: the bounds follow the geometry.
TEST_F(SurfaceTagTest, ARevolvedConicIsBoundedByTheParametersOfItsGeometry) {
  IgesFile file;
  const double axis = file.add(110, {0, 0, 0, 0, 1, 0}, {.status = dependent});
  // The ellipse x² + 4y² = 4, with semi-axes 2 and 1, from (2, 0) to (0, 1). That is a quarter of
  // it, so the geometry's parameter runs from 0 to π/2.
  const double ellipse = file.add(104, {1, 0, 4, 0, 0, -4, 0, 2, 0, 0, 1}, {.form = 1, .status = dependent});
  const int de = file.add(120, {axis, ellipse, 0, korm::pi});
  ScannedFile scanned(file);
  const iges_surfaceHandle surface = ir_get_surface(de, scanned.scan);
  ASSERT_TRUE(surface);
  double u_low = 0, u_high = 0, v_low = 0, v_high = 0;
  surface->getBounds(&u_low, &u_high, &v_low, &v_high);
  EXPECT_NEAR(u_low, 0, 1e-12);
  EXPECT_NEAR(u_high, korm::half_pi, 1e-12);
  const IGES_SurfaceTag tag(surface);
  const Gk_BiLinMap to_tag(tag.getUMap(), tag.getVMap());
  EXPECT_TRUE(is_near(tag.eval(to_tag.apply({u_low, 0})), {2, 0, 0}));
  EXPECT_TRUE(is_near(tag.eval(to_tag.apply({u_high, 0})), {0, 1, 0}));
  // A quarter turn by the right-hand rule about +y takes x to -z, and so (2, 0, 0) to (0, 0, -2).
  EXPECT_TRUE(is_near(tag.eval(to_tag.apply({u_low, korm::half_pi})), {0, 0, -2}));
}

namespace {

// Rows along u of points (10 i + j, j, i j) with unit weights.
KORMPolygonNetWeight3D net_of(int u_size, int v_size) {
  // Each point encodes its indices, so an expected value tells which row and column it came from:
  // (33, 3, 9) can only be i = 3, j = 3.
  KORMPolygonNetWeight3D net(u_size, v_size);
  for (int i = 0; i < u_size; ++i)
    for (int j = 0; j < v_size; ++j) net[i][j] = {KORMPoint3D(10 * i + j, j, i * j), 1, true};
  return net;
}

TEST_F(SurfaceTagTest, TrimsRaisesAndClosesTheKnotsOfANet) {
  // Five equal start knots in u lose one, with the first row of points; v is sound.
  // Three equal end knots in v lose one, with the last column.
  double u_knots[] = {0, 0, 0, 0, 0, 1, 1, 1, 1}, v_knots[] = {0, 0, 1, 1, 1};
  // In each direction the number of points is the number of knots less the degree less one: 9 - 3
  // - 1 = 5 and 5 - 1 - 1 = 3. Trimming has to keep this relation, and so takes a row or a column
  // along with each knot.
  int u_knot_count = 9, v_knot_count = 5, u_count = 5, v_count = 3;
  KORMPoint3D points[15];
  double weights[15];
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 3; ++j) {
      // Flat storage with the v index running fastest. The weight 10 i + j names the cell, which
      // shows whether weights move together with their points.
      points[3 * i + j] = KORMPoint3D(10 * i + j, j, i * j);
      weights[3 * i + j] = 10 * i + j;
    }
  // The knots, points and weights are shortened in place and the four counts are lowered to match;
  // what lies beyond the new counts is no longer part of the net.
  IGES_SurfaceTag::removeExcessSurfaceKnots(u_knots, u_knot_count, v_knots, v_knot_count, points, weights, u_count,
                                            v_count, 3, 1);
  EXPECT_EQ(std::vector<double>(u_knots, u_knots + u_knot_count), (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}));
  EXPECT_EQ(std::vector<double>(v_knots, v_knots + v_knot_count), (std::vector<double>{0, 0, 1, 1}));
  ASSERT_EQ(std::pair(u_count, v_count), std::pair(4, 2));
  EXPECT_EQ(points[0], KORMPoint3D(10, 0, 0));
  // The stride has shrunk from 3 to 2, so index 7 is the new row 3, column 1. That is the old row
  // 4, column 1, since the first row is gone.
  EXPECT_EQ(points[7], KORMPoint3D(41, 1, 4)) << "v runs fastest";
  EXPECT_EQ(weights[7], 41);

  // Raising a break in u inserts a row, in v a column of every row.
  const std::vector<double> listed{0, 0, 0, 0.5, 1, 1, 1};
  // With `drop_ends` false the list is taken whole: 7 knots of degree 2 go with 4 points. Its
  // breaks are 0, 0.5 and 1, so index 1 below means 0.5.
  Gk_Partition u_partition(2, listed.data(), 7, /*drop_ends=*/false), v_partition(2, listed.data(), 7, false);
  KORMPolygonNetWeight3D grid = net_of(4, 4);
  // Asks for multiplicity 2 at a break that has 1, which takes one more row. The same call further
  // down finds the multiplicity already there and answers false.
  EXPECT_TRUE(IGES_SurfaceTag::addKnot(grid, u_partition, 1, 2));
  EXPECT_EQ(grid.uSize(), 5);
  EXPECT_EQ(u_partition.mltp(1), 2);
  EXPECT_FALSE(IGES_SurfaceTag::addKnot(grid, u_partition, 1, 2));
  EXPECT_TRUE(IGES_SurfaceTag::ClampV(grid, v_partition, 1, 2));
  EXPECT_EQ(grid.vSize(), 5);
  EXPECT_EQ(v_partition.mltp(1), 2);
  EXPECT_EQ(grid[4][4].GetCoords(), KORMPoint3D(33, 3, 9)) << "the corner stays";

  // Closed where the first and last rows, or columns, meet.
  KORMPolygonNetWeight3D ring = net_of(4, 4);
  for (int j = 0; j < 4; ++j) ring[3][j] = ring[0][j];
  const Gk_Partition u_knots_of_ring(2, listed.data(), 7, false), v_knots_of_ring(2, listed.data(), 7, false);
  // Each flag starts as the opposite of the expected answer, so the test fails if either is left
  // unwritten.
  bool closed_in_u = false, closed_in_v = true;
  IGES_SurfaceTag::getNetClosure(u_knots_of_ring, v_knots_of_ring, ring, closed_in_u, closed_in_v);
  EXPECT_TRUE(closed_in_u);
  EXPECT_FALSE(closed_in_v);
}

// The parameters of a polynomial B-spline surface flagged open, with control points point(i, j) at the u index i and
// the v index j.
std::vector<double> spline_surface(int u_degree, const std::vector<double>& u_knots, int v_degree,
                                   const std::vector<double>& v_knots,
                                   const std::function<KORMPoint3D(int, int)>& point) {
  // For 7 knots of degree 2 this gives 4 control points; the record itself stores the highest
  // index, 3.
  const int u_count = static_cast<int>(u_knots.size()) - u_degree - 1;
  const int v_count = static_cast<int>(v_knots.size()) - v_degree - 1;
  std::vector<double> record{
      double(u_count - 1), double(v_count - 1), double(u_degree), double(v_degree), 0, 0, 1, 0, 0};
  record.insert(record.end(), u_knots.begin(), u_knots.end());
  record.insert(record.end(), v_knots.begin(), v_knots.end());
  // One unit weight per control point. The points follow with the u index running fastest, as IGES
  // orders them, which is the reverse of the flat arrays in the test above.
  record.insert(record.end(), std::size_t(u_count) * v_count, 1.0);
  for (int j = 0; j < v_count; ++j)
    for (int i = 0; i < u_count; ++i) record.insert(record.end(), {point(i, j).x, point(i, j).y, point(i, j).z});
  // The domain runs from the knot at the degree to the knot at the count. For knots 0 to 6 and
  // degree 2 that is [2, 4], and for clamped knots it is simply the end values.
  record.insert(record.end(), {u_knots[u_degree], u_knots[u_count], v_knots[v_degree], v_knots[v_count]});
  return record;
}

TEST_F(SurfaceTagTest, ClampsTrimsAndClosesEachDirectionOfASplineSurfaceAsItsNetShows) {
  IGES_Def::current_status = IGES_Def::Reading;  // the geometry's closure wins over the flags
  // The first and the last point coincide, which closes a direction that runs through all four.
  // The sample closed in u uses only points 0, 2 and 0 again, a path out and back.
  const KORMPoint3D ring[] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}};
  // The unclamped sample traced: over the domain [2, 4] the uniform quadratic ends midway between
  // its last two control points. These are (2, 4) and (3, 9) for i = 0, so the clamped net ends at
  // (2.5, 6.5).
  const struct {
    std::string name;
    std::vector<double> record;
    std::pair<bool, bool> periodic;  // in u, in v
    std::pair<int, int> sizes;
    std::vector<double> v_knots;  // without the end knots that IGES repeats
    // Shows which column survived a trim: where four columns become three at an inner break, x = 3
    // tells that the last one was kept.
    KORMPoint3D last_in_v;        // the control point of the first u index and the last v index
  } cases[] = {
      {"closed in v",
       spline_surface(1, {0, 0, 1, 1}, 2, {0, 0, 0, 0.5, 1, 1, 1},
                      [&](int i, int j) { return ring[j] + KORMPoint3D(0, 0, i); }),
       {false, true},
       {2, 4},
       {0, 0, 0.5, 1, 1},
       {1, 0, 0}},
      {"closed in u",
       spline_surface(1, {0, 0, 0.5, 1, 1}, 1, {0, 0, 1, 1},
                      [&](int i, int j) { return ring[2 * (i % 2)] + KORMPoint3D(0, 0, j); }),
       {true, false},
       {3, 2},
       {0, 1},
       {1, 0, 1}},
      {"unclamped in v, clamped to its domain [2, 4], where the quadratic runs from midpoint to midpoint",
       spline_surface(1, {0, 0, 1, 1}, 2, {0, 1, 2, 3, 4, 5, 6}, [](int i, int j) { return KORMPoint3D(j, j * j, i); }),
       {false, false},
       {2, 4},
       {2, 2, 3, 4, 4},
       {2.5, 6.5, 0}},
      {"a break inside with a knot too many in v, and the column before it",
       spline_surface(1, {0, 0, 1, 1}, 1, {0, 0, 0.5, 0.5, 1, 1}, [](int i, int j) { return KORMPoint3D(j, 0, i); }),
       {false, false},
       {2, 3},
       {0, 0.5, 1},
       {3, 0, 0}},
      {"start knots in v a rounding apart, made one",
       spline_surface(1, {0, 0, 1, 1}, 1, {0, 1e-12, 1, 1}, [](int i, int j) { return KORMPoint3D(j, 0, i); }),
       {false, false},
       {2, 2},
       {0, 1},
       {1, 0, 0}},
      {"knots in v that fall back by a rounding and then join the end knots, trimmed as one break",
       spline_surface(1, {0, 0, 1, 1}, 2, {0, 0, 0, 1, 1 - 0.9e-9, 1 + 0.2e-9, 1 + 0.2e-9, 1 + 0.2e-9},
                      [](int i, int j) { return KORMPoint3D(j, 0, i); }),
       {false, false},
       {2, 3},
       {0, 0, 1, 1},
       {2, 0, 0}},
      {"an end knot too many in v, and the column that goes with it",
       spline_surface(1, {0, 0, 1, 1}, 1, {0, 0, 1, 1, 1}, [](int i, int j) { return KORMPoint3D(j, 0, i); }),
       {false, false},
       {2, 2},
       {0, 1},
       {1, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IgesFile file;
    const int de = file.add(128, c.record);
    ScannedFile scanned(file);
    IGES_SurfaceTag tag(ir_get_surface(de, scanned.scan));
    const KORMBSplineNetDef3D net = tag.getSplineSurface();
    ASSERT_TRUE(net.isDefined());
    // Every record flags both directions as open, so an answer of true can only stem from the
    // control net.
    EXPECT_EQ(std::pair(net.isPeriodicU(), net.isPeriodicV()), c.periodic);
    ASSERT_EQ(std::pair(net.uSize(), net.vSize()), c.sizes);
    const std::span<const double> v_knots = net.vKnots().values();
    // Compared exactly, so knots a rounding apart must have become one value: 0 and 1e-12 both
    // have to end as 0.
    EXPECT_EQ(std::vector<double>(v_knots.begin(), v_knots.end()), c.v_knots);
    EXPECT_TRUE(is_near(net.controlPoint(0, net.vSize() - 1).GetCoords(), c.last_in_v));
  }
}

TEST_F(SurfaceTagTest, OnlyPlanesConesAndToriAreAnalyticAndIgesParametersEvaluateWithoutTheMaps) {
  IgesFile file;
  const double location = file.add(116, {0, 0, 0}, {.status = dependent});
  const double axis = file.add(123, {0, 0, 1}, {.status = dependent});
  // Entries 2 and 6, the cylinder and the tabulated cylinder, are picked by index further down;
  // keep their places when adding to the list.
  const std::pair<int, bool> surfaces[] = {
      {file.add(108, {0, 0, 1, 0, 0, 0, 0, 0, 0}, {.status = dependent}), true},
      {file.add(190, {location, axis}), true},
      {file.add(192, {location, axis, 2}), false},
      {file.add(194, {location, axis, 2, 30}), true},
      {file.add(196, {location, 2}), false},
      {file.add(198, {location, axis, 5, 1}), true},
      {cases()[1].add(file, 0), false},
  };
  ScannedFile scanned(file);
  for (const auto& [de, analytic] : surfaces) {
    const IGES_SurfaceTag tag(ir_get_surface(de, scanned.scan));
    ASSERT_TRUE(tag.isDefined()) << de;
    EXPECT_EQ(tag.isAnalytic(), analytic) << de;
  }
  // A tabulated cylinder's maps lead to the framework's parameters; evalIGES does not take them.
  const IGES_SurfaceTag swept(ir_get_surface(surfaces[6].first, scanned.scan));
  const iges_genpoint3Handle point = swept.evalIGES(iges_genpoint2(1, 0.5));
  ASSERT_TRUE(point);
  EXPECT_TRUE(is_near(KORMPoint3D(point->x(), point->y(), point->z()), swept.eval({1, 0.5})));

  // Hosts count these reports by the source and line that they name. A cylinder is not asked to be a plane, a sphere
  // or a ruled surface.
  HeardAssertions heard;
  // The listener above has to exist before these four calls. Each of them makes one report and
  // returns an empty or undefined result.
  EXPECT_FALSE(IGES_SurfaceTag().evalIGES(iges_genpoint2(0, 0)));
  IGES_SurfaceTag cylinder(ir_get_surface(surfaces[2].first, scanned.scan));
  EXPECT_FALSE(cylinder.getPlane().isDefined());
  EXPECT_FALSE(cylinder.getSphere().isDefined());
  EXPECT_FALSE(cylinder.getRuledSurface(nullptr).isDefined());
  // The order of the texts is that of the calls, and one report more or less also fails the match.
  EXPECT_THAT(heard.texts,
              testing::ElementsAre("Assertion failed: iges_surfacetag:97", "Assertion failed: iges_surfacetag:95",
                                   "Assertion failed: iges_surfacetag:122", "Assertion failed: iges_surfacetag:107"));
}

}  // namespace

namespace {

TEST_F(SurfaceTagTest, ASplineSurfaceWithoutAreaIsIgnoredWithAWarning) {
  // Every control point at (1, 2, 3).
  IgesFile file;
  // Knots, weights and domain are all in order; only the four equal control points make the
  // surface collapse.
  const int collapsed = file.add(128, {1, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1,
                                       1, 1, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 0, 1, 0, 1});
  ScannedFile scanned(file);
  std::vector<std::string> warnings;
  // Must be listening before the tag is built, or the warning would go unheard. It writes into
  // `warnings`, which is declared first and therefore outlives it.
  const KORCEventBus::Listener listener([&](const KORCEvent& event) {
    if (const auto* warning = event_cast<KORMWarningEvent>(event)) warnings.push_back(warning->GetText());
  });
  const IGES_SurfaceTag tag(ir_get_surface(collapsed, scanned.scan));
  EXPECT_FALSE(tag.isDefined());
  EXPECT_EQ(warnings,
            std::vector<std::string>{"Ignoring degenerate surface data (DE " + std::to_string(collapsed) + ")"});
}

}  // namespace

namespace {

// Where the builders put the origin and the first axis of a plane, and the base circle of a cylinder or a cone.
TEST_F(SurfaceTagTest, TheAnalyticBuildersTakeTheirOriginAndFirstAxisAsTheIgesRulesSay) {
  IgesFile file;
  const double origin = file.add(116, {0, 0, 0}, {.status = dependent});
  const double up = file.add(123, {0, 0, 1}, {.status = dependent});
  const double sideways = file.add(123, {0, 1, 0}, {.status = dependent});
  struct PlaneCase {
    int de;
    // A zero `u_axis` stands for "not checked", as the loop below compares it only when it has
    // length.
    KORMPoint3D origin, u_axis;
  };
  // The expected origins lie where the plane meets the coordinate axis of its largest coefficient
  // by size: -3x + y + 2z = 6 meets x at 6 / -3 = -2. On a tie, as in 2x + 2y = 4, it is the first
  // axis, at x = 2.
  const PlaneCase planes[] = {
      {file.add(108, {0, 0, 2, 4, 0, 0, 0, 0, 0}, {.status = dependent}), {0, 0, 2}, {1, 0, 0}},
      {file.add(108, {-3, 1, 2, 6, 0, 0, 0, 0, 0}, {.status = dependent}), {-2, 0, 0}, {}},
      {file.add(108, {2, 2, 0, 4, 0, 0, 0, 0, 0}, {.status = dependent}), {2, 0, 0}, {}},
      {file.add(108, {1, 1, 1, 0, 0, 0, 0, 0, 0}, {.status = dependent}), {0, 0, 0}, {}},
      // The normal along y: e_y × n vanishes, and e_x × n is taken.
      {file.add(190, {origin, sideways}), {0, 0, 0}, {0, 0, 1}},
  };
  const int cylinder = file.add(192, {origin, up, 3});
  const int cone = file.add(194, {origin, up, 0, 30});
  ScannedFile scanned(file);
  for (const PlaneCase& c : planes) {
    IGES_SurfaceTag tag(ir_get_surface(c.de, scanned.scan));
    const Gk_Plane3Def plane = tag.getPlane();
    EXPECT_TRUE(is_near(plane.origin(), c.origin)) << c.de;
    if (c.u_axis.Length() > 0) {
      EXPECT_TRUE(is_near(plane.uAxis(), c.u_axis)) << c.de;
    }
  }
  // The axis turned round: the base circle's first axis is e_y × (0, 0, -1) = (-1, 0, 0), at the radius.
  const KORMEllipseDef3D base = IGES_SurfaceTag(ir_get_surface(cylinder, scanned.scan)).getCylinder().base();
  // The major axis carries the radius 3 in its length, and so is (-3, 0, 0) rather than a unit
  // vector.
  EXPECT_TRUE(is_near(base.majorAxis(), {-3, 0, 0}));
  // A cone given by its apex has its base circle one unit down the slant, on the side where it widens, so that the
  // surface runs through the apex and widens along the axis.
  IGES_SurfaceTag apex_cone(ir_get_surface(cone, scanned.scan));
  const double angle = 30 * korm::pi / 180;
  const KORMEllipseDef3D circle = apex_cone.getCone().base();
  // One unit down a slant of 30° is cos 30° ≈ 0.866 along the axis and sin 30° = 0.5 out from it.
  EXPECT_TRUE(is_near(circle.center(), {0, 0, std::cos(angle)}));
  EXPECT_NEAR(circle.majorRadius(), std::sin(angle), 1e-12);
  // The second point has z = 2, well past the base circle at 0.866, so the surface must reach
  // beyond its base as well as back to the apex. Inverting and evaluating again returns the point
  // only if it lies on the surface.
  for (const KORMPoint3D& on_cone : {KORMPoint3D(0, 0, 0), KORMPoint3D(2 * std::tan(angle), 0, 2)})
    EXPECT_TRUE(is_near(apex_cone.eval(apex_cone.invert(on_cone)), on_cone, 1e-9));
}

}  // namespace
