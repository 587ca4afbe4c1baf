#pragma once

#include <algorithm>
#include <array>

#include "korm/geometry/bspline.h"

// The arithmetic that B-spline curves and surfaces share. Internal to the geometry.
namespace korm {

// The degree + 1 basis functions that act on one span, with their derivatives up to `Order`.
template <int Order>
struct Basis {
  using Values = std::array<double, KORMBSplineDef::max_degree + 1>;

  Basis(const Gk_Partition& partition, int span, double t) noexcept
      : count(partition.degree() + 1), first_point(span - partition.degree() + 1) {
    const double* knots = partition.values().data() + span;
    // Constant degrees let the compiler unroll the cases that nearly all files have.
    if (count == 4)
      raise_to(3, knots, t);
    else if (count == 3)
      raise_to(2, knots, t);
    else
      raise_to(count - 1, knots, t);
  }

  std::array<Values, Order + 1> values;
  int count;
  int first_point;

 private:
  [[gnu::always_inline]] void raise_to(int degree, const double* knots, double t) noexcept {
    for (int order = 0; order <= Order; ++order) values[order][0] = order == 0 ? 1 : 0;
#pragma GCC unroll 3
    for (int level = 1; level <= degree; ++level) {
      std::array<double, Order + 1> carry{};
#pragma GCC unroll 3
      for (int i = 0; i < level; ++i) {
        const double start = knots[i + 1 - level];
        const double width = knots[i + 1] - start;
        for (int order = Order; order > 0; --order) {
          const double slope = values[order - 1][i] * (level / width);
          values[order][i] = carry[order] - slope;
          carry[order] = slope;
        }
        const double share = values[0][i] * ((t - start) / width);
        values[0][i] = carry[0] + (values[0][i] - share);
        carry[0] = share;
      }
      for (int order = 0; order <= Order; ++order) values[order][level] = carry[order];
    }
  }
};

// For each order, the sum of the basis functions times the control points, which lie `stride` apart.
template <int Order, class WeightPoint>
std::array<WeightPoint, Order + 1> combine(const Basis<Order>& basis, const WeightPoint* points, int stride = 1) {
  std::array<WeightPoint, Order + 1> sums;
  for (int order = 0; order <= Order; ++order) sums[order] = points[0] * basis.values[order][0];
  for (int i = 1; i < basis.count; ++i)
    for (int order = 0; order <= Order; ++order) sums[order] += points[i * stride] * basis.values[order][i];
  return sums;
}

// Where a spline is evaluated for a parameter outside its domain.
inline double into_domain(const Gk_Partition& knots, bool periodic, double t) noexcept {
  const Gk_Domain domain = knots.domain();
  if (t >= domain.low() && t <= domain.high()) [[likely]]
    return t;
  if (periodic && !domain.isContained(t))
    return Gk_Domain(Gk_Domain::Periodic, domain.low(), domain.high()).principalParam(t);
  return t > domain.high() ? domain.high() : domain.low();
}

// Calls `visit` with each span of the domain that has a length.
template <class Visit>
void for_each_span(const Gk_Partition& knots, Visit&& visit) {
  for (int span = knots.degree() - 1; span < knots.n_knots() - knots.degree(); ++span)
    if (knots.knot(span) < knots.knot(span + 1)) visit(span);
}

// Consecutive control points of a spline, each a row of `width` weighted points: 1 for a curve.
template <class WeightPoint>
struct Rows {
  WeightPoint* points;
  int width;

  // Row `target` becomes the mean of rows `from` and `to` at `fraction`. Equal weights stay exactly what they are.
  void blend(int target, int from, int to, double fraction) const noexcept {
    for (int i = 0; i < width; ++i) {
      const WeightPoint& a = points[from * width + i];
      const WeightPoint& b = points[to * width + i];
      points[target * width + i] = fraction == 1 ? b : a + (b - a) * fraction;
    }
  }

  // These two act on the degree + 1 rows and the 2 · degree knots of one span, and clamp it at `t`.
  void start_at(double t, double* knots, int degree) const noexcept {
    if (knots[0] == t && knots[degree - 1] == t) return;
    for (int level = 0; level < degree; ++level)
      for (int i = 0; i + level < degree; ++i)
        blend(i, i, i + 1, (t - knots[i + level]) / (knots[i + degree] - knots[i + level]));
    std::fill_n(knots, degree, t);
  }
  void end_at(double t, double* knots, int degree) const noexcept {
    if (knots[degree] == t && knots[2 * degree - 1] == t) return;
    for (int level = 1; level <= degree; ++level)
      for (int i = degree; i >= level; --i)
        blend(i, i - 1, i, (t - knots[i - 1]) / (knots[i + degree - level] - knots[i - 1]));
    std::fill_n(knots + degree, degree, t);
  }

  // Turns the rows that act on a span into its Bézier points.
  void to_bezier(const Gk_Partition& partition, int span) const noexcept {
    const int degree = partition.degree();
    if (degree < 2) return;  // a polygon is in that form already
    std::array<double, 2 * KORMBSplineDef::max_degree> knots;
    std::copy_n(partition.values().data() + span - degree + 1, 2 * degree, knots.data());
    start_at(partition.knot(span), knots.data(), degree);
    end_at(partition.knot(span + 1), knots.data(), degree);
  }
};

}  // namespace korm
