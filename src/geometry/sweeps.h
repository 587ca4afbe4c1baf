#pragma once

#include "entities/handles.h"
#include "korm/geometry/curves.h"

class IGES_CurveTag;

// What the surface tag and the splitters share of making surfaces from curves.
namespace kriges {

// The curve of a valid tag as a surface takes it: a line, which has no ends of its own, becomes a B-spline.
KORMBaseCurve3DHandle profile_of(const IGES_CurveTag& tag);

// A rail with the knots and weights of `partner` that stays at one point.
KORMBSpline3D collapsed_rail(KORMBSpline3D partner, const KORMPoint3D& point);

// The sense of a ruled surface: with a direction flag of 1 the second rail runs backwards, so that the first end of
// the first rail is joined to the last end of the second.
inline bool second_rail_runs_backwards(int direction) { return direction == 1; }

// Where the point entity lies, its matrix applied.
KORMPoint3D position_of(const iges_point_116& point);

}  // namespace kriges
