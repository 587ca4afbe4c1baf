#pragma once

#include "core/export.h"
#include "writing/surfaces/finite_surface.h"
#include "writing/surfaces/surface_translator.h"

// Writes the finite surface of the framework surface that traverses it, as KORMIgesTrimSurfaceImporter writes that of
// a source face. Afterwards the visitor's map leads from the written surface's parameters to the traversed one's.
// Spun and swept surfaces get their span settled, and are then converted as the unbounded translator converts them.
class KRIGES_API IGES_TrimSurfaceTranslator : public IGES_SurfaceTranslator {
 public:
  // `edge_box` is looked at only when `span` has no width. The interface fixes this constructor, which leaves no room
  // for the settings of a translation: it takes the options as they stand.
  IGES_TrimSurfaceTranslator(const Gk_Span& span, const KORMBox3D& edge_box);
  IGES_TrimSurfaceTranslator(const Gk_Span& span, const KORMBox3D& edge_box, const kriges::WriteSettings& settings)
      : IGES_SurfaceTranslator(span, settings), edge_box_(edge_box) {}

  using IGES_SurfaceTranslator::doCallback;
  void doCallback(const Gk_OffsetSurface3Def& offset, bool forward) override;
  void doCallback(const Gk_SweptSurface3Def& swept, bool forward) override;
  void doCallback(const Gk_SpunSurface3Def& spun, bool forward) override;
  void doCallback(const Gk_Torus3Def& torus, bool forward) override;
  void doCallback(const Gk_Cone3Def& cone, bool forward) override;
  // A sphere as the surface of revolution of its first axis about the third; any other ellipsoid as its 128, as the
  // finite writer of a source face has it.
  void doCallback(const Gk_Ellipsoid3Def& ellipsoid, bool forward) override;
  void doCallback(const Gk_BSSurface3Def& spline, bool forward) override;
  void doCallback(const Gk_Plane3Def& plane, bool forward) override;
  void doCallbackPlaneAsPlane(const Gk_Plane3Def& plane, bool forward);

  // The written surface, read back, as the unbounded translator answers it; declared again because hosts link against
  // this class's own symbol.
  Gk_BaseSurface3Handle getData() const;

 private:
  // Has `write_surface` write on the visitor's frame, with the face's edge box.
  template <class Write>
  void write_finite(bool forward, Write write_surface);

  KORMBox3D edge_box_;
};
