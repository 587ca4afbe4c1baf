#pragma once

#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/export.h"
#include "korm/base/array.h"
#include "korm/base/handle.h"
#include "korm/geometry/surfaces.h"
#include "topology/bodies/handles.h"
#include "topology/handles.h"

class Iges_SolidBody;
namespace kriges {
class RepairJournal;
template <class Unit>
struct TagUnit;
}  // namespace kriges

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

  // Takes the run at the front of `remaining` from it. True when it took a coedge.
  bool fill(KORMDynamicArray<IGES_CoedgeTagHandle>& remaining);

 private:
  friend class IGES_RepairCoalesceLoop;
  // Takes the run that starts at `next` of `coedges`, and moves `next` past it.
  bool take_run(const KORMDynamicArray<IGES_CoedgeTagHandle>& coedges, int& next);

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

// The edges that one order unit shares with one neighbour.
struct IGES_OrderUnitNeighbours {
  KORMDynamicArray<IGES_EdgeTagHandle> sharedEdges;
  KORMDynamicArray<IGES_OrderCoalescedUnitHandle> units;  // the growing unit, then the neighbour
};

// A set of faces of one shell whose orientations agree, and the edges where it meets the rest of the shell: those
// that the tied coedges of its faces meet an odd number of times, in order of entry, and among them those whose
// coedges run the same way. The repair of a solid grows and merges its units by numbers of its own; these operations
// take the tags, for callers that work through a shell themselves. Both follow the same rules (order_rules.h).
class KRIGES_API IGES_OrderCoalescedUnit : public KORMReferenceCount {
 public:
  // The next face that keeps the unit consistent, from the faces not yet placed.
  bool nextFace(IGES_FaceTagHandle& face, const KORMDynamicArray<IGES_FaceTagHandle>& remaining) const;
  bool addFace(const IGES_FaceTagHandle& face);
  // The first face not yet placed that holds a coedge of the edge.
  IGES_FaceTagHandle findFaceAcross(const IGES_EdgeTagHandle& edge,
                                    const KORMDynamicArray<IGES_FaceTagHandle>& remaining) const;
  // This unit first, then each unit of the list that first holds one of its boundary edges, in the order met.
  KORMDynamicArray<IGES_OrderUnitNeighbours> findNeighbours(
      const KORMDynamicArray<IGES_OrderCoalescedUnitHandle>& units);
  // Takes in the other unit of the group: its faces, and its edges, whose senses are read anew.
  bool merge(const IGES_OrderUnitNeighbours& group);
  // Turns every face of the unit over.
  void reverse();

  const KORMDynamicArray<IGES_FaceTagHandle>& getFaces() const { return faces_; }
  const KORMDynamicArray<IGES_EdgeTagHandle>& getBoundaryEdges() const { return boundary_; }
  const KORMDynamicArray<IGES_EdgeTagHandle>& getSameSenseEdges() const { return same_sense_; }

 private:
  template <class Unit>
  friend struct kriges::TagUnit;

  KORMDynamicArray<IGES_FaceTagHandle> faces_;
  KORMDynamicArray<IGES_EdgeTagHandle> boundary_;
  KORMDynamicArray<IGES_EdgeTagHandle> same_sense_;
  // The faces above, and the boundary edges with whether each is same-sense, to find them without searching the lists.
  std::unordered_set<const IGES_FaceTag*> holds_;
  std::unordered_map<const IGES_EdgeTag*, bool> on_boundary_;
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
