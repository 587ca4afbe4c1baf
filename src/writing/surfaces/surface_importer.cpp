#include "writing/surfaces/surface_importer.h"

#include <cmath>
#include <optional>
#include <utility>

#include "core/option_doc.h"
#include "entities/curves/points.h"
#include "entities/surfaces/iges_conesurf_194.h"
#include "entities/surfaces/iges_cylsurf_192.h"
#include "entities/surfaces/iges_planesurf_190.h"
#include "entities/surfaces/iges_sphsurf_196.h"
#include "entities/surfaces/iges_torsurf_198.h"
#include "korm/geometry/geometry_exporter.h"
#include "writing/curves/curve_importer.h"
#include "writing/surfaces/conversions.h"
#include "writing/surfaces/source_surface.h"

using namespace kriges;

namespace {

// A direction that the entity can be written with; nothing for a zero vector, which spans no surface.
std::optional<iges_genpoint3> unit_direction(const KORMPoint3D& vector) {
  if (!(vector.SquaredLength() > 0) || !vector.IsFinite()) return std::nullopt;
  return genpoint(vector.Normalized());
}

// Analytic surfaces carry their reference direction only when the options ask for parametric ones (form 1).
const iges_genpoint3* reference_if_parametric(const iges_genpoint3& reference) {
  return setting(IGES_OptionDoc::getWriteMSBOSurfAsParam) ? &reference : nullptr;
}

// The half-angle folded into [0, π/2]; a cone that has opened to a plane has none.
double folded_half_angle(double source_angle) {
  const double cosine = std::min(std::abs(std::cos(source_angle)), 1.0);
  const double angle = std::acos(cosine);
  return std::abs(angle - Gk_Def::KORMPI * 0.5) <= Gk_Def::FuzzReal ? 0.0 : angle;
}

bool writes_autocad_flavour() {
  IGES_OptionDoc::Flavor flavor = IGES_OptionDoc::Flavor::None;
  IGES_OptionDoc::getWriteFlavor(flavor);
  return flavor == IGES_OptionDoc::Flavor::AutoCAD;
}

}  // namespace

// Runs a conversion on the frame that this writer's fields describe, and keeps what it makes of them.
template <class Convert>
void KORMIgesSurfaceImporter::convert_in_frame(Convert convert) {
  SurfaceFrame frame{.span = span_, .map = paramMap, .same_sense = sameSense};
  surface_ = convert(frame);
  paramMap = frame.map;
  sameSense = frame.same_sense;
}

// Runs a conversion from the identity in the source's orientation, and gives the writer its map and sense back after.
class KORMIgesSurfaceImporter::FreshFrame {
 public:
  explicit FreshFrame(KORMIgesSurfaceImporter& writer)
      : writer_(writer), map_(std::exchange(writer.paramMap, {})), same_sense_(std::exchange(writer.sameSense, true)) {}
  ~FreshFrame() {
    writer_.paramMap = map_;
    writer_.sameSense = same_sense_;
  }
  FreshFrame(const FreshFrame&) = delete;
  FreshFrame& operator=(const FreshFrame&) = delete;

 private:
  KORMIgesSurfaceImporter& writer_;
  Gk_BiLinMap map_;
  bool same_sense_;
};

KORIResult KORMIgesSurfaceImporter::createSurface() {
  if (!exporter_) return KORIResult::Failure;
  const SourceSurface source(*exporter_, surface_id_);
  const SourceSurface::Parameterization parameterization = source.parameterization();
  forward_param_ = parameterization.forward;
  paramMap.compose(Gk_BiLinMap(parameterization.numbers));
  if (!face_sense_) sameSense = !sameSense;

  switch (source.type()) {
    case KORMSurfaceType::Plane: createPlane(); break;
    case KORMSurfaceType::Cylinder: createConeOrCylinder(true); break;
    case KORMSurfaceType::Cone: createConeOrCylinder(false); break;
    case KORMSurfaceType::Sphere: createSphere(); break;
    case KORMSurfaceType::Torus: createTorus(); break;
    case KORMSurfaceType::Nurbs: return createBSplineSurface();
    case KORMSurfaceType::Revolved: createSpunSurface(); break;
    case KORMSurfaceType::Extruded: createSweptSurface(); break;
    case KORMSurfaceType::Offset: createOffsetSurface(); break;
    case KORMSurfaceType::Unknown: break;
  }
  return KORIResult::Ok;
}

