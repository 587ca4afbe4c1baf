#pragma once

#include "entities/surfaces/analytic_surface.h"

// An unbounded right circular cylinder.
class KRIGES_API iges_cylsurf_192 final : public kriges::AnalyticSurface {
 public:
  iges_cylsurf_192() = default;
  iges_cylsurf_192(int de, iges_scan& scan);
  iges_cylsurf_192(const iges_genpoint3& location, const iges_genpoint3& axis, double radius,
                   const iges_genpoint3* reference, iges_xform_124Handle xform);

  int entity_id() const override { return kriges::entity_type::cylindrical_surface; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  iges_entityHandle copy() const override { return make_handle<iges_cylsurf_192>(*this); }
  void getBounds(double* u_min, double* u_max, double* v_min, double* v_max) const override;

  double get_radius() const { return radius_; }

 private:
  void scale_lengths(double factor) override { radius_ *= factor; }
  // The angle about the axis from the reference direction, then the distance along the axis.
  std::optional<KORMPoint2D> parameters_in_frame(const KORMPoint3D& local) const override {
    return KORMPoint2D(kriges::degrees_of(local.y, local.x), local.z);
  }
  KORMPoint2D angle_turns() const override { return {360, 0}; }
  // The builder turns the base circle about the axis turned round, from the direction across that one.
  KORMPoint3D direction_without_reference(const KORMPoint3D& unit_axis) const override {
    return kriges::direction_across(-unit_axis);
  }

  double radius_ = 0.0;
};
