#pragma once

#include <vector>

#include "core/export.h"
#include "entities/handles.h"
#include "writing/curves/loop_stretches.h"
#include "writing/curves/trace_fit.h"
#include "writing/curves/traced_surface.h"

namespace kriges {

// Model-space curves alone do not tell a receiver on which side of a seam a loop runs, nor how it crosses a pole:
// both sides of a seam are one curve in space, and a pole is one point. This finds such loops on a written surface,
// and traces their curves in its IGES parameters, each seam on the side that keeps the face to the loop's left.
// With `every_loop` it traces any loop on any surface whose parameters in a file are known, for a user who wants
// parameter-space curves everywhere; a loop that strays from the surface then gets none.
class KRIGES_API SeamTracer {
 public:
  explicit SeamTracer(const iges_surfaceHandle& written, bool every_loop = false);

  // Whether `trace` may answer curves for a loop that needs none.
  bool traces_every_loop() const { return every_loop_ && surface_.known(); }
  // Whether any loop on the surface can need or get traced curves; where not, its loops need not be described.
  bool may_trace() const { return traces_every_loop() || surface_.closes(); }

  // Whether model-space curves alone leave open on which side of a seam the loop runs, or, on a free-form surface,
  // where it passes a pole.
  bool needs_parameters(const Stretches& loop) const;
  // One planar 126 for each stretch, in order; a point stretch gets the line that joins its neighbours. Empty when
  // the surface or a curve cannot be traced, and where the traces would jump across a seam or stray from their curves.
  std::vector<iges_curveHandle> trace(const Stretches& loop) const;
  // The maps that may carry a source face's parameters into those in which a file's curves on the written surface
  // run, given the map that the surface's writer answered, from the written surface to the source face.
  std::vector<Gk_BiLinMap> maps_from_source(const Gk_BiLinMap& to_source) const;
  // Whether curves in the file's parameters, one for each stretch, lie on their stretches and within the surface's
  // parameters, and each starts where the one before it ends.
  bool agrees(const Stretches& loop, const std::vector<iges_curveHandle>& curves) const;
  // Where `before` ends at a pole and the traces on either side part, the line along the pole that joins them.
  iges_curveHandle join_at_pole(const Stretch& before, const iges_curveHandle& traced_before,
                                const iges_curveHandle& traced_after) const;

 private:
  // The trace of each stretch, each sampled from where the one before it ended and placed next to it; none for a
  // point.
  LoopTrace sample_loop(const Stretches& loop) const;

  TracedSurface surface_;
  bool every_loop_ = false;
};

}  // namespace kriges
