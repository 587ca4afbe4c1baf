/*
 * Computes one step of a search for the surface point nearest to a given point. newton_step models
 * the squared distance as a quadratic in u and v and minimizes it within the room the bounds
 * leave. into_span brings parameters back into range, and regular_flat supplies usable derivatives
 * where the surface collapses, as at a pole.
 */
#include "korm/geometry/nearest.h"

#include <algorithm>

namespace korm {
namespace {

// Half the change of the squared distance, to second order in a step of the parameters.
struct Quadratic {
  KORMPoint2D gradient;
  KORMPoint2D diagonal;
  double mixed;

  double determinant() const noexcept { return diagonal.x * diagonal.y - mixed * mixed; }
  // A positive diagonal.y follows from the second test. That test is relative, so rescaling a
  // parameter does not change the answer.
  bool has_minimum() const noexcept { return diagonal.x > 0 && determinant() > 1e-14 * diagonal.x * diagonal.y; }
  KORMPoint2D minimum() const noexcept {
    return KORMPoint2D(mixed * gradient.y - diagonal.y * gradient.x, mixed * gradient.x - diagonal.x * gradient.y) /
           determinant();
  }
  double at(const KORMPoint2D& step) const noexcept {
    return gradient * step + (diagonal.x * step.x * step.x + diagonal.y * step.y * step.y) / 2 +
           mixed * step.x * step.y;
  }
};

Quadratic distance_model(const Gk_Flat3& flat, const KORMPoint3D& offset) noexcept {
  const Quadratic planar{
      {offset * flat.du, offset * flat.dv}, {flat.du * flat.du, flat.dv * flat.dv}, flat.du * flat.dv};
  const Quadratic curved{planar.gradient, planar.diagonal + KORMPoint2D(offset * flat.duu, offset * flat.dvv),
                         planar.mixed + offset * flat.duv};
  // Curvature can spoil the minimum: on a unit circle, a point 3 beyond the center gives 1 - 4 =
  // -3. The planar model has no negative curvature, so it takes over.
  return curved.has_minimum() ? curved : planar;
}

// How far a parameter may move down and up.
Gk_Domain room(const Gk_Domain& bounds, double t) noexcept {
  // There is no end to stop at, so a length of 8 allows steps from -2 to 2.
  if (bounds.isPeriodic()) return {-bounds.length() / 4, bounds.length() / 4};
  // Zero always stays allowed: for bounds 0 to 10 and t = 12 the room is -12 to 0.
  return {std::min(bounds.low() - t, 0.0), std::max(bounds.high() - t, 0.0)};
}

double into_range(const Gk_Domain& bounds, double t) noexcept {
  return bounds.isPeriodic() ? bounds.principalParam(t) : std::max(bounds.low(), std::min(t, bounds.high()));
}

// An unbounded range counts as 1 to keep the scaling finite.
double extent(const Gk_Domain& range) noexcept { return range.isFinite() ? range.length() : 1; }

}  // namespace

KORMPoint2D newton_step(const Gk_Flat3& flat, const KORMPoint3D& point, const KORMPoint2D& uv,
                        const Gk_Span& bounds) noexcept {
  const Quadratic model = distance_model(flat, flat.location - point);
  const Gk_Domain rooms[] = {room(bounds.u(), uv.x), room(bounds.v(), uv.y)};
  if (model.has_minimum()) {
    const KORMPoint2D step = model.minimum();
    if (step.x >= rooms[0].low() && step.x <= rooms[0].high() && step.y >= rooms[1].low() && step.y <= rooms[1].high())
      return step;
  }

  // The minimum lies on a side or, at a pole, along the one direction that moves the point.
  KORMPoint2D best;
  // Zero is the model's value for no step, so a candidate must lower it.
  double lowest = 0;
  for (int held = 0; held < 2; ++held) {
    const int moved = 1 - held;
    // Without positive curvature the division below gives no minimum; the negated test also skips
    // NaN.
    if (!(model.diagonal[moved] > 0)) continue;
    for (const double value : {0.0, rooms[held].low(), rooms[held].high()}) {
      // Without a joint minimum only one parameter moves at a time.
      if (value != 0 && !model.has_minimum()) break;
      KORMPoint2D step;
      step[held] = value;
      // With gradient 4, mixed 1, value 2 and diagonal 3 this is -(4 + 2) / 3 = -2, then clamped
      // to the room.
      step[moved] = into_range(rooms[moved], -(model.gradient[moved] + model.mixed * value) / model.diagonal[moved]);
      if (const double height = model.at(step); height < lowest) {
        best = step;
        lowest = height;
      }
    }
  }
  return best;
}

KORMPoint2D into_span(const Gk_Span& bounds, const KORMPoint2D& uv) noexcept {
  return {into_range(bounds.u(), uv.x), into_range(bounds.v(), uv.y)};
}

// The result may belong to a point slightly inside, so its location can differ from that at uv.
Gk_Flat3 regular_flat(const Gk_BaseSurface3& surface, const KORMPoint2D& uv, const Gk_Flat3& at_uv) {
  constexpr double collapsed = 1e-6, inset = 1e-5;  // fractions of the surface's size
  const Gk_Span span = surface.GetSpan();
  const KORMPoint3D along_u = at_uv.du * extent(span.u()), along_v = at_uv.dv * extent(span.v());
  const double u_size = along_u.SquaredLength(), v_size = along_v.SquaredLength();
  // Catches both a vanishing derivative and two nearly parallel ones: lengths 1 and 1e-7 give at
  // most 1e-7, below 1e-6.
  if (along_u.VectorProduct(along_v).Length() > collapsed * (u_size + v_size)) return at_uv;

  KORMPoint2D inside = uv;
  // Where du vanishes, moving u would not help, so only v moves; if neither dominates, both move.
  // The sizes are squared, so the limit is a length ratio of 1e-3.
  if (!(u_size < collapsed * v_size)) inside.x += std::copysign(inset * extent(span.u()), span.u().middle() - uv.x);
  if (!(v_size < collapsed * u_size)) inside.y += std::copysign(inset * extent(span.v()), span.v().middle() - uv.y);
  Gk_Flat3 flat(at_uv.order);
  surface.eval(inside, &flat);
  return flat;
}

}  // namespace korm
