/*
 * Reads, writes and moves the location, axis and reference direction that the analytic surfaces
 * share, and turns a point in model space into the parameters of the file's curves. The axis has
 * to be read before the reference direction, which is judged by how far it lies across that axis.
 * A surface without a reference direction starts its angles from a direction derived from the
 * axis; move_data fixes that direction before the first turn, and file_parameters_of uses it from
 * then on. Derived classes supply the scaling of lengths and the step from frame coordinates to
 * parameters.
 */
#include "entities/surfaces/analytic_surface.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/diagnostics.h"
#include "entities/curves/points.h"
#include "entities/fetch.h"
#include "entities/parameter_writer.h"
#include "entities/surfaces/support.h"
#include "korm/base/tolerance.h"

namespace kriges {
namespace {

iges_direction_123Handle make_direction(const iges_genpoint3& vector) {
  return make_handle<iges_direction_123>(vector, iges_xform_124Handle());
}

iges_direction_123Handle read_direction(int de, iges_scan& scan) {
  return if_valid(read_as<iges_direction_123>(entity_type::direction, de, scan));
}

// Only the part of a reference direction that lies across the axis places the seam.
bool lies_across(const iges_direction_123Handle& reference, const KORMPoint3D& unit_axis) {
  if (!reference) return false;
  const KORMPoint3D vector = coordinates(reference->getDirection());
  // The bound grows with vectors longer than 1, so rounding in a long vector that runs along the
  // axis is not taken for a part across it. A vector of length 1000 needs 1000 times FuzzReal.
  return across(vector, unit_axis).Length() > Gk_Def::FuzzReal * std::max(1.0, vector.Length());
}

// A direction keeps its length, so it takes no part in the move itself, nor in a scaling that the rows of the
// matrix hold. Copies of the surface may share it.
void turn(iges_direction_123Handle& direction, iges_xform_124 rotation) {
  if (!direction) return;
  // Other holders of a shared direction must not see it turn, so this surface goes on with a copy
  // of its own.
  if (direction->GetReferenceCount() > 1) direction = make_handle<iges_direction_123>(*direction);
  rotation.setScale(1.0);
  // Rows that double lengths give a stretch of 2 and so a scale of 0.5, which leaves a pure turn
  // or mirror. A stretch of 0 is skipped, as it cannot be divided by.
  if (const double stretch = rotation.length_factor(); stretch > 0) rotation.setScale(1.0 / stretch);
  direction->apply(rotation);
}

}  // namespace

AnalyticSurface::AnalyticSurface(const iges_genpoint3& location, const iges_genpoint3& axis,
                                 const iges_genpoint3* reference, iges_xform_124Handle xform)
    : location_(make_handle<iges_point_116>(location, nullptr)), axis_(make_direction(axis)) {
  if (reference) reference_ = make_direction(*reference);
  // The form must agree with the pointer, since has_reference_direction goes by the form alone.
  set_form(reference ? 1 : 0);
  setTransform(std::move(xform));
  setValidity(true);
}

bool AnalyticSurface::read_location(int de, iges_scan& scan) {
  location_ = if_valid(read_as<iges_point_116>(entity_type::point, de, scan));
  return location_.IsValid();
}

bool AnalyticSurface::read_axis(int de, iges_scan& scan) {
  axis_ = read_direction(de, scan);
  if (!axis_) log_line("Axis missing or unreadable; the surface cannot be placed. DE: ", DE_line());
  return axis_.IsValid();
}

void AnalyticSurface::read_axis_or(int de, iges_scan& scan, const iges_genpoint3& fallback) {
  axis_ = read_direction(de, scan);
  // An axis that was read but has no length gives no direction, so it is replaced just like a
  // missing one.
  if (axis_ && coordinates(axis_->getDirection()).Length() > Gk_Def::FuzzReal) return;
  log_line("Axis missing, unreadable or of no length; the axis (", fallback.x(), ", ", fallback.y(), ", ", fallback.z(),
           ") is taken. DE: ", DE_line());
  axis_ = make_direction(fallback);
}

bool AnalyticSurface::read_reference(int de, iges_scan& scan) {
  if (!has_reference_direction()) return true;
  // The reference can neither be tested nor replaced without an axis, so read_axis or read_axis_or
  // has to come first.
  if (!axis_) return false;
  const KORMPoint3D unit_axis = coordinates(axis_->getDirection()).Normalized();
  reference_ = read_direction(de, scan);
  if (lies_across(reference_, unit_axis)) return true;
  log_line("Reference direction missing, unreadable or along the axis; one across the axis is taken. DE: ", DE_line());
  reference_ = make_direction(genpoint(direction_without_reference(unit_axis)));
  return true;
}

bool AnalyticSurface::write_location(ParameterWriter& out) const { return out.required_pointer(location_); }

bool AnalyticSurface::write_axis(ParameterWriter& out) const { return out.required_pointer(axis_); }

bool AnalyticSurface::write_reference(ParameterWriter& out) const {
  return !has_reference_direction() || out.required_pointer(reference_);
}

void AnalyticSurface::move_data(Move& move) {
  // Has to come before the axis turns, because the direction is derived from the axis as it stood
  // before the move.
  hold_implied_reference();
  move(location_);
  turn(axis_, move.matrix());
  turn(reference_, move.matrix());
  turn(implied_reference_, move.matrix());
  scale_lengths(move.length_factor());
}

// After a move the axis alone would give another direction across it, and the parameters would turn on the surface.
void AnalyticSurface::hold_implied_reference() {
  // A direction held since an earlier move is kept: it has turned with the surface, and deriving
  // it afresh would shift the start of the angles.
  if (reference_ || implied_reference_ || !axis_ || !has_file_parameters()) return;
  const KORMPoint3D axis = coordinates(axis_->getDirection());
  if (axis.Length() > 0) implied_reference_ = make_direction(genpoint(direction_without_reference(axis.Normalized())));
}

std::optional<KORMPoint2D> AnalyticSurface::file_parameters_of(const KORMPoint3D& point) const {
  if (!has_file_parameters() || !location_ || !axis_) return std::nullopt;
  const KORMPoint3D origin = coordinates(location_->getPoint());
  const KORMPoint3D z = coordinates(axis_->getDirection()).Normalized();
  const iges_direction_123Handle reference = reference_or_implied();
  const KORMPoint3D x =
      reference ? across(coordinates(reference->getDirection()), z).Normalized() : direction_without_reference(z);
  // z and x are perpendicular unit vectors here, so y needs no normalising and the frame is
  // right-handed before it is placed.
  const KORMPoint3D y = z.VectorProduct(x);
  // The frame is placed as the surface is: under a mirror the axes keep the sides that the definition gives them.
  const KORMPoint3D placed_origin = coordinates(placed_by(*this, genpoint(origin)));
  // Places the tip of the axis and subtracts the placed origin, which cancels the translation and
  // leaves the turn, mirror and scale.
  const auto placed_axis = [&](const KORMPoint3D& axis) {
    return coordinates(placed_by(*this, genpoint(origin + axis))) - placed_origin;
  };
  const KORMPoint3D offset = point - placed_origin;
  KORMPoint3D local;
  int index = 0;
  for (const KORMPoint3D& axis : {placed_axis(x), placed_axis(y), placed_axis(z)}) {
    const double squared = axis.SquaredLength();
    if (!(squared > 0)) return std::nullopt;
    // Dividing by the squared length undoes the scale of the placement. If it doubles lengths, a
    // point 6 along a placed axis of length 2 gives 6 * 2 / 4 = 3, the coordinate in the
    // definition.
    local[index++] = offset * axis / squared;
  }
  return parameters_in_frame(local);
}

// Takes y first, as atan2 does: degrees_of(1, 0) is 90 and degrees_of(0, 1) is 0.
double degrees_of(double y, double x) { return std::atan2(y, x) * 180 / korm::pi; }

KORMPoint3D across(const KORMPoint3D& vector, const KORMPoint3D& unit_axis) {
  // Holds only for an axis of length 1. With the axis (0, 0, 1), the vector (1, 2, 3) gives (1, 2,
  // 0).
  return vector - unit_axis * (vector * unit_axis);
}

KORMPoint3D direction_across(const KORMPoint3D& unit_axis) {
  constexpr KORMPoint3D x_axis{1, 0, 0}, y_axis{0, 1, 0};
  const KORMPoint3D direction = y_axis.VectorProduct(unit_axis);
  // The product's length is the sine of the angle between the axis and y, so below 0.5 the axis is
  // within 30 degrees of the y line and the x axis gives a steadier result. The axis (0, 0, 1)
  // gives (1, 0, 0); the axis (0, 1, 0) gives (0, 0, 1).
  return (direction.Length() < 0.5 ? x_axis.VectorProduct(unit_axis) : direction).Normalized();
}

}  // namespace kriges
