/*
 * Reads, writes and moves a point entity, whose coordinates start at parameter 1 of its record.
 */
#include "entities/values/iges_point_116.h"

#include "entities/fetch.h"
#include "entities/parameter_writer.h"

// The new entity is valid at once; its coordinates are not checked.
iges_point_116::iges_point_116(const iges_genpoint3& point, iges_xform_124* xform) : point_(point) {
  setTransform(xform);
  setValidity(true);
}

iges_point_116::iges_point_116(int de, iges_scan& scan) : iges_entity(de, scan) {
  read_entity(scan, [&](const iges_pd_record& record) { point_ = kriges::point3_at(record, 1); });
}

int iges_point_116::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) { out.point(point_); });
}

void iges_point_116::apply(const iges_xform_124& m) {
  // The point moves by the matrix that move_by passes in, not by `m` directly.
  move_by(m, [&](const iges_xform_124& step) { point_.apply(step); });
}
