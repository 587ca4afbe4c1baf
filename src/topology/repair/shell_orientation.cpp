#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>
#include <utility>

#include "korm/base/errors.h"
#include "topology/bodies/solid_body.h"
#include "topology/coedge_tag.h"
#include "topology/face_tag.h"
#include "topology/loop_tag.h"
#include "topology/lump_tag.h"
#include "topology/repair/order_rules.h"
#include "topology/repair/repair.h"
#include "topology/repair/repair_journal.h"
#include "topology/repair/shell_orientation.h"
#include "topology/shell_tag.h"

namespace kriges {

// The orientation of a shell works on numbers, not on tags. Its faces and edges are numbered as they are first met,
// and its coedges as its faces list them (the uses), and all that the steps read of them is read once into arrays
// indexed by those numbers: the uses of each face in loop order, with their edges, and the ring of each edge: for
// each of its coedges, the face of its loop and its sense. The steps then run on the arrays alone:
// - growing: a unit takes faces across edges whose coedges already run opposite ways, and never a face that would
//   bring one of its same-sense edges inside;
// - merging: the largest unit takes in its neighbours ring by ring, turning every other ring over.
// Both follow the rules of order_rules.h, which the exported units on the tags follow as well.
// What holds throughout:
// - each face belongs to one unit at most, and to none while it remains;
// - a unit's boundary lists, in order of entry, each edge that the tied uses of its faces meet an odd number of times,
//   and each of its places is found from the edge as well;
// - a unit merged into another is no longer live: its places stay, and the search for neighbours passes over them;
// - the senses in the rings are those that the tags will have once the faces to be turned over are, so that the
//   same-sense test reads them and not the tags; the tags are turned over only once the whole shell has come out.
//
// The tags lie all over memory, and the passes that read or turn them ask ahead for what they will read: each request
// is worth a tenth of the stage or more in some row of repair_bench for a solid of 20,000 faces, and the figure is
// beside it.

namespace {

// Numbers for the tags of one shell, in the order they are first met: an open-addressed table of the numbers by the
// tags' addresses, beside the list of the numbered tags. A standard unordered map, which allocates for every tag, adds
// 1,330 instructions a face to the 2,450 of the stage, which then takes half as long again (2,000 or 20,000 faces).
template <class Tag>
class TagNumbers {
 public:
  explicit TagNumbers(std::size_t expected) : slots_(std::bit_ceil(2 * expected + 16), -1) {
    shift_ = 64 - std::countr_zero(slots_.size());
    tags_.reserve(expected);
  }

  const std::vector<Tag*>& tags() const { return tags_; }

  // The tag's number, and whether it is new.
  std::pair<int, bool> insert(Tag* tag) {
    int& slot = find(tag);
    if (slot >= 0) return {slot, false};
    slot = static_cast<int>(tags_.size());
    tags_.push_back(tag);
    if (2 * tags_.size() > slots_.size()) grow();
    return {static_cast<int>(tags_.size()) - 1, true};
  }
  int number(const Tag* tag) const { return tag ? const_cast<TagNumbers*>(this)->find(tag) : -1; }

 private:
  std::size_t start(const Tag* tag) const {
    return reinterpret_cast<std::uintptr_t>(tag) * 0x9E3779B97F4A7C15ull >> shift_;
  }
  int& find(const Tag* tag) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = start(tag);
    while (slots_[at] >= 0 && tags_[slots_[at]] != tag) at = (at + 1) & mask;
    return slots_[at];
  }
  void grow() {
    slots_.assign(2 * slots_.size(), -1);
    --shift_;
    for (int number = 0; number < static_cast<int>(tags_.size()); ++number) find(tags_[number]) = number;
  }

  std::vector<int> slots_;
  std::vector<Tag*> tags_;
  int shift_;
};

// How many entries ahead a pass over tags asks for the memory of the tags that it will read.
constexpr int reading_ahead = 8;

// Asks for the memory that `address` of a later entry of `list` answers, when the list has such an entry.
template <class List, class Address>
void prefetch_at(const List& list, int index, Address&& address) {
  if (index < static_cast<int>(list.size())) __builtin_prefetch(address(list[index]));
}

// Asks for the whole of a topology tag, whose fields span several lines of the cache.
template <class Tag>
void prefetch_tag(const Tag* tag) {
  const char* first = reinterpret_cast<const char*>(tag);
  for (std::size_t line = 0; line < sizeof(Tag); line += 64) __builtin_prefetch(first + line);
}

}  // namespace

