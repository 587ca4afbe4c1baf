/*
 * Builds IGES surfaces from the definitions of kernel surfaces. The make_ functions take plain
 * geometry and answer with an empty handle where it spans no surface. The convert_ functions also
 * keep a SurfaceFrame in step: they settle its sense first, turn the geometry round where the
 * sense is opposite, and compose into its map the step from the written entity's parameters to the
 * source's. Callers rely on that map to bring trimming curves onto the written surface, so
 * geometry and map must change together.
 */
#include "writing/surfaces/conversions.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "entities/curves/iges_line_110.h"
#include "entities/curves/points.h"
#include "entities/surfaces/iges_bsplinesurf_128.h"
#include "entities/surfaces/iges_conesurf_194.h"
#include "entities/surfaces/iges_cylsurf_192.h"
#include "entities/surfaces/iges_offsetsurf_140.h"
#include "entities/surfaces/iges_planesurf_190.h"
#include "entities/surfaces/iges_revsurf_120.h"
#include "entities/surfaces/iges_sphsurf_196.h"
#include "entities/surfaces/iges_tabcyl_122.h"
#include "entities/surfaces/iges_torsurf_198.h"
#include "geometry/surface_tag.h"
#include "writing/curves/curve_entities.h"
#include "writing/curves/curve_translator.h"

