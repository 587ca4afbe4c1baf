/*
 * Builds edges, vertices and coedges by hand and checks how they find, share and let go of one
 * another. Edges made from bare coordinates meet in one vertex through registries that last until
 * they are reset, while edges read from an edge list meet where they name the same point object.
 * Vertices list the edges that end at them, and an edge keeps its coedges in a ring; neither list
 * keeps its members alive, so several tests drop handles in a set order and look at what remains.
 */
#include "entities/brep/iges_edgelist_504.h"
#include "entities/curves/iges_copsdata_106.h"
#include "entities/curves/iges_line_110.h"
#include "entities/iges_curve.h"
#include "tests/topology/tag_fixture.h"

namespace kriges::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

IGES_EdgeTagHandle straight_edge(const iges_genpoint3& start, const iges_genpoint3& end) {
  return make_handle<IGES_EdgeTag>(start, end, nullptr, false);
}

class Edge : public TagTest {
 protected:
  // Two edges from the origin; the second ends at another point object with the first one's coordinates.
  iges_edgelist_504Handle edge_list() {
    const double line = file.add("110,0,0,0,1,0,0");
    const double vertices = file.add("502,3,0,0,0,1,0,0,1,0,0", {.form = 1});
    // After the count, an edge takes five numbers: its curve, then a vertex list and a one-based
    // index for its start, and the same pair for its end. Edge 1 runs from vertex 1 to vertex 2
    // and edge 2 from vertex 1 to vertex 3, both on the one line.
    const int list = file.add(504, {2, line, vertices, 1, vertices, 2, line, vertices, 1, vertices, 3}, {.form = 1});
    return ScannedFile(file).read<iges_edgelist_504>(list);
  }

  // The index is one-based. An orientation of 1 runs along the edge and 0 against it.
  static IGES_CoedgeTagHandle use(const iges_edgelist_504Handle& list, int index, int orientation) {
    return make_handle<IGES_CoedgeTag>(iges_curveHandle(), nullptr, list, index, orientation, nullptr);
  }
};

TEST_F(Edge, SharesVerticesByPositionUntilTheRegistriesAreReset) {
  const auto first = straight_edge({0, 0, 0}, {1, 0, 0});
  // This start is 4e-7 away from the end of the first edge, so the two share a vertex; the next
  // edge starts 2e-6 away and gets its own.
  const auto touching = straight_edge({1.0000004, 0, 0}, {2, 0, 0});
  const auto apart = straight_edge({1, 0.000002, 0}, {3, 0, 0});
  reset_registries();
  const auto later = straight_edge({1, 0, 0}, {4, 0, 0});

  EXPECT_THAT(first->end_vertex()->getIncidentEdges(), ElementsAre(first, touching));
  EXPECT_NE(apart->start_vertex(), first->end_vertex());
  EXPECT_NE(later->start_vertex(), first->end_vertex());
}

TEST_F(Edge, LeavesItsVerticesWhenItDiesOrTakesAnotherCurve) {
  auto dying = straight_edge({0, 0, 0}, {1, 0, 0});
  const auto moving = straight_edge({0, 0, 0}, {0, 1, 0});
  // Both ends of this edge are at the origin, yet the vertex lists it once.
  const auto closed = straight_edge({0, 0, 0}, {0, 0, 0});
  const IGES_VertexTagHandle origin = closed->getStartVertex();
  // The vertex already lists this edge, so setting it again neither repeats the entry nor changes
  // the order.
  origin->setEdge(moving);
  EXPECT_THAT(origin->getIncidentEdges(), ElementsAre(dying, moving, closed));

  // This handle is the last one to the edge, so the edge dies here and drops out of the list of
  // its vertex.
  dying.reset();
  const iges_curveHandle line = make_handle<iges_line_110>(iges_genpoint3(5, 0, 0), iges_genpoint3(6, 0, 0));
  // A new curve given this way takes the edge to vertices at the curve's ends, so the edge leaves
  // the origin.
  moving->setCurve(make_handle<IGES_CurveTag>(line, false, false));

  EXPECT_THAT(origin->getIncidentEdges(), ElementsAre(closed));
  EXPECT_THAT(*moving->start_vertex()->point(), IsAt(5, 0, 0));
  // The result tells whether the edge was listed. One call is enough for the closed edge, though
  // it both starts and ends here.
  EXPECT_FALSE(origin->removeEdge(moving));
  EXPECT_TRUE(origin->removeEdge(closed));
  EXPECT_EQ(origin->getNumberOfEdges(), 0);
}

