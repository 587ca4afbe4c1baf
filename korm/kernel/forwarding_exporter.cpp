/*
 * Passes on a source's B-rep and replaces the answers that an importer could not use: parameter
 * boxes, surfaces on elliptical cones, the outer loop, missing edge curves and p-curves that leave
 * their face's box. Boxes and loop sizes come from points sampled along the coedges. Findings are
 * kept in `known_` by item until PostprocessBody empties it. Helpers given a walk over this
 * exporter see the curves made here, while a walk over `source_` sees the untouched answers; the
 * choice between them also keeps the queries from calling each other without end.
 */
#include "korm/kernel/forwarding_exporter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>
#include <vector>

#include "korm/base/box.h"
#include "korm/geometry/geometry_exporter.h"
#include "korm/geometry/spline_utils.h"
#include "korm/geometry/surfaces.h"
#include "korm/kernel/brep_walk.h"

namespace korm {
namespace {

using Id = KORMIdentifier;

constexpr int sample_intervals = 32;
// Fractions of an extent.
constexpr double box_margin = 0.05;    // covers what a curve can bulge between two samples
constexpr double pcurve_slack = 1e-3;  // senders' p-curves overshoot a surface's domain by rounding
constexpr double fit_accuracy = 1e-6;

template <class Geometry>
const Geometry* find(const Id& item) {
  return KORMPersistent::FindAs<Geometry>(item.GetNativeObject());
}

// Hands a curve's definition to `use`. That, and not the curve under its map, is what the geometry exporter describes.
template <class Point, class Use>
void with_definition(const Id& item, Use use) {
  // Each overload passes the definition under its own static type, so a generic `use` is compiled
  // once for splines, ellipses and lines.
  struct Visitor final : KORMCurveCallback<Point> {
    explicit Visitor(Use& what) : use(what) {}
    using KORMCurveCallback<Point>::doCallback;
    void doCallback(const KORMBSCurveDef<Point>& spline) override { use(spline, sample_intervals); }
    void doCallback(const KORMEllipseDef<Point>& ellipse) override { use(ellipse, sample_intervals); }
    void doCallback(const KORMLineDef<Point>& line) override { use(line, 1); }
    Use& use;
  } visitor(use);
  // When the item holds no such curve, `use` is not called, so a caller's result must already
  // stand for "nothing found".
  if (const auto* curve = find<KORMBaseCurve<Point>>(item)) curve->traverse(&visitor);
}

// Calls `take` with evenly spaced points of C(direction · t) over the domain; a line needs only its ends.
template <class Point, class Take>
void sample(const Id& curve, const Gk_Domain& domain, double direction, Take&& take) {
  with_definition<Point>(curve, [&](const auto& definition, int intervals) {
    // Both ends are included: 33 points for a spline or an ellipse, 2 for a line. With direction
    // -1 and the domain [-5, -2], the points run from C(5) to C(2).
    for (int i = 0; i <= intervals; ++i) take(definition.eval(direction * domain.at(double(i) / intervals)));
  });
}

// +1 when a coedge runs with its edge's curve, else -1.
double direction_of(const BRepWalk& walk, const Id& coedge, const Id& edge) {
  // Two reversals cancel out. A reversed edge is C(-t) over, say, [-5, -2]; its reversed coedge
  // has the domain [2, 5] and runs from C(2) to C(5), hence +1.
  return walk.is_coedge_forward(coedge) == walk.is_edge_forward(edge) ? 1 : -1;
}

template <class Take>
void sample_loop(const BRepWalk& walk, const Id& loop, Take&& take) {
  // Points arrive coedge by coedge in the loop's order, which Winding relies on when it adds up
  // steps.
  for (const Id& coedge : walk.coedges(loop)) {
    const Id edge = walk.edge(coedge);
    sample<KORMPoint3D>(walk.curve(edge), walk.coedge_domain(coedge), direction_of(walk, coedge, edge), take);
  }
}

// The kind of the surface under any offsets.
Gk_SurfaceType3::Enum root_kind(const Gk_BaseSurface3& surface) {
  struct BaseFinder final : Gk_SurfaceCallback3 {
    using Gk_SurfaceCallback3::doCallback;
    void doCallback(const Gk_OffsetSurface3Def& offset, bool) override { base = offset.baseSurface(); }
    const Gk_BaseSurface3* base = nullptr;
  };
  const Gk_BaseSurface3* root = &surface;
  while (root && root->GetGkSurfaceType3() == Gk_SurfaceType3::Offset) {
    // A new finder for each level starts with a null base, so an offset that reports none ends the
    // loop as Unknown. An offset of an offset of a cylinder gives Cylinder.
    BaseFinder finder;
    root->traverse(&finder);
    root = finder.base;
  }
  return root ? root->GetGkSurfaceType3() : Gk_SurfaceType3::Unknown;
}

Gk_Domain with_margin(Gk_Domain extent, double fraction) {
  // The margin scales with the extent: a length of 10 and a fraction of 0.05 expand it by 0.5,
  // while an extent of length zero gains nothing.
  extent.expand(extent.length() * fraction);
  return extent;
}

Gk_Span plane_box(const BRepWalk& walk, const Id& face, const Gk_BaseSurface3& plane) {
  Gk_Span box;
  // Inverting the sampled points gives plane parameters directly. Straight edges are covered
  // exactly by their two ends; the margin is for the curved ones.
  for (const Id& loop : walk.loops(face))
    sample_loop(walk, loop, [&](const KORMPoint3D& point) { box.extend(plane.invert(point)); });
  return {with_margin(box.u(), box_margin), with_margin(box.v(), box_margin)};
}

// Adds up the steps of an angle along a closed path.
class Winding {
 public:
  void add(double angle) {
    // The first angle sets `last_` as well, so its own step is zero.
    if (!first_) first_ = last_ = angle;
    total_ += step_to(angle);
    last_ = angle;
  }
  // Adds the step that closes the path. Angles of 0, 90, 180 and 270 degrees sum to 270, and the
  // closing 90 makes a full turn. A closed path that does not go round sums to about zero, so half
  // a turn separates the two cases.
  bool circles() const { return first_ && std::abs(total_ + step_to(*first_)) > pi; }

