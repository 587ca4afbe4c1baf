#pragma once

#include <array>

#include "core/pooled.h"
#include "entities/brep/iges_vertlist_502.h"
#include "entities/iges_curve.h"

// One edge of an edge list: a curve between two vertices, each named by a list and an index from 1.
class KRIGES_API iges_504_edge final : public KORMReferenceCount, public kriges::Pooled<iges_504_edge> {
 public:
  iges_504_edge() = default;
  iges_504_edge(iges_curveHandle curve, const iges_vertlist_502Handle& list, int start, int end);
  iges_504_edge(iges_curveHandle curve, iges_vertlist_502Handle start_list, int start, iges_vertlist_502Handle end_list,
                int end);

  iges_curveHandle get3dCurve() const { return curve_; }
  iges_vertlist_502Handle getStartVert() const { return start_list_; }
  iges_vertlist_502Handle getEndVert() const { return end_list_; }
  // Empty when the list is missing or has no such vertex.
  iges_genpoint3Handle get_start_vert() const;
  iges_genpoint3Handle get_end_vert() const;
  bool has_both_vertices() const;

  void apply(const iges_xform_124& m);
  void apply() {}
  void join_move(kriges::Move& move);

  // Has the curve and the lists write themselves, after which the parameters can be appended to a record or a stream.
  void write_504_edge(std::FILE* de_stream, std::FILE* pd_stream) const;
  std::array<int, 5> parameters() const;
  int write_to_iges_file(char*& cursor) const;
  int write_to_iges_file(std::FILE* stream) const;

 private:
  int start_ = 0;
  int end_ = 0;
  iges_curveHandle curve_;
  iges_vertlist_502Handle start_list_;
  iges_vertlist_502Handle end_list_;
};

// The edges that loops refer to by index. Every getter answers an empty handle for an index outside the list.
class KRIGES_API iges_edgelist_504 final : public kriges::BRepEntity, public kriges::Pooled<iges_edgelist_504> {
 public:
  iges_edgelist_504() = default;
  iges_edgelist_504(int de, iges_scan& scan);

  int entity_id() const override { return kriges::entity_type::edge_list; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  void join_move(kriges::Move& move) override;
  iges_entityHandle copy_for_move() const override { return make_handle<iges_edgelist_504>(*this); }

  int count() const { return edges_.count(); }
  const KORMDynamicArray<iges_504_edgeHandle>& edges() const { return edges_; }
  // Counts from 0.
  iges_504_edgeHandle get_edge(int position) const { return edges_.valueAt(position); }
  // These count from 1, as loops do.
  iges_curveHandle get_curve(int index) const;
  iges_genpoint3Handle get_start_vert(int index) const;
  iges_genpoint3Handle get_end_vert(int index) const;
  bool has_edge_with_vertices(int index) const;
  // The index of that very record, or 0. A linear search.
  int find(const iges_504_edgeHandle& edge) const;

  // Both make the list valid.
  void addEdge(iges_curveHandle curve, const iges_vertlist_502Handle& list, int start, int end);
  void addEdge(iges_504_edgeHandle edge);

 private:
  const iges_504_edge* edge_at(int index) const {
    return index >= 1 && index <= count() ? edges_[index - 1].get() : nullptr;
  }

  KORMDynamicArray<iges_504_edgeHandle> edges_;
};
