/*
 * Answers queries about curves and surfaces: which kind one is, how it is parameterized, and the
 * numbers that define it. A query looks the geometry up through its identifier, picks out the
 * definition of the kind asked for and writes plain numbers, or returns Failure. The type_of
 * overloads decide which data query fits, so their tests must agree with those in the queries.
 * Spline arrays are lent from Holdings until the matching Delete call returns the address of the
 * points, or until the exporter is destroyed. Holdings also keeps alive the geometry named in
 * answers, some of which is made on the spot.
 */
#include "korm/geometry/geometry_exporter.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "korm/geometry/visit.h"

// These go into the identifiers that Holdings::name makes: the generatrix of a revolved surface
// goes out as a Curve, the base of an offset as a Surface.
const char* const KORMGeometryExporter::KORMGeometryTypeSurface = "Surface";
const char* const KORMGeometryExporter::KORMGeometryTypePCurve = "PCurve";
const char* const KORMGeometryExporter::KORMGeometryTypeCurve = "Curve";
const char* const KORMGeometryExporter::KORMGeometryTypePoint = "Point";

namespace {

template <class Geometry>
const Geometry* find(const KORMIdentifier& identifier) noexcept {
  return KORMPersistent::FindAs<Geometry>(identifier.GetNativeObject());
}

// Null unless the identifier names geometry that is defined and of this kind.
template <class Definition, class Geometry>
const Definition* find_definition(const KORMIdentifier& identifier) {
  // Three things can end in null here: the object is not of this geometry class, its definition is
  // of another kind, or the definition is not filled in. Callers treat them alike.
  const Geometry* geometry = find<Geometry>(identifier);
  const Definition* definition = geometry ? korm::definition_of<Definition>(*geometry) : nullptr;
  return definition && definition->isDefined() ? definition : nullptr;
}

// The point type of the definition selects the plane or the space curves, so a 2D definition is
// never looked for among 3D curves.
template <class Definition>
const Definition* find_curve(const KORMIdentifier& identifier) {
  return find_definition<Definition, KORMBaseCurve<typename Definition::Point>>(identifier);
}

template <class Definition>
const Definition* find_surface(const KORMIdentifier& identifier) {
  return find_definition<Definition, Gk_BaseSurface3>(identifier);
}

void put(const KORMPoint3D& point, double* xyz) noexcept { KORMGetDoublesFromKORMPoint3D(point, xyz); }

// As the six numbers of a surface's parameterization: each output's scale, whether it reads u, and its shift, where
// the second output's middle number is 1 for v.
void put(const Gk_BiLinMap& map, double* numbers) noexcept {
  // The middle number is 1 when an output reads its own parameter and 0 when the two are
  // exchanged. A map that sends (u, v) to (2v + 3, u) is written as 2, 0, 3, 1, 0, 0.
  const auto put_output = [](const Gk_LinMapExt& output, bool reads_u_is_one, double* three) {
    const Gk_LinMap own = output.readsU() ? output.getUMap() : output.getVMap();
    three[0] = own.scale();
    three[1] = output.readsU() == reads_u_is_one ? 1 : 0;
    three[2] = own.shift();
  };
  put_output(map.first(), true, numbers);
  put_output(map.second(), false, numbers + 3);
}

// The directions go out as unit vectors, so the caller must write the radii separately. The normal
// is major times minor, which makes the angle run from reference towards the minor axis.
void put_frame(const KORMEllipseDef3D& ellipse, double* center, double* reference, double* normal) noexcept {
  put(ellipse.center(), center);
  put(ellipse.majorAxis().Normalized(), reference);
  put(ellipse.normal(), normal);
}

// Compares the cosine of the angle between the two with the tolerance, so their lengths do not
// matter. If either is zero, both sides are 0 and the answer is false.
bool is_skew(const KORMPoint3D& a, const KORMPoint3D& b, double tolerance) noexcept {
  return std::abs(a * b) > tolerance * a.Length() * b.Length();
}

// A frame and its scales cannot describe these two: the plane goes as a swept line, the ellipse as a B-spline.
bool is_skew(const Gk_Plane3Def& plane) noexcept { return is_skew(plane.uAxis(), plane.vAxis(), Gk_Def::FuzzPos); }
// The ellipse is given a hundred times the slack of the plane. GetEllipticalCurveData uses this
// same test, so what is typed as an ellipse is also answered as one.
bool is_skew(const KORMEllipseDef3D& ellipse) noexcept {
  return is_skew(ellipse.majorAxis(), ellipse.minorAxis(), 100 * Gk_Def::FuzzPos);
}

KORM3DCurveType type_of(const KORMLineDef3D&) noexcept { return KORM3DCurveType::Line; }
KORM3DCurveType type_of(const KORMBSCurveDef3D&) noexcept { return KORM3DCurveType::Nurbs; }
// Skewness is asked first, as a skew pair of axes has no frame to write. Such an ellipse can still
// be fetched through GetNurbsCurveData, which converts it.
KORM3DCurveType type_of(const KORMEllipseDef3D& ellipse) noexcept {
  if (is_skew(ellipse)) return KORM3DCurveType::Nurbs;
  return ellipse.isCircle() ? KORM3DCurveType::Circle : KORM3DCurveType::Ellipse;
}

// A skew plane is typed as its u line swept along its v axis, and GetExtrudedSurfaceData answers
// for it in that form.
KORMSurfaceType type_of(const Gk_Plane3Def& plane) noexcept {
  return is_skew(plane) ? KORMSurfaceType::Extruded : KORMSurfaceType::Plane;
}
// The queries of a cylinder and a cone describe a round base only. A cylinder on an elliptical base is its base swept
// along the generators; a cone on one has no kind that the queries describe, nor, unbounded, a net.
bool is_elliptical_cylinder(const Gk_Cone3Def& cone) noexcept { return cone.isCylinder() && !cone.base().isCircle(); }
// The order matters: the elliptical cylinder must be caught before the test for a base that is not
// round, which would make it Unknown.
KORMSurfaceType type_of(const Gk_Cone3Def& cone) noexcept {
  if (is_elliptical_cylinder(cone)) return KORMSurfaceType::Extruded;
  if (!cone.base().isCircle()) return KORMSurfaceType::Unknown;
  return cone.isCylinder() ? KORMSurfaceType::Cylinder : KORMSurfaceType::Cone;
}
// An ellipsoid that is not a sphere is reported as a spline, for which GetNurbsSurfaceData
// supplies its net.
KORMSurfaceType type_of(const Gk_Ellipsoid3Def& ellipsoid) noexcept {
  return ellipsoid.isSphere() ? KORMSurfaceType::Sphere : KORMSurfaceType::Nurbs;
}
KORMSurfaceType type_of(const Gk_Torus3Def&) noexcept { return KORMSurfaceType::Torus; }
KORMSurfaceType type_of(const Gk_BSSurface3Def&) noexcept { return KORMSurfaceType::Nurbs; }
KORMSurfaceType type_of(const Gk_SpunSurface3Def&) noexcept { return KORMSurfaceType::Revolved; }
KORMSurfaceType type_of(const Gk_SweptSurface3Def&) noexcept { return KORMSurfaceType::Extruded; }
KORMSurfaceType type_of(const Gk_OffsetSurface3Def&) noexcept { return KORMSurfaceType::Offset; }

template <class Geometry, class Type>
KORIResult get_type(const KORMIdentifier& identifier, Type& type) {
  // The result stays Failure, and type untouched, unless the visitor reaches a defined definition.
  // The overload of type_of is chosen by the static type of that definition, so a new kind of
  // definition needs an overload here to compile.
  KORIResult result = KORIResult::Failure;
  if (const Geometry* geometry = find<Geometry>(identifier))
    korm::visit_definition(*geometry, [&](const auto& definition) {
      if (!definition.isDefined()) return;
      type = type_of(definition);
      result = KORIResult::Ok;
    });
  return result;
}

template <class Curve>
KORIResult get_parameterization(const KORMIdentifier& identifier, double& scale, double& shift, bool& forward) {
  // The curve queries hand out definitions in their own parameter, a line with its direction at
  // full length and an ellipse by its angle, so the map is the identity. Only the presence of the
  // curve is tested, not whether it is defined.
  if (!find<Curve>(identifier)) return KORIResult::Failure;
  scale = 1;
  shift = 0;
  forward = true;
  return KORIResult::Ok;
}

KORMParamClosureType closure_of(bool periodic) noexcept {
  return periodic ? KORMParamClosureType::Periodic : KORMParamClosureType::Open;
}

// The arrays of one B-spline, carved in turn from two blocks that are sized beforehand.
class SplineArrays {
 public:
  // Pointers into reals_ are handed out while it is still being filled, so it must not reallocate.
  // Four numbers a point cover three coordinates and a weight, and distinct breaks cannot
  // outnumber the knots. A cubic in space with 4 points and 8 knots reserves 24 numbers; if it is
  // rational with two distinct breaks, it uses 12 + 4 + 2 = 18. The multiplicities start at zero,
  // as put_knots counts them up.
  SplineArrays(std::size_t point_count, std::size_t knot_count) : multiplicities_(knot_count) {
    reals_.reserve(4 * point_count + knot_count);
  }

