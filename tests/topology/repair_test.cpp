/*
 * Damages sound solids in known ways and checks what the repair restores, refuses or leaves alone.
 * In the solid tests solid_of reads a polyhedron into a body, helpers flip faces, split a corner
 * or cut an edge loose, and the repair runs whole, by stage or through its smaller parts. Loops
 * are mended before faces are turned. IGES_RepairCoedge answers false and logs a failure, whereas
 * the loop context throws. Other tests drive the ordering units by hand or build bare vertices,
 * edges and coedges to pin down the arithmetic of junctions and senses.
 */
#include "topology/repair/repair.h"

#include <algorithm>
#include <functional>
#include <string>

#include "korm/base/errors.h"
#include "tests/support/solid_damage.h"
#include "tests/support/solid_fixture.h"
#include "tests/topology/tag_fixture.h"
#include "topology/bodies/body_tag.h"
#include "topology/bodies/solid_body.h"
#include "topology/coedge_tag.h"
#include "topology/face_tag.h"
#include "topology/loop_tag.h"

namespace kriges::test {
namespace {

using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

class Repair : public TagTest {
 protected:
  // The reference points into the body held by the fixture. The next call replaces that body, so a
  // test that needs two solids at once has to keep a handle to the first.
  Iges_SolidBody& solid_of(const Polyhedron& shape, const std::vector<Polyhedron>& voids = {}) {
    file = {};
    add_solid(file, shape, voids);
    body = make_handle<IGES_BodyTag>(read_roots(file));
    body->Preprocess();
    EXPECT_THAT(topology_faults(*body), IsEmpty());
    return *body->solid_part();
  }

