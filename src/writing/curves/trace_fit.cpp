#include "writing/curves/trace_fit.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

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

// The framework's parameters of a stretch's point, and whether the surface there meets the point as closely as a fit
// must.
struct Image {
  KORMPoint2D uv;
  bool meets = true;
};

// The stretch at `t`, found by a walk from `reference` and next to it across a seam; at a pole, where the parameter
// along it means nothing, with `reference`'s. A fit must meet it within its slack, or as far as the stretch lies off
// the surface at its samples, `off`.
Image image(const TracedSurface& surface, const Stretch& stretch, double t, const KORMPoint2D& reference,
            double off = 0) {
  const KORMPoint3D point = stretch.curve->eval(t);
  Location found = surface.locate(point, reference);
  if (const Gk_SurfacePole* pole = surface.pole_at(point)) {
    const int free = pole->constant_v ? 0 : 1;
    found.uv[free] = reference[free];
  }
  return {surface.next_to(found.uv, reference), found.off <= fit_slack * (1 + point.Length()) + off};
}

KORMPoint3D flat(const KORMPoint2D& uv) { return KORMPoint3D(uv.x, uv.y, 0); }

// Whether the surface at `written`, a point of the file's parameters, meets the stretch at `t` within `slack`, or as
// far as the stretch lies off the surface at its samples, `off`. Where `written` lies on a line of the surface, the
// line's curve is the surface there, as exactly and at a fraction of the cost.
bool meets(const TracedSurface& surface, const Gk_BiLinMap& from_file, const Stretch& stretch, double t,
           const KORMPoint3D& written, double off, const SurfaceLine* along = nullptr) {
  const KORMPoint3D point = stretch.curve->eval(t);
  const KORMPoint2D uv = from_file.apply({written.x, written.y});
  const KORMPoint3D there = along ? surface.on(*along, uv[1 - along->held]) : surface.surface().eval(uv);
  return there.DistanceTo(point) <= fit_slack * (1 + point.Length()) + off;
}

// How fast the trace of the stretch runs at `t`, in the file's parameters, where the framework's parameters there are
// `uv`; none at a pole, where they do not follow the curve.
std::optional<KORMPoint3D> pace_of(const TracedSurface& surface, const Stretch& stretch, double t,
                                   const KORMPoint2D& uv) {
  KORMCurveDerivatives3D jet(1);
  const KORMPoint3D point = stretch.curve->eval(t, &jet);
  if (surface.pole_at(point)) return std::nullopt;
  const KORMPoint2D pace = surface.pace(uv, jet.derivative(1));
  const KORMPoint2D written = surface.to_iges().apply(uv + pace) - surface.to_iges().apply(uv);
  if (!written.IsFinite() || (pace.x == 0 && pace.y == 0)) return std::nullopt;
  return flat(written);
}

// The cubic through `points` at ascending `parameters`, with the tangents at its ends where they are known: from the
// points alone the ends are followed less closely than the middle.
KORMBSplineDef3D cubic_through(std::span<const double> parameters, std::span<const KORMPoint3D> points,
                               const std::optional<KORMPoint3D>& start, const std::optional<KORMPoint3D>& end) {
  if (parameters.size() < 2) return {};
  std::vector<double> knots(2, parameters.front());
  knots.insert(knots.end(), parameters.begin(), parameters.end());
  knots.insert(knots.end(), 2, parameters.back());
  KORMPolygonWeight3D polygon;
  for (const KORMPoint3D& point : points) polygon.emplace_back(point, 1, false);
  polygon.insertAt(1, KORMWeightPoint3D(start.value_or(KORMPoint3D()), 1, false));
  polygon.insertAt(polygon.count() - 1, KORMWeightPoint3D(end.value_or(KORMPoint3D()), 1, false));
  Gk_Partition partition(3);
  partition.assign(std::move(knots));
  KORMBInterpWeightPoint3D interpolator(partition, polygon, start.has_value(), end.has_value());
  interpolator.computeBeginTangent();
  interpolator.computeEndTangent();
  interpolator.fixTangents();
  return interpolator.bspline();
}

// The samples of a fit, each with the framework's parameters that it was found at, from which a sample between two of
// them is walked to.
struct Samples {
  std::vector<double> places;
  std::vector<KORMPoint2D> uv;
  std::vector<KORMPoint3D> written;  // in the file's parameters, flat
};

