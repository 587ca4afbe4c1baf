#include "geometry/surface_splitters.h"

#include <vector>

#include "entities/fetch.h"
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
// piece, which for a reversed first rail is where that rail's first member starts.
TEST_F(SurfaceSplitters, ARuledSurfaceIsCutIntoPairsAndAFan) {
  for (const int direction : {0, 1}) {
    SCOPED_TRACE(direction);
    file = {};
    const double first = chain({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    const double second = chain({{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}});
    const IGES_SurfaceTagUtil::Tags pieces = split(file.add(118, {first, second, 1.0 * direction, 0}), true);
    ASSERT_EQ(pieces.count(), 3);
    const KORMPoint3D apex = direction == 0 ? KORMPoint3D(2, 0, 0) : KORMPoint3D(0, 0, 0);
    for (const KORMPoint3D& point : side(*pieces[2], false)) EXPECT_TRUE(is_near(point, apex));
    EXPECT_TRUE(is_near(side(*pieces[2], true).back(), {3, 1, 0}));
    // The pairs in order: the second rail's members 1 and 2 along their v = 1 sides.
    EXPECT_TRUE(is_near(side(*pieces[0], true).front(), {0, 1, 0}));
    EXPECT_TRUE(is_near(side(*pieces[1], true).back(), {2, 1, 0}));
    EXPECT_TRUE(is_near(side(*pieces[0], false).front(), direction == 0 ? KORMPoint3D(0, 0, 0) : KORMPoint3D(2, 0, 0)));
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

// The point rail is placed by its own matrix; a reversed curve rail begins the fan with its last member.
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
    EXPECT_TRUE(is_near(first_start, point_first ? KORMPoint3D(0, 0, 0) : KORMPoint3D(2, 0, 0)));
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
