#pragma once

#include <cmath>
#include <numbers>

// The framework's tolerances; docs/host-geometry.md gives the reason for each value.
struct Gk_Def {
  static constexpr double FuzzReal = 1e-9;
  static constexpr double FuzzKnot = 1e-9;
  static constexpr double FuzzPos = 1e-6;
  static constexpr double FuzzSnap = 1e-3;
  static constexpr double KORMPI = std::numbers::pi;
};

namespace korm {
inline constexpr double pi = Gk_Def::KORMPI;
inline constexpr double two_pi = 2 * pi;
inline constexpr double half_pi = pi / 2;
}  // namespace korm

struct Gk_Func {
  static bool equal(double a, double b, double tolerance = Gk_Def::FuzzReal) noexcept {
    return std::abs(a - b) <= tolerance;
  }
  static bool lesseq(double a, double b, double tolerance = Gk_Def::FuzzReal) noexcept { return a <= b + tolerance; }
  static bool notInRange(int index, int first, int last) noexcept { return index < first || index > last; }

  // The angle of (x, y) in [0, 2π); one within FuzzReal of a full turn is 0.
  static double atan2(double y, double x) noexcept {
    double angle = std::atan2(y, x);
    if (angle < 0) angle += korm::two_pi;
    return angle >= korm::two_pi - Gk_Def::FuzzReal || angle == 0 ? 0.0 : angle;
  }
};
