#include "writing/surfaces/trim_surface_importer.h"

#include <cmath>
#include <utility>

#include "writing/surfaces/source_surface.h"

using namespace kriges;

KORMIgesTrimSurfaceImporter::KORMIgesTrimSurfaceImporter(KORMGeometryExporter* exporter, const KORMIdentifier& surface,
                                                         bool face_sense, const Gk_Span& span,
                                                         const KORMBox3D& edge_box)
    : KORMIgesTrimSurfaceImporter(exporter, surface, face_sense, span, edge_box, WriteSettings::read()) {}

KORIResult KORMIgesTrimSurfaceImporter::createSurface() {
  if (!exporter_) return KORIResult::Failure;
  const SourceSurface source(*exporter_, surface_id_);
  const KORMSurfaceType type = source.type();
  auto [numbers, forward] = source.parameterization();
  forward_param_ = forward;

  // A framework cone carries the scale of its u itself, which leaves only the sign to the map.
  double angle_scale = 1;
  if (type == KORMSurfaceType::Cylinder || type == KORMSurfaceType::Cone) {
    if (!Gk_BiLinMap(numbers).isCross()) angle_scale = std::abs(numbers[0]);
    numbers[0] = (numbers[0] > 0) - (numbers[0] < 0);
  }
  frame_.map.compose(Gk_BiLinMap(numbers));

  // A failed query is answered; a kind that cannot be told is tried as a B-spline, without blame.
  switch (type) {
    case KORMSurfaceType::Nurbs: return createBSpline();
    case KORMSurfaceType::Unknown: createBSpline(); return KORIResult::Ok;
    case KORMSurfaceType::Plane: return createPlane();
    case KORMSurfaceType::Cylinder:
    case KORMSurfaceType::Cone: return createCone(type == KORMSurfaceType::Cylinder, angle_scale);
    case KORMSurfaceType::Sphere: return createSphere();
    case KORMSurfaceType::Torus: return createTorus();
    case KORMSurfaceType::Revolved: return createSpun();
    case KORMSurfaceType::Extruded: return createSwept();
    case KORMSurfaceType::Offset: return createOffset();
  }
  return KORIResult::Ok;
}

KORIResult KORMIgesTrimSurfaceImporter::createPlane() {
  double origin[3] = {}, reference[3] = {}, normal[3] = {};
  const KORIResult result = exporter_->GetPlanarSurfaceData(surface_id_, origin, reference, normal);
  if (result != KORIResult::Ok) return result;
  const KORMPoint3D x(reference), y = KORMPoint3D(normal).Normalized().VectorProduct(x);
  if (!settings_.planes_as_sweeps) {
    surface_ = finite().plane_as_plane({KORMPoint3D(origin), KORMPoint3D(normal)});
    return result;
  }

  // The scales of a plane are the lengths of its axes; with those the plane has the face's own parameters.
  const Gk_Plane3Def plane(KORMPoint3D(origin), x * frame_.map.first().getUMap().scale(),
                           y * frame_.map.second().getVMap().scale());
  frame_.toggle_by_map(forward_param_);
  frame_.map = {};
  surface_ = FiniteSurface(frame_, edge_box_, true, settings_).plane_as_sweep(plane);
  return result;
}

KORIResult KORMIgesTrimSurfaceImporter::createCone(bool is_cylinder, double angle_scale) {
  double radius = 0, half_angle = 0, sine = 0, origin[3] = {}, reference[3] = {}, axis[3] = {};
  const KORIResult result =
      is_cylinder ? exporter_->GetCylindricalSurfaceData(surface_id_, radius, origin, reference, axis)
                  : exporter_->GetConicalSurfaceData(surface_id_, radius, half_angle, sine, origin, reference, axis);
  if (result != KORIResult::Ok) return result;
  const KORMPoint3D major = KORMPoint3D(reference) * radius;
  const KORMEllipseDef3D base(KORMPoint3D(origin), major, KORMPoint3D(axis).Normalized().VectorProduct(major));
  surface_ = finite().cone({base, std::cos(half_angle), sine, angle_scale, is_cylinder});
  return result;
}

KORIResult KORMIgesTrimSurfaceImporter::createSphere() {
  double radius = 0, centre[3] = {}, reference[3] = {}, axis[3] = {};
  const KORIResult result = exporter_->GetSphericalSurfaceData(surface_id_, radius, centre, reference, axis);
  if (result == KORIResult::Ok)
    surface_ = finite().sphere(KORMPoint3D(centre), KORMPoint3D(reference) * radius, KORMPoint3D(axis) * radius);
  return result;
}

KORIResult KORMIgesTrimSurfaceImporter::createTorus() {
  double major = 0, minor = 0, centre[3] = {}, reference[3] = {}, axis[3] = {};
  KORMToroidalSurfaceType kind = KORMToroidalSurfaceType::Unknown;
  const KORIResult result = exporter_->GetToroidalSurfaceData(surface_id_, major, minor, kind, centre, reference, axis);
  if (result != KORIResult::Ok) return result;
  const Gk_Torus3Def::Type type = kind == KORMToroidalSurfaceType::Ring    ? Gk_Torus3Def::Ring
                                  : kind == KORMToroidalSurfaceType::Lemon ? Gk_Torus3Def::Lemon
                                                                           : Gk_Torus3Def::Apple;
  surface_ = finite().torus({KORMPoint3D(centre), KORMPoint3D(axis), KORMPoint3D(reference), major, minor, type});
  return result;
}

KORIResult KORMIgesTrimSurfaceImporter::createBSpline() {
  KORMBSplineNetDef3D net;
  if (SourceSurface(*exporter_, surface_id_).get(net) != KORIResult::Ok) return KORIResult::Failure;
  surface_ = convert_net(std::move(net), frame_, forward_param_);
  return KORIResult::Ok;
}

KORIResult KORMIgesTrimSurfaceImporter::createSpun() {
  Gk_SpunSurface3Def spun;
  const KORIResult result = SourceSurface(*exporter_, surface_id_).get(spun);
  if (result == KORIResult::Ok) surface_ = finite().spun(spun);
  return result;
}

KORIResult KORMIgesTrimSurfaceImporter::createSwept() {
  Gk_SweptSurface3Def swept;
  const KORIResult result = SourceSurface(*exporter_, surface_id_).get(swept);
  if (result == KORIResult::Ok) surface_ = finite().swept(swept);
  return result;
}

KORIResult KORMIgesTrimSurfaceImporter::createOffset() {
  double distance = 0;
  KORMIdentifier base_id;
  const KORIResult result = exporter_->GetOffsetSurfaceData(surface_id_, distance, base_id);
  if (result != KORIResult::Ok) return result;
  frame_.toggle_by_map(forward_param_);
  KORMIgesTrimSurfaceImporter base(exporter_, base_id, frame_.same_sense, frame_.span, edge_box_, settings_);
  base.createSurface();
  surface_ = make_offset(frame_, base.getSurface(), base.getParamMap(), distance);
  return result;
}
