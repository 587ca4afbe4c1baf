#pragma once

#include <vector>

#include "core/pooled.h"
#include "entities/handles.h"
#include "geometry/entity_tag.h"
#include "korm/base/array.h"
#include "korm/base/hash_map.h"
#include "korm/base/transform.h"
#include "topology/handles.h"
#include "topology/link.h"

class KORMStreamFormatter;

// A point and the edges that end there. The writer also uses it as a plain holder of a point entity 116.
class KRIGES_API IGES_VertexTag : public IGES_EntityTag, public kriges::Pooled<IGES_VertexTag> {
 public:
  // The edge is recorded even when it is null.
  IGES_VertexTag(IGES_EdgeTag* edge, const iges_genpoint3& point);
  IGES_VertexTag(IGES_EdgeTag* edge, const iges_genpoint3Handle& point);
  IGES_VertexTag(IGES_EdgeTag* edge, const KORMPoint3D& point);
  // Keeps the entity only when it is a 116, and has no point.
  explicit IGES_VertexTag(const iges_entityHandle& entity);

  iges_entityHandle getIGESEntity() const override { return entity_; }

  KORMPoint3DHandle getPoint() const { return point_; }
  const KORMPoint3D* point() const { return point_; }
  void setPoint(const KORMPoint3D& point);
  void apply(const KORMMorph3D& morph);
  void releaseGeometry();

  // The edges, each once and in the order recorded. An edge that dies leaves the list.
  void setEdge(IGES_EdgeTag* edge);
  bool removeEdge(IGES_EdgeTag* edge);
  int getNumberOfEdges() const;
  IGES_EdgeTagHandle getEdgeAt(int index) const;
  KORMDynamicArray<IGES_EdgeTagHandle> getIncidentEdges() const;
  KORMDynamicArray<IGES_EdgeTagHandle> getEdges() const { return getIncidentEdges(); }

  // Empties the vertex, for every edge that shares it.
  void unHook();

  // Part of the exported interface, with nothing to do or to answer for an IGES vertex.
  KORMDynamicArray<IGES_FaceTagHandle> getFaces() const { return {}; }
  bool setTolerance() { return true; }
  void dump(KORMStreamFormatter&) const {}
  void minimizeReferals() {}
  // The interface passes the list by value, so the caller's list stays as it was.
  // NOLINTBEGIN(performance-unnecessary-value-param)
  void fetchCoedgeGroup(const IGES_CoedgeTagHandle&, KORMHashList<IGES_CoedgeTagHandle>) const {}
  void fetchIncidentCoedgeList(KORMHashList<IGES_CoedgeTagHandle>) const {}
  // NOLINTEND(performance-unnecessary-value-param)

 private:
  using EdgeLink = kriges::Link<IGES_EdgeTag>;

  void append(IGES_EdgeTag* edge);
  EdgeLink* find(IGES_EdgeTag* edge);
  // The number of edges recorded, once the gaps are closed.
  int recorded() const;
  IGES_EdgeTag* recorded_at(int index) const { return index == 0 ? first_edge_.get() : later_edges_[index - 1].get(); }

  KORMPoint3DHandle point_;
  iges_entityHandle entity_;
  // The first edge is kept apart, since most vertices of a wire end just one and so need no list. A removed edge
  // leaves a gap, and the next reader closes all gaps at once.
  mutable EdgeLink first_edge_;
  mutable std::vector<EdgeLink> later_edges_;
  mutable bool has_first_edge_ = false;
  mutable bool has_gaps_ = false;
  bool starts_with_null_edge_ = false;
};