TEST_F(Edge, TheRegistryFindsAVertexWithinAMillionthOfItsPlaceOrByItsPointObject) {
  IGES_VertexRefMap registry;
  const auto first = make_handle<IGES_VertexTag>(nullptr, iges_genpoint3(1, 0, 0));
  const auto second = make_handle<IGES_VertexTag>(nullptr, iges_genpoint3(2, 0, 0));
  registry.addVertex(iges_genpoint3(1, 0, 0), first);
  EXPECT_EQ(registry.getVertex(iges_genpoint3(1.0000005, 0, -0.0)), first);
  // A difference of exactly 1e-6 is already a miss; the 5e-7 above was a hit.
  EXPECT_FALSE(registry.getVertex(iges_genpoint3(1, 0, 1e-6)));
  // A second vertex near the first one takes its place, and the place stays where the first one put it.
  registry.addVertex(iges_genpoint3(1.0000009, 0, 0), second);
  // The query is 5e-7 from x = 1 but 1.4e-6 from x = 1.0000009, so it can find the second vertex
  // only if that vertex is kept under the first one's place.
  EXPECT_EQ(registry.getVertex(iges_genpoint3(0.9999995, 0, 0)), second);

  const auto point = make_handle<iges_genpoint3>(1, 0, 0), twin = make_handle<iges_genpoint3>(1, 0, 0);
  registry.addVertex(point, first);
  EXPECT_EQ(registry.getVertex(point), first);
  // A lookup by handle goes by the object and not by its coordinates: a vertex is registered at
  // this very place, and still the twin finds none.
  EXPECT_FALSE(registry.getVertex(twin));
  registry.reset();
  EXPECT_FALSE(registry.getVertex(point));
  EXPECT_FALSE(registry.getVertex(iges_genpoint3(1, 0, 0)));
}

// Tolerance makes the order of positions intransitive, so which of two near vertices a point finds depends on the
// search: the registry's is its tree's, whether or not a third vertex has come.
TEST_F(Edge, TheRegistryMatchesAPointNearTwoVerticesAsItsTreeDoes) {
  struct Case {
    double second_z, query_z;
    bool finds_second;
  };
  // Each query lies 0.75e-6 from both vertices, so both match. The one with the lower z is found:
  // the second at -1.5e-6 in the first case, the first at 0 in the other.
  for (const Case& near : {Case{-1.5e-6, -0.75e-6, true}, Case{1.5e-6, 0.75e-6, false}}) {
    for (const bool third : {false, true}) {
      IGES_VertexRefMap registry;
      const auto first = make_handle<IGES_VertexTag>(nullptr, iges_genpoint3(0, 0, 0));
      const auto second = make_handle<IGES_VertexTag>(nullptr, iges_genpoint3(0, 0, near.second_z));
      const auto far = make_handle<IGES_VertexTag>(nullptr, iges_genpoint3(5, 0, 0));
      registry.addVertex(iges_genpoint3(0, 0, 0), first);
      registry.addVertex(iges_genpoint3(0, 0, near.second_z), second);
      if (third) registry.addVertex(iges_genpoint3(5, 0, 0), far);
      EXPECT_EQ(registry.getVertex(iges_genpoint3(0, 0, near.query_z)), near.finds_second ? second : first);
      EXPECT_EQ(registry.entry(KORMPoint3D(0, 0, near.query_z)), near.finds_second ? second : first);
      EXPECT_EQ(registry.getVertex(iges_genpoint3(5, 0, 0)), third ? far : IGES_VertexTagHandle());
      // At its own place the second vertex is the only match, since the first is 1.5e-6 away.
      EXPECT_EQ(registry.getVertex(iges_genpoint3(0, 0, near.second_z)), second);
    }
  }
}