 private:
  // Takes the shorter way round: from 350 to 10 degrees is +20, not -340. This holds only while
  // neighbouring samples are less than half a turn apart.
  double step_to(double angle) const { return std::remainder(angle - last_, two_pi); }

  std::optional<double> first_;
  double last_ = 0, total_ = 0;
};

Gk_Span cone_box(const BRepWalk& walk, const Id& face, const Gk_BaseSurface3& cone) {
  const KORMDynamicArray<Gk_SurfacePole> poles = cone.getPoles();
  const Gk_SurfacePole* apex = poles.empty() ? nullptr : &poles.front();
  Gk_Domain extent;
  int circling_loops = 0;
  for (const Id& loop : walk.loops(face)) {
    Winding winding;
    sample_loop(walk, loop, [&](const KORMPoint3D& point) {
      const KORMPoint2D uv = cone.invert(point);
      extent.extend(uv.x);
      // The angle at the apex is arbitrary and would add a false step, so such points count for
      // the extent in u but not for the winding.
      if (!apex || !point.IsWithinTolerance(apex->point)) winding.add(uv.y);
    });
    circling_loops += winding.circles();
  }
  // Without an apex there is no tip to reach or to stop at, so the sampled extent with its margin
  // is enough. The angle is given a full turn here and below.
  if (!apex || extent.isEmpty()) return {with_margin(extent, box_margin), Gk_Domain(0, two_pi)};

  const double tip = apex->first.x;
  const bool tip_is_low = extent.middle() >= tip;
  // A single loop round the cone bounds a face that runs up to the tip, where no edge marks the
  // end; two such loops bound a band that stays clear of it. With the tip at 0 and one circle at
  // 10, the extent becomes [0, 10].
  if (circling_loops == 1) extent.extend(tip);
  const Gk_Domain wide = with_margin(extent, box_margin);
  // The margin must not carry the box past the tip onto the cone's other half, so that side is cut
  // off at the tip.
  return {tip_is_low ? Gk_Domain(std::max(wide.low(), tip), wide.high())
                     : Gk_Domain(wide.low(), std::min(wide.high(), tip)),
          Gk_Domain(0, two_pi)};
}

// S(p(t)) with its knots over the domain; not defined when that is a single point.
KORMBSplineDef3D image_on(const Gk_BaseSurface3& surface, const Id& pcurve, const Gk_Domain& domain) {
  KORMBSplineDef3D image;
  with_definition<KORMPoint2D>(pcurve, [&](const auto& definition, int) {
    const auto point_at = [&](double t) { return surface.eval(definition.eval(t)); };
    KORMBox3D box;
    // The sampled points give the image's size, which decides below whether there is a curve at
    // all and how closely to fit it.
    for (int i = 0; i <= sample_intervals; ++i) box.add(point_at(domain.at(double(i) / sample_intervals)));
    std::vector<double> corners;
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(definition)>, KORMBSCurveDef2D>)
      corners = corners_of(definition.getData(), domain);
    // A diagonal of 100 gives a tolerance of 1e-4, unless FuzzPos is larger. At or below FuzzPos
    // the image stays undefined, which tells the caller that it is a point.
    if (box.diagonal() > Gk_Def::FuzzPos)
      image = fit_curve(point_at, domain, std::max(Gk_Def::FuzzPos, fit_accuracy * box.diagonal()), corners);
  });
  return image;
}

// The cone on an elliptical base that the surface is, not mapped, and whether the surface keeps its normal; null for
// any other. No query describes such a cone: a face on it lies on the cone's exact net over the face's box instead,
// which has the cone's parameters, v within 3e-5 of the angle as an ellipse's spline has it.
const Gk_Cone3Def* elliptical_cone_of(const Id& surface, bool& forward) {
  struct ConeFinder final : Gk_SurfaceCallback3 {
    using Gk_SurfaceCallback3::doCallback;
    // The address is read after the traversal has ended, so the definition has to live in the
    // surface.
    void doCallback(const Gk_Cone3Def& definition, bool) override { cone = &definition; }
    const Gk_Cone3Def* cone = nullptr;
  } finder;
  if (const auto* geometry = find<Gk_BaseSurface3>(surface)) geometry->traverse(&finder);
  const Gk_Cone3Def* cone = finder.cone;
  if (!cone || !cone->isDefined() || cone->isCylinder() || cone->base().isCircle() || !finder.paramMap().isIdentity())
    return nullptr;
  // Set only when a cone is returned; otherwise the caller's value stands.
  forward = finder.sameSense();
  return cone;
}

}  // namespace

