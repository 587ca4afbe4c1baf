/*
 * Tests the topology checker itself, by breaking sound topology on purpose and reading the faults
 * it reports. Each test builds a body or face from the fixture's file, changes tags in memory and
 * runs topology_faults again. The checks before the damage matter as much as those after it, as
 * they tie a reported fault to the change.
 */
#include "tests/support/topology_check.h"

#include <functional>

#include "tests/support/solid_fixture.h"
#include "tests/topology/tag_fixture.h"
#include "topology/bodies/body_tag.h"
#include "topology/coedge_tag.h"
#include "topology/face_tag.h"

namespace kriges::test {
namespace {

using Checker = TagTest;
using testing::HasSubstr;
using testing::IsEmpty;

// The checker finds each kind of fault that it looks for, in a prism whose built topology is damaged one way.
TEST_F(Checker, FindsEveryKindOfFault) {
  struct Case {
    const char* name;
    std::function<void(IGES_BodyTag&)> damage;
    const char* fault;
  };
  const auto coedge = [](IGES_BodyTag& body, int face, int index) {
    return body.getFaceAt(face)->getLoopAt(0)->getCoedgeAt(index);
  };
  const std::vector<Case> cases = {
      {"a ring that skips a coedge", [&](IGES_BodyTag& body) { coedge(body, 0, 0)->setNext(coedge(body, 0, 2).get()); },
       "is not followed in the ring as in the list"},
      {"a partner of another edge",
       [&](IGES_BodyTag& body) { coedge(body, 0, 0)->setPartner(coedge(body, 1, 1).get()); },
       "has a coedge of another edge in its ring"},
      {"an edge that forgets a use",
       [&](IGES_BodyTag& body) {
         // The edge is left with the partner alone in its ring while this use still refers to the
         // edge: one use found where the loops show two.
         const IGES_CoedgeTagHandle use = coedge(body, 0, 0);
         use->edge()->setCoedge(use->partner());
         use->partner()->setPartner(nullptr);
       },
       "that is not its 2 uses"},
      {"a vertex moved away",
       [&](IGES_BodyTag& body) { body.getEdgeAt(0)->start_vertex()->apply(KORMMorph3D(KORMPoint3D(0, 0, 1))); },
       "whose vertices are not at the ends of its curve"},
      {"a curve moved off its faces",
       [&](IGES_BodyTag& body) { body.getEdgeAt(0)->curve()->apply(KORMMorph3D(KORMPoint3D(3, 4, 12))); },
       "off its face's surface"},
  };
  add_solid(file, prism(4));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new body for each case keeps one case's damage out of the next.
    const auto body = make_handle<IGES_BodyTag>(read_roots(file));
    body->Preprocess();
    ASSERT_THAT(topology_faults(*body), IsEmpty());
    c.damage(*body);
    // One change can cause several faults, as a moved vertex does for every edge that ends there,
    // so the expected one need only be among them.
    EXPECT_THAT(topology_faults(*body), testing::Contains(HasSubstr(c.fault)));
  }
}

// A coedge may lack its edge only where it has no curve to make one from: no model-space curve, and no
// parameter-space curve that gives a curve on the surface.
TEST_F(Checker, FaultsAMissingEdgeOnlyWhereOneCouldBeMade) {
  const Entry part{.status = dependent};
  const int plane = file.add("108,0,0,1,0,0,0,0,0,0", part);
  // The circle is given as the parameter-space curve, with 0 for the model-space one, so the edge
  // asserted below was made from the former.
  const int rim = file.add("100,0,0,0,1,0,1,0", part);
  file.add(144, {1.0 * plane, 1, 0, 1.0 * file.add(142, {0, 1.0 * plane, 1.0 * rim, 0, 1}, part)});
  const IGES_FaceTagHandle face = face_over(root());
  IGES_LoopTag& loop = *face->getLoopAt(0);
  ASSERT_EQ(loop.getNumberOfCoedges(), 1);
  // This handle keeps the coedge and its curve for later, when the loop's list no longer holds it.
  const IGES_CoedgeTagHandle made = loop.getCoedgeAt(0);
  ASSERT_TRUE(made->getEdge().IsValid());

  const auto bare = make_handle<IGES_CoedgeTag>(KORMSequenceBaseCurveHandle(), KORMSequenceBaseCurveHandle(), &loop,
                                                nullptr, /*sense=*/true, /*make_g1=*/false);
  // A lone coedge is its own neighbour; a ring left open would add a fault of its own.
  bare->setPrev(bare.get());
  IGES_LoopTag::Coedges coedges;
  coedges.add(bare);
  loop.setCoedgeVector(coedges);
  EXPECT_THAT(topology_faults(*face), IsEmpty());
  bare->setPCurve(made->getPCurve());
  // Exactly one fault is expected, and its text counts coedges from 1, so this is index 0.
  EXPECT_THAT(topology_faults(*face), testing::ElementsAre(HasSubstr("coedge 1: has no edge")));
}

// A gap is a fault only beyond what is allowed.
TEST_F(Checker, AllowsWhatItIsTold) {
  add_solid(file, prism(4));
  const auto body = make_handle<IGES_BodyTag>(read_roots(file));
  body->Preprocess();
  body->getEdgeAt(0)->start_vertex()->apply(KORMMorph3D(KORMPoint3D(0, 0, 0.5)));
  EXPECT_THAT(topology_faults(*body), testing::Not(IsEmpty()));
  // The gap allows the shift of 0.5 with a little room for rounding, while the surface tolerance
  // stays tight: a displaced vertex counts as a gap only.
  EXPECT_THAT(topology_faults(*body, {.gap = 0.5 + 1e-9, .off_surface = 1e-6}), IsEmpty());
}

}  // namespace
}  // namespace kriges::test