// What the reading of a shell needs only for a while.
struct RepairShell::Reading {
  explicit Reading(std::size_t faces) : face_numbers(faces), edge_numbers(2 * faces) {}

  TagNumbers<IGES_FaceTag> face_numbers;
  TagNumbers<IGES_EdgeTag> edge_numbers;
  // What the rings compare of each coedge listed.
  struct Use {
    IGES_CoedgeTag* coedge;
    IGES_CoedgeTag* partner;
    int next_of_edge;
    int face;
    bool forward;
    bool in_its_face;  // its loop and the loop's face are those it is listed in
  };
  std::vector<Use> uses;
  // Of each edge.
  std::vector<int> first_of_edge;
};

// A face that the shell lists twice is one face.
RepairShell::RepairShell(const KORMDynamicArray<IGES_FaceTagHandle>& faces, RepairJournal* journal)
    : journal_(journal) {
  Reading reading(faces.size());
  for (const IGES_FaceTagHandle& face : faces)
    if (face && reading.face_numbers.insert(face.get()).second) faces_.push_back(face.get());
  faces_info_.resize(faces_.size() + 1);
  read_uses(reading);
  read_rings(reading);
}

namespace {

// The tags of one kind, listed holder by holder, with where each holder's tags begin and, last, the end.
template <class Tag>
struct Listed {
  std::vector<Tag*> tags;
  std::vector<int> first;
};

// Each pass reads one kind of tag from the list that the pass before made, and asks for the tags of later entries
// while it works on this one, so that their reads overlap instead of waiting one for another. Without the requests of
// both passes a cold solid of 20,000 faces takes a fifth as long again; those of either pass alone show less.
Listed<IGES_LoopTag> list_loops(const std::vector<IGES_FaceTag*>& faces) {
  Listed<IGES_LoopTag> loops;
  loops.tags.reserve(faces.size());
  loops.first.reserve(faces.size() + 1);
  for (int face = 0; face < static_cast<int>(faces.size()); ++face) {
    prefetch_at(faces, face + 2 * reading_ahead, [](IGES_FaceTag* later) { return later; });
    prefetch_at(faces, face + reading_ahead, [](IGES_FaceTag* later) { return later->loops().data(); });
    loops.first.push_back(static_cast<int>(loops.tags.size()));
    for (const IGES_LoopTagHandle& loop : faces[face]->loops()) loops.tags.push_back(loop.get());
  }
  loops.first.push_back(static_cast<int>(loops.tags.size()));
  return loops;
}

// Also notes of each loop whether it names the face that lists it.
Listed<IGES_CoedgeTag> list_coedges(const std::vector<IGES_FaceTag*>& faces, const Listed<IGES_LoopTag>& loops,
                                    std::vector<unsigned char>& loop_in_face) {
  Listed<IGES_CoedgeTag> coedges;
  coedges.tags.reserve(4 * loops.tags.size());
  coedges.first.reserve(loops.tags.size() + 1);
  loop_in_face.reserve(loops.tags.size());
  for (int face = 0; face < static_cast<int>(faces.size()); ++face)
    for (int loop = loops.first[face]; loop < loops.first[face + 1]; ++loop) {
      prefetch_at(loops.tags, loop + 2 * reading_ahead, [](IGES_LoopTag* later) { return later; });
      prefetch_at(loops.tags, loop + reading_ahead, [](IGES_LoopTag* later) { return later->coedges().data(); });
      coedges.first.push_back(static_cast<int>(coedges.tags.size()));
      loop_in_face.push_back(loops.tags[loop]->face() == faces[face]);
      for (const IGES_CoedgeTagHandle& coedge : loops.tags[loop]->coedges()) coedges.tags.push_back(coedge.get());
    }
  coedges.first.push_back(static_cast<int>(coedges.tags.size()));
  return coedges;
}

}  // namespace

