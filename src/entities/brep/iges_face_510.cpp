/*
 * Reads, writes and moves a face, which is a surface with a list of loops. Moving is the delicate
 * part: the loops carry curves in the surface's parameters, so they must follow both a change of
 * parameters and a change of direction. Loops are replaced by new ones for this, not edited in
 * place.
 */
#include "entities/brep/iges_face_510.h"

#include <optional>
#include <vector>

#include "entities/brep/solid_parts.h"
#include "entities/listings.h"
#include "entities/parameter_writer.h"
#include "entities/surfaces/parameter_chart.h"
#include "entities/surfaces/support.h"
#include "entities/values/iges_xform_124.h"

iges_face_510::iges_face_510(int de, iges_scan& scan, kriges::SolidParts* parts) : BRepEntity(de, scan) {
  kriges::SolidParts own_parts;
  // A face read without a solid uses a store that lasts as long as this constructor.
  if (!parts) parts = &own_parts;
  read_entity(scan, [&](const iges_pd_record& record) {
    surface_ = kriges::fetch_face_surface(record.get_int(1), scan);
    // Without a surface the loops are not read at all.
    if (!surface_) return false;
    constexpr int first_loop = 4;
    const int count = record.count_at(2, /*parameters_per_item=*/1, first_loop);
    outer_loop_flag_ = record.get_int(3);
    kriges::Listings listings("loop", "face");
    for (int i = 0; i < count; ++i) {
      const int de = record.get_int(first_loop + i);
      auto loop = parts->fetch<iges_loop_508>(kriges::entity_type::loop, de, scan);
      if (loop && loop->checkValidity() && listings.first(de)) loops_.add(std::move(loop));
    }
    return true;
  });
}

int iges_face_510::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    if (!out.required_pointer(surface_)) return false;
    // The loops are written before their count is put out, so that the count matches the pointers
    // that follow it.
    const std::vector<int> loops = out.write_all(loops_);
    out.integer(static_cast<int>(loops.size())).integer(outer_loop_flag_).integers(loops);
    return true;
  });
}

void iges_face_510::join_move(kriges::Move& move) {
  // This has to come before the surface moves, since it is worked out from the surface as it
  // stands. The result is applied last, to the loops as they are after any reversal.
  const std::optional<iges_xform_124> parameters = kriges::parameter_move(surface_, move);
  move(surface_);
  move(loops_);
  // A mirror makes the loops run the other way round a normal that has stayed on its side.
  if (move.mirrors() && surface_ && !kriges::mirror_flips_normal(*surface_))
    for (iges_loop_508Handle& loop : loops_)
      if (loop) loop = loop->reversed();
  if (parameters) move_parameter_curves(*parameters);
}

void iges_face_510::moveParameterCurves(const iges_xform_124& matrix) {
  if (const std::optional<iges_xform_124> parameters = kriges::parameter_move(surface_, kriges::Move(matrix)))
    move_parameter_curves(*parameters);
}

void iges_face_510::move_parameter_curves(const iges_xform_124& parameters) {
  for (iges_loop_508Handle& loop : loops_)
    if (loop) loop = loop->with_parameters_moved(parameters);
}

void iges_face_510::addLoop(iges_loop_508Handle loop, int outer) {
  // With loops A and B, an outer loop C gives C, A, B, while an inner one gives A, B, C and leaves
  // the flag as it was.
  loops_.insertAt(outer ? 0 : loops_.count(), std::move(loop));
  if (outer) outer_loop_flag_ = 1;
  setValidity(true);
}
