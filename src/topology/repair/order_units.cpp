#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "korm/base/errors.h"
#include "topology/coedge_tag.h"
#include "topology/edge_tag.h"
#include "topology/face_tag.h"
#include "topology/loop_tag.h"
#include "topology/repair/order_rules.h"
#include "topology/repair/repair.h"

// The units of a shell on the tags themselves, by the rules of order_rules.h. A unit finds its own faces and edges in
// sets beside its lists. The lists that the operations are handed come afresh to each call, and a call makes one pass
// over what it is handed: the next face over the faces not yet placed, to know which remain, and the neighbours over
// the boundaries of the units. Taking an edge off the boundary keeps the order of the others, which the unit hands
// out as its list, so it moves those after it.

namespace {

using Faces = KORMDynamicArray<IGES_FaceTagHandle>;
using Edges = KORMDynamicArray<IGES_EdgeTagHandle>;
using Units = KORMDynamicArray<IGES_OrderCoalescedUnitHandle>;
// For each edge on the boundary of a unit of a list, the first unit that holds it.
using Holders = std::unordered_map<const IGES_EdgeTag*, IGES_OrderCoalescedUnitHandle>;

// Keeps the order of the rest.
void remove(Edges& edges, const IGES_EdgeTagHandle& edge) { edges.erase(std::find(edges.begin(), edges.end(), edge)); }

// The face of the first coedge of the edge, in ring order, whose face remains.
template <class Remains>
IGES_FaceTagHandle first_face_across(const IGES_EdgeTagHandle& edge, Remains&& remains) {
  for (const IGES_CoedgeTagHandle& coedge : edge->getCoedges())
    if (IGES_FaceTagHandle face = coedge->getFace(); face && remains(face)) return face;
  return {};
}

}  // namespace

namespace kriges {

// An exported unit as the rules see it, for growing with the faces not yet placed or for finding neighbours with the
// first holders of the edges. `Unit` is const for what only reads the unit.
template <class Unit>
struct TagUnit {
  Unit& unit;
  const std::unordered_set<const IGES_FaceTag*>* remaining = nullptr;
  const Faces* remaining_list = nullptr;
  const Holders* holders = nullptr;

  bool has_faces() const { return !unit.faces_.empty(); }
  bool has_boundary() const { return !unit.boundary_.empty(); }
  bool same_sense(const IGES_EdgeTagHandle& edge) const { return iges_repair_edge_has_same_sense(edge); }
  // The unit finds a boundary edge by the edge itself: its place is only whether it is there.
  int place_of(const IGES_EdgeTagHandle& edge) const { return unit.on_boundary_.contains(edge.get()) ? 0 : -1; }
  void enter(const IGES_EdgeTagHandle& edge, bool same_sense) const {
    unit.boundary_.add(edge);
    if (same_sense) unit.same_sense_.add(edge);
    unit.on_boundary_.emplace(edge.get(), same_sense);
  }
  void leave(const IGES_EdgeTagHandle& edge, int) const {
    const auto at = unit.on_boundary_.find(edge.get());
    if (at->second) remove(unit.same_sense_, edge);
    remove(unit.boundary_, edge);
    unit.on_boundary_.erase(at);
  }
  bool is_same_sense_edge(const IGES_EdgeTag* edge) const {
    const auto at = unit.on_boundary_.find(edge);
    return at != unit.on_boundary_.end() && at->second;
  }

  bool claim(const IGES_FaceTagHandle& face) const {
    if (!unit.holds_.insert(face.get()).second) return false;
    unit.faces_.add(face);
    return true;
  }
  template <class Visit>
  void for_each_tied_use(const IGES_FaceTag& face, Visit&& visit) const {
    for (const IGES_LoopTagHandle& loop : face.loops())
      for (const IGES_CoedgeTagHandle& coedge : loop->coedges())
        if (const IGES_CoedgeTag* partner = coedge->partner(); partner && partner != coedge.get())
          visit(coedge->edge() != nullptr, coedge->getEdge());
  }
  template <class Visit>
  void for_each_tied_use(const IGES_FaceTagHandle& face, Visit&& visit) const {
    for_each_tied_use(*face, visit);
  }
  template <class Visit>
  bool for_each_edge_of(const IGES_FaceTag& face, Visit&& visit) const {
    for (const IGES_LoopTagHandle& loop : face.loops())
      for (const IGES_CoedgeTagHandle& coedge : loop->coedges())
        if (const IGES_EdgeTag* edge = coedge->edge(); edge && visit(edge)) return true;
    return false;
  }
  template <class Visit>
  bool for_each_edge_of(const IGES_FaceTagHandle& face, Visit&& visit) const {
    return for_each_edge_of(*face, visit);
  }
  // Over a copy, which a merge of the unit into itself would change as it goes.
  template <class Visit>
  void for_each_boundary_edge(Visit&& visit) const {
    const Edges boundary = unit.boundary_;
    for (const IGES_EdgeTagHandle& edge : boundary) visit(edge);
  }
  IGES_OrderCoalescedUnitHandle first_other_holder(const IGES_EdgeTagHandle& edge) const {
    const auto at = holders->find(edge.get());
    return at == holders->end() ? IGES_OrderCoalescedUnitHandle() : at->second;
  }

