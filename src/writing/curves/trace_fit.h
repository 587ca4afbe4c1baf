#pragma once

#include "core/export.h"
#include "entities/handles.h"
#include "writing/curves/trace_sampling.h"

namespace kriges {

// The straight line between two points of parameter space, as a planar 126 over `domain`.
iges_curveHandle parameter_segment(const KORMPoint2D& from, const KORMPoint2D& to,
                                   const Gk_Domain& domain = Gk_Domain(0, 1));

// A curve fitted to a trace, and whether the fit found it on its stretch between the trace's samples and within the
// surface's range, which then need not be checked again.
struct FittedTrace {
  iges_curveHandle curve;
  bool checked = false;
};

// A planar 126 in the file's parameters through the samples of a placed trace, over the stretch's domain, more
// samples taken only where those it has do not hold the curve between them on the stretch; empty where no fit holds
// it, as where the trace jumps across a seam between its samples.
FittedTrace fit(const TracedSurface& surface, const Stretch& stretch, const StretchTrace& trace);

// Whether a curve in the file's parameters lies on its stretch and within the surface's parameters, at `intervals` + 1
// points spread evenly over its domain, within `slack` or that of a source's own curve.
bool follows(const TracedSurface& surface, const Stretch& stretch, const iges_curveHandle& curve, int intervals,
             double slack);

}  // namespace kriges
