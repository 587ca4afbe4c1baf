/*
 * Builds the general surface operations on the few that a concrete surface supplies, and
 * implements the wrapper that lays a parameter map and a sense over another surface. Definedness,
 * cloning and the exact B-spline case reach the definition by traversal. Other surfaces are
 * sampled into a B-spline net, and the bounding box is taken from whichever net results. The
 * wrapper sends parameters back through the inverse map before it asks its base, and sends
 * parameters that the base returns forward through the map.
 */
#include "korm/geometry/base_surface.h"

#include <algorithm>
#include <array>

#include "korm/base/stream.h"
#include "korm/geometry/nearest.h"
#include "korm/geometry/spline_utils.h"
#include "korm/geometry/visit.h"

namespace {

// Both ends are included, so 4 steps give 5 places, at fractions 0, 0.25, 0.5, 0.75 and 1.
std::vector<double> even_steps(const Gk_Domain& range, int steps) {
  std::vector<double> places;
  for (int step = 0; step <= steps; ++step) places.push_back(range.at(static_cast<double>(step) / steps));
  return places;
}

// The bicubic net through a grid of the surface's points.
KORMBSplineNetDef3D interpolate_grid(const Gk_BaseSurface3& surface, const Gk_Span& span, int steps) {
  const std::vector<double> us = even_steps(span.u(), steps), vs = even_steps(span.v(), steps);
  std::vector<KORMPoint3D> line(steps + 1);
  std::vector<KORMBSplineDef3D> rows;
  // First pass: one curve in v for each u. All rows share the places `vs`, which is why the knots
  // and point count of the first row can stand for every row below.
  for (const double u : us) {
    for (int j = 0; j <= steps; ++j) line[j] = surface.eval({u, vs[j]});
    rows.push_back(korm::interpolate(vs, line));
    if (!rows.back().isDefined()) return {};
  }

  KORMPolygonWeight3D columns;
  KORMBSplineDef3D column;
  // Second pass: the j-th control points of all rows are themselves interpolated in u. The columns
  // are collected one after another, so the net has to be transposed before it matches the knot
  // order, u and then v.
  for (int j = 0; j < rows[0].controlPoints().count(); ++j) {
    for (int i = 0; i <= steps; ++i) line[i] = rows[i].controlPoints()[j].GetCoords();
    column = korm::interpolate(us, line);
    columns.append(column.controlPoints());
  }
  const KORMPolygonNetWeight3D net(std::move(columns), column.controlPoints().count());
  return {column.knots(), rows[0].knots(), net.transposed(), false, false};
}

double error_between_samples(const Gk_BaseSurface3& surface, const Gk_BSSurface3Def& fit, int steps) {
  const Gk_Span span = fit.span();
  double error = 0;
  for (int i = 0; i < steps; ++i)
    for (int j = 0; j < steps; ++j) {
      // The middle of each cell, since the fit was made to pass through the corners and would show
      // no error there. With 4 steps the fractions are 0.125, 0.375, 0.625 and 0.875.
      const KORMPoint2D uv(span.u().at((i + 0.5) / steps), span.v().at((j + 0.5) / steps));
      error = std::max(error, surface.eval(uv).DistanceTo(fit.eval(uv)));
    }
  return error;
}

KORMBSplineNetDef3D fit_surface(const Gk_BaseSurface3& surface, Gk_Span span, double tolerance, double& error) {
  constexpr int most_steps = 128;
  if (!span.u().isFinite() || !span.v().isFinite() || span.isDegenerate()) return {};
  span.apply({});
  for (int steps = 4;; steps *= 2) {
    const Gk_BSSurface3Def fit(interpolate_grid(surface, span, steps));
    if (!fit.isDefined()) return {};
    error = error_between_samples(surface, fit, steps);
    // The grid doubles from 4 up to 128 steps. At 128 the net is returned even if it misses the
    // tolerance, so the caller must look at `error`.
    if (error <= tolerance || steps == most_steps) return fit.getData();
  }
}

}  // namespace

bool Gk_BaseSurface3::isDefined() const {
  bool defined = false;
  korm::visit_definition(*this, [&](const auto& definition) { defined = definition.isDefined(); });
  return defined;
}

bool Gk_BaseSurface3::isAnalytic() const {
  // The range also takes in 5, which has no enumerator; spun, offset, swept and B-spline surfaces
  // lie above it.
  const Gk_SurfaceType3::Enum type = GetGkSurfaceType3();
  return type >= Gk_SurfaceType3::Plane && type <= Gk_SurfaceType3::Torus;
}

Gk_BaseSurface3Handle Gk_BaseSurface3::clone() const {
  Gk_BaseSurface3Handle copy;
  const auto [map, forward] = korm::visit_definition(*this, [&]<class Definition>(const Definition& definition) {
    copy = make_handle<Gk_SurfaceOf<Definition>>(definition);
  });
  // The copied definition has its own parameters and sense, so a wrapper is needed unless both
  // already agree with this surface.
  if (forward && map.isIdentity()) return copy;
  return Gk_Surface3::Create(std::move(copy), forward, map);
}

KORMPoint2D Gk_BaseSurface3::invertNewton(const KORMPoint3D& point, const KORMPoint2D& guess, Gk_Flat3* flat) const {
  const Gk_Span span = GetSpan();
  const KORMPoint2D uv = korm::descend_on(*this, span, point, korm::into_span(span, guess));
  if (flat) eval(uv, flat);
  return uv;
}

