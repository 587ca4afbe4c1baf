#pragma once

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/export.h"
#include "core/pooled.h"
#include "korm/base/array.h"
#include "korm/base/handle.h"
#include "korm/geometry/surfaces.h"
#include "topology/bodies/handles.h"
#include "topology/handles.h"

class Iges_SolidBody;
namespace kriges {
class RepairJournal;
}

// The repair of a solid's topology after it was read: first the gaps inside each loop are closed, then the faces of
// each shell are turned to agree. Only callers outside the library run it, through Iges_SolidBody::refineTopology.
//
// Every repair error is a Gk_Exception with one of three texts: "Unknown_Error" (topology that contradicts itself),
// "Malformed_Data" (topology that lacks what the repair needs) and "Unsupported_Operation" (a case it does not
// handle). The entry points write it to the log and answer false; an abort passes. An entry point that does not
// succeed, whether it answers false or something passes through it, leaves the solid exactly as it found it.

// One run of consecutive coedges of a loop, each starting where the one before it ends.
class KRIGES_API IGES_RepairCoalescedUnit : public KORMReferenceCount {
 public:
  IGES_VertexTagHandle getStartVertex() const { return start_; }
  IGES_VertexTagHandle getEndVertex() const { return end_; }
  KORMDynamicArray<IGES_CoedgeTagHandle> getCoedges() const { return coedges_; }
  const KORMDynamicArray<IGES_CoedgeTagHandle>& coedges() const { return coedges_; }
  bool isClosed() const { return start_ == end_; }

  // Takes the run that starts at `next` from `remaining`, and moves `next` past it. True when it took a coedge.
  bool fill(const KORMDynamicArray<IGES_CoedgeTagHandle>& remaining, int& next);

 private:
  KORMDynamicArray<IGES_CoedgeTagHandle> coedges_;
  IGES_VertexTagHandle start_;
  IGES_VertexTagHandle end_;
};
using IGES_RepairCoalescedUnitHandle = Handle<IGES_RepairCoalescedUnit>;

// One use of a unit in a chain, forwards or backwards.
class KRIGES_API IGES_RepairCoalescedUnitRef : public KORMReferenceCount {
 public:
  IGES_RepairCoalescedUnitRef(IGES_RepairCoalescedUnitHandle unit, bool reversed)
      : unit_(std::move(unit)), reversed_(reversed) {}

  IGES_RepairCoalescedUnitHandle getUnit() const { return unit_; }
  bool isReversed() const { return reversed_; }
  IGES_VertexTagHandle startVertex() const { return reversed_ ? unit_->getEndVertex() : unit_->getStartVertex(); }
  IGES_VertexTagHandle endVertex() const { return reversed_ ? unit_->getStartVertex() : unit_->getEndVertex(); }

 private:
  IGES_RepairCoalescedUnitHandle unit_;
  bool reversed_;
};
using IGES_RepairCoalescedUnitRefHandle = Handle<IGES_RepairCoalescedUnitRef>;

// Where one use of a chain meets the next. A side left empty is a free end of the chain.
class KRIGES_API IGES_RepairCoalesceJunction : public KORMReferenceCount {
 public:
  IGES_RepairCoalesceJunction(IGES_RepairCoalescedUnitRefHandle previous, IGES_RepairCoalescedUnitRefHandle next)
      : previous_(std::move(previous)), next_(std::move(next)) {}

  IGES_RepairCoalescedUnitRefHandle getPrevious() const { return previous_; }
  IGES_RepairCoalescedUnitRefHandle getNext() const { return next_; }
  void setPrevious(IGES_RepairCoalescedUnitRefHandle use) { previous_ = std::move(use); }
  void setNext(IGES_RepairCoalescedUnitRefHandle use) { next_ = std::move(use); }
  // The end of the incoming use and the start of the outgoing one: one vertex, or the two sides of a gap.
  void getVertices(IGES_VertexTagHandle& first, IGES_VertexTagHandle& second) const;
  // About the two vertices, its centre nearer the one with more edges.
  Gk_Ellipsoid3Def toleranceSphere() const;

