#include "writing/surfaces/conversions.h"

#include <cmath>
#include <utility>

#include "entities/curves/iges_line_110.h"
#include "entities/surfaces/iges_bsplinesurf_128.h"
#include "entities/surfaces/iges_offsetsurf_140.h"
#include "entities/surfaces/iges_revsurf_120.h"
#include "entities/surfaces/iges_tabcyl_122.h"
#include "geometry/surface_tag.h"
#include "writing/curves/curve_entities.h"
#include "writing/curves/curve_translator.h"

namespace kriges {
namespace {

constexpr Gk_Domain full_turn(0, korm::two_pi);

iges_curveHandle write_stretch(const KORMBaseCurve3D& curve, const Gk_Domain& range) {
  IGES_CurveTranslator translator(range);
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

}  // namespace

Gk_Span SurfaceFrame::own_span() const {
  Gk_Span own = span;
  own.apply(map.inverse());
  return own;
}

iges_surfaceHandle convert_net(KORMBSplineNetDef3D net, SurfaceFrame& frame, bool forward) {
  if (!net.isDefined()) return {};
  frame.toggle_by_map(forward);
  if (!frame.same_sense) {
    net.reverseU();
    frame.map.compose(Gk_BiLinMap(Gk_LinMap::negation(), Gk_LinMap()));
  }

  const KORMPolygonWeight3D& points = net.controlPoints().points();
  KORMDynamicArray<double> weights, coordinates;
  weights.reserve(points.size());
  coordinates.reserve(3 * points.size());
  for (const KORMWeightPoint3D& point : points) {
    const KORMPoint3D position = written_position(point);
    coordinates.insert(coordinates.end(), {position.x, position.y, position.z});
    weights.add(point.weight);
  }
  const auto surface = make_handle<iges_bsplinesurf_128>(
      net.uSize(), net.vSize(), net.uDegree(), net.vDegree(), net.isPeriodicU(), net.isPeriodicV(), !net.isRational(),
      net.isPeriodicU(), net.isPeriodicV(), net.uKnots().knotList(true), net.vKnots().knotList(true),
      std::move(weights), std::move(coordinates), iges_xform_124Handle());
  const Gk_Span span = net.span();
  surface->setStartParamU(span.u().low());
  surface->setEndParamU(span.u().high());
  surface->setStartParamV(span.v().low());
  surface->setEndParamV(span.v().high());
  return surface;
}

iges_surfaceHandle convert_spun(const Gk_SpunSurface3Def& spun, SurfaceFrame& frame, bool forward) {
  const Gk_Domain u = frame.own_span().u();
  if (!spun.isDefined() || !has_length(u)) return {};
  const iges_curveHandle generatrix = write_stretch(*spun.spinCurve(), u);
  if (!generatrix) return {};

  frame.toggle_by_map(forward);
  frame.map.compose(Gk_BiLinMap(written_range(*spun.spinCurve(), *generatrix, u).mapTo(u),
                                directed(full_turn, frame.same_sense).mapTo(full_turn)));
  const KORMLineDef3D& axis = spun.axis();
  return make_full_turn(axis.rootPoint(), frame.same_sense ? axis.direction() : -axis.direction(), generatrix);
}

iges_surfaceHandle convert_swept(const Gk_SweptSurface3Def& swept, SurfaceFrame& frame, bool forward) {
  const Gk_Span span = frame.own_span();
  if (!swept.isDefined() || span.isDegenerate()) return {};
  frame.toggle_by_map(forward);
  const Gk_Domain sweep = directed(span.v(), frame.same_sense);

  // The directrix lies where the sweep starts.
  const KORMBaseCurve3DHandle start_curve = swept.curve()->clone();
  start_curve->apply(KORMMorph3D(swept.direction() * sweep.low()));
  const iges_curveHandle directrix = write_stretch(*start_curve, span.u());
  if (!directrix) return {};

  frame.map.compose(Gk_BiLinMap(unit_range.mapTo(span.u()), unit_range.mapTo(sweep)));
  const KORMPoint3D terminate_point = swept.eval({span.u().low(), sweep.high()});
  return make_handle<iges_tabcyl_122>(directrix, genpoint(terminate_point), iges_xform_124Handle());
}

iges_surfaceHandle make_full_turn(const KORMPoint3D& root, const KORMPoint3D& direction,
                                  const iges_curveHandle& generatrix) {
  if (!generatrix || !(direction.SquaredLength() > 0)) return {};
  const auto axis = make_handle<iges_line_110>(root, root + direction);
  const auto surface = make_handle<iges_revsurf_120>(axis, generatrix, iges_xform_124Handle());
  surface->setStartAngle(full_turn.low());
  surface->setEndAngle(full_turn.high());
  return surface;
}

iges_surfaceHandle make_offset(const iges_surfaceHandle& base, double distance) {
  if (!base) return {};
  const auto tag = make_handle<IGES_SurfaceTag>(base, false);
  const Gk_BaseSurface3Handle read_back = tag->getGkSurface();
  if (!read_back) return {};
  // A receiver compares the indicator with the normal in the middle of the part that is written.
  const Gk_Span span = tag->getSpan().isDegenerate() ? read_back->GetSpan() : tag->getSpan();
  return make_handle<iges_offsetsurf_140>(genpoint(read_back->normal(span.middle())), distance, base, nullptr);
}

Gk_BaseSurface3Handle framework_surface_of(const iges_surfaceHandle& surface) {
  return make_handle<IGES_SurfaceTag>(surface, false)->getGkSurface();
}

}  // namespace kriges
