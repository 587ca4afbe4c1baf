#pragma once

#include "core/export.h"
#include "entities/handles.h"

// Whether a curve is absent or has no extent within `tolerance`. A composite curve loses its degenerate members.
KRIGES_API bool is_degenerate_curve(const iges_curveHandle& curve, double tolerance);