  // The first array, by whose address the others are known.
  double* key() noexcept { return reals_.data(); }

  // Must be the first put, so that points equals key(), the address by which the arrays are given
  // back. Coordinates are interleaved, and the weights follow as a block of their own; without
  // them the pointer is null.
  template <class Point>
  void put_points(const KORMDynamicArray<KORMWeightPoint<Point>>& polygon, bool rational, double*& points,
                  double*& weights) noexcept {
    points = next_real();
    for (const KORMWeightPoint<Point>& control : polygon) {
      const Point point = control.GetCoords();
      for (int axis = 0; axis < Point::dimension; ++axis) reals_.push_back(point[axis]);
    }
    weights = rational ? next_real() : nullptr;
    if (rational)
      for (const KORMWeightPoint<Point>& control : polygon) reals_.push_back(control.weight);
  }

  // Repeated knots become one break with a count: 0, 0, 0, 0, 1, 1, 1, 1 gives breaks 0 and 1 with
  // multiplicities 4 and 4. Equal knots must stand next to each other and be exactly equal.
  void put_knots(const Gk_Partition& knots, int& count, double*& breaks, int*& multiplicities) noexcept {
    breaks = next_real();
    multiplicities = multiplicities_.data() + breaks_used_;
    count = 0;
    for (const double knot : knots.values()) {
      // The first knot is taken without comparing, since reals_.back() is then a coordinate, a
      // weight or the last break of the other direction, and may happen to be equal.
      if (count == 0 || knot != reals_.back()) {
        reals_.push_back(knot);
        ++count;
      }
      ++multiplicities[count - 1];
    }
    // The knots of a second direction go on after these, so a surface can call this twice on one
    // object.
    breaks_used_ += count;
  }

