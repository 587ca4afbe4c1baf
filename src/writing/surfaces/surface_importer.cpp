/*
 * Reads one surface from the geometry exporter and writes it as an IGES surface, along with the
 * parameter map and the sense that tie it to its face. `createSurface` first takes in the source's
 * parameterization and the face's sense, then hands over to the writer for the surface's kind. The
 * writers query the exporter and run a conversion on a frame lent from the fields. Nets,
 * revolutions, sweeps and offsets are converted on a fresh frame, so that only the sense of the
 * outer one changes.
 */
#include "writing/surfaces/surface_importer.h"

#include <cmath>
#include <utility>

#include "korm/geometry/geometry_exporter.h"
#include "writing/curves/curve_importer.h"
#include "writing/surfaces/conversions.h"
#include "writing/surfaces/source_surface.h"

using namespace kriges;

// Reads the settings once; the importers nested below are handed these same settings instead of
// reading their own.
KORMIgesSurfaceImporter::KORMIgesSurfaceImporter(KORMGeometryExporter* exporter, const KORMIdentifier& surface_id,
                                                 bool face_sense, const Gk_Span& span, bool forward_param)
    : KORMIgesSurfaceImporter(exporter, surface_id, face_sense, span, forward_param, WriteSettings::read()) {}

// Runs a conversion on the frame that this writer's fields describe, and keeps what it makes of them.
template <class Convert>
void KORMIgesSurfaceImporter::convert_in_frame(Convert convert) {
  // The frame is a copy: while `convert` runs, the fields still hold their old values, and they
  // are overwritten when it returns. A conversion must therefore make its changes through the
  // frame.
  SurfaceFrame frame{.span = span_, .map = paramMap, .same_sense = sameSense};
  surface_ = convert(frame);
  paramMap = frame.map;
  sameSense = frame.same_sense;
}

// The sense is settled on the frame of the fields, but `convert` sees another one, whose map and
// sense are dropped. Use it where the result is to stay in the definition's own parameters and
// sense.
template <class Convert>
void KORMIgesSurfaceImporter::convert_afresh(Convert convert) {
  // The namespace has to be spelled out, since the member of the same name hides the free
  // function.
  convert_in_frame([&](SurfaceFrame& frame) { return kriges::convert_afresh(frame, forward_param_, convert); });
}

