/*
 * Builds a framework surface from an IGES surface and forwards geometric queries to it.
 * Construction runs makeGkSurface, which tries the flat sweep first, then picks a builder by the
 * entity's number and hands its definition to adopt or adopt_net. Those set the surface and its
 * type together, and only for a definition that passes their tests, so a failed build leaves the
 * tag without a surface. The builders also write the tag's span as a side effect. The queries look
 * for the surface first and answer an empty value without one.
 */
#include "geometry/surface_tag.h"

#include "core/diagnostics.h"
#include "core/iges_def.h"
#include "entities/iges_surface.h"
#include "geometry/splines.h"
#include "geometry/transforms.h"
#include "korm/base/events.h"

namespace type = kriges::entity_type;

// The flag has no name because nothing reads it. The build has to wait for entity_, since kind()
// depends on it.
IGES_SurfaceTag::IGES_SurfaceTag(iges_surfaceHandle surface, bool) : entity_(std::move(surface)) { makeGkSurface(); }

iges_entityHandle IGES_SurfaceTag::getIGESEntity() const { return entity_; }

IGES_SurfaceTag::SurfaceType IGES_SurfaceTag::kind() const {
  switch (entity_ ? entity_->entity_id() : 0) {
    case type::plane:
    case type::plane_surface: return Plane;
    case type::cylindrical_surface: return Cylinder;
    case type::conical_surface: return Cone;
    case type::spherical_surface: return Sphere;
    case type::toroidal_surface: return Torus;
    case type::surface_of_revolution: return Spun;
    case type::offset_surface: return Offset;
    case type::tabulated_cylinder: return Swept;
    case type::ruled_surface: return Ruled;
    case type::bspline_surface: return BSpline;
    case type::parametric_spline_surface: return ParametricSpline;
    default: return UnknownSurface;
  }
}

bool IGES_SurfaceTag::isAnalytic() const { return kind() == Plane || kind() == Cone || kind() == Torus; }

// Makes the definition the tag's framework surface, unless it is undefined or its numbers have overflowed.
template <class Definition>
bool IGES_SurfaceTag::adopt(Definition definition) {
  // Evaluating one point, (1, 1), brings out coordinates that are infinite or not a number
  // although the definition counts as defined. The test precedes the assignments, so a refused
  // definition leaves type_ and surface_ as they were.
  if (!definition.isDefined() || !definition.eval({1, 1}).IsFinite()) return false;
  type_ = definition.surfaceType();
  surface_ = make_handle<Gk_SurfaceOf<Definition>>(std::move(definition));
  return true;
}

IGES_SurfaceTag::NetVerdict IGES_SurfaceTag::adopt_net(KORMBSplineNetDef3D net) {
  // This test comes first so that the degeneracy test sees finite coordinates only; a net that
  // would fail both counts as corrupt.
  if (!net.isDefined() || !kriges::is_finite(net.controlPoints().points())) return NetVerdict::corrupt;
  if (isDegenerateNet(net)) return NetVerdict::degenerate;
  type_ = Gk_SurfaceType3::BSpline;
  surface_ = make_handle<Gk_BSSurface3>(std::move(net));
  return NetVerdict::adopted;
}

void IGES_SurfaceTag::adopt_spline_surface() {
  // The verdict starts as corrupt so that a builder that breaks off inside try_item, and never
  // reaches the assignment, is reported as well.
  NetVerdict verdict = NetVerdict::corrupt;
  kriges::try_item([&] { verdict = adopt_net(getSplineSurface()); }, [] {});
  if (verdict == NetVerdict::degenerate)
    KORMWarningEvent::Fire("Ignoring degenerate surface data (DE %d)", entity_->DE_line());
  else if (verdict == NetVerdict::corrupt)
    KORMWarningEvent::Fire("Ignoring corrupt surface data (DE %d)", entity_->DE_line());
}

