#pragma once

#include <array>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "core/export.h"
#include "korm/base/array.h"
#include "korm/base/handle.h"
#include "korm/geometry/surfaces.h"
#include "topology/bodies/handles.h"
#include "topology/handles.h"

class Iges_SolidBody;

// The repair of a solid's topology after it was read: first the gaps inside each loop are closed, then the faces of
// each shell are turned to agree. Only callers outside the library run it, through Iges_SolidBody::refineTopology.
//
// Every repair error is a Gk_Exception with one of three texts: "Unknown_Error" (topology that contradicts itself),
// "Malformed_Data" (topology that lacks what the repair needs) and "Unsupported_Operation" (a case it does not
// handle). The entry points write it to the log and answer false; an abort passes.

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

  IGES_LoopTagHandle loop_;
  KORMDynamicArray<IGES_RepairCoalescedUnitHandle> units_;
  bool has_closed_runs_ = false;
};

// An insertion-ordered set of edges that forgets an edge in constant time, with a cursor that walks it once.
class KRIGES_API IGES_RepairEdgeList {
 public:
  bool contains(const IGES_EdgeTag* edge) const { return index_.contains(edge); }
  bool empty() const { return index_.empty(); }
  std::size_t size() const { return index_.size(); }
  // False when the edge is already listed.
  bool add(IGES_EdgeTag* edge);
  bool remove(const IGES_EdgeTag* edge);
  KORMDynamicArray<IGES_EdgeTagHandle> edges() const;

  // The first listed edge at or after the cursor, which moves onto it; null past the end.
  IGES_EdgeTag* at_cursor();
  void advance() { ++cursor_; }

  template <class Visit>
  void for_each(Visit&& visit) const {
    for (IGES_EdgeTag* edge : slots_)
      if (edge) visit(edge);
  }

 private:
  // Closes the gaps once they outnumber the edges, so that a walk costs what the list holds.
  void compact();

  std::vector<IGES_EdgeTag*> slots_;  // a forgotten edge leaves a null slot
  std::unordered_map<const IGES_EdgeTag*, std::size_t> index_;
  std::size_t cursor_ = 0;
};

class IGES_OrderCoalescedUnit;
using IGES_OrderCoalescedUnitHandle = Handle<IGES_OrderCoalescedUnit>;

// The edges that the growing unit shares with one neighbour.
struct IGES_OrderUnitNeighbours {
  KORMDynamicArray<IGES_EdgeTagHandle> sharedEdges;
  KORMDynamicArray<IGES_OrderCoalescedUnitHandle> units;  // the growing unit, then the neighbour
};

// The faces of one shell while its units are grown and merged.
class KRIGES_API IGES_RepairShell {
 public:
  explicit IGES_RepairShell(const KORMDynamicArray<IGES_FaceTagHandle>& faces);
  IGES_RepairShell(const IGES_RepairShell&) = delete;
  IGES_RepairShell& operator=(const IGES_RepairShell&) = delete;

  // Grows the units of consistent faces, then merges them into the largest, turning every other ring of them over.
  void orient();

  // The faces not yet placed in a unit, in the shell's order.
  bool hasRemaining();
  IGES_FaceTagHandle firstRemaining();
  bool isRemaining(const IGES_FaceTag* face) const;
  // Places the face in the unit; false when it is there already.
  bool claim(const IGES_FaceTag* face, IGES_OrderCoalescedUnit* unit);

  // Which units have an edge on their boundary.
  void note_boundary(const IGES_EdgeTag* edge, IGES_OrderCoalescedUnit* unit, bool on_boundary);
  IGES_OrderCoalescedUnit* first_other_holder(const IGES_EdgeTag* edge, const IGES_OrderCoalescedUnit* unit) const;

  KORMDynamicArray<IGES_OrderUnitNeighbours> findNeighbours(const IGES_OrderCoalescedUnitHandle& unit) const;

 private:
  void grow_units();
  void merge_units();
  void absorb_neighbours(const IGES_OrderCoalescedUnitHandle& growing);
  void drop(IGES_OrderCoalescedUnit& unit);

  KORMDynamicArray<IGES_FaceTagHandle> faces_;
  std::unordered_map<const IGES_FaceTag*, int> face_index_;
  std::vector<IGES_OrderCoalescedUnit*> owner_;  // of each face; null while it remains
  int front_ = 0;                                // no face before it remains

  KORMDynamicArray<IGES_OrderCoalescedUnitHandle> units_;
  int live_units_ = 0;
  // The units that have one edge on their boundary: nearly always one or two, so those take no allocation.
  class Holders {
   public:
    void add(IGES_OrderCoalescedUnit* unit);
    void remove(const IGES_OrderCoalescedUnit* unit);
    template <class Visit>
    void for_each(Visit&& visit) const {
      for (IGES_OrderCoalescedUnit* unit : few_)
        if (unit) visit(unit);
      for (IGES_OrderCoalescedUnit* unit : more_) visit(unit);
    }

   private:
    std::array<IGES_OrderCoalescedUnit*, 2> few_{};
    std::vector<IGES_OrderCoalescedUnit*> more_;
  };
  std::unordered_map<const IGES_EdgeTag*, Holders> holders_;
};

// A set of faces of one shell whose orientations agree, and the edges where it meets the rest of the shell.
class KRIGES_API IGES_OrderCoalescedUnit : public KORMReferenceCount {
 public:
  KORMDynamicArray<IGES_FaceTagHandle> getFaces() const { return faces_; }
  int getNumberOfFaces() const { return faces_.count(); }
  KORMDynamicArray<IGES_EdgeTagHandle> getBoundaryEdges() const { return boundary_.edges(); }
  KORMDynamicArray<IGES_EdgeTagHandle> getSameSenseEdges() const { return same_sense_.edges(); }
  bool hasBoundary() const { return !boundary_.empty(); }
  bool isOnBoundary(const IGES_EdgeTag* edge) const { return boundary_.contains(edge); }

  // The next face that keeps the unit consistent, from the shell's faces not yet placed.
  bool nextFace(IGES_FaceTagHandle& face, IGES_RepairShell& shell);
  bool addFace(const IGES_FaceTagHandle& face, IGES_RepairShell& shell);
  IGES_FaceTagHandle findFaceAcross(const IGES_EdgeTag& edge, const IGES_RepairShell& shell) const;
  bool merge(const IGES_OrderUnitNeighbours& group, IGES_RepairShell& shell);
  void reverse();

 private:
  friend class IGES_RepairShell;

  void add_boundary(IGES_EdgeTag* edge, bool same_sense, IGES_RepairShell& shell);
  void remove_boundary(const IGES_EdgeTag* edge, IGES_RepairShell& shell);
  bool brings_same_sense_edge_inside(const IGES_FaceTag& face) const;

  KORMDynamicArray<IGES_FaceTagHandle> faces_;
  // Its cursor has passed over the edges that cannot lead this unit on, and never will.
  IGES_RepairEdgeList boundary_;
  IGES_RepairEdgeList same_sense_;
  int position_ = -1;  // in the shell's list of units
  bool live_ = true;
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
  Iges_SolidBody* body_;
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