 private:
  IGES_RepairCoalescedUnitRefHandle previous_;
  IGES_RepairCoalescedUnitRefHandle next_;
};
using IGES_RepairCoalesceJunctionHandle = Handle<IGES_RepairCoalesceJunction>;
using IGES_RepairChain = KORMDynamicArray<IGES_RepairCoalesceJunctionHandle>;

// A use proposed for one end of a chain.
struct IGES_RepairUnitCandidate {
  IGES_RepairCoalescedUnitRefHandle use;
  bool atStart = false;
};

// The repair of one loop: its open runs, and the chain that joins them end to end.
class KRIGES_API IGES_RepairCoalesceLoop {
 public:
  // Cuts the loop into runs when it is valid and not degenerate.
  explicit IGES_RepairCoalesceLoop(IGES_LoopTagHandle loop);

  bool buildUnits(const IGES_LoopTagHandle& loop);
  // No open run: the loop needs nothing.
  bool isClosed() const;
  // Chains the runs, closes the gaps and installs the new coedge order.
  bool repair();

  IGES_RepairChain startChain(const IGES_RepairCoalescedUnitHandle& seed) const;
  KORMDynamicArray<IGES_RepairUnitCandidate> findNextUnits(
      const IGES_RepairChain& chain, const KORMDynamicArray<IGES_RepairCoalescedUnitHandle>& units);
  IGES_VertexTagHandle sharedVertex(const IGES_RepairChain& chain, const IGES_RepairCoalescedUnitHandle& unit) const;
  void nearestVertices(const IGES_RepairChain& chain, const IGES_RepairCoalescedUnitHandle& unit,
                       IGES_VertexTagHandle& chain_vertex, IGES_VertexTagHandle& unit_vertex) const;
  void insertUnit(IGES_RepairChain& chain, const IGES_RepairUnitCandidate& candidate) const;
  KORMDynamicArray<IGES_CoedgeTagHandle> coalesce(const IGES_RepairChain& chain);
  void mergeVertices(const IGES_VertexTagHandle& first, const IGES_VertexTagHandle& second,
                     const Gk_Ellipsoid3Def& sphere);

  static IGES_VertexTagHandle chainStartVertex(const IGES_RepairChain& chain);
  static IGES_VertexTagHandle chainEndVertex(const IGES_RepairChain& chain);
  static void closeChain(IGES_RepairChain& chain);

 private:
  // A loop that the repair would take apart: closed runs beside open ones, or runs that end nowhere.
  void refuse_unsupported_runs() const;
  bool is_lone_closed_edge(const IGES_RepairChain& chain) const;
  KORMDynamicArray<IGES_CoedgeTagHandle> close_lone_edge(const IGES_RepairChain& chain);
  KORMDynamicArray<IGES_CoedgeTagHandle> close_gaps(const IGES_RepairChain& chain);

  friend class IGES_RepairCoedge;
  // Keeps what the repair of the loop changes in the journal, so that it can be undone.
  IGES_RepairCoalesceLoop(IGES_LoopTagHandle loop, kriges::RepairJournal* journal);
  template <class Tag>
  void keep(Tag& tag) const;

  IGES_LoopTagHandle loop_;
  KORMDynamicArray<IGES_RepairCoalescedUnitHandle> units_;
  bool has_closed_runs_ = false;
  kriges::RepairJournal* journal_ = nullptr;
};

class IGES_OrderCoalescedUnit;
using IGES_OrderCoalescedUnitHandle = Handle<IGES_OrderCoalescedUnit>;

// The edges that the growing unit shares with one neighbour, by their numbers in the shell.
struct IGES_OrderUnitNeighbours {
  std::vector<int> sharedEdges;
  std::array<IGES_OrderCoalescedUnit*, 2> units{};  // the growing unit, then the neighbour
};

// The faces of one shell while its units are grown and merged.
//
// What the repair reads of the tags is read once, when the shell is made: each face and each edge gets a number, each
// face the list of its coedges and each edge the list of its uses (face and sense, in ring order). Growing and merging
// work on these lists alone. A reversed face changes the senses in the lists at once, and its tags when the shell is
// done, or when an error ends it: in the same order, but in one pass that overlaps the reads of the tags.
class KRIGES_API IGES_RepairShell {
 public:
  // The journal, when there is one, keeps what turning the faces over changes.
  IGES_RepairShell(const KORMDynamicArray<IGES_FaceTagHandle>& faces, kriges::RepairJournal* journal);
  IGES_RepairShell(const IGES_RepairShell&) = delete;
  IGES_RepairShell& operator=(const IGES_RepairShell&) = delete;

