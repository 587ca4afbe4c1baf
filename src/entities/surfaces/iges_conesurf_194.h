#pragma once

#include "entities/surfaces/analytic_surface.h"

// An unbounded right circular cone, which has its radius at the location and widens along the axis.
class KRIGES_API iges_conesurf_194 final : public kriges::AnalyticSurface {
 public:
  iges_conesurf_194() = default;
  iges_conesurf_194(int de, iges_scan& scan);
  iges_conesurf_194(const iges_genpoint3& location, const iges_genpoint3& axis, double radius, double semi_angle,
                    const iges_genpoint3* reference, iges_xform_124Handle xform);

  int entity_id() const override { return kriges::entity_type::conical_surface; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  iges_entityHandle copy() const override { return make_handle<iges_conesurf_194>(*this); }
  void getBounds(double* u_min, double* u_max, double* v_min, double* v_max) const override;

  double get_radius() const { return radius_; }
  // The semi-angle: as it was given or stood in the file, unless the reader has converted it.
  double get_angle() const { return semi_angle_; }
  bool angle_was_converted_to_radians() const { return converted_; }
  // A file gives the semi-angle in degrees, but one from AutoCAD, or read as from it, in radians.
  double semi_angle_in_radians() const;

 private:
  void scale_lengths(double factor) override { radius_ *= factor; }
  // The angle about the axis from the reference direction, then the distance along the axis: the height, not the
  // length down the slant.
  std::optional<KORMPoint2D> parameters_in_frame(const KORMPoint3D& local) const override {
    return KORMPoint2D(kriges::degrees_of(local.y, local.x), local.z);
  }
  KORMPoint2D angle_turns() const override { return {360, 0}; }
  // The builder turns the base circle about the axis turned round, from the direction across that one.
  KORMPoint3D direction_without_reference(const KORMPoint3D& unit_axis) const override {
    return kriges::direction_across(-unit_axis);
  }

  double radius_ = 0.0;
  double semi_angle_ = 0.0;
  bool converted_ = false;
};
