#pragma once

#include <array>

#include "korm/geometry/geometry_exporter.h"
#include "korm/geometry/surfaces.h"

namespace kriges {

// The source's answers about one surface. A failed query leaves the definition as it was.
class SourceSurface {
 public:
  struct Parameterization {
    std::array<double, 6> numbers = {1, 1, 0, 1, 1, 0};  // of a Gk_BiLinMap
    bool forward = true;
  };

  SourceSurface(KORMGeometryExporter& exporter, const KORMIdentifier& surface)
      : exporter_(exporter), surface_(surface) {}

  KORMSurfaceType type() const;
  Parameterization parameterization() const;

  KORIResult get(KORMBSplineNetDef3D& net) const;
  // These two are not defined when the source does not describe their curve.
  KORIResult get(Gk_SpunSurface3Def& spun) const;
  KORIResult get(Gk_SweptSurface3Def& swept) const;

 private:
  KORMGeometryExporter& exporter_;
  KORMIdentifier surface_;
};

}  // namespace kriges
