#pragma once

#include "core/export.h"
#include "korm/base/result.h"
#include "korm/exchange/identifier.h"
#include "writing/surfaces/finite_surface.h"

class KORMGeometryExporter;

// Writes the finite surface under one trimmed or bounded face of the source. An object serves one face.
class KRIGES_API KORMIgesTrimSurfaceImporter {
 public:
  // `edge_box` is looked at only when `span` has no width. The interface fixes this constructor, which leaves no room
  // for the settings of a translation: it takes the options as they stand. The face writer hands over its settings.
  KORMIgesTrimSurfaceImporter(KORMGeometryExporter* exporter, const KORMIdentifier& surface, bool face_sense,
                              const Gk_Span& span, const KORMBox3D& edge_box);
  KORMIgesTrimSurfaceImporter(KORMGeometryExporter* exporter, const KORMIdentifier& surface, bool face_sense,
                              const Gk_Span& span, const KORMBox3D& edge_box, const kriges::WriteSettings& settings)
      : exporter_(exporter),
        surface_id_(surface),
        frame_{.span = span, .same_sense = face_sense},
        edge_box_(edge_box),
        settings_(settings) {}

  // Fails without an exporter, and answers a failed query; of any other failure only an empty getSurface tells.
  KORIResult createSurface();
  iges_surfaceHandle getSurface() const { return surface_; }
  // From the written surface's parameters to the face's.
  Gk_BiLinMap getParamMap() const { return frame_.map; }

  static KORMPoint3D evalConeAxial(const Gk_Cone3Def& cone, const KORMPoint2D& axial) {
    return ::evalConeAxial(cone, axial);
  }
  static KORMPoint2D invertConeAxial(const Gk_Cone3Def& cone, const KORMPoint3D& point) {
    return ::invertConeAxial(cone, point);
  }

 private:
  kriges::FiniteSurface finite() { return {frame_, edge_box_, forward_param_, settings_}; }

  // Each answers the result of its query.
  KORIResult createPlane();
  KORIResult createCone(bool is_cylinder, double angle_scale);
  KORIResult createSphere();
  KORIResult createTorus();
  KORIResult createBSpline();
  KORIResult createSpun();
  KORIResult createSwept();
  KORIResult createOffset();

  KORMGeometryExporter* exporter_;
  KORMIdentifier surface_id_;
  kriges::SurfaceFrame frame_;
  KORMBox3D edge_box_;
  bool forward_param_ = true;
  iges_surfaceHandle surface_;
  kriges::WriteSettings settings_;
};