  // Each call is given the faces anew, and may be given more than before: every edge is tried each time.
  template <class Accept>
  bool try_boundary_edges(Accept&& accept) const {
    for (const IGES_EdgeTagHandle& edge : unit.boundary_)
      if (accept(edge, is_same_sense_edge(edge.get()))) return true;
    return false;
  }
  bool first_remaining(IGES_FaceTagHandle& face) const {
    if (remaining_list->empty()) return false;
    face = remaining_list->front();
    return true;
  }
  bool face_across(const IGES_EdgeTagHandle& edge, IGES_FaceTagHandle& face) const {
    face = first_face_across(edge,
                             [&](const IGES_FaceTagHandle& candidate) { return remaining->contains(candidate.get()); });
    return static_cast<bool>(face);
  }

  void take_faces_of(const TagUnit<IGES_OrderCoalescedUnit>& other) const {
    const Faces faces = other.unit.faces_;
    for (const IGES_FaceTagHandle& face : faces) {
      unit.faces_.add(face);
      unit.holds_.insert(face.get());
    }
  }
};

}  // namespace kriges

using kriges::TagUnit;

bool IGES_OrderCoalescedUnit::nextFace(IGES_FaceTagHandle& face, const Faces& remaining) const {
  std::unordered_set<const IGES_FaceTag*> remains;
  for (const IGES_FaceTagHandle& candidate : remaining) remains.insert(candidate.get());
  return kriges::next_face(TagUnit<const IGES_OrderCoalescedUnit>{*this, &remains, &remaining}, face);
}

// The faces come in afresh and are searched: a single look across an edge cannot gain from a set of them.
IGES_FaceTagHandle IGES_OrderCoalescedUnit::findFaceAcross(const IGES_EdgeTagHandle& edge,
                                                           const Faces& remaining) const {
  return first_face_across(edge, [&](const IGES_FaceTagHandle& face) { return remaining.contains(face); });
}

bool IGES_OrderCoalescedUnit::addFace(const IGES_FaceTagHandle& face) {
  kriges::add_face(TagUnit<IGES_OrderCoalescedUnit>{*this}, face);
  return true;
}

namespace {

Holders first_holders(const Units& units, const IGES_OrderCoalescedUnit* unit) {
  Holders holders;
  for (const IGES_OrderCoalescedUnitHandle& holder : units)
    if (holder && holder.get() != unit)
      for (const IGES_EdgeTagHandle& edge : holder->getBoundaryEdges()) holders.try_emplace(edge.get(), holder);
  return holders;
}

}  // namespace

// The boundary lists each edge once, so a group meets each of its edges once.
KORMDynamicArray<IGES_OrderUnitNeighbours> IGES_OrderCoalescedUnit::findNeighbours(const Units& units) {
  KORMDynamicArray<IGES_OrderUnitNeighbours> groups;
  if (faces_.empty() || boundary_.empty()) return groups;
  const IGES_OrderCoalescedUnitHandle self(this);
  const Holders holders = first_holders(units, this);
  std::unordered_map<const IGES_OrderCoalescedUnit*, int> group_of;
  kriges::for_each_neighbour_edge(TagUnit<IGES_OrderCoalescedUnit>{*this, nullptr, nullptr, &holders},
                                  [&](const IGES_OrderCoalescedUnitHandle& neighbour, const IGES_EdgeTagHandle& edge) {
                                    const auto known = group_of.try_emplace(neighbour.get(), groups.count());
                                    if (known.second)
                                      groups.add({Edges({edge}), Units({self, neighbour})});
                                    else
                                      groups[known.first->second].sharedEdges.add(edge);
                                  });
  return groups;
}

bool IGES_OrderCoalescedUnit::merge(const IGES_OrderUnitNeighbours& group) {
  IGES_OrderCoalescedUnit& other = group.units[0] == this ? *group.units[1] : *group.units[0];
  kriges::merge(TagUnit<IGES_OrderCoalescedUnit>{*this}, TagUnit<IGES_OrderCoalescedUnit>{other});
  return true;
}

void IGES_OrderCoalescedUnit::reverse() {
  for (const IGES_FaceTagHandle& face : faces_) {
    face->setSense(!face->isForward());
    for (const IGES_LoopTagHandle& loop : face->loops()) loop->reverse();
  }
}
