#pragma once

#include "core/export.h"
#include "korm/base/result.h"
#include "korm/base/transform.h"

// The placement whose columns are the three axes, normalised, and its inverse.
KRIGES_API KORIResult makeMorphFromAxes(KORMPoint3D origin, KORMPoint3D x_axis, KORMPoint3D y_axis, KORMPoint3D z_axis,
                                        KORMMorph3D& inverse, KORMMorph3D& placement);
// The same for a right-handed frame.
KRIGES_API bool makeMorphFromAxisNormal(KORMPoint3D origin, KORMPoint3D x_axis, KORMPoint3D normal,
                                        KORMMorph3D& inverse, KORMMorph3D& placement);
