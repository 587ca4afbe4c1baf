#pragma once

#include <optional>

#include "entities/handles.h"
#include "geometry/entity_tag.h"
#include "korm/geometry/curves.h"
#include "korm/geometry/sequencer.h"

// An IGES curve whose x and y are a surface's parameters, as a B-spline of the plane whose knots run over the tag's
// domain. A tag whose curve could not be built answers neutral values and ignores every change.
class KRIGES_API IGES_PCurveTag : public IGES_EntityTag, public KORMSequenceBaseCurve {
 public:
  explicit IGES_PCurveTag(iges_curveHandle curve);

  // The handle must be empty or hold a parameter-space curve tag.
  // NOLINTNEXTLINE(performance-unnecessary-value-param): hosts pass the handle by value
  static IGES_PCurveTag* getTagPointer(KORMSequenceBaseCurveHandle handle) {
    return static_cast<IGES_PCurveTag*>(handle.get());
  }

  iges_curveHandle getCurve() const { return entity_; }
  // Later changes of the tag do not reach a curve that was handed out.
  KORMCurve2DHandle getGkCurve() const { return curve_; }
  Gk_Domain getDomain() const override { return {t0_, t1_}; }

  KORMPoint2D eval(double t, KORMCurveDerivatives2D* derivatives = nullptr) const {
    return curve_ ? curve_->eval(t, derivatives) : KORMPoint2D();
  }
  KORMPoint2D start_point() const { return eval(t0_); }
  KORMPoint2D end_point() const { return eval(t1_); }
  // A new point that the caller owns.
  KORMPoint* evaluate(double t) const override;
  double invert(const KORMPoint2D& point, KORMCurveDerivatives2D* derivatives = nullptr) const;
  double invert(const KORMPoint& point) const { return invert(KORMPoint2D(point.x, point.y)); }
  Gk_Domain principalRange() const;
  virtual KORIResult GetBoundingBox(const Gk_Domain& range, KORMBox2D& box) const;
  KORMBSplineDef2D bspline(const Gk_Domain& range) const;
  void traverse(KORMCurveCallback2D* visitor) const;
  void dump(KORMStreamFormatter& out) const;
  KORMChainLink* initializeCurveSequencer() const override { return new Link2D(); }
  // An estimate of the integral of v du along the curve.
  double getUArea() const;

  // Gives the same shape the parameters from t0 to t1. An interval without length is ignored.
  void setParams(double t0, double t1);
  void apply(const Gk_BiLinMap& map);
  // t → −t.
  void reverse() override;

  // The tag has no use for these three.
  KORMSequenceBaseCurveHandle copy() const { return {}; }
  double length(const Gk_Domain&) const { return 0; }
  double period() const { return 0; }

 protected:
  IGES_PCurveTag() = default;

 private:
  iges_curveHandle entity_;
  double t0_ = 0;
  double t1_ = 0;
  KORMCurve2DHandle curve_;
};

using IGES_PCurveTagHandle = Handle<IGES_PCurveTag>;
