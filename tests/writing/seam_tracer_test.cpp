// Curves that run along a seam, traced in the parameters that a file's curves on the written surface take.

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>

#include "entities/curves/iges_bsplinecrv_126.h"
#include "entities/fetch.h"
#include "entities/surfaces/iges_conesurf_194.h"
#include "entities/surfaces/iges_cylsurf_192.h"
#include "entities/surfaces/iges_plane_108.h"
#include "entities/surfaces/iges_planesurf_190.h"
#include "entities/surfaces/iges_sphsurf_196.h"
#include "entities/surfaces/iges_torsurf_198.h"
#include "geometry/pcurve_tag.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"
#include "topology/parameter_box.h"
#include "writing/curves/seam_tracer.h"

namespace kriges::test {
namespace {

using korm::half_pi;

class SeamTracing : public StartedEngine {};

// A stretch that runs up a surface's seam lies on its last turn, since the face lies to its left; one that runs down
// lies on its first. A sphere takes both its angles in degrees, a cylinder its angle in degrees and then its height,
// and a torus the angle about its tube from the outer side, then the angle about its axis, turning against the axis.
TEST_F(SeamTracing, PutsASeamOnTheSideOfTheFaceInTheParametersOfTheFile) {
  const KORMPoint3D centre(1, 2, 3), up(0, 0, 1), seam(1, 0, 0);
  const iges_genpoint3 location(1, 2, 3), axis(0, 0, 1), reference(1, 0, 0);
  const auto sphere = make_handle<iges_sphsurf_196>(location, 2, &axis, &reference, iges_xform_124Handle());
  const auto cylinder = make_handle<iges_cylsurf_192>(location, axis, 2, &reference, iges_xform_124Handle());
  const KORMCurve3DHandle meridian =
      KORMCurve3D::Create(make_handle<KORMEllipse3D>(centre, seam * 2, up * 2));  // longitude 0, latitude t
  const KORMCurve3DHandle ruling = KORMCurve3D::Create(make_handle<KORMLine3D>(centre + seam * 2, up));  // height t
  const auto torus = make_handle<iges_torsurf_198>(location, axis, 5, 1, &reference, iges_xform_124Handle());
  const KORMPoint3D across = up.VectorProduct(seam);
  const KORMCurve3DHandle outer = KORMCurve3D::Create(make_handle<KORMEllipse3D>(centre, seam * 6, across * 6)),
                          tube = KORMCurve3D::Create(make_handle<KORMEllipse3D>(centre + seam * 5, seam, up));
  struct Case {
    const char* name;
    iges_surfaceHandle surface;
    Stretch stretch;
    KORMPoint2D start, end;
  };
  const Case cases[] = {
      {"up a sphere", sphere, {meridian, Gk_Domain(-half_pi, half_pi)}, {360, -90}, {360, 90}},
      {"down a sphere", sphere, Stretch{meridian, Gk_Domain(-half_pi, half_pi)}.reversed(), {0, 90}, {0, -90}},
      {"up a cylinder", cylinder, {ruling, Gk_Domain(0, 5)}, {360, 0}, {360, 5}},
      {"down a cylinder", cylinder, Stretch{ruling, Gk_Domain(0, 5)}.reversed(), {0, 5}, {0, 0}},
      {"round a torus", torus, {outer, Gk_Domain(0, half_pi)}, {0, 360}, {0, 270}},
      {"back round a torus", torus, Stretch{outer, Gk_Domain(0, half_pi)}.reversed(), {360, 270}, {360, 360}},
      {"over a torus's tube", torus, {tube, Gk_Domain(0, half_pi)}, {0, 0}, {90, 0}},
      {"back over a torus's tube", torus, Stretch{tube, Gk_Domain(0, half_pi)}.reversed(), {90, 360}, {0, 360}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SeamTracer tracer(c.surface);
    ASSERT_TRUE(tracer.needs_parameters({c.stretch}));
    const std::vector<iges_curveHandle> traced = tracer.trace({c.stretch});
    ASSERT_EQ(traced.size(), 1u);
    const iges_genpoint3 start = traced.front()->getStartPoint(), end = traced.front()->getEndPoint();
    EXPECT_EQ(start, iges_genpoint3(c.start.x, c.start.y, 0)) << start.x() << ", " << start.y();
    EXPECT_EQ(end, iges_genpoint3(c.end.x, c.end.y, 0)) << end.x() << ", " << end.y();
  }
}

// A plane 108 has no parameters of its own, and each system starts the angle of a plane, cylinder, cone, sphere or
// torus without its reference direction where it chooses: on none of them does a curve in parameter space mean the same
// to every reader, and none is traced, also where a loop runs along what would be a seam. Each has its seam ruling,
// and the same surface with its reference direction traces it.
TEST_F(SeamTracing, TracesNothingOnASurfaceWhoseParametersNoTwoSystemsShare) {
  const KORMPoint3D centre(1, 2, 3), up(0, 0, 1), seam(1, 0, 0);
  const iges_genpoint3 location(1, 2, 3), axis(0, 0, 1), reference(1, 0, 0);
  const iges_genpoint3* const without = nullptr;
  const KORMCurve3DHandle ruling = KORMCurve3D::Create(make_handle<KORMLine3D>(centre + seam * 2, up));
  const KORMCurve3DHandle meridian = KORMCurve3D::Create(make_handle<KORMEllipse3D>(centre, seam * 2, up * 2));
  const KORMCurve3DHandle tube = KORMCurve3D::Create(make_handle<KORMEllipse3D>(centre + seam * 5, seam, up));
  const KORMCurve3DHandle slant =
      KORMCurve3D::Create(make_handle<KORMLine3D>(centre + seam * 2, seam * std::tan(korm::pi / 6) + up));
  const KORMCurve3DHandle across = KORMCurve3D::Create(make_handle<KORMLine3D>(centre, seam));
  const struct {
    const char* name;
    iges_surfaceHandle plain, placed;  // without and with its reference direction
    Stretch stretch;
  } cases[] = {
      {"108",
       make_handle<iges_plane_108>(0, 0, 1, 3, iges_xform_124Handle(), iges_curveHandle(),
                                   make_handle<iges_genpoint3>(location), 1, 1),
       make_handle<iges_planesurf_190>(location, axis, &reference, iges_xform_124Handle()),
       {across, Gk_Domain(0, 4)}},
      {"190",
       make_handle<iges_planesurf_190>(location, axis, without, iges_xform_124Handle()),
       make_handle<iges_planesurf_190>(location, axis, &reference, iges_xform_124Handle()),
       {across, Gk_Domain(0, 4)}},
      {"192",
       make_handle<iges_cylsurf_192>(location, axis, 2, without, iges_xform_124Handle()),
       make_handle<iges_cylsurf_192>(location, axis, 2, &reference, iges_xform_124Handle()),
       {ruling, Gk_Domain(0, 5)}},
      {"194",
       make_handle<iges_conesurf_194>(location, axis, 2, 30, without, iges_xform_124Handle()),
       make_handle<iges_conesurf_194>(location, axis, 2, 30, &reference, iges_xform_124Handle()),
       {slant, Gk_Domain(0, 5)}},
      {"196",
       make_handle<iges_sphsurf_196>(location, 2, without, without, iges_xform_124Handle()),
       make_handle<iges_sphsurf_196>(location, 2, &axis, &reference, iges_xform_124Handle()),
       {meridian, Gk_Domain(-half_pi, half_pi)}},
      {"198",
       make_handle<iges_torsurf_198>(location, axis, 5, 1, without, iges_xform_124Handle()),
       make_handle<iges_torsurf_198>(location, axis, 5, 1, &reference, iges_xform_124Handle()),
       {tube, Gk_Domain(0, half_pi)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SeamTracer plain(c.plain, /*every_loop=*/true);
    EXPECT_FALSE(plain.may_trace());
    EXPECT_FALSE(plain.needs_parameters({c.stretch}));
    EXPECT_THAT(plain.trace({c.stretch}), testing::IsEmpty());
    EXPECT_THAT(SeamTracer(c.placed, /*every_loop=*/true).trace({c.stretch}), testing::SizeIs(1));
  }
}

// A circle made of four rational quarter arcs meets a cylinder's even angle at each arc's ends and middle, and runs
// ahead of it and behind it between them: the trace follows it there too, though its samples lie on a line. The loop
// runs round the cylinder and back, each way along one curve.
TEST_F(SeamTracing, FollowsACurveBetweenSamplesThatLieOnALine) {
  const iges_genpoint3 seam(1, 0, 0);
  const auto cylinder =
      make_handle<iges_cylsurf_192>(iges_genpoint3(1, 2, 3), iges_genpoint3(0, 0, 1), 2, &seam, iges_xform_124Handle());
  const KORMPoint2D square[] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
  KORMPolygonWeight3D polygon;
  for (int i = 0; i < 9; ++i)
    polygon.emplace_back(KORMPoint3D(1 + 2 * square[i].x, 2 + 2 * square[i].y, 4), i % 2 ? std::sqrt(0.5) : 1, true);
  const Stretch ring{KORMCurve3D::Create(make_handle<KORMBSCurve3D>(
                         KORMBSplineDef3D(Gk_Partition(2, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}, false), polygon, false))),
                     Gk_Domain(0, 4)};
  const Stretches loop = {ring, ring.reversed()};
  const std::vector<iges_curveHandle> traced = SeamTracer(cylinder, /*every_loop=*/true).trace(loop);
  ASSERT_EQ(traced.size(), 2u);
  for (int way = 0; way < 2; ++way) {
    const IGES_PCurveTag trace(traced[way]);
    for (int i = 0; i <= 32; ++i) {
      SCOPED_TRACE(testing::Message() << "way " << way << ", point " << i);
      const double t = loop[way].domain.at(i / 32.0);
      const std::optional<KORMPoint2D> read = cylinder->file_parameters_of(loop[way].curve->eval(t));
      ASSERT_TRUE(read.has_value());
      const KORMPoint2D uv = trace.eval(t);
      EXPECT_NEAR(std::remainder(uv.x - read->x, 360), 0, 1e-3) << uv.x;
      EXPECT_NEAR(uv.y, read->y, 1e-6);
    }
  }
}

// A ring about a cylinder of radius 2, centred on (1, 2), that meets the cylinder at every eighth of its domain and
// bulges out by as much as 0.5 between: a sender's curve that lies on its surface where it is sampled and leaves it
// between. It runs unevenly round, so that its samples do not foresee one another. It counts its evaluations.
class BulgingRing final : public KORMBaseCurve3D {
 public:
  KORMPoint3D eval(double t, KORMCurveDerivatives3D* jet = nullptr) const override {
    ++evaluations;
    const double angle = half_pi * (t + 0.2 * std::sin(half_pi * t));
    const double turning = half_pi * (1 + 0.2 * half_pi * std::cos(half_pi * t));
    const double radius = 2 + 0.5 * std::pow(std::sin(2 * korm::pi * t), 2);
    const double growth = korm::pi * std::sin(4 * korm::pi * t);
    const KORMPoint3D out(std::cos(angle), std::sin(angle), 0), along(-std::sin(angle), std::cos(angle), 0);
    const KORMPoint3D point = KORMPoint3D(1, 2, 4) + out * radius;
    if (jet) jet->set(point, out * growth + along * (radius * turning), KORMPoint3D());
    return point;
  }
  double invert(const KORMPoint3D&, KORMCurveDerivatives3D*) const override { return 0; }
  Gk_Domain principalRange() const override { return {0, 4}; }
  void apply(const KORMMorph<KORMPoint3D>&) override {}
  KORIResult GetBoundingBox(const Gk_Domain&, KORMBox3D&) const override { return KORIResult::Failure; }
  Spline bspline(const Gk_Domain&, double, double*) const override { return {}; }
  void traverse(KORMCurveCallback3D* visitor) const override { visitor->doDefaultCallback(); }

  mutable int evaluations = 0;
};

// A stretch that leaves its surface between its samples gets no curve, and is given up as soon as a point that a fit
// needs is found off the surface: not after the most points that a fit may take, each of which costs an inversion.
TEST_F(SeamTracing, GivesUpAStretchThatLeavesTheSurfaceBetweenItsSamples) {
  const iges_genpoint3 seam(1, 0, 0);
  const auto cylinder =
      make_handle<iges_cylsurf_192>(iges_genpoint3(1, 2, 3), iges_genpoint3(0, 0, 1), 2, &seam, iges_xform_124Handle());
  const auto bulging = make_handle<BulgingRing>();
  const Stretch ring{KORMCurve3D::Create(bulging), Gk_Domain(0, 4)};
  EXPECT_THAT(SeamTracer(cylinder, /*every_loop=*/true).trace({ring, ring.reversed()}), testing::IsEmpty());
  EXPECT_LT(bulging->evaluations, 200);
}

// A B-spline wall of radius 2 about the z axis from z = 0 to 3 that turns in three arcs of a third of a turn, its seam
// along x = 2; `periodic` marks the turn as periodic, as a writer does.
std::string wall_of_three_arcs(bool periodic = false) {
  std::ostringstream wall;
  wall << std::setprecision(17) << "128,6,1,2,1,1,0,0," << periodic << ",0,0,0,0";
  for (const double knot : {1.0 / 3, 1.0 / 3, 2.0 / 3, 2.0 / 3, 1.0, 1.0, 1.0, 0.0, 0.0, 1.0, 1.0}) wall << ',' << knot;
  for (int row = 0; row < 2; ++row)
    for (int k = 0; k < 7; ++k) wall << (k % 2 ? ",0.5" : ",1");
  for (const double z : {0.0, 3.0})
    for (int k = 0; k < 7; ++k) {
      const double angle = korm::two_pi * k / 6, out = 2.0 * (1 + k % 2);
      wall << ',' << out * std::cos(angle) << ',' << out * std::sin(angle) << ',' << z;
    }
  wall << ",0,1,0,1";
  return wall.str();
}

// The same circle, of four quarter arcs, on the end of a B-spline wall that turns in three arcs of a third of a turn:
// between the arcs' ends the wall's angle runs with the circle's as a ratio of two linear functions, which the traced
// curves follow to rounding, round the wall and back.
TEST_F(SeamTracing, FollowsACircleAlongTheEndOfAWallThatTurnsInOtherArcs) {
  IgesFile file;
  const int de = file.add(wall_of_three_arcs());
  ScannedFile scanned(file);
  const iges_surfaceHandle surface = ir_get_surface(de, scanned.scan);
  ASSERT_TRUE(surface);

  const KORMPoint2D square[] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
  KORMPolygonWeight3D polygon;
  for (int i = 0; i < 9; ++i)
    polygon.emplace_back(KORMPoint3D(2 * square[i].x, 2 * square[i].y, 0), i % 2 ? std::sqrt(0.5) : 1, true);
  const Stretch ring{KORMCurve3D::Create(make_handle<KORMBSCurve3D>(
                         KORMBSplineDef3D(Gk_Partition(2, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}, false), polygon, false))),
                     Gk_Domain(0, 4)};
  const Stretches loop = {ring, ring.reversed()};
  const std::vector<iges_curveHandle> traced = SeamTracer(surface, /*every_loop=*/true).trace(loop);
  ASSERT_EQ(traced.size(), 2u);
  const IGES_SurfaceTag tag(surface, false);
  const Gk_BiLinMap to_kernel = kernel_parameters_of(tag);
  for (int way = 0; way < 2; ++way) {
    const IGES_PCurveTag trace(traced[way]);
    for (int i = 0; i <= 64; ++i) {
      SCOPED_TRACE(testing::Message() << "way " << way << ", point " << i);
      const double t = loop[way].domain.at(i / 64.0);
      const KORMPoint2D uv = trace.eval(t);
      EXPECT_NEAR(uv.y, 0, 1e-12);
      EXPECT_LT(tag.getGkSurface()->eval(to_kernel.apply(uv)).DistanceTo(loop[way].curve->eval(t)), 1e-9);
    }
  }
}

// On a free-form surface a loop that runs up its seam and back leaves the seam's side open, as it does not along
// another line of the surface or round its end: only the points of the seam are found on it, at either end of the
// turn.
TEST_F(SeamTracing, FindsTheSeamOfAWallOnlyWhereItRuns) {
  IgesFile file;
  const int de = file.add(wall_of_three_arcs(/*periodic=*/true));
  ScannedFile scanned(file);
  const SeamTracer tracer(ir_get_surface(de, scanned.scan));
  ASSERT_TRUE(tracer.may_trace());
  const auto up_from = [](double angle) {
    const KORMPoint3D foot(2 * std::cos(angle), 2 * std::sin(angle), 0);
    return Stretch{KORMCurve3D::Create(make_handle<KORMLine3D>(foot, KORMPoint3D(0, 0, 3))), Gk_Domain(0, 1)};
  };
  const Stretch ring{
      KORMCurve3D::Create(make_handle<KORMEllipse3D>(KORMPoint3D(0, 0, 3), KORMPoint3D(2, 0, 0), KORMPoint3D(0, 2, 0))),
      Gk_Domain(0, korm::two_pi)};
  struct Case {
    const char* name;
    Stretch stretch;
    bool needs;
  };
  const Case cases[] = {
      {"up the seam", up_from(0), true},
      {"up the line between the first two arcs", up_from(korm::two_pi / 3), false},
      {"up half way round", up_from(korm::pi), false},
      {"round the top", ring, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tracer.needs_parameters({c.stretch, c.stretch.reversed()}), c.needs);
  }
}

// A cone made by turning a line from its apex is bounded by the model-space curves of its whole face, its rim and its
// seam down to the apex and back, whatever entity holds the line: a reader makes splines of some lines. A curve of
// another shape turned from the axis makes a free-form surface, whose apex a receiver finds only by inverting onto it.
TEST_F(SeamTracing, TellsASurfaceTurnedFromALineByTheLinesShape) {
  struct Case {
    const char* name;
    std::function<double(IgesFile&)> generatrix;  // from the apex at the origin to (2, 0, 4)
    bool needs;
  };
  const Case cases[] = {
      {"line",
       [](IgesFile& file) {
         return file.add(110, {0, 0, 0, 2, 0, 4}, {.status = dependent});
       },
       false},
      {"spline of degree 1",
       [](IgesFile& file) { return file.add("126,1,1,0,0,1,0,0,0,1,1,1,1,0,0,0,2,0,4,0,1", {.status = dependent}); },
       false},
      {"cubic spline along a line",
       [](IgesFile& file) {
         return file.add("126,3,3,0,0,1,0,0,0,0,0,1,1,1,1,1,1,1,1,0,0,0,0.5,0,1,1.5,0,3,2,0,4,0,1",
                         {.status = dependent});
       },
       false},
      {"parabola",
       [](IgesFile& file) {
         return file.add("126,2,2,0,0,1,0,0,0,0,1,1,1,1,1,1,0,0,0,2,0,1,2,0,4,0,1", {.status = dependent});
       },
       true},
  };
  const Stretch rim{
      KORMCurve3D::Create(make_handle<KORMEllipse3D>(KORMPoint3D(0, 0, 4), KORMPoint3D(2, 0, 0), KORMPoint3D(0, 2, 0))),
      Gk_Domain(0, korm::two_pi)};
  const Stretch seam{KORMCurve3D::Create(make_handle<KORMLine3D>(KORMPoint3D(2, 0, 4), KORMPoint3D(-2, 0, -4))),
                     Gk_Domain(0, 1)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IgesFile file;
    const double axis = file.add(110, {0, 0, 0, 0, 0, 1}, {.status = dependent});
    const int de = file.add(120, {axis, c.generatrix(file), 0, korm::two_pi});
    ScannedFile scanned(file);
    const SeamTracer tracer(ir_get_surface(de, scanned.scan));
    ASSERT_TRUE(tracer.may_trace());
    EXPECT_EQ(tracer.needs_parameters({rim, seam, seam.reversed()}), c.needs);
  }
}

}  // namespace
}  // namespace kriges::test
