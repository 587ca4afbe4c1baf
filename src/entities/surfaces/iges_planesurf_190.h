/*
 * Adds to the shared analytic surface what sets a plane apart: its entity number, its parameter
 * range and its reading and writing.
 */
#pragma once

#include "core/pooled.h"
#include "entities/surfaces/analytic_surface.h"

// An unbounded plane through a point.
class KRIGES_API iges_planesurf_190 final : public kriges::AnalyticSurface, public kriges::Pooled<iges_planesurf_190> {
 public:
  iges_planesurf_190() = default;
  iges_planesurf_190(int de, iges_scan& scan);
  iges_planesurf_190(const iges_genpoint3& location, const iges_genpoint3& normal, const iges_genpoint3* reference,
                     iges_xform_124Handle xform);

  int entity_id() const override { return kriges::entity_type::plane_surface; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  iges_entityHandle copy() const override { return make_handle<iges_planesurf_190>(*this); }
  void getBounds(double* u_min, double* u_max, double* v_min, double* v_max) const override;

  // The base class keeps the normal as its axis.
  iges_direction_123Handle get_normal() const { return get_axis(); }

 private:
  // A plane has no radius or other length of its own, so a scale changes nothing here.
  void scale_lengths(double) override {}
};
