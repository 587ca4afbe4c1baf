#pragma once

#include "core/pooled.h"
#include "geometry/pcurve_tag.h"
#include "korm/kernel/curve_preference.h"
#include "topology/edge_tag.h"

// One use of an edge by a loop or a wire, with a sense and, on a face, a parameter-space curve.
// It sits in two rings: its loop's (next, previous) and its edge's (partner).
// The fields that a walk over a shell reads of every coedge come first, so that they share the fewest lines of the
// cache.
class KRIGES_API IGES_CoedgeTag : public IGES_EntityTag,
                                  public kriges::LinkTarget,
                                  public kriges::Pooled<IGES_CoedgeTag> {
 public:
  IGES_CoedgeTag() = default;
  // Either curve, the loop and the previous coedge may be null. `make_g1` goes to the edge.
  IGES_CoedgeTag(iges_curve* curve, iges_curve* pcurve, IGES_LoopTag* loop, IGES_CoedgeTag* previous, bool sense,
                 bool make_g1);
  IGES_CoedgeTag(const KORMSequenceBaseCurveHandle& curve, const KORMSequenceBaseCurveHandle& pcurve,
                 IGES_LoopTag* loop, IGES_CoedgeTag* previous, bool sense, bool make_g1);
  IGES_CoedgeTag(const KORMSequenceBaseCurveHandle& curve, const iges_curveHandle& pcurve, IGES_LoopTag* loop,
                 IGES_CoedgeTag* previous, bool sense, bool make_g1);
  // Straight in both spaces. Not valid, and linked to nothing, when the model-space points coincide.
  IGES_CoedgeTag(const iges_genpoint3& start, const iges_genpoint3& end, const iges_genpoint2Handle& uv_start,
                 const iges_genpoint2Handle& uv_end, IGES_LoopTag* loop, IGES_CoedgeTag* previous, bool);
  // A use of entry `index` (from 1) of an edge list. All uses of one entry share the edge and become partners.
  IGES_CoedgeTag(const iges_curveHandle& pcurve, IGES_LoopTag* loop, const iges_edgelist_504Handle& edge_list,
                 int index, int orientation, IGES_CoedgeTag* previous);
  IGES_CoedgeTag(const IGES_CoedgeTag&) = default;
  // Closes both rings over the gap.
  ~IGES_CoedgeTag() override;

  // The entity of the parameter-space curve.
  iges_entityHandle getIGESEntity() const override;
  iges_ent_infoHandle getIGESInfo() const;
  bool isCoedgeValid() const { return valid_; }

  IGES_EdgeTagHandle getEdge() const { return edge_; }
  IGES_LoopTagHandle getLoop() const;
  IGES_FaceTagHandle getFace() const;
  IGES_CoedgeTagHandle getNext() const { return next(); }
  IGES_CoedgeTagHandle getPrevious() const { return previous(); }
  IGES_CoedgeTagHandle getPartner() const { return partner(); }
  IGES_EdgeTag* edge() const { return edge_; }
  IGES_LoopTag* loop() const { return loop_; }
  IGES_FaceTag* face() const;
  IGES_CoedgeTag* next() const { return next_link(); }
  IGES_CoedgeTag* previous() const { return previous_link(); }
  IGES_CoedgeTag* partner() const { return partner_; }

  // An empty edge changes nothing.
  void setEdge(const IGES_EdgeTagHandle& edge);
  // Each also sets the other coedge's link back, when that is empty.
  void setNext(IGES_CoedgeTag* next);
  void setPrev(IGES_CoedgeTag* previous);
  void setPartner(IGES_CoedgeTag* partner);

  bool isForward() const { return sense_ || !edge_; }
  void setSense(bool sense) { sense_ = sense; }
  // Flips the sense and the parameter-space curve; the rings stay.
  void reverse();
  // Next becomes previous and previous next, as when the loop is reversed, without relinking either neighbour.
  void turn_ring() { ring_turned_ = !ring_turned_; }
  // In the coedge's direction. A missing edge is first made from the parameter-space curve.
  IGES_VertexTagHandle startVertex();
  IGES_VertexTagHandle endVertex();

  // Whether this later use of an edge runs the same way as its partner, and the warning for one that does.
  bool repeats_partner_sense() const;
  void warn_of_repeated_sense() const;

  KORMSequenceBaseCurveHandle getPCurve() const;
  IGES_PCurveTag* pcurve() const { return pcurve_; }
  // Whether there is a parameter-space curve with geometry, and a surface for it to lie on.
  bool lies_on_surface() const;
  void setPCurve(const KORMSequenceBaseCurveHandle& pcurve);
  virtual Gk_Domain getPcrvDomain() const;
  virtual KORMCurvePreference getPreferedForm() const;
  // The edge's domain, negated for a reversed coedge; without an edge curve, that of the parameter-space curve.
  Gk_Domain getDomain() const;
  // Makes the parameter-space curve run over `getDomain`.
  void reparamPCurve();
  KORMPoint2D getStartPoint() const;
  KORMPoint2D getEndPoint() const;
  // The framework's view of the parameter-space curve: made once and kept, or made anew.
  KORMCurve2DHandle GetPCurve() const;
  KORMCurve2DHandle wrappedPCurve() const;

  // Whether the parameter-space curve, mapped onto the surface, runs along `edge` (null: the coedge's own).
  // `degenerate` tells that it maps to one point, `flip` that the sense flag disagrees with the geometry.
  bool correctCoedgeEdgeSense(const IGES_EdgeTagHandle& edge, bool& degenerate, bool& flip) const;

  // Lets go of its edge when an end of the edge has no position, as one has that lost its curve where the
  // parameter-space curve gives no curve on the surface: a receiver could not place such an edge. The coedge is then
  // one with nothing to make its edge from, and is reported as the face reports such a coedge. The edge has this
  // coedge for its only use.
  void drop_edge_without_ends();

  void releaseGeometry();
  // Leaves the loop and both rings, which close over the gap. The edge and its vertices stay whole.
  void detach();
  // Drops the links and unhooks the edge, for every coedge that shares it.
  void unHook();

  // Asks for the memory of what a walk over a shell reads: the edge, the sense, the partner and the loop.
  void prefetch_walked() const {
    __builtin_prefetch(&edge_);
    __builtin_prefetch(&loop_);
  }

  // Part of the exported interface, with nothing to do or to answer for an IGES coedge.
  IGES_CoedgeTagHandle inPartner() const { return {}; }
  IGES_CoedgeTagHandle outPartner() const { return {}; }
  void dump(KORMStreamFormatter&) const {}

 private:
  friend class IGES_EdgeTag;

  IGES_CoedgeTag(IGES_LoopTag* loop, bool sense);
  void set_pcurve_from(iges_curve* curve);
  void makeEdgeIfNone();
  void drop_links();
  IGES_EdgeTagHandle get_IGES_EdgeTag(const iges_edgelist_504Handle& edge_list, int index);

  using CoedgeLink = kriges::Link<IGES_CoedgeTag>;
  CoedgeLink& next_link() { return ring_[ring_turned_]; }
  CoedgeLink& previous_link() { return ring_[!ring_turned_]; }
  const CoedgeLink& next_link() const { return ring_[ring_turned_]; }
  const CoedgeLink& previous_link() const { return ring_[!ring_turned_]; }

  IGES_EdgeTagHandle edge_;
  bool sense_ = true;
  bool valid_ = false;
  bool ring_turned_ = false;  // ring_ holds previous, then next
  int list_index_ = 0;        // of a use of an edge list
  CoedgeLink partner_;
  kriges::Link<IGES_LoopTag> loop_;
  CoedgeLink ring_[2];  // next, then previous
  IGES_PCurveTagHandle pcurve_;
  mutable KORMCurve2DHandle view_;
};
