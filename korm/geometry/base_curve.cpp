/*
 * Gives curves their shared operations, and lets a mapped curve show a base curve under a linear
 * change of parameter. Questions about the kind of curve go through traversal, which gathers the
 * maps on the way down and ends at the definition. A map leads from the base's parameter to the
 * outer one, so parameters and ranges passed in are taken through its inverse before the base sees
 * them, and those that come back go through the map itself.
 */
#include "korm/geometry/base_curve.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "korm/base/stream.h"
#include "korm/geometry/basis.h"
#include "korm/geometry/visit.h"

namespace {

// Five-point Gauss-Legendre quadrature on [−1, 1].
struct Node {
  double place, weight;
};
// The weights add up to 2, the length of the interval, so the caller scales them by half the
// length of its own.
constexpr std::array<Node, 5> gauss_nodes{{{-0.906179845938664, 0.236926885056189},
                                           {-0.538469310105683, 0.478628670499366},
                                           {0, 0.568888888888889},
                                           {0.538469310105683, 0.478628670499366},
                                           {0.906179845938664, 0.236926885056189}}};

}  // namespace

template <class Point>
bool KORMBaseCurve<Point>::isDefined() const {
  // Stays false if the traversal hands over no definition.
  bool defined = false;
  korm::visit_definition(*this, [&](const auto& definition) { defined = definition.isDefined(); });
  return defined;
}

template <class Point>
Handle<KORMBaseCurve<Point>> KORMBaseCurve<Point>::clone() const {
  Handle<KORMBaseCurve> copy;
  // The copy takes the bare definition, and the maps met on the way come back combined, so a stack
  // of mapped curves is cloned as one map at most.
  const Gk_LinMap map = korm::visit_definition(*this, [&]<class Definition>(const Definition& definition) {
    copy = make_handle<KORMCurveOf<Definition>>(definition);
  });
  if (!copy || map.isIdentity()) return copy;
  return make_handle<KORMMappedCurve<Point>>(std::move(copy), map);
}

template <class Point>
KORMCurveType KORMBaseCurve<Point>::GetKORMCurveType() const {
  KORMCurveTypeCallback<Point> kind;
  traverse(&kind);
  return kind.getType();
}

template <class Point>
bool KORMBaseCurve<Point>::GetParamScale(double& scale) const {
  const auto* line = korm::definition_of<KORMLineDef<Point>>(*this);
  // One unit of the outer parameter is 1 / scale units of the line's own. A direction of length 6
  // under a map with scale 2 covers 3 per unit. For other curves scale is left as it was.
  if (line) scale = line->direction().Length() / std::abs(GetParamMap().scale());
  return line != nullptr;
}

template <class Point>
Gk_LinMap KORMBaseCurve<Point>::GetParamMap() const {
  return korm::visit_definition(*this, [](const auto&) {});
}

template <class Point>
Point KORMBaseCurve<Point>::snapToPoint(const Point& point) const {
  return KORMSnapper<Point>().snap(*this, point);
}

template <class Point>
std::unique_ptr<KORMSnapper<Point>> KORMBaseCurve<Point>::getSnapper() const {
  return std::make_unique<KORMSnapper<Point>>();
}

template <class Point>
Gk_Domain KORMBaseCurve<Point>::getDomain() const {
  return principalRange();
}

// Walks from the guess towards a nearer point, using the first derivative alone. A step is taken
// only if it brings the curve closer, so the answer is never farther from the point than the
// guess; it may still be a local minimum.
template <class Point>
double KORMBaseCurve<Point>::invertNewton(const Point& point, double guess, Derivatives* derivatives) const {
  const Gk_Domain range = principalRange();
  Derivatives here, there;
  eval(guess, &here);
  double damping = 1;
  for (int iteration = 0; iteration < 60; ++iteration) {
    const Point offset = here.location() - point;
    // Projects the offset on the tangent. On a line with direction (2, 0) from the origin, the
    // point (6, 1) and guess 0 give 12 / 4 = 3, which is exact at once.
    const double step = -damping * (offset * here.derivative(1)) / here.derivative(1).SquaredLength();
    // On a periodic curve the parameter may run out of the principal range; otherwise it stops at
    // the ends.
    const double next = range.isPeriodic() ? guess + step : std::max(range.low(), std::min(guess + step, range.high()));
    // A vanishing tangent makes the step infinite or NaN. An unchanged parameter means that the
    // walk has converged, is held at an end, or has steps too small to register.
    if (!std::isfinite(step) || next == guess) break;
    if ((eval(next, &there) - point).SquaredLength() < offset.SquaredLength()) {
      guess = next;
      here = there;
    } else {
      // The damping stays reduced for the rest of the walk.
      damping /= 2;
    }
  }
  // These belong to the parameter returned, since they change only together with it.
  if (derivatives) *derivatives = here;
  return guess;
}

