/*
 * Builds solids from generated prisms and checks the shells, faces, loops and coedges that come
 * out. Each test shapes a Polyhedron, and lump_of writes it to the fixture's file, reads it back
 * and wraps its root in a lump tag that must pass the topology check. The tests then look at face
 * directions, edge uses, logged text, lifetime and movement.
 */
#include "core/iges_def.h"
#include "entities/brep/iges_msbo_186.h"
#include "tests/support/documents.h"
#include "tests/support/solid_fixture.h"
#include "tests/topology/tag_fixture.h"

namespace kriges::test {
namespace {

using Style = Polyhedron::Style;
using testing::HasSubstr;
using testing::IsEmpty;

class Solid : public TagTest {
 protected:
  IGES_LumpTagHandle lump_of(const Polyhedron& outer, const std::vector<Polyhedron>& voids = {}) {
    // Without this a second call in the same test would leave two solids in the file, and root()
    // expects exactly one root.
    file = {};
    add_solid(file, outer, voids);
    const auto lump = make_handle<IGES_LumpTag>(handle_cast<iges_msbo_186>(root()));
    EXPECT_THAT(topology_faults(*lump), testing::IsEmpty());
    return lump;
  }

  CapturedLog log;
};

// Every edge is used once each way, and every face's normal and loop turn away from the origin, or towards it.
void expect_closed(const IGES_ShellTag& shell, bool faces_outwards) {
  // The signs mean something only for a shell that has the origin inside it, since a corner's
  // position then points outwards. The second product takes the turn at p[1] from the loop's first
  // two sides.
  for (const IGES_FaceTagHandle& face : shell.faces()) {
    const IGES_LoopTag& loop = *face->getLoopAt(0);
    expect_sound(loop);
    const std::vector<KORMPoint3D> p = corners_of(loop);
    EXPECT_EQ(face->wrappedSurface()->normal({}) * p[0] > 0, faces_outwards);
    EXPECT_EQ((p[1] - p[0]).VectorProduct(p[2] - p[1]) * p[0] > 0, faces_outwards);
    for (const IGES_CoedgeTagHandle& coedge : loop.coedges()) {
      ASSERT_EQ(coedge->edge()->getNumberOfCoedges(), 2);
      EXPECT_NE(coedge->isForward(), coedge->partner()->isForward());
    }
  }
}

TEST_F(Solid, RunsItsLoopsWithTheFacesWhicheverWayTheFileHoldsReversedOnes) {
  for (const Style style : {Style::Forward, Style::Reversed, Style::ReversedWithFaceLoop}) {
    SCOPED_TRACE(static_cast<int>(style));
    Polyhedron shape = prism(4);
    shape.faces[1].style = shape.faces[3].style = style;
    const IGES_LumpTagHandle lump = lump_of(shape);

    expect_closed(*lump->getShellAt(0), /*faces_outwards=*/true);
    // Four edges round each end and four uprights make 12, so an edge not shared by its two faces
    // would raise the count.
    EXPECT_EQ(lump->getShellAt(0)->getEdges().count(), 12);
    EXPECT_THAT(log.text, IsEmpty());
  }
}

TEST_F(Solid, WarnsOnlyOfTheSensesThatStayWrong) {
  Polyhedron shape = prism(4);
  shape.faces[0].style = shape.faces[1].style = Style::Reversed;
  shape.faces[2].style = Style::ReversedWithFaceLoop;
  lump_of(shape);
  EXPECT_THAT(log.text, HasSubstr("Coedge and its partner have the same sense"));
  // Counting line ends fails the test on an extra warning as well as on a lost one.
  EXPECT_EQ(std::count(log.text.begin(), log.text.end(), '\n'), 4);
}

TEST_F(Solid, TurnsAVoidInsideOut) {
  const IGES_LumpTagHandle lump = lump_of(prism(4), {prism(3, 1)});
  ASSERT_EQ(lump->getNumberOfShells(), 2);
  expect_closed(*lump->getShellAt(0), /*faces_outwards=*/true);
  // The faces of the void look towards the origin, away from the material between the two shells.
  expect_closed(*lump->getShellAt(1), /*faces_outwards=*/false);
}

// The topology check of the solid judges what is left, and says so.
TEST_F(Solid, LeavesOutAFaceThatCannotBeBuiltWithoutAWordAndServesTheRestAsAnOpenShell) {
  Polyhedron shape = prism(4);
  shape.faces[1].style = Style::WithoutSurface;
  const CapturedWarnings warnings;
  const IGES_ShellTagHandle shell = lump_of(shape)->getShellAt(0);

  EXPECT_THAT(log.text, IsEmpty());
  EXPECT_THAT(warnings.texts, IsEmpty());
  ASSERT_EQ(shell->getNumberOfFaces(), 5);
  for (const IGES_FaceTagHandle& face : shell->faces()) expect_sound(*face->getLoopAt(0));
  const auto edges = shell->getEdges();
  // The lost face had four sides, and each of those edges keeps only the coedge of the
  // neighbouring face.
  EXPECT_EQ(std::count_if(edges.begin(), edges.end(), [](const auto& e) { return e->getNumberOfCoedges() == 1; }), 4);
}

TEST_F(Solid, ATagThatOutlivesItsSolidStaysWholeAndPointsAtNothingDead) {
  // The lump is a temporary that dies at the end of this statement, so the loop's handle is the
  // only one left.
  const IGES_LoopTagHandle loop = lump_of(prism(4))->getShellAt(0)->getFaceAt(2)->getLoopAt(0);

  EXPECT_EQ(loop->GetReferenceCount(), 1);
  EXPECT_FALSE(loop->getFace());
  expect_sound(*loop);
  for (const IGES_CoedgeTagHandle& coedge : loop->coedges()) {
    EXPECT_FALSE(coedge->getPartner());
    // Three edges met at each corner of the prism; the two that this loop uses remain.
    EXPECT_EQ(coedge->startVertex()->getNumberOfEdges(), 2);
  }
}

TEST_F(Solid, MovesEverythingOnceAndItsEntitiesOnlyWhileWriting) {
  for (const IGES_Def::Status status : {IGES_Def::Reading, IGES_Def::Writing}) {
    const IGES_LumpTagHandle lump = lump_of(prism(4, 1));
    const auto entity = handle_cast<iges_msbo_186>(lump->getIGESEntity());
    entity->getUniqueEdges();
    entity->getUniqueVertices();
    // Set only after the lump is built, so the second pass still builds under Reading, left by the
    // first.
    IGES_Def::current_status = status;
    lump->apply(KORMMorph3D(3));

    const IGES_FaceTagHandle top = lump->getShellAt(0)->getFaceAt(1);
    // The corner starts at (1, 0, 1). Geometry reached twice, through two faces for instance,
    // would land at 9 instead of 3.
    EXPECT_THAT(top->surface()->eval({}), IsAt(3, 0, 3));
    EXPECT_THAT(top->getEdgeAt(0)->curve()->eval(0), IsAt(3, 0, 3));
    EXPECT_THAT(corners_of(*top->getLoopAt(0))[0], IsAt(3, 0, 3));
    EXPECT_NEAR(std::abs(entity->getVertex(0)->z()), status == IGES_Def::Writing ? 3 : 1, 1e-12);
  }
}

}  // namespace
}  // namespace kriges::test
