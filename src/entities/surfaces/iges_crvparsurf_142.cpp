/*
 * Reads and writes a curve on a surface, which may have a parameter curve, a model curve or both.
 * Moving the entity changes the model curve, while a separate method makes a copy with the
 * parameter curve moved.
 */
#include "entities/surfaces/iges_crvparsurf_142.h"

#include <algorithm>

#include "core/diagnostics.h"
#include "entities/curves/iges_compcur_102.h"
#include "entities/fetch.h"
#include "entities/parameter_writer.h"

iges_crvparsurf_142::iges_crvparsurf_142(int de, iges_scan& scan, iges_surfaceHandle surface)
    : CompoundEntity(de, scan), surface_(std::move(surface)) {
  read_entity(scan, [&](const iges_pd_record& record) {
    if (record.get_int(0) != entity_id()) return false;
    creation_ = record.get_int(1);
    // A surface handed in by the caller is kept, and the record's own pointer is then not
    // followed.
    if (!surface_) surface_ = ir_get_surface(record.get_int(2), scan);
    parameter_curve_ = ir_get_curve(record.get_int(3), scan);
    // The parameter curve can stand in for a model curve that fails.
    kriges::try_item([&] { model_curve_ = ir_get_curve(record.get_int(4), scan); }, [] {});
    preference_ = record.get_int(5);
    return parameter_curve_ || model_curve_;
  });
}

int iges_crvparsurf_142::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    // The surface is required, and without it writing stops; either curve may be empty.
    if (!out.integer(creation_).required_pointer(surface_)) return false;
    out.pointer(parameter_curve_).pointer(model_curve_).integer(preference_);
    return true;
  });
}

void iges_crvparsurf_142::setPreference(int preference) {
  preference_ = preference;
  setValidity(true);
}

// Two lines give false, a line and an arc true. A missing or empty composite, or one with three or
// more members, also gives true.
bool iges_crvparsurf_142::isValid() const {
  const auto composite = handle_cast<iges_compcur_102>(model_curve_);
  if (!composite || composite->count() < 1 || composite->count() > 2) return true;
  const auto members = composite->members();
  return std::any_of(members.begin(), members.end(),
                     [](const iges_curveHandle& member) { return member->entity_id() != kriges::entity_type::line; });
}

void iges_crvparsurf_142::move_data(kriges::Move& move) { move(model_curve_); }

iges_crvparsurf_142Handle iges_crvparsurf_142::with_parameters_moved(const iges_xform_124& map) const {
  auto moved = make_handle<iges_crvparsurf_142>(*this);
  kriges::Move move(map);  // which leaves the curve as it is for its other holders
  // The model curve and the surface of the copy are left as they were.
  move(moved->parameter_curve_);
  return moved;
}
