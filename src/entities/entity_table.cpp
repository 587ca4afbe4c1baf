/*
 * Maps an entity type number to a function that constructs the matching class from a DE pointer
 * and the scanner. A list of pairs is spread at compile time into an array indexed by type number,
 * so that a lookup is one range check and one array access. The readers do not compare the entry's
 * type with their class or store what they make in the scanner; the fetchers do that around the
 * call.
 */
#include "entities/entity_table.h"

#include <array>
#include <utility>

#include "entities/annotations/iges_leader_214.h"
#include "entities/brep/iges_edgelist_504.h"
#include "entities/brep/iges_face_510.h"
#include "entities/brep/iges_loop_508.h"
#include "entities/brep/iges_msbo_186.h"
#include "entities/brep/iges_shell_514.h"
#include "entities/brep/iges_vertlist_502.h"
#include "entities/curves/iges_arc_100.h"
#include "entities/curves/iges_bsplinecrv_126.h"
#include "entities/curves/iges_compcur_102.h"
#include "entities/curves/iges_conicarc_104.h"
#include "entities/curves/iges_line_110.h"
#include "entities/curves/iges_offsetcrv_130.h"
#include "entities/curves/iges_parsplcrv_112.h"
#include "entities/structure/iges_associate_402.h"
#include "entities/structure/iges_circular_subfiginst_414.h"
#include "entities/structure/iges_rectangular_subfiginst_412.h"
#include "entities/structure/iges_subfigdef_308.h"
#include "entities/structure/iges_subfiginst_408.h"
#include "entities/surfaces/iges_bddsurf_143.h"
#include "entities/surfaces/iges_boundary_141.h"
#include "entities/surfaces/iges_bsplinesurf_128.h"
#include "entities/surfaces/iges_conesurf_194.h"
#include "entities/surfaces/iges_crvparsurf_142.h"
#include "entities/surfaces/iges_cylsurf_192.h"
#include "entities/surfaces/iges_offsetsurf_140.h"
#include "entities/surfaces/iges_parsplsurf_114.h"
#include "entities/surfaces/iges_plane_108.h"
#include "entities/surfaces/iges_planesurf_190.h"
#include "entities/surfaces/iges_revsurf_120.h"
#include "entities/surfaces/iges_ruledsurf_118.h"
#include "entities/surfaces/iges_sphsurf_196.h"
#include "entities/surfaces/iges_tabcyl_122.h"
#include "entities/surfaces/iges_torsurf_198.h"
#include "entities/surfaces/iges_trimsurf_144.h"
#include "entities/values/iges_direction_123.h"
#include "entities/values/iges_point_116.h"

namespace kriges {
namespace {

using namespace entity_type;

// A constructor has no address to put in a table, so this wraps each one in a function with the
// common signature. T's handle must convert to an iges_entityHandle.
template <class T>
iges_entityHandle read(int de, iges_scan& scan) {
  // The entity is handed back whether or not it is valid; a caller that cares asks
  // checkValidity().
  return make_handle<T>(de, scan);
}

// A boundary that is read on its own is given no surface, and fetches the one that it names.
template <class T>
iges_entityHandle read_boundary(int de, iges_scan& scan) {
  return make_handle<T>(de, scan, iges_surfaceHandle());
}

// clang-format off
constexpr std::pair<int, EntityReader> readers[] = {
    {circular_arc, read<iges_arc_100>},
    {composite_curve, read<iges_compcur_102>},
    {conic_arc, read<iges_conicarc_104>},
    {plane, read<iges_plane_108>},
    {line, read<iges_line_110>},
    {parametric_spline_curve, read<iges_parsplcrv_112>},
    {parametric_spline_surface, read<iges_parsplsurf_114>},
    {point, read<iges_point_116>},
    {ruled_surface, read<iges_ruledsurf_118>},
    {surface_of_revolution, read<iges_revsurf_120>},
    {tabulated_cylinder, read<iges_tabcyl_122>},
    {direction, read<iges_direction_123>},
    {bspline_curve, read<iges_bsplinecrv_126>},
    {bspline_surface, read<iges_bsplinesurf_128>},
    {offset_curve, read<iges_offsetcrv_130>},
    {offset_surface, read<iges_offsetsurf_140>},
    {boundary, read_boundary<iges_boundary_141>},
    {curve_on_surface, read_boundary<iges_crvparsurf_142>},
    {bounded_surface, read<iges_bddsurf_143>},
    {trimmed_surface, read<iges_trimsurf_144>},
    {solid, read<iges_msbo_186>},
    {plane_surface, read<iges_planesurf_190>},
    {cylindrical_surface, read<iges_cylsurf_192>},
    {conical_surface, read<iges_conesurf_194>},
    {spherical_surface, read<iges_sphsurf_196>},
    {toroidal_surface, read<iges_torsurf_198>},
    {leader, read<iges_leader_214>},
    {subfigure_definition, read<iges_subfigdef_308>},
    {associativity, read<iges_associate_402>},
    {subfigure_instance, read<iges_subfiginst_408>},
    {rectangular_array, read<iges_rectangular_subfiginst_412>},
    {circular_array, read<iges_circular_subfiginst_414>},
    {vertex_list, read<iges_vertlist_502>},
    {edge_list, read<iges_edgelist_504>},
    {loop, read<iges_loop_508>},
    {face, read<iges_face_510>},
    {shell, read<iges_shell_514>},
};
// clang-format on

constexpr auto readers_by_type = [] {
  // Shell has to stay the highest type in the list: with shell at 514 the slots run from 0 to 514,
  // and a pair with a higher number would stop the compilation. The braces make every slot null
  // until a pair fills it.
  std::array<EntityReader, shell + 1> table{};
  // The order of the pairs does not matter, except that a type listed twice would keep the later
  // reader without any message.
  for (const auto& [type, reader] : readers) table[type] = reader;
  return table;
}();

}  // namespace

// Takes any number: -1 and 515 fail the range check, while 0, which stands for an invalid pointer,
// and 106, whose class depends on the form, find a null slot. The curve and surface fetchers call
// the answer without testing it, so each type they let through, other than copious data, needs a
// pair in the list.
EntityReader reader_of(int type) {
  return type >= 0 && type < std::ssize(readers_by_type) ? readers_by_type[type] : nullptr;
}

}  // namespace kriges