// The cubic through every sample, in the file's parameters. Midway between each two the surface at the cubic meets the
// stretch within the fit's slack, or as far as the stretch lies off the surface at its samples, `off`; where not, the
// point there is walked to and becomes a sample too. Every point found is a sample of the cubic, and the test costs no
// walk. Undefined where the samples grow past the most a fit takes, or an interval past the narrowest: the curve then
// jumps, as across a seam, or leaves the surface.
KORMBSplineDef3D refine(const TracedSurface& surface, const Stretch& stretch, Samples samples, double off) {
  const double narrowest = std::max(100 * Gk_Def::FuzzKnot, stretch.domain.length() * narrowest_fit_interval);
  const Gk_BiLinMap from_file = surface.to_iges().inverse();
  const std::optional<KORMPoint3D> start = pace_of(surface, stretch, samples.places.front(), samples.uv.front());
  const std::optional<KORMPoint3D> end = pace_of(surface, stretch, samples.places.back(), samples.uv.back());
  for (;;) {
    KORMBSCurveDef3D cubic(cubic_through(samples.places, samples.written, start, end));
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
        // Where the stretch leaves the surface no fit meets it, however many points it takes.
        const Image found = image(surface, stretch, t, (samples.uv[i - 1] + samples.uv[i]) / 2, off);
        if (!found.meets) return {};
        finer.places.push_back(t);
        finer.uv.push_back(found.uv);
        finer.written.push_back(flat(surface.to_iges().apply(finer.uv.back())));
      }
      keep(i);
    }
    if (finer.places.size() == samples.places.size()) return std::move(cubic.getData());
    samples = std::move(finer);
  }
}

// Where within `domain` a stretch's curve is made of pieces, as a circle of arcs is: a trace may turn there more
// sharply than a cubic follows, so each piece is fitted alone.
std::vector<double> breaks_of(const Stretch& stretch) {
  struct Breaks final : KORMCurveCallback3D {
    using KORMCurveCallback3D::doCallback;
    void doCallback(const KORMBSCurveDef3D& spline) override {
      const Gk_Partition& knots = spline.getData().knots();
      const int count = knots.n_brk();
      found.reserve(found.size() + count);
      for (int i = 0; i < count; ++i) found.push_back(knots.brk(i));
    }
    std::vector<double> found;
  } breaks;
  stretch.curve->traverse(&breaks);
  const Gk_LinMap to_stretch = breaks.paramMap();
  std::vector<double> inside;
  inside.reserve(breaks.found.size());
  const double slack = narrowest_fit_interval * stretch.domain.length();
  for (const double at : breaks.found) {
    const double t = to_stretch.apply(at);
    if (t > stretch.domain.low() + slack && t < stretch.domain.high() - slack) inside.push_back(t);
  }
  std::sort(inside.begin(), inside.end());
  return inside;
}

// Calls `visit` with each line along which the surface is made of patches that a trace crosses between two of its
// values `a` and `b` of the framework's parameter `direction`, at the turn of the line that lies between them.
template <class Visit>
void for_each_knot_line_crossed(const TracedSurface& surface, int direction, double a, double b, Visit&& visit) {
  const double period = surface.repeat(direction);
  for (const double line : surface.knot_lines(direction)) {
    const double at = period > 0 ? next_to(line, (a + b) / 2, period) : line;
    if ((at - a) * (at - b) < 0) visit(at);
  }
}

// Where between its samples a trace crosses a line along which the surface is made of patches, found by secant steps
// from the samples on either side.
std::vector<double> crossings_of(const TracedSurface& surface, const Stretch& stretch, const Samples& samples) {
  std::vector<double> crossings;
  for (int direction = 0; direction < 2; ++direction) {
    for (std::size_t i = 1; i < samples.places.size(); ++i) {
      const double a = samples.uv[i - 1][direction], b = samples.uv[i][direction];
      for_each_knot_line_crossed(surface, direction, a, b, [&](double at) {
        double t0 = samples.places[i - 1], t1 = samples.places[i], f0 = a - at, f1 = b - at;
        for (int step = 0; step < crossing_steps && std::abs(f1) > crossing_slack * (1 + std::abs(at)) && f1 != f0;
             ++step) {
          const double t = std::clamp(t1 - f1 * (t1 - t0) / (f1 - f0), samples.places[i - 1], samples.places[i]);
          const KORMPoint2D reference =
              samples.uv[i - 1] + (samples.uv[i] - samples.uv[i - 1]) *
                                      ((t - samples.places[i - 1]) / (samples.places[i] - samples.places[i - 1]));
          t0 = t1;
          f0 = f1;
          t1 = t;
          f1 = image(surface, stretch, t, reference).uv[direction] - at;
        }
        crossings.push_back(t1);
      });
    }
  }
  return crossings;
}

