/*
 * Makes a colour definition from three components or from a record, and writes it back as the
 * components followed by the name. An invalid colour is not written, and one already written is
 * not written twice.
 */
#include "entities/values/iges_color_314.h"

#include "entities/parameter_writer.h"
#include "file/header_info.h"
#include "file/iges_pd_record.h"

iges_color_314::iges_color_314(double red, double green, double blue)
    : components_{red, green, blue}, name_(getColorNameFromRGB(red, green, blue)) {
  setValidity(true);
}

iges_color_314::iges_color_314(int de, iges_scan& scan) : iges_base_entity(de, scan) {
  const auto read = [&](const iges_pd_record& record) {
    record.get_doubles(1, components_);
    name_ = record.get_string(4);
  };
  // An entry without parameter lines is not read, and finish_reading is then not reached.
  if (getNumparlines() >= 1 && read_record(scan, read)) finish_reading(scan);
}

int iges_color_314::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  if (!checkValidity()) return 0;
  if (is_written()) return 1;
  // Pointers that the entry was read with mean nothing in another file.
  set_xformPtr(0);
  set_colorEntityPtr(0);
  return write_record(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    out.reals(components_);
    // Without a name the record ends after blue.
    if (name_) out.string(*name_);
  });
}
