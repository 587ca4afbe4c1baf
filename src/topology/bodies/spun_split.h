#pragma once

#include "core/export.h"
#include "korm/base/array.h"
#include "topology/bodies/handles.h"

// A free surface of revolution 120 is singular where its generatrix meets the axis, and closes on itself when the
// generatrix is closed. These cut it there and append one face per piece; they answer false when there is no cut.
// The entities are left as they were found.

KRIGES_API bool splitSpunFaceAtArcDirectrix(const iges_entityHandle& surface,
                                            KORMDynamicArray<IGES_FaceTagHandle>& faces);
KRIGES_API bool splitSpunFaceAtSplineDirectrix(const iges_entityHandle& surface,
                                               KORMDynamicArray<IGES_FaceTagHandle>& faces);

namespace kriges {

// Chooses between the two by the generatrix; any other kind is not split.
KRIGES_API bool split_spun_face(const iges_entityHandle& surface, KORMDynamicArray<IGES_FaceTagHandle>& faces);

}  // namespace kriges