KORMBSplineNetDef3D Gk_BaseSurface3::bspline(const Gk_Span& span, const Gk_ApproxInfo* wanted,
                                             Gk_SurfApproxInfoHandle* reached) const {
  const auto* spline = korm::definition_of<Gk_BSSurface3Def>(*this);
  // Under any other map the definition's knots would not be in this surface's parameters, so even
  // a B-spline surface is then fitted.
  const bool is_exact = spline && korm::visit_definition(*this, [](const auto&) {}).map.isIdentity();
  double error = 0;
  KORMBSplineNetDef3D net = is_exact ? spline->getData().subset(span)
                                     : fit_surface(*this, span, (wanted ? *wanted : Gk_ApproxInfo()).tolerance, error);
  if (reached) {
    *reached = make_handle<Gk_SurfApproxInfo>();
    (*reached)->error = error;
  }
  return net;
}

KORIResult Gk_BaseSurface3::GetBoundingBox(const Gk_Span& span, KORMBox3D& box) const {
  Gk_SurfApproxInfoHandle reached;
  const KORMBSplineNetDef3D net = bspline(span, nullptr, &reached);
  if (!net.isDefined()) return KORIResult::Failure;
  box = {};
  // With positive weights a net lies within the hull of its control points; the measured error
  // then widens the box for a fitted net. On failure `box` is left as it was.
  for (const KORMWeightPoint3D& point : net.controlPoints().points()) box.add(point.GetCoords());
  if (reached) box.expand(reached->error);
  return KORIResult::Ok;
}

KORMBaseCurve3DHandle Gk_BaseSurface3::isoCurve(bool constant_v, double value, const Gk_Domain& range) const {
  const auto point_at = [&](double t) { return eval(constant_v ? KORMPoint2D(t, value) : KORMPoint2D(value, t)); };
  return make_handle<KORMBSCurve3D>(korm::fit_curve(point_at, range, 10 * Gk_Def::FuzzPos));
}

void Gk_BaseSurface3::dump(KORMStreamFormatter& out) const {
  constexpr std::array names{"undefined surface", "plane",           "cylinder",        "cone",
                             "ellipsoid",         "unknown surface", "torus",           "spun surface",
                             "offset surface",    "swept surface",   "B-spline surface"};
  const Gk_Span span = GetSpan();
  // The type's value is the index, so the names must follow the enumerators, with a filler at 5.
  out << names[GetGkSurfaceType3()];
  if (span.u().isFinite()) out << ", u in [" << span.u().low() << ", " << span.u().high() << ']';
  if (span.v().isFinite()) out << ", v in [" << span.v().low() << ", " << span.v().high() << ']';
  out << KORMStreamFormatter::endl;
}

KORMPoint3D Gk_BaseSurface3::normal(const KORMPoint2D& uv) const {
  Gk_Flat3 flat;
  eval(uv, &flat);
  return korm::regular_flat(*this, uv, flat).normal();
}

Gk_Surface3Handle Gk_Surface3::Create(Gk_BaseSurface3Handle base, bool forward, const Gk_BiLinMap& map) {
  return base ? make_handle<Gk_Surface3>(std::move(base), forward, map) : Gk_Surface3Handle();
}

KORMPoint3D Gk_Surface3::eval(const KORMPoint2D& uv, Gk_Flat3* flat) const {
  const Gk_BiLinMap back = map_.inverse();
  if (!flat) return base_->eval(back.apply(uv));
  Gk_Flat3 base(flat->order);
  base_->eval(back.apply(uv), &base);
  // Chain rule: a map that doubles u has an inverse rate of 0.5, so du is halved and duu
  // quartered. The rates belong to the base's u and v, so scaling has to come before the swap for
  // a crossed map.
  const double u_rate = back.first().map().scale(), v_rate = back.second().map().scale();
  *flat = base;
  flat->du *= u_rate;
  flat->dv *= v_rate;
  flat->duu *= u_rate * u_rate;
  flat->duv *= u_rate * v_rate;
  flat->dvv *= v_rate * v_rate;
  if (back.isCross()) {
    std::swap(flat->du, flat->dv);
    std::swap(flat->duu, flat->dvv);
  }
  // Toggled, not set, because the base may be flipped itself. If the map and the sense both
  // reverse, du × dv has already turned over and no flip is needed.
  if (!IsRightHandedUV()) flat->flipped = !base.flipped;
  return flat->location;
}

KORMPoint2D Gk_Surface3::invert(const KORMPoint3D& point, Gk_Flat3* flat) const {
  const KORMPoint2D uv = map_.apply(base_->invert(point));
  if (flat) eval(uv, flat);
  return uv;
}

void Gk_Surface3::traverse(Gk_SurfaceCallback3* visitor) const {
  // Each nested wrapper adds its own map and sense on the way down to the definition, so two
  // reversed wrappers cancel out.
  visitor->paramMap().compose(map_);
  if (!forward_) visitor->toggleSense();
  base_->traverse(visitor);
}

KORMDynamicArray<Gk_SurfacePole> Gk_Surface3::getPoles() const {
  KORMDynamicArray<Gk_SurfacePole> poles = base_->getPoles();
  for (Gk_SurfacePole& pole : poles)
    pole = {pole.point, map_.apply(pole.first), map_.apply(pole.last), pole.constant_v != map_.isCross()};
  return poles;
}

Gk_Span Gk_Surface3::GetSpan() const {
  Gk_Span span = base_->GetSpan();
  span.apply(map_);
  return span;
}
