/*
 * Holds a line as two end points by value, with the direction given by which one is the start. The
 * accessors convert between these stored coordinates and the point type of the curve interface,
 * and they do not apply the entity's transform. Reading, writing and scaling are defined out of
 * line.
 */
#pragma once

#include "entities/curves/points.h"
#include "entities/iges_curve.h"

// The segment between two points, over [0, 1]. It owns its points: moving one line never moves another.
class KRIGES_API iges_line_110 final : public iges_curve {
 public:
  iges_line_110() = default;
  iges_line_110(int de, iges_scan& scan);
  iges_line_110(const KORMPoint3D& start, const KORMPoint3D& end, iges_xform_124* xform = nullptr);
  iges_line_110(const iges_genpoint3& start, const iges_genpoint3& end, iges_xform_124* xform = nullptr);
  iges_line_110(const iges_genpoint3Handle& start, const iges_genpoint3Handle& end, iges_xform_124* xform = nullptr);
  iges_line_110(const iges_line_110& other);

  int entity_id() const override { return kriges::entity_type::line; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  using iges_curve::apply, iges_curve::setEndPoint, iges_curve::setStartPoint;
  void apply(const iges_xform_124& m) override;
  iges_entityHandle copy() const override;
  iges_curveHandle make_copy() const override { return make_handle<iges_line_110>(*this); }

  // Returns a fresh point, so changing the result does not move the line.
  iges_genpoint3 getStartPoint() const override { return kriges::genpoint(start_); }
  iges_genpoint3 getEndPoint() const override { return kriges::genpoint(end_); }
  double getStartParam() const override { return 0; }
  double getEndParam() const override { return 1; }
  // Replaces the start with no test of range or of distance from the other end, unlike reading.
  void setStartPoint(const iges_genpoint3& point) override { start_ = kriges::coordinates(point); }
  void setEndPoint(const iges_genpoint3& point) override { end_ = kriges::coordinates(point); }
  // The parameter range stays [0, 1], so what was at 0.25 is now at 0.75.
  void reverse() override { std::swap(start_, end_); }

 private:
  // A default-constructed line has both ends unset until the setters fill them.
  KORMPoint3D start_ = kriges::unset_point3;
  KORMPoint3D end_ = kriges::unset_point3;
};

using iges_line_110Handle = Handle<iges_line_110>;

namespace kriges {

// A line read with an end beyond the largest coordinate is not valid.
bool may_end_a_line(const KORMPoint3D& point);

}  // namespace kriges