// In the parameters of the source's own surface.
const Gk_Span& ForwardingBRepExporter::box_of(const Id& face) {
  return known_.face_box.about(face, [&] {
    const BRepWalk walk(*this);
    // The surface has to come from the source: this exporter's own GetSurfaceFromFace calls box_of
    // for an elliptical cone and would lead back here.
    const auto* surface = find<Gk_BaseSurface3>(BRepWalk(source_).surface(face));
    switch (surface ? root_kind(*surface) : Gk_SurfaceType3::Unknown) {
      case Gk_SurfaceType3::Plane: return plane_box(walk, face, *surface);
      case Gk_SurfaceType3::Cylinder:
      case Gk_SurfaceType3::Cone: return cone_box(walk, face, *surface);
      case Gk_SurfaceType3::Sphere:
      // The edges do not bound the parameters of such a face, which may for instance contain a
      // pole of the sphere, so the whole span is taken.
      case Gk_SurfaceType3::Torus: return surface->GetSpan();
      // Asked of the source, since this exporter's own GetParameterBoxFromFace would call box_of
      // again.
      default: return BRepWalk(source_).parameter_box(face);
    }
  });
}

KORIResult ForwardingBRepExporter::GetSurfaceFromFace(const Id& face, Id& surface) {
  const KORIResult result = source_.GetSurfaceFromFace(face, surface);
  if (result.IsFailure() || !face.IsValid()) return result;
  // A null pointer means that the face has not been looked at; a null handle behind it means that
  // it has, and needs no net.
  const Gk_BaseSurface3Handle* net = known_.nets.find(face);
  if (!net) {
    Gk_BaseSurface3Handle made;
    bool forward = true;
    if (const Gk_Cone3Def* cone = elliptical_cone_of(surface, forward))
      if (const Gk_Domain along = box_of(face).u(); along.length() > Gk_Def::FuzzReal)
        made = Gk_Surface3::Create(make_handle<Gk_BSSurface3>(cone->net(along)), forward);
    net = &(known_.nets[face] = std::move(made));
  }
  // The identifier names this exporter, not the source, as the one to ask about the net, and
  // `known_` holds a handle to it.
  if (*net) surface = Id((*net)->GetNativeIdentifier(), KORMGeometryExporter::KORMGeometryTypeSurface, this);
  return result;
}

