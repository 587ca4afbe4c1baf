// Tests whether a boundary's curves close and stay on the surface, and puts them in order when they do not join up.

#include <algorithm>
#include <cmath>

#include "core/iges_def.h"
#include "entities/curves/iges_bsplinecrv_126.h"
#include "entities/degenerate_curve.h"
#include "entities/surfaces/iges_bsplinesurf_128.h"
#include "file/entity_types.h"
#include "korm/geometry/sequencer.h"
#include "topology/face_tag.h"
#include "topology/parameter_box.h"

namespace {

namespace type = kriges::entity_type;
using CurveTags = IGES_LoopTag::CurveTags;

// How far a parameter-space curve may leave the surface's box.
constexpr double u_slack = 0.001;
constexpr double v_slack = 0.002;
// Parameter-space ends this close, as a share of the parameter ranges, meet without being measured.
constexpr double relative_junction_tolerance = 1e-6;
// A model-space curve that starts farther from its B-spline surface belongs to some other face.
constexpr double farthest_from_surface = 161;

constexpr double parameter_sequencing_tolerance = 1e-5;
// Two chains are still taken as one loop across a gap of this many sequencing tolerances.
constexpr double widest_chain_gap = 10;

// The widest gap in a loop that counts as closed.
double closure_limit() {
  constexpr double least_tolerance = 1e-4;
  return 5 * std::max(least_tolerance, IGES_Def::tolerance);
}

// The model-space distance between two points given in IGES parameters.
double distance_on(const IGES_SurfaceTag& surface, const KORMPoint2D& a, const KORMPoint2D& b) {
  const Gk_BiLinMap map = kriges::to_kernel_parameters(surface);
  return surface.eval(map.apply(a)).DistanceTo(surface.eval(map.apply(b)));
}

bool is_polyline(const iges_curveHandle& curve) {
  if (!curve) return false;
  if (curve->entity_id() == type::bspline_curve)
    return static_cast<const iges_bsplinecrv_126&>(*curve).getDegree() == 1;
  return curve->entity_id() == type::line;
}

// The first link of an open chain that comes back to its own start, and so is a loop by itself; -1 without one.
int first_closed_link(const crvChain& chain, double tolerance) {
  for (int link = 0; chain.getLinklength(link) >= 0; ++link) {
    const double length = chain.getLinklength(link);
    if (length >= tolerance) continue;
    const iges_curveHandle curve = IGES_CurveTag::getTagPointer(chain.getLinkCurve(link))->getCurve();
    const bool is_short_arc = curve && curve->entity_id() == type::circular_arc && length > Gk_Def::FuzzPos;
    if (!is_short_arc && !is_degenerate_curve(curve, tolerance)) return link;
  }
  return -1;
}

// One chain, or two that nearly meet, are the best order there is. More are no better than the order of the file.
CurveTags open_sequence(KORMCurveSequencer& sequencer, int chains, double tolerance, CurveTags as_given) {
  if (chains == 1 || (chains == 2 && sequencer.gap() <= widest_chain_gap * tolerance))
    return sequencer.getFlatSeq(0, chains);
  sequencer.resetCrvDir();
  return as_given;
}

// Whether each curve ends where the next begins in parameter space, and not only on the surface.
bool joins_in_parameters(const CurveTags& pcurves) {
  const IGES_PCurveTag* previous = IGES_PCurveTag::getTagPointer(pcurves.back());
  for (const KORMSequenceBaseCurveHandle& handle : pcurves) {
    const IGES_PCurveTag* next = IGES_PCurveTag::getTagPointer(handle);
    if (previous && next &&
        !previous->end_point().IsWithinTolerance(next->start_point(), parameter_sequencing_tolerance))
      return false;
    previous = next;
  }
  return true;
}

// A loop that closes only on the surface, across a seam or a pole, in the order of the file, may join up in another
// order in parameter space, as a receiver that places it there needs; it is taken in that order where it makes one
// closed chain, and left in the file's otherwise.
CurveTags ordered_in_parameters(CurveTags pcurves) {
  KORMCurveSequencer sequencer(pcurves, parameter_sequencing_tolerance);
  if (sequencer.order() == 1 && sequencer.chain(0)->closed()) return sequencer.getFlatSeq(0, 1);
  sequencer.resetCrvDir();
  return pcurves;
}

}  // namespace

void IGES_LoopTag::bring_into_bounds(const CurveTags& pcurves) const {
  const iges_surfaceHandle surface = surface_tag() ? surface_tag()->getSurface() : iges_surfaceHandle();
  if (!surface) return;
  std::vector<IGES_PCurveTag*> moved;
  moved.reserve(pcurves.size());
  for (const KORMSequenceBaseCurveHandle& handle : pcurves)
    if (IGES_PCurveTag* pcurve = IGES_PCurveTag::getTagPointer(handle)) moved.push_back(pcurve);
  kriges::shift_by_whole_turns(moved, kriges::chart_of(*surface), {u_slack, v_slack});
}

bool IGES_LoopTag::is2dLoopCntdInSrf(const CurveTags& pcurves) const {
  if (pcurves.empty() || !surface_tag()) return false;
  const kriges::ParameterChart chart = kriges::chart_of(*surface_tag());
  return std::all_of(pcurves.begin(), pcurves.end(), [&](const KORMSequenceBaseCurveHandle& handle) {
    const IGES_PCurveTag* pcurve = IGES_PCurveTag::getTagPointer(handle);
    KORMBox2D box;
    return !pcurve ||
           (pcurve->GetBoundingBox(pcurve->getDomain(), box).IsSuccess() && chart.may_hold(box, {u_slack, v_slack}));
  });
}

