#pragma once

#include "core/pooled.h"
#include "entities/brep/brep_entity.h"

// The points of vertices, counted from 1. Every edge that ends at a vertex reaches the same point object.
class KRIGES_API iges_vertlist_502 final : public kriges::BRepEntity, public kriges::Pooled<iges_vertlist_502> {
 public:
  iges_vertlist_502() = default;
  iges_vertlist_502(int de, iges_scan& scan);

  int entity_id() const override { return kriges::entity_type::vertex_list; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  void join_move(kriges::Move& move) override;
  iges_entityHandle copy_for_move() const override { return make_handle<iges_vertlist_502>(*this); }

  int count() const { return vertices_.count(); }
  bool has_vertex(int index) const { return index >= 1 && index <= count(); }
  // Outside the list, reports an assertion and answers a new point at the origin.
  iges_genpoint3Handle get_vertex(int index) const;
  iges_genpoint3Handle operator[](int index) const { return get_vertex(index); }
  const KORMDynamicArray<iges_genpoint3Handle>& vertices() const { return vertices_; }
  // The first vertex at that position, or 0. A linear search.
  int find(const iges_genpoint3& point) const;

  // Also makes the list valid.
  void addVertex(iges_genpoint3Handle point);

 private:
  KORMDynamicArray<iges_genpoint3Handle> vertices_;
};