 private:
  // The address of the number that will be pushed next. It is valid beforehand only because the
  // room was reserved.
  double* next_real() noexcept { return reals_.data() + reals_.size(); }

  std::vector<double> reals_;
  std::vector<int> multiplicities_;
  int breaks_used_ = 0;
};

}  // namespace

// Owns what callers hold by bare pointer: the lent arrays, until they are returned, and the named
// geometry, for as long as the exporter lives.
class KORMGkGeometryExporter::Holdings {
 public:
  SplineArrays& lend(std::size_t point_count, std::size_t knot_count) {
    SplineArrays arrays(point_count, knot_count);
    // The key is read before the move. Moving a vector hands over its buffer, so the address still
    // holds for the stored object. The map also keeps references to its elements through a rehash,
    // which lets the caller go on filling the arrays.
    const double* key = arrays.key();
    return lent_.emplace(key, std::move(arrays)).first->second;
  }
  // Frees the points, weights, breaks and multiplicities in one go. An address that was not lent,
  // or was already returned, gives Failure.
  KORIResult take_back(const double* points) { return lent_.erase(points) ? KORIResult::Ok : KORIResult::Failure; }

  // An identifier holds only a bare pointer, so the handle is stored next to it. Without that, a
  // curve made for one answer, such as the isoCurve of a plane, would die before the caller could
  // ask about it. Naming the same object again keeps the first entry.
  KORMIdentifier name(const Handle<KORMPersistent>& geometry, const char* type) {
    void* native = geometry->GetNativeIdentifier();
    named_.try_emplace(native, geometry);
    return KORMIdentifier(native, type);
  }

