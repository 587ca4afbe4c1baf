#pragma once

#include "core/export.h"
#include "entities/handles.h"

namespace kriges {

// A deep copy that an entity can put in the place of a shared curve before moving it. It keeps the Directory Entry
// fields and colours at every level, but exists only for that entity and so is physically dependent.
KRIGES_API iges_curveHandle private_copy(const iges_curve& curve);

}  // namespace kriges
