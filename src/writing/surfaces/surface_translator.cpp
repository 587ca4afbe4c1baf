#include "writing/surfaces/surface_translator.h"

#include <cmath>
#include <utility>

#include "writing/surfaces/conversions.h"

using namespace kriges;

IGES_SurfaceTranslator::~IGES_SurfaceTranslator() = default;

void IGES_SurfaceTranslator::toggle_by_map(bool forward) {
  if (paramMap().isForward() != forward) toggleSense();
}

template <class Definition>
void IGES_SurfaceTranslator::convert_afresh(const Definition& definition, bool forward) {
  toggle_by_map(forward);
  const Gk_BiLinMap map = std::exchange(paramMap(), {});
  const bool same_sense = sameSense();
  if (!same_sense) toggleSense();
  convert(definition, true);
  paramMap() = map;
  if (sameSense() != same_sense) toggleSense();
}

template <class Convert>
void IGES_SurfaceTranslator::convert_in_frame(Convert convert) {
  SurfaceFrame frame{span(), paramMap(), sameSense()};
  if (iges_surfaceHandle written = convert(frame)) surface_ = std::move(written);
  paramMap() = frame.map;
  if (frame.same_sense != sameSense()) toggleSense();
}

void IGES_SurfaceTranslator::doCallback(const Gk_OffsetSurface3Def& offset, bool forward) {
  convert_afresh(offset, forward);
}

void IGES_SurfaceTranslator::doCallback(const Gk_SweptSurface3Def& swept, bool forward) {
  convert_afresh(swept, forward);
}

void IGES_SurfaceTranslator::doCallback(const Gk_SpunSurface3Def& spun, bool forward) { convert_afresh(spun, forward); }

void IGES_SurfaceTranslator::doCallback(const Gk_BSSurface3Def& spline, bool forward) {
  convert_afresh(spline, forward);
}

void IGES_SurfaceTranslator::doCallback(const Gk_Torus3Def& torus, bool forward) {
  toggle_by_map(forward);
  const KORMEllipseDef3D base = torus.base();
  const double major_radius = base.majorAxis().Length();
  if (iges_surfaceHandle written =
          make_torus(base.center(), base.normal(), base.majorAxis(),
                     torus.type() == Gk_Torus3Def::Lemon ? -major_radius : major_radius, torus.minorRadius()))
    surface_ = std::move(written);
}

void IGES_SurfaceTranslator::doCallback(const Gk_Cone3Def& cone, bool forward) {
  toggle_by_map(forward);
  const KORMEllipseDef3D& base = cone.base();
  const double radius = base.majorAxis().Length(), half_angle = folded_half_angle(cone.cosine());
  // The IGES axis points the other way: the cone widens against it.
  iges_surfaceHandle written = std::abs(half_angle) > Gk_Def::FuzzReal
                                   ? make_cone(base.center(), -base.normal(), radius, half_angle, base.majorAxis())
                                   : make_cylinder(base.center(), -base.normal(), radius, base.majorAxis());
  if (written) surface_ = std::move(written);
}

void IGES_SurfaceTranslator::doCallback(const Gk_Ellipsoid3Def& ellipsoid, bool forward) {
  toggle_by_map(forward);
  const KORMEllipseDef3D& equator = ellipsoid.equator();
  if (iges_surfaceHandle written =
          make_sphere(ellipsoid.center(), equator.majorAxis().Length(), ellipsoid.polarAxis(), equator.majorAxis()))
    surface_ = std::move(written);
}

void IGES_SurfaceTranslator::doCallback(const Gk_Plane3Def& plane, bool forward) {
  toggle_by_map(forward);
  if (!plane.isDefined()) return;
  if (iges_surfaceHandle written = make_plane(plane.origin(), plane.normal(), plane.uAxis()))
    surface_ = std::move(written);
}

void IGES_SurfaceTranslator::convert(const Gk_BSSurface3Def& spline, bool forward) {
  convert_in_frame([&](SurfaceFrame& frame) { return convert_net(spline.getData(), frame, forward); });
}

void IGES_SurfaceTranslator::convert(const Gk_SpunSurface3Def& spun, bool forward) {
  convert_in_frame([&](SurfaceFrame& frame) { return convert_spun(spun, frame, forward); });
}

void IGES_SurfaceTranslator::convert(const Gk_SweptSurface3Def& swept, bool forward) {
  convert_in_frame([&](SurfaceFrame& frame) { return convert_swept(swept, frame, forward); });
}

// The base is written turned over where the offset is, and the distance then runs along the other normal.
void IGES_SurfaceTranslator::convert(const Gk_OffsetSurface3Def& offset, bool forward) {
  if (!offset.isDefined()) return;
  toggle_by_map(forward);
  IGES_SurfaceTranslator base(span());
  base.paramMap().compose(paramMap());
  if (!sameSense()) base.toggleSense();
  offset.baseSurface()->traverse(&base);
  paramMap() = base.paramMap();
  if (iges_surfaceHandle written = make_offset(base.getSurface(), sameSense() ? offset.distance() : -offset.distance()))
    surface_ = std::move(written);
}

Gk_BaseSurface3Handle IGES_SurfaceTranslator::getData() const { return framework_surface_of(surface_); }
