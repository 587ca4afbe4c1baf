/*
 * Reads a curve from the source's geometry exporter and turns it into an IGES entity or, through
 * createGkCurve, into a framework curve. SourceCurve wraps the exporter's calls and yields the
 * definitions that both ways start from. On the entity way, createCurve first works the source's
 * parameterization and sense_ into map, then picks a maker by curve type, which ends in store. The
 * makers that are handed a definition or radii need no exporter. The framework way keeps no state
 * and applies the source's map and forward flag itself.
 */
#include "writing/curves/curve_importer.h"

#include <cmath>
#include <utility>

#include "korm/geometry/geometry_exporter.h"
#include "writing/curves/curve_entities.h"

using namespace kriges;

namespace {

struct Parameterization {
  Gk_LinMap map;
  bool forward = true;
};

// The source's answers about one curve, as framework definitions.
class SourceCurve {
 public:
  // Keeps references only, so the exporter and the identifier must outlive this object.
  SourceCurve(KORMGeometryExporter& exporter, const KORMIdentifier& curve) : exporter_(exporter), curve_(curve) {}

  KORM3DCurveType type() const {
    // Stays Unknown if the exporter sets nothing, and both switches over the type then make no
    // curve.
    KORM3DCurveType type = KORM3DCurveType::Unknown;
    exporter_.GetCurveType(curve_, type);
    return type;
  }

  Parameterization parameterization() const {
    // Values that the exporter leaves untouched mean the identity map, run forward.
    double scale = 1, shift = 0;
    bool forward = true;
    exporter_.GetCurveParameterization(curve_, scale, shift, forward);
    return {Gk_LinMap(scale, shift), forward};
  }

  KORIResult get(KORMLineDef3D& line) const {
    double root[3] = {}, direction[3] = {};
    const KORIResult result = exporter_.GetLinearCurveData(curve_, root, direction);
    line = {KORMPoint3D(root), KORMPoint3D(direction)};
    return result;
  }

  KORIResult get(KORMEllipseDef3D& ellipse) const {
    double major = 0, minor = 0, centre[3] = {}, axis[3] = {}, normal[3] = {};
    // The call for a circle gives one radius, which then serves for both axes.
    const bool round = type() == KORM3DCurveType::Circle;
    const KORIResult result = round ? exporter_.GetCircularCurveData(curve_, major, centre, axis, normal)
                                    : exporter_.GetEllipticalCurveData(curve_, major, minor, centre, axis, normal);
    ellipse = ellipse_from(major, round ? major : minor, KORMPoint3D(centre), KORMPoint3D(axis), KORMPoint3D(normal));
    return result;
  }

  // A curve that is merely closed counts as periodic only on request.
  KORIResult get(KORMBSplineDef3D& spline, bool closed_is_periodic) const {
    int degree = 0, count = 0, break_count = 0, *multiplicities = nullptr;
    double *points = nullptr, *breaks = nullptr, *weights = nullptr;
    KORMParamClosureType closure = KORMParamClosureType::Unknown;
    const KORIResult result = exporter_.GetNurbsCurveData(curve_, degree, count, points, break_count, breaks,
                                                          multiplicities, weights, closure);
    // After a failed call the caller's spline is left as it was.
    if (result != KORIResult::Ok) return result;
    const bool periodic =
        closure == KORMParamClosureType::Periodic || (closed_is_periodic && closure == KORMParamClosureType::Closed);
    spline = {degree, count, points, break_count, breaks, multiplicities, weights, periodic};
    // The arrays come from the exporter and go back to it, so the definition has to be built from
    // them first.
    exporter_.DeleteNurbsCurveData(points, breaks, multiplicities, weights);
    return result;
  }

  static KORMEllipseDef3D ellipse_from(double major, double minor, const KORMPoint3D& centre, const KORMPoint3D& axis,
                                       const KORMPoint3D& normal) {
    // The minor axis is normal × axis: an axis along X and a normal along Z give Y. The radii come
    // out as given only if axis and normal are unit vectors at right angles.
    return {centre, axis * major, normal.VectorProduct(axis) * minor};
  }

 private:
  KORMGeometryExporter& exporter_;
  const KORMIdentifier& curve_;
};

// Joins the source's map and its direction flag; the entity way takes the direction from sense_
// instead.
Gk_LinMap directed_map(const Parameterization& parameterization) {
  Gk_LinMap map = parameterization.map;
  if (!parameterization.forward) map.reverse();
  return map;
}

KORMBaseCurve3DHandle createGkLine(const SourceCurve& source) {
  KORMLineDef3D line;
  if (source.get(line) != KORIResult::Ok) return {};
  return make_handle<KORMLine3D>(mapped(line, directed_map(source.parameterization())));
}

KORMBaseCurve3DHandle createGkEllipse(const SourceCurve& source) {
  KORMEllipseDef3D ellipse;
  if (source.get(ellipse) != KORIResult::Ok) return {};
  if (!source.parameterization().forward) ellipse = mapped(ellipse, Gk_LinMap::negation());
  return make_handle<KORMEllipse3D>(ellipse);
}

KORMBaseCurve3DHandle createGkBSpline(const SourceCurve& source) {
  KORMBSplineDef3D spline;
  // A closed curve is taken as periodic here, while createNurbsCurve takes it as periodic only if
  // the source says so.
  if (source.get(spline, true) != KORIResult::Ok) return {};
  spline.apply(directed_map(source.parameterization()));
  return make_handle<KORMBSCurve3D>(std::move(spline));
}

}  // namespace

