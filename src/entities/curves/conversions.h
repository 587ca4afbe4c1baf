#pragma once

#include "core/export.h"
#include "entities/handles.h"
#include "korm/base/array.h"

// A composite curve that stands in for a copious polyline, with one line, or one B-spline of degree 1, between each
// two neighbouring points that differ. The members carry the source's matrix. Empty when there is no such pair.
KRIGES_API iges_curveHandle ir_copious_to_line_composite(const iges_curveHandle& polyline);
KRIGES_API iges_curveHandle ir_copious_to_bspline_composite(const iges_curveHandle& polyline);

// The separate lines of a centre line, section line or witness line, each with the source's attributes and matrix.
KRIGES_API KORMDynamicArray<iges_entityHandle> ir_copious_to_line_array(const iges_curveHandle& line_pairs);

// A composite curve of the chords of a parametric spline's segments. Empty when no chord has a length.
KRIGES_API iges_curveHandle ir_parspline_to_line_composite(const iges_curveHandle& spline);