void KORMIgesSurfaceImporter::toggle_by_map(bool forward) {
  if (paramMap.isForward() != forward) sameSense = !sameSense;
}

KORIResult KORMIgesSurfaceImporter::createPlane() {
  double origin[3] = {}, reference[3] = {}, normal[3] = {};
  const KORIResult result = exporter_->GetPlanarSurfaceData(surface_id_, origin, reference, normal);
  if (result != KORIResult::Ok) return result;
  toggle_by_map(forward_param_);
  const std::optional<iges_genpoint3> unit_normal = unit_direction(KORMPoint3D(normal));
  if (!unit_normal) return result;
  // The reference direction keeps the source's length.
  const iges_genpoint3 x_axis = genpoint(KORMPoint3D(reference));
  surface_ = make_handle<iges_planesurf_190>(genpoint(KORMPoint3D(origin)), *unit_normal,
                                             reference_if_parametric(x_axis), iges_xform_124Handle());
  return result;
}

KORIResult KORMIgesSurfaceImporter::createSphere() {
  toggle_by_map(forward_param_);
  double radius = 0, centre[3] = {}, reference[3] = {}, axis[3] = {};
  const KORIResult result = exporter_->GetSphericalSurfaceData(surface_id_, radius, centre, reference, axis);
  if (result != KORIResult::Ok) return result;
  if (radius < Gk_Def::FuzzReal) radius = std::abs(radius);
  // Written upright whatever the source's axes: a sphere is the same surface in any frame.
  static const iges_genpoint3 z_axis(0, 0, 1), x_axis(1, 0, 0);
  const bool parametric = setting(IGES_OptionDoc::getWriteMSBOSurfAsParam);
  surface_ = make_handle<iges_sphsurf_196>(genpoint(KORMPoint3D(centre)), radius, parametric ? &z_axis : nullptr,
                                           parametric ? &x_axis : nullptr, iges_xform_124Handle());
  return result;
}

KORIResult KORMIgesSurfaceImporter::createConeOrCylinder(bool is_cylinder) {
  toggle_by_map(forward_param_);
  double radius = 0, half_angle = 0, sine = 0, origin[3] = {}, reference[3] = {}, axis[3] = {};
  const KORIResult result =
      is_cylinder ? exporter_->GetCylindricalSurfaceData(surface_id_, radius, origin, reference, axis)
                  : exporter_->GetConicalSurfaceData(surface_id_, radius, half_angle, sine, origin, reference, axis);
  if (result != KORIResult::Ok) return result;
  // The IGES axis points the other way: the cone widens against it.
  const std::optional<iges_genpoint3> iges_axis = unit_direction(-KORMPoint3D(axis));
  const std::optional<iges_genpoint3> x_axis = unit_direction(KORMPoint3D(reference));
  if (!iges_axis || !x_axis) return result;
  const double written_radius = (KORMPoint3D(reference) * radius).Length();
  const iges_genpoint3 location = genpoint(KORMPoint3D(origin));

  if (is_cylinder) {
    surface_ = make_handle<iges_cylsurf_192>(location, *iges_axis, written_radius, reference_if_parametric(*x_axis),
                                             iges_xform_124Handle());
    return result;
  }
  double angle = folded_half_angle(half_angle);
  if (!writes_autocad_flavour()) angle *= 180 / Gk_Def::KORMPI;
  surface_ = make_handle<iges_conesurf_194>(location, *iges_axis, written_radius, angle,
                                            reference_if_parametric(*x_axis), iges_xform_124Handle());
  return result;
}

