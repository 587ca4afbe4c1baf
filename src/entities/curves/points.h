#pragma once

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "entities/values/iges_genpoint.h"
#include "korm/base/point.h"

namespace kriges {

// Curves store bare coordinates, which take far less room than the counted points of their interface.
inline KORMPoint2D coordinates(const iges_genpoint2& p) { return {p.x(), p.y()}; }
inline KORMPoint3D coordinates(const iges_genpoint3& p) { return {p.x(), p.y(), p.z()}; }
inline iges_genpoint2 genpoint(const KORMPoint2D& p) { return {p.x, p.y}; }
inline iges_genpoint3 genpoint(const KORMPoint3D& p) { return {p.x, p.y, p.z}; }

inline constexpr KORMPoint2D unset_point2{unset_coordinate, unset_coordinate};
inline constexpr KORMPoint3D unset_point3{unset_coordinate, unset_coordinate, unset_coordinate};

constexpr KORMPoint3D at_height(const KORMPoint2D& p, double z) { return {p.x, p.y, z}; }
constexpr KORMPoint2D plan_view(const KORMPoint3D& p) { return {p.x, p.y}; }
constexpr KORMPoint2D transposed(const KORMPoint2D& p) { return {p.y, p.x}; }

// Two points so close that no segment is made between them.
inline bool coincide(const KORMPoint3D& a, const KORMPoint3D& b) { return a.DistanceTo(b) < Gk_Def::FuzzPos; }

// A list of points in one flat array. A point becomes an object of its own only when someone shares it through a
// handle; from then on that object is the point. A copy of the list shares nothing.
template <class Counted>
class PointList {
 public:
  using Point = decltype(coordinates(std::declval<Counted>()));

  PointList() = default;
  explicit PointList(std::vector<Point> points) : points_(std::move(points)) {}
  // Takes the coordinates that the first `count` handles have now.
  PointList(std::span<const Handle<Counted>> handles, int count) {
    points_.reserve(handles.size());
    for (const Handle<Counted>& point : handles)
      if (point && size() < count) points_.push_back(coordinates(*point));
  }
  PointList(const PointList& other) : points_(other.to_vector()) {}
  PointList(PointList&&) noexcept = default;
  PointList& operator=(PointList&&) noexcept = default;

  int size() const { return static_cast<int>(points_.size()); }
  bool empty() const { return points_.empty(); }
  Point operator[](int i) const { return is_shared(i) ? coordinates(*shared_[i]) : points_[i]; }

  std::vector<Point> to_vector() const {
    std::vector<Point> points = points_;
    for (int i = 0; i < static_cast<int>(shared_.size()); ++i) points[i] = (*this)[i];
    return points;
  }

  // Empty outside the list.
  Handle<Counted> share(int i) const {
    if (i < 0 || i >= size()) return {};
    shared_.resize(points_.size());
    if (!shared_[i]) shared_[i] = make_handle<Counted>(genpoint(points_[i]));
    return shared_[i];
  }

  // Whoever shares the point sees it move.
  void move(int i, const Point& to) {
    points_[i] = to;
    if (is_shared(i)) *shared_[i] = genpoint(to);
  }
  // Whoever shares the old point keeps it.
  void replace(int i, const Point& point) {
    points_[i] = point;
    if (is_shared(i)) shared_[i].reset();
  }
  void push_front(const Point& point) {
    points_.insert(points_.begin(), point);
    if (!shared_.empty()) shared_.emplace(shared_.begin());
  }
  void push_back(const Point& point) { points_.push_back(point); }
  void push_back(const Handle<Counted>& point) {
    if (!point) return;
    points_.push_back(coordinates(*point));
    shared_.resize(points_.size());
    shared_.back() = point;
  }
  void reverse() {
    if (!shared_.empty()) shared_.resize(points_.size());
    std::reverse(points_.begin(), points_.end());
    std::reverse(shared_.begin(), shared_.end());
  }
  void scale(double factor) {
    for (int i = 0; i < size(); ++i) move(i, (*this)[i] * factor);
  }
  void apply(const iges_xform_124& m) {
    for (int i = 0; i < size(); ++i) {
      Counted point = genpoint((*this)[i]);
      point.apply(m);
      move(i, coordinates(point));
    }
  }

 private:
  bool is_shared(int i) const { return static_cast<std::size_t>(i) < shared_.size() && shared_[i]; }

  std::vector<Point> points_;
  mutable std::vector<Handle<Counted>> shared_;  // By index; never longer than `points_`.
};

}  // namespace kriges
