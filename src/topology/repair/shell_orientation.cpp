#include <algorithm>
#include <numeric>

#include "korm/base/errors.h"
#include "topology/bodies/solid_body.h"
#include "topology/coedge_tag.h"
#include "topology/face_tag.h"
#include "topology/loop_tag.h"
#include "topology/lump_tag.h"
#include "topology/repair/repair.h"
#include "topology/shell_tag.h"

namespace {

// Every coedge of the face that has a partner other than itself: the uses that tie the face to its neighbours.
template <class Visit>
void for_each_tied_coedge(const IGES_FaceTag& face, Visit&& visit) {
  for (const IGES_LoopTagHandle& loop : face.loops())
    for (const IGES_CoedgeTagHandle& coedge : loop->coedges())
      if (coedge->partner() && coedge->partner() != coedge.get()) visit(*coedge);
}

}  // namespace

bool IGES_RepairEdgeList::add(IGES_EdgeTag* edge) {
  if (!index_.emplace(edge, slots_.size()).second) return false;
  slots_.push_back(edge);
  return true;
}

bool IGES_RepairEdgeList::remove(const IGES_EdgeTag* edge) {
  const auto found = index_.find(edge);
  if (found == index_.end()) return false;
  slots_[found->second] = nullptr;
  index_.erase(found);
  if (slots_.size() > 2 * index_.size() + 16) compact();
  return true;
}

void IGES_RepairEdgeList::compact() {
  std::size_t kept = 0, cursor = 0;
  for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
    if (slot == cursor_) cursor = kept;
    if (IGES_EdgeTag* edge = slots_[slot]) {
      index_[edge] = kept;
      slots_[kept++] = edge;
    }
  }
  cursor_ = cursor_ >= slots_.size() ? kept : cursor;
  slots_.resize(kept);
}

IGES_EdgeTag* IGES_RepairEdgeList::at_cursor() {
  while (cursor_ < slots_.size() && !slots_[cursor_]) ++cursor_;
  return cursor_ < slots_.size() ? slots_[cursor_] : nullptr;
}

KORMDynamicArray<IGES_EdgeTagHandle> IGES_RepairEdgeList::edges() const {
  KORMDynamicArray<IGES_EdgeTagHandle> edges;
  for_each([&](IGES_EdgeTag* edge) { edges.add(edge); });
  return edges;
}

