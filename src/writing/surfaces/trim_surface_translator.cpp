#include "writing/surfaces/trim_surface_translator.h"

#include "core/diagnostics.h"

using namespace kriges;

IGES_TrimSurfaceTranslator::IGES_TrimSurfaceTranslator(const Gk_Span& span, const KORMBox3D& edge_box)
    : IGES_TrimSurfaceTranslator(span, edge_box, WriteSettings::read()) {}

template <class Write>
void IGES_TrimSurfaceTranslator::write_finite(bool forward, Write write_surface) {
  write([&](SurfaceFrame& frame) { return write_surface(FiniteSurface(frame, edge_box_, forward, settings_)); });
}

void IGES_TrimSurfaceTranslator::doCallback(const Gk_OffsetSurface3Def& offset, bool forward) {
  write_offset(*this, offset, forward);
}

void IGES_TrimSurfaceTranslator::doCallback(const Gk_SweptSurface3Def& swept, bool forward) {
  write_finite(forward, [&](FiniteSurface finite) { return finite.swept(swept); });
}

void IGES_TrimSurfaceTranslator::doCallback(const Gk_SpunSurface3Def& spun, bool forward) {
  write_finite(forward, [&](FiniteSurface finite) { return finite.spun(spun); });
}

void IGES_TrimSurfaceTranslator::doCallback(const Gk_Torus3Def& torus, bool forward) {
  if (!verify(torus.minorRadius() > 0 && torus.majorRadius() > 0)) return;
  write_finite(forward, [&](FiniteSurface finite) {
    return finite.torus(
        {torus.center(), torus.axis(), torus.reference(), torus.majorRadius(), torus.minorRadius(), torus.type()});
  });
}

void IGES_TrimSurfaceTranslator::doCallback(const Gk_Cone3Def& cone, bool forward) {
  write_finite(forward, [&](FiniteSurface finite) { return finite.cone(cone); });
}

void IGES_TrimSurfaceTranslator::doCallback(const Gk_Ellipsoid3Def& ellipsoid, bool forward) {
  if (!ellipsoid.isSphere()) return convert(Gk_BSSurface3Def(ellipsoid.net()), forward);
  write_finite(forward, [&](FiniteSurface finite) {
    return finite.sphere(ellipsoid.center(), ellipsoid.equator().majorAxis(), ellipsoid.polarAxis());
  });
}

// The net is finite in itself: it is converted as the unbounded translator converts it, on this visitor's frame.
void IGES_TrimSurfaceTranslator::doCallback(const Gk_BSSurface3Def& spline, bool forward) { convert(spline, forward); }

void IGES_TrimSurfaceTranslator::doCallback(const Gk_Plane3Def& plane, bool forward) {
  if (!settings_.planes_as_sweeps) return doCallbackPlaneAsPlane(plane, forward);
  write_finite(forward, [&](FiniteSurface finite) { return finite.plane_as_sweep(plane); });
}

void IGES_TrimSurfaceTranslator::doCallbackPlaneAsPlane(const Gk_Plane3Def& plane, bool forward) {
  write_finite(forward, [&](FiniteSurface finite) { return finite.plane_as_plane(plane); });
}

Gk_BaseSurface3Handle IGES_TrimSurfaceTranslator::getData() const { return IGES_SurfaceTranslator::getData(); }
