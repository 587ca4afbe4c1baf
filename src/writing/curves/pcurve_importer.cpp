/*
 * Fetches a spline's arrays from the exporter, builds a planar spline from them, and has a
 * translator carry it through the source's parametrization and the surface map into the written
 * curve.
 */
#include "writing/curves/pcurve_importer.h"

#include "geometry/pcurve_translator.h"
#include "korm/geometry/curves.h"
#include "korm/geometry/geometry_exporter.h"

KORIResult KORMIgesPCurveImporter::makeParamSpaceBSpline() {
  if (!exporter_) return KORIResult::Failure;
  double scale = 1, shift = 0;
  bool forward = true;
  exporter_->GetPCurveParameterization(identifier_, scale, shift, forward);

  int degree = 0, count = 0, break_count = 0, *multiplicities = nullptr;
  double *points = nullptr, *breaks = nullptr, *weights = nullptr;
  KORMParamClosureType closure = KORMParamClosureType::Unknown;
  const KORIResult result = exporter_->GetNurbsPCurveData(identifier_, degree, count, points, break_count, breaks,
                                                          multiplicities, weights, closure);
  if (result != KORIResult::Ok) return result;
  KORMBSplineDef2D spline(degree, count, points, break_count, breaks, multiplicities, weights,
                          closure == KORMParamClosureType::Periodic);
  // The arrays came from the exporter and go back to it once the spline is built; nothing below
  // reads them.
  exporter_->DeleteNurbsPCurveData(points, breaks, multiplicities, weights);

  if (!spline.isDefined()) return KORIResult::Failure;
  IGES_PCurveTranslator translator(domain_, surface_map_);
  // The source's scale and shift have to be in the translator's map before the callback writes the
  // curve.
  translator.preProcessMap(Gk_LinMap(scale, shift));
  translator.doCallback(KORMBSCurveDef2D(std::move(spline)));
  curve_ = translator.getPCurve();
  return KORIResult::Ok;
}
