#include "entities/brep/iges_face_510.h"

#include <optional>
#include <vector>

#include "entities/brep/solid_parts.h"
#include "entities/listings.h"
#include "entities/parameter_writer.h"
#include "entities/surfaces/support.h"
#include "entities/type_sets.h"
#include "entities/values/iges_xform_124.h"

namespace {

// How `matrix` moves the parameters of `surface`, in which a face's parameter curves run; none where it keeps them.
// A mirror turns the angle of a cylinder, cone, sphere or torus the other way, and the distance along a cylinder's or
// cone's axis grows with lengths. Other surfaces keep their parameters.
std::optional<iges_xform_124> parameters_moved(const iges_surfaceHandle& surface, const iges_xform_124& matrix) {
  namespace type = kriges::entity_type;
  constexpr double full_turn = 360;  // degrees
  const int kind = surface ? surface->entity_id() : 0;
  const bool axial = kriges::is_one_of(kind, type::cylindrical_surface, type::conical_surface);
  const bool angular = axial || kriges::is_one_of(kind, type::spherical_surface, type::toroidal_surface);
  const bool turned = angular && matrix.determinant() < 0;
  const double stretch = axial ? matrix.length_factor() : 1;
  if (!turned && stretch == 1) return std::nullopt;
  const double rows[3][4] = {{turned ? -1.0 : 1.0, 0, 0, turned ? full_turn : 0}, {0, stretch, 0, 0}, {0, 0, 1, 0}};
  return iges_xform_124(rows);
}

}  // namespace

iges_face_510::iges_face_510(int de, iges_scan& scan, kriges::SolidParts* parts) : BRepEntity(de, scan) {
  kriges::SolidParts own_parts;
  if (!parts) parts = &own_parts;
  read_entity(scan, [&](const iges_pd_record& record) {
    surface_ = kriges::fetch_face_surface(record.get_int(1), scan);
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
    const std::vector<int> loops = out.write_all(loops_);
    out.integer(static_cast<int>(loops.size())).integer(outer_loop_flag_).integers(loops);
    return true;
  });
}

void iges_face_510::join_move(kriges::Move& move) {
  move(surface_);
  move(loops_);
  // A mirror makes the loops run the other way round a normal that has stayed on its side.
  if (move.mirrors() && surface_ && !kriges::mirror_flips_normal(*surface_))
    for (iges_loop_508Handle& loop : loops_)
      if (loop) loop = loop->reversed();
  moveParameterCurves(move.matrix());
}

void iges_face_510::moveParameterCurves(const iges_xform_124& matrix) {
  if (const std::optional<iges_xform_124> map = parameters_moved(surface_, matrix))
    for (iges_loop_508Handle& loop : loops_)
      if (loop) loop = loop->with_parameters_moved(*map);
}

void iges_face_510::addLoop(iges_loop_508Handle loop, int outer) {
  loops_.insertAt(outer ? 0 : loops_.count(), std::move(loop));
  if (outer) outer_loop_flag_ = 1;
  setValidity(true);
}
