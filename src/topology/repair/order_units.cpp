#include <algorithm>

#include "korm/base/errors.h"
#include "topology/coedge_tag.h"
#include "topology/edge_tag.h"
#include "topology/face_tag.h"
#include "topology/loop_tag.h"
#include "topology/repair/repair.h"

// The units of a shell on the tags themselves. Each list is searched from its start, which a caller that works
// through a shell of a few faces can afford; the repair of a solid numbers the tags instead (shell_orientation.cpp).

namespace {

using Faces = KORMDynamicArray<IGES_FaceTagHandle>;
using Edges = KORMDynamicArray<IGES_EdgeTagHandle>;

void remove(Edges& edges, const IGES_EdgeTag* edge) {
  edges.removeIf([&](const IGES_EdgeTagHandle& listed) { return listed.get() == edge; });
}

}  // namespace

bool IGES_OrderCoalescedUnit::nextFace(IGES_FaceTagHandle& face, const Faces& remaining) const {
  if (faces_.empty() || boundary_.empty()) {
    if (remaining.empty()) return false;
    face = remaining.front();
    return true;
  }
  for (const IGES_EdgeTagHandle& edge : boundary_) {
    if (same_sense_.contains(edge)) continue;
    const IGES_FaceTagHandle across = findFaceAcross(edge, remaining);
    if (across && !brings_same_sense_edge_inside(*across)) {
      face = across;
      return true;
    }
  }
  return false;
}

bool IGES_OrderCoalescedUnit::brings_same_sense_edge_inside(const IGES_FaceTag& face) const {
  for (const IGES_LoopTagHandle& loop : face.loops())
    for (const IGES_CoedgeTagHandle& coedge : loop->coedges())
      if (coedge->edge() && same_sense_.contains(coedge->getEdge())) return true;
  return false;
}

IGES_FaceTagHandle IGES_OrderCoalescedUnit::findFaceAcross(const IGES_EdgeTagHandle& edge,
                                                           const Faces& remaining) const {
  for (const IGES_CoedgeTagHandle& coedge : edge->getCoedges())
    if (IGES_FaceTagHandle face = coedge->getFace(); face && remaining.contains(face)) return face;
  return {};
}

bool IGES_OrderCoalescedUnit::addFace(const IGES_FaceTagHandle& face) {
  if (faces_.contains(face)) return true;
  faces_.add(face);
  for (const IGES_LoopTagHandle& loop : face->loops())
    for (const IGES_CoedgeTagHandle& coedge : loop->coedges()) {
      const IGES_CoedgeTag* partner = coedge->partner();
      if (!partner || partner == coedge.get()) continue;
      if (!coedge->edge()) Gk_ErrMgr::raise("Malformed_Data");  // a partner but no edge to share
      toggle_boundary(coedge->getEdge());
    }
  return true;
}

void IGES_OrderCoalescedUnit::toggle_boundary(const IGES_EdgeTagHandle& edge) {
  const bool same_sense = iges_repair_edge_has_same_sense(edge);
  if (!boundary_.contains(edge)) {
    boundary_.add(edge);
    if (same_sense) same_sense_.add(edge);
    return;
  }
  // A same-sense edge closing inside the unit: the faces around it cannot all agree.
  if (same_sense) Gk_ErrMgr::raise("Unknown_Error");
  remove(boundary_, edge);
  remove(same_sense_, edge);
}

KORMDynamicArray<IGES_OrderUnitNeighbours> IGES_OrderCoalescedUnit::findNeighbours(
    const KORMDynamicArray<IGES_OrderCoalescedUnitHandle>& units) {
  KORMDynamicArray<IGES_OrderUnitNeighbours> groups;
  if (faces_.empty() || boundary_.empty()) return groups;
  const IGES_OrderCoalescedUnitHandle self(this);
  for (const IGES_EdgeTagHandle& edge : boundary_) {
    const auto holder = std::find_if(units.begin(), units.end(), [&](const IGES_OrderCoalescedUnitHandle& unit) {
      return unit && unit != self && unit->boundary_.contains(edge);
    });
    // The edge's other uses lie in no unit of the list.
    if (holder == units.end()) Gk_ErrMgr::raise("Unknown_Error");
    const auto group = std::find_if(groups.begin(), groups.end(),
                                    [&](const IGES_OrderUnitNeighbours& known) { return known.units[1] == *holder; });
    if (group == groups.end())
      groups.add({Edges({edge}), KORMDynamicArray<IGES_OrderCoalescedUnitHandle>({self, *holder})});
    else if (!group->sharedEdges.contains(edge))
      group->sharedEdges.add(edge);
  }
  return groups;
}

bool IGES_OrderCoalescedUnit::merge(const IGES_OrderUnitNeighbours& group) {
  const IGES_OrderCoalescedUnitHandle other = group.units[0] == this ? group.units[1] : group.units[0];
  const Edges edges = other->boundary_;
  const Faces faces = other->faces_;
  for (const IGES_EdgeTagHandle& edge : edges) toggle_boundary(edge);
  faces_.append(faces);
  return true;
}

void IGES_OrderCoalescedUnit::reverse() {
  for (const IGES_FaceTagHandle& face : faces_) {
    face->setSense(!face->isForward());
    for (const IGES_LoopTagHandle& loop : face->loops()) loop->reverse();
  }
}
