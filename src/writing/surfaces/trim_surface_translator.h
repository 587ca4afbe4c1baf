#pragma once

#include "core/export.h"
#include "writing/surfaces/finite_surface.h"

// Writes the finite surface of the framework surface that traverses it, as KORMIgesTrimSurfaceImporter writes that of
// a source face. Afterwards the visitor's map leads from the written surface's parameters to the traversed one's.
class KRIGES_API IGES_TrimSurfaceTranslator : public Gk_SurfaceCallback3 {
 public:
  // `edge_box` is looked at only when `span` has no width.
  IGES_TrimSurfaceTranslator(const Gk_Span& span, const KORMBox3D& edge_box)
      : Gk_SurfaceCallback3(span), edge_box_(edge_box) {}

  using Gk_SurfaceCallback3::doCallback;
  void doCallback(const Gk_OffsetSurface3Def& offset, bool forward) override;
  void doCallback(const Gk_SweptSurface3Def& swept, bool forward) override;
  void doCallback(const Gk_SpunSurface3Def& spun, bool forward) override;
  void doCallback(const Gk_Torus3Def& torus, bool forward) override;
  void doCallback(const Gk_Cone3Def& cone, bool forward) override;
  // The surface of revolution of the first axis about the third.
  void doCallback(const Gk_Ellipsoid3Def& ellipsoid, bool forward) override;
  void doCallback(const Gk_BSSurface3Def& spline, bool forward) override;
  void doCallback(const Gk_Plane3Def& plane, bool forward) override;
  void doCallbackPlaneAsPlane(const Gk_Plane3Def& plane, bool forward);

  // Empty until a callback has written something.
  iges_surfaceHandle getSurface() const { return surface_; }
  // The written surface, read back. Out of line: callers outside the library do not see what it calls.
  Gk_BaseSurface3Handle getData() const;
  KORMCurveCallback3D* objCurveCallback() { return nullptr; }
  KORMCurveCallback2D* parCurveCallback() { return nullptr; }

 private:
  template <class Write>
  void write(bool forward, Write write_surface);

  KORMBox3D edge_box_;
  iges_surfaceHandle surface_;
};