KORIResult ForwardingBRepExporter::GetParameterBoxFromFace(const Id& face, double low[2], double high[2]) {
  const Gk_Span& box = box_of(face);
  // An empty range means that sampling found nothing to go by, so the source's box is passed on.
  if (box.u().isEmpty() || box.v().isEmpty()) return source_.GetParameterBoxFromFace(face, low, high);
  low[0] = box.u().low();
  low[1] = box.v().low();
  high[0] = box.u().high();
  high[1] = box.v().high();
  return KORIResult::Ok;
}

// Not valid when the source calls one of the loops outer itself.
KORMIdentifier ForwardingBRepExporter::outer_loop_by_size(const Id& face) {
  const BRepWalk source(source_);
  const BRepItems loops = source.loops(face);
  for (const Id& loop : loops)
    if (source.is_outer(loop)) return {};
  // An only loop is outer without being measured.
  if (loops.count() == 1) return loops.at(0);

  Id largest;
  // Starting below zero lets a loop of size zero be chosen too. On a tie the earlier loop stays:
  // sizes 3, 7, 7 give the second.
  double largest_size = -1;
  for (const Id& loop : loops) {
    KORMBox3D box;
    sample_loop(BRepWalk(*this), loop, [&](const KORMPoint3D& point) { box.add(point); });
    if (box.diagonal() > largest_size) {
      largest = loop;
      largest_size = box.diagonal();
    }
  }
  return largest;
}

KORIResult ForwardingBRepExporter::IsLoopOuter(const Id& loop, bool& outer) {
  const KORIResult result = source_.IsLoopOuter(loop, outer);
  // A yes from the source is final; only a no is checked against the loop sizes, since it may just
  // mean that the source marks no loop.
  if (result.IsFailure() || outer) return result;
  const Id face = BRepWalk(source_).face(loop);
  outer = face.IsValid() && loop == known_.largest_loop.about(face, [&] { return outer_loop_by_size(face); });
  return result;
}