namespace kriges {
namespace {

constexpr Gk_Domain full_turn(0, korm::two_pi);

// Writes only the part of the curve inside `range`; the handle is empty if the translator makes
// nothing of it.
iges_curveHandle write_stretch(const KORMBaseCurve3D& curve, const Gk_Domain& range, const WriteSettings& settings) {
  IGES_CurveTranslator translator(range, settings);
  curve.traverse(&translator);
  return translator.getCurve();
}

// The parameters that a receiver gives the entity written for `range` of a curve.
Gk_Domain written_range(const KORMBaseCurve3D& curve, const iges_curve& written, const Gk_Domain& range) {
  if (curve.GetKORMCurveType() == KORMCurveType::Line) return unit_range;
  if (written.entity_id() != entity_type::circular_arc) return range;
  const double start = Gk_Func::atan2(std::sin(range.low()), std::cos(range.low()));
  return {start, start + range.length()};
}

// A direction that the entity can be written with; nothing for a zero vector, which spans no surface.
std::optional<iges_genpoint3> unit_direction(const KORMPoint3D& vector) {
  // Negated so that a length that is not a number fails too; a plain <= 0 would let it through.
  if (!(vector.SquaredLength() > 0) || !vector.IsFinite()) return std::nullopt;
  return genpoint(vector.Normalized());
}

// Returns the address of its argument, so callers must pass a named object that lives until the
// entity is made, not a temporary. Null asks for the entity without a reference direction.
const iges_genpoint3* reference_if_parametric(const iges_genpoint3& reference, const WriteSettings& settings) {
  return settings.surfaces_parametric ? &reference : nullptr;
}

}  // namespace

// Only the normal can make this fail; the reference is not checked.
iges_surfaceHandle make_plane(const KORMPoint3D& origin, const KORMPoint3D& normal, const KORMPoint3D& reference,
                              const WriteSettings& settings) {
  const std::optional<iges_genpoint3> unit_normal = unit_direction(normal);
  if (!unit_normal) return {};
  // The reference direction keeps the source's length.
  const iges_genpoint3 x_axis = genpoint(reference);
  return make_handle<iges_planesurf_190>(genpoint(origin), *unit_normal, reference_if_parametric(x_axis, settings),
                                         iges_xform_124Handle());
}

iges_surfaceHandle make_sphere(const KORMPoint3D& centre, double radius, const KORMPoint3D& to_pole,
                               const KORMPoint3D& to_seam, const WriteSettings& settings) {
  static const iges_genpoint3 z_axis(0, 0, 1), x_axis(1, 0, 0);
  const bool parametric = settings.surfaces_parametric;
  const std::optional<iges_genpoint3> axis = unit_direction(to_pole), reference = unit_direction(to_seam);
  // Both directions or neither: if the seam direction is zero, a good pole direction is dropped
  // too, and the z and x axes are used as a pair that is sure to be perpendicular. Unlike the
  // other shapes a sphere is not refused here, since centre and radius alone already fix its
  // points.
  const bool placed = axis && reference;
  return make_handle<iges_sphsurf_196>(genpoint(centre), radius,
                                       !parametric ? nullptr
                                       : placed    ? &*axis
                                                   : &z_axis,
                                       !parametric ? nullptr
                                       : placed    ? &*reference
                                                   : &x_axis,
                                       iges_xform_124Handle());
}

iges_surfaceHandle make_cylinder(const KORMPoint3D& location, const KORMPoint3D& axis, double radius,
                                 const KORMPoint3D& reference, const WriteSettings& settings) {
  const std::optional<iges_genpoint3> unit_axis = unit_direction(axis), x_axis = unit_direction(reference);
  // The reference has to be a real direction even when the settings keep it out of the entity.
  if (!unit_axis || !x_axis) return {};
  return make_handle<iges_cylsurf_192>(genpoint(location), *unit_axis, radius,
                                       reference_if_parametric(*x_axis, settings), iges_xform_124Handle());
}

iges_surfaceHandle make_cone(const KORMPoint3D& location, const KORMPoint3D& axis, double radius, double half_angle,
                             const KORMPoint3D& reference, const WriteSettings& settings) {
  const std::optional<iges_genpoint3> unit_axis = unit_direction(axis), x_axis = unit_direction(reference);
  if (!unit_axis || !x_axis) return {};
  const bool in_radians = settings.flavor == IGES_OptionDoc::Flavor::AutoCAD;
  // The half angle arrives in radians and is written in degrees, so π/6 becomes 30; only the
  // flavor tested above gets the radians unchanged.
  const double angle = in_radians ? half_angle : half_angle * 180 / Gk_Def::KORMPI;
  return make_handle<iges_conesurf_194>(genpoint(location), *unit_axis, radius, angle,
                                        reference_if_parametric(*x_axis, settings), iges_xform_124Handle());
}

iges_surfaceHandle make_torus(const KORMPoint3D& centre, const KORMPoint3D& axis, const KORMPoint3D& reference,
                              double major_radius, double minor_radius, const WriteSettings& settings) {
  const std::optional<iges_genpoint3> unit_axis = unit_direction(axis), x_axis = unit_direction(reference);
  if (!unit_axis || !x_axis) return {};
  return make_handle<iges_torsurf_198>(genpoint(centre), *unit_axis, major_radius, minor_radius,
                                       reference_if_parametric(*x_axis, settings), iges_xform_124Handle());
}

// Folds the angle into the range from 0 to π/2: a cosine of -0.5 gives π/3, just as 0.5 does. The
// cap at 1 keeps a cosine that rounding has pushed slightly over from turning acos into no number.
// A result within FuzzReal of π/2 comes back as 0.
double folded_half_angle(double cosine) {
  const double angle = std::acos(std::min(std::abs(cosine), 1.0));
  return std::abs(angle - Gk_Def::KORMPI * 0.5) <= Gk_Def::FuzzReal ? 0.0 : angle;
}

// Takes the frame's span back into the surface's own parameters. Read it before composing anything
// into the map; afterwards it would answer in the written entity's parameters instead.
Gk_Span SurfaceFrame::own_span() const {
  Gk_Span own = span;
  own.apply(map.inverse());
  return own;
}

iges_surfaceHandle convert_net(KORMBSplineNetDef3D net, SurfaceFrame& frame, bool forward) {
  if (!net.isDefined()) return {};
  // Has to come before same_sense is read, since this call brings it up to date.
  frame.toggle_by_map(forward);
  if (!frame.same_sense) {
    // Reversing u turns the normal round, and the negation in the map makes up for it: written u =
    // -1 leads to u = 1 of the source. The net was taken by value, so the caller's stays as it is.
    net.reverseU();
    frame.map.compose(Gk_BiLinMap(Gk_LinMap::negation(), Gk_LinMap()));
  }

  // Weights and coordinates run in the same order, one weight and three numbers for each point: 16
  // points give 16 weights and 48 coordinates.
  const KORMPolygonWeight3D& points = net.controlPoints().points();
  KORMDynamicArray<double> weights, coordinates;
  weights.reserve(points.size());
  coordinates.reserve(3 * points.size());
  for (const KORMWeightPoint3D& point : points) {
    const KORMPoint3D position = written_position(point);
    coordinates.insert(coordinates.end(), {position.x, position.y, position.z});
    weights.add(point.weight);
  }
  // Periodicity goes in twice because entity 128 has separate flags for closed and for periodic
  // directions; the flag between them says polynomial, hence the negated isRational.
  const auto surface = make_handle<iges_bsplinesurf_128>(
      net.uSize(), net.vSize(), net.uDegree(), net.vDegree(), net.isPeriodicU(), net.isPeriodicV(), !net.isRational(),
      net.isPeriodicU(), net.isPeriodicV(), net.uKnots().knotList(true), net.vKnots().knotList(true),
      std::move(weights), std::move(coordinates), iges_xform_124Handle());
  // Taken from the net after any reversal, so the limits agree with the knots just written.
  const Gk_Span span = net.span();
  surface->setStartParamU(span.u().low());
  surface->setEndParamU(span.u().high());
  surface->setStartParamV(span.v().low());
  surface->setEndParamV(span.v().high());
  return surface;
}

iges_surfaceHandle convert_spun(const Gk_SpunSurface3Def& spun, SurfaceFrame& frame, bool forward,
                                const WriteSettings& settings) {
  // Only u is limited by the frame. The turn is written whole, whatever part of it the span
  // covers.
  const Gk_Domain u = frame.own_span().u();
  if (!spun.isDefined() || !has_length(u)) return {};
  const iges_curveHandle generatrix = write_stretch(*spun.spinCurve(), u, settings);
  if (!generatrix) return {};

  frame.toggle_by_map(forward);
  // Turning the axis round reverses the angle: π/2 on the written surface is then 3π/2 on the
  // source, which is why the turn is mapped in its directed form. In u the map undoes the shift
  // that writing the generatrix may have caused.
  frame.map.compose(Gk_BiLinMap(written_range(*spun.spinCurve(), *generatrix, u).mapTo(u),
                                directed(full_turn, frame.same_sense).mapTo(full_turn)));
  const KORMLineDef3D& axis = spun.axis();
  return make_full_turn(axis.rootPoint(), frame.same_sense ? axis.direction() : -axis.direction(), generatrix);
}

iges_surfaceHandle convert_swept(const Gk_SweptSurface3Def& swept, SurfaceFrame& frame, bool forward,
                                 const WriteSettings& settings) {
  const Gk_Span span = frame.own_span();
  if (!swept.isDefined() || span.isDegenerate()) return {};
  frame.toggle_by_map(forward);
  // With the opposite sense the sweep runs from the far end back, which turns the normal round
  // without touching the curve. For v from 2 to 5 it starts at 5 and ends at 2.
  const Gk_Domain sweep = directed(span.v(), frame.same_sense);

  // The directrix lies where the sweep starts.
  const KORMBaseCurve3DHandle start_curve = swept.curve()->clone();
  start_curve->apply(KORMMorph3D(swept.direction() * sweep.low()));
  const iges_curveHandle directrix = write_stretch(*start_curve, span.u(), settings);
  if (!directrix) return {};

  // A tabulated cylinder runs from 0 to 1 both ways, whatever the directrix: for v from 2 to 5,
  // written v = 0.5 leads to 3.5.
  frame.map.compose(Gk_BiLinMap(unit_range.mapTo(span.u()), unit_range.mapTo(sweep)));
  // Entity 122 fixes its sweep by the point that the start of the directrix reaches, so u is taken
  // at its low end.
  const KORMPoint3D terminate_point = swept.eval({span.u().low(), sweep.high()});
  return make_handle<iges_tabcyl_122>(directrix, genpoint(terminate_point), iges_xform_124Handle());
}

iges_surfaceHandle make_full_turn(const KORMPoint3D& root, const KORMPoint3D& direction,
                                  const iges_curveHandle& generatrix) {
  if (!generatrix || !(direction.SquaredLength() > 0)) return {};
  // Only the place and direction of the axis matter, so the line may have the length of
  // `direction` as given.
  const auto axis = make_handle<iges_line_110>(root, root + direction);
  const auto surface = make_handle<iges_revsurf_120>(axis, generatrix, iges_xform_124Handle());
  surface->setStartAngle(full_turn.low());
  surface->setEndAngle(full_turn.high());
  return surface;
}

// Reads the base back from its entity, so the normal is that of the surface as written, including
// any reversal made on the way.
iges_surfaceHandle make_offset(const iges_surfaceHandle& base, double distance) {
  if (!base) return {};
  const auto tag = make_handle<IGES_SurfaceTag>(base, false);
  const Gk_BaseSurface3Handle read_back = tag->getGkSurface();
  if (!read_back) return {};
  // A receiver compares the indicator with the normal in the middle of the part that is written.
  const Gk_Span span = tag->getSpan().isDegenerate() ? read_back->GetSpan() : tag->getSpan();
  return make_handle<iges_offsetsurf_140>(genpoint(read_back->normal(span.middle())), distance, base, nullptr);
}

iges_surfaceHandle make_offset(SurfaceFrame& frame, const iges_surfaceHandle& base, const Gk_BiLinMap& base_map,
                               double distance) {
  // Replaces the map rather than composing into it: an offset surface has the parameters of its
  // base, and `base_map` already leads from those to the source.
  frame.map = base_map;
  // The distance is measured along the written normal, so with the opposite sense an offset of 2
  // has to be written as -2 to land on the same side.
  return make_offset(base, frame.same_sense ? distance : -distance);
}

Gk_BaseSurface3Handle framework_surface_of(const iges_surfaceHandle& surface) {
  return make_handle<IGES_SurfaceTag>(surface, false)->getGkSurface();
}

}  // namespace kriges
