#include "writing/curves/trace_placement.h"

#include <algorithm>
#include <cmath>

#include "writing/curves/trace_tolerances.h"

namespace kriges {
namespace {

using namespace trace_tolerance;

double period_of(const Gk_Domain& range) { return range.isPeriodic() ? range.length() : 0; }

// The face lies to the left of its loops in the written surface's IGES parameters, whose normal is the face's.
double seam_side(const TracedSurface& surface, const StretchTrace& trace, int direction) {
  const Gk_Domain& range = surface.range(direction);
  KORMPoint2D start = trace.uv.front(), end = trace.uv.back(), across = start;
  start[direction] = end[direction] = range.low();
  across[direction] = range.low() + period_of(range);
  const Gk_BiLinMap& to_iges = surface.to_iges();
  const KORMPoint2D run = to_iges.apply(end) - to_iges.apply(start);
  const KORMPoint2D inwards = to_iges.apply(across) - to_iges.apply(start);
  const KORMPoint2D left(-run.y, run.x);
  return left * inwards > 0 ? range.low() : range.low() + period_of(range);
}

// The shift by whole periods along `direction` that brings a trace that is not on a seam within the range, nearest to
// `previous`.
double shift_into_range(const TracedSurface& surface, const StretchTrace& trace, int direction,
                        const std::optional<KORMPoint2D>& previous) {
  const double period = surface.repeat(direction);
  const Gk_Domain& range = surface.range(direction);
  const double first = trace.uv.front()[direction];
  const double slack = seam_slack * period;
  const double low = range.isFinite() ? std::min(range.low(), range.high()) : -HUGE_VAL;
  const double high = range.isFinite() ? std::max(range.low(), range.high()) : HUGE_VAL;
  const auto fits = [&](double by) {
    return std::all_of(trace.uv.begin(), trace.uv.end(), [&](const KORMPoint2D& uv) {
      return uv[direction] + by >= low - slack && uv[direction] + by <= high + slack;
    });
  };
  const auto distance = [&](double by) { return previous ? std::abs(first + by - (*previous)[direction]) : 0; };
  const double into_range = range.isFinite() ? next_to(first, range.low() + period / 2, period) - first : 0;
  std::optional<double> best;
  for (int periods = -farthest_period; periods <= farthest_period; ++periods) {
    const double by = periods * period + into_range;
    if (fits(by) && (!best || distance(by) < distance(*best))) best = by;
  }
  return best ? *best : (previous ? next_to(first, (*previous)[direction], period) - first : into_range);
}

bool parts_by_a_period(const TracedSurface& surface, const StretchTrace& before, const StretchTrace& after) {
  for (int direction = 0; direction < 2; ++direction) {
    const double period = surface.repeat(direction);
    if (period > 0 && std::abs(after.uv.front()[direction] - before.uv.back()[direction]) > period / 2) return true;
  }
  return false;
}

// Along the pole from where `before` reaches it to where `after` leaves it, in the file's parameters, whose normal is
// the face's; the side of the pole on which the face lies is the one from which `before` comes.
bool keeps_face_left(const TracedSurface& surface, const StretchTrace& before, const StretchTrace& after) {
  const Gk_BiLinMap& to_iges = surface.to_iges();
  const KORMPoint2D end = before.uv.back(), run = after.uv.front() - end;
  const KORMPoint2D inwards = before.uv[before.uv.size() - 2] - end;
  const KORMPoint2D file_run = to_iges.apply(end + run) - to_iges.apply(end);
  const KORMPoint2D file_inwards = to_iges.apply(end + inwards) - to_iges.apply(end);
  const KORMPoint2D left(-file_run.y, file_run.x);
  return left * file_inwards >= 0;
}

}  // namespace

void place(const TracedSurface& surface, StretchTrace& trace, const std::optional<KORMPoint2D>& previous) {
  for (int direction = 0; direction < 2; ++direction) {
    if (!(surface.repeat(direction) > 0)) continue;
    const double shift = trace.on_seam[direction] ? seam_side(surface, trace, direction) - trace.uv.front()[direction]
                                                  : shift_into_range(surface, trace, direction, previous);
    for (KORMPoint2D& uv : trace.uv) uv[direction] += shift;
  }
}

// A loop that crosses a seam it does not run along leaves the surface's range on one side and comes back on the other:
// its traces part by a period where they meet, and no placement within the range joins them. At a pole they part
// along it, as they may, but only the way that keeps the face to the left: the other way would bound the rest of the
// surface, and the face's own way round leaves the range.
bool continuous(const TracedSurface& surface, const Stretches& loop, const LoopTrace& traces) {
  const std::size_t count = loop.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::optional<StretchTrace>& before = traces[i];
    if (!before) continue;
    std::size_t next = (i + 1) % count;
    bool at_pole = surface.pole_at(loop[i].curve->eval(loop[i].domain.high())) != nullptr;
    for (; !traces[next]; next = (next + 1) % count) at_pole = true;
    const StretchTrace& after = *traces[next];
    if (at_pole ? !keeps_face_left(surface, *before, after) : parts_by_a_period(surface, *before, after)) return false;
  }
  return true;
}

}  // namespace kriges
