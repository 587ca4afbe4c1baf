#include "entities/build_bounds.h"

#include <algorithm>

#include "core/diagnostics.h"
#include "core/limits.h"
#include "entities/brep/iges_msbo_186.h"
#include "entities/curves/iges_compcur_102.h"
#include "entities/type_sets.h"
#include "file/iges_scan.h"

namespace kriges {
namespace {

// An edge along a composite builds the curve of all its members, as a loop of them would.
std::int64_t coedges_of_face(const iges_face_510* face) {
  std::int64_t count = 0;
  if (!face) return count;
  for (const iges_loop_508Handle& loop : face->loops())
    for (int i = 0; loop && i < loop->no_of_edges(); ++i)
      if (loop->isEdge(i)) count += std::max<std::int64_t>(1, coedges_along(loop->get_EdgeCurve(i).get()));
  return count;
}

std::int64_t coedges_of_shell(const iges_shell_514* shell) {
  std::int64_t count = 0;
  if (!shell) return count;
  for (const iges_514_dataHandle& use : shell->face_uses()) count += coedges_of_face(use->face.get());
  return count;
}

}  // namespace

std::int64_t coedges_along(const iges_curve* curve) {
  if (!curve) return 0;
  if (curve->entity_id() != entity_type::composite_curve) return 1;
  std::int64_t count = 0;
  for (const iges_curveHandle& member : static_cast<const iges_compcur_102&>(*curve).members())
    count += coedges_along(member.get());
  return count;
}

std::int64_t coedges_of(const iges_entity& entity) {
  if (entity.entity_id() == entity_type::face) return coedges_of_face(static_cast<const iges_face_510*>(&entity));
  if (entity.entity_id() == entity_type::shell) return coedges_of_shell(static_cast<const iges_shell_514*>(&entity));
  if (entity.entity_id() != entity_type::solid) return 0;
  const auto& solid = static_cast<const iges_msbo_186&>(entity);
  std::int64_t count = coedges_of_shell(solid.getShell().get());
  for (int i = 0; i < solid.get_n_void_shells(); ++i) count += coedges_of_shell(solid.get_void_shell(i).get());
  return count;
}

bool admit_faces(iges_scan& scan, int count, const char* what, int de) {
  if (scan.admit_faces(count)) return true;
  log_line("Ignoring a ", what, " that takes the file past ", limits::faces_per_entity,
           " faces for each entity. DE: ", de);
  return false;
}

bool admit_coedges(iges_scan& scan, std::int64_t count, const char* what, int de) {
  if (scan.admit_coedges(count)) return true;
  log_line("Ignoring a ", what, " that takes the file past ", limits::coedges_per_entity,
           " coedges for each entity. DE: ", de);
  return false;
}

bool admit_evaluations(iges_scan& scan, std::int64_t count, const char* what, int de) {
  if (scan.admit_evaluations(count)) return true;
  log_line("Ignoring a ", what, " whose surface the file would evaluate too often. DE: ", de);
  return false;
}

}  // namespace kriges
