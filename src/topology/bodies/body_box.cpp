// A body's box holds its faces, its edges and its points. An edge is bounded by its curve, a face also by its surface
// over the face's stretch of parameters, since the surface may bulge beyond the edges that bound it.

#include "topology/bodies/body_tag.h"

#include <algorithm>
#include <array>
#include <cmath>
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
  if (has_pcurves(face)) return add_span(*face.surface(), span_of_pcurves(face), box);
  const std::array<std::vector<Gk_Domain>, 2> stretches = stretches_of_edges(face);
  for (const Gk_Domain& u : stretches[0])
    for (const Gk_Domain& v : stretches[1]) add_span(*face.surface(), Gk_Span(u, v), box);
}

void add_faces(const KORMDynamicArray<IGES_FaceTagHandle>& faces, KORMBox3D& box) {
  for (const IGES_FaceTagHandle& face : faces) {
    add_surface_of(*face, box);
    for (const IGES_EdgeTagHandle& edge : face->edges()) add_edge(*edge, box);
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
