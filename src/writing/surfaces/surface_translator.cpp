#include "writing/surfaces/surface_translator.h"

#include <cmath>

using namespace kriges;

IGES_SurfaceTranslator::IGES_SurfaceTranslator(const Gk_Span& span)
    : IGES_SurfaceTranslator(span, WriteSettings::read()) {}

IGES_SurfaceTranslator::~IGES_SurfaceTranslator() = default;

template <class Definition>
void IGES_SurfaceTranslator::convert_afresh(const Definition& definition, bool forward) {
  write([&](SurfaceFrame& frame) {
    return kriges::convert_afresh(frame, forward, [&](const SurfaceFrame& fresh) {
      IGES_SurfaceTranslator translator(fresh.span, settings_);
      translator.convert(definition, true);
      return translator.getSurface();
    });
  });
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
  write([&](SurfaceFrame& frame) {
    frame.toggle_by_map(forward);
    const KORMEllipseDef3D base = torus.base();
    const double major_radius = base.majorAxis().Length();
    return make_torus(base.center(), base.normal(), base.majorAxis(),
                      torus.type() == Gk_Torus3Def::Lemon ? -major_radius : major_radius, torus.minorRadius(),
                      settings_);
  });
}

void IGES_SurfaceTranslator::doCallback(const Gk_Cone3Def& cone, bool forward) {
  const KORMEllipseDef3D& base = cone.base();
  if (!base.isCircle()) {
    if (cone.isCylinder()) {
      // Its base swept, whose parameters the visitor's map does not keep: it stays the traversal's.
      return write([&](SurfaceFrame& frame) {
        SurfaceFrame swept{.span = frame.span, .map = frame.map, .same_sense = frame.same_sense};
        swept.map.compose(Gk_Cone3Def::fromSwept());
        iges_surfaceHandle written = kriges::convert_afresh(swept, forward, [&](const SurfaceFrame& fresh) {
          IGES_SurfaceTranslator translator(fresh.span, settings_);
          translator.convert(cone.swept(), true);
          return translator.getSurface();
        });
        frame.same_sense = swept.same_sense;
        return written;
      });
    }
    // Of a cone on an elliptical base, the part that the span holds, exactly.
    return write([&](SurfaceFrame& frame) {
      const Gk_Domain along = frame.own_span().u();
      return has_length(along) ? convert_net(cone.net(along), frame, forward) : iges_surfaceHandle();
    });
  }
  write([&](SurfaceFrame& frame) {
    frame.toggle_by_map(forward);
    const double radius = base.majorAxis().Length(), half_angle = folded_half_angle(cone.cosine());
    // The IGES axis points the other way: the cone widens against it.
    return std::abs(half_angle) > Gk_Def::FuzzReal
               ? make_cone(base.center(), -base.normal(), radius, half_angle, base.majorAxis(), settings_)
               : make_cylinder(base.center(), -base.normal(), radius, base.majorAxis(), settings_);
  });
}

void IGES_SurfaceTranslator::doCallback(const Gk_Ellipsoid3Def& ellipsoid, bool forward) {
  if (!ellipsoid.isSphere()) return convert_afresh(Gk_BSSurface3Def(ellipsoid.net()), forward);
  write([&](SurfaceFrame& frame) {
    frame.toggle_by_map(forward);
    const KORMEllipseDef3D& equator = ellipsoid.equator();
    return make_sphere(ellipsoid.center(), equator.majorAxis().Length(), ellipsoid.polarAxis(), equator.majorAxis(),
                       settings_);
  });
}

void IGES_SurfaceTranslator::doCallback(const Gk_Plane3Def& plane, bool forward) {
  write([&](SurfaceFrame& frame) {
    frame.toggle_by_map(forward);
    return plane.isDefined() ? make_plane(plane.origin(), plane.normal(), plane.uAxis(), settings_)
                             : iges_surfaceHandle();
  });
}

void IGES_SurfaceTranslator::convert(const Gk_BSSurface3Def& spline, bool forward) {
  write([&](SurfaceFrame& frame) { return convert_net(spline.getData(), frame, forward); });
}

void IGES_SurfaceTranslator::convert(const Gk_SpunSurface3Def& spun, bool forward) {
  write([&](SurfaceFrame& frame) { return convert_spun(spun, frame, forward, settings_); });
}

void IGES_SurfaceTranslator::convert(const Gk_SweptSurface3Def& swept, bool forward) {
  write([&](SurfaceFrame& frame) { return convert_swept(swept, frame, forward, settings_); });
}

void IGES_SurfaceTranslator::convert(const Gk_OffsetSurface3Def& offset, bool forward) {
  write_offset(*this, offset, forward);
}

Gk_BaseSurface3Handle IGES_SurfaceTranslator::getData() const { return framework_surface_of(surface_); }
