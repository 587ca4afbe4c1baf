#pragma once

#include "core/export.h"
#include "entities/handles.h"
#include "korm/base/interval.h"
#include "korm/base/result.h"
#include "korm/exchange/identifier.h"
#include "korm/geometry/curves.h"
#include "writing/write_settings.h"

class KORMGeometryExporter;

// Writes one curve of the source as a line 110, an arc 100 or a B-spline 126. An object serves one conversion.
class KRIGES_API KORMIgesCurveImporter {
 public:
  // The interface fixes these three constructors, which leave no room for the settings of a translation: they take
  // the options as they stand. The writers of a translation are handed its settings.
  KORMIgesCurveImporter();
  explicit KORMIgesCurveImporter(const Gk_Domain& domain);
  // With `sense` false the curve written over `domain` is C(-t).
  KORMIgesCurveImporter(KORMGeometryExporter* exporter, const KORMIdentifier& identifier, const Gk_Domain& domain,
                        bool sense);
  KORMIgesCurveImporter(const Gk_Domain& domain, const kriges::WriteSettings& settings)
      : domain_(domain), settings_(settings) {}
  KORMIgesCurveImporter(KORMGeometryExporter* exporter, const KORMIdentifier& identifier, const Gk_Domain& domain,
                        bool sense, const kriges::WriteSettings& settings)
      : exporter_(exporter), identifier_(identifier), domain_(domain), sense_(sense), settings_(settings) {}

  // Always answers Ok: only an empty getCurve tells of a failure.
  KORIResult createCurve();
  KORIResult createBSplineCurve(const KORMBSCurveDef3D& definition);
  KORIResult createEllipseCurve(const KORMEllipseDef3D& definition);
  // The conic arc 104 of an ellipse, which createCurve never chooses.
  KORIResult createConicArc(double major_radius, double minor_radius, const KORMPoint3D& centre,
                            const KORMPoint3D& axis, const KORMPoint3D& normal);
  iges_curveHandle getCurve() const { return curve_; }

  // The source curve as a new framework curve; empty when the exporter does not describe it.
  static KORMBaseCurve3DHandle createGkCurve(KORMGeometryExporter* exporter, const KORMIdentifier& identifier);

  // From the source curve's parameter to the written one's. A caller may compose into it before createCurve.
  Gk_LinMap map;

 private:
  KORIResult createLine();
  KORIResult createConic();
  KORIResult createNurbsCurve();
  KORIResult store(iges_curveHandle curve);

  KORMGeometryExporter* exporter_ = nullptr;
  KORMIdentifier identifier_;
  iges_curveHandle curve_;
  Gk_Domain domain_;
  bool sense_ = true;
  kriges::WriteSettings settings_;
};