ForwardingBRepExporter::MadeCurve ForwardingBRepExporter::curve_from_pcurve(const Id& edge) {
  const BRepWalk source(source_);
  for (const Id& coedge : source.uses(edge)) {
    const Id pcurve = source.pcurve(coedge);
    const auto* surface = find<Gk_BaseSurface3>(source.surface(source.face(source.loop(coedge))));
    // One use with both a p-curve and a surface is enough, so those lacking either are passed
    // over.
    if (!pcurve.IsValid() || !surface) continue;
    const Gk_Domain domain = source.coedge_domain(coedge);
    KORMBSplineDef3D image = image_on(*surface, pcurve, domain);
    // An image that shrinks to a point means the edge itself has no length, so its other uses are
    // not tried.
    if (!image.isDefined()) break;
    // The image runs with the coedge, but the edge's curve has to run as the two senses imply, so
    // it is turned round when they differ.
    if (direction_of(source, coedge, edge) < 0) image.reverse();
    return {make_handle<KORMBSCurve3D>(std::move(image)),
            source.is_coedge_forward(coedge) ? domain : domain.mapped(Gk_LinMap::negation())};
  }
  return {};
}

KORIResult ForwardingBRepExporter::GetCurveFromEdge(const Id& edge, Id& curve) {
  const MadeCurve* made = known_.made_curves.find(edge);
  if (!made) {
    const KORIResult result = source_.GetCurveFromEdge(edge, curve);
    // A source that succeeds without a valid curve counts as having none, so the p-curves are
    // tried then too.
    if (!edge.IsValid() || (result.IsSuccess() && curve.IsValid())) return result;
    MadeCurve image = curve_from_pcurve(edge);
    // A failed attempt is stored as well, with a null curve, so it is not repeated.
    made = &(known_.made_curves[edge] = std::move(image));
  }
  curve =
      made->curve ? Id(made->curve->GetNativeIdentifier(), KORMGeometryExporter::KORMGeometryTypeCurve, this) : Id();
  return made->curve ? KORIResult::Ok : KORIResult::Failure;
}

KORIResult ForwardingBRepExporter::GetDomainFromEdge(const Id& edge, double domain[2]) {
  Id curve;
  // The curve is asked for first because that is what fills `made_curves`. A made curve brings its
  // own domain; an edge with the source's curve is not found there and keeps the source's domain.
  const MadeCurve* made = GetCurveFromEdge(edge, curve).IsSuccess() ? known_.made_curves.find(edge) : nullptr;
  if (!made) return source_.GetDomainFromEdge(edge, domain);
  domain[0] = made->domain.low();
  domain[1] = made->domain.high();
  return KORIResult::Ok;
}

bool ForwardingBRepExporter::has_usable_pcurves(const Id& loop) {
  const BRepWalk source(source_);
  const Gk_Span& exact = box_of(source.face(loop));
  // The slack is relative: a box 2 wide in u is expanded by 0.002.
  const Gk_Span box(with_margin(exact.u(), pcurve_slack), with_margin(exact.v(), pcurve_slack));
  bool inside = true;
  for (const Id& coedge : source.coedges(loop)) {
    const Id pcurve = source.pcurve(coedge);
    // The loop is judged as a whole, so one missing p-curve, or one sample outside the box, makes
    // GetPCurveFromCoedge fail for all its coedges.
    if (!pcurve.IsValid()) return false;
    // The direction is 1 because a p-curve already runs with its coedge.
    sample<KORMPoint2D>(pcurve, source.coedge_domain(coedge), 1,
                        [&](const KORMPoint2D& uv) { inside &= box.isInside(uv); });
  }
  return inside;
}

KORIResult ForwardingBRepExporter::GetPCurveFromCoedge(const Id& coedge, Id& pcurve) {
  const Id loop = BRepWalk(source_).loop(coedge);
  // When the source does not name the coedge's loop, there is nothing to judge, and its p-curve is
  // passed on as it is.
  if (loop.IsValid() && !known_.has_pcurves.about(loop, [&] { return has_usable_pcurves(loop); }))
    return KORIResult::Failure;
  return source_.GetPCurveFromCoedge(coedge, pcurve);
}

KORIResult ForwardingBRepExporter::PostprocessBody(const Id& body) {
  // The keys are items that cease to exist once the source has finished the body, so findings must
  // not carry over to the next. Geometry made here loses the handle held in `known_` at this
  // point.
  known_ = {};
  return source_.PostprocessBody(body);
}

}  // namespace korm