// Each coedge of each face, in order, and the edges they meet.
void RepairShell::read_uses(Reading& reading) {
  const int face_count = static_cast<int>(faces_.size());
  const Listed<IGES_LoopTag> loop_list = list_loops(faces_);
  std::vector<unsigned char> loop_in_face;
  const Listed<IGES_CoedgeTag> coedge_list = list_coedges(faces_, loop_list, loop_in_face);
  const std::vector<IGES_LoopTag*>& loops = loop_list.tags;
  const std::vector<int>& first_loop = loop_list.first;
  const std::vector<IGES_CoedgeTag*>& coedges = coedge_list.tags;
  const std::vector<int>& first_coedge = coedge_list.first;

  const std::size_t count = coedges.size();
  uses_.reserve(count);
  use_slots_.assign(count, -1);
  reading.uses.reserve(count);
  for (int face = 0; face < face_count; ++face) {
    faces_info_[face].first_use = static_cast<int>(uses_.size());
    for (int loop = first_loop[face]; loop < first_loop[face + 1]; ++loop)
      for (int at = first_coedge[loop]; at < first_coedge[loop + 1]; ++at) {
        // Without asking ahead for the coedge, a solid of 20,000 faces takes a sixth as long again or more.
        if (at + 2 * reading_ahead < static_cast<int>(count)) coedges[at + 2 * reading_ahead]->prefetch_walked();
        IGES_CoedgeTag* coedge = coedges[at];
        IGES_CoedgeTag* partner = coedge->partner();
        Use use{-1, partner && partner != coedge};
        int next_of_edge = -1;
        if (IGES_EdgeTag* edge = coedge->edge()) {
          const auto [number, is_new] = reading.edge_numbers.insert(edge);
          if (is_new) reading.first_of_edge.push_back(-1);
          use.edge = number;
          next_of_edge = std::exchange(reading.first_of_edge[number], static_cast<int>(uses_.size()));
        }
        uses_.push_back(use);
        reading.uses.push_back({coedge, partner, next_of_edge, face, coedge->isForward(),
                                loop_in_face[loop] && coedge->loop() == loops[loop]});
      }
  }
  faces_info_.back().first_use = static_cast<int>(uses_.size());
}

// The uses of each edge in ring order. A ring of one or two coedges of this shell is known from what was read of
// them; any other ring is read from the tags. Reading every ring from the tags adds 480 instructions a face, and the
// stage then takes a third as long again or more (2,000 or 20,000 faces).
void RepairShell::read_rings(Reading& reading) {
  const std::vector<IGES_EdgeTag*>& edges = reading.edge_numbers.tags();
  first_slots_.reserve(edges.size() + 1);
  slots_.reserve(2 * edges.size());
  const auto add_slot = [&](int use) {
    const Reading::Use& read = reading.uses[use];
    use_slots_[use] = static_cast<int>(slots_.size());
    slots_.push_back(make_slot(
        read.in_its_face ? read.face : reading.face_numbers.number(reading.uses[use].coedge->face()), read.forward));
  };
  for (int edge = 0; edge < static_cast<int>(edges.size()); ++edge) {
    first_slots_.push_back(static_cast<int>(slots_.size()));
    const IGES_CoedgeTag* first = edges[edge]->first_coedge();
    int one = reading.first_of_edge[edge], other = reading.uses[one].next_of_edge;
    const bool two = other >= 0 && reading.uses[other].next_of_edge < 0;
    if (two && reading.uses[other].coedge == first) std::swap(one, other);
    const IGES_CoedgeTag* partner = reading.uses[one].partner;
    const bool alone = other < 0 && (!partner || partner == first);
    const bool pair = two && reading.uses[other].coedge != first && partner == reading.uses[other].coedge &&
                      (!reading.uses[other].partner || reading.uses[other].partner == first);
    if (reading.uses[one].coedge == first && (alone || pair)) {
      add_slot(one);
      if (pair) add_slot(other);
    } else {
      read_ring_from_tags(edge, reading);
    }
  }
  first_slots_.push_back(static_cast<int>(slots_.size()));
  first_places_.assign(edges.size(), -1);
  std::sort(other_slots_.begin(), other_slots_.end());
}

