#include "writing/curves/seam_tracer.h"

#include <algorithm>

#include "entities/curves/points.h"
#include "entities/iges_curve.h"
#include "topology/parameter_box.h"
#include "writing/curves/curve_entities.h"
#include "writing/curves/trace_placement.h"
#include "writing/curves/trace_tolerances.h"

namespace kriges {

using namespace trace_tolerance;

SeamTracer::SeamTracer(const iges_surfaceHandle& written, bool every_loop)
    : surface_(written, every_loop), every_loop_(every_loop) {}

// Model-space curves that go round a surface bound their face: a cylinder's seam line and end circles, a cone's with
// its apex, a torus's two seams, and the like on a free-form surface. Only a loop that runs along one seam and back,
// enclosing nothing, leaves the side of the seam open, as on a whole sphere or a void in one. A receiver finds the
// seams and poles of a free-form surface only by inverting onto it, where both sides of a seam and every parameter
// along a pole are as near: a loop there that passes a pole, or that runs along seams alone, is traced too.
bool SeamTracer::needs_parameters(const Stretches& loop) const {
  if (!surface_.closes()) return false;
  if (surface_.free_form())
    for (const Stretch& stretch : loop)
      if (stretch.is_point() || (surface_.has_poles() && surface_.pole_at(stretch.curve->eval(stretch.domain.high()))))
        return true;
  int along = seam_of_u | seam_of_v;
  bool any_curve = false, all_along_seams = true;
  for (const Stretch& stretch : loop) {
    if (stretch.is_point()) continue;
    any_curve = true;
    const int seams = seams_along(surface_, stretch);
    along &= seams;
    all_along_seams &= seams != 0;
    if (!along && !(surface_.free_form() && all_along_seams)) return false;
  }
  return any_curve;
}

LoopTrace SeamTracer::sample_loop(const Stretches& loop) const {
  LoopTrace traces;
  traces.reserve(loop.size());
  std::optional<KORMPoint2D> end;
  for (const Stretch& stretch : loop) {
    std::optional<StretchTrace> trace;
    if (!stretch.is_point()) {
      trace = run_back(loop, traces);
      if (!trace) trace = sample(surface_, stretch, end);
    }
    if (trace) {
      place(surface_, *trace, end);
      end = trace->uv.back();
    }
    traces.push_back(std::move(trace));
  }
  return traces;
}

std::vector<iges_curveHandle> SeamTracer::trace(const Stretches& loop) const {
  if (!surface_.known()) return {};
  const LoopTrace traces = sample_loop(loop);
  if (std::none_of(traces.begin(), traces.end(), [](const auto& trace) { return trace.has_value(); })) return {};
  // A curve that leaves the surface would get a trace that disagrees with it.
  if (every_loop_ &&
      std::any_of(traces.begin(), traces.end(), [](const auto& trace) { return trace && !trace->on_surface; }))
    return {};
  if (!continuous(surface_, loop, traces)) return {};

  const int count = static_cast<int>(loop.size());
  const auto neighbour = [&](int index, int step) -> const StretchTrace& {
    do index = (index + step + count) % count;
    while (!traces[index]);
    return *traces[index];
  };
  // A fit that was not checked between its samples is checked there as well as at them: a fit over a jump that they
  // miss strays there.
  const Gk_BiLinMap& to_iges = surface_.to_iges();
  std::vector<iges_curveHandle> curves;
  for (int i = 0; i < count; ++i) {
    if (!traces[i]) {
      curves.push_back(
          parameter_segment(to_iges.apply(neighbour(i, -1).uv.back()), to_iges.apply(neighbour(i, 1).uv.front())));
      continue;
    }
    const FittedTrace fitted = fit(surface_, loop[i], *traces[i]);
    if (!fitted.curve ||
        (!fitted.checked && !follows(surface_, loop[i], fitted.curve, 2 * traces[i]->intervals(), traces[i]->slack)))
      return {};
    curves.push_back(fitted.curve);
  }
  return curves;
}

std::vector<Gk_BiLinMap> SeamTracer::maps_from_source(const Gk_BiLinMap& to_source) const {
  if (!surface_.known()) return {};
  // Through the IGES parameters that the surface's writer and the reader share; or, where the writer found the source's
  // parameters to be the framework's own, straight from them.
  Gk_BiLinMap through_iges = surface_.to_iges();
  through_iges.compose(kernel_parameters_of(surface_.tag()));
  through_iges.compose(to_source, /*inverted=*/true);
  std::vector<Gk_BiLinMap> maps = {through_iges};
  if (surface_.to_iges() != through_iges) maps.push_back(surface_.to_iges());
  return maps;
}

bool SeamTracer::agrees(const Stretches& loop, const std::vector<iges_curveHandle>& curves) const {
  if (!surface_.known() || curves.size() != loop.size()) return false;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    if (!curves[i]) return false;
    const CurveEnds ends = ends_of(*curves[i]), next = ends_of(*curves[(i + 1) % curves.size()]);
    if (ends.end.DistanceTo(next.start) > seam_slack * (1 + ends.end.Length())) return false;
    if (!loop[i].is_point() && !follows(surface_, loop[i], curves[i], /*intervals=*/4, /*slack=*/0)) return false;
  }
  return true;
}

iges_curveHandle SeamTracer::join_at_pole(const Stretch& before, const iges_curveHandle& traced_before,
                                          const iges_curveHandle& traced_after) const {
  if (!surface_.known() || before.is_point() || !traced_before || !traced_after ||
      !surface_.pole_at(before.curve->eval(before.domain.high())))
    return {};
  const KORMPoint3D from = ends_of(*traced_before).end, to = ends_of(*traced_after).start;
  if (from.DistanceTo(to) <= seam_slack * (1 + std::max(from.Length(), to.Length()))) return {};
  return parameter_segment({from.x, from.y}, {to.x, to.y});
}

}  // namespace kriges
