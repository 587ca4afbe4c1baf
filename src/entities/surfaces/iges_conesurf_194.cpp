/*
 * Reads and writes a cone and answers its semi-angle in radians. The stored angle may be in either
 * unit, so the conversion flag set while reading and the origin of the entity together decide how
 * it is interpreted later.
 */
#include "entities/surfaces/iges_conesurf_194.h"

#include <utility>

#include "core/iges_def.h"
#include "core/option_doc.h"
#include "core/options.h"
#include "entities/fetch.h"
#include "entities/parameter_writer.h"
#include "entities/surfaces/support.h"
#include "korm/base/tolerance.h"

iges_conesurf_194::iges_conesurf_194(int de, iges_scan& scan) : AnalyticSurface(de, scan) {
  read_entity(scan, [&](const iges_pd_record& record) {
    radius_ = record.get_double(3);
    converted_ = iges_options::get_ir_read_for_AutoCAD() != 0;
    // With the option on, 30 is stored as about 0.5236 and the flag keeps it from being converted
    // twice.
    semi_angle_ = record.get_double(4) * (converted_ ? Gk_Def::KORMPI / 180.0 : 1.0);
    return read_location(record.get_int(1), scan) && read_axis(record.get_int(2), scan) &&
           read_reference(record.get_int(5), scan);
  });
}

iges_conesurf_194::iges_conesurf_194(const iges_genpoint3& location, const iges_genpoint3& axis, double radius,
                                     double semi_angle, const iges_genpoint3* reference, iges_xform_124Handle xform)
    : AnalyticSurface(location, axis, reference, std::move(xform)), radius_(radius), semi_angle_(semi_angle) {}

int iges_conesurf_194::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    // The argument is evaluated before the call, so radius and angle are written ahead of the
    // reference, as parameters 3 and 4.
    return write_location(out) && write_axis(out) && write_reference(out.real(radius_).real(semi_angle_));
  });
}

void iges_conesurf_194::getBounds(double* u_min, double* u_max, double* v_min, double* v_max) const {
  kriges::ParameterBox{0.0, 360, 0.0, 1.0}.store(u_min, u_max, v_min, v_max);
}

double iges_conesurf_194::semi_angle_in_radians() const {
  // A cone built in memory has no parameter lines, so its angle is taken as degrees whatever the
  // sender settings say: 45 gives about 0.785.
  const bool is_from_file = getNumparlines() > 0;
  const bool is_in_radians =
      converted_ ||
      (is_from_file && (IGES_Def::sending_system_id == IGES_Def::Autodesk ||
                        kriges::setting(IGES_OptionDoc::getKeptReadFlavor) == IGES_OptionDoc::Flavor::AutoCAD));
  return is_in_radians ? semi_angle_ : semi_angle_ * korm::pi / 180;
}
