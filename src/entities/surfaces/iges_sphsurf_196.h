#pragma once

#include <cmath>

#include "entities/surfaces/analytic_surface.h"

// A sphere. One read in form 0 has no axis; one made without an axis takes that of z.
class KRIGES_API iges_sphsurf_196 final : public kriges::AnalyticSurface {
 public:
  iges_sphsurf_196() = default;
  iges_sphsurf_196(int de, iges_scan& scan);
  iges_sphsurf_196(const iges_genpoint3& centre, double radius, const iges_genpoint3* axis,
                   const iges_genpoint3* reference, iges_xform_124Handle xform);

  int entity_id() const override { return kriges::entity_type::spherical_surface; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  iges_entityHandle copy() const override { return make_handle<iges_sphsurf_196>(*this); }
  void getBounds(double* u_min, double* u_max, double* v_min, double* v_max) const override;

  double get_radius() const { return radius_; }

 private:
  void scale_lengths(double factor) override { radius_ *= factor; }
  // The longitude from the reference direction about the axis, then the latitude.
  std::optional<KORMPoint2D> parameters_in_frame(const KORMPoint3D& local) const override {
    return KORMPoint2D(kriges::degrees_of(local.y, local.x), kriges::degrees_of(local.z, std::hypot(local.x, local.y)));
  }
  KORMPoint2D angle_turns() const override { return {360, 0}; }
  // Without a reference direction the reader takes a frame of its own, which no file can know.
  bool has_file_parameters() const override { return has_reference_direction(); }

  double radius_ = 0.0;
};
