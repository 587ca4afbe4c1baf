#pragma once

#include "entities/handles.h"

namespace kriges {

using EntityReader = iges_entityHandle (*)(int de, iges_scan& scan);

// What constructs the class of an entity type. Null for a type that has none, or whose class depends on the form.
EntityReader reader_of(int type);

}  // namespace kriges
