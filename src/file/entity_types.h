/*
 * Names entity type numbers as compile-time integers, so that code can match the type field of a
 * Directory Entry by name. Each value is the number as it stands in the file, so changing one
 * changes which entries it matches.
 */
#pragma once

// The IGES entity type numbers that the translator knows.
namespace kriges::entity_type {

// The census numbers its slots from this type: 100 falls in slot 1, and 514 would fall in slot 514
// - 100 + 1 = 415. It goes by the number alone, so a type needs no name here to be counted.
inline constexpr int circular_arc = 100;
inline constexpr int composite_curve = 102;
inline constexpr int conic_arc = 104;
inline constexpr int copious_data = 106;
inline constexpr int plane = 108;
inline constexpr int line = 110;
inline constexpr int parametric_spline_curve = 112;
inline constexpr int parametric_spline_surface = 114;
inline constexpr int point = 116;
inline constexpr int ruled_surface = 118;
inline constexpr int surface_of_revolution = 120;
inline constexpr int tabulated_cylinder = 122;
inline constexpr int direction = 123;
// An entry refers to one of these through its `xform` field.
inline constexpr int matrix = 124;
inline constexpr int bspline_curve = 126;
inline constexpr int bspline_surface = 128;
inline constexpr int offset_curve = 130;
inline constexpr int offset_surface = 140;
inline constexpr int boundary = 141;
inline constexpr int curve_on_surface = 142;
inline constexpr int bounded_surface = 143;
inline constexpr int trimmed_surface = 144;
inline constexpr int solid = 186;
inline constexpr int plane_surface = 190;
inline constexpr int cylindrical_surface = 192;
inline constexpr int conical_surface = 194;
inline constexpr int spherical_surface = 196;
inline constexpr int toroidal_surface = 198;
inline constexpr int angular_dimension = 202;
inline constexpr int curve_dimension = 204;
inline constexpr int diameter_dimension = 206;
inline constexpr int general_label = 210;
inline constexpr int general_note = 212;
inline constexpr int leader = 214;
inline constexpr int linear_dimension = 216;
inline constexpr int ordinate_dimension = 218;
inline constexpr int point_dimension = 220;
inline constexpr int radius_dimension = 222;
inline constexpr int general_symbol = 228;
inline constexpr int sectioned_area = 230;
inline constexpr int subfigure_definition = 308;
// The definition that a negative colour field leads to: -7 means pointer 7, the entry at index 3.
inline constexpr int color = 314;
// The form number tells the kinds of associativity apart; the type alone does not.
inline constexpr int associativity = 402;
inline constexpr int subfigure_instance = 408;
inline constexpr int rectangular_array = 412;
inline constexpr int circular_array = 414;
inline constexpr int external_reference = 416;
inline constexpr int vertex_list = 502;
inline constexpr int edge_list = 504;
inline constexpr int loop = 508;
inline constexpr int face = 510;
inline constexpr int shell = 514;

}  // namespace kriges::entity_type