  // Grows the units of consistent faces, then merges them into the largest, turning every other ring of them over.
  void orient();

  // The faces not yet placed in a unit, in the shell's order; -1 when none is left.
  bool hasRemaining();
  int firstRemaining();
  bool isRemaining(int face) const { return face >= 0 && faces_info_[face].owner < 0; }
  // Places the face in the unit; false when it is there already.
  bool claim(int face, IGES_OrderCoalescedUnit* unit);

  // Whether the edge's uses run the same way, as they do now (see iges_repair_edge_has_same_sense).
  bool hasSameSense(int edge) const;

  KORMDynamicArray<IGES_OrderUnitNeighbours> findNeighbours(IGES_OrderCoalescedUnit& unit);

 private:
  friend class IGES_OrderCoalescedUnit;

  // One coedge of a face, in loop order.
  struct Use {
    int edge;   // -1 without one
    bool tied;  // it has a partner other than itself
  };
  // One edge on the boundary of one unit: a link both in that unit's boundary, in order of entry, and in the list of
  // the places of the edge. Only a removal goes back along the boundary, so the links back are kept apart.
  struct Place {
    int edge;
    bool same_sense;
    int unit;  // its number
    int next;
    int next_of_edge;
  };
  struct Reading;

  void read_uses(Reading& reading);
  void read_rings(Reading& reading);
  void read_ring_from_tags(int edge, Reading& reading);

  void grow_units();
  void merge_units();
  void absorb_neighbours(IGES_OrderCoalescedUnit& growing);
  void drop(IGES_OrderCoalescedUnit& unit);

  // The uses of a face, and the slots of an edge's ring.
  const Use* first_use(int face) const { return uses_.data() + faces_info_[face].first_use; }
  const Use* end_use(int face) const { return uses_.data() + faces_info_[face + 1].first_use; }
  const int* first_slot(int edge) const { return &rings_[edge + 2]; }
  const int* end_slot(int edge) const { return first_slot(edge) + rings_[edge + 1]; }
  int& first_place(int edge) { return rings_[edge]; }
  int first_place(int edge) const { return rings_[edge]; }
  // A slot is the number of the use's face times two, plus one when the use runs forward.
  static int make_slot(int face, bool forward) { return 2 * face + forward; }
  static int face_of(int slot) { return slot >> 1; }  // -1 for a face outside the shell
  static bool is_forward(int slot) { return slot & 1; }

  // The unit's place of the edge, -1 when the edge is not on its boundary.
  int place_of(int edge, const IGES_OrderCoalescedUnit* unit) const;
  int number_of(IGES_OrderCoalescedUnit& unit);
  int add_place(int edge, IGES_OrderCoalescedUnit& unit, bool same_sense);
  void remove_place(int place);
  IGES_OrderCoalescedUnit* first_other_holder(int edge, const IGES_OrderCoalescedUnit* unit) const;
  void reverse_face(int face);
  void turn_over_reversed_faces();

  std::vector<IGES_FaceTag*> faces_;  // the caller's list keeps them
  std::vector<Use> uses_;
  std::vector<int> use_slots_;  // in the ring of the use's edge, -1 when the ring lacks the coedge
  // A coedge in the ring of an edge other than its own has a slot there too: (use, slot), by use.
  std::vector<std::pair<int, int>> other_slots_;
  // What the shell's faces hold. There is one more face, whose first use ends the list of the last.
  struct Face {
    int first_use = 0;
    int next = -1;   // after the face in its unit
    int owner = -1;  // the number of its unit, -1 while it remains
  };
  std::vector<Face> faces_info_;
  // What the edges hold, each where its number points: the first of its places (-1 without one), the count of the
  // slots of its ring, then the slots. All that a step reads of an edge is on one line of the cache.
  std::vector<int> rings_;

  int front_ = 0;  // no face before it remains
  std::vector<Place> places_;
  std::vector<int> previous_places_;  // in the boundary, by place
  std::vector<int> reversed_;         // faces whose tags are still to be turned over, in order

