#pragma once

#include "file/entity_types.h"

namespace kriges {

template <class... Candidates>
constexpr bool is_one_of(int number, Candidates... candidates) {
  return ((number == candidates) || ...);
}

// Copious data forms whose points are the ends of separate lines: centre lines and section lines.
constexpr bool is_line_pair_form(int form) { return form == 20 || form == 21 || (form >= 31 && form <= 38); }

// Copious data forms that hold points, not a curve through them (form 3 is not read).
constexpr bool is_point_set_form(int form) { return form >= 1 && form <= 3; }

// The copious data form whose points pair up after the first.
constexpr bool is_witness_line_form(int form) { return form == 40; }

}  // namespace kriges

constexpr bool iges_is_curve_type(int type) {
  using namespace kriges::entity_type;
  return kriges::is_one_of(type, circular_arc, composite_curve, conic_arc, copious_data, line, parametric_spline_curve,
                           bspline_curve, offset_curve);
}

// Surfaces with bounds of their own, which can stand as a face without trimming.
constexpr bool iges_is_free_surface_type(int type) {
  using namespace kriges::entity_type;
  return kriges::is_one_of(type, plane, parametric_spline_surface, ruled_surface, surface_of_revolution,
                           tabulated_cylinder, bspline_surface, offset_surface);
}

constexpr bool iges_is_unbounded_surface_type(int type) {
  using namespace kriges::entity_type;
  return kriges::is_one_of(type, plane_surface, cylindrical_surface, conical_surface, spherical_surface,
                           toroidal_surface);
}

// What makes a face of a sheet: a free, trimmed or bounded surface.
constexpr bool iges_is_surface_type(int type) {
  using namespace kriges::entity_type;
  return iges_is_free_surface_type(type) || kriges::is_one_of(type, trimmed_surface, bounded_surface);
}

// The types derived from iges_curve.
constexpr bool is_curve_type(int type) { return iges_is_curve_type(type); }

// The types derived from iges_surface.
constexpr bool is_surface_type(int type) {
  return iges_is_free_surface_type(type) || iges_is_unbounded_surface_type(type);
}

constexpr bool is_annotation_type(int type) {
  using namespace kriges::entity_type;
  return kriges::is_one_of(type, angular_dimension, curve_dimension, diameter_dimension, general_label, general_note,
                           leader, linear_dimension, ordinate_dimension, point_dimension, radius_dimension,
                           general_symbol, sectioned_area);
}
