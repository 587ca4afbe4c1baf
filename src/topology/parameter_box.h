#pragma once

// A surface has two parametrisations: the one of its IGES entity, which the file's trimming curves use, and the one of
// its framework surface.

#include "entities/iges_surface.h"
#include "geometry/surface_tag.h"

namespace kriges {

inline Gk_BiLinMap to_kernel_parameters(const IGES_SurfaceTag& surface) {
  return {surface.getUMap(), surface.getVMap()};
}

// In IGES parameters.
inline Gk_Span bounds_of(const iges_surface& surface) {
  KORMPoint2D low, high;
  surface.getBounds(&low.x, &high.x, &low.y, &high.y);
  return {low, high};
}

// In IGES parameters; a tag without an entity has no others than those of its span.
inline Gk_Span bounds_of(const IGES_SurfaceTag& surface) {
  const iges_surfaceHandle entity = surface.getSurface();
  return entity ? bounds_of(*entity) : surface.getSpan();
}

}  // namespace kriges
