#pragma once

#include <utility>

#include "korm/geometry/bspline.h"

// A rational B-spline surface, as a value: in u a spline of rows, whose operations it inherits. What is wanted in v is
// done to the transposed net.
class KORM_API KORMBSplineNetDef3D : public KORMBSplineDefPolygon3D {
 public:
  // The only kind of pole that this host knows: it finds them from the net.
  enum PoleKind { FindPoles = 4 };

  KORMBSplineNetDef3D() = default;
  KORMBSplineNetDef3D(KORMBSplineDefPolygon3D rows, bool v_periodic, Gk_Partition v_knots) noexcept
      : KORMBSplineDefPolygon3D(std::move(rows)), v_knots_(std::move(v_knots)), v_periodic_(v_periodic) {}
  KORMBSplineNetDef3D(Gk_Partition u_knots, Gk_Partition v_knots, KORMPolygonNetWeight3D net, bool u_periodic,
                      bool v_periodic, PoleKind = FindPoles, PoleKind = FindPoles, bool = false) noexcept
      : KORMBSplineNetDef3D({std::move(u_knots), std::move(net), u_periodic}, v_periodic, std::move(v_knots)) {}
  // From a geometry exporter's arrays: Cartesian points with v running fastest, and null weights when all are 1.
  KORMBSplineNetDef3D(int u_degree, int v_degree, int u_size, int v_size, const double* coordinates,
                      const double* weights, int u_break_count, const double* u_breaks, const int* u_multiplicities,
                      int v_break_count, const double* v_breaks, const int* v_multiplicities, bool u_periodic,
                      bool v_periodic, bool = false);

  // In both directions.
  bool isDefined() const noexcept;
  int uSize() const noexcept { return controlPoints().uSize(); }
  int vSize() const noexcept { return controlPoints().vSize(); }
  int uDegree() const noexcept { return degree(); }
  int vDegree() const noexcept { return v_knots_.degree(); }
  const Gk_Partition& uKnots() const noexcept { return knots(); }
  const Gk_Partition& vKnots() const noexcept { return v_knots_; }
  bool isPeriodicU() const noexcept { return isPeriodic(); }
  bool isPeriodicV() const noexcept { return v_periodic_; }
  void setPeriodicFlags(bool u_periodic, bool v_periodic) noexcept {
    setPeriodicFlag(u_periodic);
    v_periodic_ = v_periodic;
  }
  const KORMWeightPoint3D& controlPoint(int u_index, int v_index) const noexcept {
    return controlPoints()[u_index][v_index];
  }
  Gk_Span span() const noexcept;

  void reverseU() { reverse(); }
  // The same surface with u and v exchanged.
  [[nodiscard]] KORMBSplineNetDef3D transposed() const;
  // Clamps both directions to their domains; the periodic flags stay.
  void clamp();
  // As the subset of a curve, in both directions.
  [[nodiscard]] KORMBSplineNetDef3D subset(const Gk_Span& range) const;

 private:
  Gk_Partition v_knots_;
  bool v_periodic_ = false;
};
using KORMBSplineNetPoint3D = KORMBSplineNetDef3D;