  KORMDynamicArray<IGES_OrderCoalescedUnitHandle> all_units_;  // by number
  KORMDynamicArray<IGES_OrderCoalescedUnitHandle> units_;      // those with a boundary, in order of growth
  int live_units_ = 0;
  int pass_ = 0;  // of findNeighbours, which marks the neighbours it has met
  kriges::RepairJournal* journal_;
};

// A set of faces of one shell whose orientations agree, and the edges where it meets the rest of the shell. Faces and
// edges are the shell's numbers. A shell grows units by the thousand, and merging looks at them by number: side by
// side in slabs, the ones it meets share lines of the cache.
class KRIGES_API IGES_OrderCoalescedUnit : public KORMReferenceCount, public kriges::Pooled<IGES_OrderCoalescedUnit> {
 public:
  int getNumberOfFaces() const { return face_count_; }
  bool hasBoundary() const { return boundary_size_ > 0; }

  // The next face that keeps the unit consistent, from the shell's faces not yet placed.
  bool nextFace(int& face, IGES_RepairShell& shell);
  bool addFace(int face, IGES_RepairShell& shell);
  int findFaceAcross(int edge, const IGES_RepairShell& shell) const;
  bool merge(const IGES_OrderUnitNeighbours& group, IGES_RepairShell& shell);
  void reverse(IGES_RepairShell& shell);

  template <class Visit>
  void for_each_face(const IGES_RepairShell& shell, Visit&& visit) const {
    for (int face = first_face_, left = face_count_; left > 0; face = shell.faces_info_[face].next, --left) visit(face);
  }

 private:
  friend class IGES_RepairShell;

  void append_face(int face, IGES_RepairShell& shell);
  // Takes the edge onto the boundary when it is not there, and off it when it is.
  void toggle_boundary(int edge, IGES_RepairShell& shell);
  bool brings_same_sense_edge_inside(int face, const IGES_RepairShell& shell) const;

  int first_face_ = -1;
  int last_face_ = -1;
  int face_count_ = 0;
  // The boundary, as places of the shell. The cursor has passed over the edges that cannot lead this unit on, and
  // never will; -1 past the end, where the next edge to come in will be.
  int boundary_head_ = -1;
  int boundary_tail_ = -1;
  int cursor_ = -1;
  int boundary_size_ = 0;
  int number_ = -1;    // in the shell's list of all units
  int position_ = -1;  // in the shell's list of units
  bool live_ = true;
  int met_in_pass_ = 0;
  int group_ = 0;
};

// The repair driver of one solid.
class KRIGES_API IGES_RepairCoedge {
 public:
  explicit IGES_RepairCoedge(Iges_SolidBody* body) : body_(body) {}

  // Each answers false when it met a repair error.
  bool repairSolidLoops();
  bool repairSolidCoedgesGuarded();
  // Both, the orientation only when every loop was mended; true when both succeeded.
  bool run();

  bool repairSolidCoedges(Iges_SolidBody& body);
  static KORMDynamicArray<KORMDynamicArray<IGES_FaceTagHandle>> collectShellFaceSets(const Iges_SolidBody& body);

 private:
  // Runs the step, and undoes what it changed unless it succeeds. Within another such step, that one undoes.
  template <class Step>
  bool all_or_nothing(Step&& step);
  bool coalesce_loops();

  Iges_SolidBody* body_;
  kriges::RepairJournal* journal_ = nullptr;  // of the step that runs
};

namespace kriges {
// The point of a vertex that the repair must measure; "Malformed_Data" when it has none.
const KORMPoint3D& repair_point_of(const IGES_VertexTag* vertex);
}  // namespace kriges

// The shared operations of both stages.
KRIGES_API Gk_Ellipsoid3Def iges_repair_make_sphere(const KORMPoint3D& centre, double radius);
KRIGES_API bool iges_repair_spheres_overlap(const Gk_Ellipsoid3Def& first, const Gk_Ellipsoid3Def& second);
KRIGES_API double iges_repair_vertex_distance(const IGES_VertexTagHandle& first, const IGES_VertexTagHandle& second);
// Whether the edge's coedges run the same way: two more one way than the other.
KRIGES_API bool iges_repair_edge_has_same_sense(const IGES_EdgeTagHandle& edge);
