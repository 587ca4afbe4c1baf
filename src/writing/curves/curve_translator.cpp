/*
 * Each callback inverts the visitor's parameter map, carries its curve through it, writes the
 * result over the domain and stores the handle. getData wraps that handle in a tag to read it back
 * as a framework curve.
 */
#include "writing/curves/curve_translator.h"

#include <utility>

#include "geometry/curve_tag.h"
#include "writing/curves/curve_entities.h"

using namespace kriges;

IGES_CurveTranslator::IGES_CurveTranslator(const Gk_Domain& domain)
    : IGES_CurveTranslator(domain, WriteSettings::read()) {}

void IGES_CurveTranslator::preProcessMap(const Gk_LinMap& map) {
  paramMap().compose(map);
  // The inversion is in place: given an empty map, t -> 2t + 1 becomes t -> (t - 1) / 2, and a
  // second such call turns it back.
  paramMap() = paramMap().inverse();
}

void IGES_CurveTranslator::doCallback(const KORMLineDef3D& line) {
  preProcessMap({});
  store(write_line(mapped(line, paramMap()), domain_, settings_));
}

void IGES_CurveTranslator::doCallback(const KORMEllipseDef3D& ellipse) {
  preProcessMap({});
  store(write_ellipse(mapped(ellipse, paramMap()), domain_, settings_));
}

void IGES_CurveTranslator::doCallback(const KORMBSCurveDef3D& definition) {
  preProcessMap({});
  KORMBSplineDef3D spline = definition.getData();
  spline.apply(paramMap());
  store(write_bspline(spline, domain_));
}

iges_curveHandle IGES_CurveTranslator::iwx_circle(const KORMEllipseDef3D& circle) const {
  return write_circular_arc(mapped(circle, paramMap()), domain_, settings_);
}

iges_curveHandle IGES_CurveTranslator::iwx_conic(const KORMEllipseDef3D& ellipse) const {
  return write_conic_arc(mapped(ellipse, paramMap()), domain_, settings_);
}

KORMBaseCurve3DHandle IGES_CurveTranslator::getData() const {
  return make_handle<IGES_CurveTag>(curve_, false, false)->getGkCurve();
}

void IGES_CurveTranslator::store(iges_curveHandle curve) {
  // An empty handle, from a write that gave no curve, leaves the one stored before in place.
  if (curve) curve_ = std::move(curve);
}
