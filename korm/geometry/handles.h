/*
 * Declares the curve and surface classes without defining them and names a Handle for each, which
 * spares headers the full definitions; code that uses an object's members must include its class's
 * header.
 */
#pragma once

#include "korm/base/handle.h"
#include "korm/base/point.h"

// The geometry's classes, for headers that only hold or pass them.

template <class Point>
class KORMBaseCurve;
using KORMBaseCurve2D = KORMBaseCurve<KORMPoint2D>;
using KORMBaseCurve3D = KORMBaseCurve<KORMPoint3D>;
class KORMCurve2D;
class KORMCurve3D;
class Gk_BaseSurface3;
class Gk_Surface3;

using KORMBaseCurve2DHandle = Handle<KORMBaseCurve2D>;
using KORMBaseCurve3DHandle = Handle<KORMBaseCurve3D>;
using KORMCurve2DHandle = Handle<KORMCurve2D>;
using KORMCurve3DHandle = Handle<KORMCurve3D>;
using Gk_BaseSurface3Handle = Handle<Gk_BaseSurface3>;
using Gk_Surface3Handle = Handle<Gk_Surface3>;
