/*
 * Reads, builds, writes and bounds a sphere whose centre, axis and reference direction live in the
 * analytic base, with only the radius held here. The reader takes parameters by position and the
 * writer emits them in that same order, so the two must change together.
 */
#include "entities/surfaces/iges_sphsurf_196.h"

#include <utility>

#include "entities/fetch.h"
#include "entities/parameter_writer.h"
#include "entities/surfaces/support.h"
#include "korm/base/tolerance.h"

namespace {

// A sphere's axis only places its seam and its poles.
const iges_genpoint3 default_axis(0.0, 0.0, 1.0);

}  // namespace

iges_sphsurf_196::iges_sphsurf_196(int de, iges_scan& scan) : AnalyticSurface(de, scan) {
  read_entity(scan, [&](const iges_pd_record& record) {
    // Taken before the first return, so the form that ends at the radius has it too.
    radius_ = record.get_double(2);
    if (!read_location(record.get_int(1), scan)) return false;
    if (!has_reference_direction()) return true;
    read_axis_or(record.get_int(3), scan, default_axis);
    return read_reference(record.get_int(4), scan);
  });
}

iges_sphsurf_196::iges_sphsurf_196(const iges_genpoint3& centre, double radius, const iges_genpoint3* axis,
                                   const iges_genpoint3* reference, iges_xform_124Handle xform)
    : AnalyticSurface(centre, axis ? *axis : default_axis, reference, std::move(xform)), radius_(radius) {}

int iges_sphsurf_196::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    if (!write_location(out)) return false;
    out.real(radius_);
    return !has_reference_direction() || (write_axis(out) && write_reference(out));
  });
}

void iges_sphsurf_196::getBounds(double* u_min, double* u_max, double* v_min, double* v_max) const {
  // Degrees here match parameters_in_frame: the local point (0, 0, r) has latitude 90, the upper v
  // bound. The other form has no file parameters, and its bounds are in radians.
  if (has_reference_direction())
    kriges::ParameterBox{0.0, 360, -90, 90}.store(u_min, u_max, v_min, v_max);
  else
    kriges::ParameterBox{0.0, korm::two_pi, 0.0, korm::two_pi}.store(u_min, u_max, v_min, v_max);
}
