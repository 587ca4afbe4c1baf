/*
 * Reads and writes a cylinder as a radius plus the location, axis and reference direction that the
 * base class handles.
 */
#include "entities/surfaces/iges_cylsurf_192.h"

#include <utility>

#include "entities/fetch.h"
#include "entities/parameter_writer.h"
#include "entities/surfaces/support.h"
#include "korm/base/tolerance.h"

iges_cylsurf_192::iges_cylsurf_192(int de, iges_scan& scan) : AnalyticSurface(de, scan) {
  read_entity(scan, [&](const iges_pd_record& record) {
    radius_ = record.get_double(3);
    // Reading stops at the first of the three that fails, and the record is then refused.
    return read_location(record.get_int(1), scan) && read_axis(record.get_int(2), scan) &&
           read_reference(record.get_int(4), scan);
  });
}

iges_cylsurf_192::iges_cylsurf_192(const iges_genpoint3& location, const iges_genpoint3& axis, double radius,
                                   const iges_genpoint3* reference, iges_xform_124Handle xform)
    : AnalyticSurface(location, axis, reference, std::move(xform)), radius_(radius) {}

int iges_cylsurf_192::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    // The radius is written while the argument is evaluated, so it lands between the axis and the
    // reference, as parameter 3.
    return write_location(out) && write_axis(out) && write_reference(out.real(radius_));
  });
}

void iges_cylsurf_192::getBounds(double* u_min, double* u_max, double* v_min, double* v_max) const {
  // The surface is unbounded along its axis, so 0 to 1 in v is only a nominal range; u is a full
  // turn in degrees.
  kriges::ParameterBox{0.0, 360, 0.0, 1.0}.store(u_min, u_max, v_min, v_max);
}
