#pragma once

#include "entities/handles.h"
#include "korm/geometry/surfaces.h"

// The IGES surfaces that stand for framework definitions under a solid's faces and under trimmed ones alike.
// Each answers an empty handle for a definition that spans no surface.
namespace kriges {

inline constexpr Gk_Domain unit_range(0, 1);

inline bool has_length(const Gk_Domain& range) { return range.length() > Gk_Def::FuzzReal; }

// The range from its second end to its first, unless `forward`.
inline Gk_Domain directed(const Gk_Domain& range, bool forward) {
  return forward ? range : Gk_Domain(range.high(), range.low());
}

// How a surface lies under the face that it is written for.
struct SurfaceFrame {
  // The face's parameter box.
  Gk_Span span;
  // To the face's parameters: before a conversion from the definition's, after it from the written surface's.
  Gk_BiLinMap map;
  // False while the written surface has to be turned over for its normal to be the face's.
  bool same_sense = true;

  // Settles the sense: a map whose orientation is not the one that the source declares turns the surface over.
  void toggle_by_map(bool forward) { same_sense ^= map.isForward() != forward; }
  // The span in the definition's parameters.
  Gk_Span own_span() const;
};

// The whole net, as a 128.
iges_surfaceHandle convert_net(KORMBSplineNetDef3D net, SurfaceFrame& frame, bool forward);
// A 120 that makes the full turn, over the span's stretch of the generatrix.
iges_surfaceHandle convert_spun(const Gk_SpunSurface3Def& spun, SurfaceFrame& frame, bool forward);
// A 122 over the span.
iges_surfaceHandle convert_swept(const Gk_SweptSurface3Def& swept, SurfaceFrame& frame, bool forward);

// A 120 that turns the generatrix once about the line from `root` to `root` + `direction`.
iges_surfaceHandle make_full_turn(const KORMPoint3D& root, const KORMPoint3D& direction,
                                  const iges_curveHandle& generatrix);
// A 140 at `distance` along the normal of the base as it is written.
iges_surfaceHandle make_offset(const iges_surfaceHandle& base, double distance);

// A written surface, read back.
Gk_BaseSurface3Handle framework_surface_of(const iges_surfaceHandle& surface);

}  // namespace kriges
