#pragma once

#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "korm/geometry/bspline.h"
#include "korm/geometry/curves.h"

// The factorised equations of cubic interpolation at the breaks of a partition, which this host takes as open.
class KORM_API Gk_TriDiagSys {
 public:
  Gk_TriDiagSys(const Gk_Partition& partition, bool periodic);

  // The clamped cubic knots that have each inner break once.
  const Gk_Partition& knots() const noexcept { return knots_; }
  // The two points at each end are control points already; those between, the points at the inner breaks, become so.
  void solve(std::span<KORMWeightPoint3D> points) const noexcept;

 private:
  struct Row {
    double below, pivot, above;
  };

  Gk_Partition knots_;
  std::vector<Row> rows_;
};

// Interpolates points by a cubic B-spline. The polygon has a place for each control point of the partition: the end
// points first and last, the tangents next to them, and between those the point of each inner knot.
class KORM_API KORMBInterpWeightPoint3D {
 public:
  // The flags tell whether the polygon holds the tangent (the first derivative) at that end already.
  KORMBInterpWeightPoint3D(const Gk_Partition& partition, const KORMPolygonWeight3D& polygon, bool has_begin_tangent,
                           bool has_end_tangent);

  // From the parabola through the three points at that end, unless the tangent was given.
  void computeBeginTangent() noexcept;
  void computeEndTangent() noexcept;
  // Turns both tangents into control points.
  void fixTangents() noexcept;
  // Not defined when the partition and the polygon do not belong together.
  KORMBSplineDef3D bspline() const;

 private:
  Gk_TriDiagSys system_;
  KORMPolygonWeight3D polygon_;
  bool has_begin_tangent_, has_end_tangent_;
};

// The conic arc over [0, 1] from `start` through `middle` to `end`; the signs of the tangents do not matter. Empty when
// there is none.
KORM_API KORMBSCurve3DHandle Bola_2_Spline(const KORMPoint3D& start, const KORMPoint3D& start_tangent,
                                           const KORMPoint3D& end, const KORMPoint3D& end_tangent,
                                           const KORMPoint3D& middle);

struct KORM_API Gk_SplineUtil {
  // Moves control points that coincide with a neighbour apart, by about `tolerance`, so that the curve has a tangent
  // everywhere. The end points stay.
  static KORMBSplineDef3D correctCrvCoincidentVertices(KORMBSplineDef3D spline, double tolerance);
};

// Works on the joints of a spline, in place.
class KORM_API KORMBSplineDiscUtil3D {
 public:
  // Legs of the control polygon that are shorter than `tolerance` have no direction.
  KORMBSplineDiscUtil3D(KORMBSplineDef3D& spline, double tolerance) noexcept : spline_(spline), tolerance_(tolerance) {}

  // Aligns the tangents where they differ by no more than rounded data explains; a real corner stays.
  void makeG1();

 private:
  KORMBSplineDef3D& spline_;
  double tolerance_;
};

namespace korm {

// The cubic B-spline that passes through each point at its parameter; the parameters ascend.
KORM_API KORMBSplineDef3D interpolate(std::span<const double> parameters, std::span<const KORMPoint3D> points);

// A cubic B-spline with its knots over a finite `range` that follows `curve`, parameter for parameter, within
// `tolerance` as far as some thousand points and some tens of rounds of halving allow. At each of the ascending
// `corners` inside the range, where the curve may turn, the spline is only continuous; more than 256 are too many to
// stop at, and the curve is fitted as if smooth. Not defined for a range without length.
KORM_API KORMBSplineDef3D fit_curve(const std::function<KORMPoint3D(double)>& curve, const Gk_Domain& range,
                                    double tolerance, std::span<const double> corners = {});

// Where a spline may turn inside `range`, ascending: its breaks that reach its degree. A periodic spline turns nowhere.
KORM_API std::vector<double> corners_of(const KORMBSplineDef2D& spline, const Gk_Domain& range);
// The same for a curve, in the curve's parameter: a line or an ellipse turns nowhere.
KORM_API std::vector<double> corners_of(const KORMBaseCurve<KORMPoint2D>& curve, const Gk_Domain& range);

}  // namespace korm