KORMIgesCurveImporter::KORMIgesCurveImporter() : KORMIgesCurveImporter(Gk_Domain()) {}

// The options are read once, at construction; later changes to them do not reach this importer.
KORMIgesCurveImporter::KORMIgesCurveImporter(const Gk_Domain& domain)
    : KORMIgesCurveImporter(domain, WriteSettings::read()) {}

KORMIgesCurveImporter::KORMIgesCurveImporter(KORMGeometryExporter* exporter, const KORMIdentifier& identifier,
                                             const Gk_Domain& domain, bool sense)
    : KORMIgesCurveImporter(exporter, identifier, domain, sense, WriteSettings::read()) {}

// Answers Ok even when a maker fails or the type has none, so a caller learns from getCurve
// whether there is a curve. Without an exporter there is nothing to read and map stays as it is.
KORIResult KORMIgesCurveImporter::createCurve() {
  if (!exporter_) return KORIResult::Ok;
  const SourceCurve source(*exporter_, identifier_);
  // map must be complete before a maker runs, since the makers apply it. It is changed in place,
  // so a second call would compose the parameterization onto it again.
  map.compose(source.parameterization().map);
  if (!sense_) map.reverse();
  switch (source.type()) {
    case KORM3DCurveType::Line: createLine(); break;
    case KORM3DCurveType::Circle:
    case KORM3DCurveType::Ellipse: createConic(); break;
    case KORM3DCurveType::Nurbs:
    case KORM3DCurveType::Approximated: createNurbsCurve(); break;
    default: break;
  }
  return KORIResult::Ok;
}

// The reversal goes into the line's direction through mapped, so the range keeps its low end below
// its high end.
KORIResult KORMIgesCurveImporter::createLine() {
  KORMLineDef3D line;
  if (const KORIResult result = SourceCurve(*exporter_, identifier_).get(line); result != KORIResult::Ok) return result;
  const double stretch = std::abs(map.scale());
  return store(write_line(mapped(line, map), Gk_Domain(stretch * domain_.low(), stretch * domain_.high()), settings_));
}

// Only the direction of map matters here; domain_ is passed on as it stands.
KORIResult KORMIgesCurveImporter::createConic() {
  KORMEllipseDef3D ellipse;
  const KORIResult result = SourceCurve(*exporter_, identifier_).get(ellipse);
  return result == KORIResult::Ok ? createEllipseCurve(mapped(ellipse, map)) : result;
}

KORIResult KORMIgesCurveImporter::createNurbsCurve() {
  KORMBSplineDef3D spline;
  // A curve that is closed but not periodic stays an ordinary spline, so write_bspline cuts its
  // range to the knots instead of carrying it over the seam.
  const KORIResult result = SourceCurve(*exporter_, identifier_).get(spline, false);
  if (result != KORIResult::Ok) return result;
  spline.apply(map);
  return store(write_bspline(spline, domain_));
}

KORIResult KORMIgesCurveImporter::createBSplineCurve(const KORMBSCurveDef3D& definition) {
  KORMBSplineDef3D spline = definition.getData();
  spline.apply(map);
  return store(write_bspline(spline, domain_));
}

// Does not apply map: createConic has done so already, and a second reversal would undo the first.
// A definition passed in directly must already run the wanted way.
KORIResult KORMIgesCurveImporter::createEllipseCurve(const KORMEllipseDef3D& definition) {
  return store(write_ellipse(definition, domain_, settings_));
}

// Unlike createEllipseCurve, this applies map itself, and it goes to write_conic_arc, which writes
// a 104 even for equal radii unless the centre is out of reach.
KORIResult KORMIgesCurveImporter::createConicArc(double major_radius, double minor_radius, const KORMPoint3D& centre,
                                                 const KORMPoint3D& axis, const KORMPoint3D& normal) {
  const KORMEllipseDef3D ellipse = SourceCurve::ellipse_from(major_radius, minor_radius, centre, axis, normal);
  return store(write_conic_arc(mapped(ellipse, map), domain_, settings_));
}

// An empty handle means that nothing could be written; it is reported as Failure and does not
// replace a curve stored earlier.
KORIResult KORMIgesCurveImporter::store(iges_curveHandle curve) {
  if (!curve) return KORIResult::Failure;
  curve_ = std::move(curve);
  return KORIResult::Ok;
}

// The curve comes back whole, with no domain applied, so the caller has to keep the stretch it
// wants, as CoedgeCurve does. Empty without an exporter, for a type not listed, or when the source
// fails to give the data.
KORMBaseCurve3DHandle KORMIgesCurveImporter::createGkCurve(KORMGeometryExporter* exporter,
                                                           const KORMIdentifier& identifier) {
  if (!exporter) return {};
  const SourceCurve source(*exporter, identifier);
  switch (source.type()) {
    case KORM3DCurveType::Line: return createGkLine(source);
    case KORM3DCurveType::Circle:
    case KORM3DCurveType::Ellipse: return createGkEllipse(source);
    case KORM3DCurveType::Nurbs:
    case KORM3DCurveType::Approximated: return createGkBSpline(source);
    default: return {};
  }
}
