// What moving a surface does to the parameters in which a file's curves on it run.

#include <cmath>

#include "entities/move.h"
#include "entities/surfaces/iges_offsetsurf_140.h"
#include "entities/surfaces/parameter_chart.h"

namespace kriges {
namespace {

namespace type = entity_type;

// A parameter that a mirror turns round is measured from the surface's location or reference direction, and runs
// the other way from there. An angle then comes back within its bounds by whole turns.
Gk_LinMap moved_along(const ChartAxis& axis, bool mirrored, double stretch) {
  const double scale = axis.stretched ? stretch : 1;
  if (!mirrored || !axis.turned_by_mirror) return {scale, 0};
  const double turns = axis.period > 0 ? std::round(2 * axis.seam / axis.period) + 1 : 0;
  return {-scale, turns * axis.period};
}

// The map as a matrix of the plane in which a file's curves in parameter space lie.
iges_xform_124 matrix_of(const Gk_BiLinMap& map) {
  double rows[3][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 1, 0}};
  const Gk_LinMapExt parts[] = {map.first(), map.second()};
  for (int row = 0; row < 2; ++row) {
    rows[row][parts[row].readsU() ? 0 : 1] = parts[row].map().scale();
    rows[row][3] = parts[row].map().shift();
  }
  return iges_xform_124(rows);
}

}  // namespace

Gk_BiLinMap ParameterChart::moved_by(const iges_xform_124& taken) const {
  const bool mirrored = taken.determinant() < 0;
  const double stretch = taken.length_factor();
  return {moved_along(u, mirrored, stretch), moved_along(v, mirrored, stretch)};
}

// A plane 108 takes a matrix into its own, and a spline or a swept surface moves its points or curves: their
// parameters stay. The others turn their frame, which a mirror leaves of the other hand, and scale their lengths.
void mark_moves(const iges_surface& surface, ParameterChart& chart) {
  switch (surface.entity_id()) {
    case type::plane_surface:  // along its reference direction, and across it about the normal
      chart.u.stretched = chart.v.stretched = chart.v.turned_by_mirror = true;
      break;
    case type::cylindrical_surface:
    case type::conical_surface:  // the angle about the axis, and the height along it
      chart.u.turned_by_mirror = chart.v.stretched = true;
      break;
    case type::spherical_surface:  // the longitude, where the file has it
      chart.u.turned_by_mirror = chart.u.period > 0;
      break;
    case type::toroidal_surface:  // the angle about the axis comes second
      chart.v.turned_by_mirror = true;
      break;
    default: break;
  }
}

std::optional<iges_xform_124> parameter_move(const iges_surfaceHandle& surface, const Move& move) {
  if (!surface) return std::nullopt;
  // An offset surface has the parameters of its base, which takes what the offset surface's data take.
  if (surface->entity_id() == type::offset_surface)
    return parameter_move(static_cast<const iges_offsetsurf_140&>(*surface).get_orig_surface(),
                          Move(move.taken_by(*surface)));
  const Gk_BiLinMap map = chart_of(*surface).moved_by(move.taken_by(*surface));
  if (map.isIdentity()) return std::nullopt;
  return matrix_of(map);
}

}  // namespace kriges
