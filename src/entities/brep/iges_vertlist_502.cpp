/*
 * Reads, writes and moves a list of points, and looks them up by index or by position. Indices
 * count from 1 while the array counts from 0, so the lookups shift by one and 0 is free to mean
 * not found.
 */
#include "entities/brep/iges_vertlist_502.h"

#include <utility>

#include "core/diagnostics.h"
#include "entities/fetch.h"
#include "entities/parameter_writer.h"

iges_vertlist_502::iges_vertlist_502(int de, iges_scan& scan) : BRepEntity(de, scan) {
  read_entity(scan, [&](const iges_pd_record& record) {
    const int count = record.count_at(1, /*parameters_per_item=*/3);
    vertices_.reserve(count);
    // Three coordinates a point, from parameter 2: vertex 1 is at 2 to 4, vertex 2 at 5 to 7.
    for (int i = 0; i < count; ++i) vertices_.add(make_handle<iges_genpoint3>(kriges::point3_at(record, 2 + 3 * i)));
  });
}

int iges_vertlist_502::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    out.integer(count());
    for (const iges_genpoint3Handle& point : vertices_) out.point(*point);
  });
}

void iges_vertlist_502::join_move(kriges::Move& move) { move(vertices_); }

iges_genpoint3Handle iges_vertlist_502::get_vertex(int index) const {
  return kriges::verify(has_vertex(index)) ? vertices_[index - 1] : make_handle<iges_genpoint3>(0.0, 0.0, 0.0);
}

int iges_vertlist_502::find(const iges_genpoint3& point) const {
  for (int i = 0; i < count(); ++i)
    if (*vertices_[i] == point) return i + 1;
  return 0;
}

void iges_vertlist_502::addVertex(iges_genpoint3Handle point) {
  vertices_.add(std::move(point));
  setValidity(true);
}
