#pragma once

#include <optional>

#include "writing/curves/trace_sampling.h"

namespace kriges {

// Moves the trace by whole periods: into the surface's range, next to `previous` where that leaves a choice, and a
// trace along a seam to the side where the face lies.
void place(const TracedSurface& surface, StretchTrace& trace, const std::optional<KORMPoint2D>& previous);

// Whether each trace of a loop starts where the one before it ends, but for whole periods at a pole, where the run
// along the pole keeps the face on its left.
bool continuous(const TracedSurface& surface, const Stretches& loop, const LoopTrace& traces);

}  // namespace kriges
