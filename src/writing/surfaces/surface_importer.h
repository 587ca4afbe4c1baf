#pragma once

#include "core/export.h"
#include "entities/handles.h"
#include "korm/base/interval.h"
#include "korm/base/result.h"
#include "korm/exchange/identifier.h"
#include "korm/geometry/surfaces.h"
#include "writing/write_settings.h"

class KORMGeometryExporter;

// Writes one surface of the source as the unbounded entity that a solid's face lies on. The entity has the source's own
// normal, whatever the face's sense. An object serves one surface.
class KRIGES_API KORMIgesSurfaceImporter {
 public:
  // The interface fixes this constructor, which leaves no room for the settings of a translation: it takes the
  // options as they stand. The writers of a translation are handed its settings.
  KORMIgesSurfaceImporter(KORMGeometryExporter* exporter, const KORMIdentifier& surface_id, bool face_sense,
                          const Gk_Span& span, bool forward_param);
  KORMIgesSurfaceImporter(KORMGeometryExporter* exporter, const KORMIdentifier& surface_id, bool face_sense,
                          const Gk_Span& span, bool forward_param, const kriges::WriteSettings& settings)
      : exporter_(exporter),
        surface_id_(surface_id),
        span_(span),
        forward_param_(forward_param),
        face_sense_(face_sense),
        settings_(settings) {}
  virtual ~KORMIgesSurfaceImporter() = default;

  // Fails without an exporter or a B-spline's data. Of any other failure only an empty getSurface tells.
  KORIResult createSurface();
  iges_surfaceHandle getSurface() const { return surface_; }
  Gk_BiLinMap getParamMap() const { return paramMap; }

  // These three reverse the surface when the sense is false, and compose the map with what leads from the entity's
  // parameters to the source's.
  void convertNet(const KORMBSplineNetDef3D& net, bool);
  void convertSpun(const double* axis_point, const double* axis_direction, const KORMIdentifier& generatrix,
                   bool forward);
  void convertSwept(const Gk_SweptSurface3Def& definition, const KORMIdentifier& directrix,
                    const KORMPoint3D& direction, bool forward);

  // A caller may prepare these for a conversion.
  Gk_BiLinMap paramMap;
  bool sameSense = true;

 private:
  // Runs a conversion on the frame that this writer's fields describe, and keeps what it makes of them.
  template <class Convert>
  void convert_in_frame(Convert convert);
  // Settles the sense, then runs the conversion from the identity in the source's own sense; the writer keeps its map.
  template <class Convert>
  void convert_afresh(Convert convert);

  KORIResult createPlane();
  KORIResult createSphere();
  KORIResult createConeOrCylinder(bool is_cylinder);
  KORIResult createTorus();
  KORIResult createBSplineSurface();
  KORIResult createSpunSurface();
  KORIResult createSweptSurface();
  KORIResult createOffsetSurface();

  KORMGeometryExporter* exporter_;
  KORMIdentifier surface_id_;
  iges_surfaceHandle surface_;
  Gk_Span span_;
  bool forward_param_;
  bool face_sense_;
  kriges::WriteSettings settings_;
};