// The samples from `from` to `to`, with a sample at each end, walked to where there is none, and one between where
// there would be none.
Samples piece_of(const TracedSurface& surface, const Stretch& stretch, const Samples& samples, double from, double to) {
  Samples piece;
  const auto add = [&](double t, const KORMPoint2D& reference) {
    piece.places.push_back(t);
    piece.uv.push_back(image(surface, stretch, t, reference).uv);
    piece.written.push_back(flat(surface.to_iges().apply(piece.uv.back())));
  };
  const auto near = [&](double t) {
    const auto after = std::lower_bound(samples.places.begin(), samples.places.end(), t);
    const std::size_t i = std::min<std::size_t>(after - samples.places.begin(), samples.places.size() - 1);
    return i == 0 ? samples.uv[0] : (samples.uv[i - 1] + samples.uv[i]) / 2;
  };
  const double slack = narrowest_fit_interval * stretch.domain.length();
  for (std::size_t i = 0; i < samples.places.size(); ++i) {
    const double t = samples.places[i];
    if (t < from - slack || t > to + slack) continue;
    if (piece.places.empty() && t > from + slack) add(from, near(from));
    piece.places.push_back(t);
    piece.uv.push_back(samples.uv[i]);
    piece.written.push_back(samples.written[i]);
  }
  if (piece.places.empty() || piece.places.back() < to - slack) add(to, near(to));
  if (piece.places.size() == 2) {
    Samples ends = std::move(piece);
    piece = {};
    for (int i = 0; i < 2; ++i) {
      piece.places.push_back(ends.places[i]);
      piece.uv.push_back(ends.uv[i]);
      piece.written.push_back(ends.written[i]);
      if (i == 0) add((from + to) / 2, (ends.uv[0] + ends.uv[1]) / 2);
    }
  }
  return piece;
}

// Cubics over consecutive pieces as one, meeting where they join.
KORMBSplineDef3D joined(const std::vector<KORMBSplineDef3D>& pieces) {
  std::vector<double> knots;
  KORMPolygonWeight3D polygon;
  for (const KORMBSplineDef3D& piece : pieces) {
    const std::span<const double> own = piece.knots().values();
    knots.insert(knots.end(), own.begin() + (knots.empty() ? 0 : 3), own.end());
    bool first = true;
    for (const KORMWeightPoint3D& point : piece.controlPoints()) {
      if (!(first && polygon.count() > 0)) polygon.emplace_back(point.GetCoords(), 1, false);
      first = false;
    }
  }
  return {Gk_Partition(3, knots, false), polygon, false};
}

// The rational 126 of degree 1 through `places` and, in the framework's parameters, `uv`, with a weight at each: a
// ratio of two linear functions between each two.
iges_curveHandle rational_polyline(const TracedSurface& surface, std::span<const double> places,
                                   std::span<const KORMPoint2D> uv, std::vector<double> weights) {
  const double heaviest = *std::max_element(weights.begin(), weights.end());
  for (double& weight : weights) weight /= heaviest;
  if (!std::all_of(weights.begin(), weights.end(), [](double weight) { return weight >= lightest_weight; })) return {};
  std::vector<double> knots;
  knots.reserve(places.size() + 2);
  knots.push_back(places.front());
  knots.insert(knots.end(), places.begin(), places.end());
  knots.push_back(places.back());
  std::vector<KORMPoint3D> points;
  points.reserve(uv.size());
  for (const KORMPoint2D& at : uv) points.push_back(flat(surface.to_iges().apply(at)));
  const bool even = std::all_of(weights.begin(), weights.end(), [](double weight) { return weight == 1; });
  return make_handle<iges_bsplinecrv_126>(iges_126_data{.degree = 1,
                                                        .planar = true,
                                                        .polynomial = even,
                                                        .knots = std::move(knots),
                                                        .weights = std::move(weights),
                                                        .control_points = PointList<iges_genpoint3>(std::move(points)),
                                                        .start = places.front(),
                                                        .end = places.back(),
                                                        .normal = {0, 0, 1}});
}

// Along a line of the surface a trace keeps one parameter, and the other runs with the curve as two rational
// parametrizations of one curve run with each other: between the curve's breaks and the surface's knot lines, as a
// ratio of two linear functions, which a rational spline of degree 1 carries exactly and in few numbers. An end and a
// sample, or a point walked to, fix each piece, and two points between them check it. Empty where they do not hold it,
// as where the curve only lies near the line, and the trace is then fitted point by point.
class LineFit {
 public:
  LineFit(const TracedSurface& surface, const Stretch& stretch, const StretchTrace& trace)
      : surface_(surface),
        stretch_(stretch),
        trace_(trace),
        line_(*trace.line),
        free_(1 - line_.held),
        intervals_(trace.intervals()),
        apart_(narrowest_fit_interval * stretch.domain.length()) {}

