#pragma once

// How closely the seam tracer samples, places, checks and fits, each bound with the reason it has its size. Lengths
// are fractions: of a period, of the distance of a point from the origin (so that a far part is held to the digits
// that its coordinates keep), or of an extent.

namespace kriges::trace_tolerance {

// Samples of a stretch, evenly spaced over its domain, which show most traces straight and even; a fit takes more only
// where they do not hold the curve between them.
inline constexpr int first_intervals = 8;
// Of the distance from the origin: a sample foreseen from the two before it stands for the nearest point only where the
// surface there meets the curve to the last digits, since nothing else checks it.
inline constexpr double foreseen_slack = 1e-11;
// Of the distance from the origin: a point of a curve counts as on the surface, and a walk from a nearby point as
// having found it, within a millionth, which senders' curves on their own surfaces keep.
inline constexpr double surface_slack = 1e-6;
// Of the distance from the origin: a pole is a point where the framework finds it, to rounding.
inline constexpr double pole_slack = 1e-7;
// Of a trace's run in one parameter: a trace that runs that little in the other, to about what a walk keeps of its
// parameters, may follow the line of the surface along which that one holds. Points are walked to along it only where
// they then lie on the surface.
inline constexpr double line_slack = 1e-9;
// Of the distance from the origin: a walk along a curve stops where its next step would move its point less than this,
// far below what any check of it asks; and after so many steps, as from a point too far to reach.
inline constexpr double walk_slack = 1e-12;
inline constexpr int walk_steps = 8;
// Of a period: a parameter that lies on a seam, where a closed surface's parameters are rounded.
inline constexpr double seam_slack = 1e-6;
// Of the distance from the origin: a point farther than this outside the box of a B-spline surface's control points
// along a seam lies off the seam, though a sender's curve may lie off its surface by far more than a point counts as on
// it.
inline constexpr double seam_box_slack = 1e-3;
// Of a turn: bounds that go once round, as senders round a whole turn.
inline constexpr double range_slack = 1e-9;
// Whole periods that a trace may have to move to reach the surface's range: a curve a few turns off is the sender's
// doing; farther is a fault.
inline constexpr int farthest_period = 3;
// Of the trace's extent in the file's parameters: samples that lie this close to a line are taken as on it, to about
// the digits a 126 is written to.
inline constexpr double straight_slack = 1e-7;
// Of the distance from the origin: the surface over a fitted curve lies on its stretch as closely as a point counts
// as on the surface, give or take as far as the stretch lies off the surface at its samples.
inline constexpr double fit_slack = surface_slack;
// The most samples a fit takes, and the narrowest interval between two, as a fraction of the stretch's domain: a fit
// that needs more follows a curve that jumps, or leaves the surface.
inline constexpr int most_fit_points = 2048;
inline constexpr double narrowest_fit_interval = 1e-7;
// Of the heaviest weight of a rational curve in parameter space: a weight much lighter keeps too few of the digits of
// the ratios between the weights, which shape the curve.
inline constexpr double lightest_weight = 1e-9;
// Secant steps that find where a trace crosses a line along which its surface is made of patches, and how near the
// line, as a fraction of the parameter's distance from 0, they stop: the fit meets the turn there only as closely.
inline constexpr int crossing_steps = 6;
inline constexpr double crossing_slack = 1e-9;
// Of a stretch's extent: a point of its traced curve counts as on it. A trace that jumps across a seam strays by
// much more.
inline constexpr double trace_slack = 1e-3;
// Of the distance from the origin: a point of a source's own curve in parameter space counts as on its edge, as the
// source's own modelling tolerance allows.
inline constexpr double source_slack = 1e-5;
// Of a parameter's distance from 0: two stretches along one curve start and end at the same parameters, to rounding.
inline constexpr double same_parameter = 1e-12;
// Of the distance from the origin: a line written as a spline keeps its shape to rounding.
inline constexpr double shape_slack = 1e-9;

}  // namespace kriges::trace_tolerance
