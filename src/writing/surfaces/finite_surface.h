#pragma once

#include <optional>

#include "core/export.h"
#include "korm/base/box.h"
#include "writing/surfaces/conversions.h"

// A cone in axial parameters: the depth below the base plane in base radii, and 2π less the base circle's angle.
KRIGES_API KORMPoint3D evalConeAxial(const Gk_Cone3Def& cone, const KORMPoint2D& axial);
KRIGES_API KORMPoint2D invertConeAxial(const Gk_Cone3Def& cone, const KORMPoint3D& point);

namespace kriges {

// Writes the surface under one trimmed or bounded face: finite, large enough for the face, and with the face's normal.
// Each kind answers an empty handle when it spans no surface.
class FiniteSurface {
 public:
  // A torus as a source may describe it, which need not be a possible one.
  struct Torus {
    KORMPoint3D centre, axis, reference;
    double major_radius = 0, minor_radius = 0;
    Gk_Torus3Def::Type type = Gk_Torus3Def::Ring;
  };

  // The box of the face's edges stands in for a span without width. `forward` is the orientation that the source
  // declares for the frame's map.
  FiniteSurface(SurfaceFrame& frame, const KORMBox3D& edge_box, bool forward, const WriteSettings& settings)
      : frame_(frame), edge_box_(edge_box), forward_(forward), settings_(settings) {}

  // The two forms of a plane, a 122 over the face's rectangle or a 108; the settings choose (`planes_as_sweeps`).
  iges_surfaceHandle plane_as_sweep(const Gk_Plane3Def& plane);
  iges_surfaceHandle plane_as_plane(const Gk_Plane3Def& plane);

  iges_surfaceHandle spun(const Gk_SpunSurface3Def& spun);
  iges_surfaceHandle swept(const Gk_SweptSurface3Def& swept);

  // These three become a 120 that makes the full turn; a sphere or a torus is written whole. A cone or cylinder on an
  // elliptical base is no surface of revolution: a cylinder is its base swept, a cone the 128 of the stretch that the
  // face needs along its generators.
  iges_surfaceHandle cone(const Gk_Cone3Def& cone);
  iges_surfaceHandle sphere(const KORMPoint3D& centre, const KORMPoint3D& to_equator, const KORMPoint3D& to_pole);
  iges_surfaceHandle torus(const Torus& torus);

 private:
  template <class Definition>
  Gk_Span with_edge_box(Gk_Span span, const Definition& surface) const;
  std::optional<Gk_Span> map_unit_square_onto(const Gk_Plane3Def& plane);
  Gk_Domain cone_range_of_edges(const Gk_Cone3Def& cone) const;
  iges_curveHandle meridian(const KORMEllipseDef3D& circle, double half_angle, double top);

  SurfaceFrame& frame_;
  const KORMBox3D& edge_box_;
  bool forward_;
  const WriteSettings& settings_;
};

}  // namespace kriges