  iges_curveHandle fit(const std::vector<double>& breaks) const {
    const std::optional<std::vector<End>> ends = ends_of_pieces(breaks);
    if (!ends) return {};
    std::vector<double> places, weights;
    std::vector<KORMPoint2D> uv;
    places.reserve(ends->size());
    weights.reserve(ends->size());
    weights.push_back(1);
    uv.reserve(ends->size());
    for (std::size_t k = 0; k < ends->size(); ++k) {
      places.push_back((*ends)[k].t);
      uv.push_back(on_line((*ends)[k].at));
      if (k == 0) continue;
      const std::optional<double> ratio = ratio_of((*ends)[k - 1], (*ends)[k]);
      if (!ratio) return {};
      weights.push_back(weights.back() * *ratio);
    }
    // Each piece runs from one end to the other without turning back, and within the range where they are.
    if (!std::all_of(uv.begin(), uv.end(), [&](const KORMPoint2D& at) { return surface_.within_range(at); })) return {};
    return rational_polyline(surface_, places, uv, std::move(weights));
  }

 private:
  // A place on the stretch, and the line's free parameter there.
  struct End {
    double t = 0;
    double at = 0;
    auto operator<=>(const End&) const = default;
  };

  double place_of(int i) const { return stretch_.domain.at(double(i) / intervals_); }
  KORMPoint2D on_line(double at) const {
    KORMPoint2D uv;
    uv[free_] = at;
    uv[line_.held] = trace_.uv.front()[line_.held];
    return uv;
  }

  // The free parameter of the sample at `t`, if there is one.
  std::optional<double> sample_at(double t) const {
    const int i = static_cast<int>(std::lround((t - stretch_.domain.low()) / stretch_.domain.length() * intervals_));
    if (i < 0 || i > intervals_ || std::abs(place_of(i) - t) > apart_) return std::nullopt;
    return trace_.uv[i][free_];
  }
  // The free parameter at `t`, walked to along the line from where the samples put it.
  std::optional<double> walked(double t) const {
    const double at =
        std::clamp((t - stretch_.domain.low()) / stretch_.domain.length() * intervals_, 0.0, double(intervals_));
    const int i = std::min(static_cast<int>(at), intervals_ - 1);
    const KORMPoint2D near = on_line(trace_.uv[i][free_] + (trace_.uv[i + 1][free_] - trace_.uv[i][free_]) * (at - i));
    const auto found = surface_.invert_on(line_, stretch_.curve->eval(t), near);
    if (!found) return std::nullopt;
    return next_to(found->first[free_], near[free_], surface_.repeat(free_));
  }

