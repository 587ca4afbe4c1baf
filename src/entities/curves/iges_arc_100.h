#pragma once

#include "entities/curves/points.h"
#include "entities/iges_curve.h"

// A counterclockwise circular arc in the plane z = ZT. Its parameter is the angle from +X, in radians.
class KRIGES_API iges_arc_100 final : public iges_curve {
 public:
  iges_arc_100() = default;
  iges_arc_100(int de, iges_scan& scan);
  // Equal ends make a full circle.
  iges_arc_100(const iges_genpoint2& center, const iges_genpoint2& start, const iges_genpoint2& end, double zt,
               iges_xform_124Handle xform);
  // A full circle whose ends are still to be placed by angle.
  iges_arc_100(const iges_genpoint2& center, double zt, double radius, iges_xform_124Handle xform);
  iges_arc_100(const iges_arc_100& other);

  int entity_id() const override { return kriges::entity_type::circular_arc; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  using iges_curve::apply;
  void apply(const iges_xform_124& m) override;
  iges_curveHandle make_copy() const override { return make_handle<iges_arc_100>(*this); }

  iges_genpoint3 getStartPoint() const override { return {start_.x, start_.y, zt_}; }
  iges_genpoint3 getEndPoint() const override { return {end_.x, end_.y, zt_}; }
  double getStartParam() const override { return start_angle_; }
  double getEndParam() const override { return end_angle_; }
  void setStartPoint(double angle) override;
  void setEndPoint(double angle) override;
  // An arc's ends are placed by angle: these two only report an assertion.
  void setStartPoint(const iges_genpoint3&) override;
  void setEndPoint(const iges_genpoint3&) override;
  void reverse() override;

  iges_genpoint2 getStart() const { return kriges::genpoint(start_); }
  iges_genpoint2 getEnd() const { return kriges::genpoint(end_); }
  iges_genpoint2 getCenter() const { return kriges::genpoint(center_); }
  double getZ() const { return zt_; }
  // Neither moves the point.
  void setStartParam(double angle) { start_angle_ = angle; }
  void setEndParam(double angle) { end_angle_ = angle; }

 private:
  void derive_radius_and_angles();
  KORMPoint2D point_at(double angle) const;

  double zt_ = 0;
  KORMPoint2D center_ = kriges::unset_point2;
  KORMPoint2D start_ = kriges::unset_point2;
  KORMPoint2D end_ = kriges::unset_point2;
  double radius_ = 0;
  double start_angle_ = 0;
  double end_angle_ = 0;
};

using iges_arc_100Handle = Handle<iges_arc_100>;
