#include "topology/curve_fit.h"

#include <algorithm>

#include "core/iges_def.h"
#include "topology/face_tag.h"
#include "topology/parameter_box.h"

namespace kriges {
namespace {

constexpr double parameter_slack = 0.001;
// How far outside an edge's box a point may lie, as a share of the box's diagonal.
constexpr double box_slack = 0.1;
// The heading is taken over a step of the model tolerance, but never over more than this share of the curve.
constexpr double longest_heading_step = 1.0 / 64;
constexpr int projection_steps = 4;

bool meet(const KORMPoint3D& a, const KORMPoint3D& b) { return a.IsWithinTolerance(b, IGES_Def::tolerance); }

// Whether a point in the framework surface's parameters may lie on the surface, as the surface's chart tells in the
// file's parameters.
class AllowedParameters {
 public:
  explicit AllowedParameters(const IGES_SurfaceTag& surface)
      : chart_(chart_of(surface)), to_file_(to_kernel_parameters(surface).inverse()) {}

  bool hold(const KORMPoint2D& uv) const {
    const KORMPoint2D file = to_file_.apply(uv);
    return chart_.may_hold(KORMBox2D(file, file), {parameter_slack, parameter_slack});
  }

 private:
  ParameterChart chart_;
  Gk_BiLinMap to_file_;
};

}  // namespace

PCurveTrace::PCurveTrace(const IGES_CoedgeTag& coedge) {
  if (!coedge.lies_on_surface()) return;
  const IGES_PCurveTag& pcurve = *coedge.pcurve();
  const IGES_SurfaceTag& surface = *coedge.face()->surface();
  const Gk_Domain domain = pcurve.getDomain();
  const AllowedParameters allowed(surface);

  const auto sample = [&](double t, KORMPoint3D& point) {
    const KORMPoint2D uv = pcurve.eval(t);
    if (!allowed.hold(uv)) return false;
    point = surface.eval(uv);
    return true;
  };
  if (!sample(domain.low(), start_) || !sample(domain.middle(), middle_) || !sample(domain.high(), end_)) return;

  closed_ = meet(start_, end_);
  // Ends this close could both belong to one vertex, and then only the heading tells the direction.
  if (start_.IsWithinTolerance(end_, 3 * IGES_Def::tolerance)) {
    KORMPoint3D ahead;
    const double step = std::min(IGES_Def::tolerance, domain.length() * longest_heading_step);
    if (!sample(domain.middle() + step, ahead)) return;
    heading_ = ahead - middle_;
    collapsed_ = closed_ && meet(start_, middle_) && meet(start_, ahead);
  }
  exists_ = true;
}

void PCurveTrace::reverse() {
  std::swap(start_, end_);
  heading_ = -heading_;
}

EdgeShape::EdgeShape(const IGES_EdgeTag* edge) {
  if (!edge || !edge->start_vertex() || !edge->end_vertex()) return;
  const KORMPoint3D* start = edge->start_vertex()->point();
  const KORMPoint3D* end = edge->end_vertex()->point();
  if (!start || !end) return;
  curve_ = edge->curve();
  domain_ = edge->getDomain();
  start_ = *start;
  end_ = *end;
}

Fit EdgeShape::fit(const PCurveTrace& trace) {
  if (!exists() || !trace.exists()) return Fit::None;
  // A collapsed p-curve fits only an edge that collapses where it does, not any short edge of the face.
  if (trace.collapsed_)
    return meet(trace.start_, start_) && meet(start_, end_) && meet(start_, curve_->eval(domain_.middle()))
               ? Fit::Collapsed
               : Fit::None;

  const bool closed = trace.closed_ && meet(start_, end_);
  const bool along = meet(trace.start_, start_) && meet(trace.end_, end_);
  const bool against = meet(trace.start_, end_) && meet(trace.end_, start_);
  if (!closed && !along && !against) return Fit::None;

  const std::optional<KORMPoint3D> tangent = tangent_near(trace.middle_);
  if (!tangent) return Fit::None;
  if (!closed && along != against) return along ? Fit::Along : Fit::Against;
  return trace.heading_.Normalized() * tangent->Normalized() > -Gk_Def::FuzzPos ? Fit::Along : Fit::Against;
}

// The curve's derivative where it passes the point; none when it does not come near.
std::optional<KORMPoint3D> EdgeShape::tangent_near(const KORMPoint3D& point) {
  if (const auto tangent = tangent_near_from_middle(point)) return tangent;

  if (!surroundings_) {
    KORMBox3D box;
    curve_->GetBoundingBox(domain_, box);
    box.expand(box_slack * box.diagonal());
    surroundings_ = box;
  }
  if (!surroundings_->isContained(point)) return std::nullopt;
  KORMCurveDerivatives3D derivatives(1);
  const KORMPoint3D nearest = curve_->eval(curve_->invert(point), &derivatives);
  if (!nearest.IsWithinTolerance(point, IGES_Def::surftolerance)) return std::nullopt;
  return derivatives.derivative(1);
}

// The middle of a matching parameter-space curve is seldom far from the middle of the edge, and a few steps along the
// tangent find it at a fraction of the cost of a box and an inversion. Only a sure hit is answered.
std::optional<KORMPoint3D> EdgeShape::tangent_near_from_middle(const KORMPoint3D& point) const {
  double t = domain_.middle();
  for (int step = 0; step < projection_steps; ++step) {
    KORMCurveDerivatives3D derivatives(1);
    const KORMPoint3D on_curve = curve_->eval(t, &derivatives);
    const KORMPoint3D tangent = derivatives.derivative(1);
    const double least_diagonal = std::max(on_curve.DistanceTo(start_), on_curve.DistanceTo(end_));
    if (on_curve.IsWithinTolerance(point, std::min(IGES_Def::surftolerance, box_slack * least_diagonal)))
      return tangent;

    t += (point - on_curve) * tangent / tangent.SquaredLength();
    if (!domain_.isContained(t)) break;
  }
  return std::nullopt;
}

}  // namespace kriges
