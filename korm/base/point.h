#pragma once

#include <cmath>

#include "korm/base/export.h"
#include "korm/base/handle.h"
#include "korm/base/tolerance.h"

class KORMMorph2D;
class KORMMorph3D;

// A point or a vector of the plane. The product of two is their scalar product.
struct KORM_API KORMPoint2D {
  static constexpr int dimension = 2;
  double x = 0, y = 0;

  constexpr KORMPoint2D() noexcept = default;
  constexpr KORMPoint2D(double px, double py) noexcept : x(px), y(py) {}
  constexpr explicit KORMPoint2D(const double* xy) noexcept : x(xy[0]), y(xy[1]) {}

  constexpr double operator[](int axis) const noexcept { return axis == 0 ? x : y; }
  constexpr double& operator[](int axis) noexcept { return axis == 0 ? x : y; }

  constexpr KORMPoint2D operator-() const noexcept { return {-x, -y}; }
  constexpr KORMPoint2D operator+(const KORMPoint2D& p) const noexcept { return {x + p.x, y + p.y}; }
  constexpr KORMPoint2D operator-(const KORMPoint2D& p) const noexcept { return {x - p.x, y - p.y}; }
  constexpr KORMPoint2D operator*(double factor) const noexcept { return {x * factor, y * factor}; }
  constexpr KORMPoint2D operator/(double divisor) const noexcept { return {x / divisor, y / divisor}; }
  constexpr double operator*(const KORMPoint2D& p) const noexcept { return x * p.x + y * p.y; }
  friend constexpr KORMPoint2D operator*(double factor, const KORMPoint2D& p) noexcept { return p * factor; }
  constexpr KORMPoint2D& operator+=(const KORMPoint2D& p) noexcept { return *this = *this + p; }
  constexpr KORMPoint2D& operator-=(const KORMPoint2D& p) noexcept { return *this = *this - p; }
  constexpr KORMPoint2D& operator*=(double factor) noexcept { return *this = *this * factor; }
  constexpr bool operator==(const KORMPoint2D&) const noexcept = default;

  // The z of the vector product.
  constexpr double VectorProduct(const KORMPoint2D& p) const noexcept { return x * p.y - y * p.x; }
  constexpr double SquaredLength() const noexcept { return *this * *this; }
  double Length() const noexcept { return std::sqrt(SquaredLength()); }
  double DistanceTo(const KORMPoint2D& p) const noexcept { return (*this - p).Length(); }
  bool IsWithinTolerance(const KORMPoint2D& p, double tolerance = Gk_Def::FuzzPos) const noexcept {
    return (*this - p).SquaredLength() <= tolerance * tolerance;
  }
  bool IsFinite() const noexcept { return std::isfinite(x) && std::isfinite(y); }

  // The zero vector stays zero.
  [[nodiscard]] KORMPoint2D Normalized() const noexcept {
    const double length = Length();
    return length > 0 ? *this / length : *this;
  }
  void Normalize() noexcept { *this = Normalized(); }
  // A vector is not translated.
  void Transform(const KORMMorph2D& morph, bool is_vector = false) noexcept;
};

// A point or a vector of space. The product of two is their scalar product.
struct KORM_API KORMPoint3D {
  static constexpr int dimension = 3;
  double x = 0, y = 0, z = 0;

  constexpr KORMPoint3D() noexcept = default;
  constexpr KORMPoint3D(double px, double py, double pz) noexcept : x(px), y(py), z(pz) {}
  constexpr explicit KORMPoint3D(const double* xyz) noexcept : x(xyz[0]), y(xyz[1]), z(xyz[2]) {}
  constexpr explicit KORMPoint3D(const KORMPoint2D& p) noexcept : x(p.x), y(p.y) {}

  constexpr double operator[](int axis) const noexcept { return axis == 0 ? x : axis == 1 ? y : z; }
  constexpr double& operator[](int axis) noexcept { return axis == 0 ? x : axis == 1 ? y : z; }

