#pragma once

#include "core/export.h"
#include "entities/handles.h"

// Reads the annotation at `de` and hands its record to the callback of its kind, then to the general one. Answers the
// entity, or an empty handle when no callback wants it, in which case it is not read. An annotation that is already
// in the scanner's cache is answered without a delivery.
KRIGES_API iges_entityHandle ir_get_annotation(int de, iges_scan& scan);
