#pragma once

#include "core/export.h"
#include "entities/handles.h"
#include "korm/base/array.h"

// An annotation as plain curves, for a host that has no annotations of its own; reading does not use these. Each curve
// is placed by its own matrix. A curve that the annotation points at is handed on itself, and keeps its place as an
// empty handle when it is missing. An entity of another type than the function's gives no curves.

KRIGES_API KORMDynamicArray<iges_entityHandle> ir_generalnote_to_curves(const iges_entityHandle& entity);
KRIGES_API KORMDynamicArray<iges_entityHandle> ir_leader_to_curves(const iges_entityHandle& entity);
// The boundary and the islands; no hatching.
KRIGES_API KORMDynamicArray<iges_entityHandle> ir_sectionarea_to_curves(const iges_entityHandle& entity);
KRIGES_API KORMDynamicArray<iges_entityHandle> ir_angulardim_to_curves(const iges_entityHandle& entity);
// The two leaders alone, each with an arc about the vertex for its first segment.
KRIGES_API KORMDynamicArray<iges_entityHandle> ir_angulardim_leaders_to_curves(const iges_entityHandle& entity);
KRIGES_API KORMDynamicArray<iges_entityHandle> ir_diameterdim_to_curves(const iges_entityHandle& entity);
KRIGES_API KORMDynamicArray<iges_entityHandle> ir_generallabel_to_curves(const iges_entityHandle& entity);
KRIGES_API KORMDynamicArray<iges_entityHandle> ir_lineardim_to_curves(const iges_entityHandle& entity);
KRIGES_API KORMDynamicArray<iges_entityHandle> ir_oordinatedim_to_curves(const iges_entityHandle& entity);
KRIGES_API KORMDynamicArray<iges_entityHandle> ir_pointdim_to_curves(const iges_entityHandle& entity);
// A second leader is not drawn.
KRIGES_API KORMDynamicArray<iges_entityHandle> ir_radiusdim_to_curves(const iges_entityHandle& entity);
KRIGES_API KORMDynamicArray<iges_entityHandle> ir_generalsymbol_to_curves(const iges_entityHandle& entity);
