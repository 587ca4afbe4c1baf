#pragma once

#include "core/export.h"
#include "entities/handles.h"
#include "korm/base/interval.h"
#include "korm/base/result.h"
#include "korm/exchange/identifier.h"

class KORMGeometryExporter;

// Writes one parameter-space curve of the source as a planar B-spline 126 in the written surface's parameters.
class KRIGES_API KORMIgesPCurveImporter {
 public:
  // `surface_map` goes from the source surface's parameters to the written one's. A parameter-space curve already
  // runs with its coedge, whose sense therefore plays no part.
  KORMIgesPCurveImporter(KORMGeometryExporter* exporter, const KORMIdentifier& identifier,
                         const Gk_BiLinMap& surface_map, const Gk_Domain& domain, bool /*sense*/)
      : exporter_(exporter), identifier_(identifier), domain_(domain), surface_map_(surface_map) {}

  KORIResult makeParamSpaceBSpline();
  iges_curveHandle getCurve() const { return curve_; }

 private:
  KORMGeometryExporter* exporter_;
  KORMIdentifier identifier_;
  Gk_Domain domain_;
  Gk_BiLinMap surface_map_;
  iges_curveHandle curve_;
};
