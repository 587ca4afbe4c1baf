#pragma once

#include "entities/iges_curve.h"
#include "file/entity_types.h"
#include "geometry/conversions.h"

namespace kriges {

// The curve itself; in place of copious data its B-spline, which is empty for a form that is no curve.
inline iges_curveHandle without_copious_data(iges_curve* curve) {
  return curve && curve->entity_id() == entity_type::copious_data ? convertCopiousData(curve) : iges_curveHandle(curve);
}

}  // namespace kriges