// A coedge of the ring turns with each reversal of a face that lists it, whichever edge it names; one without an edge
// counts as forward whatever its sense.
void RepairShell::read_ring_from_tags(int edge, Reading& reading) {
  const IGES_EdgeTag* tag = reading.edge_numbers.tags()[edge];
  for (int i = 0, count = tag->getNumberOfCoedges(); i < count; ++i) {
    const IGES_CoedgeTagHandle coedge = tag->getCoedgeAt(i);
    const int slot = static_cast<int>(slots_.size());
    slots_.push_back(make_slot(reading.face_numbers.number(coedge->face()), coedge->isForward()));
    const int named = coedge->edge() == tag ? edge : reading.edge_numbers.number(coedge->edge());
    if (named < 0) continue;
    for (int use = reading.first_of_edge[named]; use >= 0; use = reading.uses[use].next_of_edge) {
      if (reading.uses[use].coedge != coedge.get()) continue;
      if (named == edge)
        use_slots_[use] = slot;
      else
        other_slots_.emplace_back(use, slot);
    }
  }
}

bool RepairShell::hasSameSense(int edge) const {
  int forward = 0, backward = 0;
  for (const int* slot = first_slot(edge); slot != end_slot(edge); ++slot) ++(is_forward(*slot) ? forward : backward);
  return same_sense_of(forward, backward);
}

void RepairShell::reverse_face(int face) {
  const int first = faces_info_[face].first_use, end = faces_info_[face + 1].first_use;
  for (int use = first; use < end; ++use)
    if (use_slots_[use] >= 0) slots_[use_slots_[use]] ^= 1;
  if (!other_slots_.empty())
    for (auto at = std::lower_bound(other_slots_.begin(), other_slots_.end(), std::pair(first, -1));
         at != other_slots_.end() && at->first < end; ++at)
      slots_[at->second] ^= 1;
  reversed_.push_back(face);
}

// The faces' senses first, then their loops in the same order: neither depends on the other.
void RepairShell::turn_over_reversed_faces() {
  std::vector<IGES_LoopTag*> loops;
  loops.reserve(reversed_.size());
  for (int at = 0; at < static_cast<int>(reversed_.size()); ++at) {
    // Without asking ahead for the faces, a cold solid of 20,000 faces takes a third as long again.
    prefetch_at(reversed_, at + 2 * reading_ahead, [&](int later) { return faces_[later]; });
    prefetch_at(reversed_, at + reading_ahead, [&](int later) { return faces_[later]->loops().data(); });
    IGES_FaceTag& face = *faces_[reversed_[at]];
    if (journal_) journal_->keep_turned(face);
    face.setSense(!face.isForward());
    for (const IGES_LoopTagHandle& loop : face.loops()) loops.push_back(loop.get());
  }
  reversed_.clear();
  for (int at = 0; at < static_cast<int>(loops.size()); ++at) {
    // Without asking ahead for loops, coedges and curves, a warm solid of 20,000 faces takes 1.45 times as long.
    prefetch_at(loops, at + 3 * reading_ahead, [](IGES_LoopTag* later) { return later; });
    prefetch_at(loops, at + 2 * reading_ahead, [](IGES_LoopTag* later) { return later->coedges().data(); });
    if (at + reading_ahead < static_cast<int>(loops.size()))
      for (const IGES_CoedgeTagHandle& coedge : loops[at + reading_ahead]->coedges()) prefetch_tag(coedge.get());
    if (at + reading_ahead / 2 < static_cast<int>(loops.size()))
      for (const IGES_CoedgeTagHandle& coedge : loops[at + reading_ahead / 2]->coedges())
        if (const IGES_PCurveTag* pcurve = coedge->pcurve()) __builtin_prefetch(pcurve);
    loops[at]->reverse();
  }
}

bool RepairShell::hasRemaining() { return firstRemaining() >= 0; }

int RepairShell::firstRemaining() {
  while (front_ < static_cast<int>(faces_.size()) && faces_info_[front_].owner >= 0) ++front_;
  return front_ < static_cast<int>(faces_.size()) ? front_ : -1;
}

bool RepairShell::claim(int face, OrderUnit* unit) {
  int& owner = faces_info_[face].owner;
  if (owner == number_of(*unit)) return false;
  owner = unit->number_;
  return true;
}

// A unit is numbered when it first takes a face or an edge.
int RepairShell::number_of(OrderUnit& unit) {
  if (unit.number_ < 0) {
    unit.number_ = all_units_.count();
    all_units_.add(&unit);
  }
  return unit.number_;
}

