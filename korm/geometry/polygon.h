#pragma once

#include <cstddef>
#include <span>
#include <utility>

#include "korm/base/array.h"
#include "korm/base/export.h"
#include "korm/base/point.h"

using KORMPolygonWeight2D = KORMDynamicArray<KORMWeightPoint2D>;
using KORMPolygonWeight3D = KORMDynamicArray<KORMWeightPoint3D>;

// A control net in one array: row i (the u index) holds the points that run in v.
class KORM_API KORMPolygonNetWeight3D {
 public:
  using value_type = KORMWeightPoint3D;

  KORMPolygonNetWeight3D() = default;
  KORMPolygonNetWeight3D(int u_size, int v_size)
      : points_(static_cast<std::size_t>(u_size) * v_size), v_size_(v_size) {}
  // From the points of all rows, v running fastest.
  KORMPolygonNetWeight3D(KORMPolygonWeight3D points, int v_size) noexcept
      : points_(std::move(points)), v_size_(v_size) {}

  int uSize() const noexcept { return v_size_ > 0 ? points_.count() / v_size_ : 0; }
  int vSize() const noexcept { return v_size_; }
  std::span<KORMWeightPoint3D> operator[](int row) noexcept { return {points_.data() + row * v_size_, width()}; }
  std::span<const KORMWeightPoint3D> operator[](int row) const noexcept {
    return {points_.data() + row * v_size_, width()};
  }
  KORMPolygonWeight3D& points() noexcept { return points_; }
  const KORMPolygonWeight3D& points() const noexcept { return points_; }
  [[nodiscard]] KORMPolygonNetWeight3D transposed() const;

 private:
  std::size_t width() const noexcept { return static_cast<std::size_t>(v_size_); }

  KORMPolygonWeight3D points_;
  int v_size_ = 0;
};
using KORMPolynetWeightPoint3D = KORMPolygonNetWeight3D;

struct KORM_API Gk_PolygonUtil {
  // Whether every point lies within `tolerance` of the first.
  static bool isCollapsed(std::span<const KORMWeightPoint3D> polygon, double tolerance) noexcept;
  // The same for the points of one v index.
  static bool isColumnCollapsed(const KORMPolygonNetWeight3D& net, int column, double tolerance) noexcept;
};
