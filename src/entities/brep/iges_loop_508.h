#pragma once

#include "core/pooled.h"
#include "entities/brep/iges_edgelist_504.h"

// A curve that traces an edge in the parameters of the face's surface.
class KRIGES_API iges_508_crvs final : public KORMReferenceCount {
 public:
  int isoparametric = 0;
  iges_curveHandle curve;
};

// One entry of a loop: an edge and the direction in which the loop takes it.
class KRIGES_API iges_508_data final : public KORMReferenceCount, public kriges::Pooled<iges_508_data> {
 public:
  static constexpr int edge_entry = 0;    // Any other type names a vertex; the reader keeps none of those.
  static constexpr int vertex_entry = 1;  // A point of the face's boundary, such as a pole, that spans no edge.

  void join_move(kriges::Move& move);

  int type = edge_entry;
  int index = 0;        // In the list, from 1.
  int orientation = 0;  // 1 with the edge, 0 against it.
  iges_vertlist_502Handle vertex_list;
  iges_edgelist_504Handle edge_list;
  KORMDynamicArray<iges_508_crvsHandle> curves;
};

// One closed boundary of a face. Entries count from 0, and callers keep their indices in range. Every entry of a loop
// that was read names an edge with both its vertices.
class KRIGES_API iges_loop_508 final : public kriges::BRepEntity, public kriges::Pooled<iges_loop_508> {
 public:
  iges_loop_508() = default;
  iges_loop_508(int de, iges_scan& scan);

  int entity_id() const override { return kriges::entity_type::loop; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  void join_move(kriges::Move& move) override;
  iges_entityHandle copy_for_move() const override { return make_handle<iges_loop_508>(*this); }

  int no_of_edges() const { return entries_.count(); }
  // How many parameter curves the first entry in the file had.
  int no_of_2dCurves() const { return first_curve_count_; }
  const KORMDynamicArray<iges_508_dataHandle>& entries() const { return entries_; }
  // The type of the first entry.
  int getType() const { return entries_.empty() ? iges_508_data::edge_entry : entries_.front()->type; }
  bool isEdge(int entry) const { return entries_[entry]->type == iges_508_data::edge_entry; }
  iges_edgelist_504Handle getEdgeList(int entry) const { return entries_[entry]->edge_list; }
  iges_vertlist_502Handle getVertexList(int entry) const { return entries_[entry]->vertex_list; }
  int listIndex(int entry) const { return entries_[entry]->index; }
  int orientation_flag(int entry) const { return entries_[entry]->orientation; }
  iges_curveHandle get_EdgeCurve(int entry) const;

  // Also makes the loop valid.
  void addEdge(iges_edgelist_504Handle list, int index, int orientation);
  void addVertex(iges_vertlist_502Handle list, int index);
  // Traces the entry in the parameters of the face's surface. An edge's curve runs the way of the edge's own curve and
  // over its range, whichever way the loop takes the edge, so that the two meet at each parameter; a vertex's runs
  // with the loop. Marks the curve's use as parametric.
  void addParameterCurve(int entry, iges_curveHandle curve);
  // A new loop over the same edges and vertices the other way round: each edge's flag turned, each vertex's parameter
  // curve reversed.
  iges_loop_508Handle reversed() const;
  // A new loop over the same edges and vertices whose parameter curves `map` has moved in the plane of the parameters.
  iges_loop_508Handle with_parameters_moved(const iges_xform_124& map) const;

 private:
  bool read_entries(const iges_pd_record& record, iges_scan& scan);

  int first_curve_count_ = 0;
  KORMDynamicArray<iges_508_dataHandle> entries_;
};
