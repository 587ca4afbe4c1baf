#include "topology/parameter_box.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "entities/surfaces/analytic_surface.h"
#include "entities/surfaces/iges_offsetsurf_140.h"
#include "entities/type_sets.h"
#include "file/entity_types.h"
#include "geometry/transforms.h"

namespace kriges {
namespace {

// Of the extent of the parameters between the points that find the map from a file's parameters: how far off it
// may be at another point.
constexpr double map_slack = 1e-6;

// A point of each range to start from, and a step that stays inside it. A periodic range starts on its seam, so that
// where the file's seam lies there too the map gives it exactly.
double start_in(const Gk_Domain& range) {
  if (range.isPeriodic()) return range.low();
  return range.isFinite() ? range.middle() : 0;
}

double step_in(const Gk_Domain& range) {
  if (range.isPeriodic()) return 0.5;
  return range.isFinite() ? range.length() / 4 : 1;
}

// The difference of two parameters, taken the short way round where the parameter is an angle.
double difference(double to, double from, double turn) {
  return turn > 0 ? std::remainder(to - from, turn) : to - from;
}

// The part of `map` that gives one framework parameter, moved by whole turns so that the file's first turn of the
// angle it reads lands on the framework's principal range.
Gk_LinMapExt within_range(const Gk_LinMapExt& part, const Gk_Domain& range, const KORMPoint2D& turns) {
  const double turn = part.readsU() ? turns.x : turns.y;
  if (!(turn > 0) || !range.isPeriodic()) return part;
  const Gk_LinMap& map = part.map();
  const double lowest = std::min(map.apply(0), map.apply(turn)), period = range.length();
  const double shift = period * std::floor((lowest - range.low() + range.tol()) / period);
  return {Gk_LinMap(map.scale(), map.shift() - shift), part.readsU()};
}

// The whole turn of each parameter that is an angle; 0 for one that is not.
KORMPoint2D turns_of(const ParameterChart& chart) { return {chart.u.period, chart.v.period}; }

}  // namespace

void shift_by_whole_turns(std::span<IGES_PCurveTag* const> pcurves, const ParameterChart& chart, KORMPoint2D slack,
                          const Gk_BiLinMap& to_kernel) {
  if (pcurves.empty() || (!(chart.u.period > 0) && !(chart.v.period > 0))) return;
  const Gk_BiLinMap to_file = to_kernel.inverse();
  KORMBox2D covered;
  for (const IGES_PCurveTag* pcurve : pcurves) {
    KORMBox2D box;
    if (!pcurve->GetBoundingBox(pcurve->getDomain(), box).IsSuccess()) return;
    covered.add(KORMBox2D(to_file.apply(box.low()), to_file.apply(box.high())));
  }
  const KORMPoint2D shift = chart.shift_into(covered, slack);
  if (shift.x == 0 && shift.y == 0) return;
  const KORMPoint2D by = to_kernel.apply(shift) - to_kernel.apply(KORMPoint2D(0, 0));
  const Gk_BiLinMap move(Gk_LinMap(1, by.x), Gk_LinMap(1, by.y));
  for (IGES_PCurveTag* pcurve : pcurves) pcurve->apply(move);
}

ParameterChart chart_of(const IGES_SurfaceTag& surface) {
  if (const iges_surfaceHandle entity = surface.getSurface()) return chart_of(*entity);
  ParameterChart chart;
  chart.u.bounds = surface.getSpan().u();
  chart.v.bounds = surface.getSpan().v();
  return chart;
}

std::optional<Gk_BiLinMap> kernel_to_file(const AnalyticSurface& entity, const IGES_SurfaceTag& surface,
                                          const KORMMorph3D* placing) {
  const KORMPoint2D turns = turns_of(chart_of(entity));
  const Gk_Domain u_range = surface.uPrincipalRange(), v_range = surface.vPrincipalRange();
  const KORMPoint2D start(start_in(u_range), start_in(v_range)), step(step_in(u_range), step_in(v_range));
  const std::optional<KORMMorph3D> back = placing ? std::optional(placing->inverse()) : std::nullopt;
  const auto file_at = [&](const KORMPoint2D& kernel) {
    const KORMPoint3D point = surface.eval(kernel);
    return entity.file_parameters_of(back ? back->mapPoint(point) : point);
  };
  const std::optional<KORMPoint2D> origin = file_at(start), along_u = file_at({start.x + step.x, start.y}),
                                   along_v = file_at({start.x, start.y + step.y});
  if (!origin || !along_u || !along_v) return std::nullopt;

  // Rates of the file's u and v along the framework's u, then along its v.
  const KORMPoint2D by_u(difference(along_u->x, origin->x, turns.x) / step.x,
                         difference(along_u->y, origin->y, turns.y) / step.x);
  const KORMPoint2D by_v(difference(along_v->x, origin->x, turns.x) / step.y,
                         difference(along_v->y, origin->y, turns.y) / step.y);
  const bool crossed = std::abs(by_v.x) > std::abs(by_u.x);
  // An angle of the file starts within its first turn.
  KORMPoint2D base = *origin;
  if (turns.x > 0 && base.x < 0) base.x += turns.x;
  if (turns.y > 0 && base.y < 0) base.y += turns.y;
  const double u_rate = crossed ? by_v.x : by_u.x, v_rate = crossed ? by_u.y : by_v.y;
  const double u_from = crossed ? start.y : start.x, v_from = crossed ? start.x : start.y;
  const Gk_BiLinMap map(Gk_LinMapExt(Gk_LinMap(u_rate, base.x - u_rate * u_from), /*reads_u=*/!crossed),
                        Gk_LinMapExt(Gk_LinMap(v_rate, base.y - v_rate * v_from), /*reads_u=*/crossed));

  // The map must hold away from the points that made it, else the parameters are not of that kind.
  const KORMPoint2D probe(start.x + 0.7 * step.x, start.y - 0.6 * step.y);
  const std::optional<KORMPoint2D> found = file_at(probe);
  const KORMPoint2D expected = map.apply(probe);
  const double slack = map_slack * (std::abs(u_rate * step.x) + std::abs(v_rate * step.y));
  if (!found || !(slack > 0) || std::abs(difference(found->x, expected.x, turns.x)) > slack ||
      std::abs(difference(found->y, expected.y, turns.y)) > slack)
    return std::nullopt;
  return map;
}

// The surface whose parameters a file's curves on `surface` take: an offset surface has those of its base.
iges_surfaceHandle parameters_owner(iges_surfaceHandle surface) {
  while (surface && surface->entity_id() == entity_type::offset_surface)
    surface = static_cast<const iges_offsetsurf_140&>(*surface).get_orig_surface();
  return surface;
}

namespace {

// Where the offset surfaces from `surface` down to the one whose parameters it has place that one beyond its own
// matrix; none where they have no matrices.
std::optional<KORMMorph3D> placement_of_base(iges_surfaceHandle surface) {
  std::optional<KORMMorph3D> placement;
  for (; surface && surface->entity_id() == entity_type::offset_surface;
       surface = static_cast<const iges_offsetsurf_140&>(*surface).get_orig_surface())
    if (const std::optional<KORMMorph3D> own = morph_of(*surface))
      placement = placement ? own->multiply(*placement) : *own;
  return placement;
}

// The unbounded surfaces are the analytic ones, told by their type: every face asks, and most are of another kind.
const AnalyticSurface* as_analytic(const iges_surface* surface) {
  if (!surface || !iges_is_unbounded_surface_type(surface->entity_id())) return nullptr;
  return static_cast<const AnalyticSurface*>(surface);
}

Gk_BiLinMap to_kernel_parameters(const IGES_SurfaceTag& surface, const KORMMorph3D* placing) {
  const iges_surfaceHandle entity = surface.getSurface();
  const AnalyticSurface* analytic = as_analytic(entity.get());
  if (!analytic || !surface.getGkSurface()) return kernel_parameters_of(surface);
  const std::optional<Gk_BiLinMap> to_file = kernel_to_file(*analytic, surface, placing);
  if (!to_file) return kernel_parameters_of(surface);
  const Gk_BiLinMap to_kernel = to_file->inverse();
  const KORMPoint2D turns = turns_of(chart_of(*analytic));
  return {within_range(to_kernel.first(), surface.uPrincipalRange(), turns),
          within_range(to_kernel.second(), surface.vPrincipalRange(), turns)};
}

}  // namespace

Gk_BiLinMap to_kernel_parameters(const IGES_SurfaceTag& surface) {
  const iges_surfaceHandle entity = surface.getSurface(), owner = parameters_owner(entity);
  // An offset surface has the framework parameters of its base too, as its own matrices place the base: under a
  // mirror the framework's angle runs the other way.
  if (owner && owner != entity && as_analytic(owner.get())) {
    IGES_SurfaceTag base(owner, /*simplify=*/false);
    const std::optional<KORMMorph3D> placing = placement_of_base(entity);
    if (placing && base.getGkSurface()) base.getGkSurface()->apply(*placing);
    return to_kernel_parameters(base, placing ? &*placing : nullptr);
  }
  return to_kernel_parameters(surface, nullptr);
}

}  // namespace kriges
