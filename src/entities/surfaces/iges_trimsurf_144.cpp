/*
 * Reads, writes, edits and moves a face made of a base surface, an optional outer boundary and a
 * list of holes. The surface is fetched before the boundaries, because each boundary is read
 * against it. The boundaries hold that surface too, so whatever replaces it or them must end by
 * linking them again through setGeometry. A move also carries the boundaries' parameter-space
 * curves along and records whether their sense has turned.
 */
#include "entities/surfaces/iges_trimsurf_144.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/limits.h"
#include "entities/build_bounds.h"
#include "entities/fetch.h"
#include "entities/listings.h"
#include "entities/parameter_writer.h"
#include "entities/surfaces/parameter_chart.h"
#include "entities/surfaces/support.h"
#include "entities/type_sets.h"

namespace {

iges_surfaceHandle fetch_base_surface(int de, iges_scan& scan) {
  if (!scan.IsValidDE(de)) return {};
  const bool is_plane = ir_get_entity_type(de, scan) == kriges::entity_type::plane;
  return kriges::if_valid(is_plane ? ir_get_plane(de, scan) : ir_get_surface(de, scan, /*mark_dependent=*/true));
}

// Whether the edge of the surface's domain bounds a face: planes, cylinders and cones reach on without end.
bool has_bounded_domain(const iges_surface& surface) {
  // An offset surface answers with its base's chart, so an offset plane counts as unbounded.
  const kriges::ParameterChart chart = kriges::chart_of(surface);
  return chart.u.bounded && chart.v.bounded;
}

}  // namespace

iges_trimsurf_144::iges_trimsurf_144(int de, iges_scan& scan) : CompoundEntity(de, scan) {
  if (iges_check_abort()) return;
  read_entity(scan, [&](const iges_pd_record& record) {
    surface_ = fetch_base_surface(record.get_int(1), scan);
    if (!surface_) return false;
    surface_->set_iges_status(IGES_PHYSICALLY_DEPENDENT);
    // Needs surface_ set, as it passes the handle to each boundary and may ask for the surface's
    // chart.
    read_boundaries(record, scan);
    return kriges::admit_build(scan, *this, "face");
  });
}

void iges_trimsurf_144::read_boundaries(const iges_pd_record& record, iges_scan& scan) {
  constexpr int outer_flag_parameter = 2, outer_parameter = 4, first_inner_parameter = 5;
  const auto boundary_at = [&](int n) {
    return kriges::read_as<iges_crvparsurf_142>(kriges::entity_type::curve_on_surface, record.get_int(n), scan,
                                                surface_);
  };

  outer_ = boundary_at(outer_parameter);
  kriges::Listings listings("boundary", "face");
  // Listed first, so that an inner entry repeating the outer boundary's number is not added as a
  // hole.
  if (outer_) listings.first(record.get_int(outer_parameter));
  const int inner_count = record.count_at(3, /*parameters_per_item=*/1, first_inner_parameter);
  for (int i = 0; i < inner_count; ++i) {
    const int de = record.get_int(first_inner_parameter + i);
    // The validity test runs first, so a boundary that fails it is never entered in the listings.
    if (auto boundary = kriges::if_valid(boundary_at(first_inner_parameter + i)); boundary && listings.first(de))
      inner_.add(std::move(boundary));
  }

  // Some senders list a face's only boundary as an inner one: they say that an outer one is given and name none, or
  // the surface has no bounded domain to be the outer boundary. On one that has, a lone hole stays a hole, as it
  // does beside an outer boundary that is damaged.
  const bool names_no_outer = record.get_int(outer_parameter) <= 0;
  const bool says_outer_is_given = record.get_int(outer_flag_parameter) != 0;
  // With one hole and outer pointer 0, flag 1 promotes the hole on any surface; flag 0 promotes it
  // on a plane but not on a sphere.
  if (names_no_outer && inner_.count() == 1 && (says_outer_is_given || !has_bounded_domain(*surface_))) {
    outer_ = inner_.front();
    inner_.clear();
  }
}

int iges_trimsurf_144::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    if (!out.required_pointer(surface_)) return false;
    // The boundaries are written before the integers, which need their numbers. An outer at 15
    // with holes at 21 and 27 gives 1, 2, 15, 21, 27 after the surface.
    const int outer = out.write(outer_);
    const std::vector<int> inner = out.write_all(inner_);
    out.integer(outer != 0).integer(static_cast<int>(inner.size())).integer(outer).integers(inner);
    return true;
  });
}

iges_crvparsurf_142Handle iges_trimsurf_144::get_outer_crv() const { return kriges::if_valid(outer_); }

iges_crvparsurf_142Handle iges_trimsurf_144::get_inner_crv(int index) const {
  return kriges::if_valid(inner_.valueAt(index));
}

void iges_trimsurf_144::setGeometry(iges_surfaceHandle surface) {
  surface_ = std::move(surface);
  if (outer_) outer_->setGeometry(surface_);
  for (const iges_crvparsurf_142Handle& boundary : inner_)
    if (boundary) boundary->setGeometry(surface_);
}

void iges_trimsurf_144::addLoop(iges_crvparsurf_142Handle loop, bool outer) {
  if (outer && !outer_)
    outer_ = std::move(loop);
  else
    inner_.add(std::move(loop));
  // Holes added before an outer loop leave the validity as it was.
  if (outer_) setValidity(true);
}

void iges_trimsurf_144::move_data(kriges::Move& move) {
  // Toggled rather than set, so a second such mirror cancels the first.
  if (move.mirrors() && surface_ && !kriges::mirror_flips_normal(*surface_)) boundaries_turned_ = !boundaries_turned_;
  // Worked out before the surface moves, since the map starts from the parameters as they stand
  // now.
  const std::optional<iges_xform_124> parameters = kriges::parameter_move(surface_, move);
  move(surface_);
  move(outer_);
  move(inner_);
  if (parameters) {
    if (outer_) outer_ = outer_->with_parameters_moved(*parameters);
    for (iges_crvparsurf_142Handle& boundary : inner_)
      if (boundary) boundary = boundary->with_parameters_moved(*parameters);
  }
  // with_parameters_moved hands back the handles to keep, so the boundaries now held are linked to
  // the moved surface last.
  setGeometry(surface_);
}
