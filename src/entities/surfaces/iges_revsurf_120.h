#pragma once

#include "entities/iges_surface.h"
#include "entities/move.h"

// A curve, the generatrix, turned about an axis line between two angles in radians.
class KRIGES_API iges_revsurf_120 final : public kriges::MovesItsData<iges_surface> {
 public:
  iges_revsurf_120() = default;
  iges_revsurf_120(int de, iges_scan& scan);
  // The caller then sets the angles.
  iges_revsurf_120(iges_curveHandle axis, iges_curveHandle generatrix, iges_xform_124Handle xform);

  int entity_id() const override { return kriges::entity_type::surface_of_revolution; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  iges_entityHandle copy() const override { return make_handle<iges_revsurf_120>(*this); }
  // u runs along the generatrix, v is the angle.
  void getBounds(double* u_min, double* u_max, double* v_min, double* v_max) const override;

  iges_curveHandle get_axis() const { return axis_; }
  // The generatrix.
  iges_curveHandle get_directrix() const { return generatrix_; }
  double getStartAngle() const { return start_angle_; }
  double getEndAngle() const { return end_angle_; }
  void setStartAngle(double angle) { start_angle_ = angle; }
  void setEndAngle(double angle) { end_angle_ = angle; }

  // Whether axis and generatrix are lines that share an end and sweep no area.
  bool isDegenerate() const;

 private:
  void move_data(kriges::Move& move) override;
  bool read_curves(const iges_pd_record& record, iges_scan& scan);

  iges_curveHandle axis_;
  iges_curveHandle generatrix_;
  double start_angle_ = 0.0;
  double end_angle_ = 0.0;
};
