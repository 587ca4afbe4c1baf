#pragma once

#include <cmath>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "korm/base/box.h"
#include "korm/geometry/base_surface.h"

// The searches for a nearest point that curves and surfaces share. Internal to the geometry.
namespace korm {

// The best answer of a search so far.
template <class Parameter>
struct Nearest {
  // `magnitude` is that of the coordinates: nothing can come nearer than their rounding.
  Nearest(const Parameter& fallback, double magnitude) noexcept
      : parameter(fallback), rounding_(1e-26 * magnitude * magnitude) {}

  void offer(const Parameter& candidate, double squared) noexcept {
    if (!(squared < squared_distance)) return;
    parameter = candidate;
    squared_distance = squared;
  }
  bool is_exact() const noexcept { return squared_distance <= rounding_; }
  bool can_gain_at(double squared) const noexcept { return squared < squared_distance && !is_exact(); }

  Parameter parameter;
  double squared_distance = std::numeric_limits<double>::infinity();

 private:
  double rounding_;
};

// A hierarchy over boxes that are listed so that neighbours in the list are neighbours in space.
template <class Point>
class BoxTree {
  using Box = KORMBox<Point>;

 public:
  BoxTree() = default;
  // `box_of` gives the box of each index below `count`.
  template <class BoxOf>
  BoxTree(int count, BoxOf&& box_of) : nodes_(count > 0 ? 2 * count - 1 : 0), count_(count) {
    if (count > 0) build(0, 0, count, box_of);
  }

  // Visits, the most promising first, the index of each box that could still improve on `nearest`.
  template <class Parameter, class Visit>
  void search(const Point& point, const Nearest<Parameter>& nearest, Visit&& visit) const {
    if (count_ > 0) search({0, 0, count_}, point, nearest, visit);
  }

 private:
  // Nodes are stored in preorder, so a node is known by its place and the leaves under it.
  struct Node {
    int place, first, last;
  };
  static std::pair<Node, Node> children(const Node& node) noexcept {
    const int middle = (node.first + node.last) / 2;
    return {{node.place + 1, node.first, middle}, {node.place + 2 * (middle - node.first), middle, node.last}};
  }

  template <class BoxOf>
  const Box& build(int place, int first, int last, BoxOf& box_of) {
    if (last - first == 1) return nodes_[place] = box_of(first);
    const auto [left, right] = children({place, first, last});
    nodes_[place] = build(left.place, left.first, left.last, box_of);
    nodes_[place].add(build(right.place, right.first, right.last, box_of));
    return nodes_[place];
  }

  template <class Parameter, class Visit>
  void search(const Node& node, const Point& point, const Nearest<Parameter>& nearest, Visit& visit) const {
    if (node.last - node.first == 1) return visit(node.first);
    const auto rank = [&](const Node& child) {
      const Box& box = nodes_[child.place];
      return std::pair(box.squaredDistanceTo(point), ((box.low() + box.high()) * 0.5 - point).SquaredLength());
    };
    auto [sooner, later] = children(node);
    auto sooner_rank = rank(sooner), later_rank = rank(later);
    if (later_rank < sooner_rank) {
      std::swap(sooner, later);
      std::swap(sooner_rank, later_rank);
    }
    if (nearest.can_gain_at(sooner_rank.first)) search(sooner, point, nearest, visit);
    if (nearest.can_gain_at(later_rank.first)) search(later, point, nearest, visit);
  }

  std::vector<Box> nodes_;
  int count_ = 0;
};

// The zero of a function that rises through it between `low` and `high`: Newton's method, kept in by bisection.
// `function` answers its value and its slope.
template <class Function>
double rising_zero(Function&& function, double low, double high, double guess) {
  const double resolution = (high - low) * 1e-9;
  double t = guess > low && guess < high ? guess : (low + high) / 2;
  for (int iteration = 0; iteration < 60; ++iteration) {
    const auto [value, slope] = function(t);
    (value < 0 ? low : high) = t;
    const double next = t - value / slope;
    const bool inside = next >= low && next <= high;
    // Convergence is quadratic: after a step this small nothing is left but rounding.
    if (inside && std::abs(next - t) <= resolution) return next;
    if (!(high - low > resolution * 1e-6)) break;
    t = inside ? next : (low + high) / 2;
  }
  return t;
}

// Searches a smooth stretch of a curve for the point nearest a target. `Jet` answers the KORMCurveDerivatives at t.
template <class Point, class Jet>
class StretchSearch {
 public:
  StretchSearch(Jet jet, const Point& target, Nearest<double>& nearest) noexcept
      : jet_(std::move(jet)), target_(target), nearest_(nearest) {}

  void run(const Gk_Domain& stretch, int steps) const {
    Sample previous = sample(stretch.low());
    for (int step = 1; step <= steps && !nearest_.is_exact(); ++step) {
      const Sample next = sample(stretch.at(static_cast<double>(step) / steps));
      between(previous, next, max_depth);
      previous = next;
    }
  }

