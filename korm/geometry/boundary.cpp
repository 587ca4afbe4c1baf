/*
 * Builds the outline of a bounded surface patch as up to four isoparametric arcs, joined head to
 * tail around the parameter box. The sides are laid out as data, those that a surface pole shrinks
 * to a point are dropped, and the rest are cut from the surface as curves.
 */
#include "korm/geometry/boundary.h"

#include <algorithm>

#include "korm/geometry/base_surface.h"

namespace {

struct Side {
  bool constant_v;
  double value;     // of the constant parameter
  double from, to;  // the other
};

bool lies_on(const Side& side, const Gk_SurfacePole& pole, const Gk_Span& principal) noexcept {
  if (pole.constant_v != side.constant_v) return false;
  const double value = side.constant_v ? pole.first.y : pole.first.x;
  const Gk_Domain& range = side.constant_v ? principal.v() : principal.u();
  // The second test compares both values after reduction to the principal range, so on a periodic
  // parameter from 0 to 10 a side at 12 also meets a pole at 2.
  return Gk_Func::equal(value, side.value) ||
         Gk_Func::equal(range.principalParam(value), range.principalParam(side.value));
}

Gk_Arc3 arc_along(const Side& side, const Gk_BaseSurface3& surface) {
  // A side from 5 down to 2 takes its isocurve over [2, 5] and then negates the parameter, giving
  // an arc over [-5, -2] that runs the right way.
  const Gk_LinMap map = side.from <= side.to ? Gk_LinMap() : Gk_LinMap::negation();
  const Gk_Domain range(std::min(side.from, side.to), std::max(side.from, side.to));
  return {KORMCurve3D::Create(surface.isoCurve(side.constant_v, side.value, range), map), range.mapped(map)};
}

}  // namespace

KORMDynamicArray<Gk_Arc3> Gk_IsoParametricRect::getBoundary() const {
  KORMDynamicArray<Gk_Arc3> arcs;
  const Gk_BaseSurface3Handle& surface = bounded_.surface();
  if (!surface || !surface->isDefined()) return arcs;

  const Gk_Domain &u = bounded_.span().u(), &v = bounded_.span().v();
  const Side sides[] = {{true, v.low(), u.low(), u.high()},
                        {false, u.high(), v.low(), v.high()},
                        {true, v.high(), u.high(), u.low()},
                        {false, u.low(), v.high(), v.low()}};
  const KORMDynamicArray<Gk_SurfacePole> poles = surface->getPoles();
  const Gk_Span principal = surface->GetSpan();
  arcs.reserve(std::size(sides));
  for (const Side& side : sides)
    if (std::none_of(poles.begin(), poles.end(), [&](const auto& pole) { return lies_on(side, pole, principal); }))
      arcs.add(arc_along(side, *surface));
  return arcs;
}
