/*
 * Passes failed checks to the framework's error manager as a source name and a line. A check from
 * the enumeration gets both from a table indexed by its value; any other gets them from the
 * caller's own file and line. Compile-time tests tie the table to the enumeration, so the lookup
 * itself tests nothing.
 */
#include "core/diagnostics.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace kriges {
namespace {

// "iges_arc_100" for "src/entities/curves/iges_arc_100.cpp": a report does not depend on where the library was built.
std::string_view source_name(std::string_view path) {
  // Without a separator the search gives `npos`, and adding 1 wraps to 0, so nothing is removed.
  path.remove_prefix(path.find_last_of("/\\") + 1);
  // Cuts at the first dot, so "a.b.cpp" gives "a"; a name without a dot stays whole.
  return path.substr(0, path.find('.'));
}

struct Site {
  Check check;
  const char* source;
  // A fixed part of the reported name, not a position in the present sources: it must stay when
  // code moves.
  int line;
  bool polls_first;  // whether an abort that the host asked for is thrown before the report
};

constexpr Site sites[] = {
    {Check::curve_tag_copy, "PrivateInterfaces\\iges_curvetag", 107, true},
    {Check::curve_tag_period, "PrivateInterfaces\\iges_curvetag", 132, true},
    {Check::curve_kind_unknown, "kriges_geom.m\\src\\iges_curvetag", 187, true},
    {Check::curve_tag_evaluate, "kriges_geom.m\\src\\iges_curvetag", 228, false},
    {Check::curve_tag_invert, "kriges_geom.m\\src\\iges_curvetag", 241, false},
    // Evaluated without a surface, and built as a plane, a sphere or a ruled surface from another kind.
    {Check::surface_tag_evaluate, "iges_surfacetag", 97, true},
    {Check::surface_tag_plane, "iges_surfacetag", 95, true},
    {Check::surface_tag_sphere, "iges_surfacetag", 122, true},
    {Check::surface_tag_ruled, "iges_surfacetag", 107, true},
    // A framework transform applied to a view of a curve, which cannot take one.
    {Check::base_curve_apply, "iges_basecurve", 170, true},
    {Check::base_pcurve_apply, "iges_basepcurve", 145, true},
    {Check::loop_without_coedges, "kriges_tplgy.m\\src\\iges_looptag", 575, false},
    {Check::coedge_without_edge, "kriges_tplgy.m\\src\\iges_facetag", 256, true},
    {Check::free_surface_sides, "kriges_tplgy.m\\src\\iges_facetag", 539, false},
    {Check::unit_flag_unknown, "iges_globfunc", 1018, true},
    {Check::arc_start_point, "kriges_morv_ent.m\\src\\iges_arc_100", 261, true},
    {Check::arc_end_point, "kriges_morv_ent.m\\src\\iges_arc_100", 276, true},
    {Check::spline_start_point, "kriges_morv_ent.m\\src\\iges_bsplinecrv_126", 670, true},
    {Check::spline_end_point, "kriges_morv_ent.m\\src\\iges_bsplinecrv_126", 677, true},
    {Check::pcurve_translator_line, "iges_pcurvexltr", 46, true},
    {Check::pcurve_translator_ellipse, "iges_pcurvexltr", 50, true},
    {Check::spline_open_without_seam, "iges_splineutil", 365, true},
    {Check::net_open_without_seam, "iges_splineutil", 549, true},
    {Check::spline_subset_unbounded, "iges_splineutil", 673, true},
    {Check::net_subset_unbounded, "iges_splineutil", 799, true},
    {Check::spline_subset_outside, "iges_splineutil", 674, true},
    {Check::net_subset_outside, "iges_splineutil", 800, true},
    {Check::repair_chain_closed, "iges_repairce", 595, false},
};

// Swapping the first two rows would put `curve_tag_period`, whose value is 1, at index 0 and stop
// the build.
constexpr bool indexed_by_check() {
  for (std::size_t i = 0; i < std::size(sites); ++i)
    if (static_cast<std::size_t>(sites[i].check) != i) return false;
  return true;
}
// The size is measured against the last enumerator, so a check appended to the enumeration has to
// be named here in its place, along with its new row.
static_assert(indexed_by_check() && std::size(sites) == static_cast<std::size_t>(Check::repair_chain_closed) + 1,
              "the table lists every check once, in the order of the enumeration");

}  // namespace

void report_assertion(Check check) {
  const Site& site = sites[static_cast<std::size_t>(check)];
  // An abort thrown here leaves the assertion unreported. `loop_without_coedges`, for one, skips
  // the poll and always reports.
  if (site.polls_first) Gk_ErrMgr::checkAbort();
  Gk_ErrMgr::doAssert(site.source, site.line);
}

void report_assertion(const char* source, int line) {
  Gk_ErrMgr::checkAbort();
  // The copy is needed because the view stops at the dot, where there is no terminating null. The
  // temporary lives until the call returns.
  Gk_ErrMgr::doAssert(std::string(source_name(source)).c_str(), line);
}

}  // namespace kriges