  template <class Point>
  KORIResult get_curve(const KORMIdentifier& curve, int& degree, int& point_count, double*& points, int& break_count,
                       double*& breaks, int*& multiplicities, double*& weights, KORMParamClosureType& closure) {
    // Holds a converted ellipse for the length of the call; a B-spline is read in place without a
    // copy. For other kinds it stays undefined, and the query fails. The arrays are copies, so
    // they do not depend on either afterwards.
    KORMSplineCurve<Point> converted;
    const KORMSplineCurve<Point>* spline = &converted;
    if (const auto* definition = find_curve<KORMBSCurveDef<Point>>(curve))
      spline = &definition->getData();
    else if (const auto* ellipse = find_curve<KORMEllipseDef<Point>>(curve))
      converted = ellipse->bspline({0, 2 * korm::two_pi});  // holds every arc that starts in the first turn
    // An arc from 5 through one full turn ends at about 11.28, still inside the two turns, which
    // end at about 12.57.
    if (!spline->isDefined()) return KORIResult::Failure;

    // The count of knots includes repeats, so it is an upper bound for both the breaks and the
    // multiplicities.
    SplineArrays& arrays = lend(spline->controlPoints().size(), spline->knots().n_knots());
    arrays.put_points(spline->controlPoints(), spline->isRational(), points, weights);
    arrays.put_knots(spline->knots(), break_count, breaks, multiplicities);
    degree = spline->degree();
    point_count = spline->controlPoints().count();
    closure = closure_of(spline->isPeriodic());
    return KORIResult::Ok;
  }

 private:
  std::unordered_map<const double*, SplineArrays> lent_;
  std::unordered_map<void*, Handle<KORMPersistent>> named_;
};

KORMGkGeometryExporter::KORMGkGeometryExporter(KORMDocument* document)
    : document_(document), holdings_(std::make_unique<Holdings>()) {}

// Defined here, where Holdings is complete, because unique_ptr needs the whole type to delete it.
KORMGkGeometryExporter::~KORMGkGeometryExporter() = default;

KORIResult KORMGkGeometryExporter::GetCurveType(const KORMIdentifier& curve, KORM3DCurveType& type) {
  return get_type<KORMBaseCurve3D>(curve, type);
}

KORIResult KORMGkGeometryExporter::GetCurveParameterization(const KORMIdentifier& curve, double& scale, double& shift,
                                                            bool& forward) {
  return get_parameterization<KORMBaseCurve3D>(curve, scale, shift, forward);
}

// The direction is not normalized: its length is the speed of the parameter, and
// GetCurveParameterization reports a scale of 1 to match.
KORIResult KORMGkGeometryExporter::GetLinearCurveData(const KORMIdentifier& curve, double* root, double* direction) {
  const auto* line = find_curve<KORMLineDef3D>(curve);
  if (!line) return KORIResult::Failure;
  put(line->rootPoint(), root);
  put(line->direction(), direction);
  return KORIResult::Ok;
}

KORIResult KORMGkGeometryExporter::GetCircularCurveData(const KORMIdentifier& curve, double& radius, double* center,
                                                        double* reference, double* normal) {
  const auto* circle = find_curve<KORMEllipseDef3D>(curve);
  // The axes agree in length within the tolerance of isCircle, so the major one alone serves as
  // the radius.
  if (!circle || !circle->isCircle()) return KORIResult::Failure;
  radius = circle->majorRadius();
  put_frame(*circle, center, reference, normal);
  return KORIResult::Ok;
}

KORIResult KORMGkGeometryExporter::GetEllipticalCurveData(const KORMIdentifier& curve, double& major_radius,
                                                          double& minor_radius, double* center, double* reference,
                                                          double* normal) {
  const auto* ellipse = find_curve<KORMEllipseDef3D>(curve);
  // Roundness is no reason to refuse: a circle that passes this test is answered with two radii
  // that are nearly equal.
  if (!ellipse || is_skew(*ellipse)) return KORIResult::Failure;
  major_radius = ellipse->majorRadius();
  minor_radius = ellipse->minorRadius();
  put_frame(*ellipse, center, reference, normal);
  return KORIResult::Ok;
}

