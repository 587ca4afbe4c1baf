#pragma once

#include <cmath>

#include "korm/geometry/base_surface.h"

// What the surfaces' definitions share. Internal to the geometry.
namespace korm {

// The pole on the line of `span` where v (or else u) is `value`.
template <class Definition>
Gk_SurfacePole pole_at(const Definition& surface, bool constant_v, double value) {
  const Gk_Span span = surface.span();
  const KORMPoint2D first = constant_v ? KORMPoint2D(span.u().low(), value) : KORMPoint2D(value, span.v().low());
  const KORMPoint2D last = constant_v ? KORMPoint2D(span.u().high(), value) : KORMPoint2D(value, span.v().high());
  return {surface.eval(first), first, last, constant_v};
}

// The factor by which a morph changes lengths.
inline double stretch_of(const KORMMorph3D& morph) noexcept {
  return std::abs(morph.scaleFactor()) * std::cbrt(std::abs(morph.affine().Determinant()));
}

// A unit vector at right angles to `direction`.
inline KORMPoint3D perpendicular_to(const KORMPoint3D& direction) noexcept {
  const KORMPoint3D unit = direction.Normalized();
  return (std::abs(unit.y) < 0.8 ? KORMPoint3D(0, 1, 0) : KORMPoint3D(1, 0, 0)).VectorProduct(unit).Normalized();
}

}  // namespace korm