bool IGES_LoopTag::is2dLoopClosed(const CurveTags& pcurves, double tolerance, double& gap) const {
  if (pcurves.empty() || !surface_tag()) return false;
  gap = -1;
  const Gk_Span bounds = kriges::bounds_of(kriges::chart_of(*surface_tag()));
  if (bounds.isDegenerate()) return false;

  const IGES_PCurveTag* previous = IGES_PCurveTag::getTagPointer(pcurves.back());
  for (const KORMSequenceBaseCurveHandle& handle : pcurves) {
    const IGES_PCurveTag* next = IGES_PCurveTag::getTagPointer(handle);
    if (previous && next) {
      const KORMPoint2D end = previous->end_point(), start = next->start_point();
      if (!Gk_Func::equal(end.x, start.x, relative_junction_tolerance * bounds.u().length()) ||
          !Gk_Func::equal(end.y, start.y, relative_junction_tolerance * bounds.v().length()))
        gap = std::max(gap, distance_on(*surface_tag(), end, start));
    }
    previous = next;
  }
  return Gk_Func::lesseq(gap, tolerance);
}

bool IGES_LoopTag::is3dLoopClosed(const CurveTags& curves, double tolerance, double& gap, bool& ordered) const {
  ordered = true;
  if (curves.empty()) return false;
  gap = -1;

  // The last junction at which the next curve's end is nearer than its start decides whether the list is in order.
  const IGES_CurveTag* first = IGES_CurveTag::getTagPointer(curves.front());
  std::optional<KORMPoint3D> end = first ? std::optional(first->end_point()) : std::nullopt;
  for (int i = 1; i <= curves.count(); ++i) {
    const IGES_CurveTag* next = IGES_CurveTag::getTagPointer(curves[i % curves.count()]);
    const std::optional<KORMPoint3D> next_end = next ? std::optional(next->end_point()) : std::nullopt;
    if (end && next) {
      const double to_start = end->DistanceTo(next->start_point());
      const double to_end = end->DistanceTo(*next_end);
      gap = std::max(gap, to_start);
      if (to_end < to_start && curves.count() > 1) ordered = Gk_Func::equal(to_end, to_start);
    }
    end = next_end;
  }
  return Gk_Func::lesseq(gap, tolerance);
}

bool IGES_LoopTag::are3dCurvesLyingOnSurface(const CurveTags& curves) const {
  const IGES_SurfaceTag* surface = surface_tag();
  if (!surface || !handle_cast<iges_bsplinesurf_128>(surface->getSurface())) return true;
  return std::none_of(curves.begin(), curves.end(), [&](const KORMSequenceBaseCurveHandle& handle) {
    const IGES_CurveTag* curve = IGES_CurveTag::getTagPointer(handle);
    if (!curve) return false;
    const KORMPoint3D start = curve->start_point();
    return start.DistanceTo(surface->eval(surface->invert(start))) > farthest_from_surface;
  });
}

// Straight pieces cannot follow a curved surface.
bool IGES_LoopTag::DoThreeDCrvsLieOnSurf(const Curves& curves) const {
  if (!surface_tag() || !std::all_of(curves.begin(), curves.end(), is_polyline)) return true;
  const auto surface = handle_cast<iges_bsplinesurf_128>(surface_tag()->getSurface());
  return !surface || !surface->checkValidity() || (surface->getDegreeU() == 1 && surface->getDegreeV() == 1);
}

CurveTags IGES_LoopTag::correctThreeDCurveSequence(CurveTags curves, bool& closed, double& gap) const {
  const double limit = closure_limit();
  bool ordered = true;
  if (closed) is3dLoopClosed(curves, limit, gap, ordered);
  closed = !curves.empty() && gap <= limit && ordered;
  if (closed) return curves;

  KORMCurveSequencer sequencer(curves, limit);
  const int chains = sequencer.order();
  gap = sequencer.gap();
  if (chains == 0) return curves;

  closed = sequencer.chain(0)->closed();
  if (closed) return sequencer.getFlatSeq(0, 1);
  if (const int link = chains == 1 ? first_closed_link(*sequencer.chain(0), limit) : -1; link >= 0) {
    closed = true;
    return sequencer.getPosCurve(0, 1, link);
  }
  return open_sequence(sequencer, chains, limit, std::move(curves));
}

CurveTags IGES_LoopTag::correctTwoDCurveSequence(CurveTags pcurves, bool& closed) const {
  const double limit = closure_limit();
  double gap = std::numeric_limits<double>::infinity();
  is2dLoopClosed(pcurves, limit, gap);
  closed = gap <= limit;
  if (!surface_tag()) return pcurves;
  if (closed) return joins_in_parameters(pcurves) ? pcurves : ordered_in_parameters(std::move(pcurves));

  KORMCurveSequencer sequencer(pcurves, parameter_sequencing_tolerance);
  const int chains = sequencer.order();
  if (chains == 0) return pcurves;

  const crvChain& first = *sequencer.chain(0);
  const auto uv = [](const KORMPoint& point) { return KORMPoint2D(point.x, point.y); };
  closed = first.closed() || distance_on(*surface_tag(), uv(first.startPt()), uv(first.endPt())) <= limit;
  if (closed) return sequencer.getFlatSeq(0, 1);
  return open_sequence(sequencer, chains, parameter_sequencing_tolerance, std::move(pcurves));
}
