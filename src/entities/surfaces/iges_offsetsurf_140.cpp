/*
 * Reads, writes and moves a surface that lies at a distance from a base surface, which also
 * supplies its parameter bounds.
 */
#include "entities/surfaces/iges_offsetsurf_140.h"

#include "entities/fetch.h"
#include "entities/parameter_writer.h"
#include "entities/surfaces/support.h"

iges_offsetsurf_140::iges_offsetsurf_140(int de, iges_scan& scan) : MovesItsData(de, scan) {
  read_entity(scan, [&](const iges_pd_record& record) {
    indicator_ = kriges::point3_at(record, 1);
    distance_ = record.get_double(4);
    // An invalid base is dropped here, which makes the read fail.
    base_ = kriges::if_valid(ir_get_surface(record.get_int(5), scan));
    return base_.IsValid();
  });
}

iges_offsetsurf_140::iges_offsetsurf_140(const iges_genpoint3& indicator, double distance, iges_surface* base,
                                         iges_xform_124* xform)
    : indicator_(indicator), distance_(distance), base_(base) {
  setTransform(xform);
  setValidity(true);
}

int iges_offsetsurf_140::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    return out.point(indicator_).real(distance_).required_pointer(base_);
  });
}

void iges_offsetsurf_140::getBounds(double* u_min, double* u_max, double* v_min, double* v_max) const {
  // Without a base the caller's variables are left untouched.
  if (base_) base_->getBounds(u_min, u_max, v_min, v_max);
}

void iges_offsetsurf_140::move_data(kriges::Move& move) {
  move(base_);
  // The indicator is a direction, so it is only turned, while the distance takes the scale: 5
  // under a doubling becomes 10.
  indicator_ = move.matrix().turn(indicator_);
  distance_ *= move.length_factor();
  // The indicator is the normal along which the distance counts, so it goes to the other side with the base's.
  if (move.mirrors() && kriges::mirror_flips_normal(*this)) {
    // Both signs change together, so distance times indicator is the same vector as before: 10
    // along (0, 0, 1) becomes -10 along (0, 0, -1).
    distance_ = -distance_;
    indicator_.scale(-1.0);
  }
}
