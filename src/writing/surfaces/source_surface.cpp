/*
 * Asks the geometry exporter about one surface and turns its raw numbers, arrays and curve
 * identifiers into framework definitions. Nothing is kept between calls, so each one queries the
 * exporter again. The `get` overloads fill their argument only on an Ok result and hand that
 * result on to the caller.
 */
#include "writing/surfaces/source_surface.h"

#include "writing/curves/curve_importer.h"

namespace kriges {

// The query's result is not looked at: a type that the exporter does not set stays Unknown.
KORMSurfaceType SourceSurface::type() const {
  KORMSurfaceType type = KORMSurfaceType::Unknown;
  exporter_.GetSurfaceType(surface_, type);
  return type;
}

// The exporter writes straight into an answer that already holds the defaults, so whatever it
// leaves alone keeps them.
SourceSurface::Parameterization SourceSurface::parameterization() const {
  Parameterization answer;
  exporter_.GetSurfaceParameterization(surface_, answer.numbers.data(), answer.forward);
  return answer;
}

KORIResult SourceSurface::get(KORMBSplineNetDef3D& net) const {
  struct Direction {
    // Closed and periodic both count as wrapping; any other closure, Unknown included, is passed
    // on as open.
    bool wraps() const { return closure == KORMParamClosureType::Closed || closure == KORMParamClosureType::Periodic; }

    int degree = 0, size = 0, break_count = 0;
    double* breaks = nullptr;
    int* multiplicities = nullptr;
    KORMParamClosureType closure = KORMParamClosureType::Unknown;
  } u, v;
  double *points = nullptr, *weights = nullptr;
  const KORIResult result = exporter_.GetNurbsSurfaceData(surface_, u.degree, v.degree, u.size, v.size, points, weights,
                                                          u.break_count, u.breaks, u.multiplicities, v.break_count,
                                                          v.breaks, v.multiplicities, u.closure, v.closure);
  if (result != KORIResult::Ok) return result;
  net = KORMBSplineNetDef3D(u.degree, v.degree, u.size, v.size, points, weights, u.break_count, u.breaks,
                            u.multiplicities, v.break_count, v.breaks, v.multiplicities, u.wraps(), v.wraps());
  // The arrays come from the exporter and go back to it, so this has to follow the building of the
  // net, and nothing may read them afterwards.
  exporter_.DeleteNurbsSurfaceData(points, weights, u.breaks, u.multiplicities, v.breaks, v.multiplicities);
  return result;
}

// Ok speaks for the query alone. The generatrix is fetched separately by its identifier, so
// callers also have to ask whether the definition is defined.
KORIResult SourceSurface::get(Gk_SpunSurface3Def& spun) const {
  double root[3] = {}, direction[3] = {}, x_axis[3] = {};
  KORMIdentifier generatrix;
  const KORIResult result = exporter_.GetRevolvedSurfaceData(surface_, root, direction, x_axis, generatrix);
  if (result == KORIResult::Ok)
    spun = {KORMIgesCurveImporter::createGkCurve(&exporter_, generatrix), KORMPoint3D(root), KORMPoint3D(direction),
            KORMPoint3D(x_axis)};
  return result;
}

// As with the revolution, the profile is fetched by its identifier after the query, and Ok does
// not vouch for it.
KORIResult SourceSurface::get(Gk_SweptSurface3Def& swept) const {
  double direction[3] = {};
  KORMIdentifier profile;
  const KORIResult result = exporter_.GetExtrudedSurfaceData(surface_, direction, profile);
  if (result == KORIResult::Ok)
    swept = {KORMIgesCurveImporter::createGkCurve(&exporter_, profile), KORMPoint3D(direction)};
  return result;
}

}  // namespace kriges
