/*
 * Reads, builds, writes and scales a torus, adding two radii to the centre, axis and reference
 * direction kept by the analytic base. Its parameters are two angles in degrees, and the bounds,
 * the whole turns and the mapping of a local point must agree on that unit and on their order.
 */
#include "entities/surfaces/iges_torsurf_198.h"

#include <cmath>
#include <utility>

#include "entities/fetch.h"
#include "entities/parameter_writer.h"
#include "entities/surfaces/support.h"
#include "korm/base/tolerance.h"

iges_torsurf_198::iges_torsurf_198(int de, iges_scan& scan) : AnalyticSurface(de, scan) {
  read_entity(scan, [&](const iges_pd_record& record) {
    major_radius_ = record.get_double(3);
    minor_radius_ = record.get_double(4);
    return read_location(record.get_int(1), scan) && read_axis(record.get_int(2), scan) &&
           read_reference(record.get_int(5), scan);
  });
}

iges_torsurf_198::iges_torsurf_198(const iges_genpoint3& centre, const iges_genpoint3& axis, double major_radius,
                                   double minor_radius, const iges_genpoint3* reference, iges_xform_124Handle xform)
    : AnalyticSurface(centre, axis, reference, std::move(xform)),
      major_radius_(major_radius),
      minor_radius_(minor_radius) {}

int iges_torsurf_198::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    // The radii go out while the argument is evaluated, after the axis and before the reference
    // direction, which makes them parameters 3 and 4 as the reader expects.
    return write_location(out) && write_axis(out) && write_reference(out.real(major_radius_).real(minor_radius_));
  });
}

void iges_torsurf_198::getBounds(double* u_min, double* u_max, double* v_min, double* v_max) const {
  kriges::ParameterBox{0.0, 360, 0.0, 360}.store(u_min, u_max, v_min, v_max);
}

std::optional<KORMPoint2D> iges_torsurf_198::parameters_in_frame(const KORMPoint3D& local) const {
  if (major_radius_ < 0) return std::nullopt;
  // With radii 10 and 2, the local point (10, 0, 2) gives 10 - 10 = 0 outward and 2 along the
  // axis, so u is 90 and v is 0.
  return KORMPoint2D(kriges::degrees_of(local.z, std::hypot(local.x, local.y) - major_radius_),
                     kriges::degrees_of(-local.y, local.x));
}

void iges_torsurf_198::scale_lengths(double factor) {
  major_radius_ *= factor;
  minor_radius_ *= factor;
}
