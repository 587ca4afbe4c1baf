#include "writing/surfaces/trim_surface_translator.h"

#include "core/diagnostics.h"

using namespace kriges;

// Lends the visitor's map and sense to `write_surface` as a frame.
template <class Write>
void IGES_TrimSurfaceTranslator::write(bool forward, Write write_surface) {
  surface_ = convert_in_frame(
      *this, [&](SurfaceFrame& frame) { return write_surface(FiniteSurface(frame, edge_box_, forward), frame); });
}

void IGES_TrimSurfaceTranslator::doCallback(const Gk_OffsetSurface3Def& offset, bool forward) {
  if (!offset.isDefined()) return;
  // The base's writer settles the sense by the map, as it would without the offset.
  IGES_TrimSurfaceTranslator base(*this);
  if (!forward) base.toggleSense();
  offset.baseSurface()->traverse(&base);
  write(forward, [&](FiniteSurface, SurfaceFrame& frame) {
    frame.toggle_by_map(forward);
    return make_offset(frame, base.getSurface(), base.paramMap(), offset.distance());
  });
}

void IGES_TrimSurfaceTranslator::doCallback(const Gk_SweptSurface3Def& swept, bool forward) {
  write(forward, [&](FiniteSurface finite, SurfaceFrame&) { return finite.swept(swept); });
}

void IGES_TrimSurfaceTranslator::doCallback(const Gk_SpunSurface3Def& spun, bool forward) {
  write(forward, [&](FiniteSurface finite, SurfaceFrame&) { return finite.spun(spun); });
}

void IGES_TrimSurfaceTranslator::doCallback(const Gk_Torus3Def& torus, bool forward) {
  if (!verify(torus.minorRadius() > 0 && torus.majorRadius() > 0)) return;
  write(forward, [&](FiniteSurface finite, SurfaceFrame&) {
    return finite.torus(
        {torus.center(), torus.axis(), torus.reference(), torus.majorRadius(), torus.minorRadius(), torus.type()});
  });
}

void IGES_TrimSurfaceTranslator::doCallback(const Gk_Cone3Def& cone, bool forward) {
  write(forward, [&](FiniteSurface finite, SurfaceFrame&) { return finite.cone(cone); });
}

void IGES_TrimSurfaceTranslator::doCallback(const Gk_Ellipsoid3Def& ellipsoid, bool forward) {
  write(forward, [&](FiniteSurface finite, SurfaceFrame&) {
    return finite.sphere(ellipsoid.center(), ellipsoid.equator().majorAxis(), ellipsoid.polarAxis());
  });
}

void IGES_TrimSurfaceTranslator::doCallback(const Gk_BSSurface3Def& spline, bool forward) {
  write(forward, [&](FiniteSurface, SurfaceFrame& frame) { return convert_net(spline.getData(), frame, forward); });
}

void IGES_TrimSurfaceTranslator::doCallback(const Gk_Plane3Def& plane, bool forward) {
  if (!FiniteSurface::writes_planes_as_sweeps()) return doCallbackPlaneAsPlane(plane, forward);
  write(forward, [&](FiniteSurface finite, SurfaceFrame&) { return finite.plane_as_sweep(plane); });
}

void IGES_TrimSurfaceTranslator::doCallbackPlaneAsPlane(const Gk_Plane3Def& plane, bool forward) {
  write(forward, [&](FiniteSurface finite, SurfaceFrame&) { return finite.plane_as_plane(plane); });
}

Gk_BaseSurface3Handle IGES_TrimSurfaceTranslator::getData() const { return framework_surface_of(surface_); }
