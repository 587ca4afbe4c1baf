// The surface tag's builders for planes, cylinders, cones, spheres and tori.

#include "core/diagnostics.h"
#include "core/iges_def.h"
#include "entities/curves/points.h"
#include "entities/surfaces/iges_conesurf_194.h"
#include "entities/surfaces/iges_cylsurf_192.h"
#include "entities/surfaces/iges_plane_108.h"
#include "entities/surfaces/iges_planesurf_190.h"
#include "entities/surfaces/iges_sphsurf_196.h"
#include "entities/surfaces/iges_torsurf_198.h"
#include "entities/values/iges_direction_123.h"
#include "entities/values/iges_point_116.h"
#include "geometry/surface_tag.h"
#include "geometry/transforms.h"

using kriges::across, kriges::AnalyticSurface, kriges::coordinates, kriges::placed;

namespace {

constexpr KORMPoint3D x_axis{1, 0, 0}, z_axis{0, 0, 1};
constexpr Gk_Domain unit_range{0, 1}, full_turn{0, korm::two_pi};

// A missing location is no number, and a missing direction is zero: neither gives a surface.
KORMPoint3D location_of(const AnalyticSurface& surface) {
  const iges_point_116Handle location = surface.get_location();
  return location ? coordinates(location->getPoint()) : KORMPoint3D(NAN, NAN, NAN);
}

KORMPoint3D vector_of(const iges_direction_123Handle& direction) {
  return direction ? coordinates(direction->getDirection()) : KORMPoint3D();
}

KORMPoint3D axis_of(const AnalyticSurface& surface) { return vector_of(surface.get_axis()).Normalized(); }

// Only the part of a reference direction that lies across the axis counts. It keeps its length.
KORMPoint3D x_direction(const AnalyticSurface& surface, const KORMPoint3D& unit_axis) {
  const iges_direction_123Handle reference = surface.reference_or_implied();
  return reference ? across(vector_of(reference), unit_axis) : kriges::direction_across(unit_axis);
}

// Where the plane meets the coordinate axis that it is most nearly square to.
KORMPoint3D point_on(const KORMPoint3D& normal, double offset) {
  int steepest = 0;
  for (int axis = 1; axis < 3; ++axis) {
    const double gain = std::abs(normal[axis]) - std::abs(normal[steepest]);
    if (gain > 0 || (gain == 0 && normal[axis] > normal[steepest])) steepest = axis;
  }
  KORMPoint3D point;
  if (normal[steepest] != 0) point[steepest] = offset / normal[steepest];
  return point;
}

Gk_Plane3Def plane_of(const iges_plane_108& plane) {
  const KORMPoint3D coefficients(plane.get_A(), plane.get_B(), plane.get_C());
  const KORMPoint3D normal = coefficients.Normalized(), x = kriges::direction_across(normal);
  return {point_on(coefficients, plane.get_D()), x, normal.VectorProduct(x)};
}

Gk_Plane3Def plane_of(const iges_planesurf_190& plane) {
  const KORMPoint3D normal = axis_of(plane), x = x_direction(plane, normal);
  return {location_of(plane), x, normal.VectorProduct(x)};
}

// The framework's cone widens against the normal of its base, so that normal is the IGES axis turned round.
KORMEllipseDef3D base_circle(const AnalyticSurface& surface, const KORMPoint3D& center, double radius) {
  const KORMPoint3D normal = -axis_of(surface), x = x_direction(surface, normal).Normalized();
  return {center, x * radius, normal.VectorProduct(x) * radius};
}

// In radians.
double semi_angle(const iges_conesurf_194& cone) {
  if (cone.getNumparlines() > 0 && IGES_Def::sending_system_id == IGES_Def::Autodesk)
    kriges::log_line("AutoCAD flavour used to interpret cone (#194) angles in radian. DE: ", cone.DE_line());
  return cone.semi_angle_in_radians();
}

Gk_Ellipsoid3Def sphere_in_frame(const iges_sphsurf_196& sphere, const KORMPoint3D& x, const KORMPoint3D& z) {
  const double radius = sphere.get_radius();
  return {location_of(sphere), x * radius, z.VectorProduct(x) * radius, z * radius};
}

// A sphere without a frame of its own takes one that is a little askew, so that the edges of a model, which favour
// the coordinate planes, pass neither through its poles nor along its seam.
Gk_Ellipsoid3Def tilted_sphere(const iges_sphsurf_196& sphere) {
  constexpr double tilt = 0.01;
  const KORMPoint3D x = (x_axis + KORMPoint3D(2, 3, 6).Normalized() * tilt).Normalized();
  const KORMPoint3D z = across(z_axis + KORMPoint3D(4, 7, 4).Normalized() * tilt, x).Normalized();
  return sphere_in_frame(sphere, x, z);
}

}  // namespace

Gk_Plane3Def IGES_SurfaceTag::getPlane() {
  if (!kriges::verify(kind() == Plane, kriges::Check::surface_tag_plane)) return {};
  if (entity_->entity_id() == kriges::entity_type::plane)
    return placed(plane_of(static_cast<const iges_plane_108&>(*entity_)), *entity_);
  return placed(plane_of(static_cast<const iges_planesurf_190&>(*entity_)), *entity_);
}

Gk_Cone3Def IGES_SurfaceTag::getCylinder() {
  if (kind() != Cylinder) return {};
  const auto& cylinder = static_cast<const iges_cylsurf_192&>(*entity_);
  span_.extend(unit_range, full_turn);
  const KORMEllipseDef3D base = base_circle(cylinder, location_of(cylinder), cylinder.get_radius());
  return placed(Gk_Cone3Def(base, /*cosine=*/1, /*sine=*/0, /*scale=*/1, /*is_cylinder=*/true), cylinder);
}

Gk_Cone3Def IGES_SurfaceTag::getCone() {
  if (kind() != Cone) return {};
  const auto& cone = static_cast<const iges_conesurf_194&>(*entity_);
  span_.extend(unit_range, full_turn);
  const double angle = semi_angle(cone), cosine = std::cos(angle), sine = std::sin(angle);
  // A cone that is given by its apex takes its base one unit down the slant.
  const KORMEllipseDef3D base = Gk_Func::equal(cone.get_radius(), 0)
                                    ? base_circle(cone, location_of(cone) + axis_of(cone) * cosine, sine)
                                    : base_circle(cone, location_of(cone), cone.get_radius());
  return placed(Gk_Cone3Def(base, cosine, sine, /*scale=*/1, /*is_cylinder=*/false), cone);
}

Gk_Ellipsoid3Def IGES_SurfaceTag::getSphere() {
  if (!kriges::verify(kind() == Sphere, kriges::Check::surface_tag_sphere)) return {};
  const auto& sphere = static_cast<const iges_sphsurf_196&>(*entity_);
  if (!sphere.get_refdir()) return placed(tilted_sphere(sphere), sphere);
  span_.extend(full_turn, full_turn);
  const KORMPoint3D z = axis_of(sphere);
  return placed(sphere_in_frame(sphere, x_direction(sphere, z).Normalized(), z), sphere);
}

Gk_Torus3Def IGES_SurfaceTag::getTorus() {
  if (kind() != Torus) return {};
  const auto& torus = static_cast<const iges_torsurf_198&>(*entity_);
  span_.extend(full_turn, full_turn);
  const KORMPoint3D z = axis_of(torus);
  const KORMPoint3D major = x_direction(torus, z).Normalized() * std::abs(torus.get_maj_rad());
  return placed(Gk_Torus3Def(location_of(torus), z, major, torus.get_min_rad(), /*outer=*/torus.get_maj_rad() >= 0),
                torus);
}
