// Corrections to the geometry of a face whose loops are built.

#include <algorithm>
#include <optional>

#include "geometry/spun_surface_sanity.h"
#include "korm/geometry/surfaces.h"
#include "topology/face_tag.h"

namespace {

// A shorter stretch of generatrix is only the crossing itself.
constexpr double shortest_stretch = 1e-8;
// How far a parameter-space curve may run past the axis, as a share of the stretch that it lies on.
constexpr double overshoot = 1e-3;

// A point of the face's boundary that tells its side of the axis: the start of the first edge, unless that is on it.
std::optional<KORMPoint3D> reference_point(const IGES_FaceTag& face, const KORMLineDef3D& axis) {
  const auto is_off_axis = [&](const KORMPoint3D& point) {
    return !point.IsWithinTolerance(axis.eval(axis.invert(point)));
  };
  for (const IGES_EdgeTagHandle& edge : face.edges()) {
    const KORMPoint3D* start = edge->start_vertex() ? edge->start_vertex()->point() : nullptr;
    if (start && is_off_axis(*start)) return *start;
    if (!edge->curve()) continue;
    if (const KORMPoint3D middle = edge->curve()->eval(edge->getDomain().middle()); is_off_axis(middle)) return middle;
  }
  return std::nullopt;
}

// The stretch of generatrix that the face covers; empty unless its parameter-space curves are the ones to go by.
Gk_Domain covered_stretch(const IGES_FaceTag& face) {
  KORMBox2D covered;
  for (const IGES_LoopTagHandle& loop : face.loops()) {
    if (loop->getTrimCrvPref() != KORMCurvePreference::ParameterSpace) continue;
    for (const IGES_CoedgeTagHandle& coedge : loop->coedges()) {
      KORMBox2D box;
      if (coedge->pcurve() && coedge->pcurve()->GetBoundingBox(coedge->getPcrvDomain(), box).IsSuccess())
        covered.add(box);
    }
  }
  return covered.isEmpty() ? Gk_Domain() : Gk_Domain(covered.low().x, covered.high().x);
}

std::optional<Gk_Span> span_holding(const KORMDynamicArray<Gk_Span>& spans, const Gk_Domain& stretch, double slack) {
  for (const Gk_Span& span : spans) {
    Gk_Domain range = span.u();
    range.expand(slack * range.length());
    if (span.u().length() >= shortest_stretch && range.isContained(stretch)) return span;
  }
  return std::nullopt;
}

// None for a face that reaches across the axis: it needs the whole surface.
std::optional<Gk_Span> side_of_face(const IGES_FaceTag& face, const Gk_SpunSurface3Handle& surface) {
  const std::optional<KORMPoint3D> reference = reference_point(face, surface->axis());
  if (!reference) return std::nullopt;
  Gk_SpunSurface3Sanity sides(surface, face.getSpan(), *reference);
  surface->spinCurve()->traverse(&sides);
  const KORMDynamicArray<Gk_Span> spans = sides.getSpans();
  if (spans.empty()) return std::nullopt;

  if (const Gk_Domain covered = covered_stretch(face); !covered.isEmpty())
    return span_holding(spans, covered, overshoot);
  const double u = surface->invert(*reference).x;
  if (const auto span = span_holding(spans, Gk_Domain(u, u), 0)) return span;
  for (const Gk_Span& span : {sides.getFirstSpan(), sides.getSecondSpan()})
    if (span.u().length() >= shortest_stretch) return span;
  return std::nullopt;
}

void centre_on_axis(IGES_EdgeTag& edge, const KORMLineDef3D& axis) {
  constexpr double largest_offset = 0.1 * Gk_Def::FuzzSnap;
  IGES_CurveTag* const curve = edge.curve();
  if (!curve || curve->igesTypeId() != IGES_CurveTag::CircularArc) return;
  const KORMEllipseDef3D circle = curve->getEllipse();
  const KORMPoint3D centre = axis.eval(axis.invert(circle.center()));
  if (centre.IsWithinTolerance(circle.center(), largest_offset)) return;

  const auto centred = make_handle<KORMEllipse3D>(centre, circle.majorAxis(), circle.minorAxis());
  edge.setCurve(
      make_handle<IGES_CurveTag>(KORMCurve3D::Create(centred, curve->getGkCurve()->getMap()), edge.getDomain()));
}

}  // namespace

void IGES_FaceTag::subsetSurface() {
  if (surface_->GetGkSurfaceType3() != Gk_SurfaceType3::Spun) return;
  const auto whole = handle_cast<Gk_SpunSurface3>(surface_->getGkSurface());
  const std::optional<Gk_Span> side = whole ? side_of_face(*this, whole) : std::nullopt;
  if (!side) return;
  surface_->setGkSurface(make_handle<Gk_SpunSurface3>(
      whole->spinCurve(), whole->axis().rootPoint(), whole->axis().direction(), whole->GetXAxisDirection(), side->u()));
  surface_->setSpan(*side);
}

void IGES_FaceTag::fixCylindricalFace() {
  if (!surface_ || surface_->igesTypeId() != IGES_SurfaceTag::Cylinder) return;
  const KORMEllipseDef3D base = surface_->getCylinder().base();
  for (const IGES_EdgeTagHandle& edge : edges()) centre_on_axis(*edge, KORMLineDef3D(base.center(), base.normal()));
}
