#pragma once

#include <optional>

#include "entities/iges_surface.h"
#include "entities/move.h"
#include "entities/values/iges_direction_123.h"
#include "entities/values/iges_point_116.h"
#include "korm/base/point.h"

namespace kriges {

// The reference direction of a surface that has none of its own: a unit vector across `unit_axis`.
KRIGES_API KORMPoint3D direction_across(const KORMPoint3D& unit_axis);

// What the plane, cylinder, cone, sphere and torus have in common: a location, an axis and, in form 1 only, a
// reference direction. No direction is normalised and no radius checked.
class KRIGES_API AnalyticSurface : public MovesItsData<iges_surface> {
 public:
  iges_point_116Handle get_location() const { return location_; }
  iges_direction_123Handle get_axis() const { return axis_; }
  iges_direction_123Handle get_refdir() const { return reference_; }
  // Without a reference direction, the one across the axis that the surface's parameters started from when it first
  // moved, which has turned with it since; empty where the surface has neither.
  iges_direction_123Handle reference_or_implied() const { return reference_ ? reference_ : implied_reference_; }

  // The parameters of a point of the surface, in model space, as a file's curves on the surface give them: angles in
  // degrees. Without a reference direction they start from the direction across the axis at which the reader's own
  // surface starts its parameters; none where the surface gives none.
  std::optional<KORMPoint2D> file_parameters_of(const KORMPoint3D& point) const;
  // The whole turn, in those parameters, of each one that is an angle; 0 for one that is not.
  KORMPoint2D whole_turns() const { return has_file_parameters() ? angle_turns() : KORMPoint2D(); }

 protected:
  using MovesItsData::MovesItsData;
  AnalyticSurface(const iges_genpoint3& location, const iges_genpoint3& axis, const iges_genpoint3* reference,
                  iges_xform_124Handle xform);

  bool has_reference_direction() const { return form() == 1; }

  // Each of these answers whether the pointer led to a valid entity, or the entity could be written. The last of each
  // three does nothing in a form without reference direction; reading it fails only for want of an axis, since the
  // reference direction only places the seam and one across the axis is taken where the file gives none.
  bool read_location(int de, iges_scan& scan);
  bool read_axis(int de, iges_scan& scan);
  // For an axis that only places the seam and the poles: where the file gives none, or one of no length, `fallback`.
  void read_axis_or(int de, iges_scan& scan, const iges_genpoint3& fallback);
  bool read_reference(int de, iges_scan& scan);
  bool write_location(ParameterWriter& out) const;
  bool write_axis(ParameterWriter& out) const;
  bool write_reference(ParameterWriter& out) const;

 private:
  void move_data(Move& move) final;
  void hold_implied_reference();
  virtual void scale_lengths(double factor) = 0;
  // From coordinates in the frame of the surface's definition: x along the reference direction, z along the axis.
  virtual std::optional<KORMPoint2D> parameters_in_frame(const KORMPoint3D&) const { return std::nullopt; }
  virtual bool has_file_parameters() const { return true; }
  // Without a reference direction, or in its place where the file's is missing, unreadable or along the axis: the one
  // across the axis from which the surface builder turns.
  virtual KORMPoint3D direction_without_reference(const KORMPoint3D& unit_axis) const {
    return direction_across(unit_axis);
  }
  virtual KORMPoint2D angle_turns() const { return {}; }

  iges_point_116Handle location_;
  iges_direction_123Handle axis_;
  iges_direction_123Handle reference_;
  iges_direction_123Handle implied_reference_;  // never written
};

// The angle of the point (x, y) from the x axis, in degrees in (-180, 180].
double degrees_of(double y, double x);

// The part of `vector` that lies across `unit_axis`.
KORMPoint3D across(const KORMPoint3D& vector, const KORMPoint3D& unit_axis);

}  // namespace kriges
