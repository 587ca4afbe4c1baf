#include "geometry/surface_splitters.h"

#include <vector>

#include "entities/fetch.h"
#include "entities/surfaces/iges_crvparsurf_142.h"
#include "geometry/curve_tag.h"
#include "tests/support/geometry_samples.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"

using namespace kriges::test;

namespace {

class SurfaceSplitters : public StartedEngine {
 protected:
  // A composite of lines through the points, one member after another; `nested` puts the last two in a composite
  // of their own.
  double chain(const std::vector<KORMPoint3D>& points, bool nested = false) {
    std::vector<double> members;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      const KORMPoint3D &a = points[i], &b = points[i + 1];
      members.push_back(file.add(110, {a.x, a.y, a.z, b.x, b.y, b.z}, {.status = dependent}));
    }
    if (nested && members.size() >= 3) {
      const double inner = file.add(102, {2, members[members.size() - 2], members.back()}, {.status = dependent});
      members.resize(members.size() - 2);
      members.push_back(inner);
    }
    members.insert(members.begin(), static_cast<double>(members.size()));
    return file.add(102, members, {.status = dependent});
  }

  IGES_SurfaceTagUtil::Tags split(int de, bool ruled) {
    scanned_ = std::make_unique<ScannedFile>(file);
    IGES_SurfaceTagUtil::Tags pieces;
    const iges_entityHandle surface = ir_get_surface(de, scanned_->scan);
    EXPECT_TRUE(ruled ? IGES_SurfaceTagUtil::splitRuledWithCompstCurves(surface, pieces)
                      : IGES_SurfaceTagUtil::splitSweepsWithCompstCurves(surface, pieces));
    return pieces;
  }

  // The piece's side at the start of its v, or at its end, sampled along u.
  static std::vector<KORMPoint3D> side(const IGES_SurfaceTag& piece, bool at_end) {
    std::vector<KORMPoint3D> points;
    const Gk_Span span = piece.getSpan();
    for (const double u : steps_over(span.u(), 4))
      points.push_back(piece.eval({u, at_end ? span.v().high() : span.v().low()}));
    return points;
  }

  IgesFile file;
  std::unique_ptr<ScannedFile> scanned_;
};

}  // namespace

