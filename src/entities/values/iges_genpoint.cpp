/*
 * Writes, compares and transforms points of two and three coordinates. The base class compares x
 * and y within 1e-10, the derived classes their own coordinates within the coarser
 * point_resolution. Transforms go through iges_xform_124::move_points, for a flat point by way of
 * a spatial one.
 */
#include "entities/values/iges_genpoint.h"

#include <array>

#include "entities/values/iges_xform_124.h"
#include "file/parameter_buffer.h"

namespace {

constexpr double base_resolution = 1e-10;

}  // namespace

int iges_genpoint::write_to_iges_file(char*& cursor) const {
  // A statement of its own, because the operands of + have no fixed order and x must be written
  // before y.
  const int length = iw_pd_put_real(cursor, x_);
  return length + iw_pd_put_real(cursor, y_);
}

int iges_genpoint::write_to_iges_file(std::FILE* stream) const {
  const int length = iw_put_real(stream, x_);
  return length + iw_put_real(stream, y_);
}

bool iges_genpoint::operator==(const iges_genpoint& other) const {
  return std::abs(x_ - other.x_) <= base_resolution && std::abs(y_ - other.y_) <= base_resolution;
}

// Y decides only when x agrees within the resolution, so two points that compare equal are not
// less than each other.
bool iges_genpoint::operator<(const iges_genpoint& other) const {
  if (std::abs(x_ - other.x_) > base_resolution) return x_ < other.x_;
  return other.y_ - y_ > base_resolution;
}

void iges_genpoint2::apply(const iges_xform_124& m) {
  // The point is lifted to z = 0 and moved in space; the z it gets there is dropped, which
  // projects the result back onto the plane.
  iges_genpoint3 in_plane(x_, y_, 0.0);
  in_plane.apply(m);
  *this = {in_plane.x(), in_plane.y()};
}

bool iges_genpoint2::operator<(const iges_genpoint2& other) const {
  if (!coincide(x_, other.x_)) return x_ < other.x_;
  return !coincide(y_, other.y_) && y_ < other.y_;
}

int iges_genpoint3::write_to_iges_file(char*& cursor) const {
  const int length = iges_genpoint::write_to_iges_file(cursor);
  return length + iw_pd_put_real(cursor, z_);
}

int iges_genpoint3::write_to_iges_file(std::FILE* stream) const {
  const int length = iges_genpoint::write_to_iges_file(stream);
  return length + iw_put_real(stream, z_);
}

void iges_genpoint3::apply(const iges_xform_124& m) {
  std::array coordinates = {x_, y_, z_};
  m.move_points(coordinates);
  set_geometry(coordinates[0], coordinates[1], coordinates[2]);
}

// The first coordinate that does not coincide decides: (1, 5, 0) comes before (1.0000001, 6, 0) by
// y, as the x values coincide.
bool iges_genpoint3::operator<(const iges_genpoint3& other) const {
  if (!coincide(x_, other.x_)) return x_ < other.x_;
  if (!coincide(y_, other.y_)) return y_ < other.y_;
  return !coincide(z_, other.z_) && z_ < other.z_;
}
