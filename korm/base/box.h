#pragma once

#include <algorithm>
#include <array>
#include <limits>

#include "korm/base/point.h"

// An axis-aligned box. It starts empty and grows by what is added.
template <class Point>
class KORMBox {
  static constexpr int dimension = Point::dimension;

 public:
  KORMBox() noexcept {
    for (int axis = 0; axis < dimension; ++axis) {
      low_[axis] = std::numeric_limits<double>::infinity();
      high_[axis] = -low_[axis];
    }
  }
  // The box around two points; `tolerance` is the slack of `isContained`.
  KORMBox(const Point& a, const Point& b, double tolerance = Gk_Def::FuzzKnot) noexcept : KORMBox() {
    tolerance_ = tolerance;
    add(a);
    add(b);
  }

  bool isEmpty() const noexcept { return !(low_.x <= high_.x); }
  const Point& low() const noexcept { return low_; }
  const Point& high() const noexcept { return high_; }
  // The length of the diagonal; 0 when empty.
  double diagonal() const noexcept { return isEmpty() ? 0 : low_.DistanceTo(high_); }
  // All corners of a box that is not empty, the last axis changing fastest, low first.
  std::array<Point, 1 << dimension> corners() const noexcept {
    std::array<Point, 1 << dimension> all;
    for (int corner = 0; corner < 1 << dimension; ++corner)
      for (int axis = 0; axis < dimension; ++axis)
        all[corner][axis] = (corner >> (dimension - 1 - axis) & 1 ? high_ : low_)[axis];
    return all;
  }

  void add(const Point& point) noexcept { grow(point, point); }
  void add(const KORMBox& box) noexcept { grow(box.low_, box.high_); }
  // Moves every side out by `margin`.
  void expand(double margin) noexcept {
    for (int axis = 0; axis < dimension; ++axis) {
      low_[axis] -= margin;
      high_[axis] += margin;
    }
  }

  // Called on the outer box, which includes its sides within its tolerance.
  bool isContained(const Point& point) const noexcept {
    for (int axis = 0; axis < dimension; ++axis)
      if (!(point[axis] >= low_[axis] - tolerance_ && point[axis] <= high_[axis] + tolerance_)) return false;
    return true;
  }
  bool isContained(const KORMBox& inner) const noexcept {
    return inner.isEmpty() || (isContained(inner.low_) && isContained(inner.high_));
  }
  // 0 for a point inside.
  double squaredDistanceTo(const Point& point) const noexcept {
    double sum = 0;
    for (int axis = 0; axis < dimension; ++axis) {
      const double gap = std::max({low_[axis] - point[axis], point[axis] - high_[axis], 0.0});
      sum += gap * gap;
    }
    return sum;
  }

 private:
  void grow(const Point& low, const Point& high) noexcept {
    for (int axis = 0; axis < dimension; ++axis) {
      low_[axis] = std::min(low_[axis], low[axis]);
      high_[axis] = std::max(high_[axis], high[axis]);
    }
  }

  Point low_, high_;
  double tolerance_ = Gk_Def::FuzzKnot;
};
using KORMBox2D = KORMBox<KORMPoint2D>;
using KORMBox3D = KORMBox<KORMPoint3D>;
