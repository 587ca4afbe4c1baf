#pragma once

#include "entities/handles.h"
#include "korm/geometry/curves.h"
#include "writing/write_settings.h"

// Which entity stands for a stretch of a framework curve. Each answers an empty handle for a curve without extent.
namespace kriges {

// A 110, or under a spline option a 126 over [0, 1].
iges_curveHandle write_line(const KORMLineDef3D& line, const Gk_Domain& domain, const WriteSettings& settings);
// A 110 from `start` to `end`; a 126 over [0, 1] where an end lies beyond what a reader takes of a line, in the
// unit that is written.
iges_curveHandle write_segment(const KORMPoint3D& start, const KORMPoint3D& end, const WriteSettings& settings);

// A domain without length means a full turn from its low end.
// A 100 for a circle unless a spline option is on, else a 126; a 126 too where the centre lies beyond what a reader
// takes of the 124 that places an arc.
iges_curveHandle write_ellipse(const KORMEllipseDef3D& ellipse, const Gk_Domain& domain, const WriteSettings& settings);
iges_curveHandle write_circular_arc(const KORMEllipseDef3D& circle, const Gk_Domain& domain,
                                    const WriteSettings& settings);
iges_curveHandle write_conic_arc(const KORMEllipseDef3D& ellipse, const Gk_Domain& domain,
                                 const WriteSettings& settings);

// A 126 over as much of the domain as the knots cover; over all of them when they cover none of it.
iges_curveHandle write_bspline(const KORMBSplineDef3D& spline, const Gk_Domain& domain);

// A control point without weight has no position; its coordinates are written as they are.
inline KORMPoint3D written_position(const KORMWeightPoint3D& point) {
  return Gk_Func::equal(point.weight, 0) ? point.weighted : point.GetCoords();
}

// Where one of the entities above starts and ends in space; for a 126 these need not be control points.
struct CurveEnds {
  KORMPoint3D start, end;
};
CurveEnds ends_of(const iges_curve& curve);

// The curve that `map` makes of a definition. Only its direction matters to an ellipse.
KORMLineDef3D mapped(const KORMLineDef3D& line, const Gk_LinMap& map);
KORMEllipseDef3D mapped(const KORMEllipseDef3D& ellipse, const Gk_LinMap& map);

}  // namespace kriges