KORIResult KORMGkGeometryExporter::GetNurbsCurveData(const KORMIdentifier& curve, int& degree, int& point_count,
                                                     double*& points, int& break_count, double*& breaks,
                                                     int*& multiplicities, double*& weights,
                                                     KORMParamClosureType& closure) {
  return holdings_->get_curve<KORMPoint3D>(curve, degree, point_count, points, break_count, breaks, multiplicities,
                                           weights, closure);
}

// Only the address of the points counts, as the other arrays belong to the same stored object and
// go with it. The caller must not use any of the four afterwards.
KORIResult KORMGkGeometryExporter::DeleteNurbsCurveData(double* points, double*, int*, double*) {
  return holdings_->take_back(points);
}

KORIResult KORMGkGeometryExporter::GetPCurveParameterization(const KORMIdentifier& pcurve, double& scale, double& shift,
                                                             bool& forward) {
  return get_parameterization<KORMBaseCurve2D>(pcurve, scale, shift, forward);
}

KORIResult KORMGkGeometryExporter::GetNurbsPCurveData(const KORMIdentifier& pcurve, int& degree, int& point_count,
                                                      double*& points, int& break_count, double*& breaks,
                                                      int*& multiplicities, double*& weights,
                                                      KORMParamClosureType& closure) {
  // The same path as for space curves, with two coordinates to a point instead of three.
  return holdings_->get_curve<KORMPoint2D>(pcurve, degree, point_count, points, break_count, breaks, multiplicities,
                                           weights, closure);
}

KORIResult KORMGkGeometryExporter::DeleteNurbsPCurveData(double* points, double*, int*, double*) {
  return holdings_->take_back(points);
}

KORIResult KORMGkGeometryExporter::GetSurfaceType(const KORMIdentifier& surface, KORMSurfaceType& type) {
  return get_type<Gk_BaseSurface3>(surface, type);
}

KORIResult KORMGkGeometryExporter::GetSurfaceParameterization(const KORMIdentifier& surface, double* numbers,
                                                              bool& forward) {
  const auto* geometry = find<Gk_BaseSurface3>(surface);
  if (!geometry) return KORIResult::Failure;
  // Makes up for lengths that the data queries leave out. A plane is given by unit directions, so
  // with axes of length 2 and 5 the numbers are 2, 1, 0, 5, 1, 0, and u = 3 lies 6 along the
  // reference. A skew plane keeps scales of 1, because it goes out as an extrusion whose line and
  // direction have their full length.
  KORMPoint2D scales(1, 1);
  bool swapped = false;
  forward = korm::visit_definition(*geometry, [&]<class Definition>(const Definition& definition) {
              if constexpr (std::is_same_v<Definition, Gk_Cone3Def>) {
                // An elliptical cylinder is described as a swept surface, so its numbers come from
                // the map between the two forms and not from the scale of the cone.
                swapped = is_elliptical_cylinder(definition);
                if (!swapped) scales.x = definition.scale();
              }
              if constexpr (std::is_same_v<Definition, Gk_Plane3Def>)
                if (!is_skew(definition)) scales = {definition.uAxis().Length(), definition.vAxis().Length()};
            }).forward;
  if (swapped) {
    put(Gk_Cone3Def::fromSwept(), numbers);
  } else {
    const double answer[] = {scales.x, 1, 0, scales.y, 1, 0};
    std::copy(std::begin(answer), std::end(answer), numbers);
  }
  return KORIResult::Ok;
}

KORIResult KORMGkGeometryExporter::GetPlanarSurfaceData(const KORMIdentifier& surface, double* origin,
                                                        double* reference, double* normal) {
  const auto* plane = find_surface<Gk_Plane3Def>(surface);
  // The skew test mirrors type_of. Lengths of the axes are not given here but by
  // GetSurfaceParameterization.
  if (!plane || is_skew(*plane)) return KORIResult::Failure;
  put(plane->origin(), origin);
  put(plane->uAxis().Normalized(), reference);
  put(plane->normal(), normal);
  return KORIResult::Ok;
}

