#include "topology/registries.h"

#include <cmath>

#include "entities/curves/points.h"
#include "topology/shell_tag.h"

// The order of iges_genpoint3: by the first coordinate that differs noticeably.
bool IGES_VertexRefMap::PositionOrder::operator()(const KORMPoint3D& a, const KORMPoint3D& b) const noexcept {
  constexpr double resolution = 1e-6;
  for (int axis = 0; axis < KORMPoint3D::dimension; ++axis)
    if (!(std::abs(a[axis] - b[axis]) < resolution)) return a[axis] < b[axis];
  return false;
}

// The tree of two positions has the first at its root and the second on the side where it is less or not less. The
// search is the tree's, so that a point within the tolerance of both is matched as the tree would match it.
int IGES_VertexRefMap::in_place_index(const KORMPoint3D& point) const {
  const PositionOrder less;
  int bound = -1;  // the first position not less than the point, as the tree finds it
  if (in_place_count_ > 0) {
    const bool to_left = !less(in_place_[0].point, point);
    if (to_left) bound = 0;
    const bool child_on_left = in_place_count_ > 1 && less(in_place_[1].point, in_place_[0].point);
    if (in_place_count_ > 1 && child_on_left == to_left && !less(in_place_[1].point, point)) bound = 1;
  }
  return bound >= 0 && !less(point, in_place_[bound].point) ? bound : -1;
}

IGES_VertexTagHandle& IGES_VertexRefMap::entry(const KORMPoint3D& point) {
  if (!by_position_.empty()) return by_position_[point];
  if (const int found = in_place_index(point); found >= 0) return in_place_[found].vertex;
  if (in_place_count_ < static_cast<int>(in_place_.size())) {
    in_place_[in_place_count_] = {point, {}};
    return in_place_[in_place_count_++].vertex;
  }
  for (Position& position : in_place_) by_position_[position.point] = std::move(position.vertex);
  in_place_count_ = 0;
  return by_position_[point];
}

IGES_VertexTagHandle IGES_VertexRefMap::getVertex(const iges_genpoint3& point) const {
  const KORMPoint3D position = kriges::coordinates(point);
  if (by_position_.empty()) {
    const int found = in_place_index(position);
    return found >= 0 ? in_place_[found].vertex : IGES_VertexTagHandle();
  }
  const auto found = by_position_.find(position);
  return found == by_position_.end() ? IGES_VertexTagHandle() : found->second;
}

void IGES_VertexRefMap::addVertex(const iges_genpoint3& point, const IGES_VertexTagHandle& vertex) {
  entry(kriges::coordinates(point)) = vertex;
}

IGES_VertexTagHandle IGES_VertexRefMap::getVertex(const iges_genpoint3Handle& point) const {
  const IGES_VertexTagHandle* found = by_object_.find(point);
  return found ? *found : IGES_VertexTagHandle();
}

void IGES_VertexRefMap::addVertex(const iges_genpoint3Handle& point, const IGES_VertexTagHandle& vertex) {
  entry(point) = vertex;
}

void IGES_VertexRefMap::reset() noexcept {
  by_object_.clear();
  for (int i = 0; i < in_place_count_; ++i) in_place_[i].vertex.reset();
  in_place_count_ = 0;
  by_position_.clear();
}

IGES_EdgeTagHandle IGES_edgelist_map::getEdge(const iges_edgelist_504Handle& list, int index) const {
  const IGES_EdgeTagHandle* found = edges_.find({list, index});
  return found ? *found : IGES_EdgeTagHandle();
}

void IGES_edgelist_map::addEdge(const iges_edgelist_504Handle& list, int index, const IGES_EdgeTagHandle& edge) {
  edges_[{list, index}] = edge;
}

// Every body resets them when it is made and when it dies, most often with nothing registered in between.
void kriges::reset_registries() noexcept {
  if (!IGES_ShellTag::edgeListMap.empty()) IGES_ShellTag::edgeListMap.reset();
  if (!IGES_ShellTag::vertMap.empty()) IGES_ShellTag::vertMap.reset();
}
