#pragma once

#include "entities/surfaces/analytic_surface.h"

// A torus.
class KRIGES_API iges_torsurf_198 final : public kriges::AnalyticSurface {
 public:
  iges_torsurf_198() = default;
  iges_torsurf_198(int de, iges_scan& scan);
  iges_torsurf_198(const iges_genpoint3& centre, const iges_genpoint3& axis, double major_radius, double minor_radius,
                   const iges_genpoint3* reference, iges_xform_124Handle xform);

  int entity_id() const override { return kriges::entity_type::toroidal_surface; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  iges_entityHandle copy() const override { return make_handle<iges_torsurf_198>(*this); }
  void getBounds(double* u_min, double* u_max, double* v_min, double* v_max) const override;

  double get_maj_rad() const { return major_radius_; }
  double get_min_rad() const { return minor_radius_; }

 private:
  void scale_lengths(double factor) override;
  // The angle round the tube from its outer side, rising along the axis; then the angle about the axis, turning from
  // the reference direction against it. A torus whose tube crosses its axis the other way (a negative major radius) is
  // not given so.
  std::optional<KORMPoint2D> parameters_in_frame(const KORMPoint3D& local) const override;
  KORMPoint2D angle_turns() const override { return {360, 360}; }

  double major_radius_ = 0.0;
  double minor_radius_ = 0.0;
};