  IGES_BodyTagHandle body;
  CapturedLog log;
};

// One flag per face in the order of the solid, so two results can be compared directly, before and
// after a repair or between two solids of the same shape.
std::vector<bool> senses_of(const Iges_SolidBody& solid) {
  std::vector<bool> senses;
  for (const IGES_FaceTagHandle& face : solid.getFaces()) senses.push_back(face->isForward());
  return senses;
}

TEST_F(Repair, LeavesASoundSolidAsItWas) {
  Iges_SolidBody& solid = solid_of(prism(5));
  const std::vector<bool> senses = senses_of(solid);
  // Handles are kept here, not copies, so the check below asks for the same coedge objects in the
  // same order.
  std::vector<std::vector<IGES_CoedgeTagHandle>> coedges;
  for (const IGES_FaceTagHandle& face : solid.getFaces())
    coedges.emplace_back(face->getLoopAt(0)->coedges().begin(), face->getLoopAt(0)->coedges().end());

  solid.refineTopology();
  EXPECT_EQ(senses_of(solid), senses);
  for (int i = 0; i < solid.getNumberOfFaces(); ++i)
    EXPECT_THAT(solid.getFaceAt(i)->getLoopAt(0)->coedges(), ElementsAreArray(coedges[i]));
  EXPECT_THAT(log.text, IsEmpty());
}

TEST_F(Repair, MergesAPulledApartCornerAtTheCentreWeightedByItsEdges) {
  Iges_SolidBody& solid = solid_of(prism(4));
  IGES_EdgeTag& edge = *solid.getFaceAt(2)->getLoopAt(0)->getCoedgeAt(0)->edge();
  const KORMPoint3D corner = *edge.getEndVertex()->point(), offset(3e-3, 0, 0);
  const IGES_VertexTagHandle kept = pull_apart(edge, offset);
  ASSERT_FALSE(loops_close(solid));

  solid.refineTopology();
  EXPECT_TRUE(loops_close(solid));
  EXPECT_TRUE(oriented_consistently(solid));
  // The vertex with two edges survives, a third of the way towards the one with one.
  EXPECT_EQ(edge.getEndVertex(), kept);
  // Two edges of its own and the one taken over from the merged vertex.
  EXPECT_EQ(kept->getNumberOfEdges(), 3);
  // The weights are the edge counts: (2 * corner + 1 * (corner + offset)) / 3, which is a shift of
  // 1e-3 in x for the offset of 3e-3.
  const KORMPoint3D centre = corner + offset / 3;
  EXPECT_THAT(*kept->point(), IsAt(centre.x, centre.y, centre.z));
  EXPECT_THAT(log.text, IsEmpty());
}

TEST_F(Repair, TurnsAMinorityOfFlippedFacesBackToAgreeWithTheRest) {
  Iges_SolidBody& solid = solid_of(prism(6));
  const std::vector<bool> senses = senses_of(solid);
  // Side faces 3 and 6 both border the top face 1, so the three flipped faces agree among
  // themselves and stand as one group against the other five.
  for (const int face : {1, 3, 6}) flip(*solid.getFaceAt(face));
  ASSERT_FALSE(oriented_consistently(solid));

  solid.refineTopology();
  EXPECT_TRUE(oriented_consistently(solid));
  EXPECT_TRUE(loops_close(solid));
  // Agreement alone would also hold with all eight faces turned over; this asks that the larger
  // group kept its senses.
  EXPECT_EQ(senses_of(solid), senses);
}

// Of two halves with as many faces each, the one that holds the shell's first face stays as it is.
TEST_F(Repair, TurnsOverTheHalfWithoutTheFirstFaceWhenBothAreAsLarge) {
  Iges_SolidBody& solid = solid_of(tiled_cube(1));
  for (const int face : {0, 2, 4}) flip(*solid.getFaceAt(face));  // the three that meet at the origin
  const std::vector<bool> flipped = senses_of(solid);

  EXPECT_TRUE(IGES_RepairCoedge(&solid).repairSolidCoedgesGuarded());
  EXPECT_TRUE(oriented_consistently(solid));
  // Faces 0, 2 and 4 keep their flipped sense and the odd ones are turned to match. The solid
  // therefore ends up consistent but with each sense opposite to the one it was built with.
  for (int face = 0; face < solid.getNumberOfFaces(); ++face)
    EXPECT_EQ(solid.getFaceAt(face)->isForward(), face % 2 == 0 ? flipped[face] : !flipped[face]) << face;
}

// Whichever stage fails, the solid comes out exactly as it went in, with all that the stages had changed before the
// error put back: a corner merged, faces of an earlier shell turned over, and the turns still to be made dropped.
TEST_F(Repair, LeavesTheSolidAsItWasWhenItFails) {
  using Damage = std::function<void(Iges_SolidBody&)>;
  // Holds the coedges that crowd returns, so that they last through the repair and the comparison
  // of states; the next case that crowds an edge replaces them.
  std::vector<IGES_CoedgeTagHandle> crowded;
  const auto pull_corner = [](Iges_SolidBody& solid) {
    pull_apart(*solid.getFaceAt(2)->getLoopAt(0)->getCoedgeAt(0)->edge(), {3e-3, 0, 0});
  };
  // Lists a coedge of face 0 a second time, in the loop of face 1, where it joins nothing.
  const auto add_stray = [](Iges_SolidBody& solid) {
    const IGES_LoopTagHandle loop = solid.getFaceAt(1)->getLoopAt(0);
    KORMDynamicArray<IGES_CoedgeTagHandle> with_stray = loop->getCoedges();
    with_stray.add(solid.getFaceAt(0)->getLoopAt(0)->getCoedgeAt(0));
    loop->setCoedgeVector(with_stray);
  };
  const auto crowd_edge_of = [&](Iges_SolidBody& solid, int face) {
    crowded = crowd(*solid.getFaceAt(face)->getLoopAt(0)->getCoedgeAt(0)->edge());
  };
  // The cases pair a damage that the repair can undo with one that it refuses, so something has
  // already changed when the error comes.
  const struct {
    const char* damage;
    bool with_void;
    Damage apply;
    // The stage that meets the error by itself, or null where the change and the refusal fall in
    // different stages and just the whole repair shows the case.
    bool (IGES_RepairCoedge::*stage)();
  } cases[] = {
      {"a loop refused after a corner was merged", false,
       [&](Iges_SolidBody& solid) {
         pull_corner(solid);
         add_stray(solid);
       },
       &IGES_RepairCoedge::repairSolidLoops},
      {"the faces refused after a corner was merged", false,
       [&](Iges_SolidBody& solid) {
         pull_corner(solid);
         flip(*solid.getFaceAt(1));
         crowd_edge_of(solid, 3);
       },
       nullptr},
      {"a void refused after the outer shell was turned", true,
       [&](Iges_SolidBody& solid) {
         flip(*solid.getFaceAt(1));
         // The last face belongs to the void, whose shell comes after the outer one, so the outer
         // shell has been worked on by the time this edge is refused.
         crowd_edge_of(solid, solid.getNumberOfFaces() - 1);
       },
       &IGES_RepairCoedge::repairSolidCoedgesGuarded},
  };
  for (const auto& [damage, with_void, apply, stage] : cases)
    for (const bool whole : {true, false}) {
      if (!whole && !stage) continue;
      SCOPED_TRACE(std::string(damage) + (whole ? ", whole repair" : ", its stage alone"));
      Iges_SolidBody& solid = with_void ? solid_of(tiled_cube(1), {prism(4, 2)}) : solid_of(prism(4));
      apply(solid);
      // Taken after the damage: a failed repair has to give back the damaged solid, not the sound
      // one it was made from.
      const SolidState before(solid);
      // The text has to start with the error of this run, so anything logged while the solid was
      // built is dropped first.
      log.text.clear();

      IGES_RepairCoedge repair(&solid);
      EXPECT_FALSE(whole ? repair.run() : (repair.*stage)());
      EXPECT_THAT(log.text, testing::StartsWith("Error during coedge repair : "));
      EXPECT_TRUE(SolidState(solid) == before);
    }
}

TEST_F(Repair, OrientsATiledCubeOfWhichAThirdOfTheFacesWereFlippedAtRandom) {
  Iges_SolidBody& solid = solid_of(tiled_cube(4));
  ASSERT_TRUE(oriented_consistently(solid));
  // The second argument is the seed, fixed so that the same faces are flipped on each run. The
  // checks below ask for agreement between the faces, not for their first senses.
  flip_a_third(solid, 7);

  solid.refineTopology();
  EXPECT_TRUE(oriented_consistently(solid));
  EXPECT_TRUE(loops_close(solid));
}

// The orientation is repaired only once every loop is whole; the answer tells whether both stages succeeded.
TEST_F(Repair, TurnsTheFacesOnlyWhenEveryLoopCouldBeMended) {
  for (const bool loose_end : {false, true}) {
    SCOPED_TRACE(loose_end);
    Iges_SolidBody& solid = solid_of(prism(6));
    for (const int face : {1, 3, 6}) flip(*solid.getFaceAt(face));
    const std::vector<bool> flipped = senses_of(solid);
    if (loose_end) {
      IGES_EdgeTag& edge = *solid.getFaceAt(2)->getLoopAt(0)->getCoedgeAt(0)->edge();
      // The link between vertex and edge is kept on both sides, so the edge is taken off the
      // vertex's list as well as losing its end.
      edge.getEndVertex()->removeEdge(&edge);
      edge.setEndVertex({});
    }

    EXPECT_EQ(IGES_RepairCoedge(&solid).run(), !loose_end);
    EXPECT_EQ(oriented_consistently(solid), !loose_end);
    if (loose_end) {
      // With a loop that could not be mended the second stage is left out, so even faces that it
      // could have turned stay flipped.
      EXPECT_EQ(senses_of(solid), flipped);
    }
  }
}

// A caller can work through a shell on its tags: grow the units from the faces not yet placed, find the neighbours
// of the largest, turn them over and merge them in.
TEST_F(Repair, OrdersAShellThroughItsTags) {
  Iges_SolidBody& solid = solid_of(tiled_cube(1));
  const IGES_FaceTagHandle lone = solid.getFaceAt(1);
  flip(*lone);
  KORMDynamicArray<IGES_FaceTagHandle> remaining = solid.getFaces();
  KORMDynamicArray<IGES_OrderCoalescedUnitHandle> units;
  while (!remaining.empty()) {
    const auto unit = make_handle<IGES_OrderCoalescedUnit>();
    // nextFace hands its find back through `face` and answers false when no remaining face fits
    // the unit, here also once the list is empty. A new unit then starts from what is left.
    for (IGES_FaceTagHandle face; unit->nextFace(face, remaining);) {
      EXPECT_TRUE(unit->addFace(face));
      // A placed face has to leave the list, or the outer loop would never end.
      remaining.erase(std::find(remaining.begin(), remaining.end(), face));
    }
    units.add(unit);
  }
  ASSERT_EQ(units.count(), 2);
  EXPECT_EQ(units[0]->getFaces().count(), 5);
  EXPECT_THAT(units[1]->getFaces(), ElementsAreArray({lone}));
  // Each edge around the lone face runs the same way in both of its faces.
  EXPECT_EQ(units[1]->getSameSenseEdges().count(), 4);
  EXPECT_THAT(units[0]->getSameSenseEdges(), testing::UnorderedElementsAreArray(units[1]->getBoundaryEdges()));
  const IGES_EdgeTagHandle shared = units[1]->getBoundaryEdges()[0];
  // The search covers just the faces handed in: with the lone face as candidate it is found across
  // the edge, with an empty list the answer is a null handle.
  EXPECT_EQ(units[0]->findFaceAcross(shared, {{lone}}), lone);
  EXPECT_FALSE(units[0]->findFaceAcross(shared, {}));

  const KORMDynamicArray<IGES_OrderUnitNeighbours> groups = units[0]->findNeighbours(units);
  ASSERT_EQ(groups.count(), 1);
  // The asking unit comes first in the group and its neighbour second, which is why callers
  // reverse and drop units[1].
  EXPECT_THAT(groups[0].units, ElementsAreArray({units[0], units[1]}));
  EXPECT_THAT(groups[0].sharedEdges, testing::UnorderedElementsAreArray(units[1]->getBoundaryEdges()));
  // Reversing comes before merging, so that the lone face already agrees with the five when they
  // become one unit. It turns the face of the solid itself, as the last check shows.
  units[1]->reverse();
  EXPECT_TRUE(units[0]->merge(groups[0]));
  EXPECT_THAT(units[0]->getBoundaryEdges(), IsEmpty());
  EXPECT_EQ(units[0]->getFaces().count(), 6);
  EXPECT_TRUE(oriented_consistently(solid));
}

// The orientation of a shell as a caller runs it on the tags: grow the units from the faces not yet placed, then let
// the largest take in its neighbours ring by ring, turning every other ring over.
void orient_through_tags(const KORMDynamicArray<IGES_FaceTagHandle>& faces) {
  KORMDynamicArray<IGES_FaceTagHandle> remaining = faces;
  KORMDynamicArray<IGES_OrderCoalescedUnitHandle> units;
  while (!remaining.empty()) {
    const auto unit = make_handle<IGES_OrderCoalescedUnit>();
    for (IGES_FaceTagHandle face; !remaining.empty() && unit->nextFace(face, remaining);) {
      unit->addFace(face);
      remaining.erase(std::find(remaining.begin(), remaining.end(), face));
    }
    // A unit without boundary edges is a closed shell whose faces already agree, so there is
    // nothing left to join it to.
    if (!unit->getBoundaryEdges().empty()) units.add(unit);
  }
  const auto drop = [&](const IGES_OrderCoalescedUnitHandle& unit) {
    units.erase(std::find(units.begin(), units.end(), unit));
  };
  while (units.count() > 1) {
    IGES_OrderCoalescedUnitHandle growing = units[0];
    // The strict comparison keeps the earliest unit among equals, which gives the half with the
    // shell's first face precedence in a tie.
    for (const IGES_OrderCoalescedUnitHandle& unit : units)
      if (unit->getFaces().count() > growing->getFaces().count()) growing = unit;
    // Units border each other where their senses disagree. If A borders B and B borders C, B has
    // to be turned, while C disagrees with B as it was and so already agrees with A. Hence the
    // first ring is reversed, the second not, and so on. The neighbours are listed once per ring,
    // so units can be dropped while the ring is merged.
    for (bool reversing = true; units.count() > 1 && !growing->getBoundaryEdges().empty(); reversing = !reversing)
      for (const IGES_OrderUnitNeighbours& group : growing->findNeighbours(units)) {
        if (reversing) group.units[1]->reverse();
        growing->merge(group);
        drop(group.units[1]);
      }
    ASSERT_THAT(growing->getBoundaryEdges(), IsEmpty());
    // The finished shell leaves the list, so that the outer loop can go on with the units of
    // another one.
    drop(growing);
  }
}

// The units on the tags follow the rules of the repair's own: run through a whole shell, they turn the same faces.
TEST_F(Repair, OrdersAShellThroughItsTagsAsTheRepairDoes) {
  for (const unsigned seed : {3u, 7u, 11u}) {
    SCOPED_TRACE(seed);
    Iges_SolidBody& by_tags = solid_of(tiled_cube(3));
    // The second solid_of replaces `body`; without this handle by_tags would refer to a solid that
    // is gone.
    const IGES_BodyTagHandle kept = body;
    Iges_SolidBody& by_repair = solid_of(tiled_cube(3));
    flip_a_third(by_tags, seed);
    flip_a_third(by_repair, seed);
    // The same seed must give both solids the same damage, or the comparison at the end would say
    // nothing.
    ASSERT_EQ(senses_of(by_tags), senses_of(by_repair));

    orient_through_tags(by_tags.getFaces());
    EXPECT_TRUE(IGES_RepairCoedge(&by_repair).repairSolidCoedgesGuarded());
    EXPECT_TRUE(oriented_consistently(by_tags));
    EXPECT_EQ(senses_of(by_tags), senses_of(by_repair));
  }
}

// A run is taken from the front of the coedges not yet cut, up to the first that does not start where it ends.
TEST_F(Repair, CutsTheRunAtTheFrontOfALoop) {
  Iges_SolidBody& solid = solid_of(prism(5));
  const auto c = solid.getFaceAt(1)->getLoopAt(0)->getCoedges();
  // c[1] ends where c[2] starts, but c[3] is listed next, so the run stops after two coedges. fill
  // takes those off the list and leaves the rest in their order.
  KORMDynamicArray<IGES_CoedgeTagHandle> remaining({c[0], c[1], c[3], c[4], c[2]});
  const auto unit = make_handle<IGES_RepairCoalescedUnit>();
  EXPECT_TRUE(unit->fill(remaining));
  EXPECT_THAT(unit->getCoedges(), ElementsAreArray({c[0], c[1]}));
  EXPECT_THAT(remaining, ElementsAreArray({c[3], c[4], c[2]}));
  EXPECT_EQ(unit->getStartVertex(), c[0]->startVertex());
  EXPECT_EQ(unit->getEndVertex(), c[1]->endVertex());
  KORMDynamicArray<IGES_CoedgeTagHandle> none;
  // With no coedge to start from there is no run, and fill says so by its answer.
  EXPECT_FALSE(make_handle<IGES_RepairCoalescedUnit>()->fill(none));
}

TEST_F(Repair, PutsARingListedOutOfOrderBackInOrderWithoutMovingAVertex) {
  Iges_SolidBody& solid = solid_of(prism(5));
  const IGES_LoopTagHandle loop = solid.getFaceAt(1)->getLoopAt(0);
  const auto c = loop->getCoedges();
  const KORMPoint3D first_corner = *c[0]->startVertex()->point();
  // This order falls into three runs: c[0] c[1], then c[3] c[4], then c[2].
  loop->setCoedgeVector({{c[0], c[1], c[3], c[4], c[2]}});

  IGES_RepairCoalesceLoop context(loop);
  ASSERT_FALSE(context.isClosed());
  context.repair();
  // The ring is the old one read from c[3] instead of c[0]. A loop has no fixed first coedge, so
  // the order around it is what counts.
  EXPECT_THAT(loop->coedges(), ElementsAreArray({c[3], c[4], c[0], c[1], c[2]}));
  expect_sound(*loop);
  EXPECT_THAT(*c[0]->startVertex()->point(), IsAt(first_corner.x, first_corner.y, first_corner.z));
}

// Each loop that fails is reported, in the order of the faces.
TEST_F(Repair, RefusesALoopThatItWouldTakeApartAndGoesOnWithTheNext) {
  Iges_SolidBody& solid = solid_of(prism(4));
  // The top face's ring with an open run beside its closed one, and further on a run that ends at no vertex.
  const IGES_LoopTagHandle top = solid.getFaceAt(1)->getLoopAt(0);
  const auto ring = top->getCoedges();
  KORMDynamicArray<IGES_CoedgeTagHandle> with_stray = ring;
  with_stray.add(solid.getFaceAt(0)->getLoopAt(0)->getCoedgeAt(0));
  top->setCoedgeVector(with_stray);
  IGES_EdgeTag& edge = *solid.getFaceAt(3)->getLoopAt(0)->getCoedgeAt(1)->edge();
  edge.getEndVertex()->removeEdge(&edge);
  edge.setEndVertex({});

  EXPECT_FALSE(IGES_RepairCoedge(&solid).repairSolidLoops());
  // The top is face 1 and its loop is reported first. The loose edge is used by two faces, so its
  // error may come more than once.
  EXPECT_THAT(log.text, testing::MatchesRegex("Error during coedge repair : Unsupported_Operation\n"
                                              "(Error during coedge repair : Malformed_Data\n)+"));
  EXPECT_THAT(top->coedges(), ElementsAreArray(with_stray));
}

TEST_F(Repair, RefusesARunThatEndsAtNoVertex) {
  Iges_SolidBody& solid = solid_of(prism(4));
  IGES_EdgeTag& edge = *solid.getFaceAt(2)->getLoopAt(0)->getCoedgeAt(0)->edge();
  edge.getEndVertex()->removeEdge(&edge);
  edge.setEndVertex({});
  solid.refineTopology();
  EXPECT_THAT(log.text, HasSubstr("Error during coedge repair : Malformed_Data\n"));
}

TEST_F(Repair, RefusesALoneEdgeWithoutACurveBeforeItChangesAnything) {
  Iges_SolidBody& solid = solid_of(prism(4));
  const IGES_LoopTagHandle loop = solid.getFaceAt(1)->getLoopAt(0);
  const IGES_VertexTagHandle from = loop->getCoedgeAt(0)->startVertex(), to = loop->getCoedgeAt(0)->endVertex();
  const KORMPoint3D from_point = *from->point(), to_point = *to->point();
  const auto edge = make_handle<IGES_EdgeTag>();
  edge->setStartVertex(from);
  edge->setEndVertex(to);
  const auto lone = make_handle<IGES_CoedgeTag>();
  lone->setEdge(edge);
  // One run with two different end vertices: the loop is open, and the only gap to close is
  // between the run's own end and start.
  loop->setCoedgeVector({{lone}});

  IGES_RepairCoalesceLoop context(loop);
  ASSERT_FALSE(context.isClosed());
  // The context lets the exception out to its caller. The checks after it hold the loop, the
  // edge's ends and both points to their old values.
  EXPECT_THROW(context.repair(), Gk_Exception);
  EXPECT_THAT(loop->coedges(), ElementsAreArray({lone}));
  EXPECT_EQ(edge->getStartVertex(), from);
  EXPECT_EQ(edge->getEndVertex(), to);
  EXPECT_THAT(*from->point(), IsAt(from_point.x, from_point.y, from_point.z));
  EXPECT_THAT(*to->point(), IsAt(to_point.x, to_point.y, to_point.z));
}

TEST(RepairGeometry, SpheresAboutJunctionsAndTheirOverlap) {
  const Gk_Ellipsoid3Def unit = iges_repair_make_sphere({}, 1);
  EXPECT_EQ(unit.equator().majorRadius(), 1);
  // Two spheres of radius 1 still overlap with their centres just under 2 + FuzzPos apart; at that
  // distance itself they no longer do.
  const double apart = 2 + Gk_Def::FuzzPos;
  EXPECT_FALSE(iges_repair_spheres_overlap(unit, iges_repair_make_sphere({apart, 0, 0}, 1)));
  EXPECT_TRUE(iges_repair_spheres_overlap(unit, iges_repair_make_sphere({apart - 1e-9, 0, 0}, 1)));
}

// A use of a run of one straight coedge between two vertices.
IGES_RepairCoalescedUnitRefHandle use_between(const IGES_VertexTagHandle& start, const IGES_VertexTagHandle& end,
                                              std::vector<IGES_CoedgeTagHandle>& keep) {
  const auto edge = make_handle<IGES_EdgeTag>();
  edge->setStartVertex(start);
  edge->setEndVertex(end);
  // The caller's list keeps the coedge alive beyond this function.
  keep.push_back(make_handle<IGES_CoedgeTag>());
  keep.back()->setEdge(edge);
  const auto unit = make_handle<IGES_RepairCoalescedUnit>();
  KORMDynamicArray<IGES_CoedgeTagHandle> remaining({keep.back()});
  unit->fill(remaining);
  return make_handle<IGES_RepairCoalescedUnitRef>(unit, false);
}

TEST(RepairJunction, ItsSphereLeansTowardsTheVertexWithMoreEdges) {
  std::vector<IGES_CoedgeTagHandle> coedges;
  // make_handle runs once here, so the four slots start out with one and the same edge. Slots 1 to
  // 3 get edges of their own before a vertex takes them, which gives `busy` three different edges.
  std::vector<IGES_EdgeTagHandle> edges(4, make_handle<IGES_EdgeTag>());
  const auto far = make_handle<IGES_VertexTag>(nullptr, KORMPoint3D(9, 9, 9));
  const auto busy = make_handle<IGES_VertexTag>(edges[0], KORMPoint3D(0, 0, 0));
  for (int i = 1; i < 3; ++i) busy->setEdge(edges[i] = make_handle<IGES_EdgeTag>());
  const auto lone = make_handle<IGES_VertexTag>(edges[3] = make_handle<IGES_EdgeTag>(), KORMPoint3D(4, 0, 0));

  // The junction lies between the end of the first use and the start of the second, here `busy`
  // and `lone`; `far` just supplies the outer ends.
  const IGES_RepairCoalesceJunction gap(use_between(far, busy, coedges), use_between(lone, far, coedges));
  const Gk_Ellipsoid3Def sphere = gap.toleranceSphere();
  // Three edges at x = 0 and one at x = 4 give (3 * 0 + 1 * 4) / 4 = 1. The edges made by
  // use_between do not enter these counts.
  EXPECT_THAT(sphere.center(), IsAt(1, 0, 0));
  // The farther vertex is `lone`, 4 - 1 = 3 away from the centre, and the margin of 2 * FuzzPos is
  // added to that.
  EXPECT_DOUBLE_EQ(sphere.equator().majorRadius(), 3 + 2 * Gk_Def::FuzzPos);

  const IGES_RepairCoalesceJunction joint(use_between(far, busy, coedges), use_between(busy, far, coedges));
  EXPECT_THAT(joint.toleranceSphere().center(), IsAt(0, 0, 0));
  EXPECT_DOUBLE_EQ(joint.toleranceSphere().equator().majorRadius(), 2 * Gk_Def::FuzzPos);

  const auto bare = make_handle<IGES_VertexTag>(edges[3], KORMPoint3D(5, 0, 0));
  // Its one edge is taken away again, leaving a count of 0. A single vertex without edges is
  // enough for the sphere to be refused, although `lone` still has one.
  bare->removeEdge(edges[3]);
  const IGES_RepairCoalesceJunction without_edges(use_between(far, bare, coedges), use_between(lone, far, coedges));
  EXPECT_THROW(without_edges.toleranceSphere(), Gk_Exception);
}

TEST_F(Repair, MergingReattachesBothEndsOfAnEdgeThatStartsAndEndsAtTheMergedVertex) {
  Iges_SolidBody& solid = solid_of(prism(4));
  // The context serves just to reach mergeVertices; the vertices and edges below are not part of
  // its loop.
  IGES_RepairCoalesceLoop context(solid.getFaceAt(0)->getLoopAt(0));
  const auto loop_edge = make_handle<IGES_EdgeTag>(), other = make_handle<IGES_EdgeTag>();
  const auto survivor = make_handle<IGES_VertexTag>(other, KORMPoint3D(0, 0, 0));
  survivor->setEdge(make_handle<IGES_EdgeTag>());
  const auto merged = make_handle<IGES_VertexTag>(loop_edge, KORMPoint3D(1, 0, 0));
  loop_edge->setStartVertex(merged);
  loop_edge->setEndVertex(merged);

  context.mergeVertices(merged, survivor, iges_repair_make_sphere({0.5, 0, 0}, 1));
  EXPECT_EQ(loop_edge->getStartVertex(), survivor);
  EXPECT_EQ(loop_edge->getEndVertex(), survivor);
  EXPECT_EQ(merged->getNumberOfEdges(), 0);
  // Two edges of its own plus loop_edge, which counts once although both of its ends moved here.
  EXPECT_EQ(survivor->getNumberOfEdges(), 3);
  // The point comes from the sphere handed in. Weighted by two edges and one it would have been at
  // 1/3.
  EXPECT_THAT(*survivor->point(), IsAt(0.5, 0, 0));
}

TEST(RepairSenses, AnEdgeIsSameSenseWhenTwoMoreOfItsUsesRunOneWay) {
  // What decides is the number of uses one way less those the other way: 0 or 1 is no, 2 is yes,
  // and 3 throws. Two forward and one back make 1, so that edge is not same-sense.
  const struct {
    std::vector<bool> senses;
    bool same_sense;
    bool refused;
  } cases[] = {
      {{}, false, false},
      {{true}, false, false},
      {{true, false}, false, false},
      {{true, true}, true, false},
      {{true, true, false}, false, false},
      {{true, true, true}, false, true},
  };
  for (const auto& [senses, same_sense, refused] : cases) {
    const auto edge = make_handle<IGES_EdgeTag>(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0), nullptr, false);
    std::vector<IGES_CoedgeTagHandle> coedges;
    for (const bool sense : senses) {
      coedges.push_back(make_handle<IGES_CoedgeTag>());
      coedges.back()->setEdge(edge);
      coedges.back()->setSense(sense);
    }
    // The uses form a ring through their partners, and a single coedge is its own partner. The
    // edge is given just the first one, so the others are reached by going round.
    for (std::size_t i = 0; i < coedges.size(); ++i) coedges[i]->setPartner(coedges[(i + 1) % coedges.size()]);
    if (!coedges.empty()) edge->setCoedge(coedges.front());
    if (refused)
      EXPECT_THROW(iges_repair_edge_has_same_sense(edge), Gk_Exception);
    else
      EXPECT_EQ(iges_repair_edge_has_same_sense(edge), same_sense) << senses.size();
  }
}

}  // namespace
}  // namespace kriges::test
