/*
 * Reads and writes a plane as a location, a normal and a reference direction, with the base class
 * holding and handling all three.
 */
#include "entities/surfaces/iges_planesurf_190.h"

#include <utility>

#include "entities/fetch.h"
#include "entities/parameter_writer.h"
#include "entities/surfaces/support.h"

iges_planesurf_190::iges_planesurf_190(int de, iges_scan& scan) : AnalyticSurface(de, scan) {
  read_entity(scan, [&](const iges_pd_record& record) {
    // The first part that fails ends the reading, and the parts after it are not fetched.
    return read_location(record.get_int(1), scan) && read_axis(record.get_int(2), scan) &&
           read_reference(record.get_int(3), scan);
  });
}

iges_planesurf_190::iges_planesurf_190(const iges_genpoint3& location, const iges_genpoint3& normal,
                                       const iges_genpoint3* reference, iges_xform_124Handle xform)
    : AnalyticSurface(location, normal, reference, std::move(xform)) {}

int iges_planesurf_190::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    // Must keep the order of the reader: location, normal, reference.
    return write_location(out) && write_axis(out) && write_reference(out);
  });
}

void iges_planesurf_190::getBounds(double* u_min, double* u_max, double* v_min, double* v_max) const {
  // The plane has no edges to take a range from, so the unit square stands in.
  kriges::ParameterBox{0.0, 1.0, 0.0, 1.0}.store(u_min, u_max, v_min, v_max);
}