// The first rail has two members and the second three: the third is joined to the end of the first rail's last
// piece. With the direction flag 1 the second rail runs backwards, from its last member on.
TEST_F(SurfaceSplitters, ARuledSurfaceIsCutIntoPairsAndAFan) {
  for (const int direction : {0, 1}) {
    SCOPED_TRACE(direction);
    file = {};
    const double first = chain({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    const double second = chain({{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}});
    const IGES_SurfaceTagUtil::Tags pieces = split(file.add(118, {first, second, 1.0 * direction, 0}), true);
    ASSERT_EQ(pieces.count(), 3);
    const auto second_rail = [&](double x) { return KORMPoint3D(direction == 0 ? x : 3 - x, 1, 0); };
    for (const KORMPoint3D& point : side(*pieces[2], false)) EXPECT_TRUE(is_near(point, {2, 0, 0}));
    EXPECT_TRUE(is_near(side(*pieces[2], true).back(), second_rail(3)));
    // The pairs in order: the second rail's members 1 and 2 along their v = 1 sides.
    EXPECT_TRUE(is_near(side(*pieces[0], true).front(), second_rail(0)));
    EXPECT_TRUE(is_near(side(*pieces[1], true).back(), second_rail(2)));
    EXPECT_TRUE(is_near(side(*pieces[0], false).front(), {0, 0, 0}));
  }
}

// A ruled surface, cut or whole, is parametrised as IGES defines it: a curve given in its parameters lands on the
// model-space curve that goes with it. The second rail runs from (2, 1, 2) back to (0, 1, 1); the first is the line
// from (0, 0, 0) to (2, 0, 0), or the point at the origin.
TEST_F(SurfaceSplitters, APieceOfARuledSurfaceKeepsTheSenseOfTheWholeSurface) {
  struct Case {
    bool apex_first;
    std::vector<double> in_space;  // v = 0.25 from u = 0.2 to u = 0.8 of S(u, v)
  };
  const Case cases[] = {{false, {0.4, 0.25, 0.3, 1.6, 0.25, 0.45}},  // S = (2u, v, v + uv)
                        {true, {0.1, 0.25, 0.3, 0.4, 0.25, 0.45}}};  // S = (2uv, v, v + uv)
  for (const Case& sample : cases) {
    SCOPED_TRACE(sample.apex_first ? "apex first" : "two curves");
    file = {};
    const double apex = file.add(116, {0, 0, 0}, {.status = dependent});
    const double first = sample.apex_first ? apex : chain({{0, 0, 0}, {2, 0, 0}});
    const double whole_first = sample.apex_first ? apex : file.add(110, {0, 0, 0, 2, 0, 0}, {.status = dependent});
    const double second = chain({{2, 1, 2}, {0, 1, 1}});
    const double whole_second = file.add(110, {2, 1, 2, 0, 1, 1}, {.status = dependent});
    const double cut = file.add(118, {first, second, 1, 0});
    const double whole = file.add(118, {whole_first, whole_second, 1, 0});
    const double in_parameters = file.add(110, {0.2, 0.25, 0, 0.8, 0.25, 0}, {.status = parametric});
    const double in_space = file.add(110, sample.in_space, {.status = dependent});
    const int on_cut = file.add(142, {1, cut, in_parameters, in_space, 1});
    const int on_whole = file.add(142, {1, whole, in_parameters, in_space, 1});
    scanned_ = std::make_unique<ScannedFile>(file);
    for (const int de : {on_cut, on_whole}) {
      SCOPED_TRACE(de == on_cut ? "cut" : "whole");
      const auto curve = handle_cast<iges_crvparsurf_142>(ir_get_entity(de, scanned_->scan));
      ASSERT_TRUE(curve && curve->get_surface());
      IGES_SurfaceTagUtil::Tags pieces;
      if (!IGES_SurfaceTagUtil::splitRuledWithCompstCurves(curve->get_surface(), pieces))
        pieces.add(make_handle<IGES_SurfaceTag>(curve->get_surface()));
      ASSERT_EQ(pieces.count(), 1);
      const IGES_CurveTag parameters(curve->get_2D_curve()), space(curve->get_3D_curve());
      for (const double t : steps_over(parameters.getDomain(), 4)) {
        const KORMPoint3D uv = parameters.eval(t);
        EXPECT_TRUE(is_near(pieces[0]->eval({uv.x, uv.y}), space.eval(t))) << t;
      }
    }
  }
}

TEST_F(SurfaceSplitters, ANestedCompositeIsCutMemberByMember) {
  const double directrix = chain({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}}, /*nested=*/true);
  const IGES_SurfaceTagUtil::Tags pieces = split(file.add(122, {directrix, 0, 0, 2}), false);
  ASSERT_EQ(pieces.count(), 3);
  const KORMPoint3D starts[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(is_near(side(*pieces[i], false).front(), starts[i])) << i;
    EXPECT_TRUE(is_near(side(*pieces[i], true).front(), starts[i] + KORMPoint3D(0, 0, 2))) << i;
  }
}

// The point rail is placed by its own matrix; a second rail that runs backwards begins the fan with its last member.
TEST_F(SurfaceSplitters, ACompositeRailFacingAPointIsCutIntoAFanOfItsMembers) {
  for (const bool point_first : {true, false}) {
    SCOPED_TRACE(point_first);
    file = {};
    const double rail = chain({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    const double apex = file.add(116, {0, 0, 0}, {.xform = file.add_translation(1, 1, 1), .status = dependent});
    const double direction = 1;
    const int ruled = file.add(118, {point_first ? apex : rail, point_first ? rail : apex, direction, 0});
    const IGES_SurfaceTagUtil::Tags pieces = split(ruled, true);
    ASSERT_EQ(pieces.count(), 2);
    for (const IGES_SurfaceTagHandle& piece : pieces)
      for (const KORMPoint3D& point : side(*piece, !point_first)) EXPECT_TRUE(is_near(point, {1, 1, 1}));
    const KORMPoint3D first_start = side(*pieces[0], point_first).front();
    EXPECT_TRUE(is_near(first_start, point_first ? KORMPoint3D(2, 0, 0) : KORMPoint3D(0, 0, 0)));
    EXPECT_EQ(pieces[0]->getSurface()->DE_line(), ruled);
  }
  // Without a composite rail there is nothing to cut, and without a point the fan has no apex.
  file = {};
  const double line = file.add(110, {0, 0, 0, 1, 0, 0}, {.status = dependent});
  const double apex = file.add(116, {0, 0, 1}, {.status = dependent});
  const int plain = file.add(118, {line, apex, 0, 0});
  const int curves = file.add(118, {chain({{0, 0, 0}, {1, 0, 0}}), line, 0, 0});
  scanned_ = std::make_unique<ScannedFile>(file);
  IGES_SurfaceTagUtil::Tags pieces;
  EXPECT_FALSE(IGES_SurfaceTagUtil::splitRuledWithCompstCurves(ir_get_surface(plain, scanned_->scan), pieces));
  EXPECT_FALSE(IGES_SurfaceTagUtil::splitRuledWithCompstCurvesAndPoint(ir_get_surface(curves, scanned_->scan), pieces));
  EXPECT_TRUE(IGES_SurfaceTagUtil::splitRuledWithCompstCurvesAndPoint(nullptr, pieces));
  EXPECT_EQ(pieces.count(), 0);
}
