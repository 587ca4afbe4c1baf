#include "writing/curves/traced_surface.h"

#include <algorithm>
#include <cmath>

#include "entities/iges_curve.h"
#include "entities/surfaces/analytic_surface.h"
#include "entities/surfaces/iges_bsplinesurf_128.h"
#include "entities/surfaces/iges_offsetsurf_140.h"
#include "entities/surfaces/iges_revsurf_120.h"
#include "entities/surfaces/iges_torsurf_198.h"
#include "entities/surfaces/parameter_chart.h"
#include "entities/type_sets.h"
#include "geometry/curve_tag.h"
#include "korm/geometry/surfaces.h"
#include "topology/parameter_box.h"
#include "writing/curves/trace_tolerances.h"

namespace kriges {
namespace {

using namespace trace_tolerance;
namespace type = entity_type;

double period_of(const Gk_Domain& range) { return range.isPeriodic() ? range.length() : 0; }

iges_surfaceHandle base_of(const iges_surface& offset) {
  return static_cast<const iges_offsetsurf_140&>(offset).get_orig_surface();
}

// Whether a surface of this entity can close on itself or shrink to a point along a side. Reading a surface back costs
// more than writing it, so the others are not.
bool may_close(const iges_surface& written) {
  switch (written.entity_id()) {
    case type::surface_of_revolution:
    case type::spherical_surface:
    case type::cylindrical_surface:
    case type::conical_surface:
    case type::toroidal_surface: return true;
    case type::offset_surface: {  // whose base the reader sees in the file's parameters
      const iges_surfaceHandle base = base_of(written);
      return base && is_one_of(base->entity_id(), type::surface_of_revolution, type::bspline_surface) &&
             may_close(*base);
    }
    case type::bspline_surface: {
      const auto& spline = static_cast<const iges_bsplinesurf_128&>(written);
      return spline.isPeriodicU() || spline.isPeriodicV() || spline.isClosedU() || spline.isClosedV();
    }
    default: return false;
  }
}

// Whether the points of a curve, spread evenly over its domain, lie on one line: a reader makes splines of some lines,
// and a spline keeps their shape.
bool is_straight(const iges_curveHandle& curve) {
  if (!curve) return false;
  if (curve->entity_id() == type::line) return true;
  const IGES_CurveTag tag(curve);
  if (!tag.isCrvValid()) return false;
  constexpr int intervals = 8;
  KORMPoint3D points[intervals + 1];
  double farthest = 0;
  for (int i = 0; i <= intervals; ++i) {
    points[i] = tag.eval(tag.getDomain().at(double(i) / intervals));
    farthest = std::max(farthest, points[i].Length());
  }
  const double slack = shape_slack * (1 + farthest);
  const KORMPoint3D from = points[0], along = points[intervals] - from;
  return along.Length() > slack && std::all_of(std::begin(points), std::end(points), [&](const KORMPoint3D& point) {
           return (point - from).VectorProduct(along).Length() / along.Length() <= slack;
         });
}

// Whether `written` is a free-form surface: a B-spline surface, a surface of revolution of a curve that is neither
// straight nor a circular arc, or an offset of one. The others are cylinders, cones, spheres and tori.
bool is_free_form(const iges_surface& written) {
  switch (written.entity_id()) {
    case type::offset_surface: {
      const iges_surfaceHandle base = base_of(written);
      return base && is_free_form(*base);
    }
    case type::surface_of_revolution: {
      const iges_curveHandle generatrix = static_cast<const iges_revsurf_120&>(written).get_directrix();
      return generatrix && generatrix->entity_id() != type::circular_arc && !is_straight(generatrix);
    }
    case type::bspline_surface: return true;
    default: return false;
  }
}

// Whether the surface closes on itself along a parameter of the chart: an angle whose bounds are a whole turn.
bool closes_along(const ChartAxis& axis) {
  return axis.closes() && Gk_Func::equal(axis.bounds.length(), axis.period, range_slack * axis.period);
}

// Moves the start of each parameter that closes on the file's seam, and makes the framework's range that it reads
// from the turn between two seams: a parameter starts within its first period, and one that runs backwards at a whole
// period, so that it too stays within one. Along a parameter that does not close, the range is the file's bounds.
// `repeats` says by how much the surface repeats itself along each: by the file's period where the file closes it, else
// by the framework's where its range is periodic. False where those two periods differ.
bool onto_chart(Gk_BiLinMap& to_file, const ParameterChart& chart, std::array<Gk_Domain, 2>& ranges,
                std::array<double, 2>& repeats) {
  std::array<Gk_Domain, 2> moved = ranges;
  std::array<double, 2> repeating = {period_of(ranges[0]), period_of(ranges[1])};
  Gk_LinMapExt parts[] = {to_file.first(), to_file.second()};
  for (int parameter = 0; parameter < 2; ++parameter) {
    const int by = parts[parameter].readsU() ? 0 : 1;
    const double rate = parts[parameter].map().scale();
    if (rate == 0) return false;
    const ChartAxis& axis = chart.axis(parameter);
    if (!closes_along(axis)) {
      if (axis.bounded) moved[by] = axis.bounds.mapped(parts[parameter].map().inverse());
      continue;
    }
    const double period = axis.period;
    double start = parts[parameter].map().shift() - axis.seam;
    start -= period * std::floor(start / period);
    if (start > period * (1 - seam_slack)) start -= period;
    if (rate < 0 && start < period * seam_slack) start += period;
    const double low = -start / rate, high = (period - start) / rate;
    const double length = std::abs(high - low);
    if (ranges[by].isPeriodic() && !Gk_Func::equal(ranges[by].length(), length, seam_slack * length)) return false;
    moved[by] = Gk_Domain(Gk_Domain::Periodic, std::min(low, high), std::max(low, high));
    repeating[by] = length;
    parts[parameter] = Gk_LinMapExt(Gk_LinMap(rate, start + axis.seam), /*reads_u=*/by == 0);
  }
  to_file = Gk_BiLinMap(parts[0], parts[1]);
  ranges = moved;
  repeats = repeating;
  return true;
}

// Only a ring, whose tube does not meet the axis, is closed all round in both its parameters.
bool is_ring(const iges_torsurf_198& torus) {
  return torus.get_min_rad() > 0 && torus.get_maj_rad() > torus.get_min_rad();
}

// Completes the map from the framework's parameters to those in which a file's curves on `written` run, and takes
// the framework's ranges and periods from the surface's chart. False where that is not known.
bool file_parameters(const iges_surface& written, const IGES_SurfaceTag& surface, Gk_BiLinMap& to_file,
                     std::array<Gk_Domain, 2>& ranges, std::array<double, 2>& repeats) {
  if (written.entity_id() == type::toroidal_surface && !is_ring(static_cast<const iges_torsurf_198&>(written)))
    return false;
  if (is_one_of(written.entity_id(), type::cylindrical_surface, type::conical_surface, type::spherical_surface,
                type::toroidal_surface)) {
    std::optional<Gk_BiLinMap> map = kernel_to_file(static_cast<const AnalyticSurface&>(written), surface);
    if (!map) return false;
    to_file = *map;
  }
  return onto_chart(to_file, chart_of(written), ranges, repeats);
}

// The interior breaks of a B-spline surface's knots along each of the framework's parameters.
std::array<std::vector<double>, 2> knot_lines_of(const Gk_BaseSurface3& surface) {
  struct Lines final : Gk_SurfaceCallback3 {
    using Gk_SurfaceCallback3::doCallback;
    void doCallback(const Gk_BSSurface3Def& spline, bool) override {
      const Gk_Partition* knots[] = {&spline.getData().uKnots(), &spline.getData().vKnots()};
      for (int own = 0; own < 2; ++own)
        for (int i = 1; i + 1 < knots[own]->n_brk(); ++i) found[own].push_back(knots[own]->brk(i));
    }
    std::array<std::vector<double>, 2> found;
  } lines;
  surface.traverse(&lines);
  std::array<std::vector<double>, 2> placed;
  const Gk_LinMapExt parts[] = {lines.paramMap().first(), lines.paramMap().second()};
  for (int direction = 0; direction < 2; ++direction)
    for (const double at : lines.found[parts[direction].readsU() ? 0 : 1])
      placed[direction].push_back(parts[direction].map().apply(at));
  return placed;
}

// About where a B-spline surface meets a point that lies on it: where the surface runs closest to the control point
// nearest the point, at the average of that control point's knots.
KORMPoint2D near_control_point(const KORMBSplineNetDef3D& net, const KORMPoint3D& point) {
  int nearest_u = 0, nearest_v = 0;
  double nearest = HUGE_VAL;
  for (int i = 0; i < net.uSize(); ++i)
    for (int j = 0; j < net.vSize(); ++j)
      if (const double distance = (net.controlPoint(i, j).GetCoords() - point).SquaredLength(); distance < nearest) {
        nearest = distance;
        nearest_u = i;
        nearest_v = j;
      }
  const auto average_knot = [](const Gk_Partition& knots, int index) {
    const int last = std::min(index + knots.degree(), knots.n_knots());
    double sum = 0;
    for (int k = index; k < last; ++k) sum += knots.knot(k);
    return last > index ? sum / (last - index) : knots.domain().middle();
  };
  return {average_knot(net.uKnots(), nearest_u), average_knot(net.vKnots(), nearest_v)};
}

// A rational B-spline surface whose weights are positive lies within the hull of the control points of each of its
// patches: where a parameter lies within `slack` of `seam`, within the box of those that shape the spans there.
KORMBox3D seam_hull(const KORMBSplineNetDef3D& net, int direction, double seam, double slack) {
  const Gk_Partition& knots = direction == 0 ? net.uKnots() : net.vKnots();
  const int count = direction == 0 ? net.uSize() : net.vSize(), across = direction == 0 ? net.vSize() : net.uSize();
  const int first = std::max(knots.spanOf(seam - slack) - knots.degree() + 1, 0);
  const int last = std::min(knots.spanOf(seam + slack) + 1, count - 1);
  KORMBox3D hull;
  for (int i = first; i <= last; ++i)
    for (int j = 0; j < across; ++j)
      hull.add((direction == 0 ? net.controlPoint(i, j) : net.controlPoint(j, i)).GetCoords());
  return hull;
}

}  // namespace

WalkEnd walk_to(const KORMBaseCurve3D& curve, const KORMPoint3D& point, double from, const Gk_Domain& range) {
  const auto within = [&](double t) {
    return range.isPeriodic() || !range.isFinite() ? t : std::clamp(t, range.low(), range.high());
  };
  double at = within(from);
  KORMCurveDerivatives3D jet(1);
  curve.eval(at, &jet);
  const double still = walk_slack * (1 + point.Length());
  for (int step = 0; step < walk_steps; ++step) {
    const double speed = jet.derivative(1).SquaredLength();
    if (!(speed > 0)) break;
    const double next = within(at - (jet.location() - point) * jet.derivative(1) / speed);
    if (!(std::abs(next - at) * std::sqrt(speed) > still)) break;
    at = next;
    curve.eval(at, &jet);
  }
  return {at, jet.location().DistanceTo(point)};
}

double next_to(double parameter, double reference, double period) {
  return period > 0 ? parameter + period * std::round((reference - parameter) / period) : parameter;
}

TracedSurface::TracedSurface(const iges_surfaceHandle& written, bool every_loop) {
  // A file's curves mean the same to every reader only where the surface's parameters are shared.
  if (!written || !(may_close(*written) || every_loop) || !has_shared_parameters(*written)) return;
  free_form_ = is_free_form(*written);
  tag_ = make_handle<IGES_SurfaceTag>(written, false);
  surface_ = tag_->getGkSurface();
  if (!surface_) return;
  to_iges_ = kernel_parameters_of(*tag_).inverse();
  ranges_ = {tag_->uPrincipalRange(), tag_->vPrincipalRange()};
  if (!file_parameters(*written, *tag_, to_iges_, ranges_, repeats_)) {
    surface_.reset();
    return;
  }
  poles_ = tag_->getPoles();
  knot_lines_ = knot_lines_of(*surface_);
}

const Gk_SurfacePole* TracedSurface::pole_at(const KORMPoint3D& point) const {
  for (const Gk_SurfacePole& pole : poles_)
    if (point.DistanceTo(pole.point) <= pole_slack * (1 + pole.point.Length())) return &pole;
  return nullptr;
}

bool TracedSurface::on_seam(double parameter, int direction) const {
  const Gk_Domain& range = ranges_[direction];
  const double period = period_of(range);
  if (!(period > 0)) return false;
  const double offset = range.principalParam(parameter) - range.low();
  return std::min(offset, period - offset) <= seam_slack * period;
}

bool TracedSurface::may_lie_on_seam(const KORMPoint3D& point) const {
  const auto* spline = dynamic_cast<const Gk_BSSurface3*>(surface_.get());
  if (!spline) return true;
  const KORMBSplineNetDef3D& net = spline->definition().getData();
  for (const KORMWeightPoint3D& control : net.controlPoints().points())
    if (!(control.GetWeight() > 0)) return true;
  for (int direction = 0; direction < 2; ++direction) {
    const Gk_Domain& range = ranges_[direction];
    const double period = period_of(range);
    if (!(period > 0)) continue;
    for (const double seam : {range.low(), range.high()}) {
      KORMBox3D hull = seam_hull(net, direction, seam, seam_slack * period);
      hull.expand(seam_box_slack * (1 + point.Length()));
      if (hull.isContained(point)) return true;
    }
  }
  return false;
}

KORMPoint2D TracedSurface::invert(const KORMPoint3D& point, const std::optional<KORMPoint2D>& near) const {
  return locate(point, near).uv;
}

Location TracedSurface::locate(const KORMPoint3D& point, const std::optional<KORMPoint2D>& near) const {
  const auto* spline = dynamic_cast<const Gk_BSSurface3*>(surface_.get());
  const std::optional<KORMPoint2D> from =
      near || !spline ? near : std::optional(near_control_point(spline->definition().getData(), point));
  if (from) {
    const KORMPoint2D uv = surface_->invertNewton(point, *from);
    if (const double off = surface_->eval(uv).DistanceTo(point); off <= surface_slack * (1 + point.Length()))
      return {uv, off};
  }
  const KORMPoint2D uv = surface_->invert(point);
  return {uv, surface_->eval(uv).DistanceTo(point)};
}

std::optional<SurfaceLine> TracedSurface::line_along(const KORMPoint2D& uv, const KORMPoint2D& direction) const {
  if (!dynamic_cast<const Gk_BSSurface3*>(surface_.get())) return std::nullopt;
  for (int held = 0; held < 2; ++held) {
    if (!(std::abs(direction[held]) <= line_slack * std::abs(direction[1 - held]))) continue;
    KORMBaseCurve3DHandle curve = surface_->isoCurve(/*constant_v=*/held == 1, uv[held], ranges_[1 - held]);
    if (!curve) return std::nullopt;
    const Gk_Domain range = curve->principalRange();
    return SurfaceLine{held, uv[held], std::move(curve), range};
  }
  return std::nullopt;
}

std::optional<std::pair<KORMPoint2D, double>> TracedSurface::invert_on(const SurfaceLine& line,
                                                                       const KORMPoint3D& point,
                                                                       const KORMPoint2D& near) const {
  const int free = 1 - line.held;
  const WalkEnd end = walk_to(*line.curve, point, near[free], line.range);
  if (end.off > surface_slack * (1 + point.Length())) return std::nullopt;
  KORMPoint2D uv;
  uv[free] = end.at;
  uv[line.held] = line.value;
  return std::pair(uv, end.off);
}

KORMPoint3D TracedSurface::on(const SurfaceLine& line, double at) const {
  const double period = repeats_[1 - line.held];
  return line.curve->eval(period > 0 && line.range.isFinite() ? kriges::next_to(at, line.range.at(0.5), period) : at);
}

std::optional<KORMPoint2D> TracedSurface::meets(const KORMPoint3D& point, const std::optional<KORMPoint2D>& uv) const {
  if (!uv || surface_->eval(*uv).DistanceTo(point) > foreseen_slack * (1 + point.Length())) return std::nullopt;
  return uv;
}

KORMPoint2D TracedSurface::pace(const KORMPoint2D& uv, const KORMPoint3D& velocity) const {
  Gk_Flat3 flat(1);
  surface_->eval(uv, &flat);
  const double uu = flat.du * flat.du, uv_ = flat.du * flat.dv, vv = flat.dv * flat.dv;
  const double determinant = uu * vv - uv_ * uv_;
  if (!(determinant > 0)) return {};
  const double along_u = velocity * flat.du, along_v = velocity * flat.dv;
  return KORMPoint2D(along_u * vv - along_v * uv_, along_v * uu - along_u * uv_) / determinant;
}

bool TracedSurface::within_range(const KORMPoint2D& uv) const {
  for (int direction = 0; direction < 2; ++direction) {
    const Gk_Domain& range = ranges_[direction];
    if (!range.isFinite()) continue;
    const double slack = seam_slack * range.length();
    if (!(uv[direction] >= std::min(range.low(), range.high()) - slack &&
          uv[direction] <= std::max(range.low(), range.high()) + slack))
      return false;
  }
  return true;
}

KORMPoint2D TracedSurface::next_to(KORMPoint2D uv, const KORMPoint2D& reference) const {
  for (int direction = 0; direction < 2; ++direction)
    uv[direction] = kriges::next_to(uv[direction], reference[direction], repeats_[direction]);
  return uv;
}

}  // namespace kriges