KORIResult KORMGkGeometryExporter::GetCylindricalSurfaceData(const KORMIdentifier& surface, double& radius,
                                                             double* origin, double* reference, double* axis) {
  const auto* cylinder = find_surface<Gk_Cone3Def>(surface);
  // A cylinder shares its definition with the cone, so both its kind and the roundness of its base
  // have to be tested.
  if (!cylinder || !cylinder->isCylinder() || !cylinder->base().isCircle()) return KORIResult::Failure;
  radius = cylinder->base().majorRadius();
  put_frame(cylinder->base(), origin, reference, axis);
  return KORIResult::Ok;
}

KORIResult KORMGkGeometryExporter::GetConicalSurfaceData(const KORMIdentifier& surface, double& radius,
                                                         double& half_angle, double& sine, double* origin,
                                                         double* reference, double* axis) {
  const auto* cone = find_surface<Gk_Cone3Def>(surface);
  // A cylinder with a round base is not refused here, so the caller should go by GetSurfaceType.
  if (!cone || !cone->base().isCircle()) return KORIResult::Failure;
  radius = cone->base().majorRadius();
  // atan2 keeps the sign of the sine, so a cone that narrows instead of widening has an angle of
  // the other sign. A sine of 0.5 with a cosine of 0.866 gives about 0.5236.
  half_angle = std::atan2(cone->sine(), cone->cosine());
  sine = cone->sine();
  put_frame(cone->base(), origin, reference, axis);
  return KORIResult::Ok;
}

KORIResult KORMGkGeometryExporter::GetSphericalSurfaceData(const KORMIdentifier& surface, double& radius,
                                                           double* center, double* reference, double* axis) {
  const auto* sphere = find_surface<Gk_Ellipsoid3Def>(surface);
  if (!sphere || !sphere->isSphere()) return KORIResult::Failure;
  radius = sphere->equator().majorRadius();
  // The frame of the sphere is that of its equator, whose normal serves as the axis.
  put_frame(sphere->equator(), center, reference, axis);
  return KORIResult::Ok;
}

KORIResult KORMGkGeometryExporter::GetToroidalSurfaceData(const KORMIdentifier& surface, double& major_radius,
                                                          double& minor_radius, KORMToroidalSurfaceType& kind,
                                                          double* center, double* reference, double* axis) {
  using enum KORMToroidalSurfaceType;
  const auto* torus = find_surface<Gk_Torus3Def>(surface);
  if (!torus) return KORIResult::Failure;
  major_radius = torus->majorRadius();
  minor_radius = torus->minorRadius();
  // Whatever is neither Ring nor Apple is reported as Lemon.
  kind = torus->type() == Gk_Torus3Def::Ring ? Ring : torus->type() == Gk_Torus3Def::Apple ? Apple : Lemon;
  put(torus->center(), center);
  put(torus->reference(), reference);
  put(torus->axis(), axis);
  return KORIResult::Ok;
}

KORIResult KORMGkGeometryExporter::GetNurbsSurfaceData(const KORMIdentifier& surface, int& u_degree, int& v_degree,
                                                       int& u_size, int& v_size, double*& points, double*& weights,
                                                       int& u_break_count, double*& u_breaks, int*& u_multiplicities,
                                                       int& v_break_count, double*& v_breaks, int*& v_multiplicities,
                                                       KORMParamClosureType& u_closure,
                                                       KORMParamClosureType& v_closure) {
  // Keeps the net of an ellipsoid alive until it has been copied into the arrays; a spline surface
  // is read in place.
  KORMBSplineNetDef3D converted;
  const KORMBSplineNetDef3D* source = &converted;
  if (const auto* spline = find_surface<Gk_BSSurface3Def>(surface))
    source = &spline->getData();
  else if (const auto* ellipsoid = find_surface<Gk_Ellipsoid3Def>(surface))
    converted = ellipsoid->net();
  else
    return KORIResult::Failure;
  const KORMBSplineNetDef3D& net = *source;
  const KORMPolygonWeight3D& polygon = net.controlPoints().points();
  // Both knot vectors share one block, so room is made for their sum. With 8 knots in u and 10 in
  // v, 18 places are set aside for breaks and as many for multiplicities.
  SplineArrays& arrays = holdings_->lend(polygon.size(), net.uKnots().n_knots() + net.vKnots().n_knots());
  // The points come first because their address is the key for DeleteNurbsSurfaceData. The knots
  // of v are then carved from behind those of u.
  arrays.put_points(polygon, net.isRational(), points, weights);
  arrays.put_knots(net.uKnots(), u_break_count, u_breaks, u_multiplicities);
  arrays.put_knots(net.vKnots(), v_break_count, v_breaks, v_multiplicities);
  u_degree = net.uDegree();
  v_degree = net.vDegree();
  u_size = net.uSize();
  v_size = net.vSize();
  u_closure = closure_of(net.isPeriodicU());
  v_closure = closure_of(net.isPeriodicV());
  return KORIResult::Ok;
}