bool IGES_OrderCoalescedUnit::nextFace(IGES_FaceTagHandle& face, IGES_RepairShell& shell) {
  if (faces_.empty() || boundary_.empty()) {
    face = shell.firstRemaining();
    return face.IsValid();
  }
  for (IGES_EdgeTag* edge; (edge = boundary_.at_cursor()); boundary_.advance()) {
    if (same_sense_.contains(edge)) continue;
    const IGES_FaceTagHandle across = findFaceAcross(*edge, shell);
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
      if (same_sense_.contains(coedge->edge())) return true;
  return false;
}

IGES_FaceTagHandle IGES_OrderCoalescedUnit::findFaceAcross(const IGES_EdgeTag& edge,
                                                           const IGES_RepairShell& shell) const {
  for (int i = 0, count = edge.getNumberOfCoedges(); i < count; ++i)
    if (IGES_FaceTag* face = edge.getCoedgeAt(i)->face(); shell.isRemaining(face)) return face;
  return {};
}

bool IGES_OrderCoalescedUnit::addFace(const IGES_FaceTagHandle& face, IGES_RepairShell& shell) {
  if (!shell.claim(face, this)) return true;
  faces_.add(face);
  for_each_tied_coedge(*face, [&](IGES_CoedgeTag& coedge) {
    IGES_EdgeTag* edge = coedge.edge();
    const bool same_sense = iges_repair_edge_has_same_sense(edge);
    if (!boundary_.contains(edge)) {
      add_boundary(edge, same_sense, shell);
      return;
    }
    // A same-sense edge closing inside the unit: the faces around it cannot all agree.
    if (same_sense) Gk_ErrMgr::raise("Unknown_Error");
    remove_boundary(edge, shell);
  });
  return true;
}

bool IGES_OrderCoalescedUnit::merge(const IGES_OrderUnitNeighbours& group, IGES_RepairShell& shell) {
  IGES_OrderCoalescedUnit& other = group.units[0].get() == this ? *group.units[1] : *group.units[0];
  other.boundary_.for_each([&](IGES_EdgeTag* edge) {
    const bool same_sense = iges_repair_edge_has_same_sense(edge);
    if (!boundary_.contains(edge)) {
      add_boundary(edge, same_sense, shell);
      return;
    }
    if (same_sense) Gk_ErrMgr::raise("Unknown_Error");
    remove_boundary(edge, shell);
  });
  for (const IGES_FaceTagHandle& face : other.faces_)
    if (shell.claim(face, this)) faces_.add(face);
  return true;
}

void IGES_OrderCoalescedUnit::add_boundary(IGES_EdgeTag* edge, bool same_sense, IGES_RepairShell& shell) {
  boundary_.add(edge);
  if (same_sense) same_sense_.add(edge);
  shell.note_boundary(edge, this, true);
}

void IGES_OrderCoalescedUnit::remove_boundary(const IGES_EdgeTag* edge, IGES_RepairShell& shell) {
  boundary_.remove(edge);
  same_sense_.remove(edge);
  shell.note_boundary(edge, this, false);
}

void IGES_OrderCoalescedUnit::reverse() {
  for (const IGES_FaceTagHandle& face : faces_) {
    face->setSense(!face->isForward());
    for (const IGES_LoopTagHandle& loop : face->loops()) loop->reverse();
  }
}

// A face that the shell lists twice is one face.
IGES_RepairShell::IGES_RepairShell(const KORMDynamicArray<IGES_FaceTagHandle>& faces) {
  face_index_.reserve(faces.size());
  holders_.reserve(2 * faces.size());  // about the edges of a shell of quadrilaterals
  for (const IGES_FaceTagHandle& face : faces)
    if (face && face_index_.emplace(face.get(), faces_.count()).second) faces_.add(face);
  owner_.assign(faces_.size(), nullptr);
}

bool IGES_RepairShell::hasRemaining() { return firstRemaining().IsValid(); }

IGES_FaceTagHandle IGES_RepairShell::firstRemaining() {
  while (front_ < faces_.count() && owner_[front_]) ++front_;
  return faces_.valueAt(front_);
}

bool IGES_RepairShell::isRemaining(const IGES_FaceTag* face) const {
  const auto found = face_index_.find(face);
  return found != face_index_.end() && !owner_[found->second];
}

bool IGES_RepairShell::claim(const IGES_FaceTag* face, IGES_OrderCoalescedUnit* unit) {
  const auto found = face_index_.find(face);
  if (found == face_index_.end()) return true;
  IGES_OrderCoalescedUnit*& owner = owner_[found->second];
  if (owner == unit) return false;
  owner = unit;
  return true;
}

void IGES_RepairShell::Holders::add(IGES_OrderCoalescedUnit* unit) {
  for (IGES_OrderCoalescedUnit*& place : few_)
    if (!place) {
      place = unit;
      return;
    }
  more_.push_back(unit);
}

void IGES_RepairShell::Holders::remove(const IGES_OrderCoalescedUnit* unit) {
  for (IGES_OrderCoalescedUnit*& place : few_)
    if (place == unit) {
      place = nullptr;
      return;
    }
  if (const auto found = std::find(more_.begin(), more_.end(), unit); found != more_.end()) more_.erase(found);
}

void IGES_RepairShell::note_boundary(const IGES_EdgeTag* edge, IGES_OrderCoalescedUnit* unit, bool on_boundary) {
  if (on_boundary)
    holders_[edge].add(unit);
  else
    holders_[edge].remove(unit);
}

IGES_OrderCoalescedUnit* IGES_RepairShell::first_other_holder(const IGES_EdgeTag* edge,
                                                              const IGES_OrderCoalescedUnit* unit) const {
  const auto found = holders_.find(edge);
  if (found == holders_.end()) return nullptr;
  IGES_OrderCoalescedUnit* first = nullptr;
  found->second.for_each([&](IGES_OrderCoalescedUnit* holder) {
    if (holder != unit && holder->live_ && (!first || holder->position_ < first->position_)) first = holder;
  });
  return first;
}

KORMDynamicArray<IGES_OrderUnitNeighbours> IGES_RepairShell::findNeighbours(
    const IGES_OrderCoalescedUnitHandle& unit) const {
  KORMDynamicArray<IGES_OrderUnitNeighbours> groups;
  if (unit->faces_.empty() || unit->boundary_.empty()) return groups;
  std::unordered_map<const IGES_OrderCoalescedUnit*, int> group_of;
  unit->boundary_.for_each([&](IGES_EdgeTag* edge) {
    IGES_OrderCoalescedUnit* neighbour = first_other_holder(edge, unit.get());
    // The edge's other uses lie in no set of faces of this shell.
    if (!neighbour) Gk_ErrMgr::raise("Unknown_Error");
    // The boundary lists each edge once, so a group meets each of its edges once.
    const auto [group, is_new] = group_of.emplace(neighbour, groups.count());
    if (is_new)
      groups.add({{edge}, {unit, neighbour}});
    else
      groups[group->second].sharedEdges.add(edge);
  });
  return groups;
}

void IGES_RepairShell::orient() {
  grow_units();
  merge_units();
}

void IGES_RepairShell::grow_units() {
  while (hasRemaining()) {
    const auto unit = make_handle<IGES_OrderCoalescedUnit>();
    for (IGES_FaceTagHandle face; hasRemaining() && unit->nextFace(face, *this);) {
      unit->addFace(face, *this);
    }
    if (!unit->hasBoundary()) continue;  // closed and consistent: nothing to merge
    unit->position_ = units_.count();
    units_.add(unit);
  }
  live_units_ = units_.count();
}

void IGES_RepairShell::drop(IGES_OrderCoalescedUnit& unit) {
  unit.live_ = false;
  --live_units_;
}

void IGES_RepairShell::merge_units() {
  // Only the growing unit changes, and it leaves the list when it is done: the order of the others holds throughout.
  std::vector<int> by_size(units_.size());
  std::iota(by_size.begin(), by_size.end(), 0);
  std::stable_sort(by_size.begin(), by_size.end(),
                   [&](int a, int b) { return units_[a]->getNumberOfFaces() > units_[b]->getNumberOfFaces(); });

  for (const int next : by_size) {
    if (live_units_ <= 1) return;
    const IGES_OrderCoalescedUnitHandle& growing = units_[next];
    if (!growing->live_ || !growing->hasBoundary()) continue;
    absorb_neighbours(growing);
    drop(*growing);
  }
}

void IGES_RepairShell::absorb_neighbours(const IGES_OrderCoalescedUnitHandle& growing) {
  for (bool reversing = true; live_units_ > 1 && growing->hasBoundary(); reversing = !reversing) {
    for (const IGES_OrderUnitNeighbours& group : findNeighbours(growing)) {
      IGES_OrderCoalescedUnit& neighbour = *group.units[1];
      if (reversing) neighbour.reverse();
      growing->merge(group, *this);
      drop(neighbour);
    }
  }
  // Boundary edges left with no unit to close them.
  if (growing->hasBoundary()) Gk_ErrMgr::raise("Unknown_Error");
}

KORMDynamicArray<KORMDynamicArray<IGES_FaceTagHandle>> IGES_RepairCoedge::collectShellFaceSets(
    const Iges_SolidBody& body) {
  KORMDynamicArray<KORMDynamicArray<IGES_FaceTagHandle>> sets;
  for (int lump = 0; lump < body.getNumberOfLumps(); ++lump)
    for (const IGES_ShellTagHandle& shell : body.getLumpAt(lump)->shells()) sets.add(shell->getFaces());
  return sets;
}

bool IGES_RepairCoedge::repairSolidCoedges(Iges_SolidBody& body) {
  for (const KORMDynamicArray<IGES_FaceTagHandle>& faces : collectShellFaceSets(body)) IGES_RepairShell(faces).orient();
  return true;
}
