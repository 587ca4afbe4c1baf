/*
 * Keeps a vertex's point and its edges, with the first edge in a member of its own and later ones
 * in a vector. Removing an edge only empties its link and marks a gap. The reading methods go
 * through recorded(), which closes the gaps before an index is used. A null edge given at
 * construction is held as a flag and not as a link, and it shifts the public indices by one.
 */
#include "topology/vertex_tag.h"

#include "entities/curves/points.h"
#include "entities/iges_entity.h"
#include "korm/base/transform.h"
#include "topology/edge_tag.h"

namespace {

// Room for the edges of an ordinary corner, so that their list is allocated once.
constexpr std::size_t usual_edges = 3;

// Made with every vertex, so it comes from slabs as the vertex does.
class VertexPoint final : public KORMSharedPoint3D, public kriges::Pooled<VertexPoint> {
 public:
  using KORMSharedPoint3D::KORMSharedPoint3D;
};

}  // namespace

IGES_VertexTag::IGES_VertexTag(IGES_EdgeTag* edge, const KORMPoint3D& point)
    : point_(make_handle<VertexPoint>(point)), starts_with_null_edge_(!edge) {
  if (edge) append(edge);
}

IGES_VertexTag::IGES_VertexTag(IGES_EdgeTag* edge, const iges_genpoint3& point)
    : IGES_VertexTag(edge, kriges::coordinates(point)) {}

IGES_VertexTag::IGES_VertexTag(IGES_EdgeTag* edge, const iges_genpoint3Handle& point)
    : IGES_VertexTag(edge, point ? kriges::coordinates(*point) : KORMPoint3D()) {}

IGES_VertexTag::IGES_VertexTag(const iges_entityHandle& entity) {
  if (entity && entity->entity_id() == kriges::entity_type::point) entity_ = entity;
}

// Installs a new point object, so a handle taken earlier from getPoint keeps the old position;
// apply instead moves the object that such handles share.
void IGES_VertexTag::setPoint(const KORMPoint3D& point) { point_ = make_handle<VertexPoint>(point); }

void IGES_VertexTag::apply(const KORMMorph3D& morph) {
  if (point_) point_->Transform(morph, false);
}

void IGES_VertexTag::releaseGeometry() {
  point_.reset();
  entity_.reset();
}

void IGES_VertexTag::setEdge(IGES_EdgeTag* edge) {
  if (edge && !find(edge)) append(edge);
}

bool IGES_VertexTag::removeEdge(IGES_EdgeTag* edge) {
  EdgeLink* entry = edge ? find(edge) : nullptr;
  if (!entry) return false;
  entry->reset();
  has_gaps_ = true;
  return true;
}

void IGES_VertexTag::append(IGES_EdgeTag* edge) {
  // The flag stays true while the first link is a gap, so a new edge still goes to the end and the
  // order of recording holds.
  if (!std::exchange(has_first_edge_, true)) {
    first_edge_ = edge;
    return;
  }
  if (later_edges_.empty()) later_edges_.reserve(usual_edges - 1);
  later_edges_.emplace_back(edge);
}

IGES_VertexTag::EdgeLink* IGES_VertexTag::find(IGES_EdgeTag* edge) {
  if (EdgeLink* first = edge->find_link_in(std::span(&first_edge_, 1))) return first;
  return edge->find_link_in(std::span(later_edges_));
}

int IGES_VertexTag::recorded() const {
  if (std::exchange(has_gaps_, false)) {
    // Gaps in the vector go first, so that its front is a live edge when it has to move up. With A
    // first and B, C later, removing A moves B into first_edge_, leaves C in the vector and gives
    // 2.
    std::erase_if(later_edges_, [](const auto& edge) { return !edge; });
    if (!first_edge_ && has_first_edge_) {
      has_first_edge_ = !later_edges_.empty();
      if (has_first_edge_) {
        first_edge_ = later_edges_.front().get();
        later_edges_.erase(later_edges_.begin());
      }
    }
  }
  return has_first_edge_ + static_cast<int>(later_edges_.size());
}

int IGES_VertexTag::getNumberOfEdges() const { return recorded() + starts_with_null_edge_; }

IGES_EdgeTagHandle IGES_VertexTag::getEdgeAt(int index) const {
  // The flag counts as 1: on a vertex made with a null edge, index 0 gives an empty handle and
  // index 1 the first recorded edge.
  if (index < starts_with_null_edge_ || index >= getNumberOfEdges()) return {};
  return recorded_at(index - starts_with_null_edge_);
}

KORMDynamicArray<IGES_EdgeTagHandle> IGES_VertexTag::getIncidentEdges() const {
  KORMDynamicArray<IGES_EdgeTagHandle> list;
  const int count = recorded();
  list.reserve(count + starts_with_null_edge_);
  if (starts_with_null_edge_) list.emplace_back();
  for (int i = 0; i < count; ++i) list.add(recorded_at(i));
  return list;
}

void IGES_VertexTag::unHook() {
  first_edge_.reset();
  later_edges_.clear();
  has_first_edge_ = false;
  starts_with_null_edge_ = false;
  releaseGeometry();
}
