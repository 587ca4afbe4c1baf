#pragma once

#include <utility>

#include "core/export.h"
#include "korm/geometry/bspline_net.h"

// A B-spline, of points or of the rows of a net, that takes knots by break and can be opened.
template <class Spline>
class IGES_Spline : public Spline {
 public:
  explicit IGES_Spline(Spline spline) noexcept : Spline(std::move(spline)) {}

  // True when knots were inserted; the break must lie in the domain.
  bool raiseMultiplicity(int break_index, int multiplicity);
  // False when `t` lies outside the domain or has the multiplicity already.
  bool insertKnot(double t, int multiplicity);
  // One period from `t` on, no longer periodic; empty for a spline that is not periodic. This spline gets a break at t.
  Spline openPeriodic(double t);
};

// Cuts clamped pieces from a spline, which stays as it is.
template <class Spline>
class IGES_SplineSplitUtil : public KORMBSplineSplitUtil<Spline> {
 public:
  using KORMBSplineSplitUtil<Spline>::KORMBSplineSplitUtil;

  // Answers 1, or 0 for a periodic spline. A piece without length leaves its argument alone.
  int split(double t, Spline& left, Spline& right) const;
  // Never periodic; a periodic spline gives any range, round its seam as often as the range says. A range that is not
  // finite, or that reaches outside the domain of an open spline, is reported, and then taken all the same.
  Spline subset(const Gk_Domain& range) const;
};

extern template class KRIGES_API IGES_Spline<KORMBSpline3D>;
extern template class KRIGES_API IGES_Spline<KORMBSplinePolygon3D>;
extern template class KRIGES_API IGES_SplineSplitUtil<KORMBSpline3D>;
extern template class KRIGES_API IGES_SplineSplitUtil<KORMBSplinePolygon3D>;

using IGES_BSpline3D = IGES_Spline<KORMBSpline3D>;
using IGES_BSplinePolygon3D = IGES_Spline<KORMBSplinePolygon3D>;
using IGES_BSplineSplitUtil3D = IGES_SplineSplitUtil<KORMBSpline3D>;
using IGES_BSplinePolygonSplitUtil3D = IGES_SplineSplitUtil<KORMBSplinePolygon3D>;

// A net that can be cut in one direction, in which the piece is clamped and not periodic.
class KRIGES_API IGES_BSplineNet : public KORMBSplineNetPoint3D {
 public:
  IGES_BSplineNet(Gk_Partition u_knots, Gk_Partition v_knots, KORMPolynetWeightPoint3D net, bool u_periodic,
                  bool v_periodic) noexcept
      : KORMBSplineNetPoint3D(std::move(u_knots), std::move(v_knots), std::move(net), u_periodic, v_periodic) {}
  explicit IGES_BSplineNet(KORMBSplineNetPoint3D net) noexcept : KORMBSplineNetPoint3D(std::move(net)) {}

  KORMBSplineNetPoint3D subsetU(const Gk_Domain& range) const;
  KORMBSplineNetPoint3D subsetV(const Gk_Domain& range) const;
};