TEST_F(Edge, AVertexMadeFromAnEntityKeepsOnlyAPoint) {
  file.add("116,1,2,3,0");
  file.add("110,0,0,0,1,0,0");
  const Entities roots = read_roots(file);
  // The first root is a point and the second a line. The vertex keeps the point as its entity, but
  // getPoint stays empty even then.
  EXPECT_EQ(make_handle<IGES_VertexTag>(roots[0])->getIGESEntity(), roots[0]);
  EXPECT_FALSE(make_handle<IGES_VertexTag>(roots[1])->getIGESEntity());
  EXPECT_FALSE(make_handle<IGES_VertexTag>(roots[0])->getPoint());
}

TEST_F(Edge, ALoneVertexCountsItsNullEdge) {
  const auto dot = make_handle<IGES_VertexTag>(nullptr, iges_genpoint3(1, 2, 3));
  const auto edge = straight_edge({0, 0, 0}, {1, 0, 0});
  dot->setEdge(edge);
  // The null edge given at construction holds index 0, so the first real edge is at index 1 and
  // index 2 is past the end, which yields a null handle.
  EXPECT_THAT(dot->getIncidentEdges(), ElementsAre(IGES_EdgeTagHandle(), edge));
  EXPECT_EQ(dot->getEdgeAt(1), edge);
  EXPECT_FALSE(dot->getEdgeAt(2));
}

TEST_F(Edge, UsesOfOneListEntryShareTheEdgeAndPointObjectsTheVertex) {
  const iges_edgelist_504Handle list = edge_list();
  const CapturedLog log;
  const auto forward = use(list, 1, 1), backward = use(list, 1, 0), other = use(list, 2, 1);

  EXPECT_THAT(forward->edge()->getCoedges(), ElementsAre(forward, backward));
  // The use made second finds the first as its partner. The use of entry 2 has none, although its
  // curve is the same line.
  EXPECT_EQ(backward->getPartner(), forward);
  EXPECT_FALSE(other->getPartner());
  // Run backward, edge 1 ends at vertex 1, where edge 2 starts. The far ends, vertices 2 and 3,
  // have equal coordinates but stay apart because they are separate point objects.
  EXPECT_EQ(other->startVertex(), backward->endVertex());
  EXPECT_NE(other->endVertex(), forward->endVertex());
  // A reversed use negates the parameter, so a forward domain of [a, b] becomes [-b, -a].
  EXPECT_EQ(backward->getDomain().low(), -forward->getDomain().high());
  EXPECT_THAT(log.text, IsEmpty());

  // Entry 2 now has two uses of the same orientation, which draws a warning; the opposite pair
  // above drew none.
  const auto repeated = use(list, 2, 1);
  EXPECT_EQ(log.text, "Warning: Coedge and its partner have the same sense, EdgeList index 2....\n");

  // A use may bring a parameter-space curve of its own.
  const iges_curveHandle line = make_handle<iges_line_110>(iges_genpoint3(0, 0, 0), iges_genpoint3(1, 0, 0));
  EXPECT_EQ(make_handle<IGES_CoedgeTag>(line, nullptr, list, 1, 1, nullptr)->getIGESEntity(), line);
}

TEST_F(Edge, ItsRingTakesFurtherUsesBetweenReversedOnesAndClosesOverThoseThatDie) {
  const iges_edgelist_504Handle list = edge_list();
  auto first = use(list, 1, 0), second = use(list, 1, 0), third = use(list, 1, 1), fourth = use(list, 1, 1);
  const IGES_EdgeTagHandle edge = first->getEdge();
  // Made with orientations 0, 0, 1, 1, the uses stand in the ring as 0, 1, 0, 1: the third went in
  // between the two reversed ones.
  EXPECT_THAT(edge->getCoedges(), ElementsAre(first, third, second, fourth));

  first.reset();
  EXPECT_THAT(edge->getCoedges(), ElementsAre(third, second, fourth));
  fourth.reset();
  second.reset();
  EXPECT_THAT(edge->getCoedges(), ElementsAre(third));
  // A coedge alone in the ring has no partner; it is not its own.
  EXPECT_FALSE(third->getPartner());
  third.reset();
  EXPECT_EQ(edge->getNumberOfCoedges(), 0);
}

