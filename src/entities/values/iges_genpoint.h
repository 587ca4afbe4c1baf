/*
 * Points and vectors as small values behind a common base that a handle can share. The base holds
 * x and y and writes them; the spatial class adds z and extends the writing. Comparisons are not
 * virtual, so the static type of the operands chooses both the coordinates compared and the
 * tolerance.
 */
#pragma once

#include <cmath>
#include <cstdio>

#include "core/export.h"
#include "entities/handles.h"

namespace kriges {

// Held by each coordinate of a point made without values; nothing here tests for it.
inline constexpr double unset_coordinate = -11111.0;
// Points whose coordinates all differ by less than this are equal.
inline constexpr double point_resolution = 1e-6;

}  // namespace kriges

// A point or vector of the entity model: a value, which can also be shared through a handle.
class KRIGES_API iges_genpoint : public KORMReferenceCount {
 public:
  virtual double x() const = 0;
  virtual double y() const = 0;
  // Append each coordinate as a Parameter Data real, and answer the number of characters.
  virtual int write_to_iges_file(char*& cursor) const;
  virtual int write_to_iges_file(std::FILE* stream) const;
  // The distance from the origin, or the size of a vector.
  virtual double length() const = 0;
  virtual void apply(const iges_xform_124& m) = 0;
  virtual void scale(double factor) = 0;

  // In x and y, within 1e-10.
  bool operator==(const iges_genpoint& other) const;
  // Orders by x, then y, with the tolerance of the base operator==. A z is not looked at, even
  // when both objects are spatial points.
  bool operator<(const iges_genpoint& other) const;

 protected:
  iges_genpoint() = default;
  iges_genpoint(double x, double y) : x_(x), y_(y) {}
  iges_genpoint(const iges_genpoint&) = default;
  // Protected like the constructors, so that outside code cannot assign through the base and leave
  // a z behind.
  iges_genpoint& operator=(const iges_genpoint&) = default;

  // The bound itself is excluded: 1.0 and 1.0000005 coincide, 1.0 and 1.00001 do not. NaN
  // coincides with nothing, itself included.
  static bool coincide(double a, double b) { return std::abs(a - b) < kriges::point_resolution; }

  double x_ = kriges::unset_coordinate;
  double y_ = kriges::unset_coordinate;
};

class KRIGES_API iges_genpoint2 final : public iges_genpoint {
 public:
  iges_genpoint2() = default;
  iges_genpoint2(double x, double y) : iges_genpoint(x, y) {}

  double x() const override { return x_; }
  double y() const override { return y_; }
  double length() const override { return std::sqrt(x_ * x_ + y_ * y_); }
  // Keeps x and y of the moved point and drops its z.
  void apply(const iges_xform_124& m) override;
  void scale(double factor) override { *this = {x_ * factor, y_ * factor}; }

  iges_genpoint2 operator+(const iges_genpoint2& other) const { return {x_ + other.x_, y_ + other.y_}; }
  iges_genpoint2 operator-(const iges_genpoint2& other) const { return {x_ - other.x_, y_ - other.y_}; }
  // Hides the base operator: the same two points can be equal here and differ when compared as
  // iges_genpoint, whose tolerance is finer.
  bool operator==(const iges_genpoint2& other) const { return coincide(x_, other.x_) && coincide(y_, other.y_); }
  bool operator<(const iges_genpoint2& other) const;
};

class KRIGES_API iges_genpoint3 final : public iges_genpoint {
 public:
  iges_genpoint3() = default;
  iges_genpoint3(double x, double y, double z) : iges_genpoint(x, y), z_(z) {}
  // The handle must not be empty, as it is dereferenced at once. The point lies in the plane z =
  // 0.
  explicit iges_genpoint3(const iges_genpoint2Handle& point) : iges_genpoint3(point->x(), point->y(), 0.0) {}
  explicit iges_genpoint3(const iges_genpoint3Handle& point) : iges_genpoint3(*point) {}

  double x() const override { return x_; }
  double y() const override { return y_; }
  double z() const { return z_; }
  void set_geometry(double x, double y, double z) { *this = {x, y, z}; }
  // Writes x and y through the base, then z, and answers the characters of all three.
  int write_to_iges_file(char*& cursor) const override;
  int write_to_iges_file(std::FILE* stream) const override;
  double length() const override { return std::sqrt(x_ * x_ + y_ * y_ + z_ * z_); }
  void apply(const iges_xform_124& m) override;
  void scale(double factor) override { set_geometry(x_ * factor, y_ * factor, z_ * factor); }

  iges_genpoint3 operator+(const iges_genpoint3& other) const { return {x_ + other.x_, y_ + other.y_, z_ + other.z_}; }
  iges_genpoint3 operator-(const iges_genpoint3& other) const { return {x_ - other.x_, y_ - other.y_, z_ - other.z_}; }
  bool operator==(const iges_genpoint3& other) const {
    return coincide(x_, other.x_) && coincide(y_, other.y_) && coincide(z_, other.z_);
  }
  bool operator<(const iges_genpoint3& other) const;

 private:
  // Kept out of the base, so the base comparisons cannot see it.
  double z_ = kriges::unset_coordinate;
};
