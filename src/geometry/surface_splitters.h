#pragma once

#include "entities/handles.h"
#include "geometry/surface_tag.h"
#include "korm/base/array.h"

// Splits a surface that is made from composite curves into one tag for each member, or each pair of members. The tags
// are appended; each holds the whole entity, identity maps and the span of its own piece. A member without geometry
// gives no piece. The answer is false when the surface is not of the kind to be split.
class KRIGES_API IGES_SurfaceTagUtil {
 public:
  using Tags = KORMDynamicArray<IGES_SurfaceTagHandle>;

  static bool splitSweepsWithCompstCurves(iges_entityHandle entity, Tags& tags);
  // Members that the other rail has no partner for are joined to that rail's end point.
  static bool splitRuledWithCompstCurves(iges_entityHandle entity, Tags& tags);
  static bool splitRuledWithCompstCurvesAndPoint(iges_entityHandle entity, Tags& tags);
};
