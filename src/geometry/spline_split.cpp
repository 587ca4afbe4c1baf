#include "geometry/spline_split.h"

#include "core/diagnostics.h"

using kriges::verify;

template <class Spline>
bool IGES_Spline<Spline>::raiseMultiplicity(int break_index, int multiplicity) {
  const Gk_Partition& knots = this->knots();
  return !Gk_Func::notInRange(break_index, knots.begin(), knots.end()) &&
         insertKnot(knots.brk(break_index), multiplicity);
}

template <class Spline>
bool IGES_Spline<Spline>::insertKnot(double t, int multiplicity) {
  if (!this->domain().isContained(t)) return false;
  return this->isPeriodic() ? this->insertPeriodicKnots(t, multiplicity) : Spline::insertKnot(t, multiplicity);
}

template <class Spline>
Spline IGES_Spline<Spline>::openPeriodic(double t) {
  if (!this->isPeriodic()) return {};
  const Gk_Domain period = this->domain();
  this->insertPeriodicKnots(period.principalParam(t), this->degree());
  Spline opened = this->subset({t, t + period.length()});
  opened.setPeriodicFlag(false);
  return opened;
}

template <class Spline>
int IGES_SplineSplitUtil<Spline>::split(double t, Spline& left, Spline& right) const {
  const Spline& spline = this->spline();
  if (spline.isPeriodic()) return 0;
  const Gk_Domain whole = spline.domain();
  if (whole.isLow(t)) {
    right = spline.subset(whole);
  } else if (whole.isHigh(t) || !whole.isContained(t)) {
    left = spline.subset(whole);
  } else {
    left = spline.subset({whole.low(), t});
    right = spline.subset({t, whole.high()});
  }
  return 1;
}

template <class Spline>
Spline IGES_SplineSplitUtil<Spline>::subset(const Gk_Domain& range) const {
  verify(range.isFinite());
  verify(this->spline().domain().isContained(range));
  Spline piece = this->spline().subset(range);
  piece.setPeriodicFlag(false);
  return piece;
}

template class IGES_Spline<KORMBSpline3D>;
template class IGES_Spline<KORMBSplinePolygon3D>;
template class IGES_SplineSplitUtil<KORMBSpline3D>;
template class IGES_SplineSplitUtil<KORMBSplinePolygon3D>;

namespace {

KORMBSplineNetPoint3D cut_in_u(const KORMBSplineNetPoint3D& net, const Gk_Domain& range) {
  return {IGES_BSplinePolygonSplitUtil3D(net).subset(range), net.isPeriodicV(), net.vKnots()};
}

}  // namespace

KORMBSplineNetPoint3D IGES_BSplineNet::subsetU(const Gk_Domain& range) const { return cut_in_u(*this, range); }

KORMBSplineNetPoint3D IGES_BSplineNet::subsetV(const Gk_Domain& range) const {
  return cut_in_u(transposed(), range).transposed();
}
