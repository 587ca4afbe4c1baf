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

// Where the point entity lies, its matrix applied.
KORMPoint3D position_of(const iges_point_116& point);

}  // namespace kriges
