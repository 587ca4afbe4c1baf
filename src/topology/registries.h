#pragma once

#include <cstddef>
#include <map>

#include "core/export.h"
#include "entities/handles.h"
#include "korm/base/hash_map.h"
#include "korm/base/point.h"
#include "topology/handles.h"

// The vertices made since the last reset: by position, and by the point object of a vertex list 502.
class KRIGES_API IGES_VertexRefMap {
 public:
  // Positions that differ by less than 1e-6 on every axis are the same.
  IGES_VertexTagHandle getVertex(const iges_genpoint3& point) const;
  void addVertex(const iges_genpoint3& point, const IGES_VertexTagHandle& vertex);
  IGES_VertexTagHandle getVertex(const iges_genpoint3Handle& point) const;
  void addVertex(const iges_genpoint3Handle& point, const IGES_VertexTagHandle& vertex);

  // The entry for a point, made empty when there is none: a lookup and an insertion in one search.
  IGES_VertexTagHandle& entry(const KORMPoint3D& point);
  IGES_VertexTagHandle& entry(const iges_genpoint3Handle& point) { return by_object_[point]; }

  bool empty() const noexcept { return by_position_.empty() && by_object_.empty(); }
  void reset() noexcept;

 private:
  struct PositionOrder {
    KRIGES_API bool operator()(const KORMPoint3D& a, const KORMPoint3D& b) const noexcept;
  };

  KORMHashMap<iges_genpoint3Handle, IGES_VertexTagHandle> by_object_;
  std::map<KORMPoint3D, IGES_VertexTagHandle, PositionOrder> by_position_;
};

// The edges made since the last reset for the entries of edge lists 504.
class KRIGES_API IGES_edgelist_map {
 public:
  IGES_EdgeTagHandle getEdge(const iges_edgelist_504Handle& list, int index) const;
  void addEdge(const iges_edgelist_504Handle& list, int index, const IGES_EdgeTagHandle& edge);
  bool empty() const noexcept { return edges_.empty(); }
  void reset() noexcept { edges_.clear(); }

 private:
  struct Entry {
    iges_edgelist_504Handle list;
    int index;
    bool operator==(const Entry& other) const noexcept {
      return list.counted() == other.list.counted() && index == other.index;
    }
  };
  struct EntryHash {
    std::size_t operator()(const Entry& entry) const noexcept {
      return std::hash<iges_edgelist_504Handle>()(entry.list) * 8191 + static_cast<std::size_t>(entry.index);
    }
  };

  KORMHashMap<Entry, IGES_EdgeTagHandle, EntryHash> edges_;
};

namespace kriges {

// Empties both registries of IGES_ShellTag, so that what is built next shares no edge or vertex with what came before.
KRIGES_API void reset_registries() noexcept;

}  // namespace kriges
