#pragma once

// What a surface's own parameters are, in the terms in which a file's curves on the surface run: their bounds, their
// periods and seams, its poles, and what a move does to them. Each surface kind answers one chart, and reading,
// writing, tracing seams, moving and boxing all ask it rather than working the facts out again.

#include <optional>
#include <utility>
#include <vector>

#include "entities/iges_surface.h"
#include "entities/values/iges_xform_124.h"
#include "korm/base/box.h"
#include "korm/base/interval.h"
#include "korm/base/point.h"

namespace kriges {

// One parameter of a surface, in the file's terms.
struct ChartAxis {
  Gk_Domain bounds;     // as getBounds answers them
  bool bounded = true;  // false along a plane, and along a cylinder's or cone's axis
  double period = 0;    // the whole turn of a parameter that is an angle, 360 or 2π; else 0
  double seam = 0;      // where a period starts; bounds start there too
  // What a move of the surface does to the parameter, whatever its matrix: a mirror runs it the other way, and it
  // grows as lengths do.
  bool turned_by_mirror = false;
  bool stretched = false;

  // Whether the parameter is an angle whose bounds go once round, so that the surface closes along it. Senders round
  // a whole turn to six digits or so.
  bool closes() const { return period > 0 && bounds.length() >= period * (1 - 1e-6); }
};

struct KRIGES_API ParameterChart {
  ChartAxis u, v;
  // Each line of one constant parameter that is a single point: the parameter held (0 for u, 1 for v), its value.
  std::vector<std::pair<int, double>> poles;
  // Whether every system places a point at the same parameters. Not on a plane 108, which has no parametrisation of
  // its own, nor on a plane, cylinder, cone, sphere or torus without its reference direction, whose angle each system
  // starts where it chooses: there a face is bounded by its model-space curves, and none is written in parameter space.
  bool shared = true;

  const ChartAxis& axis(int index) const { return index == 0 ? u : v; }

  // Whether a curve whose parameters fill `box` may lie on the surface: within the bounds of each bounded parameter,
  // give or take `slack`. The one inside test of a file's parameter-space curves.
  bool may_hold(const KORMBox2D& box, KORMPoint2D slack) const;
  // The shift, by whole periods of each parameter that is an angle, that brings `box` within the bounds give or take
  // `slack`; 0 along a parameter where it lies within them already, where none does, or that is no angle.
  KORMPoint2D shift_into(const KORMBox2D& box, KORMPoint2D slack = {}) const;
  // The file's parameters of a point before `taken` moves the surface, to those of the same point after it. `taken`
  // is the matrix that the surface's data really take.
  Gk_BiLinMap moved_by(const iges_xform_124& taken) const;
};

// The chart of `surface`; that of an offset surface is its base's.
KRIGES_API ParameterChart chart_of(const iges_surface& surface);
// Its `shared`, without the rest of the chart.
bool has_shared_parameters(const iges_surface& surface);

// Marks on `chart`, the chart of `surface`, which of its parameters a move turns round or stretches.
void mark_moves(const iges_surface& surface, ParameterChart& chart);

// The matrix that moves the curves that a file gives in the parameters of `surface` along with it, when `move` moves
// the surface: the chart's map for the matrix that the data take. Asked before the surface moves; none where the
// curves keep their place, or there is no surface.
KRIGES_API std::optional<iges_xform_124> parameter_move(const iges_surfaceHandle& surface, const Move& move);

}  // namespace kriges