KORIResult KORMIgesSurfaceImporter::createTorus() {
  toggle_by_map(forward_param_);
  double major = 0, minor = 0, centre[3] = {}, reference[3] = {}, axis[3] = {};
  KORMToroidalSurfaceType kind = KORMToroidalSurfaceType::Unknown;
  const KORIResult result = exporter_->GetToroidalSurfaceData(surface_id_, major, minor, kind, centre, reference, axis);
  if (result != KORIResult::Ok) return result;
  const KORMPoint3D outwards = KORMPoint3D(reference) * major;
  const std::optional<iges_genpoint3> unit_axis = unit_direction(KORMPoint3D(axis));
  const std::optional<iges_genpoint3> x_axis = unit_direction(outwards);
  if (!unit_axis || !x_axis) return result;
  // A lemon's tube centres lie beyond the axis.
  const double written_major = kind == KORMToroidalSurfaceType::Lemon ? -outwards.Length() : outwards.Length();
  surface_ = make_handle<iges_torsurf_198>(genpoint(KORMPoint3D(centre)), *unit_axis, written_major, minor,
                                           reference_if_parametric(*x_axis), iges_xform_124Handle());
  return result;
}

// The 514 carries the face's sense, so the net is written as the source has it: turned over here as well, the face
// would look inwards.
KORIResult KORMIgesSurfaceImporter::createBSplineSurface() {
  KORMBSplineNetDef3D net;
  const KORIResult result = SourceSurface(*exporter_, surface_id_).get(net);
  if (result != KORIResult::Ok) return result;
  toggle_by_map(forward_param_);
  const FreshFrame fresh(*this);
  convert_in_frame([&](SurfaceFrame& frame) { return convert_net(std::move(net), frame, true); });
  return result;
}

KORIResult KORMIgesSurfaceImporter::createSpunSurface() {
  toggle_by_map(forward_param_);
  double root[3] = {}, direction[3] = {}, x_axis[3] = {};
  KORMIdentifier generatrix;
  const KORIResult result = exporter_->GetRevolvedSurfaceData(surface_id_, root, direction, x_axis, generatrix);
  if (result != KORIResult::Ok) return result;
  const FreshFrame fresh(*this);
  convertSpun(root, direction, generatrix, true);
  return result;
}

KORIResult KORMIgesSurfaceImporter::createSweptSurface() {
  toggle_by_map(forward_param_);
  Gk_SweptSurface3Def swept;
  const KORIResult result = SourceSurface(*exporter_, surface_id_).get(swept);
  if (result != KORIResult::Ok || !swept.isDefined()) return result;
  const FreshFrame fresh(*this);
  convert_in_frame([&](SurfaceFrame& frame) { return convert_swept(swept, frame, true); });
  return result;
}

KORIResult KORMIgesSurfaceImporter::createOffsetSurface() {
  toggle_by_map(forward_param_);
  double distance = 0;
  KORMIdentifier base_id;
  const KORIResult result = exporter_->GetOffsetSurfaceData(surface_id_, distance, base_id);
  if (result != KORIResult::Ok) return result;
  const FreshFrame fresh(*this);
  KORMIgesSurfaceImporter base(exporter_, base_id, true, span_, forward_param_);
  base.createSurface();
  // The base is written with its own normal, which the indicator then names.
  surface_ = make_offset(base.getSurface(), distance);
  return result;
}

void KORMIgesSurfaceImporter::convertNet(const KORMBSplineNetDef3D& net, bool) {
  convert_in_frame([&](SurfaceFrame& frame) { return convert_net(net, frame, forward_param_); });
}

void KORMIgesSurfaceImporter::convertSpun(const double* axis_point, const double* axis_direction,
                                          const KORMIdentifier& generatrix, bool forward) {
  const Gk_SpunSurface3Def spun(KORMIgesCurveImporter::createGkCurve(exporter_, generatrix), KORMPoint3D(axis_point),
                                KORMPoint3D(axis_direction), KORMPoint3D());
  if (!spun.isDefined()) return;
  convert_in_frame([&](SurfaceFrame& frame) { return convert_spun(spun, frame, forward); });
}

void KORMIgesSurfaceImporter::convertSwept(const Gk_SweptSurface3Def& definition, const KORMIdentifier&,
                                           const KORMPoint3D& direction, bool forward) {
  const Gk_SweptSurface3Def swept(definition.curve(), direction);
  convert_in_frame([&](SurfaceFrame& frame) { return convert_swept(swept, frame, forward); });
}
