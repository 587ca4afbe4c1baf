#pragma once

#include <memory>
#include <vector>

#include "core/pooled.h"
#include "geometry/curve_tag.h"
#include "topology/vertex_tag.h"

// A model-space curve between two vertices, and the entry into the ring of the coedges that use it.
// The vertices come from the vertex registry, so edges built since its last reset share them.
class KRIGES_API IGES_EdgeTag : public IGES_EntityTag, public kriges::LinkTarget, public kriges::Pooled<IGES_EdgeTag> {
 public:
  IGES_EdgeTag() = default;
  // The vertices lie at the ends of the curve. `make_g1` smooths a parametric spline 112.
  IGES_EdgeTag(const iges_curveHandle& curve, bool make_g1);
  IGES_EdgeTag(iges_curve* curve, IGES_CoedgeTag* coedge, bool make_g1);
  IGES_EdgeTag(const KORMSequenceBaseCurveHandle& curve, IGES_CoedgeTag* coedge, bool);
  // A straight edge.
  IGES_EdgeTag(const iges_genpoint3& start, const iges_genpoint3& end, IGES_CoedgeTag* coedge, bool);
  // The curve may be empty. Point values share a vertex by position, point objects by identity.
  IGES_EdgeTag(IGES_CoedgeTag* coedge, const iges_curveHandle& curve, const iges_genpoint3& start,
               const iges_genpoint3& end);
  IGES_EdgeTag(IGES_CoedgeTag* coedge, const iges_curveHandle& curve, const iges_genpoint3Handle& start,
               const iges_genpoint3Handle& end);
  // The copy shares the curve and the vertices, and works out its ring anew.
  IGES_EdgeTag(const IGES_EdgeTag& other);
  ~IGES_EdgeTag() override;

  TypeEnm getType() const override { return Edge; }
  iges_entityHandle getIGESEntity() const override;
  iges_ent_infoHandle getIGESInfo() const;
  // The box of the curve; a failure without one.
  virtual KORIResult GetBoundingBox(KORMBox3D& box) const;

  // The setters leave the vertices' edge lists alone.
  IGES_VertexTagHandle getStartVertex() const { return start_; }
  IGES_VertexTagHandle getEndVertex() const { return end_; }
  IGES_VertexTag* start_vertex() const { return start_; }
  IGES_VertexTag* end_vertex() const { return end_; }
  void setStartVertex(const IGES_VertexTagHandle& vertex);
  void setEndVertex(const IGES_VertexTagHandle& vertex);

  // The coedges in ring order. An edge does not keep them alive: their loop or their wire does.
  IGES_CoedgeTagHandle getCoedge() const;
  IGES_CoedgeTag* first_coedge() const { return first_coedge_; }
  void setCoedge(IGES_CoedgeTag* coedge);
  KORMDynamicArray<IGES_CoedgeTagHandle> getCoedges() const;
  int getNumberOfCoedges() const;
  IGES_CoedgeTagHandle getCoedgeAt(int index) const;

  // The curve tag; none unless it has framework geometry.
  KORMSequenceBaseCurveHandle getCurve() const;
  IGES_CurveTag* curve() const;
  // Finds the vertices anew: from the curve, else from the first coedge's parameter-space curve.
  void setCurve(const KORMSequenceBaseCurveHandle& curve);
  // Leaves the vertices as they are. Copious data is converted, in the caller's handle too.
  void setIgesCurve(iges_curveHandle& curve);
  Gk_Domain getDomain() const;
  bool isForward() const;
  // The framework's view of the curve: made once and kept, or made anew with the curve tag's sense.
  KORMCurve3DHandle GetCurve() const;
  KORMCurve3DHandle wrappedCurve() const;

  // Moves the curve only: vertices are shared, so the owner of the edges moves them.
  void apply(const KORMMorph3D& morph);
  void releaseGeometry();
  // Also empties both vertices, for every edge that shares them.
  void unHook();

  // Part of the exported interface, with nothing to do or to answer for an IGES edge.
  double getDistance(const KORMPoint3D&) const { return 0; }
  bool setTolerance() { return true; }
  void dump(KORMStreamFormatter&) const {}

 private:
  friend class IGES_CoedgeTag;
  using CoedgeLinks = std::vector<kriges::Link<IGES_CoedgeTag>>;
  // Where the last use went in, and the ring as a list.
  struct LongRing {
    kriges::Link<IGES_CoedgeTag> last_insertion;
    CoedgeLinks listed;
  };

  // The shared vertex at a position or of a point object, with this edge recorded at it.
  template <class Point>
  IGES_VertexTagHandle get_IGES_VertexTag(const Point& point);
  void find_vertices_from_curve();
  void find_vertices_from_pcurve();
  void leave_vertices();

  void add_use(IGES_CoedgeTag& coedge);
  void ring_changed();
  int short_ring_size() const;
  const CoedgeLinks& listed_ring() const;
  LongRing& long_ring() const;

  kriges::Link<IGES_CoedgeTag> first_coedge_;
  IGES_VertexTagHandle start_;
  IGES_VertexTagHandle end_;
  IGES_CurveTagHandle curve_;
  mutable KORMCurve3DHandle view_;
  // Only an edge with more than two uses needs it, and most edges have no more than two.
  mutable std::unique_ptr<LongRing> long_ring_;
};
