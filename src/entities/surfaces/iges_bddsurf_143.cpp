/*
 * Reads, writes and moves a surface together with the boundaries that trim it. The surface comes
 * first on reading, since it is handed to the boundaries as theirs, and a move ends by pointing
 * them at the moved surface again.
 */
#include "entities/surfaces/iges_bddsurf_143.h"

#include <algorithm>
#include <cstdint>

#include "entities/build_bounds.h"
#include "entities/fetch.h"
#include "entities/listings.h"
#include "entities/parameter_writer.h"
#include "entities/surfaces/parameter_chart.h"
#include "entities/surfaces/support.h"

iges_bddsurf_143::iges_bddsurf_143(int de, iges_scan& scan) : CompoundEntity(de, scan) {
  if (iges_check_abort()) return;
  read_entity(scan, [&](const iges_pd_record& record) {
    type_ = record.get_int(1);
    surface_ = kriges::fetch_face_surface(record.get_int(2), scan);
    if (!surface_) return false;
    const int count = record.count_at(3, /*parameters_per_item=*/1);
    kriges::Listings listings("boundary", "face");
    for (int i = 0; i < count; ++i) {
      const int de = record.get_int(4 + i);
      auto boundary = kriges::read_as<iges_boundary_141>(kriges::entity_type::boundary, de, scan, surface_);
      // The listing is asked last, so a boundary that failed to read is not entered as met.
      if (boundary && boundary->checkValidity() && listings.first(de)) boundaries_.add(std::move(boundary));
    }
    // Asked once the boundaries are known, as the face to be built depends on them.
    return kriges::admit_build(scan, *this, "face");
  });
}

int iges_bddsurf_143::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    if (!out.integer(type_).required_pointer(surface_)) return false;
    out.counted_pointers(boundaries_);
    return true;
  });
}

void iges_bddsurf_143::addBoundary(iges_boundary_141Handle boundary) {
  boundaries_.add(std::move(boundary));
  setValidity(true);
}

void iges_bddsurf_143::move_data(kriges::Move& move) {
  // Worked out while surface_ still is the surface before the move.
  const std::optional<iges_xform_124> parameters = kriges::parameter_move(surface_, move);
  move(surface_);
  move(boundaries_);
  if (parameters)
    for (iges_boundary_141Handle& boundary : boundaries_)
      if (boundary) boundary = boundary->with_parameters_moved(*parameters);
  // Comes last because with_parameters_moved puts new boundaries in the list, and these too must
  // refer to the moved surface.
  for (const iges_boundary_141Handle& boundary : boundaries_)
    if (boundary) boundary->setGeometry(surface_);
}
