#pragma once

#include <memory>

#include "core/export.h"
#include "entities/handles.h"
#include "entities/values/iges_genpoint.h"

class GLIB_PP_Crv;
class GLIB_PP_Surf;
class iges_bsplinecrv_126;
using iges_bsplinecrv_126Handle = Handle<iges_bsplinecrv_126>;

// The polynomials of a parametric spline, in its definition space, new, for the caller to delete. Null for any other
// entity, and for a curve without segments.
KRIGES_API GLIB_PP_Crv* getParSplineCurve(iges_curveHandle curve);
KRIGES_API GLIB_PP_Surf* getParSplineSurface(iges_surfaceHandle surface);

// Whether the entity is a copious polyline with two neighbouring points that differ.
KRIGES_API bool isValidCopiousCurve(iges_entityHandle entity);
// The B-spline of degree 1 through the distinct points of a copious polyline, with its attributes and matrix. Empty
// when there are fewer than two. Any other form is logged.
KRIGES_API iges_curveHandle convertCopiousData(iges_curve* curve);

// A B-spline with the parametrisation of `curve` and every control point at `point`, without either's matrix. Empty
// for a curve that has no geometry.
KRIGES_API iges_curveHandle makeIgesBSplineCurve(iges_curveHandle curve, const iges_point_116* point);

// Points of a curve's geometry, its matrix applied. The origin for a curve that has none.
KRIGES_API iges_genpoint3 getCurveStartPoint(iges_curveHandle curve);
KRIGES_API iges_genpoint3 getCurveEndPoint(iges_curveHandle curve);
KRIGES_API iges_genpoint3 evalIgesBSplineCurve(iges_bsplinecrv_126Handle curve, double t);
