/*
 * Turns stretches of framework lines, ellipses and splines into IGES curve entities, choosing
 * between a 110, 100 or 104 and a 126 spline. write_line and write_ellipse heed the spline
 * options; lines, circles and conic arcs also fall back to a 126 when an end or the centre lies
 * out of reach. All splines end in make_126, mostly after write_bspline has fitted the range to
 * the knots. Arcs are described in a plane of their own and carry a 124 that sets them in space,
 * which ends_of applies again to find their ends.
 */
#include "writing/curves/curve_entities.h"

#include <algorithm>
#include <cmath>

#include "core/option_doc.h"
#include "entities/curves/iges_arc_100.h"
#include "entities/curves/iges_bsplinecrv_126.h"
#include "entities/curves/iges_conicarc_104.h"
#include "entities/curves/iges_line_110.h"
#include "geometry/spline_split.h"
#include "geometry/transforms.h"
#include "writing/curves/placement.h"

namespace kriges {
namespace {

// A range of [1, 1] becomes [1, 1 + 2π]. Lengths up to FuzzReal count as none.
Gk_Domain turn_of(const Gk_Domain& domain) {
  return domain.length() > Gk_Def::FuzzReal ? domain : Gk_Domain(domain.low(), domain.low() + korm::two_pi);
}

// Equal radii are not enough: with axes at a slant the curve is still an ellipse, so the cosine of
// the angle between them must be near 0 too.
bool is_round(const KORMEllipseDef3D& ellipse) {
  const double skew = ellipse.majorAxis().Normalized() * ellipse.minorAxis().Normalized();
  return std::abs(ellipse.radiusRatio() - 1) < Gk_Def::FuzzPos && std::abs(skew) < Gk_Def::FuzzPos;
}

// A reader leaves out a 110, and reads an element of a 124 as 0, beyond the largest coordinate; so the writer keeps
// within it the numbers as the file holds them, in its unit.
bool is_within_reach(const KORMPoint3D& point, const WriteSettings& settings) {
  return may_end_a_line(point * settings.unit_scale);
}

// An arc is placed by a 124 whose translation is its centre.
bool may_be_placed(const KORMEllipseDef3D& ellipse, const WriteSettings& settings) {
  return is_within_reach(ellipse.center(), settings);
}

// The minor axis does not go in itself. A curve reversed by negating that axis is therefore placed
// the other way round only through its normal, which follows from the two axes.
iges_xform_124Handle placement_of(const KORMEllipseDef3D& ellipse) {
  KORMMorph3D inverse, placement;
  makeMorphFromAxisNormal(ellipse.center(), ellipse.majorAxis(), ellipse.normal(), inverse, placement);
  return makeTransformFromMorph(placement);
}

// A receiver knows a closed arc only by its two ends being the same point: rounding must not part them.
double end_angle_of(const Gk_Domain& turn) {
  // For [0, 2π] the end angle is 0, so both ends come from the same sine and cosine; taken at 2π,
  // the computed sine would be about -2.4e-16 instead of 0.
  return turn.length() >= korm::two_pi - Gk_Def::FuzzReal ? turn.low() : turn.high();
}

// Knots over [0, 1] cut a wanted [0.5, 2] down to [0.5, 1], while a wanted [3, 4] misses them and
// gives the whole [0, 1]. A periodic spline keeps the wanted range, since write_bspline has
// already dealt with stretches over the seam.
Gk_Domain written_range(const KORMBSplineDef3D& spline, const Gk_Domain& wanted) {
  if (spline.isPeriodic()) return wanted;
  const Gk_Domain knots = spline.domain();
  if (knots.low() > wanted.high() || wanted.low() > knots.high()) return knots;
  return {std::max(knots.low(), wanted.low()), std::min(knots.high(), wanted.high())};
}

iges_curveHandle make_126(const KORMBSplineDef3D& spline, const Gk_Domain& range) {
  iges_126_data data;
  data.degree = spline.degree();
  data.closed = data.periodic = spline.isPeriodic();
  data.polynomial = !spline.isRational();
  const KORMDynamicArray<double> knots = spline.knots().knotList(true);
  data.knots.assign(knots.begin(), knots.end());
  std::vector<KORMPoint3D> points;
  points.reserve(spline.controlPoints().size());
  data.weights.reserve(spline.controlPoints().size());
  // The definition holds coordinates multiplied by their weight, but a 126 holds plain positions
  // and a separate list of weights. Both lists are filled in one pass, so entry i of each belongs
  // to the same point.
  for (const KORMWeightPoint3D& point : spline.controlPoints()) {
    points.push_back(written_position(point));
    data.weights.push_back(point.weight);
  }
  data.control_points = PointList<iges_genpoint3>(std::move(points));
  data.start = range.low();
  data.end = range.high();
  return make_handle<iges_bsplinecrv_126>(std::move(data));
}

// The spline's parameter is 0 at the low end of the domain and 1 at the high end, whatever the
// domain was. A stretch of length 0 is turned away before a spline is asked for.
iges_curveHandle line_as_spline(const KORMLineDef3D& line, const Gk_Domain& domain) {
  if (domain.length() == 0) return {};
  const Gk_Domain unit(0, 1);
  KORMBSplineDef3D spline = line.bspline(domain);
  spline.reparametrize(unit);
  return write_bspline(spline, unit);
}

}  // namespace

iges_curveHandle write_line(const KORMLineDef3D& line, const Gk_Domain& domain, const WriteSettings& settings) {
  if (!settings.writes_curves_as_splines())
    return write_segment(line.eval(domain.low()), line.eval(domain.high()), settings);
  return line_as_spline(line, domain);
}

iges_curveHandle write_segment(const KORMPoint3D& start, const KORMPoint3D& end, const WriteSettings& settings) {
  if (is_within_reach(start, settings) && is_within_reach(end, settings)) return make_handle<iges_line_110>(start, end);
  // With its root at start and end - start as direction, the line is at start for 0 and at end for
  // 1.
  return line_as_spline({start, end - start}, {0, 1});
}

iges_curveHandle write_ellipse(const KORMEllipseDef3D& ellipse, const Gk_Domain& domain,
                               const WriteSettings& settings) {
  if (is_round(ellipse) && !settings.writes_curves_as_splines()) return write_circular_arc(ellipse, domain, settings);
  if (!ellipse.isDefined()) return {};
  const Gk_Domain turn = turn_of(domain);
  return write_bspline(ellipse.bspline(turn), turn);
}

iges_curveHandle write_circular_arc(const KORMEllipseDef3D& circle, const Gk_Domain& domain,
                                    const WriteSettings& settings) {
  const Gk_Domain turn = turn_of(domain);
  if (!may_be_placed(circle, settings)) return write_bspline(circle.bspline(turn), turn);
  const auto arc = make_handle<iges_arc_100>(iges_genpoint2(0, 0), 0.0, circle.majorRadius(), placement_of(circle));
  arc->setStartPoint(turn.low());
  arc->setEndPoint(end_angle_of(turn));
  // The end point of a closed arc sits at the low angle, so the real end of the range is kept
  // here: for [0, 2π] the point is at angle 0 and the parameter is 2π.
  arc->setEndParam(turn.high());
  return arc;
}

iges_curveHandle write_conic_arc(const KORMEllipseDef3D& ellipse, const Gk_Domain& domain,
                                 const WriteSettings& settings) {
  if (!may_be_placed(ellipse, settings)) return write_bspline(ellipse.bspline(turn_of(domain)), turn_of(domain));
  constexpr int ellipse_form = 1;
  const double a = ellipse.majorRadius(), b = ellipse.minorRadius();
  // The factors of x², xy, y², x, y and 1 in b²x² + a²y² - a²b² = 0. With a = 2 and b = 1 they are
  // 1, 0, 4, 0, 0, -4, and the point (2, 0) gives 4 - 4 = 0.
  const double coefficients[] = {b * b, 0, a * a, 0, 0, -(a * a * b * b)};
  const auto in_plane = [&](double t) { return iges_genpoint3(a * std::cos(t), b * std::sin(t), 0); };
  const auto arc = make_handle<iges_conicarc_104>(coefficients, 0.0, placement_of(ellipse));
  arc->set_form(ellipse_form);
  arc->setStartPoint(in_plane(domain.low()));
  // A domain without length gives two equal ends here as well, which already stands for the full
  // turn; turn_of is needed only for the spline.
  arc->setEndPoint(in_plane(end_angle_of(domain)));
  return arc;
}

iges_curveHandle write_bspline(const KORMBSplineDef3D& spline, const Gk_Domain& domain) {
  if (!spline.isDefined()) return {};
  // A 126 has no points beyond its knots, periodic or not: a stretch over the seam needs knots of its own.
  if (spline.isPeriodic() && domain.length() > 0 && !spline.domain().isContained(domain)) {
    // The framework's piece goes round the seam once at most; a range may go round more often.
    const bool runs_round = domain.length() / spline.domain().length() - Gk_Def::FuzzReal > 1;
    // With a period of 1, [0.8, 1.2] has a ratio of 0.4 and goes to the framework, while [0, 2.5]
    // goes to the split utility. FuzzReal keeps a single turn that rounding made slightly too long
    // with the framework.
    const KORMBSplineDef3D stretch =
        runs_round ? IGES_BSplineSplitUtil3D(spline).subset(domain) : spline.subset(domain);
    // The stretch has knots of its own, so its own domain is written, not the one asked for.
    return stretch.isDefined() ? make_126(stretch, stretch.domain()) : iges_curveHandle();
  }
  return make_126(spline, written_range(spline, domain));
}

// A 126 is rebuilt as a spline and evaluated at its start and end parameters, as these may lie
// inside its knots. The other kinds give their stored end points, moved by the 124 if the curve
// has one.
CurveEnds ends_of(const iges_curve& curve) {
  if (curve.entity_id() == entity_type::bspline_curve) {
    const iges_126_data& data = static_cast<const iges_bsplinecrv_126&>(curve).data();
    KORMPolygonWeight3D points;
    for (int i = 0; i < data.control_points.size(); ++i) points.add({data.control_points[i], data.weights[i], true});
    const KORMBSCurveDef3D spline({Gk_Partition(data.degree, data.knots, true), std::move(points), data.periodic != 0});
    return {spline.eval(data.start), spline.eval(data.end)};
  }
  const auto placed = [&](iges_genpoint3 point) {
    if (const iges_xform_124Handle placement = curve.get_xform()) point.apply(*placement);
    return coordinates(point);
  };
  return {placed(curve.getStartPoint()), placed(curve.getEndPoint())};
}

// The result at t is the old line at scale * (t + shift): with scale 2 and shift 3, t = 1 lands on
// the old parameter 8.
KORMLineDef3D mapped(const KORMLineDef3D& line, const Gk_LinMap& map) {
  const KORMPoint3D direction = line.direction() * map.scale();
  return {line.rootPoint() + direction * map.shift(), direction};
}

// In c + a cos t + b sin t, putting -t for t changes only the sign of b, so negating the minor
// axis reverses the curve and leaves its point at t = 0 in place.
KORMEllipseDef3D mapped(const KORMEllipseDef3D& ellipse, const Gk_LinMap& map) {
  return {ellipse.center(), ellipse.majorAxis(), map.isReversed() ? -ellipse.minorAxis() : ellipse.minorAxis()};
}

}  // namespace kriges