int RepairShell::place_of(int edge, const OrderUnit* unit) const {
  for (int place = first_place(edge); place >= 0; place = places_[place].next_of_edge)
    if (places_[place].unit == unit->number_) return place;
  return -1;
}

int RepairShell::add_place(int edge, OrderUnit& unit, bool same_sense) {
  const int place = static_cast<int>(places_.size());
  places_.push_back({edge, same_sense, number_of(unit), -1, unit.boundary_tail_, first_place(edge)});
  first_place(edge) = place;
  (unit.boundary_tail_ >= 0 ? places_[unit.boundary_tail_].next : unit.boundary_head_) = place;
  unit.boundary_tail_ = place;
  if (unit.cursor_ < 0) unit.cursor_ = place;
  ++unit.boundary_size_;
  return place;
}

void RepairShell::remove_place(int place) {
  const Place& gone = places_[place];
  OrderUnit& unit = *all_units_[gone.unit];
  (gone.previous >= 0 ? places_[gone.previous].next : unit.boundary_head_) = gone.next;
  (gone.next >= 0 ? places_[gone.next].previous : unit.boundary_tail_) = gone.previous;
  if (unit.cursor_ == place) unit.cursor_ = gone.next;
  --unit.boundary_size_;
  int* link = &first_place(gone.edge);
  while (*link != place) link = &places_[*link].next_of_edge;
  *link = gone.next_of_edge;
}

// Units that were merged away keep their places; they are passed over here.
OrderUnit* RepairShell::first_other_holder(int edge, const OrderUnit* unit) const {
  OrderUnit* first = nullptr;
  for (int place = first_place(edge); place >= 0; place = places_[place].next_of_edge) {
    OrderUnit* holder = all_units_[places_[place].unit].get();
    if (holder != unit && holder->live_ && (!first || holder->position_ < first->position_)) first = holder;
  }
  return first;
}

// An order unit as the rules see it, with the shell that numbers it.
struct ShellUnit {
  OrderUnit& unit;
  RepairShell& shell;

  bool has_faces() const { return unit.face_count_ > 0; }
  bool has_boundary() const { return unit.boundary_size_ > 0; }
  bool same_sense(int edge) const { return shell.hasSameSense(edge); }
  int place_of(int edge) const { return shell.place_of(edge, &unit); }
  void enter(int edge, bool same_sense) const { shell.add_place(edge, unit, same_sense); }
  void leave(int, int place) const { shell.remove_place(place); }
  bool is_same_sense_edge(int edge) const {
    const int place = place_of(edge);
    return place >= 0 && shell.places_[place].same_sense;
  }

  bool claim(int face) const {
    if (!shell.claim(face, &unit)) return false;
    unit.append_face(face, shell);
    return true;
  }
  template <class Visit>
  void for_each_tied_use(int face, Visit&& visit) const {
    for (auto use = shell.first_use(face); use != shell.end_use(face); ++use)
      if (use->tied) visit(use->edge >= 0, use->edge);
  }
  template <class Visit>
  bool for_each_edge_of(int face, Visit&& visit) const {
    for (auto use = shell.first_use(face); use != shell.end_use(face); ++use)
      if (use->edge >= 0 && visit(use->edge)) return true;
    return false;
  }
  template <class Visit>
  void for_each_boundary_edge(Visit&& visit) const {
    for (int place = unit.boundary_head_; place >= 0; place = shell.places_[place].next)
      visit(shell.places_[place].edge);
  }
  OrderUnit* first_other_holder(int edge) const { return shell.first_other_holder(edge, &unit); }

  // Growing only takes faces away and brings same-sense edges in: an edge that leads nowhere now never will.
  template <class Accept>
  bool try_boundary_edges(Accept&& accept) const {
    for (int& at = unit.cursor_; at >= 0; at = shell.places_[at].next)
      if (accept(shell.places_[at].edge, shell.places_[at].same_sense)) return true;
    return false;
  }
  bool first_remaining(int& face) const {
    face = shell.firstRemaining();
    return face >= 0;
  }
  bool face_across(int edge, int& face) const {
    face = unit.findFaceAcross(edge, shell);
    return face >= 0;
  }

