/*
 * Reads, writes and moves a boundary: a list of records, each with a model curve, its sense and
 * the images of that curve in the parameter space of the surface. Reading walks records of varying
 * length and drops degenerate and repeated curves. Writing first sends the curves out, then
 * gathers their pointers into one run of integers behind the number of records. Records are held
 * by handle and may be shared between copies of a boundary, so with_parameters_moved copies a
 * record before it changes the images.
 */
#include "entities/surfaces/iges_boundary_141.h"

#include "core/iges_def.h"
#include "entities/degenerate_curve.h"
#include "entities/fetch.h"
#include "entities/listings.h"
#include "entities/parameter_writer.h"
#include "entities/print_integers.h"
#include "entities/surfaces/iges_plane_108.h"
#include "entities/surfaces/support.h"

namespace {

// Only a line on a plane can be tested cheaply; any other pair passes.
bool may_lie_on(const iges_surfaceHandle& surface, const iges_curve& curve) {
  if (!surface) return false;
  if (surface->entity_id() != kriges::entity_type::plane || curve.entity_id() != kriges::entity_type::line) return true;
  const auto& plane = static_cast<const iges_plane_108&>(*surface);
  // A straight line lies on a plane when both its ends do, so two points are enough. Each end is
  // first placed by the curve's own matrix.
  return plane.is_point_on_placed_plane(kriges::placed_by(curve, curve.getStartPoint())) &&
         plane.is_point_on_placed_plane(kriges::placed_by(curve, curve.getEndPoint()));
}

std::vector<int> parameters_of(const iges_141_data& record) {
  std::vector<int> parameters;
  record.append_parameters(parameters);
  return parameters;
}

}  // namespace

void iges_141_data::apply(const iges_xform_124& m) {
  kriges::Move move(m);
  join_move(move);
}

void iges_141_data::write_curves(std::FILE* de_stream, std::FILE* pd_stream) const {
  // Without a written model curve the record is left out of the boundary, so its images are not
  // written either.
  if (!model_curve || !model_curve->write_to_iges_file(de_stream, pd_stream)) return;
  for (const iges_curveHandle& curve : parameter_curves)
    if (curve) curve->write_to_iges_file(de_stream, pd_stream);
}

void iges_141_data::append_parameters(std::vector<int>& parameters) const {
  parameters.insert(parameters.end(), {kriges::written_pointer(model_curve), sense, 0});
  // An index, not a reference, since push_back may move the storage. Model curve 7 with sense 1
  // and images 9 and 11 gives 7, 1, 2, 9, 11; an image without a written pointer is neither listed
  // nor counted.
  const std::size_t count = parameters.size() - 1;
  for (const iges_curveHandle& curve : parameter_curves) {
    if (const int de = kriges::written_pointer(curve)) {
      parameters.push_back(de);
      ++parameters[count];
    }
  }
}

int iges_141_data::write_to_iges_file(char*& cursor) const {
  return kriges::print_integers(cursor, parameters_of(*this));
}

int iges_141_data::write_to_iges_file(std::FILE* stream) const {
  return kriges::print_integers(stream, parameters_of(*this));
}

iges_boundary_141::iges_boundary_141(int de, iges_scan& scan, iges_surfaceHandle surface)
    : CompoundEntity(de, scan), surface_(std::move(surface)) {
  read_entity(scan, [&](const iges_pd_record& record) {
    type_ = record.get_int(1);
    preference_ = record.get_int(2);
    // A surface passed in by the owner takes precedence over the one that the record names.
    if (!surface_) surface_ = ir_get_surface(record.get_int(3), scan);
    read_curves(record, scan);
    // Only the first curve is tested against the surface; a boundary left with no curves is
    // invalid.
    return !curves_.empty() && may_lie_on(surface_, *curves_.front()->model_curve);
  });
}

// Leaves out the degenerate curves, and with a model curve its images.
void iges_boundary_141::read_curves(const iges_pd_record& record, iges_scan& scan) {
  constexpr int fixed_parameters = 3;  // The model curve, its sense, and the number of its images.
  const int count = record.count_at(4, fixed_parameters);
  curves_.reserve(count);
  // A seam is met twice, once each way; a curve met again the same way would be built again.
  kriges::Listings listings("curve", "boundary");
  // The number of records comes from the file, so the walk also stops where the parameters end.
  for (int i = 0, next = 5; i < count && next <= record.param_count(); ++i) {
    const int de = record.get_int(next);
    auto entry = make_handle<iges_141_data>(ir_get_curve(de, scan), record.get_int(next + 1));
    const int images = record.count_at(next + 2, /*parameters_per_item=*/1);
    next += fixed_parameters;
    // next advances past dropped images too, which keeps the following record aligned. A record at
    // 5 with 2 images has them at 8 and 9, and the next record starts at 10.
    for (const int end = next + images; next < end; ++next) {
      iges_curveHandle image = ir_get_curve(record.get_int(next), scan);
      if (!is_degenerate_curve(image, IGES_Def::geomtolerance)) entry->parameter_curves.add(std::move(image));
    }
    // The listing is asked after the degeneracy test, so a dropped curve is not entered. The key
    // pairs the pointer with the direction, which lets both passes along a seam through.
    if (!is_degenerate_curve(entry->model_curve, kriges::point_resolution) &&
        listings.first(de, entry->sense == iges_141_data::Reversed))
      curves_.add(std::move(entry));
  }
}

int iges_boundary_141::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    if (!out.integer(type_).integer(preference_).required_pointer(surface_)) return false;
    std::vector<int> parameters;
    // Room for one image per record; the vector grows if there are more.
    parameters.reserve(4 * curves_.size());
    int count = 0;
    for (const iges_141_dataHandle& entry : curves_) {
      // Has to precede the pointer test below, which looks for a curve that has been written.
      entry->write_curves(de_stream, pd_stream);
      if (!kriges::written_pointer(entry->model_curve)) continue;
      entry->append_parameters(parameters);
      ++count;
    }
    // The count stands ahead of the records and covers just those written, so the integers are
    // gathered first.
    out.integer(count).integers(parameters);
    return true;
  });
}

iges_curveHandle iges_boundary_141::get_2D_curve(int index, int image) const {
  // Images are handed out for the type with parameter curves alone; for another type the result is
  // null even if the record holds some.
  return type_ == WithParameterCurves ? curves_[index]->parameter_curves.valueAt(image) : nullptr;
}

iges_141_data& iges_boundary_141::addCurve(iges_curveHandle curve, int sense) {
  curves_.add(make_handle<iges_141_data>(std::move(curve), sense));
  setValidity(true);
  // Lets the caller add images to the new record.
  return *curves_.back();
}

void iges_boundary_141::move_data(kriges::Move& move) { move(curves_); }

iges_boundary_141Handle iges_boundary_141::with_parameters_moved(const iges_xform_124& map) const {
  // The copy still shares its records with this boundary.
  auto moved = make_handle<iges_boundary_141>(*this);
  kriges::Move move(map);  // which leaves the curves as they are for their other holders
  for (iges_141_dataHandle& record : moved->curves_) {
    if (!record || record->parameter_curves.count() == 0) continue;
    // Replaces the shared record in the copy, so this boundary keeps its images unmoved. Records
    // without images stay shared, as nothing in them changes.
    record = make_handle<iges_141_data>(*record);
    move(record->parameter_curves);
  }
  return moved;
}
