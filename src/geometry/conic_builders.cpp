// The curve tag's builders for lines, circular arcs and conic arcs.

#include "core/diagnostics.h"
#include "core/iges_def.h"
#include "entities/curves/iges_arc_100.h"
#include "entities/curves/iges_conicarc_104.h"
#include "geometry/curve_tag.h"
#include "geometry/transforms.h"
#include "korm/geometry/spline_utils.h"

using kriges::at_height, kriges::coordinates, kriges::placed;

namespace {

// How far from 0 a conic's equation may come out at an end point.
constexpr double end_point_residual = 0.1;

KORMPoint2D quarter_turn(const KORMPoint2D& v) { return {-v.y, v.x}; }

// f(x, y) = a x² + b xy + c y² + d x + e y + f.
struct Conic {
  explicit Conic(const double* k) : a(k[0]), b(k[1]), c(k[2]), d(k[3]), e(k[4]), f(k[5]) {}

  double quadratic_part(const KORMPoint2D& p) const { return a * p.x * p.x + b * p.x * p.y + c * p.y * p.y; }
  double value(const KORMPoint2D& p) const { return quadratic_part(p) + d * p.x + e * p.y + f; }
  KORMPoint2D gradient_change(const KORMPoint2D& v) const { return {2 * a * v.x + b * v.y, 2 * c * v.y + b * v.x}; }
  KORMPoint2D gradient(const KORMPoint2D& p) const { return gradient_change(p) + KORMPoint2D(d, e); }
  KORMPoint2D tangent(const KORMPoint2D& p) const { return quarter_turn(gradient(p)).Normalized(); }
  KORMPoint2D center() const { return KORMPoint2D(b * e - 2 * c * d, b * d - 2 * a * e) / (4 * a * c - b * b); }

  // The one that is nearest +X.
  KORMPoint2D principal_direction() const {
    if (b == 0) return {1, 0};
    const double angle = std::abs(a - c) < Gk_Def::FuzzReal * std::abs(b) ? korm::pi / 4 : std::atan(b / (a - c)) / 2;
    return {std::cos(angle), std::sin(angle)};
  }

  // The residual grows with the coefficients, whose scale is the sender's choice, so the distance counts as well.
  bool passes_through(const KORMPoint2D& p) const {
    return std::abs(value(p)) <= std::max(end_point_residual, IGES_Def::geomtolerance * gradient(p).Length());
  }

  // Where the arc between two points of a parabola or of one branch of a hyperbola is farthest from their chord: on
  // the diameter that halves the chord, at the crossing that is nearer to it.
  std::optional<KORMPoint2D> shoulder(const KORMPoint2D& start, const KORMPoint2D& end) const {
    const KORMPoint2D middle = (start + end) / 2;
    const double constant = value(middle);
    if (constant == 0) return middle;
    const KORMPoint2D diameter = quarter_turn(gradient_change(end - start)).Normalized();
    const double linear = gradient(middle) * diameter;
    const double root = std::sqrt(linear * linear - 4 * quadratic_part(diameter) * constant);
    const KORMPoint2D point = middle - diameter * (2 * constant / (linear + std::copysign(root, linear)));
    return point.IsFinite() ? std::optional(point) : std::nullopt;
  }

  double a, b, c, d, e, f;
};

// The parameter at which an ellipse of the plane is met by the ray from its centre through `point`.
double eccentric_angle(const KORMPoint2D& center, const KORMPoint2D& major, const KORMPoint2D& minor,
                       const KORMPoint2D& point) {
  const KORMPoint2D ray = point - center;
  return Gk_Func::atan2(ray * minor / minor.SquaredLength(), ray * major / major.SquaredLength());
}

}  // namespace

KORMLineDef3D IGES_CurveTag::getLine() {
  if (igesTypeId() != Line) return {};
  return placed(segment(coordinates(entity_->getStartPoint()), coordinates(entity_->getEndPoint()), *entity_),
                *entity_);
}

// Over [0, 1]. One without length still gets a direction.
KORMLineDef3D IGES_CurveTag::segment(const KORMPoint3D& start, const KORMPoint3D& end, const iges_curve& line) {
  domain_ = {0, 1};
  if (!start.IsWithinTolerance(end, Gk_Def::FuzzReal)) return {start, end - start};
  kriges::log_line("Degenerate 3D line. DE: ", line.DE_line());
  return {start, {1, 0, 0}};
}

// Equal angles make a full turn.
void IGES_CurveTag::set_arc_domain(double start_angle, double end_angle) {
  if (Gk_Func::lesseq(end_angle, start_angle)) end_angle += korm::two_pi;
  if (Gk_Func::equal(end_angle, start_angle)) end_angle = start_angle + korm::two_pi;
  domain_ = {start_angle, end_angle};
}

KORMEllipseDef3D IGES_CurveTag::getEllipse() {
  if (igesTypeId() != CircularArc) return {};
  const auto& arc = static_cast<const iges_arc_100&>(*entity_);
  const KORMPoint2D center = coordinates(arc.getCenter());
  const KORMPoint2D start = coordinates(arc.getStart()) - center;
  const KORMPoint2D end = coordinates(arc.getEnd()) - center;
  const double radius = start.Length();
  set_arc_domain(Gk_Func::atan2(start.y, start.x), Gk_Func::atan2(end.y, end.x));
  return placed(KORMEllipseDef3D(at_height(center, arc.getZ()), {radius, 0, 0}, {0, radius, 0}), arc);
}

KORMEllipseDef3D IGES_CurveTag::getConicEllipse() {
  if (igesTypeId() != EllipticArc) return {};
  const auto& arc = static_cast<const iges_conicarc_104&>(*entity_);
  const Conic conic(arc.getCoeff());
  const KORMPoint2D center = conic.center();
  const KORMPoint2D x = conic.principal_direction(), y = quarter_turn(x);
  const double x_radius_squared = -conic.value(center) / conic.quadratic_part(x);
  const double y_radius_squared = -conic.value(center) / conic.quadratic_part(y);
  if (!(x_radius_squared > 0 && y_radius_squared > 0)) {
    kriges::log_line("Warning: degenerate or bad ellipse data");
    return {};
  }

  KORMPoint2D major = x * std::sqrt(x_radius_squared), minor = y * std::sqrt(y_radius_squared);
  if (x_radius_squared < y_radius_squared) major = std::exchange(minor, -major);
  set_arc_domain(eccentric_angle(center, major, minor, coordinates(arc.getStart())),
                 eccentric_angle(center, major, minor, coordinates(arc.getEnd())));
  return placed(KORMEllipseDef3D(at_height(center, arc.getZ()), KORMPoint3D(major), KORMPoint3D(minor)), arc);
}

KORMBSplineDef3D IGES_CurveTag::getConicGeneral() {
  if (igesTypeId() != GeneralConic) return {};
  const auto& arc = static_cast<const iges_conicarc_104&>(*entity_);
  const Conic conic(arc.getCoeff());
  const KORMPoint2D start = coordinates(arc.getStart()), end = coordinates(arc.getEnd());
  if (!conic.passes_through(start) || !conic.passes_through(end)) return {};
  const std::optional<KORMPoint2D> shoulder = conic.shoulder(start, end);
  if (!shoulder) return {};

  const double z = arc.getZ();
  const KORMBSCurve3DHandle curve =
      Bola_2_Spline(at_height(start, z), KORMPoint3D(conic.tangent(start)), at_height(end, z),
                    KORMPoint3D(conic.tangent(end)), at_height(*shoulder, z));
  if (!curve) return {};
  domain_ = curve->principalRange();
  return placed(std::move(curve->getData()), arc);
}