  // The ends of the pieces in order: the stretch's, its curve's breaks, and where it crosses the surface's knot lines,
  // walked to along the curve from between the samples on either side.
  std::optional<std::vector<End>> ends_of_pieces(const std::vector<double>& breaks) const {
    std::vector<End> ends;
    ends.reserve(2 + breaks.size() + surface_.knot_lines(free_).size());
    ends = {{stretch_.domain.low(), trace_.uv.front()[free_]}, {stretch_.domain.high(), trace_.uv.back()[free_]}};
    for (const double t : breaks) {
      std::optional<double> at = sample_at(t);
      if (!at) at = walked(t);
      if (!at) return std::nullopt;
      ends.push_back({t, *at});
    }
    bool reached = true;
    for (int i = 1; i <= intervals_ && reached; ++i) {
      const double a = trace_.uv[i - 1][free_], b = trace_.uv[i][free_];
      for_each_knot_line_crossed(surface_, free_, a, b, [&](double at) {
        const KORMPoint3D on_surface = surface_.on(line_, at);
        const double guess = place_of(i - 1) + (place_of(i) - place_of(i - 1)) * (at - a) / (b - a);
        const WalkEnd crossing = walk_to(*stretch_.curve, on_surface, guess, Gk_Domain(place_of(i - 1), place_of(i)));
        reached &= crossing.off <= surface_slack * (1 + on_surface.Length());
        ends.push_back({crossing.at, at});
      });
    }
    if (!reached) return std::nullopt;
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end(), [&](const End& a, const End& b) { return b.t - a.t <= apart_; }),
               ends.end());
    return ends;
  }

  // The ratio of the weights at the ends of a piece, fixed by a sample inside it, or else by the point at its middle,
  // and checked halfway to either end; none where the ratio of two linear functions does not hold the curve there.
  std::optional<double> ratio_of(const End& from, const End& to) const {
    double tm = (from.t + to.t) / 2;
    std::optional<double> um;
    for (int i = 1; i < intervals_ && !um; ++i)
      if (place_of(i) > from.t + apart_ && place_of(i) < to.t - apart_) {
        tm = place_of(i);
        um = trace_.uv[i][free_];
      }
    if (!um) um = walked(tm);
    if (!um) return std::nullopt;
    const double s = (tm - from.t) / (to.t - from.t);
    const double ratio = (1 - s) * (*um - from.at) / (s * (to.at - *um));
    if (!(ratio > 0) || !std::isfinite(ratio)) return std::nullopt;
    const auto on_piece = [&](double t) {
      const double r = (t - from.t) / (to.t - from.t);
      return ((1 - r) * from.at + ratio * r * to.at) / ((1 - r) + ratio * r);
    };
    for (const double t : {(from.t + tm) / 2, (tm + to.t) / 2})
      if (!holds(t, on_piece(t))) return std::nullopt;
    return ratio;
  }

  // Whether the line at `at` meets the stretch at `t`: the line is the surface along it, as exactly and at a fraction
  // of the cost.
  bool holds(double t, double at) const {
    const KORMPoint3D point = stretch_.curve->eval(t);
    return surface_.on(line_, at).DistanceTo(point) <= fit_slack * (1 + point.Length()) + trace_.farthest_off;
  }

  const TracedSurface& surface_;
  const Stretch& stretch_;
  const StretchTrace& trace_;
  const SurfaceLine& line_;
  const int free_;
  const int intervals_;
  const double apart_;  // places closer than this are one
};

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

FittedTrace fit(const TracedSurface& surface, const Stretch& stretch, const StretchTrace& trace) {
  const Gk_BiLinMap& to_iges = surface.to_iges();
  // A trace foreseen sample by sample is straight and runs evenly with its curve: it lies within the range where its
  // ends do.
  const auto ends_within = [&] {
    return surface.within_range(trace.uv.front()) && surface.within_range(trace.uv.back());
  };
  if (trace.foreseen)
    return {parameter_segment(to_iges.apply(trace.uv.front()), to_iges.apply(trace.uv.back()), stretch.domain),
            ends_within()};
  const int intervals = trace.intervals();
  Samples samples;
  samples.places.reserve(intervals + 1);
  samples.uv.reserve(intervals + 1);
  samples.written.reserve(intervals + 1);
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
    straight = meets(surface, from_file, stretch, stretch.domain.at(fraction), on_line(fraction), trace.farthest_off,
                     trace.line ? &*trace.line : nullptr);
  }
  // Checked midway between each two samples, the line holds the curve as closely as any fit does.
  if (straight) return {parameter_segment({first.x, first.y}, {last.x, last.y}, stretch.domain), ends_within()};

  std::vector<double> ends = breaks_of(stretch);
  if (trace.line)
    if (iges_curveHandle along = LineFit(surface, stretch, trace).fit(ends)) return {along, true};
  const std::vector<double> crossings = crossings_of(surface, stretch, samples);
  ends.insert(ends.end(), crossings.begin(), crossings.end());
  std::sort(ends.begin(), ends.end());
  const double apart = narrowest_fit_interval * stretch.domain.length();
  ends.erase(std::unique(ends.begin(), ends.end(), [&](double a, double b) { return b - a <= apart; }), ends.end());
  while (!ends.empty() && ends.front() <= stretch.domain.low() + apart) ends.erase(ends.begin());
  while (!ends.empty() && ends.back() >= stretch.domain.high() - apart) ends.pop_back();
  ends.insert(ends.begin(), stretch.domain.low());
  ends.push_back(stretch.domain.high());
  std::vector<KORMBSplineDef3D> pieces;
  for (std::size_t i = 1; i < ends.size(); ++i) {
    pieces.push_back(
        refine(surface, stretch, piece_of(surface, stretch, samples, ends[i - 1], ends[i]), trace.farthest_off));
    if (!pieces.back().isDefined()) return {};
  }
  const KORMBSplineDef3D spline = pieces.size() == 1 ? pieces.front() : joined(pieces);
  if (!spline.isDefined()) return {};
  iges_126_data data = iges_spline_like(spline, stretch.domain, [](const KORMPoint3D& point) { return point; });
  data.planar = true;
  data.normal = {0, 0, 1};
  return {make_handle<iges_bsplinecrv_126>(std::move(data))};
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
