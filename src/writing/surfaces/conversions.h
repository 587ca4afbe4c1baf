#pragma once

#include "entities/handles.h"
#include "korm/geometry/surfaces.h"
#include "writing/write_settings.h"

// The IGES surfaces that stand for framework definitions under a solid's faces and under trimmed ones alike.
// Each answers an empty handle for a definition that spans no surface.
namespace kriges {

inline constexpr Gk_Domain unit_range(0, 1);

inline bool has_length(const Gk_Domain& range) { return range.length() > Gk_Def::FuzzReal; }

// Whether an angle's range goes once round, as a face's span on a closed surface does.
inline bool makes_whole_turn(const Gk_Domain& range) {
  constexpr double turn_slack = 1e-9;  // of a turn
  return range.length() >= korm::two_pi * (1 - turn_slack);
}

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

// Lends the map and the sense of a surface visitor to `convert` as a frame over its span, and takes them back from it.
template <class Convert>
iges_surfaceHandle convert_in_frame(Gk_SurfaceCallback3& visitor, Convert convert) {
  SurfaceFrame frame{visitor.span(), visitor.paramMap(), visitor.sameSense()};
  iges_surfaceHandle written = convert(frame);
  visitor.paramMap() = frame.map;
  if (frame.same_sense != visitor.sameSense()) visitor.toggleSense();
  return written;
}

// Settles the frame's sense, then has `convert` write the definition from its own parameters and in its own sense, on
// a frame of its own over the span in those parameters: `frame` keeps its map.
template <class Convert>
iges_surfaceHandle convert_afresh(SurfaceFrame& frame, bool forward, Convert convert) {
  frame.toggle_by_map(forward);
  SurfaceFrame fresh{.span = frame.own_span()};
  return convert(fresh);
}

// The whole net, as a 128.
iges_surfaceHandle convert_net(KORMBSplineNetDef3D net, SurfaceFrame& frame, bool forward);
// A 120 that makes the full turn, over the span's stretch of the generatrix.
iges_surfaceHandle convert_spun(const Gk_SpunSurface3Def& spun, SurfaceFrame& frame, bool forward,
                                const WriteSettings& settings);
// A 122 over the span.
iges_surfaceHandle convert_swept(const Gk_SweptSurface3Def& swept, SurfaceFrame& frame, bool forward,
                                 const WriteSettings& settings);

// A 120 that turns the generatrix once about the line from `root` to `root` + `direction`.
iges_surfaceHandle make_full_turn(const KORMPoint3D& root, const KORMPoint3D& direction,
                                  const iges_curveHandle& generatrix);
// The unbounded analytic surfaces. Each carries its reference direction only when the settings ask for parametric
// surfaces (form 1), and each answers an empty handle for a zero direction.
iges_surfaceHandle make_plane(const KORMPoint3D& origin, const KORMPoint3D& normal, const KORMPoint3D& reference,
                              const WriteSettings& settings);
// In parametric form the poles lie along `to_pole` and the seam towards `to_seam`, as in the source: the loops of a
// face that runs along the seam or through a pole are in those parameters. Upright where either direction is missing.
iges_surfaceHandle make_sphere(const KORMPoint3D& centre, double radius, const KORMPoint3D& to_pole,
                               const KORMPoint3D& to_seam, const WriteSettings& settings);
// `axis` is the IGES one, against which the cone widens. `half_angle` in radians, written as the flavour wants it.
iges_surfaceHandle make_cylinder(const KORMPoint3D& location, const KORMPoint3D& axis, double radius,
                                 const KORMPoint3D& reference, const WriteSettings& settings);
iges_surfaceHandle make_cone(const KORMPoint3D& location, const KORMPoint3D& axis, double radius, double half_angle,
                             const KORMPoint3D& reference, const WriteSettings& settings);
// A negative major radius puts the tube's centres beyond the axis.
iges_surfaceHandle make_torus(const KORMPoint3D& centre, const KORMPoint3D& axis, const KORMPoint3D& reference,
                              double major_radius, double minor_radius, const WriteSettings& settings);
// The half-angle of the given cosine folded into [0, π/2]; a cone that has opened to a plane has none.
double folded_half_angle(double cosine);

// A 140 at `distance` along the normal of the base as it is written.
iges_surfaceHandle make_offset(const iges_surfaceHandle& base, double distance);
// A 140 over the base that a writer of its own has written and mapped: the frame takes that writer's map, and
// `distance` runs along the other normal where the frame's surface is turned over.
iges_surfaceHandle make_offset(SurfaceFrame& frame, const iges_surfaceHandle& base, const Gk_BiLinMap& base_map,
                               double distance);

// A written surface, read back.
Gk_BaseSurface3Handle framework_surface_of(const iges_surfaceHandle& surface);

}  // namespace kriges
