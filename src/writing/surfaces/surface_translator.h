#pragma once

#include <utility>

#include "core/export.h"
#include "entities/handles.h"
#include "korm/geometry/surfaces.h"
#include "writing/surfaces/conversions.h"

// Writes the framework surface that traverses it as the unbounded entity that KORMIgesSurfaceImporter writes for a
// source surface. Once a callback returns, the visitor's map is that of the traversal again, and its sense is false
// where the entity has to be turned over for the traversed surface's normal.
//
// IGES_TrimSurfaceTranslator specialises it for the finite surface under a face: both lend the visitor's map and sense
// to a writer in the same way, and share the conversions of spun, swept, B-spline and offset surfaces.
class KRIGES_API IGES_SurfaceTranslator : public Gk_SurfaceCallback3 {
 public:
  // `span` is the part of the surface that spun and swept surfaces are written over. The interface fixes this
  // constructor, which leaves no room for the settings of a translation: it takes the options as they stand.
  explicit IGES_SurfaceTranslator(const Gk_Span& span);
  IGES_SurfaceTranslator(const Gk_Span& span, const kriges::WriteSettings& settings)
      : Gk_SurfaceCallback3(span), settings_(settings) {}
  ~IGES_SurfaceTranslator() override;

  using Gk_SurfaceCallback3::doCallback;
  void doCallback(const Gk_OffsetSurface3Def& offset, bool forward) override;
  void doCallback(const Gk_SweptSurface3Def& swept, bool forward) override;
  void doCallback(const Gk_SpunSurface3Def& spun, bool forward) override;
  void doCallback(const Gk_Torus3Def& torus, bool forward) override;
  // On a round base, whatever its half-angle says, not the definition's flag: a 192 without one. On an elliptical base
  // a cylinder is a 122 over its base, as the source writer has it, and a cone the 128 of the part that the span holds.
  void doCallback(const Gk_Cone3Def& cone, bool forward) override;
  // A sphere where it is one, else its 128, as the source writer has it.
  void doCallback(const Gk_Ellipsoid3Def& ellipsoid, bool forward) override;
  void doCallback(const Gk_BSSurface3Def& spline, bool forward) override;
  void doCallback(const Gk_Plane3Def& plane, bool forward) override;

  // Empty until a callback has written something.
  iges_surfaceHandle getSurface() const { return surface_; }
  // The written surface, read back.
  Gk_BaseSurface3Handle getData() const;
  KORMCurveCallback3D* objCurveCallback() { return nullptr; }
  KORMCurveCallback2D* parCurveCallback() { return nullptr; }

 protected:
  // Each writes the entity over the span from the visitor's map and sense as they are, and leaves in the map what
  // leads from the entity's parameters to the traversed surface's.
  void convert(const Gk_SweptSurface3Def& swept, bool forward);
  void convert(const Gk_SpunSurface3Def& spun, bool forward);
  void convert(const Gk_OffsetSurface3Def& offset, bool forward);
  void convert(const Gk_BSSurface3Def& spline, bool forward);

  // Runs `convert` on the visitor's frame, and keeps what it writes: a callback that writes nothing leaves the surface
  // as it was.
  template <class Convert>
  void write(Convert convert) {
    if (iges_surfaceHandle written = kriges::convert_in_frame(*this, convert)) surface_ = std::move(written);
  }
  // The base of the offset is written by a copy of `translator`, with its map and its sense turned where the traversal
  // says; that copy settles the sense by the map, as it would without the offset.
  template <class Translator>
  void write_offset(const Translator& translator, const Gk_OffsetSurface3Def& offset, bool forward) {
    if (!offset.isDefined()) return;
    Translator base(translator);
    if (!forward) base.toggleSense();
    offset.baseSurface()->traverse(&base);
    write([&](kriges::SurfaceFrame& frame) {
      frame.toggle_by_map(forward);
      return kriges::make_offset(frame, base.getSurface(), base.paramMap(), offset.distance());
    });
  }

 private:
  // Settles the sense, then has a translator of its own run the conversion from the identity and the definition's own
  // sense; the visitor keeps its map.
  template <class Definition>
  void convert_afresh(const Definition& definition, bool forward);

  iges_surfaceHandle surface_;

 protected:
  kriges::WriteSettings settings_;
};
