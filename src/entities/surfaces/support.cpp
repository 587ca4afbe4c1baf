/*
 * Helpers that surface entities share: fetching the surface under a face, holding a composite
 * sweep to the limits on faces and coedges, placing points, and answering questions by surface
 * type. Two of the type questions see through an offset surface by calling themselves on its base,
 * and end at the first surface that is no offset or has no base.
 */
#include "entities/surfaces/support.h"

#include <algorithm>
#include <limits>

#include "core/message_catalogue.h"
#include "entities/build_bounds.h"
#include "entities/fetch.h"
#include "entities/surfaces/iges_bsplinesurf_128.h"
#include "entities/surfaces/iges_offsetsurf_140.h"

namespace kriges {

iges_surfaceHandle fetch_face_surface(int de, iges_scan& scan) {
  // Whatever its entry says, a plane under a face is not one of the free unbounded planes that the reader refuses.
  if (ir_get_entity_type(de, scan) == entity_type::plane) scan.entry(de).subordinate_switch = IGES_PHYSICALLY_DEPENDENT;
  iges_surfaceHandle surface = if_valid(ir_get_surface(de, scan));
  if (surface) surface->set_iges_status(IGES_PHYSICALLY_DEPENDENT);
  return surface;
}

void report_composite_rail(const iges_surface& surface) {
  igmorv_MesgMgr::PrintMesg(mesg::CompositeDirectrix, surface.entity_id());
}

bool admits_pieces(const iges_surface& surface, std::initializer_list<const iges_entity*> rails, iges_scan& scan) {
  constexpr std::int64_t sides = 4;
  // Stays -1 when no rail is a composite, so that a composite of 0 pieces still goes through the
  // limits below.
  std::int64_t pieces = -1;
  // Null rails are skipped. The longest composite counts, not the sum: rails of 3 and 5 pieces ask
  // for 5 faces and 20 coedges.
  for (const iges_entity* rail : rails)
    if (rail && rail->entity_id() == entity_type::composite_curve)
      pieces = std::max(pieces, coedges_along(static_cast<const iges_curve*>(rail)));
  if (pieces < 0) return true;
  // Clamped before narrowing, so that a huge count stays huge instead of wrapping to a small or
  // negative one.
  const int faces = static_cast<int>(std::min<std::int64_t>(pieces, std::numeric_limits<int>::max()));
  return admit_faces(scan, faces, "surface", surface.DE_line()) &&
         admit_coedges(scan, sides * pieces, "surface", surface.DE_line());
}

iges_genpoint3 placed_by(const iges_entity& entity, iges_genpoint3 point) {
  if (const iges_xform_124Handle matrix = entity.get_xform()) point.apply(*matrix);
  return point;
}

bool mirror_flips_normal(const iges_surface& surface) {
  if (const auto* offset = dynamic_cast<const iges_offsetsurf_140*>(&surface))
    if (const iges_surfaceHandle base = offset->get_orig_surface()) return mirror_flips_normal(*base);
  return !iges_is_unbounded_surface_type(surface.entity_id());
}

std::int64_t control_points_per_evaluation(const iges_surface& surface) {
  if (surface.entity_id() == entity_type::bspline_surface) {
    const auto& spline = static_cast<const iges_bsplinesurf_128&>(surface);
    // A patch has degree + 1 points each way, so degrees 3 and 2 give 12. Widening before the
    // addition keeps the largest int from overflowing.
    return (std::int64_t{std::max(spline.getDegreeU(), 0)} + 1) * (std::int64_t{std::max(spline.getDegreeV(), 0)} + 1);
  }
  if (surface.entity_id() == entity_type::offset_surface)
    if (const iges_surfaceHandle base = static_cast<const iges_offsetsurf_140&>(surface).get_orig_surface())
      return control_points_per_evaluation(*base);
  return 1;
}

}  // namespace kriges
