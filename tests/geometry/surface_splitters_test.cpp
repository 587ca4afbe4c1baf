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
