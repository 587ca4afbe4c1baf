/*
 * Reads, builds, writes and moves a curve swept in a straight line, held as a directrix handle and
 * an end point. Both must go through each move together, since the sweep is the difference between
 * the point and the directrix's start.
 */
#include "entities/surfaces/iges_tabcyl_122.h"

#include <utility>

#include "entities/fetch.h"
#include "entities/parameter_writer.h"
#include "entities/surfaces/support.h"

iges_tabcyl_122::iges_tabcyl_122(int de, iges_scan& scan) : MovesItsData(de, scan) {
  read_entity(scan, [&](const iges_pd_record& record) {
    directrix_ = kriges::ir_get_curve_as_held(record.get_int(1), scan);
    terminate_point_ = kriges::point3_at(record, 2);
    // The null test comes first, so admits_pieces is not handed an empty directrix.
    return directrix_ && kriges::admits_pieces(*this, {directrix_.get()}, scan);
  });
}

iges_tabcyl_122::iges_tabcyl_122(iges_curveHandle directrix, const iges_genpoint3& terminate_point,
                                 iges_xform_124Handle xform)
    : directrix_(std::move(directrix)), terminate_point_(terminate_point) {
  setTransform(std::move(xform));
  setValidity(true);
}

int iges_tabcyl_122::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    if (!out.required_pointer(directrix_)) return false;
    out.point(terminate_point_);
    return true;
  });
}

void iges_tabcyl_122::getBounds(double* u_min, double* u_max, double* v_min, double* v_max) const {
  // Both parameters run from 0 to 1, whatever range the directrix has itself.
  kriges::ParameterBox{0.0, 1.0, 0.0, 1.0}.store(u_min, u_max, v_min, v_max);
}

void iges_tabcyl_122::move_data(kriges::Move& move) {
  move(directrix_);
  // A position, not a direction.
  terminate_point_.apply(move.matrix());
}
