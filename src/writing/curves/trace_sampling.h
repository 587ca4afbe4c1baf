#pragma once

#include <optional>
#include <vector>

#include "writing/curves/loop_stretches.h"
#include "writing/curves/traced_surface.h"

namespace kriges {

// Samples of one stretch at evenly spaced points of its domain, in the framework's parameters, continuous across
// seams.
struct StretchTrace {
  std::vector<KORMPoint2D> uv;
  bool on_seam[2] = {false, false};
  bool on_surface = true;   // every sample lies on the surface where the framework finds its parameters
  double farthest_off = 0;  // of a sample from there
  double slack = 0;         // for the curve fitted to it to count as on the stretch
  bool foreseen = false;    // each sample from the third on where the two before it led: straight and even
  bool ends_at_pole = false;
  std::optional<SurfaceLine> line;  // along which every sample lies, where the first two found one

  int intervals() const { return static_cast<int>(uv.size()) - 1; }
};
using LoopTrace = std::vector<std::optional<StretchTrace>>;

enum Seam { seam_of_u = 1, seam_of_v = 2 };
// The seams that a stretch runs along, tried at a few of its points.
int seams_along(const TracedSurface& surface, const Stretch& stretch);

// `start` is where the stretch before it ended, which this one most often starts at. Empty where every sample lies at
// a pole.
std::optional<StretchTrace> sample(const TracedSurface& surface, const Stretch& stretch,
                                   const std::optional<KORMPoint2D>& start);

// Where an earlier stretch of `loop`, whose traces so far are `traces`, ran along the same curve the other way, the
// trace of stretch `traces.size()`: those samples backwards.
std::optional<StretchTrace> run_back(const Stretches& loop, const LoopTrace& traces);

}  // namespace kriges
