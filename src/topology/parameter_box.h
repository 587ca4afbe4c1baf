#pragma once

// A surface has two parametrisations: the one of its IGES entity, which the file's trimming curves use, and the one of
// its framework surface.

#include <optional>
#include <span>

#include "entities/iges_surface.h"
#include "entities/surfaces/parameter_chart.h"
#include "geometry/pcurve_tag.h"
#include "geometry/surface_tag.h"

namespace kriges {

class AnalyticSurface;

// The maps that the surface tag keeps, from the parameters of its entity as they are stored.
inline Gk_BiLinMap kernel_parameters_of(const IGES_SurfaceTag& surface) {
  return {surface.getUMap(), surface.getVMap()};
}

// From the parameters in which a file's curves on the surface run. On a cylinder, cone, sphere or torus that has its
// reference direction these are not the framework's: they give angles in degrees, and a cylinder's or cone's angle
// first.
KRIGES_API Gk_BiLinMap to_kernel_parameters(const IGES_SurfaceTag& surface);

// The map from the framework's parameters of `surface`, the surface of `entity`, to those in which a file's curves on
// `entity` run, found at points of the framework surface, whose file parameters the entity tells. Each file parameter
// follows one framework parameter at a steady rate, and an angle of the file starts within its first turn. None where
// the entity tells none, or its parameters do not follow the framework's so. Where `placing` moves the framework
// surface further than the entity's own matrix does, its points are taken back through it first.
std::optional<Gk_BiLinMap> kernel_to_file(const AnalyticSurface& entity, const IGES_SurfaceTag& surface,
                                          const KORMMorph3D* placing = nullptr);

// The chart of the tag's entity; a tag without an entity has no other parameters than those of its span.
ParameterChart chart_of(const IGES_SurfaceTag& surface);

// The bounds of a chart's parameters.
inline Gk_Span bounds_of(const ParameterChart& chart) { return {chart.u.bounds, chart.v.bounds}; }

// The one way in which a face's curves in parameter space move by whole turns of its surface's angles, in two steps. A
// loop that is being built moves onto the entity's bounds (`IGES_LoopTag::bring_into_bounds`), where the tests of
// whether it lies on the surface and along its edges look for it. Once the face's curves are in the framework's
// parameters and matched with their edges, all of them move together onto the range that the host is given
// (`IGES_FaceTag::keep_pcurves_within_span`), which begins where the framework's turn does.
//
// Moves the curves, all alike, by the whole turns of `chart`'s angles that bring them within its bounds, give or take
// `slack`; these are in the file's parameters, to which `to_kernel` maps from the curves' own. Nothing moves where the
// box of a curve is not known or no shift brings them all within.
void shift_by_whole_turns(std::span<IGES_PCurveTag* const> pcurves, const ParameterChart& chart, KORMPoint2D slack,
                          const Gk_BiLinMap& to_kernel = {});

}  // namespace kriges
