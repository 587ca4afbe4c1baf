/*
 * Reads, writes and transforms a direction, whose three coordinates start at parameter 1 of its
 * record.
 */
#include "entities/values/iges_direction_123.h"

#include "entities/fetch.h"
#include "entities/parameter_writer.h"

// Delegating to the default constructor marks the entity as a definition before the values are
// set.
iges_direction_123::iges_direction_123(const iges_genpoint3& direction, iges_xform_124Handle xform)
    : iges_direction_123() {
  direction_ = direction;
  setTransform(std::move(xform));
  setValidity(true);
}

iges_direction_123::iges_direction_123(int de, iges_scan& scan) : iges_entity(de, scan) {
  // A direction is never drawn, so its colour definition is not read.
  if (!read_record(scan, [&](const iges_pd_record& record) { direction_ = kriges::point3_at(record, 1); })) return;
  fetch_xform(scan);
  finish_reading(scan);
}

int iges_direction_123::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) { out.point(direction_); });
}

void iges_direction_123::apply(const iges_xform_124& m) {
  move_by(m, [&](const iges_xform_124& step) {
    // The turn leaves the scale out, so it is applied separately: under an unrotated matrix of
    // scale 2, (1, 0, 0) becomes (2, 0, 0).
    direction_ = step.turn(direction_);
    direction_.scale(step.getScale());
  });
}