 private:
  static constexpr int max_depth = 6;

  struct Sample {
    double t;
    Point offset, tangent;
    double slope() const noexcept { return offset * tangent; }  // of half the squared distance
  };

  Sample sample(double t) const {
    const auto jet = jet_(t);
    const Point offset = jet.location() - target_;
    nearest_.offer(t, offset.SquaredLength());
    return {t, offset, jet.derivative(1)};
  }

  // Where the curve keeps close to its chord in direction and pace, the distance has one minimum at most.
  static bool is_winding(const Sample& a, const Sample& b) noexcept {
    const Point pace = (b.offset - a.offset) / (b.t - a.t);
    const double allowed = 0.25 * pace.SquaredLength();
    return (a.tangent - pace).SquaredLength() > allowed || (b.tangent - pace).SquaredLength() > allowed;
  }

  void between(const Sample& a, const Sample& b, int depth) const {
    if (depth > 0 && is_winding(a, b)) {
      const Sample middle = sample((a.t + b.t) / 2);
      between(a, middle, depth - 1);
      between(middle, b, depth - 1);
    } else if (a.slope() <= 0 && b.slope() >= 0 && a.slope() < b.slope() && !nearest_.is_exact()) {
      const auto slope = [this](double t) {
        const auto jet = jet_(t);
        const Point offset = jet.location() - target_;
        return std::pair(offset * jet.derivative(1), jet.derivative(1).SquaredLength() + offset * jet.derivative(2));
      };
      sample(rising_zero(slope, a.t, b.t, a.t + (b.t - a.t) * a.slope() / (a.slope() - b.slope())));
    }
  }

  Jet jet_;
  Point target_;
  Nearest<double>& nearest_;
};

// The step towards `point` that is best by the derivatives in `flat` and keeps `uv` inside `bounds`.
KORMPoint2D newton_step(const Gk_Flat3& flat, const KORMPoint3D& point, const KORMPoint2D& uv,
                        const Gk_Span& bounds) noexcept;
// Wraps a periodic parameter and stops any other at the side.
KORMPoint2D into_span(const Gk_Span& bounds, const KORMPoint2D& uv) noexcept;

// Walks from `uv` down to a local minimum of the distance to `point`. `evaluate` fills a Gk_Flat3 at a parameter point.
template <class Evaluate>
void descend(Evaluate&& evaluate, const KORMPoint3D& point, KORMPoint2D uv, const Gk_Span& bounds,
             Nearest<KORMPoint2D>& nearest) {
  constexpr int max_evaluations = 80;
  Gk_Flat3 flat(2);
  evaluate(uv, flat);
  double squared = (flat.location - point).SquaredLength();
  const double resolution = 1e-27 * (point.SquaredLength() + flat.location.SquaredLength());
  KORMPoint2D step = newton_step(flat, point, uv, bounds);
  for (int count = 0; count < max_evaluations; ++count) {
    // Far from the surface, the distance stops telling two points apart long before their coordinates do.
    if (!((flat.du * step.x + flat.dv * step.y).SquaredLength() > resolution + 1e-15 * squared)) break;
    const KORMPoint2D next = into_span(bounds, uv + step);
    Gk_Flat3 there(2);
    evaluate(next, there);
    if (const double reached = (there.location - point).SquaredLength(); reached < squared) {
      uv = next;
      flat = there;
      squared = reached;
      step = newton_step(flat, point, uv, bounds);
    } else {
      step *= 0.25;
    }
  }
  nearest.offer(uv, squared);
}

// Where that walk ends on a surface or a definition of one.
template <class Surface>
KORMPoint2D descend_on(const Surface& surface, const Gk_Span& bounds, const KORMPoint3D& point, const KORMPoint2D& uv) {
  Nearest nearest(uv, 0);
  descend([&](const KORMPoint2D& at, Gk_Flat3& flat) { surface.eval(at, &flat); }, point, uv, bounds, nearest);
  return nearest.parameter;
}

// The derivatives at `uv` or, where they give no normal, just inside of it.
Gk_Flat3 regular_flat(const Gk_BaseSurface3& surface, const KORMPoint2D& uv, const Gk_Flat3& at_uv);

// The coordinates (a, b) for which a · first + b · second comes nearest `vector`.
template <class Point>
KORMPoint2D coordinates_in(const Point& first, const Point& second, const Point& vector) noexcept {
  const double aa = first * first, ab = first * second, bb = second * second;
  const double determinant = aa * bb - ab * ab;
  if (!(determinant > 0)) return {aa > 0 ? vector * first / aa : 0, 0};
  return KORMPoint2D(vector * first * bb - vector * second * ab, vector * second * aa - vector * first * ab) /
         determinant;
}

}  // namespace korm
