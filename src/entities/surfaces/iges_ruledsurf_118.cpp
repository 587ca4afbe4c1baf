/*
 * Reads, writes and moves a surface spanned between two rails, each a curve or a point. The reader
 * fetches both rails and both flags before it judges them, and accepts the surface only if at
 * least one rail is a curve.
 */
#include "entities/surfaces/iges_ruledsurf_118.h"

#include <utility>

#include "entities/fetch.h"
#include "entities/parameter_writer.h"
#include "entities/surfaces/support.h"

namespace {

bool is_point(const iges_entity& rail) { return rail.entity_id() == kriges::entity_type::point; }

// A curve rail comes as the file holds it: the copious data of a polyline is one rail, not a composite of many.
iges_entityHandle fetch_rail(int de, iges_scan& scan) {
  if (is_curve_type(ir_get_entity_type(de, scan))) return kriges::ir_get_curve_as_held(de, scan);
  iges_entityHandle rail = kriges::if_valid(ir_get_entity(de, scan));
  // An entity that is neither a curve nor a valid point gives null, which makes the reader refuse
  // the surface.
  return rail && is_point(*rail) ? rail : nullptr;
}

}  // namespace

iges_ruledsurf_118::iges_ruledsurf_118(int de, iges_scan& scan) : MovesItsData(de, scan) {
  read_entity(scan, [&](const iges_pd_record& record) {
    first_ = fetch_rail(record.get_int(1), scan);
    second_ = fetch_rail(record.get_int(2), scan);
    direction_ = record.get_int(3);
    developable_ = record.get_int(4);
    // Two points would span no more than a line. The null tests come first because is_point and
    // admits_pieces are given the rails themselves.
    return first_ && second_ && !(is_point(*first_) && is_point(*second_)) &&
           kriges::admits_pieces(*this, {first_.get(), second_.get()}, scan);
  });
}

iges_ruledsurf_118::iges_ruledsurf_118(iges_entityHandle first, iges_entityHandle second, int direction,
                                       int developable, iges_xform_124Handle xform)
    : first_(std::move(first)), second_(std::move(second)), direction_(direction), developable_(developable) {
  setTransform(std::move(xform));
  setValidity(true);
}

int iges_ruledsurf_118::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    if (!out.required_pointer(first_) || !out.required_pointer(second_)) return false;
    out.integer(direction_).integer(developable_);
    return true;
  });
}

void iges_ruledsurf_118::getBounds(double* u_min, double* u_max, double* v_min, double* v_max) const {
  // Both directions run from 0 to 1, whatever parameters the rails have.
  kriges::ParameterBox{0.0, 1.0, 0.0, 1.0}.store(u_min, u_max, v_min, v_max);
}

void iges_ruledsurf_118::move_data(kriges::Move& move) {
  move(first_);
  move(second_);
}
