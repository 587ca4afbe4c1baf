#pragma once

#include <span>
#include <utility>

#include "korm/base/export.h"
#include "korm/base/interval.h"
#include "korm/base/transform.h"
#include "korm/geometry/partition.h"
#include "korm/geometry/polygon.h"

// What a B-spline has besides its control points. "Periodic" is only a flag over the same arrays.
class KORM_API KORMBSplineDef {
 public:
  // Evaluation keeps its basis functions on the stack, and costs the square of the degree.
  static constexpr int max_degree = 63;

  const Gk_Partition& knots() const noexcept { return knots_; }
  int degree() const noexcept { return knots_.degree(); }
  // Periodic when the spline is.
  Gk_Domain domain() const noexcept;
  bool isClampedEnds() const noexcept { return knots_.isClamped(); }
  bool isPeriodic() const noexcept { return periodic_; }
  void setPeriodicFlag(bool periodic) noexcept { periodic_ = periodic; }

 protected:
  KORMBSplineDef() = default;
  KORMBSplineDef(Gk_Partition knots, bool periodic) noexcept : knots_(std::move(knots)), periodic_(periodic) {}

  Gk_Partition knots_;
  bool periodic_ = false;
};

// A rational B-spline, as a value. Its control points are those of a polygon in 2D or 3D, or the whole rows of a net.
// One that is not defined stays so under every operation.
template <class Polygon>
class KORMSpline : public KORMBSplineDef {
 public:
  using WeightPoint = typename Polygon::value_type;
  using Point = decltype(WeightPoint::weighted);

  KORMSpline() = default;
  KORMSpline(Gk_Partition knots, Polygon points, bool periodic) noexcept
      : KORMBSplineDef(std::move(knots), periodic), points_(std::move(points)) {}
  // A curve from a geometry exporter's arrays: Cartesian coordinates, and null weights when all are 1.
  KORMSpline(int degree, int point_count, const double* coordinates, int break_count, const double* breaks,
             const int* multiplicities, const double* weights, bool periodic);
  [[nodiscard]] KORMSpline Copy() const { return *this; }

  // A degree from 1 to max_degree, a finite domain of some length, and as many control points as the knots ask for.
  bool isDefined() const noexcept;
  // Some weight is not 1.
  bool isRational() const noexcept;
  const Polygon& controlPoints() const noexcept { return points_; }
  Polygon& controlPoints() noexcept { return points_; }

  // A morph maps the control points as points, or with `as_vectors` without its translation.
  void Transform(const KORMMorph<Point>& morph, bool as_vectors = false) noexcept;
  // Maps the knots; a reversed map also reverses the points, so the shape stays.
  void apply(const Gk_LinMap& map);
  void reverse() { apply(Gk_LinMap::negation()); }
  // Maps the domain onto `target`, unless it is that already within `tolerance`.
  void reparametrize(const Gk_Domain& target, double tolerance = 0);

  // The operations below leave the shape as it is.

  // Drops the knots and points outside the domain, so that the spline starts and ends at a control point.
  void clamp();
  // Inserts `t` until it has `multiplicity` (at most the degree); false when outside the domain or already there.
  bool insertKnot(double t, int multiplicity);
  // As insertKnot, after clamping.
  bool insertPeriodicKnots(double t, int multiplicity);
  // Inserts the knots of `other` that this spline lacks inside its domain.
  void refine(const Gk_Partition& other);
  // Raises the degree to `target`; the spline comes out clamped.
  void elevateDegree(int target);
  // The clamped stretch over `range`, its knots running over it; an empty range means the whole. An open spline clips
  // the range. A periodic one goes on over its seam for up to one period, and keeps its flag only over its own domain.
  [[nodiscard]] KORMSpline subset(const Gk_Domain& range) const;
  // Goes on with `next`, of the same degree, which starts where this one ends; both are clamped. The two meet at a
  // break of the full degree.
  void append(const KORMSpline& next);

 private:
  KORMSpline stretch(double low, double high) const;
  void insertKnots(std::span<const double> ascending);

  Polygon points_;
};

extern template class KORM_API KORMSpline<KORMPolygonWeight2D>;
extern template class KORM_API KORMSpline<KORMPolygonWeight3D>;
extern template class KORM_API KORMSpline<KORMPolygonNetWeight3D>;

template <class Point>
using KORMSplineCurve = KORMSpline<KORMDynamicArray<KORMWeightPoint<Point>>>;

// The framework tells a definition from the spline that works on it; here one class is both.
using KORMBSplineDef2D = KORMSpline<KORMPolygonWeight2D>;
using KORMBSplineDef3D = KORMSpline<KORMPolygonWeight3D>;
using KORMBSplineDefPolygon3D = KORMSpline<KORMPolygonNetWeight3D>;
using KORMBSpline3D = KORMBSplineDef3D;
using KORMBSplinePolygon3D = KORMBSplineDefPolygon3D;

// Holds a spline in order to cut pieces from it.
template <class Spline>
class KORMBSplineSplitUtil {
 public:
  explicit KORMBSplineSplitUtil(Spline spline) noexcept : spline_(std::move(spline)) {}

  const Spline& spline() const noexcept { return spline_; }
  Spline subset(const Gk_Domain& range) const { return spline_.subset(range); }

 private:
  Spline spline_;
};
