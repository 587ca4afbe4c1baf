#pragma once

#include <gmock/gmock.h>

#include <ostream>

#include "entities/iges_entity.h"
#include "korm/base/events.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"
#include "tests/support/topology_check.h"
#include "topology/lump_tag.h"

inline void PrintTo(const KORMPoint3D& p, std::ostream* out) {
  *out << '(' << p.x << ", " << p.y << ", " << p.z << ')';
}

namespace kriges::test {

MATCHER_P3(IsAt, x, y, z, "") { return arg.IsWithinTolerance(KORMPoint3D(x, y, z)); }

class TagTest : public StartedEngine {
 protected:
  ~TagTest() override { reset_registries(); }

  // The file's one root.
  iges_entityHandle root() const {
    const Entities roots = read_roots(file);
    EXPECT_EQ(roots.count(), 1);
    return roots.valueAt(0);
  }

  // A face is checked once built, within what the file allows.
  IGES_FaceTagHandle face_over(const iges_entityHandle& entity) const {
    reset_registries();
    const auto face = make_handle<IGES_FaceTag>(entity, true);
    face->InitTrimFace();
    EXPECT_THAT(topology_faults(*face, allowed), testing::IsEmpty());
    return face;
  }

  IgesFile file;
  TopologyTolerances allowed;  // wider for a file that is damaged on purpose
};

// Where the coedges start, in their order.
inline std::vector<KORMPoint3D> corners_of(const IGES_LoopTag& loop) {
  std::vector<KORMPoint3D> corners;
  for (const IGES_CoedgeTagHandle& coedge : loop.coedges()) corners.push_back(*coedge->startVertex()->point());
  return corners;
}

// The list, the ring, the vertices and both curves of every coedge all tell the same story.
inline void expect_sound(const IGES_LoopTag& loop) {
  const int count = loop.getNumberOfCoedges();
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    const IGES_CoedgeTagHandle coedge = loop.getCoedgeAt(i), next = loop.getCoedgeAt((i + 1) % count);
    EXPECT_EQ(coedge->getNext(), next);
    EXPECT_EQ(next->getPrevious(), coedge);
    EXPECT_EQ(coedge->endVertex(), next->startVertex());
    EXPECT_THAT(coedge->edge()->getCoedges(), testing::Contains(coedge));
    if (!coedge->pcurve()) continue;

    const auto expect_at = [&](double t, const KORMPoint3D& p) {
      EXPECT_THAT(loop.face()->surface()->eval(coedge->GetPCurve()->eval(t)), IsAt(p.x, p.y, p.z));
    };
    const Gk_Domain domain = coedge->getDomain();
    expect_at(domain.low(), *coedge->startVertex()->point());
    expect_at(domain.high(), *coedge->endVertex()->point());
    if (const IGES_CurveTag* curve = coedge->edge()->curve())
      expect_at(domain.at(0.25), curve->eval(coedge->isForward() ? domain.at(0.25) : -domain.at(0.25)));
  }
}

}  // namespace kriges::test
