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
#include "korm/geometry/visit.h"
#include "topology/bodies/sheet_body.h"
#include "topology/coedge_tag.h"
#include "topology/face_tag.h"
#include "topology/parameter_box.h"

namespace {

// Where an edge's points are looked for on its face's surface.
constexpr int samples_per_edge = 32;
// Of the distance from the origin: a walk from the point before it that ends no farther from a point than that one
// lay has found it; else the whole surface is searched.
constexpr double walk_slack = 1e-6;
// Of the box of a loop's way in parameter space: a way that encloses less runs along itself and back.
constexpr double enclosed_slack = 1e-9;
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

// Where a coedge runs at even steps of its way, in `2 samples` steps: the ends of its chords at the even ones, the
// middles between them at the odd ones. Each doubling of the samples keeps the points it has and follows the coedge
// only to the new middles, until its curve strays from its chords by no more than `most_stray` each way.
std::optional<std::vector<KORMPoint2D>> samples_of(const IGES_CoedgeTag& coedge, const Follow& follow,
                                                   const KORMPoint2D& most_stray, KORMPoint2D& stray) {
  std::vector<KORMPoint2D> points;
  for (int k = 0; k <= 2 * fewest_samples; ++k) points.push_back(follow(coedge, k / (2.0 * fewest_samples)));
  for (int samples = fewest_samples;; samples *= 2) {
    KORMPoint2D own;
    for (const KORMPoint2D& point : points)
      if (!point.IsFinite()) return std::nullopt;
    for (int i = 0; i < samples; ++i) {
      const KORMPoint2D between = points[2 * i + 1] - (points[2 * i] + points[2 * i + 2]) / 2;
      own = {std::max(own.x, std::abs(between.x)), std::max(own.y, std::abs(between.y))};
    }
    if ((own.x <= most_stray.x && own.y <= most_stray.y) || samples == most_samples) {
      stray = {std::max(stray.x, own.x), std::max(stray.y, own.y)};
      return points;
    }
    std::vector<KORMPoint2D> finer;
    for (int k = 0; k < 2 * samples; ++k) {
      finer.push_back(points[k]);
      finer.push_back(follow(coedge, (2 * k + 1) / (4.0 * samples)));
    }
    finer.push_back(points.back());
    points = std::move(finer);
  }
}

// None where a loop does not close in parameter space, as one that crosses a seam does: its inside is not told.
std::optional<Outline> outline_of(const IGES_FaceTag& face, const Gk_Span& span, const Follow& follow,
                                  const KORMPoint2D& most_stray) {
  const double gap = outline_gap * std::hypot(span.u().length(), span.v().length());
  Outline outline;
  for (const IGES_LoopTagHandle& loop : face.loops()) {
    std::vector<std::pair<KORMPoint2D, KORMPoint2D>> ends;
    for (const IGES_CoedgeTagHandle& coedge : loop->coedges()) {
      const std::optional<std::vector<KORMPoint2D>> points = samples_of(*coedge, follow, most_stray, outline.stray);
      if (!points) return std::nullopt;
      for (std::size_t k = 0; k + 2 < points->size(); k += 2)
        outline.chords.emplace_back((*points)[k], (*points)[k + 2]);
      ends.emplace_back(points->front(), points->back());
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

// Finds the parameters of points one after another along a curve: each where a walk from the one before it ends,
// which costs far less than a search of the whole surface, unless the walk ends farther from its point than the one
// before it lay and so may have stopped short.
class Walker {
 public:
  explicit Walker(const Gk_BaseSurface3& surface) : surface_(surface) {}

  KORMPoint2D find(const KORMPoint3D& point) {
    KORMPoint2D uv;
    double off = HUGE_VAL;
    if (last_) {
      uv = surface_.invertNewton(point, *last_);
      off = surface_.eval(uv).DistanceTo(point);
    }
    if (!(off <= last_off_ + walk_slack * (1 + point.Length()))) {
      uv = surface_.invert(point);
      off = surface_.eval(uv).DistanceTo(point);
    }
    last_ = uv;
    last_off_ = off;
    return uv;
  }
  // The next point lies elsewhere.
  void restart() { last_.reset(); }

 private:
  const Gk_BaseSurface3& surface_;
  std::optional<KORMPoint2D> last_;
  double last_off_ = 0;
};

// A loop's way round the framework's parameters, from its edges' points in the loop's order, each walked to from the
// one before it and next to it across a seam. A point at a pole takes the parameter along the pole from the point
// before it, since there that parameter means nothing: the way runs along the pole from where one edge reaches it to
// where the next leaves it.
struct LoopWay {
  std::vector<KORMPoint2D> path;
  std::array<int, 2> turns{};  // whole periods that the way goes round along each parameter
  double area = 0;             // that the path encloses, counterclockwise positive, where it goes round neither
  bool runs_back = false;      // along itself, enclosing nothing, as along a seam and back
};

LoopWay way_of(const IGES_LoopTag& loop, const IGES_SurfaceTag& surface, const std::array<double, 2>& periods,
               const KORMDynamicArray<Gk_SurfacePole>& poles) {
  const auto free_at = [&](const KORMPoint3D& point) {
    for (const Gk_SurfacePole& pole : poles)
      if (point.IsWithinTolerance(pole.point, Gk_Def::FuzzPos)) return pole.constant_v ? 0 : 1;
    return -1;
  };
  LoopWay way;
  std::vector<int> free;
  Walker walker(*surface.getGkSurface());
  const auto add = [&](const KORMPoint3D& point) {
    KORMPoint2D uv = walker.find(point);
    free.push_back(free_at(point));
    if (!way.path.empty())
      for (int direction = 0; direction < 2; ++direction) {
        const double period = periods[direction], before = way.path.back()[direction];
        uv[direction] = direction == free.back() ? before
                        : period > 0 ? uv[direction] + period * std::round((before - uv[direction]) / period)
                                     : uv[direction];
      }
    way.path.push_back(uv);
  };
  for (const IGES_CoedgeTagHandle& coedge : loop.coedges()) {
    const IGES_EdgeTag* edge = coedge->edge();
    if (!edge) continue;
    if (const IGES_CurveTag* curve = edge->curve()) {
      for (int i = 0; i <= samples_per_edge; ++i) {
        const double fraction = double(i) / samples_per_edge;
        add(curve->eval(edge->getDomain().at(coedge->isForward() ? fraction : 1 - fraction)));
      }
    } else if (const IGES_VertexTag* vertex = edge->start_vertex(); vertex && vertex->point()) {
      add(*vertex->point());
    }
  }
  // Points at a pole before the first that is not take its parameter along the pole.
  const auto placed = std::find(free.begin(), free.end(), -1);
  if (placed == free.end()) return way;
  for (std::size_t i = placed - free.begin(); i-- > 0;) way.path[i][free[i]] = way.path[i + 1][free[i]];
  for (int direction = 0; direction < 2; ++direction)
    if (periods[direction] > 0)
      way.turns[direction] =
          int(std::round((way.path.back()[direction] - way.path.front()[direction]) / periods[direction]));
  for (std::size_t i = 0; i < way.path.size(); ++i) {
    const KORMPoint2D& p = way.path[i];
    const KORMPoint2D& q = way.path[(i + 1) % way.path.size()];
    way.area += (p.x * q.y - q.x * p.y) / 2;
  }
  KORMBox2D extent;
  for (const KORMPoint2D& uv : way.path) extent.add(uv);
  const KORMPoint2D size = extent.high() - extent.low();
  way.runs_back = std::abs(way.area) <= enclosed_slack * size.x * size.y + Gk_Def::FuzzReal;
  return way;
}

// The stretch of a parameter from `low` to `high`, which may run past the end of a period, in principal pieces: two
// where it crosses the seam, the whole period where it covers one.
std::vector<Gk_Domain> principal_pieces(double low, double high, double period, const Gk_Domain& range) {
  if (!(period > 0)) return {Gk_Domain(low, high)};
  const double from = range.isFinite() ? range.low() : 0;
  if (high - low >= period * (1 - seam_slack)) return {Gk_Domain(from, from + period)};
  const double start = low - period * std::floor((low - from) / period), end = start + (high - low);
  if (end <= from + period) return {Gk_Domain(start, end)};
  return {Gk_Domain(start, from + period), Gk_Domain(from, end - period)};
}

// A way that runs on along the other parameter bounds the face across this one, from `low` to `high`: the face lies
// above it where it runs on along u, below it where it runs on along v, on its left.
struct Bound {
  double low, high;
  int side;  // +1: the face lies above the bound along this parameter; -1: below it
};

// What the ways of a face's loops say of it along one parameter.
struct Across {
  bool goes_round = false;    // some way goes round along it: the face covers the whole period
  std::vector<Bound> bounds;  // the ways that go round along the other parameter
  std::vector<std::pair<double, double>>
      outer;  // the extents of the ways that go round along neither and hold the face
};

Across across(const std::vector<LoopWay>& ways, int direction, double facing) {
  const int other = 1 - direction;
  Across seen;
  for (const LoopWay& way : ways) {
    const auto [low, high] =
        std::minmax_element(way.path.begin(), way.path.end(),
                            [&](const KORMPoint2D& p, const KORMPoint2D& q) { return p[direction] < q[direction]; });
    const std::pair extent((*low)[direction], (*high)[direction]);
    seen.goes_round |= way.turns[direction] != 0;
    if (way.turns[other] != 0) {
      const int side = (way.turns[other] > 0 ? 1 : -1) * (direction == 1 ? 1 : -1) * int(facing);
      seen.bounds.push_back({extent.first, extent.second, side});
    } else if (way.turns[direction] == 0 && way.area * facing > 0 && !way.runs_back) {
      seen.outer.push_back(extent);
    }
  }
  return seen;
}

// The whole of a parameter: a period from the start of its range, or its range; nothing where it has no bounds.
std::vector<Gk_Domain> whole_of(double period, const Gk_Domain& range) {
  const double from = range.isFinite() ? range.low() : 0;
  if (period > 0) return {Gk_Domain(from, from + period)};
  if (range.isFinite()) return {range};
  return {};
}

// How far the face reaches from the bound `from`: to the nearest bound that has the face on the other side, along a
// period the first turn of it past `from`. Nothing where no bound faces it.
std::optional<double> reach_from(const Bound& from, const std::vector<Bound>& bounds, double period) {
  std::optional<double> reach;
  for (const Bound& to : bounds) {
    if (to.side == from.side) continue;
    double at = from.side > 0 ? to.high : to.low;
    if (period > 0)
      at = from.side > 0 ? at + period * std::ceil((from.low - at) / period - seam_slack)
                         : at - period * std::ceil((at - from.high) / period - seam_slack);
    if (from.side > 0 ? at >= from.low && (!reach || at < *reach) : at <= from.high && (!reach || at > *reach))
      reach = at;
  }
  return reach;
}

// The extent of every way along a parameter.
std::pair<double, double> extent_of(const std::vector<LoopWay>& ways, int direction) {
  double low = HUGE_VAL, high = -HUGE_VAL;
  for (const LoopWay& way : ways)
    for (const KORMPoint2D& uv : way.path) {
      low = std::min(low, uv[direction]);
      high = std::max(high, uv[direction]);
    }
  return {low, high};
}

// The stretches of one parameter that the face covers, within its principal range.
std::vector<Gk_Domain> stretches_along(const std::vector<LoopWay>& ways, int direction, double facing, double period,
                                       const Gk_Domain& range) {
  const Across seen = across(ways, direction, facing);
  if (seen.goes_round) return whole_of(period, range);
  std::vector<std::pair<double, double>> covered;
  if (!seen.bounds.empty()) {
    // From each bound that has the face above it up to the nearest that has it below, or the other way down.
    for (const Bound& from : seen.bounds) {
      std::optional<double> reach = reach_from(from, seen.bounds, period);
      if (!reach) {
        if (period > 0) return whole_of(period, range);
        if (!range.isFinite()) {
          covered.emplace_back(from.low, from.high);
          continue;
        }
        reach = from.side > 0 ? std::max(range.low(), range.high()) : std::min(range.low(), range.high());
      }
      covered.emplace_back(std::min(from.low, *reach), std::max(from.high, *reach));
    }
  } else if (period > 0) {
    if (seen.outer.empty()) return whole_of(period, range);
    covered = seen.outer;
  }
  if (covered.empty()) covered.push_back(extent_of(ways, direction));
  std::vector<Gk_Domain> stretches;
  for (const auto& [low, high] : covered)
    for (const Gk_Domain& piece : principal_pieces(low, high, period, range)) stretches.push_back(piece);
  return stretches;
}

// The stretches of each of the framework's parameters that a face without parameter-space curves covers, each within
// the principal range, as the face is built from its loops: the face lies to the left of each loop's way, seen from
// the side to which the face faces. A loop that goes round along one parameter bounds the face across it on the side
// that its way tells, up to the loop that bounds it on the other side or, where there is none, to the end of the
// range, as a pole that the loop encloses; along that parameter the face covers the whole period. Where no loop goes
// round, the face is what its outer loops hold, or the whole surface where every loop is a hole in it.
std::array<std::vector<Gk_Domain>, 2> stretches_of_loops(const IGES_FaceTag& face) {
  const IGES_SurfaceTag& surface = *face.surface();
  const std::array<double, 2> periods = periods_of(surface);
  const Gk_Domain ranges[] = {surface.uPrincipalRange(), surface.vPrincipalRange()};
  const KORMDynamicArray<Gk_SurfacePole> poles = surface.getPoles();
  std::vector<LoopWay> ways;
  for (const IGES_LoopTagHandle& loop : face.loops())
    if (LoopWay way = way_of(*loop, surface, periods, poles); !way.path.empty()) ways.push_back(std::move(way));
  if (ways.empty()) return {};
  // The face lies to the left of its loops where it faces as the surface does.
  const double facing = face.isForward() ? 1 : -1;
  std::array<std::vector<Gk_Domain>, 2> stretches;
  for (int direction = 0; direction < 2; ++direction) {
    stretches[direction] = stretches_along(ways, direction, facing, periods[direction], ranges[direction]);
    if (stretches[direction].empty()) return {};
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

// A surface over a stretch of its parameters as one B-spline net, made once, and widened by as far as the net may lie
// from the surface. A piece of the stretch is boxed by the control points of its part of the net, cut from the part of
// the piece that holds it: a net fitted anew to each piece of a surface that is no spline would cost as much as the
// whole each time, and a piece cut from the whole net costs as much as the rows that cross it.
class StretchNet {
 public:
  StretchNet(const IGES_SurfaceTag& surface, const Gk_Span& span) : surface_(surface) {
    Gk_SurfApproxInfoHandle reached;
    net_ = surface.bspline(span, nullptr, &reached);
    if (reached) error_ = reached->error;
    smooth_ = error_ == 0 && net_.isDefined() && is_smooth(net_.uKnots()) && is_smooth(net_.vKnots()) &&
              std::all_of(net_.controlPoints().points().begin(), net_.controlPoints().points().end(),
                          [](const KORMWeightPoint3D& point) { return point.weight > 0; });
  }

  const IGES_SurfaceTag& surface() const { return surface_; }
  const KORMBSplineNetDef3D& net() const { return net_; }
  // The net is the surface itself, its weights are positive and its slope runs on across every knot.
  bool smooth() const { return smooth_; }
  // The box of a part of the net, none where it is not defined.
  std::optional<KORMBox3D> hull(const KORMBSplineNetDef3D& part) const {
    if (!part.isDefined()) return std::nullopt;
    KORMBox3D box;
    for (const KORMWeightPoint3D& point : part.controlPoints().points()) box.add(point.GetCoords());
    box.expand(error_);
    return box;
  }

 private:
  // No knot inside the domain is as many as the degree, where the surface may fold.
  static bool is_smooth(const Gk_Partition& knots) {
    const Gk_Domain domain = knots.domain();
    for (int i = 0; i < knots.n_brk(); ++i)
      if (knots.brk(i) > domain.low() && knots.brk(i) < domain.high() && knots.mltp(i) >= knots.degree()) return false;
    return true;
  }

  const IGES_SurfaceTag& surface_;
  KORMBSplineNetDef3D net_;
  double error_ = 0;
  bool smooth_ = false;
};

// Whether a coordinate c of the surface over a net climbs strictly along one of its parameters, towards its high end
// or its low one, across the whole net. With X and W the sums of the weighted coordinates and of the weights, the slope
// of c = X / W is (X' - c W') / W, and X' - c W' sums the basis of the slopes times h - c w, where h and w are the
// steps between neighbouring weighted coordinates and weights along the parameter. Since c lies among the control
// points' coordinates, that keeps its sign where each h - c w does for every c among them: where all weights are
// alike, where each h does. The coordinates are taken from the middle of their range, so that c stays small.
bool climbs(const KORMBSplineNetDef3D& net, int axis) {
  const int sizes[] = {net.uSize(), net.vSize()};
  const auto& points = net.controlPoints().points();
  double low = HUGE_VAL, high = -HUGE_VAL;
  for (const KORMWeightPoint3D& point : points) {
    low = std::min(low, point.GetCoords()[axis]);
    high = std::max(high, point.GetCoords()[axis]);
  }
  const double middle = (low + high) / 2, reach = (high - low) / 2;
  for (int along = 0; along < 2; ++along) {
    const auto at = [&](int row, int i) -> const KORMWeightPoint3D& {
      return along == 0 ? net.controlPoint(row, i) : net.controlPoint(i, row);
    };
    bool up = true, down = true;
    for (int row = 1; row < sizes[along] && (up || down); ++row)
      for (int i = 0; i < sizes[1 - along]; ++i) {
        const KORMWeightPoint3D &before = at(row - 1, i), &next = at(row, i);
        const double h = next.weight * (next.GetCoords()[axis] - middle) -
                         before.weight * (before.GetCoords()[axis] - middle),
                     w = next.weight - before.weight;
        up = up && h - reach * std::abs(w) > 0;
        down = down && h + reach * std::abs(w) < 0;
      }
    if (up || down) return true;
  }
  return false;
}

// Whether a piece of a face on a smooth net adds nothing to a box that holds the face's loops, though its net reaches
// beyond it: along every axis on which it does, its coordinate climbs strictly across the piece. Then the face's
// farthest point along that axis lies in no piece that climbs, but at a point of no slope or on a loop: from a point
// of the piece within the face, a step along the climb within the face, into this piece or, where the slope runs on,
// into the next, reaches farther. A pole that the face holds lies on its loops, since its stretch holds them closely.
bool climbs_past(const KORMBSplineNetDef3D& part, const KORMBox3D& hull, const KORMBox3D& box) {
  for (int axis = 0; axis < 3; ++axis)
    if ((hull.low()[axis] < box.low()[axis] - Gk_Def::FuzzKnot ||
         hull.high()[axis] > box.high()[axis] + Gk_Def::FuzzKnot) &&
        !climbs(part, axis))
      return false;
  return true;
}

// The four quarters of a span.
std::array<Gk_Span, 4> quarters_of(const Gk_Span& span) {
  const double u = span.u().middle(), v = span.v().middle();
  const Gk_Domain us[] = {Gk_Domain(span.u().low(), u), Gk_Domain(u, span.u().high())};
  const Gk_Domain vs[] = {Gk_Domain(span.v().low(), v), Gk_Domain(v, span.v().high())};
  return {Gk_Span(us[0], vs[0]), Gk_Span(us[0], vs[1]), Gk_Span(us[1], vs[0]), Gk_Span(us[1], vs[1])};
}

// The halves of a net's points along u, or along v, by de Casteljau's rule on each row of weighted points across it:
// where the net is one patch, those of its halves.
std::array<KORMPolygonNetWeight3D, 2> halves_of(const KORMPolygonNetWeight3D& net, bool along_u) {
  const int u_size = net.uSize(), v_size = net.vSize();
  const int count = along_u ? u_size : v_size, rows = along_u ? v_size : u_size;
  // Between neighbours along the halving, and between rows, in the array of points.
  const int step = along_u ? v_size : 1, row_step = along_u ? 1 : v_size;
  KORMPolygonWeight3D line = net.points();
  std::array<KORMPolygonNetWeight3D, 2> halves{KORMPolygonNetWeight3D(u_size, v_size),
                                               KORMPolygonNetWeight3D(u_size, v_size)};
  KORMWeightPoint3D *low = halves[0].points().data(), *high = halves[1].points().data();
  for (int row = 0; row < rows; ++row) {
    KORMWeightPoint3D* points = line.data() + row * row_step;
    for (int level = 0; level < count; ++level) {
      const int last = (count - 1 - level) * step;
      low[row * row_step + level * step] = points[0];
      high[row * row_step + last] = points[last];
      for (int i = 0; i < last; i += step) points[i] = (points[i] + points[i + step]) * 0.5;
    }
  }
  return halves;
}

// The nets of the quarters of a net of one patch, in the order of `quarters_of`, each of one patch again; none for a
// net of more patches, which is cut as a spline.
std::optional<std::array<KORMBSplineNetDef3D, 4>> quartered_patch(const KORMBSplineNetDef3D& net) {
  const int p = net.uDegree(), q = net.vDegree();
  if (net.uSize() != p + 1 || net.vSize() != q + 1 || net.uKnots().n_knots() != 2 * p ||
      net.vKnots().n_knots() != 2 * q)
    return std::nullopt;
  const auto knots = [](const Gk_Partition& whole, int half) {
    const Gk_Domain domain = whole.domain();
    const double low = half == 0 ? domain.low() : domain.middle(), high = half == 0 ? domain.middle() : domain.high();
    std::vector<double> values(whole.degree(), low);
    values.insert(values.end(), whole.degree(), high);
    return Gk_Partition(whole.degree(), std::move(values), false, whole.tol());
  };
  const Gk_Partition u_knots[] = {knots(net.uKnots(), 0), knots(net.uKnots(), 1)};
  const Gk_Partition v_knots[] = {knots(net.vKnots(), 0), knots(net.vKnots(), 1)};
  std::array<KORMBSplineNetDef3D, 4> quarters;
  const std::array<KORMPolygonNetWeight3D, 2> u_halves = halves_of(net.controlPoints(), true);
  for (int u = 0; u < 2; ++u) {
    std::array<KORMPolygonNetWeight3D, 2> v_halves = halves_of(u_halves[u], false);
    for (int v = 0; v < 2; ++v) quarters[2 * u + v] = {u_knots[u], v_knots[v], std::move(v_halves[v]), false, false};
  }
  return quarters;
}

// A net holds its surface, but its control points may lie far beyond it. Over ever smaller pieces they close in on
// it: a piece is boxed by its net once that keeps within `slack` of the piece's own points. A piece whose net the box
// holds adds nothing, nor do its parts, whose nets lie within it. With `drop_climbs`, neither does a piece that climbs
// past the box.
void add_pieces(const StretchNet& whole, const KORMBSplineNetDef3D& net, const Gk_Span& span, double slack, int splits,
                bool drop_climbs, KORMBox3D& box) {
  const std::optional<KORMBox3D> hull = whole.hull(net);
  if (!hull || box.isContained(*hull) || (drop_climbs && climbs_past(net, *hull, box))) return;
  if (splits == 0 || excess(*hull, box_of_points(whole.surface(), span)) <= slack) return box.add(*hull);
  const std::array<Gk_Span, 4> quarters = quarters_of(span);
  const std::optional<std::array<KORMBSplineNetDef3D, 4>> patches = quartered_patch(net);
  for (int k = 0; k < 4; ++k)
    add_pieces(whole, patches ? (*patches)[k] : net.subset(quarters[k]), quarters[k], slack, splits - 1, drop_climbs,
               box);
}

void add_span(const IGES_SurfaceTag& surface, const Gk_Span& span, KORMBox3D& box) {
  if (!span.u().isFinite() || !span.v().isFinite()) return;
  const StretchNet whole(surface, span);
  add_pieces(whole, whole.net(), span, box_slack * box_of_points(surface, span).diagonal(), most_splits, false, box);
}

using Chords = std::vector<std::pair<KORMPoint2D, KORMPoint2D>>;

// The chords among `chords` that pass within `margin` of the span.
Chords near(const Chords& chords, const Gk_Span& span, const KORMPoint2D& margin) {
  const Gk_Span widened(Gk_Domain(span.u().low() - margin.x, span.u().high() + margin.x),
                        Gk_Domain(span.v().low() - margin.y, span.v().high() + margin.y));
  Chords met;
  for (const auto& chord : chords)
    if (meets(chord.first, chord.second, widened)) met.push_back(chord);
  return met;
}

// Whether a point lies inside the loops: a ray from it towards +u crosses them an odd number of times.
bool inside(const Chords& chords, const KORMPoint2D& point) {
  bool odd = false;
  for (const auto& [a, b] : chords)
    if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (point.y - a.y) / (b.y - a.y) * (b.x - a.x)) odd = !odd;
  return odd;
}

// The face's loops as chords, and the pieces of its stretch that the face covers in part or in all.
struct Covering {
  const StretchNet& whole;
  const Outline& outline;
  KORMPoint2D margin;  // A loop's chords miss its curves' bulges between samples: a piece that they pass within it of
                       // counts as crossed.
  double slack;
  // The box holds the face's loops, the face meets the edge of its stretch only on them, as where the stretch holds
  // the loops closely, and the net is smooth: a piece that climbs past the box adds nothing.
  bool drop_climbs;
};

// Of the pieces of a span, only those that the face covers in part or in all, and that reach beyond `box`: those it
// crosses are split again, down to a `depth` of `deepest_split`. `crossing` holds the chords that pass near the span,
// and `net` is the part of the net over it, or over a span that holds it.
void add_covered(const Covering& covering, const KORMBSplineNetDef3D& net, bool own, const Gk_Span& span,
                 const Chords& crossing, int depth, KORMBox3D& box) {
  const Chords here = near(crossing, span, covering.margin);
  if (here.empty() && !inside(covering.outline.chords, span.middle())) return;
  KORMBSplineNetDef3D cut;
  if (!own) cut = net.subset(span);
  const KORMBSplineNetDef3D& part = own ? net : cut;
  const std::optional<KORMBox3D> hull = covering.whole.hull(part);
  if (!hull || box.isContained(*hull) || (covering.drop_climbs && climbs_past(part, *hull, box))) return;
  if (here.empty())
    return add_pieces(covering.whole, part, span, covering.slack, std::max(0, most_splits - depth),
                      covering.drop_climbs, box);
  if (depth == deepest_split) return box.add(*hull);
  const std::array<Gk_Span, 4> quarters = quarters_of(span);
  const std::optional<std::array<KORMBSplineNetDef3D, 4>> patches = quartered_patch(part);
  for (int k = 0; k < 4; ++k)
    add_covered(covering, patches ? (*patches)[k] : part, patches.has_value(), quarters[k], here, depth + 1, box);
}

// A face covers what its loops hold of `span`, which holds them, where they close in parameter space.
void add_outlined(const IGES_FaceTag& face, const Gk_Span& span, const Follow& follow, KORMBox3D& box) {
  const IGES_SurfaceTag& surface = *face.surface();
  if (!span.u().isFinite() || !span.v().isFinite()) return;
  const StretchNet whole(surface, span);
  // Where the box holds the whole stretch, the loops need not be followed.
  if (const std::optional<KORMBox3D> hull = whole.hull(whole.net()); hull && box.isContained(*hull)) return;
  // Samples enough that the loops stray from their chords by less than the least piece.
  const KORMPoint2D least(span.u().length() / (1 << deepest_split), span.v().length() / (1 << deepest_split));
  const std::optional<Outline> outline = outline_of(face, span, follow, least / stray_margin);
  const double slack = box_slack * box_of_points(surface, span).diagonal();
  if (!outline) return add_pieces(whole, whole.net(), span, slack, most_splits, false, box);
  const KORMDynamicArray<IGES_EdgeTagHandle>& edges = face.edges();
  const bool edges_boxed =
      std::all_of(edges.begin(), edges.end(), [](const IGES_EdgeTagHandle& edge) { return edge->curve() != nullptr; });
  add_covered({whole, *outline, outline->stray * stray_margin, slack, edges_boxed && whole.smooth()}, whole.net(), true,
              span, outline->chords, 0, box);
}

// Where a coedge runs on its face's surface, found from its edge's points, each walked to from the one asked for
// before it on the same coedge; none for an edge without a curve.
class AlongEdges {
 public:
  explicit AlongEdges(const IGES_SurfaceTag& surface) : walker_(*surface.getGkSurface()) {}

  KORMPoint2D operator()(const IGES_CoedgeTag& coedge, double fraction) {
    const IGES_EdgeTag& edge = *coedge.edge();
    if (!edge.curve()) return {std::nan(""), std::nan("")};
    if (&coedge != last_) walker_.restart();
    last_ = &coedge;
    return walker_.find(edge.curve()->eval(edge.getDomain().at(fraction)));
  }

 private:
  Walker walker_;
  const IGES_CoedgeTag* last_ = nullptr;
};

// Whether a curve is a line, or a spline of one straight span.
bool is_straight(const KORMBaseCurve3D& curve) {
  if (korm::definition_of<KORMLineDef3D>(curve)) return true;
  const auto* spline = korm::definition_of<KORMBSCurveDef<KORMPoint3D>>(curve);
  return spline && spline->getData().degree() == 1 && spline->getData().controlPoints().count() == 2 &&
         !spline->getData().controlPoints()[0].IsWithinTolerance(spline->getData().controlPoints()[1]);
}

// Whether a surface is straight along one of its parameters from end to end, with no pole: a plane, or a line turned
// about an axis that neither of its ends touches.
bool is_straight_along_a_parameter(const Gk_BaseSurface3& surface) {
  if (surface.GetGkSurfaceType3() == Gk_SurfaceType3::Plane) return true;
  const auto* spun = korm::definition_of<Gk_SpunSurface3Def>(surface);
  return spun && spun->spinCurve() && is_straight(*spun->spinCurve()) && spun->getPoles().empty();
}

// The edges of a face bound all of it on a surface that is straight along a parameter: each coordinate runs evenly
// along each of its straight lines, so that over the part of one within the face it is farthest at an end, on an
// edge.
bool edges_bound_surface(const IGES_FaceTag& face) {
  if (!is_straight_along_a_parameter(*face.surface()->getGkSurface())) return false;
  for (const IGES_EdgeTagHandle& edge : face.edges())
    if (!edge->curve()) return false;
  return true;
}

// A spline surface lies within the box of its control points: where the box holds that, no face on it adds anything,
// and its loops need not be found on it.
bool holds_spline(const KORMBox3D& box, const IGES_SurfaceTag& surface) {
  if (surface.getGkSurface()->GetGkSurfaceType3() != Gk_SurfaceType3::BSpline) return false;
  const Gk_Domain u = surface.uPrincipalRange(), v = surface.vPrincipalRange();
  KORMBox3D hull;
  return u.isFinite() && v.isFinite() && surface.GetBoundingBox(Gk_Span(u, v), hull).IsSuccess() &&
         box.isContained(hull);
}

void add_surface_of(const IGES_FaceTag& face, KORMBox3D& box) {
  if (!face.surface() || !face.surface()->getGkSurface() || edges_bound_surface(face)) return;
  if (holds_spline(box, *face.surface())) return;
  if (has_pcurves(face)) return add_outlined(face, span_of_pcurves(face), along_pcurve, box);
  const std::array<std::vector<Gk_Domain>, 2> stretches = stretches_of_loops(face);
  // On a surface that closes, the points of the edges tell the stretch along it but not where they lie in it.
  const std::array<double, 2> periods = periods_of(*face.surface());
  if (periods[0] == 0 && periods[1] == 0 && stretches[0].size() == 1 && stretches[1].size() == 1) {
    return add_outlined(face, Gk_Span(stretches[0][0], stretches[1][0]), AlongEdges(*face.surface()), box);
  }
  for (const Gk_Domain& u : stretches[0])
    for (const Gk_Domain& v : stretches[1]) add_span(*face.surface(), Gk_Span(u, v), box);
}

}  // namespace

KORIResult IGES_BodyTag::GetBoundingBox(KORMBox3D& box) const {
  // Every edge and point first: a piece of a surface that they already hold adds nothing, and most pieces of most
  // faces lie within the box of the body's edges.
  const KORMDynamicArray<IGES_FaceTagHandle> face_sets[] = {getFaces(), getTrimFaces()};
  for (const KORMDynamicArray<IGES_FaceTagHandle>& faces : face_sets)
    for (const IGES_FaceTagHandle& face : faces)
      for (const IGES_EdgeTagHandle& edge : face->edges()) add_edge(*edge, box);
  for (const IGES_EdgeTagHandle& edge : getWireEdges()) add_edge(*edge, box);
  for (const IGES_VertexTagHandle& dot : getDotVertices())
    if (dot->point()) box.add(*dot->point());
  for (const KORMDynamicArray<IGES_FaceTagHandle>& faces : face_sets)
    for (const IGES_FaceTagHandle& face : faces) add_surface_of(*face, box);
  return KORIResult::Ok;
}