// As with curves, the points alone identify the loan, and both sets of breaks and multiplicities
// are freed with them.
KORIResult KORMGkGeometryExporter::DeleteNurbsSurfaceData(double* points, double*, double*, int*, double*, int*) {
  return holdings_->take_back(points);
}

KORIResult KORMGkGeometryExporter::GetRevolvedSurfaceData(const KORMIdentifier& surface, double* root,
                                                          double* direction, double* x_axis,
                                                          KORMIdentifier& generatrix) {
  const auto* spun = find_surface<Gk_SpunSurface3Def>(surface);
  if (!spun) return KORIResult::Failure;
  // The generatrix is handed over as an identifier, to be examined with the curve queries in its
  // turn. The two directions go out at unit length, which leaves the angle unaffected.
  generatrix = holdings_->name(spun->spinCurve(), KORMGeometryTypeCurve);
  put(spun->axis().rootPoint(), root);
  put(spun->axis().direction().Normalized(), direction);
  put(spun->GetXAxisDirection().Normalized(), x_axis);
  return KORIResult::Ok;
}

KORIResult KORMGkGeometryExporter::GetExtrudedSurfaceData(const KORMIdentifier& surface, double* direction,
                                                          KORMIdentifier& profile) {
  // Three kinds can answer here. The sweep direction keeps its length in each case, as it sets the
  // speed of v.
  if (const auto* swept = find_surface<Gk_SweptSurface3Def>(surface)) {
    profile = holdings_->name(swept->curve(), KORMGeometryTypeCurve);
    put(swept->direction(), direction);
  } else if (const auto* plane = find_surface<Gk_Plane3Def>(surface)) {
    // The line at v = 0 swept along the v axis gives back the plane with the same u and v. The
    // line is made for this answer, and name() keeps it alive.
    profile = holdings_->name(plane->isoCurve(true, 0), KORMGeometryTypeCurve);
    put(plane->vAxis(), direction);
  } else if (const auto* cylinder = find_surface<Gk_Cone3Def>(surface); cylinder && is_elliptical_cylinder(*cylinder)) {
    // The swept form is a local value, but its curve outlives it through the handle that name()
    // stores. GetSurfaceParameterization supplies the map that belongs to this form.
    const Gk_SweptSurface3Def swept = cylinder->swept();
    profile = holdings_->name(swept.curve(), KORMGeometryTypeCurve);
    put(swept.direction(), direction);
  } else {
    return KORIResult::Failure;
  }
  return KORIResult::Ok;
}

KORIResult KORMGkGeometryExporter::GetOffsetSurfaceData(const KORMIdentifier& surface, double& distance,
                                                        KORMIdentifier& base) {
  const auto* offset = find_surface<Gk_OffsetSurface3Def>(surface);
  if (!offset) return KORIResult::Failure;
  // The immediate base goes out with its own distance, not the innermost one with the sum. For 2
  // over an offset by 3, the caller gets 2 and a base that is itself an offset.
  base = holdings_->name(offset->baseSurface(), KORMGeometryTypeSurface);
  distance = offset->distance();
  return KORIResult::Ok;
}
