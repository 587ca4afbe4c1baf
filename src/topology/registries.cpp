/*
 * Remembers vertices and edges already made, so that a later reference to the same point or edge
 * list entry gets the same tag. Vertices are found by position or by point object, edges by list
 * and index. A lookup that finds nothing gives an empty handle and inserts nothing, while adding
 * under a known key replaces what was there.
 */
#include "topology/registries.h"

#include <cmath>

#include "entities/curves/points.h"
#include "topology/shell_tag.h"

// The order of iges_genpoint3: by the first coordinate that differs noticeably.
bool IGES_VertexRefMap::PositionOrder::operator()(const KORMPoint3D& a, const KORMPoint3D& b) const noexcept {
  constexpr double resolution = 1e-6;
  // With (0, 0, 1) and (4e-7, 0, 2), x and y count as equal and z decides, so the first comes
  // before the second.
  for (int axis = 0; axis < KORMPoint3D::dimension; ++axis)
    if (!(std::abs(a[axis] - b[axis]) < resolution)) return a[axis] < b[axis];
  return false;
}

IGES_VertexTagHandle& IGES_VertexRefMap::entry(const KORMPoint3D& point) { return by_position_[point]; }

IGES_VertexTagHandle IGES_VertexRefMap::getVertex(const iges_genpoint3& point) const {
  const auto found = by_position_.find(kriges::coordinates(point));
  return found == by_position_.end() ? IGES_VertexTagHandle() : found->second;
}

void IGES_VertexRefMap::addVertex(const iges_genpoint3& point, const IGES_VertexTagHandle& vertex) {
  entry(kriges::coordinates(point)) = vertex;
}

IGES_VertexTagHandle IGES_VertexRefMap::getVertex(const iges_genpoint3Handle& point) const {
  const IGES_VertexTagHandle* found = by_object_.find(point);
  return found ? *found : IGES_VertexTagHandle();
}

// The handle picks the overload of entry that works on by_object_; by_position_ is not touched, so
// this vertex is not found by its coordinates.
void IGES_VertexRefMap::addVertex(const iges_genpoint3Handle& point, const IGES_VertexTagHandle& vertex) {
  entry(point) = vertex;
}

void IGES_VertexRefMap::reset() noexcept {
  by_object_.clear();
  by_position_.clear();
}

// The key is the list object together with the index: index 3 of another list is another edge.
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
