#include "writing/curves/trace_sampling.h"

#include <algorithm>
#include <cmath>

#include "writing/curves/trace_tolerances.h"

namespace kriges {
namespace {

using namespace trace_tolerance;

// Samples a stretch at evenly spaced points, each next to the one before it across a seam; `poles` gets the pole at
// which each lies, or null. True where the last two samples foresaw each from the third on, and none lies at a pole but
// on a line across it: the trace then runs straight and evenly.
bool sample_evenly(const TracedSurface& surface, const Stretch& stretch, int intervals,
                   const std::optional<KORMPoint2D>& start, StretchTrace& trace,
                   std::vector<const Gk_SurfacePole*>& poles) {
  trace.uv.reserve(intervals + 1);
  poles.reserve(intervals + 1);
  KORMBox3D extent;
  bool all_foreseen = true;
  KORMCurveDerivatives3D start_jet(1);
  bool looked = false;
  for (int i = 0; i <= intervals; ++i) {
    const double t = stretch.domain.at(double(i) / intervals);
    const KORMPoint3D point = stretch.curve->eval(t, i == 0 ? &start_jet : nullptr);
    poles.push_back(surface.pole_at(point));
    extent.add(point);
    // The second sample lies on from the first as the curve's tangent there leads; each later one where the two before
    // it lead.
    const KORMPoint2D pace = i == 1 ? surface.pace(trace.uv[0], start_jet.derivative(1)) : KORMPoint2D();
    const std::optional<KORMPoint2D> near = i == 0   ? start
                                            : i == 1 ? std::optional(trace.uv[0] + pace * (t - stretch.domain.low()))
                                                     : std::optional(trace.uv[i - 1] * 2 - trace.uv[i - 2]);
    // Most edges of a B-spline face run along a line of its surface: where the curve leaves the first sample along
    // one, or else the first two samples share a parameter, the others are walked to along that line alone. At a pole
    // every such line meets, and it says nothing; a line across the pole ends there, and one along it is no curve.
    if (i == 1 && !poles[0] && !poles[1]) trace.line = surface.line_along(trace.uv[0], pace);
    if (i == 2 && !looked && !poles[0] && !poles[1])
      trace.line = surface.line_along(trace.uv[0], trace.uv[1] - trace.uv[0]);
    looked |= trace.line.has_value();
    if (poles.back() && trace.line && poles.back()->constant_v == (trace.line->held == 1)) trace.line.reset();
    // A sample at a pole says nothing of the parameter along the pole, unless a line across it holds that one.
    all_foreseen &= !poles.back() || trace.line.has_value();
    // Once a trace is not foreseen, a walk along its line from where the samples before lead costs about as little.
    if (const std::optional<KORMPoint2D> ahead =
            trace.line && !all_foreseen ? std::nullopt : surface.meets(point, near)) {
      if (trace.line && !Gk_Func::equal((*ahead)[trace.line->held], trace.line->value,
                                        line_slack * (1 + std::abs(trace.line->value))))
        trace.line.reset();
      trace.uv.push_back(*ahead);
      continue;
    }
    // The tangent at the start foresees the second sample too where the trace is straight and even: samples that only
    // happen to lie on a line, as a circle made of arcs does at their ends and middles on a surface that turns evenly,
    // say nothing of the points between them.
    all_foreseen &= i == 0;
    const auto on_line = trace.line ? surface.invert_on(*trace.line, point, *near) : std::nullopt;
    if (!on_line) trace.line.reset();
    KORMPoint2D uv = on_line            ? on_line->first
                     : i == 1           ? surface.invert(point, near)
                     : trace.uv.empty() ? surface.invert(point, std::nullopt)
                                        : surface.invert(point, trace.uv.back());
    const double off = on_line ? on_line->second : surface.surface().eval(uv).DistanceTo(point);
    trace.on_surface &= off <= surface_slack * (1 + point.Length());
    trace.farthest_off = std::max(trace.farthest_off, off);
    if (!trace.uv.empty()) uv = surface.next_to(uv, trace.uv.back());
    trace.uv.push_back(uv);
  }
  // A trace may stray from its curve by what the fit allows, and by as far again as the curve lies off the surface.
  trace.slack = trace_slack * extent.diagonal() + 2 * trace.farthest_off;
  return all_foreseen;
}

}  // namespace

std::optional<StretchTrace> sample(const TracedSurface& surface, const Stretch& stretch,
                                   const std::optional<KORMPoint2D>& start) {
  StretchTrace trace;
  std::vector<const Gk_SurfacePole*> poles;
  trace.foreseen = sample_evenly(surface, stretch, first_intervals, start, trace, poles);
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
    const double period = surface.repeat(direction);
    for (std::size_t i = 1; i < trace.uv.size(); ++i)
      trace.uv[i][direction] = next_to(trace.uv[i][direction], trace.uv[i - 1][direction], period);
    trace.on_seam[direction] = std::all_of(trace.uv.begin(), trace.uv.end(), [&](const KORMPoint2D& uv) {
      return surface.on_seam(uv[direction], direction);
    });
  }
  return trace;
}

// Most curves leave the seam at once, so the middle is tried first, then points spread evenly from end to end. A curve
// that those points find on the seam runs along it: its fit follows it more closely where that matters. At a pole the
// seam meets every other line of the surface, so a point there says nothing.
int seams_along(const TracedSurface& surface, const Stretch& stretch) {
  int along = seam_of_u | seam_of_v;
  const auto holds = [&](const KORMPoint2D& uv) {
    for (int direction = 0; direction < 2; ++direction)
      if (!surface.on_seam(uv[direction], direction)) along &= ~(1 << direction);
    return along != 0;
  };
  const KORMPoint3D middle = stretch.curve->eval(stretch.domain.at(0.5));
  if (!surface.pole_at(middle) && (!surface.may_lie_on_seam(middle) || !holds(surface.surface().invert(middle))))
    return 0;
  StretchTrace trace;
  std::vector<const Gk_SurfacePole*> poles;
  sample_evenly(surface, stretch, first_intervals, std::nullopt, trace, poles);
  for (std::size_t i = 0; i < poles.size(); ++i)
    if (!poles[i] && !holds(trace.uv[i])) return 0;
  return along;
}

std::optional<StretchTrace> run_back(const Stretches& loop, const LoopTrace& traces) {
  // Where on their common curve a stretch starts and ends.
  const auto ends = [](const Stretch& stretch) {
    const Gk_LinMap to_base = stretch.curve->getMap().inverse();
    return std::pair(to_base.apply(stretch.domain.low()), to_base.apply(stretch.domain.high()));
  };
  const Stretch& stretch = loop[traces.size()];
  const auto [start, end] = ends(stretch);
  const auto same = [](double one, double other) {
    return Gk_Func::equal(one, other, same_parameter * (1 + std::abs(one)));
  };
  for (std::size_t earlier = 0; earlier < traces.size(); ++earlier) {
    const std::optional<StretchTrace>& there = traces[earlier];
    if (!there || loop[earlier].curve->getBase() != stretch.curve->getBase()) continue;
    const auto [other_start, other_end] = ends(loop[earlier]);
    if (!same(start, other_end) || !same(end, other_start)) continue;
    StretchTrace trace = *there;
    std::reverse(trace.uv.begin(), trace.uv.end());
    return trace;
  }
  return std::nullopt;
}

}  // namespace kriges
