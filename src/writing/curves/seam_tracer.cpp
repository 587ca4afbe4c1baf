#include "writing/curves/seam_tracer.h"

#include <algorithm>
#include <cmath>

#include "entities/curves/iges_bsplinecrv_126.h"
#include "entities/curves/points.h"
#include "entities/surfaces/analytic_surface.h"
#include "entities/surfaces/iges_bsplinesurf_128.h"
#include "entities/surfaces/iges_offsetsurf_140.h"
#include "entities/surfaces/iges_revsurf_120.h"
#include "entities/surfaces/iges_torsurf_198.h"
#include "entities/surfaces/parameter_chart.h"
#include "entities/type_sets.h"
#include "geometry/pcurve_tag.h"
#include "geometry/splines.h"
#include "korm/geometry/spline_utils.h"
#include "topology/parameter_box.h"
#include "writing/curves/curve_entities.h"
#include "writing/curves/curve_importer.h"

namespace kriges {
namespace {

constexpr int sample_intervals = 32;
// Of a first sampling, which shows most traces to be straight.
constexpr int first_intervals = 8;
// Fractions: of a period, for a parameter on a seam; of the distance from the origin, for a point at a pole; of the
// trace's extent, for the fit.
constexpr double seam_slack = 1e-6;
constexpr double pole_slack = 1e-7;
constexpr double fit_accuracy = 1e-7;
// Of the distance from the origin, for a point of a curve that counts as on the surface.
constexpr double surface_slack = 1e-6;
// Of the distance from the origin, for a point of a source's own curve in parameter space that counts as on its edge.
constexpr double source_slack = 1e-5;
// Of a stretch's extent, for a point of its trace that counts as on it. A trace that jumps across a seam strays by
// much more.
constexpr double trace_slack = 1e-3;
// Of a turn, for bounds to make a whole turn.
constexpr double range_slack = 1e-9;
// Of the distance from the origin, for a sample foreseen from those before it that stands for the nearest point.
constexpr double foreseen_slack = 1e-11;
// Whole periods that a trace may have to move to reach the surface's range.
constexpr int farthest_period = 3;

double period_of(const Gk_Domain& range) { return range.isPeriodic() ? range.length() : 0; }

// The value of `parameter` moved by whole periods next to `reference`.
double next_to(double parameter, double reference, double period) {
  return period > 0 ? parameter + period * std::round((reference - parameter) / period) : parameter;
}

// Whether a surface of this entity can close on itself or shrink to a point along a side. Reading a surface back costs
// more than writing it, so the others are not.
bool may_close(const iges_surface& written) {
  namespace type = entity_type;
  switch (written.entity_id()) {
    case type::surface_of_revolution:
    case type::spherical_surface:
    case type::cylindrical_surface:
    case type::conical_surface:
    case type::toroidal_surface: return true;
    case type::offset_surface: {  // whose base the reader sees in the file's parameters
      const iges_surfaceHandle base = static_cast<const iges_offsetsurf_140&>(written).get_orig_surface();
      return base && (base->entity_id() == type::surface_of_revolution || base->entity_id() == type::bspline_surface) &&
             may_close(*base);
    }
    case type::bspline_surface: {
      const auto& spline = static_cast<const iges_bsplinesurf_128&>(written);
      return spline.isPeriodicU() || spline.isPeriodicV() || spline.isClosedU() || spline.isClosedV();
    }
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

// Whether `written` is a free-form surface: a B-spline surface, a surface of revolution of a curve that is neither a
// line nor a circular arc, or an offset of one. The others are cylinders, cones, spheres and tori.
bool is_free_form(const iges_surface& written) {
  namespace type = entity_type;
  switch (written.entity_id()) {
    case type::offset_surface: {
      const iges_surfaceHandle base = static_cast<const iges_offsetsurf_140&>(written).get_orig_surface();
      return base && is_free_form(*base);
    }
    case type::surface_of_revolution: {
      const iges_curveHandle generatrix = static_cast<const iges_revsurf_120&>(written).get_directrix();
      return generatrix && !is_one_of(generatrix->entity_id(), type::line, type::circular_arc);
    }
    case type::bspline_surface: return true;
    default: return false;
  }
}

// Only a ring, whose tube does not meet the axis, is closed all round in both its parameters.
bool is_ring(const iges_torsurf_198& torus) {
  return torus.get_min_rad() > 0 && torus.get_maj_rad() > torus.get_min_rad();
}

// Completes the map from the framework's parameters to those in which a file's curves on `written` run, and takes
// the framework's ranges and periods from the surface's chart. False where that is not known.
bool file_parameters(const iges_surface& written, const IGES_SurfaceTag& surface, Gk_BiLinMap& to_file,
                     std::array<Gk_Domain, 2>& ranges, std::array<double, 2>& repeats) {
  namespace type = entity_type;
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

}  // namespace

Stretch Stretch::reversed() const {
  if (!curve) return *this;
  KORMCurve3DHandle back = KORMCurve3D::Create(curve->getBase(), curve->getMap());
  back->negate();
  return {back, domain.mapped(Gk_LinMap::negation())};
}

Stretch EdgeCurves::stretch_of(const KORMIdentifier& coedge) {
  const KORMIdentifier edge = walk_.edge(coedge), curve = walk_.curve(edge);
  const Gk_Domain domain = walk_.coedge_domain(coedge);
  if (!curve.IsValid()) return {{}, domain};
  const bool forward = walk_.is_coedge_forward(coedge) == walk_.is_edge_forward(edge);
  KORMBaseCurve3DHandle& base = curves_[curve];
  if (!base) base = KORMIgesCurveImporter::createGkCurve(walk_.geometry(), curve);
  KORMCurve3DHandle directed = KORMCurve3D::Create(base, forward ? Gk_LinMap() : Gk_LinMap::negation());
  return {directed && directed->isDefined() ? directed : KORMCurve3DHandle(), domain};
}

iges_curveHandle parameter_segment(const KORMPoint2D& from, const KORMPoint2D& to, const Gk_Domain& domain) {
  return make_handle<iges_bsplinecrv_126>(
      iges_126_data{.degree = 1,
                    .planar = true,
                    .polynomial = true,
                    .knots = {domain.low(), domain.low(), domain.high(), domain.high()},
                    .weights = {1, 1},
                    .control_points = PointList<iges_genpoint3>({{from.x, from.y, 0}, {to.x, to.y, 0}}),
                    .start = domain.low(),
                    .end = domain.high(),
                    .normal = {0, 0, 1}});
}

SeamTracer::SeamTracer(const iges_surfaceHandle& written, bool every_loop) : every_loop_(every_loop) {
  // A file's curves mean the same to every reader only where the surface's parameters are shared.
  if (!written || !(may_close(*written) || every_loop) || !has_shared_parameters(*written)) return;
  traces_any_seam_ = is_free_form(*written);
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
}

const Gk_SurfacePole* SeamTracer::pole_at(const KORMPoint3D& point) const {
  for (const Gk_SurfacePole& pole : poles_)
    if (point.DistanceTo(pole.point) <= pole_slack * (1 + pole.point.Length())) return &pole;
  return nullptr;
}

bool SeamTracer::on_seam(double parameter, int direction) const {
  const Gk_Domain& range = ranges_[direction];
  const double period = period_of(range);
  if (!(period > 0)) return false;
  const double offset = range.principalParam(parameter) - range.low();
  return std::min(offset, period - offset) <= seam_slack * period;
}

bool SeamTracer::closes() const {
  return surface_ && (!poles_.empty() || ranges_[0].isPeriodic() || ranges_[1].isPeriodic());
}

// Model-space curves that go round a cylinder, cone, sphere or torus bound their face: a cylinder's seam line and end
// circles, a cone's with its apex, a torus's two seams. Only a loop that runs along one seam and back, enclosing
// nothing, leaves the side of the seam open, as on a whole sphere or a void in one. On a free-form surface a receiver
// finds a seam only by inverting onto the surface, so there a loop that touches the seam or a pole is traced.
bool SeamTracer::needs_parameters(const Stretches& loop) const {
  if (!closes()) return false;
  if (traces_any_seam_) {
    start_sampling(loop);
    for (std::size_t i = 0; i < loop.size(); ++i) {
      const Stretch& stretch = loop[i];
      if (stretch.is_point()) return true;
      // A trace lies along a seam where all its samples do; one all at a pole has none of its own.
      const std::optional<Trace>& trace = sampled(i);
      if (!trace || trace->ends_at_pole || trace->on_seam[0] || trace->on_seam[1]) return true;
    }
    return false;
  }
  int along = seam_of_u | seam_of_v;
  bool any_curve = false;
  for (const Stretch& stretch : loop) {
    if (stretch.is_point()) continue;
    any_curve = true;
    if (!(along &= seams_along(stretch))) return false;
  }
  return any_curve;
}

KORMPoint2D SeamTracer::invert(const KORMPoint3D& point, const std::optional<KORMPoint2D>& near) const {
  if (near) {
    const KORMPoint2D uv = surface_->invertNewton(point, *near);
    if (surface_->eval(uv).DistanceTo(point) <= surface_slack * (1 + point.Length())) return uv;
  }
  return surface_->invert(point);
}

std::optional<KORMPoint2D> SeamTracer::meets(const KORMPoint3D& point, const std::optional<KORMPoint2D>& uv) const {
  if (!uv || surface_->eval(*uv).DistanceTo(point) > foreseen_slack * (1 + point.Length())) return std::nullopt;
  return uv;
}

KORMPoint2D SeamTracer::pace(const KORMPoint2D& uv, const KORMPoint3D& velocity) const {
  Gk_Flat3 flat(1);
  surface_->eval(uv, &flat);
  const double uu = flat.du * flat.du, uv_ = flat.du * flat.dv, vv = flat.dv * flat.dv;
  const double determinant = uu * vv - uv_ * uv_;
  if (!(determinant > 0)) return {};
  const double along_u = velocity * flat.du, along_v = velocity * flat.dv;
  return KORMPoint2D(along_u * vv - along_v * uv_, along_v * uu - along_u * uv_) / determinant;
}

std::optional<KORMPoint2D> SeamTracer::foreseen(const KORMPoint3D& point, std::span<const KORMPoint2D> before) const {
  if (before.size() < 2) return std::nullopt;
  return meets(point, before[before.size() - 1] * 2 - before[before.size() - 2]);
}

// Most curves leave the seam at once, so the middle is tried first, then points spread evenly from end to end. A curve
// that those points find on the seam runs along it: a trace samples it more closely where that matters. At a pole the
// seam meets every other line of the surface, so a point there says nothing.
int SeamTracer::seams_along(const Stretch& stretch) const {
  int along = seam_of_u | seam_of_v;
  const auto holds = [&](const KORMPoint2D& uv) {
    for (int direction = 0; direction < 2; ++direction)
      if (!on_seam(uv[direction], direction)) along &= ~(1 << direction);
    return along != 0;
  };
  const KORMPoint3D middle = stretch.curve->eval(stretch.domain.at(0.5));
  if (!pole_at(middle) && !holds(surface_->invert(middle))) return 0;
  Trace trace;
  std::vector<const Gk_SurfacePole*> poles;
  sample_evenly(stretch, first_intervals, std::nullopt, trace, poles);
  for (std::size_t i = 0; i < poles.size(); ++i)
    if (!poles[i] && !holds(trace.uv[i])) return 0;
  return along;
}

bool SeamTracer::sample_evenly(const Stretch& stretch, int intervals, const std::optional<KORMPoint2D>& start,
                               Trace& trace, std::vector<const Gk_SurfacePole*>& poles) const {
  trace.uv.reserve(intervals + 1);
  poles.reserve(intervals + 1);
  KORMBox3D extent;
  bool all_foreseen = true;
  KORMCurveDerivatives3D start_jet(1);
  for (int i = 0; i <= intervals; ++i) {
    const double t = stretch.domain.at(double(i) / intervals);
    const KORMPoint3D point = stretch.curve->eval(t, i == 0 ? &start_jet : nullptr);
    poles.push_back(pole_at(point));
    extent.add(point);
    all_foreseen &= !poles.back();
    // The second sample lies on from the first as the curve's tangent there leads.
    const std::optional<KORMPoint2D> near =
        i == 0   ? start
        : i == 1 ? std::optional(trace.uv[0] + pace(trace.uv[0], start_jet.derivative(1)) * (t - stretch.domain.low()))
                 : std::nullopt;
    if (const std::optional<KORMPoint2D> ahead = i < 2 ? meets(point, near) : foreseen(point, trace.uv)) {
      trace.uv.push_back(*ahead);
      continue;
    }
    // The tangent at the start foresees the second sample too where the trace is straight and even: samples that only
    // happen to lie on a line, as a circle made of arcs does at their ends and middles on a surface that turns evenly,
    // say nothing of the points between them.
    all_foreseen &= i == 0;
    KORMPoint2D uv = invert(point, i == 1 ? near : trace.uv.empty() ? std::nullopt : std::optional(trace.uv.back()));
    const double off = surface_->eval(uv).DistanceTo(point);
    trace.on_surface &= off <= surface_slack * (1 + point.Length());
    trace.farthest_off = std::max(trace.farthest_off, off);
    if (!trace.uv.empty())
      for (int direction = 0; direction < 2; ++direction)
        uv[direction] = next_to(uv[direction], trace.uv.back()[direction], repeats_[direction]);
    trace.uv.push_back(uv);
  }
  // A trace may stray from its curve by what the fit allows, and by as far again as the curve lies off the surface.
  trace.slack = trace_slack * extent.diagonal() + 2 * trace.farthest_off;
  return all_foreseen;
}

std::optional<SeamTracer::Trace> SeamTracer::sample(const Stretch& stretch, const std::optional<KORMPoint2D>& start,
                                                    int intervals) const {
  Trace trace;
  trace.start = start;
  std::vector<const Gk_SurfacePole*> poles;
  trace.foreseen = sample_evenly(stretch, intervals, start, trace, poles);
  // At a pole the parameter along it means nothing: the curve's own approach to the pole decides it.
  const auto off_pole = std::find(poles.begin(), poles.end(), nullptr);
  if (off_pole == poles.end()) return std::nullopt;
  trace.ends_at_pole = poles.front() || poles.back();
  for (std::size_t i = 0; i < poles.size(); ++i) {
    if (!poles[i]) continue;
    std::size_t nearest = off_pole - poles.begin();
    for (std::size_t j = 0; j < poles.size(); ++j)
      if (!poles[j] && (j > i ? j - i : i - j) < (nearest > i ? nearest - i : i - nearest)) nearest = j;
    const int free = poles[i]->constant_v ? 0 : 1;
    trace.uv[i][free] = trace.uv[nearest][free];
  }

  for (int direction = 0; direction < 2; ++direction) {
    const double period = repeats_[direction];
    for (std::size_t i = 1; i < trace.uv.size(); ++i)
      trace.uv[i][direction] = next_to(trace.uv[i][direction], trace.uv[i - 1][direction], period);
    trace.on_seam[direction] = std::all_of(trace.uv.begin(), trace.uv.end(),
                                           [&](const KORMPoint2D& uv) { return on_seam(uv[direction], direction); });
  }
  return trace;
}

void SeamTracer::start_sampling(const Stretches& loop) const {
  const auto same = [](const Stretch& one, const Stretch& other) {
    return one.curve == other.curve && one.domain.low() == other.domain.low() &&
           one.domain.high() == other.domain.high();
  };
  if (!std::equal(loop.begin(), loop.end(), sampling_.loop.begin(), sampling_.loop.end(), same))
    sampling_ = {loop, {}, {}};
}

const std::optional<SeamTracer::Trace>& SeamTracer::sampled(std::size_t index) const {
  const Stretches& loop = sampling_.loop;
  while (sampling_.traces.size() <= index) {
    const Stretch& stretch = loop[sampling_.traces.size()];
    std::optional<Trace> trace;
    if (!stretch.is_point()) trace = run_back(sampling_.traces.size());
    if (!stretch.is_point() && !trace) trace = sample(stretch, sampling_.end, first_intervals);
    if (trace) {
      place(*trace, sampling_.end);
      sampling_.end = trace->uv.back();
    }
    sampling_.traces.push_back(std::move(trace));
  }
  return sampling_.traces[index];
}

std::optional<SeamTracer::Trace> SeamTracer::run_back(std::size_t index) const {
  const Stretches& loop = sampling_.loop;
  // Where on their common curve a stretch starts and ends.
  const auto ends = [](const Stretch& stretch) {
    const Gk_LinMap to_base = stretch.curve->getMap().inverse();
    return std::pair(to_base.apply(stretch.domain.low()), to_base.apply(stretch.domain.high()));
  };
  const Stretch& stretch = loop[index];
  const auto [start, end] = ends(stretch);
  const auto same = [](double one, double other) { return Gk_Func::equal(one, other, 1e-12 * (1 + std::abs(one))); };
  for (std::size_t earlier = 0; earlier < index; ++earlier) {
    const std::optional<Trace>& there = sampling_.traces[earlier];
    if (!there || loop[earlier].curve->getBase() != stretch.curve->getBase()) continue;
    const auto [other_start, other_end] = ends(loop[earlier]);
    if (!same(start, other_end) || !same(end, other_start)) continue;
    Trace trace = *there;
    std::reverse(trace.uv.begin(), trace.uv.end());
    trace.start = sampling_.end;
    return trace;
  }
  return std::nullopt;
}

// The face lies to the left of its loops in the written surface's IGES parameters, whose normal is the face's.
double SeamTracer::seam_side(const Trace& trace, int direction) const {
  const Gk_Domain& range = ranges_[direction];
  KORMPoint2D start = trace.uv.front(), end = trace.uv.back(), across = start;
  start[direction] = end[direction] = range.low();
  across[direction] = range.low() + period_of(range);
  const KORMPoint2D run = to_iges_.apply(end) - to_iges_.apply(start);
  const KORMPoint2D inwards = to_iges_.apply(across) - to_iges_.apply(start);
  const KORMPoint2D left(-run.y, run.x);
  return left * inwards > 0 ? range.low() : range.low() + period_of(range);
}

void SeamTracer::place(Trace& trace, const std::optional<KORMPoint2D>& previous) const {
  for (int direction = 0; direction < 2; ++direction) {
    const double period = repeats_[direction];
    if (!(period > 0)) continue;
    const Gk_Domain& range = ranges_[direction];
    const double first = trace.uv.front()[direction];
    double shift = 0;
    if (trace.on_seam[direction]) {
      shift = seam_side(trace, direction) - first;
    } else {
      const double slack = seam_slack * period;
      const double low = range.isFinite() ? std::min(range.low(), range.high()) : -HUGE_VAL;
      const double high = range.isFinite() ? std::max(range.low(), range.high()) : HUGE_VAL;
      const auto fits = [&](double by) {
        return std::all_of(trace.uv.begin(), trace.uv.end(), [&](const KORMPoint2D& uv) {
          return uv[direction] + by >= low - slack && uv[direction] + by <= high + slack;
        });
      };
      const auto distance = [&](double by) { return previous ? std::abs(first + by - (*previous)[direction]) : 0; };
      const double into_range = range.isFinite() ? next_to(first, range.low() + period / 2, period) - first : 0;
      std::optional<double> best;
      for (int periods = -farthest_period; periods <= farthest_period; ++periods) {
        const double by = periods * period + into_range;
        if (fits(by) && (!best || distance(by) < distance(*best))) best = by;
      }
      shift = best ? *best : (previous ? next_to(first, (*previous)[direction], period) - first : into_range);
    }
    for (KORMPoint2D& uv : trace.uv) uv[direction] += shift;
  }
}

KORMPoint2D SeamTracer::along(const Trace& trace, const Gk_Domain& domain, double t) const {
  const double fraction =
      domain.low() == domain.high() ? 0 : std::clamp((t - domain.low()) / (domain.high() - domain.low()), 0.0, 1.0);
  const int intervals = intervals_of(trace);
  const int below = std::min(int(fraction * intervals), intervals - 1);
  const double within = fraction * intervals - below;
  return trace.uv[below] * (1 - within) + trace.uv[below + 1] * within;
}

iges_curveHandle SeamTracer::fit(const Stretch& stretch, const Trace& trace) const {
  const auto image = [&](double t) {
    const KORMPoint3D point = stretch.curve->eval(t);
    const KORMPoint2D reference = along(trace, stretch.domain, t);
    KORMPoint2D uv = invert(point, reference);
    if (const Gk_SurfacePole* pole = pole_at(point)) uv[pole->constant_v ? 0 : 1] = reference[pole->constant_v ? 0 : 1];
    for (int direction = 0; direction < 2; ++direction)
      uv[direction] = next_to(uv[direction], reference[direction], repeats_[direction]);
    const KORMPoint2D written = to_iges_.apply(uv);
    return KORMPoint3D(written.x, written.y, 0);
  };
  // A trace foreseen sample by sample is straight and runs evenly with its curve.
  if (trace.foreseen)
    return parameter_segment(to_iges_.apply(trace.uv.front()), to_iges_.apply(trace.uv.back()), stretch.domain);
  std::vector<KORMPoint2D> written;
  written.reserve(trace.uv.size());
  KORMBox3D extent;
  for (const KORMPoint2D& uv : trace.uv) {
    written.push_back(to_iges_.apply(uv));
    extent.add(KORMPoint3D(written.back().x, written.back().y, 0));
  }
  const double tolerance = std::max(Gk_Def::FuzzReal, fit_accuracy * extent.diagonal());
  // Along a seam, a pole or a parallel the trace is straight and runs evenly with the curve, as it does on most
  // surfaces that a turn makes: a line says that exactly, and at once.
  const KORMPoint2D first = written.front(), last = written.back();
  const int intervals = intervals_of(trace);
  bool straight = true;
  for (std::size_t i = 0; i < written.size() && straight; ++i)
    straight = written[i].DistanceTo(first + (last - first) * (double(i) / intervals)) <= tolerance;
  if (straight) return parameter_segment(first, last, stretch.domain);

  const KORMBSplineDef3D spline = korm::fit_curve(image, stretch.domain, tolerance);
  if (!spline.isDefined()) return {};
  iges_126_data data = iges_spline_like(spline, stretch.domain, [](const KORMPoint3D& point) { return point; });
  data.planar = true;
  data.normal = {0, 0, 1};
  return make_handle<iges_bsplinecrv_126>(std::move(data));
}

std::vector<Gk_BiLinMap> SeamTracer::maps_from_source(const Gk_BiLinMap& to_source) const {
  if (!surface_) return {};
  // Through the IGES parameters that the surface's writer and the reader share; or, where the writer found the source's
  // parameters to be the framework's own, straight from them.
  Gk_BiLinMap through_iges = to_iges_;
  through_iges.compose(kernel_parameters_of(*tag_));
  through_iges.compose(to_source, /*inverted=*/true);
  std::vector<Gk_BiLinMap> maps = {through_iges};
  if (to_iges_ != through_iges) maps.push_back(to_iges_);
  return maps;
}

bool SeamTracer::within_range(const KORMPoint2D& uv) const {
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

bool SeamTracer::follows(const Stretch& stretch, const iges_curveHandle& curve, int intervals, double slack) const {
  const Gk_BiLinMap from_file = to_iges_.inverse();
  const IGES_PCurveTag pcurve(curve);
  for (int i = 0; i <= intervals; ++i) {
    const double t = stretch.domain.at(double(i) / intervals);
    const KORMPoint2D uv = from_file.apply(pcurve.eval(t));
    const KORMPoint3D point = stretch.curve->eval(t);
    if (!within_range(uv) ||
        surface_->eval(uv).DistanceTo(point) > std::max(source_slack * (1 + point.Length()), slack))
      return false;
  }
  return true;
}

bool SeamTracer::agrees(const Stretches& loop, const std::vector<iges_curveHandle>& curves) const {
  if (!surface_ || curves.size() != loop.size()) return false;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    if (!curves[i]) return false;
    const CurveEnds ends = ends_of(*curves[i]), next = ends_of(*curves[(i + 1) % curves.size()]);
    if (ends.end.DistanceTo(next.start) > seam_slack * (1 + ends.end.Length())) return false;
    if (!loop[i].is_point() && !follows(loop[i], curves[i], /*intervals=*/4, /*slack=*/0)) return false;
  }
  return true;
}

iges_curveHandle SeamTracer::join_at_pole(const Stretch& before, const iges_curveHandle& traced_before,
                                          const iges_curveHandle& traced_after) const {
  if (before.is_point() || !traced_before || !traced_after || !pole_at(before.curve->eval(before.domain.high())))
    return {};
  const KORMPoint3D from = ends_of(*traced_before).end, to = ends_of(*traced_after).start;
  if (from.DistanceTo(to) <= seam_slack * (1 + std::max(from.Length(), to.Length()))) return {};
  return parameter_segment({from.x, from.y}, {to.x, to.y});
}

// A loop that crosses a seam it does not run along leaves the surface's range on one side and comes back on the other:
// its traces part by a period where they meet, and no placement within the range joins them. At a pole they part
// along it, as they may, but only the way that keeps the face to the left: the other way would bound the rest of the
// surface, and the face's own way round leaves the range.
bool SeamTracer::continuous(const Stretches& loop, const std::vector<std::optional<Trace>>& traces) const {
  const std::size_t count = loop.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::optional<Trace>& before = traces[i];
    if (!before) continue;
    std::size_t next = (i + 1) % count;
    bool at_pole = pole_at(loop[i].curve->eval(loop[i].domain.high())) != nullptr;
    for (; !traces[next]; next = (next + 1) % count) at_pole = true;
    const Trace& after = *traces[next];
    if (at_pole ? !keeps_face_left(*before, after) : parts_by_a_period(*before, after)) return false;
  }
  return true;
}

bool SeamTracer::parts_by_a_period(const Trace& before, const Trace& after) const {
  for (int direction = 0; direction < 2; ++direction) {
    const double period = repeats_[direction];
    if (period > 0 && std::abs(after.uv.front()[direction] - before.uv.back()[direction]) > period / 2) return true;
  }
  return false;
}

// Along the pole from where `before` reaches it to where `after` leaves it, in the file's parameters, whose normal is
// the face's; the side of the pole on which the face lies is the one from which `before` comes.
bool SeamTracer::keeps_face_left(const Trace& before, const Trace& after) const {
  const KORMPoint2D end = before.uv.back(), run = after.uv.front() - end;
  const KORMPoint2D inwards = before.uv[before.uv.size() - 2] - end;
  const KORMPoint2D file_run = to_iges_.apply(end + run) - to_iges_.apply(end);
  const KORMPoint2D file_inwards = to_iges_.apply(end + inwards) - to_iges_.apply(end);
  const KORMPoint2D left(-file_run.y, file_run.x);
  return left * file_inwards >= 0;
}

std::vector<iges_curveHandle> SeamTracer::trace(const Stretches& loop) const {
  if (!surface_) return {};
  // Tracing is the last question about a loop.
  start_sampling(loop);
  if (!loop.empty()) sampled(loop.size() - 1);
  std::vector<std::optional<Trace>> traces = std::move(sampling_.traces);
  sampling_ = {};
  // A trace that a few samples do not show straight is sampled closely, from where it started.
  std::optional<KORMPoint2D> previous;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    std::optional<Trace>& trace = traces[i];
    if (trace && !trace->foreseen) {
      trace = sample(loop[i], trace->start, sample_intervals);
      if (trace) place(*trace, previous);
    }
    if (!trace) continue;
    // A curve that leaves the surface would get a trace that disagrees with it.
    if (every_loop_ && !trace->on_surface) return {};
    previous = trace->uv.back();
  }
  if (std::none_of(traces.begin(), traces.end(), [](const auto& trace) { return trace.has_value(); })) return {};
  if (!continuous(loop, traces)) return {};

  const int count = static_cast<int>(loop.size());
  const auto neighbour = [&](int index, int step) -> const Trace& {
    do index = (index + step + count) % count;
    while (!traces[index]);
    return *traces[index];
  };
  // A straight, even trace is the line through its samples, each of which lies where its curve does: only its ends
  // need be within the range. Any other is checked between its samples as well as at them: a fit over a jump that
  // they miss strays there.
  const auto lies_along = [&](const Stretch& stretch, const Trace& trace, const iges_curveHandle& curve) {
    if (trace.foreseen) return within_range(trace.uv.front()) && within_range(trace.uv.back());
    return follows(stretch, curve, 2 * intervals_of(trace), trace.slack);
  };
  std::vector<iges_curveHandle> curves;
  for (int i = 0; i < count; ++i) {
    const iges_curveHandle curve = traces[i] ? fit(loop[i], *traces[i])
                                             : parameter_segment(to_iges_.apply(neighbour(i, -1).uv.back()),
                                                                 to_iges_.apply(neighbour(i, 1).uv.front()));
    if (!curve || (traces[i] && !lies_along(loop[i], *traces[i], curve))) return {};
    curves.push_back(curve);
  }
  return curves;
}

}  // namespace kriges
