// The curve tag's builders for offset curves.

#include <array>

#include "entities/curves/iges_offsetcrv_130.h"
#include "geometry/curve_tag.h"
#include "geometry/interp_partition.h"
#include "geometry/transforms.h"

using kriges::coordinates, kriges::placed;

namespace {

constexpr int cubic = 3;
// Twenty steps make 21 samples, both ends included, however long or bent the base is.
constexpr int sample_steps = 20;
using Samples = std::array<KORMPoint3D, sample_steps + 1>;

// How an offset curve leaves its base. Only the distances at the two ends count: a distance function offsets by
// nothing, and the places that a taper names are taken to be the ends.
class Offset {
 public:
  // The cast holds only for an offset curve, so each builder checks igesTypeId first. Both members
  // are references into the entity, which must outlive this object.
  explicit Offset(const iges_curve& curve)
      : entity_(static_cast<const iges_offsetcrv_130&>(curve)), values_(entity_.offset()) {}

  iges_curveHandle base() const { return entity_.get_base_curve(); }
  // With d1 = 2 and d2 = 5, a linear distance gives 2 and 5, a function gives 0 and 0, and
  // anything else gives 2 and 2.
  double at_start() const { return values_.distance_flag == iges_offsetcrv_130::distance_by_function ? 0 : values_.d1; }
  double at_end() const {
    return values_.distance_flag == iges_offsetcrv_130::linear_distance ? values_.d2 : at_start();
  }

  // The side is normal × tangent: with the normal along z and the tangent along x, a distance of 2
  // moves the point by 2 along y, and a negative one moves it the other way.
  KORMPoint3D beside(const KORMPoint3D& point, const KORMPoint3D& tangent, double distance) const {
    return point + values_.normal.VectorProduct(tangent.Normalized()) * distance;
  }

  KORMPoint3D beside(const IGES_CurveTag& curve, double fraction, double distance) const {
    KORMCurveDerivatives3D derivatives;
    const KORMPoint3D point = curve.eval(curve.getDomain().at(fraction), &derivatives);
    return beside(point, derivatives.derivative(1), distance);
  }

 private:
  const iges_offsetcrv_130& entity_;
  const iges_offsetcrv_130::Offset& values_;
};

// A cubic through the samples, over [0, 1] by chord length.
KORMBSplineDef3D interpolate(const Samples& samples) {
  std::array<double, sample_steps + 1> distance{};
  for (int i = 1; i <= sample_steps; ++i) distance[i] = distance[i - 1] + samples[i].DistanceTo(samples[i - 1]);
  // Samples that all but coincide give no curve, as a line without length would not.
  if (!(distance.back() > Gk_Def::FuzzReal) || !std::isfinite(distance.back())) return {};

  Gk_Partition knots(cubic);
  KORMPolygonWeight3D polygon;
  // The end knots go in three times and the 19 between them once, 25 in all. The 21 samples and
  // two tangent places, second and second to last, make the 23 points that a cubic on such knots
  // takes.
  for (int i = 0; i <= sample_steps; ++i) {
    const bool is_end = i == 0 || i == sample_steps;
    knots.insert(distance[i] / distance.back(), is_end ? cubic : 1);
    if (i == 1 || i == sample_steps) polygon.emplace_back();  // The place of an end tangent.
    polygon.emplace_back(samples[i], 1, true);
  }

  // The tangent places are still blank here, so both end tangents are computed before the spline
  // is read.
  KORMBInterpWeightPoint3D interpolation(IGES_InterpPartition(knots, /*periodic=*/false), polygon, false, false);
  interpolation.computeBeginTangent();
  interpolation.computeEndTangent();
  interpolation.fixTangents();
  return interpolation.bspline();
}

}  // namespace

KORMLineDef3D IGES_CurveTag::getOffsetLine() {
  if (igesTypeId() != OffsetCurve) return {};
  const Offset offset(*entity_);
  const iges_curveHandle base = offset.base();
  if (!base) return {};
  const KORMPoint3D start = placed(coordinates(base->getStartPoint()), *base);
  const KORMPoint3D end = placed(coordinates(base->getEndPoint()), *base);
  // The base's matrix is already in both ends, and the offset's own goes on last. Both ends use
  // the direction of the chord, so a taper slants the line: (0,0,0) to (10,0,0) with distances 1
  // and 3 and the normal along z becomes (0,1,0) to (10,3,0).
  return placed(segment(offset.beside(start, end - start, offset.at_start()),
                        offset.beside(end, end - start, offset.at_end()), *base),
                *entity_);
}

KORMEllipseDef3D IGES_CurveTag::getOffsetArc() {
  if (igesTypeId() != OffsetCurve) return {};
  const Offset offset(*entity_);
  IGES_CurveTag base(offset.base());
  const KORMEllipseDef3D circle = base.getEllipse();
  if (!circle.isDefined()) return {};

  const KORMPoint3D start = offset.beside(base, 0, offset.at_start());
  const KORMPoint3D end = offset.beside(base, 1, offset.at_end());
  // The start alone sets the size: a start 5 from the centre of a circle of radius 4 gives 1.25,
  // and both axes grow by that. The end only tells, by its angle, where the arc stops.
  const double growth = start.DistanceTo(circle.center()) / circle.majorRadius();
  const KORMEllipseDef3D result(circle.center(), circle.majorAxis() * growth, circle.minorAxis() * growth);
  if (!result.isDefined()) return {};
  set_arc_domain(result.invert(start), result.invert(end));
  return placed(result, *entity_);
}

KORMBSplineDef3D IGES_CurveTag::getOffsetSpline() {
  if (igesTypeId() != OffsetCurve) return {};
  const Offset offset(*entity_);
  const IGES_CurveTag base(offset.base());
  if (!base.isCrvValid()) return {};

  Samples samples;
  // Steps are equal in the base's parameter, so sample 5 lies a quarter of the way through its
  // domain. The cubic itself runs over [0, 1], the initial value of domain_, which is therefore
  // not set here.
  for (int i = 0; i <= sample_steps; ++i) samples[i] = offset.beside(base, double(i) / sample_steps, offset.at_start());
  return placed(interpolate(samples), *entity_);
}
