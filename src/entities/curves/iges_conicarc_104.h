#pragma once

#include <array>

#include "entities/curves/points.h"
#include "entities/iges_curve.h"

// A piece of the conic A x² + B xy + C y² + D x + E y + F = 0 in the plane z = ZT.
class KRIGES_API iges_conicarc_104 final : public iges_curve {
 public:
  iges_conicarc_104() = default;
  iges_conicarc_104(int de, iges_scan& scan);
  // From A to F. The ends are still to be placed.
  iges_conicarc_104(const double* coefficients, double zt, iges_xform_124Handle xform);
  iges_conicarc_104(const iges_conicarc_104& other);

  int entity_id() const override { return kriges::entity_type::conic_arc; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  using iges_curve::apply, iges_curve::setEndPoint, iges_curve::setStartPoint;
  void apply(const iges_xform_124& m) override;
  iges_curveHandle make_copy() const override { return make_handle<iges_conicarc_104>(*this); }

  iges_genpoint3 getStartPoint() const override { return {start_.x, start_.y, zt_}; }
  iges_genpoint3 getEndPoint() const override { return {end_.x, end_.y, zt_}; }
  // The entity has no parametrisation of its own; a curve tag derives one.
  double getStartParam() const override { return 0; }
  double getEndParam() const override { return 1; }
  void setStartPoint(const iges_genpoint3& point) override { start_ = {point.x(), point.y()}; }
  void setEndPoint(const iges_genpoint3& point) override { end_ = {point.x(), point.y()}; }
  void reverse() override;

  // A to F.
  const double* getCoeff() const { return coefficients_.data(); }
  iges_genpoint2 getStart() const { return kriges::genpoint(start_); }
  iges_genpoint2 getEnd() const { return kriges::genpoint(end_); }
  double getZ() const { return zt_; }

 private:
  std::array<double, 6> coefficients_{};
  double zt_ = 0;
  KORMPoint2D start_ = kriges::unset_point2;
  KORMPoint2D end_ = kriges::unset_point2;
};

using iges_conicarc_104Handle = Handle<iges_conicarc_104>;