TEST_F(Edge, OverACurveEndsAtItsEndsAndMovesWithIt) {
  file.add("100,0,0,0,1,0,-1,0");
  const iges_curveHandle arc = handle_cast<iges_curve>(root());
  const auto edge = make_handle<IGES_EdgeTag>(arc, false);
  EXPECT_THAT(*edge->start_vertex()->point(), IsAt(1, 0, 0));
  EXPECT_THAT(*edge->end_vertex()->point(), IsAt(-1, 0, 0));
  EXPECT_EQ(IGES_CurveTag::getTagPointer(edge->getCurve()), edge->curve());
  EXPECT_EQ(edge->getIGESInfo(), iges_ent_infoHandle(arc));

  KORMBox3D box;
  EXPECT_EQ(edge->GetBoundingBox(box), KORIResult::Ok);
  // The half circle passes through (0, 1, 0), above both of its ends, so this height comes from
  // the curve and not from the vertices.
  EXPECT_THAT(box.high(), IsAt(1, 1, 0));
  EXPECT_EQ(make_handle<IGES_EdgeTag>()->GetBoundingBox(box), KORIResult::Failure);

  // The curve moves; the vertices, which other edges may share, are the owner's to move.
  edge->apply(KORMMorph3D(KORMPoint3D(0, 0, 5)));
  EXPECT_THAT(edge->curve()->eval(edge->getDomain().low()), IsAt(1, 0, 5));
  EXPECT_THAT(*edge->start_vertex()->point(), IsAt(1, 0, 0));
}

TEST_F(Edge, TakesACurveWithoutMovingItsVerticesAndCopiousDataAsASpline) {
  const int points = file.add("106,2,3,0,0,0,1,0,0,1,1,0", {.form = 12});
  iges_curveHandle curve = ScannedFile(file).read<iges_copsdata_106_form12>(points);
  const auto edge = straight_edge({5, 0, 0}, {6, 0, 0});
  const IGES_VertexTagHandle start = edge->getStartVertex();

  edge->setIgesCurve(curve);
  // The call replaces the caller's handle: it held copious data and now holds the spline that the
  // edge reports as its entity.
  EXPECT_EQ(curve->entity_id(), 126);
  EXPECT_EQ(edge->getIGESEntity(), curve);
  EXPECT_EQ(edge->getStartVertex(), start);
  // Unlike setCurve, this leaves the vertices alone even where they no longer lie on the curve,
  // which runs from (0, 0, 0) to (1, 1, 0).
  EXPECT_THAT(*start->point(), IsAt(5, 0, 0));
  EXPECT_THAT(edge->curve()->eval(edge->getDomain().high()), IsAt(1, 1, 0));
}

TEST_F(Edge, ACoedgeBetweenCoincidentPointsIsNotValidAndNotLinked) {
  const auto coedge = [](const iges_genpoint3& end, IGES_CoedgeTag* previous) {
    return make_handle<IGES_CoedgeTag>(iges_genpoint3(0, 0, 0), end, make_handle<iges_genpoint2>(0, 0),
                                       make_handle<iges_genpoint2>(0, 2), nullptr, previous, false);
  };
  const auto first = coedge({1, 0, 0}, nullptr);
  // Its parameter points are still two units apart; the equal model points alone make it invalid.
  // It then gets no edge, and the coedge before it gets no successor.
  const auto collapsed = coedge({0, 0, 0}, first);

  EXPECT_EQ(first->getEndPoint(), KORMPoint2D(0, 2));
  EXPECT_FALSE(collapsed->isCoedgeValid());
  EXPECT_FALSE(collapsed->getEdge());
  EXPECT_FALSE(first->getNext());
}

}  // namespace
}  // namespace kriges::test
