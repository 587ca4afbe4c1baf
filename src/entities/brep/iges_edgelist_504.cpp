/*
 * Reads, writes, moves and looks up edges whose ends are named by a vertex list and an index. An
 * edge holds handles to its curve and lists, so several edges can share one list, and vertex
 * positions are looked up on demand rather than stored. When writing, an edge's parts go out
 * before its parameters, which contain pointers to them. Loops find edges by position, so the
 * order of the list matters.
 */
#include "entities/brep/iges_edgelist_504.h"

#include <algorithm>
#include <utility>

#include "entities/fetch.h"
#include "entities/parameter_writer.h"
#include "entities/print_integers.h"

namespace {

bool has_vertex(const iges_vertlist_502Handle& list, int index) { return list && list->has_vertex(index); }

// An empty list or an unknown index gives an empty handle, so callers need not check first.
iges_genpoint3Handle vertex_of(const iges_vertlist_502Handle& list, int index) {
  return has_vertex(list, index) ? list->get_vertex(index) : nullptr;
}

iges_vertlist_502Handle fetch_vertex_list(int de, iges_scan& scan) {
  return kriges::if_valid(kriges::fetch_as<iges_vertlist_502>(kriges::entity_type::vertex_list, de, scan));
}

}  // namespace

// Both ends refer to the same list object, as the handle is passed on twice.
iges_504_edge::iges_504_edge(iges_curveHandle curve, const iges_vertlist_502Handle& list, int start, int end)
    : iges_504_edge(std::move(curve), list, start, list, end) {}

iges_504_edge::iges_504_edge(iges_curveHandle curve, iges_vertlist_502Handle start_list, int start,
                             iges_vertlist_502Handle end_list, int end)
    : start_(start),
      end_(end),
      curve_(std::move(curve)),
      start_list_(std::move(start_list)),
      end_list_(std::move(end_list)) {}

iges_genpoint3Handle iges_504_edge::get_start_vert() const { return vertex_of(start_list_, start_); }

iges_genpoint3Handle iges_504_edge::get_end_vert() const { return vertex_of(end_list_, end_); }

bool iges_504_edge::has_both_vertices() const { return has_vertex(start_list_, start_) && has_vertex(end_list_, end_); }

// Starts a move for this edge alone. An edge moved as part of something larger gets the caller's
// Move through join_move instead.
void iges_504_edge::apply(const iges_xform_124& m) {
  kriges::Move move(m);
  join_move(move);
}

// All three parts go through the one Move that was passed in, because both ends may hold the same
// list.
void iges_504_edge::join_move(kriges::Move& move) {
  move(curve_);
  move(start_list_);
  move(end_list_);
}

void iges_504_edge::write_504_edge(std::FILE* de_stream, std::FILE* pd_stream) const {
  for (iges_entity* part : std::array<iges_entity*, 3>{curve_, start_list_, end_list_})
    if (part) part->write_to_iges_file(de_stream, pd_stream);
}

// The order is curve, start list, start index, end list, end index, which is the order the reading
// constructor expects. The pointers stand for the parts as written, so write_504_edge has to run
// first.
std::array<int, 5> iges_504_edge::parameters() const {
  using kriges::written_pointer;
  return {written_pointer(curve_), written_pointer(start_list_), start_, written_pointer(end_list_), end_};
}

int iges_504_edge::write_to_iges_file(char*& cursor) const { return kriges::print_integers(cursor, parameters()); }

int iges_504_edge::write_to_iges_file(std::FILE* stream) const { return kriges::print_integers(stream, parameters()); }

// A damaged edge keeps its place, since loops refer to the later ones by index.
iges_edgelist_504::iges_edgelist_504(int de, iges_scan& scan) : BRepEntity(de, scan) {
  read_entity(scan, [&](const iges_pd_record& record) {
    constexpr int edge_parameters = 5;
    const int count = record.count_at(1, edge_parameters);
    edges_.reserve(count);
    for (int i = 0; i < count; ++i) {
      // Parameter 1 is the count, so edge 0 takes parameters 2 to 6 and edge 1 takes 7 to 11, with
      // its curve at 7 and its end index at 11.
      const int first = 2 + edge_parameters * i;
      iges_curveHandle curve = ir_get_curve(record.get_int(first), scan);
      iges_vertlist_502Handle start_list = fetch_vertex_list(record.get_int(first + 1), scan);
      iges_vertlist_502Handle end_list = fetch_vertex_list(record.get_int(first + 3), scan);
      edges_.add(make_handle<iges_504_edge>(std::move(curve), std::move(start_list), record.get_int(first + 2),
                                            std::move(end_list), record.get_int(first + 4)));
    }
  });
}

int iges_edgelist_504::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    out.integer(count());
    for (const iges_504_edgeHandle& edge : edges_) {
      // This must precede the next line, which puts pointers to the curve and lists into the
      // record.
      edge->write_504_edge(de_stream, pd_stream);
      out.integers(edge->parameters());
    }
  });
}

void iges_edgelist_504::join_move(kriges::Move& move) { move(edges_); }

iges_curveHandle iges_edgelist_504::get_curve(int index) const {
  const iges_504_edge* edge = edge_at(index);
  return edge ? edge->get3dCurve() : nullptr;
}

iges_genpoint3Handle iges_edgelist_504::get_start_vert(int index) const {
  const iges_504_edge* edge = edge_at(index);
  return edge ? edge->get_start_vert() : nullptr;
}

iges_genpoint3Handle iges_edgelist_504::get_end_vert(int index) const {
  const iges_504_edge* edge = edge_at(index);
  return edge ? edge->get_end_vert() : nullptr;
}

// The loop reader relies on this to reject an entry whose index is out of range or whose edge
// lacks a vertex.
bool iges_edgelist_504::has_edge_with_vertices(int index) const {
  const iges_504_edge* edge = edge_at(index);
  return edge && edge->has_both_vertices();
}

// Handles are compared, not contents. A match at position 2 gives 3, which leaves 0 free to mean
// that nothing was found.
int iges_edgelist_504::find(const iges_504_edgeHandle& edge) const {
  const auto found = std::find(edges_.begin(), edges_.end(), edge);
  return found == edges_.end() ? 0 : static_cast<int>(found - edges_.begin()) + 1;
}

void iges_edgelist_504::addEdge(iges_curveHandle curve, const iges_vertlist_502Handle& list, int start, int end) {
  addEdge(make_handle<iges_504_edge>(std::move(curve), list, start, end));
}

// Appending at the end leaves the indices that loops already hold unchanged.
void iges_edgelist_504::addEdge(iges_504_edgeHandle edge) {
  edges_.add(std::move(edge));
  setValidity(true);
}
