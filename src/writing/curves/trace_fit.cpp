#include "writing/curves/trace_fit.h"

#include <algorithm>

#include "entities/curves/iges_bsplinecrv_126.h"
#include "entities/curves/points.h"
#include "entities/iges_curve.h"
#include "geometry/pcurve_tag.h"
#include "geometry/splines.h"
#include "korm/geometry/curves.h"
#include "korm/geometry/spline_utils.h"
#include "writing/curves/trace_tolerances.h"

namespace kriges {
namespace {

using namespace trace_tolerance;

// The framework's parameters of the stretch at `t`, found by a walk from `reference` and next to it across a seam; at
// a pole, where the parameter along it means nothing, `reference`'s.
KORMPoint2D image(const TracedSurface& surface, const Stretch& stretch, double t, const KORMPoint2D& reference) {
  const KORMPoint3D point = stretch.curve->eval(t);
  KORMPoint2D uv = surface.invert(point, reference);
  if (const Gk_SurfacePole* pole = surface.pole_at(point)) {
    const int free = pole->constant_v ? 0 : 1;
    uv[free] = reference[free];
  }
  return surface.next_to(uv, reference);
}

KORMPoint3D flat(const KORMPoint2D& uv) { return KORMPoint3D(uv.x, uv.y, 0); }

// Whether the surface at `written`, a point of the file's parameters, meets the stretch at `t` within `slack`, or as
// far as the stretch lies off the surface at its samples, `off`.
bool meets(const TracedSurface& surface, const Gk_BiLinMap& from_file, const Stretch& stretch, double t,
           const KORMPoint3D& written, double off) {
  const KORMPoint3D point = stretch.curve->eval(t);
  const KORMPoint2D uv = from_file.apply({written.x, written.y});
  return surface.surface().eval(uv).DistanceTo(point) <= fit_slack * (1 + point.Length()) + off;
}

// The samples of a fit, each with the framework's parameters that it was found at, from which a sample between two of
// them is walked to.
struct Samples {
  std::vector<double> places;
  std::vector<KORMPoint2D> uv;
  std::vector<KORMPoint3D> written;  // in the file's parameters, flat
};

// The cubic through every sample, in the file's parameters. Midway between each two the surface at the cubic meets the
// stretch within `slack`, or as far as the stretch lies off the surface at its samples; where it does not, the point
// there is walked to and becomes a sample too. Every point found is a sample of the cubic, and the test costs no walk.
// Undefined where the samples grow past the most a fit takes, or an interval past the narrowest: the curve then jumps,
// as across a seam, or leaves the surface.
KORMBSplineDef3D refine(const TracedSurface& surface, const Stretch& stretch, Samples samples, double off) {
  const double narrowest = std::max(100 * Gk_Def::FuzzKnot, stretch.domain.length() * narrowest_fit_interval);
  const Gk_BiLinMap from_file = surface.to_iges().inverse();
  for (;;) {
    KORMBSCurveDef3D cubic(korm::interpolate(samples.places, samples.written));
    if (!cubic.isDefined()) return {};
    Samples finer;
    const auto keep = [&](std::size_t i) {
      finer.places.push_back(samples.places[i]);
      finer.uv.push_back(samples.uv[i]);
      finer.written.push_back(samples.written[i]);
    };
    keep(0);
    for (std::size_t i = 1; i < samples.places.size(); ++i) {
      const double t = (samples.places[i - 1] + samples.places[i]) / 2;
      if (!meets(surface, from_file, stretch, t, cubic.eval(t), off)) {
        if (samples.places[i] - samples.places[i - 1] <= narrowest ||
            samples.places.size() >= std::size_t(most_fit_points))
          return {};
        finer.places.push_back(t);
        finer.uv.push_back(image(surface, stretch, t, (samples.uv[i - 1] + samples.uv[i]) / 2));
        finer.written.push_back(flat(surface.to_iges().apply(finer.uv.back())));
      }
      keep(i);
    }
    if (finer.places.size() == samples.places.size()) return std::move(cubic.getData());
    samples = std::move(finer);
  }
}

}  // namespace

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

iges_curveHandle fit(const TracedSurface& surface, const Stretch& stretch, const StretchTrace& trace) {
  const Gk_BiLinMap& to_iges = surface.to_iges();
  // A trace foreseen sample by sample is straight and runs evenly with its curve.
  if (trace.foreseen)
    return parameter_segment(to_iges.apply(trace.uv.front()), to_iges.apply(trace.uv.back()), stretch.domain);
  const int intervals = trace.intervals();
  Samples samples;
  KORMBox3D extent;
  for (int i = 0; i <= intervals; ++i) {
    samples.places.push_back(stretch.domain.at(double(i) / intervals));
    samples.uv.push_back(trace.uv[i]);
    samples.written.push_back(flat(to_iges.apply(trace.uv[i])));
    extent.add(samples.written.back());
  }
  // Along a seam, a pole or a parallel the trace is straight and runs evenly with the curve, as it does on most
  // surfaces that a turn makes: a line says that exactly, and at once. Samples that only happen to lie on a line, as a
  // circle made of arcs does at their ends and middles on a surface that turns evenly, leave it between them.
  const double tolerance = std::max(Gk_Def::FuzzReal, straight_slack * extent.diagonal());
  const KORMPoint3D first = samples.written.front(), last = samples.written.back();
  const auto on_line = [&](double fraction) { return first + (last - first) * fraction; };
  bool straight = true;
  for (int i = 0; i <= intervals && straight; ++i)
    straight = samples.written[i].DistanceTo(on_line(double(i) / intervals)) <= tolerance;
  const Gk_BiLinMap from_file = to_iges.inverse();
  for (int i = 0; i < intervals && straight; ++i) {
    const double fraction = (i + 0.5) / intervals;
    straight = meets(surface, from_file, stretch, stretch.domain.at(fraction), on_line(fraction), trace.farthest_off);
  }
  if (straight) return parameter_segment({first.x, first.y}, {last.x, last.y}, stretch.domain);

  const KORMBSplineDef3D spline = refine(surface, stretch, std::move(samples), trace.farthest_off);
  if (!spline.isDefined()) return {};
  iges_126_data data = iges_spline_like(spline, stretch.domain, [](const KORMPoint3D& point) { return point; });
  data.planar = true;
  data.normal = {0, 0, 1};
  return make_handle<iges_bsplinecrv_126>(std::move(data));
}

bool follows(const TracedSurface& surface, const Stretch& stretch, const iges_curveHandle& curve, int intervals,
             double slack) {
  const Gk_BiLinMap from_file = surface.to_iges().inverse();
  const IGES_PCurveTag pcurve(curve);
  for (int i = 0; i <= intervals; ++i) {
    const double t = stretch.domain.at(double(i) / intervals);
    const KORMPoint2D uv = from_file.apply(pcurve.eval(t));
    const KORMPoint3D point = stretch.curve->eval(t);
    if (!surface.within_range(uv) ||
        surface.surface().eval(uv).DistanceTo(point) > std::max(source_slack * (1 + point.Length()), slack))
      return false;
  }
  return true;
}

}  // namespace kriges