template <class Point>
double KORMBaseCurve<Point>::length(const Gk_Domain& range) const {
  // The spline only supplies knots and a degree to divide the range by; the lengths are measured
  // on the curve itself.
  const Spline spline = bspline(range);
  const Gk_Partition& knots = spline.knots();
  if (!spline.isDefined()) return 0;
  double sum = 0;
  korm::for_each_span(knots, [&](int span) {
    // Each span is cut into as many equal pieces as the degree. For degree 2 on [0, 1] half a
    // piece is 0.25, and the pieces are centred at 0.25 and 0.75.
    const double half_step = (knots.knot(span + 1) - knots.knot(span)) / (2 * knots.degree());
    Derivatives jet(1);
    for (int step = 0; step < knots.degree(); ++step)
      for (const Node& node : gauss_nodes) {
        eval(knots.knot(span) + half_step * (2 * step + 1 + node.place), &jet);
        sum += jet.derivative(1).Length() * node.weight * half_step;
      }
  });
  return sum;
}

template <class Point>
void KORMBaseCurve<Point>::dump(KORMStreamFormatter& out) const {
  // Indexed by the curve type's value, so the names must stay in the order of those values.
  constexpr std::array names{"undefined curve", "line", "circle", "ellipse", "B-spline curve"};
  const Gk_Domain range = principalRange();
  out << names[GetKORMCurveType().getType()];
  if (range.isFinite()) out << " over [" << range.low() << ", " << range.high() << ']';
  out << KORMStreamFormatter::endl;
}

template <class Point>
Point KORMMappedCurve<Point>::eval(double t, Derivatives* derivatives) const {
  if (map_.isIdentity()) return base_->eval(t, derivatives);
  const Gk_LinMap back = map_.inverse();
  const Point point = base_->eval(back.apply(t), derivatives);
  // The chain rule: under a map with scale 2 the first derivative is halved and the second
  // quartered.
  if (derivatives)
    derivatives->set(point, derivatives->derivative(1) * back.scale(),
                     derivatives->derivative(2) * (back.scale() * back.scale()));
  return point;
}

template <class Point>
double KORMMappedCurve<Point>::invert(const Point& point, Derivatives* derivatives) const {
  const double t = map_.apply(base_->invert(point));
  // The base's derivatives would refer to its own parameter, so they are taken afresh through
  // eval.
  if (derivatives) eval(t, derivatives);
  return t;
}

template <class Point>
KORIResult KORMMappedCurve<Point>::GetBoundingBox(const Gk_Domain& range, KORMBox<Point>& box) const {
  return base_->GetBoundingBox(range.mapped(map_.inverse()), box);
}

template <class Point>
auto KORMMappedCurve<Point>::bspline(const Gk_Domain& range, double tolerance, double* error) const -> Spline {
  // Under t -> 2t the range [0, 4] asks the base for [0, 2], and applying the map brings the
  // spline back to [0, 4].
  Spline spline = base_->bspline(range.mapped(map_.inverse()), tolerance, error);
  spline.apply(map_);
  return spline;
}

template <class Point>
auto KORMMappedCurve<Point>::GetReversedBspline(const Gk_Domain& range, double tolerance, double* error) const
    -> Spline {
  // The range is given on the reversed curve, whose parameter is negated: [1, 3] there asks for
  // [-3, -1] here.
  Spline spline = bspline(range.mapped(Gk_LinMap::negation()), tolerance, error);
  spline.reverse();
  return spline;
}

template <class Point>
void KORMMappedCurve<Point>::traverse(KORMCurveCallback<Point>* visitor) const {
  // Composed before going down, so that the map is complete, through all nested levels, when the
  // definition is reached.
  visitor->paramMap().compose(map_);
  base_->traverse(visitor);
}

template <class Point>
void KORMCurveTypeCallback<Point>::doCallback(const KORMEllipseDef<Point>& ellipse) {
  type_ = ellipse.isCircle() ? Circle : Ellipse;
}

// The template bodies are in this source file, so other sources can link to them only for the
// point types listed here.
template class KORMBaseCurve<KORMPoint2D>;
template class KORMBaseCurve<KORMPoint3D>;
template class KORMMappedCurve<KORMPoint2D>;
template class KORMMappedCurve<KORMPoint3D>;
template class KORMCurveTypeCallback<KORMPoint2D>;
template class KORMCurveTypeCallback<KORMPoint3D>;

KORMCurve2DHandle KORMCurve2D::Create(KORMBaseCurve2DHandle base, const Gk_LinMap& map) {
  // A null base gives a null handle, as a mapped curve follows its base unchecked.
  return base ? make_handle<KORMCurve2D>(std::move(base), map) : KORMCurve2DHandle();
}

KORMCurve3DHandle KORMCurve3D::Create(KORMBaseCurve3DHandle base, const Gk_LinMap& map) {
  return base ? make_handle<KORMCurve3D>(std::move(base), map) : KORMCurve3DHandle();
}

KORMCurve3DHandle KORMCurve3D::Get(const void* native_identifier) {
  // An object that is not a 3D curve fails the cast and is answered like one that was not found.
  auto* curve = dynamic_cast<KORMBaseCurve3D*>(Find(native_identifier));
  if (!curve) return {};
  // The maps that the curve's traversal meets, undone: the geometry exporter reports the definition the same way.
  const Gk_LinMap onto_curve = korm::visit_definition(*curve, [](const auto&) {});
  // If the curve runs at 2s + 1 for its definition's s, the inverse makes the result run at s
  // again.
  return Create(curve, onto_curve.inverse());
}
