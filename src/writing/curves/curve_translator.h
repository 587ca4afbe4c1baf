#pragma once

#include "core/export.h"
#include "entities/handles.h"
#include "korm/geometry/curves.h"
#include "writing/write_settings.h"

// Writes the framework curve that traverses it, as KORMIgesCurveImporter writes a source curve.
class KRIGES_API IGES_CurveTranslator : public KORMCurveCallback3D {
 public:
  // The interface fixes this constructor, which leaves no room for the settings of a translation: it takes the
  // options as they stand.
  explicit IGES_CurveTranslator(const Gk_Domain& domain);
  IGES_CurveTranslator(const Gk_Domain& domain, const kriges::WriteSettings& settings)
      : domain_(domain), settings_(settings) {}

  using KORMCurveCallback3D::doCallback;
  void doCallback(const KORMBSCurveDef3D& spline) override;
  void doCallback(const KORMEllipseDef3D& ellipse) override;
  void doCallback(const KORMLineDef3D& line) override;

  // Empty until a callback has written something.
  iges_curveHandle getCurve() const { return curve_; }
  // The written curve, read back.
  KORMBaseCurve3DHandle getData() const;
  // Composes `map` into the visitor's, and inverts the result.
  void preProcessMap(const Gk_LinMap& map);

 protected:
  iges_curveHandle iwx_circle(const KORMEllipseDef3D& circle) const;
  iges_curveHandle iwx_conic(const KORMEllipseDef3D& ellipse) const;

 private:
  void store(iges_curveHandle curve);

  iges_curveHandle curve_;
  Gk_Domain domain_;
  kriges::WriteSettings settings_;
};