  void take_faces_of(const ShellUnit& other) const {
    for (int face = other.unit.first_face_, left = other.unit.face_count_; left > 0; --left) {
      const int next = shell.faces_info_[face].next;
      claim(face);
      face = next;
    }
  }
};

bool OrderUnit::nextFace(int& face, RepairShell& shell) { return next_face(ShellUnit{*this, shell}, face); }

int OrderUnit::findFaceAcross(int edge, const RepairShell& shell) const {
  for (const int* slot = shell.first_slot(edge); slot != shell.end_slot(edge); ++slot)
    if (shell.isRemaining(RepairShell::face_of(*slot))) return RepairShell::face_of(*slot);
  return -1;
}

void OrderUnit::append_face(int face, RepairShell& shell) {
  (face_count_ > 0 ? shell.faces_info_[last_face_].next : first_face_) = face;
  last_face_ = face;
  ++face_count_;
}

bool OrderUnit::addFace(int face, RepairShell& shell) {
  add_face(ShellUnit{*this, shell}, face);
  return true;
}

bool OrderUnit::merge(const UnitNeighbours& group, RepairShell& shell) {
  OrderUnit& other = group.units[0] == this ? *group.units[1] : *group.units[0];
  kriges::merge(ShellUnit{*this, shell}, ShellUnit{other, shell});
  return true;
}

void OrderUnit::reverse(RepairShell& shell) {
  for_each_face(shell, [&](int face) { shell.reverse_face(face); });
}

// The boundary lists each edge once, so a group meets each of its edges once.
KORMDynamicArray<UnitNeighbours> RepairShell::findNeighbours(OrderUnit& unit) {
  KORMDynamicArray<UnitNeighbours> groups;
  ++pass_;
  for_each_neighbour_edge(ShellUnit{unit, *this}, [&](OrderUnit* neighbour, int edge) {
    if (neighbour->met_in_pass_ != pass_) {
      neighbour->met_in_pass_ = pass_;
      neighbour->group_ = groups.count();
      groups.add({{edge}, {&unit, neighbour}});
    } else {
      groups[neighbour->group_].sharedEdges.push_back(edge);
    }
  });
  return groups;
}

// The faces are turned over only once the shell has come out whole: an error leaves the shell as it was.
void RepairShell::orient() {
  grow_units();
  merge_units();
  turn_over_reversed_faces();
}

void RepairShell::grow_units() {
  places_.reserve(4 * faces_.size());
  while (hasRemaining()) {
    const auto unit = make_handle<OrderUnit>();
    number_of(*unit);
    for (int face; hasRemaining() && unit->nextFace(face, *this);) unit->addFace(face, *this);
    if (!unit->hasBoundary()) continue;  // closed and consistent: nothing to merge
    unit->position_ = units_.count();
    units_.add(unit);
  }
  live_units_ = units_.count();
}

void RepairShell::drop(OrderUnit& unit) {
  unit.live_ = false;
  --live_units_;
}

void RepairShell::merge_units() {
  // Only the growing unit changes, and it leaves the list when it is done: the order of the others holds throughout.
  std::vector<int> by_size(units_.size());
  std::iota(by_size.begin(), by_size.end(), 0);
  std::stable_sort(by_size.begin(), by_size.end(),
                   [&](int a, int b) { return units_[a]->getNumberOfFaces() > units_[b]->getNumberOfFaces(); });

  for (const int next : by_size) {
    if (live_units_ <= 1) return;
    OrderUnit& growing = *units_[next];
    if (!growing.live_ || !growing.hasBoundary()) continue;
    absorb_neighbours(growing);
    drop(growing);
  }
}

void RepairShell::absorb_neighbours(OrderUnit& growing) {
  for (bool reversing = true; live_units_ > 1 && growing.hasBoundary(); reversing = !reversing) {
    for (const UnitNeighbours& group : findNeighbours(growing)) {
      OrderUnit& neighbour = *group.units[1];
      if (reversing) neighbour.reverse(*this);
      growing.merge(group, *this);
      drop(neighbour);
    }
  }
  // Boundary edges left with no unit to close them.
  if (growing.hasBoundary()) Gk_ErrMgr::raise("Unknown_Error");
}

}  // namespace kriges