  constexpr KORMPoint3D operator-() const noexcept { return {-x, -y, -z}; }
  constexpr KORMPoint3D operator+(const KORMPoint3D& p) const noexcept { return {x + p.x, y + p.y, z + p.z}; }
  constexpr KORMPoint3D operator-(const KORMPoint3D& p) const noexcept { return {x - p.x, y - p.y, z - p.z}; }
  constexpr KORMPoint3D operator*(double factor) const noexcept { return {x * factor, y * factor, z * factor}; }
  constexpr KORMPoint3D operator/(double divisor) const noexcept { return {x / divisor, y / divisor, z / divisor}; }
  constexpr double operator*(const KORMPoint3D& p) const noexcept { return x * p.x + y * p.y + z * p.z; }
  friend constexpr KORMPoint3D operator*(double factor, const KORMPoint3D& p) noexcept { return p * factor; }
  constexpr KORMPoint3D& operator+=(const KORMPoint3D& p) noexcept { return *this = *this + p; }
  constexpr KORMPoint3D& operator-=(const KORMPoint3D& p) noexcept { return *this = *this - p; }
  constexpr KORMPoint3D& operator*=(double factor) noexcept { return *this = *this * factor; }
  constexpr bool operator==(const KORMPoint3D&) const noexcept = default;

  constexpr KORMPoint3D VectorProduct(const KORMPoint3D& p) const noexcept {
    return {y * p.z - z * p.y, z * p.x - x * p.z, x * p.y - y * p.x};
  }
  constexpr double SquaredLength() const noexcept { return *this * *this; }
  double Length() const noexcept { return std::sqrt(SquaredLength()); }
  double DistanceTo(const KORMPoint3D& p) const noexcept { return (*this - p).Length(); }
  bool IsWithinTolerance(const KORMPoint3D& p, double tolerance = Gk_Def::FuzzPos) const noexcept {
    return (*this - p).SquaredLength() <= tolerance * tolerance;
  }
  bool IsFinite() const noexcept { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }

  // The zero vector stays zero.
  [[nodiscard]] KORMPoint3D Normalized() const noexcept {
    const double length = Length();
    return length > 0 ? *this / length : *this;
  }
  void Normalize() noexcept { *this = Normalized(); }
  // A vector is not translated.
  void Transform(const KORMMorph3D& morph, bool is_vector = false) noexcept;
};

// A point of either dimension: one of the plane has z = 0.
using KORMPoint = KORMPoint3D;

inline void KORMGetDoublesFromKORMPoint3D(const KORMPoint3D& point, double* xyz) noexcept {
  xyz[0] = point.x;
  xyz[1] = point.y;
  xyz[2] = point.z;
}

// A point that several holders share and move together.
class KORM_API KORMSharedPoint3D : public KORMReferenceCount, public KORMPoint3D {
 public:
  explicit KORMSharedPoint3D(const KORMPoint3D& point) noexcept : KORMPoint3D(point) {}
  using KORMPoint3D::KORMPoint3D, KORMPoint3D::operator=;
};
using KORMPoint3DHandle = Handle<KORMSharedPoint3D>;

// A control point of a rational spline, in homogeneous coordinates: sums and products act on all of them.
template <class Point>
struct KORMWeightPoint {
  Point weighted;  // the Cartesian point times the weight
  double weight = 1;

  constexpr KORMWeightPoint() noexcept = default;
  constexpr KORMWeightPoint(const Point& point, double w, bool is_cartesian) noexcept
      : weighted(is_cartesian ? point * w : point), weight(w) {}

  // The Cartesian point; of a weight 0, which has none, the coordinates as stored.
  constexpr Point GetCoords() const noexcept { return weight == 1 || weight == 0 ? weighted : weighted / weight; }
  constexpr double GetWeight() const noexcept { return weight; }
  bool IsWithinTolerance(const KORMWeightPoint& p, double tolerance = Gk_Def::FuzzPos) const noexcept {
    return GetCoords().IsWithinTolerance(p.GetCoords(), tolerance);
  }

  constexpr KORMWeightPoint operator+(const KORMWeightPoint& p) const noexcept {
    return {weighted + p.weighted, weight + p.weight, false};
  }
  constexpr KORMWeightPoint operator-(const KORMWeightPoint& p) const noexcept {
    return {weighted - p.weighted, weight - p.weight, false};
  }
  constexpr KORMWeightPoint operator*(double factor) const noexcept {
    return {weighted * factor, weight * factor, false};
  }
  friend constexpr KORMWeightPoint operator*(double factor, const KORMWeightPoint& p) noexcept { return p * factor; }
  constexpr KORMWeightPoint& operator+=(const KORMWeightPoint& p) noexcept { return *this = *this + p; }
  constexpr bool operator==(const KORMWeightPoint&) const noexcept = default;
};
using KORMWeightPoint2D = KORMWeightPoint<KORMPoint2D>;
using KORMWeightPoint3D = KORMWeightPoint<KORMPoint3D>;
