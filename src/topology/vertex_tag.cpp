#include "topology/vertex_tag.h"

#include "entities/curves/points.h"
#include "entities/iges_entity.h"
#include "korm/base/transform.h"
#include "topology/edge_tag.h"

namespace {

// Room for the edges of an ordinary corner, so that their list is allocated once.
constexpr std::size_t usual_edges = 3;

}  // namespace

IGES_VertexTag::IGES_VertexTag(IGES_EdgeTag* edge, const KORMPoint3D& point)
    : point_(make_handle<KORMSharedPoint3D>(point)), starts_with_null_edge_(!edge) {
  if (!edge) return;
  edges_.reserve(usual_edges);
  edges_.emplace_back(edge);
}

IGES_VertexTag::IGES_VertexTag(IGES_EdgeTag* edge, const iges_genpoint3& point)
    : IGES_VertexTag(edge, kriges::coordinates(point)) {}

IGES_VertexTag::IGES_VertexTag(IGES_EdgeTag* edge, const iges_genpoint3Handle& point)
    : IGES_VertexTag(edge, point ? kriges::coordinates(*point) : KORMPoint3D()) {}

IGES_VertexTag::IGES_VertexTag(const iges_entityHandle& entity) {
  if (entity && entity->entity_id() == kriges::entity_type::point) entity_ = entity;
}

void IGES_VertexTag::setPoint(const KORMPoint3D& point) { point_ = make_handle<KORMSharedPoint3D>(point); }

void IGES_VertexTag::apply(const KORMMorph3D& morph) {
  if (point_) point_->Transform(morph, false);
}

void IGES_VertexTag::releaseGeometry() {
  point_.reset();
  entity_.reset();
}

void IGES_VertexTag::setEdge(IGES_EdgeTag* edge) {
  if (edge && !edge->find_link_in(std::span(edges_))) edges_.emplace_back(edge);
}

bool IGES_VertexTag::removeEdge(IGES_EdgeTag* edge) {
  kriges::Link<IGES_EdgeTag>* entry = edge ? edge->find_link_in(std::span(edges_)) : nullptr;
  if (!entry) return false;
  entry->reset();
  has_gaps_ = true;
  return true;
}

const IGES_VertexTag::EdgeLinks& IGES_VertexTag::edges() const {
  if (std::exchange(has_gaps_, false)) std::erase_if(edges_, [](const auto& edge) { return !edge; });
  return edges_;
}

int IGES_VertexTag::getNumberOfEdges() const { return static_cast<int>(edges().size()) + starts_with_null_edge_; }

IGES_EdgeTagHandle IGES_VertexTag::getEdgeAt(int index) const {
  if (index < starts_with_null_edge_ || index >= getNumberOfEdges()) return {};
  return edges()[index - starts_with_null_edge_].get();
}

KORMDynamicArray<IGES_EdgeTagHandle> IGES_VertexTag::getIncidentEdges() const {
  KORMDynamicArray<IGES_EdgeTagHandle> list;
  list.reserve(getNumberOfEdges());
  if (starts_with_null_edge_) list.emplace_back();
  for (IGES_EdgeTag* edge : edges()) list.add(edge);
  return list;
}

void IGES_VertexTag::unHook() {
  edges_.clear();
  starts_with_null_edge_ = false;
  releaseGeometry();
}