Gk_BaseSurface3Handle IGES_SurfaceTag::makeGkSurface() {
  if (!entity_) surface_.reset();
  // An existing surface is kept, so a second call builds nothing. The simplified form must be
  // tried before the switch, where a straight directrix would become a general swept surface.
  if (surface_ || simplifySurface()) return surface_;
  switch (kind()) {
    case Plane: adopt(getPlane()); break;
    case Cylinder: adopt(getCylinder()); break;
    case Cone: adopt(getCone()); break;
    case Sphere: adopt(getSphere()); break;
    case Torus: adopt(getTorus()); break;
    case Spun: adopt(getSpunSurface()); break;
    case Offset: adopt(getOffsetSurface()); break;
    case Swept: adopt(getSweptSurface()); break;
    // Only the BSpline case reports why a net was refused; for the other nets the empty surface is
    // the sole sign.
    case Ruled: adopt_net(getRuledSurface()); break;
    case BSpline: adopt_spline_surface(); break;
    case ParametricSpline: adopt_net(getParSplineSurface()); break;
    case UnknownSurface: break;
  }
  return surface_;
}

bool IGES_SurfaceTag::simplifySurface() { return kind() == Swept && simplifySweep(); }

bool IGES_SurfaceTag::simplifySweep() {
  if (!adopt(flat_sweep())) return false;
  // The plane is spanned by the whole directrix and the whole sweep vector, so the face is the
  // unit square and the maps are left alone. The span grows only once the plane has been adopted.
  span_.extend({0, 1}, {0, 1});
  return true;
}

KORMPoint3D IGES_SurfaceTag::eval(const KORMPoint2D& uv, Gk_Flat3* flat) const {
  KORMPoint3D point;
  // If the evaluation fails, point keeps its default value, the same answer as without a surface.
  if (surface_) kriges::try_item([&] { point = surface_->eval(uv, flat); }, [] {});
  return point;
}

iges_genpoint3Handle IGES_SurfaceTag::evalIGES(const iges_genpoint2& uv) const {
  if (!kriges::verify(surface_, kriges::Check::surface_tag_evaluate)) return {};
  return make_handle<iges_genpoint3>(kriges::genpoint(eval(kriges::coordinates(uv))));
}

KORMPoint2D IGES_SurfaceTag::invert(const KORMPoint3D& point, Gk_Flat3* flat) const {
  return surface_ ? surface_->invert(point, flat) : KORMPoint2D();
}

Gk_Domain IGES_SurfaceTag::uPrincipalRange() const { return surface_ ? surface_->uPrincipalRange() : Gk_Domain(); }

Gk_Domain IGES_SurfaceTag::vPrincipalRange() const { return surface_ ? surface_->vPrincipalRange() : Gk_Domain(); }

KORIResult IGES_SurfaceTag::GetBoundingBox(const Gk_Span& span, KORMBox3D& box) const {
  // Without a surface the box is left untouched, so the result has to be checked before the box is
  // used.
  return surface_ ? surface_->GetBoundingBox(span, box) : KORIResult(KORIResult::Failure);
}

KORMBSplineNetDef3D IGES_SurfaceTag::bspline(const Gk_Span& span, const Gk_ApproxInfo* wanted,
                                             Gk_SurfApproxInfoHandle* reached) const {
  return surface_ ? surface_->bspline(span, wanted, reached) : KORMBSplineNetDef3D();
}

KORMDynamicArray<Gk_SurfacePole> IGES_SurfaceTag::getPoles() const {
  return surface_ ? surface_->getPoles() : KORMDynamicArray<Gk_SurfacePole>();
}

void IGES_SurfaceTag::traverse(Gk_SurfaceCallback3* visitor) const {
  if (surface_) surface_->traverse(visitor);
}

void IGES_SurfaceTag::dump(KORMStreamFormatter& out) const {
  if (surface_) surface_->dump(out);
}

void IGES_SurfaceTag::apply(const KORMMorph3D& morph) {
  if (surface_) surface_->apply(morph);
  // The status is shared by the library, not held by the tag, so the reach of the same call
  // depends on what is in progress.
  if (entity_ && IGES_Def::current_status == IGES_Def::Writing) entity_->apply(*makeTransformFromMorph(morph));
}
