/*
 * Reads, builds and writes one placement of a definition, and moves or converts it. The position
 * is stored apart from the matrix, so each change of place has to treat both.
 */
#include "entities/structure/iges_subfiginst_408.h"

#include <utility>

#include "entities/fetch.h"
#include "entities/inherit_color.h"
#include "entities/parameter_writer.h"
#include "entities/structure/iges_associate_402.h"

double kriges::instance_scale_at(const iges_pd_record& record, int n) {
  const double scale = record.get_double(n);
  return scale == 0.0 ? 1.0 : scale;
}

iges_subfiginst_408::iges_subfiginst_408(int de, iges_scan& scan) : iges_entity(de, scan) {
  read_entity(scan, [&](const iges_pd_record& record) {
    definition_ = ir_get_subfigdef(record.get_int(1), scan);
    position_ = kriges::point3_at(record, 2);
    scale_ = kriges::instance_scale_at(record, 5);
    // The lookup also answers definitions that are invalid, so finding one is not enough.
    return definition_ && definition_->checkValidity();
  });
}

iges_subfiginst_408::iges_subfiginst_408(iges_subfigdef_308Handle definition, double x, double y, double z,
                                         double scale)
    : definition_(std::move(definition)), position_(x, y, z), scale_(scale) {
  setValidity(definition_.IsValid());
}

iges_subfiginst_408::iges_subfiginst_408(const iges_associate_402Handle& group)
    : iges_subfiginst_408(make_handle<iges_subfigdef_308>(group), 0.0, 0.0, 0.0, 1.0) {
  // The definition needs the group's colour before it can pass it on to the members.
  if (group) kriges::inherit_color(*definition_, *group);
  definition_->propogateColor();
}

int iges_subfiginst_408::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    // An instance that places nothing is refused, whether its definition is null or writes
    // nothing.
    if (!out.required_pointer(definition_)) return false;
    out.point(position_).real(scale_);
    return true;
  });
}

void iges_subfiginst_408::apply(const iges_xform_124& m) {
  // The position is added after the matrix has acted, so it has to be turned by itself.
  position_ = m.turn(position_);
  position_.scale(m.getScale());
  compose_xform(m);
}

void iges_subfiginst_408::apply() {
  if (definition_) definition_->apply();
}

void iges_subfiginst_408::applyUnit(const iges_xform_124& m) {
  // Without a matrix there is no translation to convert. For a scale of 10, the position (1, 2, 0)
  // becomes (10, 20, 0), while scale_ stays as it is.
  if (get_xform()) own_xform().scaleTrans(m.getScale());
  position_.scale(m.getScale());
}
