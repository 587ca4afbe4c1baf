// A body's box holds its faces, its edges and its points. An edge is bounded by its curve, a face also by its surface
// over the face's stretch of parameters, since the surface may bulge beyond the edges that bound it.

#include "topology/bodies/body_tag.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "korm/base/hash_map.h"
#include "topology/bodies/sheet_body.h"
#include "topology/coedge_tag.h"
#include "topology/face_tag.h"
#include "topology/parameter_box.h"

namespace {

// Where an edge's points are looked for on its face's surface.
constexpr int samples_per_edge = 32;
// Of a period: the widest stretch of an edge along a seam.
constexpr double seam_slack = 1e-6;
// Of the diagonal of a surface's stretch: how far its box may reach beyond the surface.
constexpr double box_slack = 2e-3;
// Halvings of a surface's stretch each way, to box it closely.
constexpr int most_splits = 5;
// Where each coedge of a face's loops is followed in parameter space, at least and at most.
constexpr int fewest_samples = 16, most_samples = 256;
// Of the diagonal of a face's stretch in parameter space: how far apart the ends of its coedges may meet.
constexpr double outline_gap = 1e-3;
// Of the most that a face's loops stray from their chords midway between samples: how far they may stray anywhere.
constexpr double stray_margin = 2;
// Halvings of a face's stretch each way, to follow its loops.
constexpr int deepest_split = 8;

void add_edge(const IGES_EdgeTag& edge, KORMBox3D& box) {
  KORMBox3D curve_box;
  if (edge.GetBoundingBox(curve_box).IsSuccess()) box.add(curve_box);
  for (const IGES_VertexTag* vertex : {edge.start_vertex(), edge.end_vertex()})
    if (vertex && vertex->point()) box.add(*vertex->point());
}

bool has_pcurves(const IGES_FaceTag& face) {
  bool any = false;
  for (const IGES_LoopTagHandle& loop : face.loops())
    for (const IGES_CoedgeTagHandle& coedge : loop->coedges()) {
      if (!coedge->lies_on_surface()) return false;
      any = true;
    }
  return any;
}

Gk_Span span_of_pcurves(const IGES_FaceTag& face) {
  KORMBox2D covered;
  for (const IGES_LoopTagHandle& loop : face.loops())
    for (const IGES_CoedgeTagHandle& coedge : loop->coedges()) {
      KORMBox2D box;
      if (coedge->pcurve()->GetBoundingBox(coedge->getPcrvDomain(), box).IsSuccess()) covered.add(box);
    }
  return covered.isEmpty() ? Gk_Span() : Gk_Span(covered.low(), covered.high());
}

// The loops of a face in parameter space, each coedge's curve as a chain of chords between its samples, and how far
// the curves stray from their chords each way, at most.
struct Outline {
  std::vector<std::pair<KORMPoint2D, KORMPoint2D>> chords;
  KORMPoint2D stray;
};

// Each end of a coedge's curve meets an end of another, or the curve's own other end, within `gap`.
bool closes(const std::vector<std::pair<KORMPoint2D, KORMPoint2D>>& ends, double gap) {
  const auto met = [&](const KORMPoint2D& end, std::size_t own) {
    for (std::size_t other = 0; other < ends.size(); ++other) {
      if (other != own && (ends[other].first.DistanceTo(end) <= gap || ends[other].second.DistanceTo(end) <= gap))
        return true;
    }
    return ends[own].first.DistanceTo(ends[own].second) <= gap;
  };
  for (std::size_t i = 0; i < ends.size(); ++i)
    if (!met(ends[i].first, i) || !met(ends[i].second, i)) return false;
  return true;
}

// Where a coedge runs in its face's parameters, at a fraction of its way.
using Follow = std::function<KORMPoint2D(const IGES_CoedgeTag&, double)>;

KORMPoint2D along_pcurve(const IGES_CoedgeTag& coedge, double fraction) {
  return coedge.pcurve()->eval(coedge.getPcrvDomain().at(fraction));
}

// None where a loop does not close in parameter space, as one that crosses a seam does: its inside is not told.
std::optional<Outline> outline_of(const IGES_FaceTag& face, const Gk_Span& span, const Follow& follow, int samples) {
  const double gap = outline_gap * std::hypot(span.u().length(), span.v().length());
  Outline outline;
  for (const IGES_LoopTagHandle& loop : face.loops()) {
    std::vector<std::pair<KORMPoint2D, KORMPoint2D>> ends;
    for (const IGES_CoedgeTagHandle& coedge : loop->coedges()) {
      KORMPoint2D last = follow(*coedge, 0);
      if (!last.IsFinite()) return std::nullopt;
      const KORMPoint2D first = last;
      for (int i = 1; i <= samples; ++i) {
        const KORMPoint2D next = follow(*coedge, double(i) / samples);
        const KORMPoint2D between = follow(*coedge, (i - 0.5) / samples) - (last + next) / 2;
        if (!next.IsFinite() || !between.IsFinite()) return std::nullopt;
        outline.chords.emplace_back(last, next);
        outline.stray = {std::max(outline.stray.x, std::abs(between.x)),
                         std::max(outline.stray.y, std::abs(between.y))};
        last = next;
      }
      ends.emplace_back(first, last);
    }
    if (!closes(ends, gap)) return std::nullopt;
  }
  return outline;
}

// Whether the chord from `a` to `b` meets the span: the part of it within the span's u range, clipped, meets its v
// range.
bool meets(const KORMPoint2D& a, const KORMPoint2D& b, const Gk_Span& span) {
  double from = 0, to = 1;
  const double starts[] = {a.x, a.y}, moves[] = {b.x - a.x, b.y - a.y};
  const Gk_Domain* ranges[] = {&span.u(), &span.v()};
  for (int axis = 0; axis < 2; ++axis) {
    const double low = ranges[axis]->low(), high = ranges[axis]->high();
    if (moves[axis] == 0) {
      if (starts[axis] < low || starts[axis] > high) return false;
      continue;
    }
    double enter = (low - starts[axis]) / moves[axis], leave = (high - starts[axis]) / moves[axis];
    if (enter > leave) std::swap(enter, leave);
    from = std::max(from, enter);
    to = std::min(to, leave);
    if (from > to) return false;
  }
  return true;
}

enum class Cover { none, all, part };

// How much of a span the face covers. A loop's chords miss its curves' bulges between samples: a span that they pass
// within `margin` of counts as crossed.
Cover cover_of(const Outline& outline, const Gk_Span& span, const KORMPoint2D& margin) {
  const Gk_Span widened(Gk_Domain(span.u().low() - margin.x, span.u().high() + margin.x),
                        Gk_Domain(span.v().low() - margin.y, span.v().high() + margin.y));
  const KORMPoint2D middle = span.middle();
  bool inside = false;
  for (const auto& [a, b] : outline.chords) {
    if (meets(a, b, widened)) return Cover::part;
    // A ray from the middle towards +u crosses the loops an odd number of times from inside.
    if ((a.y > middle.y) != (b.y > middle.y) && middle.x < a.x + (middle.y - a.y) / (b.y - a.y) * (b.x - a.x))
      inside = !inside;
  }
  return inside ? Cover::all : Cover::none;
}

// Each of the framework's parameters of a surface closes after its period, or 0: that of its principal range, or where
// the framework leaves the range open, that of the file's parameter that it follows.
std::array<double, 2> periods_of(const IGES_SurfaceTag& surface) {
  const kriges::ParameterChart chart = kriges::chart_of(surface);
  const Gk_BiLinMap to_kernel = kriges::to_kernel_parameters(surface);
  const Gk_LinMapExt parts[] = {to_kernel.first(), to_kernel.second()};
  const Gk_Domain ranges[] = {surface.uPrincipalRange(), surface.vPrincipalRange()};
  std::array<double, 2> periods{};
  for (int direction = 0; direction < 2; ++direction) {
    const kriges::ChartAxis& axis = chart.axis(parts[direction].readsU() ? 0 : 1);
    periods[direction] = ranges[direction].isPeriodic() ? ranges[direction].length()
                         : axis.closes()                ? axis.period * std::abs(parts[direction].map().scale())
                                                        : 0;
  }
  return periods;
}

// The least stretch of a closed parameter that holds all of `arcs`, each of which runs on from its low end, and that
// starts within the period from `from`: the turn but for the widest gap between them.
Gk_Domain least_arc(std::vector<Gk_Domain> arcs, double period, double from) {
  const Gk_Domain whole(from, from + period);
  for (Gk_Domain& arc : arcs) {
    if (arc.length() >= period) return whole;
    const double start = arc.low() - period * std::floor((arc.low() - from) / period);
    arc = Gk_Domain(start, start + arc.length());
  }
  std::sort(arcs.begin(), arcs.end(), [](const Gk_Domain& a, const Gk_Domain& b) { return a.low() < b.low(); });
  // Between each arc and those before it; then round the turn, past the last arc back to the first.
  double reach = arcs.front().high(), widest = 0, start = arcs.front().low();
  for (std::size_t i = 1; i < arcs.size(); ++i) {
    if (arcs[i].low() - reach > widest) {
      widest = arcs[i].low() - reach;
      start = arcs[i].low();
    }
    reach = std::max(reach, arcs[i].high());
  }
  if (arcs.front().low() + period - reach > widest) {
    widest = arcs.front().low() + period - reach;
    start = arcs.front().low();
  }
  if (!(widest > 0)) return whole;
  return Gk_Domain(start, start + period - widest);
}

// How many times the face's loops run along each edge: twice along a seam.
KORMHashMap<const IGES_EdgeTag*, int> uses_of_edges(const IGES_FaceTag& face) {
  KORMHashMap<const IGES_EdgeTag*, int> uses;
  for (const IGES_LoopTagHandle& loop : face.loops())
    for (const IGES_CoedgeTagHandle& coedge : loop->coedges()) ++uses[coedge->edge()];
  return uses;
}

// The stretches of each parameter that a face covers, each within the principal range: a stretch across a seam comes
// in two. The points of the edges cannot tell where a face lies along a closed direction, since a seam is at either end
// of it, but each edge runs on unbroken across the seam: the face takes the least stretch that holds all of them, or
// the whole period where it runs along both sides of its seam.
std::array<std::vector<Gk_Domain>, 2> stretches_of_edges(const IGES_FaceTag& face) {
  const IGES_SurfaceTag& surface = *face.surface();
  const std::array<double, 2> periods = periods_of(surface);
  const Gk_Domain ranges[] = {surface.uPrincipalRange(), surface.vPrincipalRange()};
  const KORMHashMap<const IGES_EdgeTag*, int> uses = uses_of_edges(face);
  std::array<std::vector<Gk_Domain>, 2> arcs;
  std::array<Gk_Domain, 2> covered;
  bool whole[2] = {false, false};
  // At a pole the parameter along it means nothing: such a point counts only across the pole.
  const KORMDynamicArray<Gk_SurfacePole> poles = surface.getPoles();
  const auto free_at = [&](const KORMPoint3D& point) {
    for (const Gk_SurfacePole& pole : poles)
      if (point.IsWithinTolerance(pole.point, Gk_Def::FuzzPos)) return pole.constant_v ? 0 : 1;
    return -1;
  };
  const auto add_run = [&](const std::vector<KORMPoint3D>& points, bool on_both_sides) {
    std::array<Gk_Domain, 2> run;
    std::array<std::optional<double>, 2> last;
    for (const KORMPoint3D& point : points) {
      const KORMPoint2D uv = surface.invert(point);
      const int free = free_at(point);
      for (int direction = 0; direction < 2; ++direction) {
        if (direction == free) continue;
        const double period = periods[direction];
        const double at = uv[direction];
        last[direction] =
            period > 0 && last[direction] ? at + period * std::round((*last[direction] - at) / period) : at;
        run[direction].extend(*last[direction]);
      }
    }
    for (int direction = 0; direction < 2; ++direction) {
      if (run[direction].isEmpty()) continue;
      const double period = periods[direction];
      whole[direction] |= on_both_sides && period > 0 && run[direction].length() <= seam_slack * period;
      arcs[direction].push_back(run[direction]);
      covered[direction].extend(run[direction]);
    }
  };
  for (const IGES_EdgeTagHandle& edge : face.edges()) {
    std::vector<KORMPoint3D> points;
    if (const IGES_CurveTag* curve = edge->curve())
      for (int i = 0; i <= samples_per_edge; ++i)
        points.push_back(curve->eval(edge->getDomain().at(double(i) / samples_per_edge)));
    const int* used = uses.find(edge.get());
    add_run(points, used && *used > 1);
    for (const IGES_VertexTag* vertex : {edge->start_vertex(), edge->end_vertex()})
      if (vertex && vertex->point()) add_run({*vertex->point()}, false);
  }
  std::array<std::vector<Gk_Domain>, 2> stretches;
  for (int direction = 0; direction < 2; ++direction) {
    if (arcs[direction].empty()) return {};
    const double period = periods[direction];
    if (!(period > 0)) {
      stretches[direction] = {covered[direction]};
      continue;
    }
    const double from = ranges[direction].isFinite() ? ranges[direction].low() : 0;
    const Gk_Domain arc = whole[direction] ? Gk_Domain(from, from + period) : least_arc(arcs[direction], period, from);
    if (arc.high() <= from + period) {
      stretches[direction] = {arc};
    } else {
      stretches[direction] = {Gk_Domain(arc.low(), from + period), Gk_Domain(from, arc.high() - period)};
    }
  }
  return stretches;
}

// The box of the points of a span at its corners, the middles of its sides and its middle.
KORMBox3D box_of_points(const IGES_SurfaceTag& surface, const Gk_Span& span) {
  KORMBox3D points;
  for (const double u : {0.0, 0.5, 1.0})
    for (const double v : {0.0, 0.5, 1.0}) points.add(surface.eval(KORMPoint2D(span.u().at(u), span.v().at(v))));
  return points;
}

// How far the sides of `outer` lie beyond those of `inner` at most.
double excess(const KORMBox3D& outer, const KORMBox3D& inner) {
  double most = 0;
  for (int axis = 0; axis < 3; ++axis)
    most = std::max({most, inner.low()[axis] - outer.low()[axis], outer.high()[axis] - inner.high()[axis]});
  return most;
}

// A net holds its surface, but its control points may lie far beyond it. Over ever smaller pieces they close in on
// it: a piece is boxed by its net once that keeps within `slack` of the piece's own points.
void add_pieces(const IGES_SurfaceTag& surface, const Gk_Span& span, double slack, int splits, KORMBox3D& box) {
  KORMBox3D net;
  if (!surface.GetBoundingBox(span, net).IsSuccess()) return;
  if (splits == 0 || excess(net, box_of_points(surface, span)) <= slack) return box.add(net);
  const double u = span.u().middle(), v = span.v().middle();
  for (const Gk_Domain& u_half : {Gk_Domain(span.u().low(), u), Gk_Domain(u, span.u().high())})
    for (const Gk_Domain& v_half : {Gk_Domain(span.v().low(), v), Gk_Domain(v, span.v().high())})
      add_pieces(surface, Gk_Span(u_half, v_half), slack, splits - 1, box);
}

void add_span(const IGES_SurfaceTag& surface, const Gk_Span& span, KORMBox3D& box) {
  if (!span.u().isFinite() || !span.v().isFinite()) return;
  add_pieces(surface, span, box_slack * box_of_points(surface, span).diagonal(), most_splits, box);
}

// Of the pieces of a span, only those that the face covers in part or in all, and that reach beyond `box`: those it
// crosses are split again, down to a `depth` of `deepest_split`.
void add_covered(const IGES_SurfaceTag& surface, const Gk_Span& span, const Outline& outline, const KORMPoint2D& margin,
                 double slack, int depth, KORMBox3D& box) {
  const Cover cover = cover_of(outline, span, margin);
  if (cover == Cover::none) return;
  KORMBox3D net;
  if (!surface.GetBoundingBox(span, net).IsSuccess() || box.isContained(net)) return;
  if (cover == Cover::all) return add_pieces(surface, span, slack, std::max(0, most_splits - depth), box);
  if (depth == deepest_split) return box.add(net);
  const double u = span.u().middle(), v = span.v().middle();
  for (const Gk_Domain& u_half : {Gk_Domain(span.u().low(), u), Gk_Domain(u, span.u().high())})
    for (const Gk_Domain& v_half : {Gk_Domain(span.v().low(), v), Gk_Domain(v, span.v().high())})
      add_covered(surface, Gk_Span(u_half, v_half), outline, margin, slack, depth + 1, box);
}

// A face covers what its loops hold of `span`, which holds them, where they close in parameter space.
void add_outlined(const IGES_FaceTag& face, const Gk_Span& span, const Follow& follow, KORMBox3D& box) {
  const IGES_SurfaceTag& surface = *face.surface();
  if (!span.u().isFinite() || !span.v().isFinite()) return;
  // Samples enough that the loops stray from their chords by less than the least piece.
  const KORMPoint2D least(span.u().length() / (1 << deepest_split), span.v().length() / (1 << deepest_split));
  std::optional<Outline> outline;
  for (int samples = fewest_samples; samples <= most_samples; samples *= 2) {
    outline = outline_of(face, span, follow, samples);
    if (!outline || (outline->stray.x * stray_margin <= least.x && outline->stray.y * stray_margin <= least.y)) break;
  }
  if (!outline) return add_span(surface, span, box);
  add_covered(surface, span, *outline, outline->stray * stray_margin,
              box_slack * box_of_points(surface, span).diagonal(), 0, box);
}

// Where a coedge runs on its face's surface, found from its edge's points; none for an edge without a curve.
KORMPoint2D along_edge(const IGES_SurfaceTag& surface, const IGES_CoedgeTag& coedge, double fraction) {
  const IGES_EdgeTag& edge = *coedge.edge();
  if (!edge.curve()) return {std::nan(""), std::nan("")};
  return surface.invert(edge.curve()->eval(edge.getDomain().at(fraction)));
}

// The edges of a plane bound all of it.
bool edges_bound_surface(const IGES_FaceTag& face) {
  const Gk_BaseSurface3Handle surface = face.surface()->getGkSurface();
  if (surface->GetGkSurfaceType3() != Gk_SurfaceType3::Plane) return false;
  for (const IGES_EdgeTagHandle& edge : face.edges())
    if (!edge->curve()) return false;
  return true;
}

void add_surface_of(const IGES_FaceTag& face, KORMBox3D& box) {
  if (!face.surface() || !face.surface()->getGkSurface() || edges_bound_surface(face)) return;
  if (has_pcurves(face)) return add_outlined(face, span_of_pcurves(face), along_pcurve, box);
  const std::array<std::vector<Gk_Domain>, 2> stretches = stretches_of_edges(face);
  // On a surface that closes, the points of the edges tell the stretch along it but not where they lie in it.
  const std::array<double, 2> periods = periods_of(*face.surface());
  if (periods[0] == 0 && periods[1] == 0 && stretches[0].size() == 1 && stretches[1].size() == 1) {
    const auto along = [&](const IGES_CoedgeTag& coedge, double fraction) {
      return along_edge(*face.surface(), coedge, fraction);
    };
    return add_outlined(face, Gk_Span(stretches[0][0], stretches[1][0]), along, box);
  }
  for (const Gk_Domain& u : stretches[0])
    for (const Gk_Domain& v : stretches[1]) add_span(*face.surface(), Gk_Span(u, v), box);
}

void add_faces(const KORMDynamicArray<IGES_FaceTagHandle>& faces, KORMBox3D& box) {
  for (const IGES_FaceTagHandle& face : faces) {
    // The edges first: a piece of the surface that they already hold adds nothing.
    for (const IGES_EdgeTagHandle& edge : face->edges()) add_edge(*edge, box);
    add_surface_of(*face, box);
  }
}

}  // namespace

KORIResult IGES_BodyTag::GetBoundingBox(KORMBox3D& box) const {
  add_faces(getFaces(), box);
  add_faces(getTrimFaces(), box);
  for (const IGES_EdgeTagHandle& edge : getWireEdges()) add_edge(*edge, box);
  for (const IGES_VertexTagHandle& dot : getDotVertices())
    if (dot->point()) box.add(*dot->point());
  return KORIResult::Ok;
}
