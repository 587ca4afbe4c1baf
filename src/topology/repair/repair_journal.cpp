/*
 * Takes snapshots of topology tags and writes them back. Each keep appends the present state to
 * the list of its kind without looking for an earlier entry, so callers must call it before they
 * change the tag. undo thins each list to the earliest entry per tag, then restores faces, loops,
 * coedge senses, coedge links, edges and vertices in that order. The lists are emptied at the end,
 * which leaves the journal ready for use again.
 */
#include "topology/repair/repair_journal.h"

#include <algorithm>
#include <functional>

#include "topology/coedge_tag.h"
#include "topology/edge_tag.h"
#include "topology/face_tag.h"
#include "topology/loop_tag.h"
#include "topology/vertex_tag.h"

namespace kriges {

namespace {

// The first state kept of each tag, in the order they were first kept.
template <class State, class Tag>
std::vector<State> first_of_each(std::vector<State>& states, Tag State::*tag) {
  const auto key = [&](const State& state) { return (state.*tag).get(); };
  // Stability matters here: entries of one tag stay in the order they were kept, so unique, which
  // retains the first of equal neighbours, leaves the oldest state. A face kept as forward and
  // later as backward ends with forward alone.
  std::stable_sort(states.begin(), states.end(),
                   [&](const State& a, const State& b) { return std::less<>()(key(a), key(b)); });
  states.erase(
      std::unique(states.begin(), states.end(), [&](const State& a, const State& b) { return key(a) == key(b); }),
      states.end());
  return std::move(states);
}

}  // namespace

void RepairJournal::keep(IGES_FaceTag& face) { faces_.push_back({&face, face.isForward()}); }

void RepairJournal::keep(IGES_LoopTag& loop) { loops_.push_back({&loop, loop.coedges()}); }

void RepairJournal::keep(IGES_CoedgeTag& coedge) {
  coedges_.push_back({&coedge, coedge.isForward(), coedge.next(), coedge.previous()});
}

void RepairJournal::keep(IGES_EdgeTag& edge) { edges_.push_back({&edge, edge.getStartVertex(), edge.getEndVertex()}); }

void RepairJournal::keep(IGES_VertexTag& vertex) {
  // The point is copied, so a later setPoint cannot reach the kept value; a vertex without one is
  // kept as nullopt.
  const KORMPoint3D* point = vertex.point();
  vertices_.push_back({&vertex, point ? std::optional<KORMPoint3D>(*point) : std::nullopt, vertex.getIncidentEdges()});
}

void RepairJournal::keep_turned(IGES_FaceTag& face) {
  keep(face);
  for (const IGES_LoopTagHandle& loop : face.loops()) {
    keep(*loop);
    for (const IGES_CoedgeTagHandle& coedge : loop->coedges()) keep(*coedge);
  }
}

void RepairJournal::undo() {
  for (const FaceState& state : first_of_each(faces_, &FaceState::face)) state.face->setSense(state.forward);
  for (const LoopState& state : first_of_each(loops_, &LoopState::loop)) state.loop->setCoedgeVector(state.coedges);
  const std::vector<CoedgeState> coedges = first_of_each(coedges_, &CoedgeState::coedge);
  // Turning a coedge back turns its parameter-space curve back as well.
  for (const CoedgeState& state : coedges)
    if (state.coedge->isForward() != state.forward) state.coedge->reverse();
  // Links follow the senses, so that nothing done while reversing can disturb the links set here.
  undo_links(coedges);
  for (const EdgeState& state : first_of_each(edges_, &EdgeState::edge)) {
    state.edge->setStartVertex(state.start);
    state.edge->setEndVertex(state.end);
  }
  for (const VertexState& state : first_of_each(vertices_, &VertexState::vertex)) {
    if (state.point) state.vertex->setPoint(*state.point);
    for (const IGES_EdgeTagHandle& edge : state.vertex->getIncidentEdges()) state.vertex->removeEdge(edge);
    for (const IGES_EdgeTagHandle& edge : state.edges) state.vertex->setEdge(edge);
  }
  *this = {};
}

// Setting a link also links its target back where the target has no link that way yet. So every link is set first,
// then those that were empty are emptied again, among the coedges kept and the coedges that they pointed to, which
// the repair never changed.
void RepairJournal::undo_links(const std::vector<CoedgeState>& coedges) {
  // The binary search relies on the address order that first_of_each left.
  const auto kept = [&](const IGES_CoedgeTag* coedge) {
    const auto key = [](const CoedgeState& state) { return static_cast<const IGES_CoedgeTag*>(state.coedge.get()); };
    const auto found = std::lower_bound(
        coedges.begin(), coedges.end(), coedge,
        [&](const CoedgeState& state, const IGES_CoedgeTag* wanted) { return std::less<>()(key(state), wanted); });
    return found != coedges.end() && key(*found) == coedge;
  };
  // Gathered before any link is set, because a link back would fill the empty side and hide that
  // it was empty.
  std::vector<IGES_CoedgeTag*> without_previous, without_next;
  for (const CoedgeState& state : coedges) {
    if (state.next && !kept(state.next) && !state.next->previous()) without_previous.push_back(state.next);
    if (state.previous && !kept(state.previous) && !state.previous->next()) without_next.push_back(state.previous);
  }
  for (const CoedgeState& state : coedges) state.coedge->setNext(state.next);
  for (const CoedgeState& state : coedges) state.coedge->setPrev(state.previous);
  // If A had no next but B had A as previous, setting B's previous gives A a next again; this pass
  // empties it.
  for (const CoedgeState& state : coedges) {
    if (!state.next) state.coedge->setNext(nullptr);
    if (!state.previous) state.coedge->setPrev(nullptr);
  }
  for (IGES_CoedgeTag* coedge : without_previous) coedge->setPrev(nullptr);
  for (IGES_CoedgeTag* coedge : without_next) coedge->setNext(nullptr);
}

}  // namespace kriges
