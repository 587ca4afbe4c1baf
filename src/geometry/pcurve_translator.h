#pragma once

#include "core/export.h"
#include "entities/handles.h"
#include "korm/geometry/curves.h"

// Visits a framework B-spline in a surface's parameters, and makes the IGES curve that lies in those of the written
// surface. A line or an ellipse is refused with an assertion.
class KRIGES_API IGES_PCurveTranslator : public KORMCurveCallback2D {
 public:
  // `domain` is the range that the result is to carry; `map` leads to the written surface's parameters.
  IGES_PCurveTranslator(const Gk_Domain& domain, const Gk_BiLinMap& map) : domain_(domain), map_(map) {}

  using KORMCurveCallback2D::doCallback;
  void doCallback(const KORMBSCurveDef2D& curve) override;
  void doCallback(const KORMEllipseDef2D&) override;
  void doCallback(const KORMLineDef2D&) override;

  void preProcessMap(const Gk_LinMap& map) { paramMap().compose(map); }
  // Empty until a B-spline has been visited.
  iges_curveHandle getPCurve() const { return result_; }

 private:
  iges_curveHandle result_;
  Gk_Domain domain_;
  Gk_BiLinMap map_;
};