// Meant to run once for an importer: a second run would compose the parameterization again and,
// for a reversed face, flip the sense back.
KORIResult KORMIgesSurfaceImporter::createSurface() {
  if (!exporter_) return KORIResult::Failure;
  const SourceSurface source(*exporter_, surface_id_);
  const SourceSurface::Parameterization parameterization = source.parameterization();
  // These fields must be up to date before the switch, because the conversions read them when they
  // settle the sense.
  forward_param_ = parameterization.forward;
  paramMap.compose(Gk_BiLinMap(parameterization.numbers));
  // A face that runs against its surface starts out turned over; the map's orientation may then
  // flip the sense once more.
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

KORIResult KORMIgesSurfaceImporter::createPlane() {
  double origin[3] = {}, reference[3] = {}, normal[3] = {};
  const KORIResult result = exporter_->GetPlanarSurfaceData(surface_id_, origin, reference, normal);
  if (result != KORIResult::Ok) return result;
  convert_in_frame([&](SurfaceFrame& frame) {
    // The plane is written with the source's normal, and a disagreement goes into the sense. A map
    // that reverses orientation where the source declares it forward flips `same_sense`; one
    // declared as reversed leaves it alone.
    frame.toggle_by_map(forward_param_);
    return make_plane(KORMPoint3D(origin), KORMPoint3D(normal), KORMPoint3D(reference), settings_);
  });
  return result;
}

KORIResult KORMIgesSurfaceImporter::createSphere() {
  double radius = 0, centre[3] = {}, reference[3] = {}, axis[3] = {};
  const KORIResult result = exporter_->GetSphericalSurfaceData(surface_id_, radius, centre, reference, axis);
  if (result != KORIResult::Ok) return result;
  convert_in_frame([&](SurfaceFrame& frame) {
    frame.toggle_by_map(forward_param_);
    // A negative radius is written as its size, so -5 becomes 5.
    return make_sphere(KORMPoint3D(centre), radius < Gk_Def::FuzzReal ? std::abs(radius) : radius, KORMPoint3D(axis),
                       KORMPoint3D(reference), settings_);
  });
  return result;
}

KORIResult KORMIgesSurfaceImporter::createConeOrCylinder(bool is_cylinder) {
  double radius = 0, half_angle = 0, sine = 0, origin[3] = {}, reference[3] = {}, axis[3] = {};
  const KORIResult result =
      is_cylinder ? exporter_->GetCylindricalSurfaceData(surface_id_, radius, origin, reference, axis)
                  : exporter_->GetConicalSurfaceData(surface_id_, radius, half_angle, sine, origin, reference, axis);
  if (result != KORIResult::Ok) return result;
  // The IGES axis points the other way: the cone widens against it.
  const KORMPoint3D location(origin), iges_axis = -KORMPoint3D(axis), x_axis(reference);
  // The reference need not have unit length, and its length scales the radius: a length of 2 with
  // a radius of 3 gives 6. Taking the length also drops a negative sign.
  const double written_radius = (x_axis * radius).Length();
  convert_in_frame([&](SurfaceFrame& frame) {
    frame.toggle_by_map(forward_param_);
    // Going through the cosine makes the sign of the half-angle irrelevant: π/6 and -π/6 are
    // written alike.
    return is_cylinder ? make_cylinder(location, iges_axis, written_radius, x_axis, settings_)
                       : make_cone(location, iges_axis, written_radius, folded_half_angle(std::cos(half_angle)), x_axis,
                                   settings_);
  });
  return result;
}

KORIResult KORMIgesSurfaceImporter::createTorus() {
  double major = 0, minor = 0, centre[3] = {}, reference[3] = {}, axis[3] = {};
  KORMToroidalSurfaceType kind = KORMToroidalSurfaceType::Unknown;
  const KORIResult result = exporter_->GetToroidalSurfaceData(surface_id_, major, minor, kind, centre, reference, axis);
  if (result != KORIResult::Ok) return result;
  // The length of this vector is the major radius to write, whatever its sign. With a unit
  // reference, a major radius of -4 gives the length 4 and turns the reference direction round.
  const KORMPoint3D outwards = KORMPoint3D(reference) * major;
  // A lemon's tube centres lie beyond the axis.
  const double written_major = kind == KORMToroidalSurfaceType::Lemon ? -outwards.Length() : outwards.Length();
  convert_in_frame([&](SurfaceFrame& frame) {
    frame.toggle_by_map(forward_param_);
    return make_torus(KORMPoint3D(centre), KORMPoint3D(axis), outwards, written_major, minor, settings_);
  });
  return result;
}

// The 514 carries the face's sense, so the net is written as the source has it: turned over here as well, the face
// would look inwards.
KORIResult KORMIgesSurfaceImporter::createBSplineSurface() {
  KORMBSplineNetDef3D net;
  const KORIResult result = SourceSurface(*exporter_, surface_id_).get(net);
  if (result != KORIResult::Ok) return result;
  // The source's orientation has already been used on the outer frame, so the net is converted
  // with `true`; passing it again could turn the net over. The net may be moved because the
  // conversion runs once.
  convert_afresh([&](SurfaceFrame& fresh) { return convert_net(std::move(net), fresh, true); });
  return result;
}

KORIResult KORMIgesSurfaceImporter::createSpunSurface() {
  double root[3] = {}, direction[3] = {}, x_axis[3] = {};
  KORMIdentifier generatrix;
  const KORIResult result = exporter_->GetRevolvedSurfaceData(surface_id_, root, direction, x_axis, generatrix);
  if (result != KORIResult::Ok) return result;
  // A nested importer does the writing, and only its surface is kept. It goes straight to
  // `convertSpun`, so the source's parameterization is not composed into its map, and its face
  // sense of true adds no flip.
  convert_afresh([&](const SurfaceFrame&) {
    KORMIgesSurfaceImporter spun(exporter_, surface_id_, true, span_, forward_param_, settings_);
    spun.convertSpun(root, direction, generatrix, true);
    return spun.getSurface();
  });
  return result;
}

KORIResult KORMIgesSurfaceImporter::createSweptSurface() {
  Gk_SweptSurface3Def swept;
  const KORIResult result = SourceSurface(*exporter_, surface_id_).get(swept);
  // The query can succeed while the profile gives no curve. The map, the sense and the surface
  // then stay as they are.
  if (result != KORIResult::Ok || !swept.isDefined()) return result;
  convert_afresh([&](SurfaceFrame& fresh) { return convert_swept(swept, fresh, true, settings_); });
  return result;
}

// The base goes through an importer of its own, so it may be of any kind that `createSurface`
// handles, another offset included. The base's parameterization stays in that importer and does
// not reach this one's map.
KORIResult KORMIgesSurfaceImporter::createOffsetSurface() {
  double distance = 0;
  KORMIdentifier base_id;
  const KORIResult result = exporter_->GetOffsetSurfaceData(surface_id_, distance, base_id);
  if (result != KORIResult::Ok) return result;
  convert_afresh([&](const SurfaceFrame&) {
    KORMIgesSurfaceImporter base(exporter_, base_id, true, span_, forward_param_, settings_);
    base.createSurface();
    // The base is written with its own normal, which the indicator then names.
    return make_offset(base.getSurface(), distance);
  });
  return result;
}

// Works on the fields' own frame, so here the map may change too. The unnamed flag is not read:
// `forward_param_` decides the orientation.
void KORMIgesSurfaceImporter::convertNet(const KORMBSplineNetDef3D& net, bool) {
  convert_in_frame([&](SurfaceFrame& frame) { return convert_net(net, frame, forward_param_); });
}

// Both arrays hold three coordinates. An undefined definition returns before the frame is made,
// which leaves an earlier surface, map and sense untouched.
void KORMIgesSurfaceImporter::convertSpun(const double* axis_point, const double* axis_direction,
                                          const KORMIdentifier& generatrix, bool forward) {
  const Gk_SpunSurface3Def spun(KORMIgesCurveImporter::createGkCurve(exporter_, generatrix), KORMPoint3D(axis_point),
                                KORMPoint3D(axis_direction), KORMPoint3D());
  if (!spun.isDefined()) return;
  convert_in_frame([&](SurfaceFrame& frame) { return convert_spun(spun, frame, forward, settings_); });
}

// Only the curve is taken from `definition`: the sweep runs along the separate `direction`. Unlike
// `convertNet`, this goes by the orientation that the caller passes.
void KORMIgesSurfaceImporter::convertSwept(const Gk_SweptSurface3Def& definition, const KORMIdentifier&,
                                           const KORMPoint3D& direction, bool forward) {
  const Gk_SweptSurface3Def swept(definition.curve(), direction);
  convert_in_frame([&](SurfaceFrame& frame) { return convert_swept(swept, frame, forward, settings_); });
}
