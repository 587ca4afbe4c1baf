/*
 * Answers a B-rep writer's questions about the geometry behind an identifier: ask for the type
 * first, then for the data that fits it. KORMGeometryExporter is the abstract interface and
 * KORMGkGeometryExporter implements it for the framework's own geometry. Answers arrive through
 * out arguments, so the KORIResult must be checked before they are read. Revolved, extruded and
 * offset surfaces answer with the identifier of a further curve or surface, which goes back into
 * the same queries. NURBS arrays are only lent, and go back through the matching Delete call.
 */
#pragma once

#include <memory>

#include "korm/base/export.h"
#include "korm/base/result.h"
#include "korm/exchange/identifier.h"

class KORMDocument;

// Unknown is zero, so a value-initialized variable starts as Unknown. Line, Circle, Ellipse and
// Nurbs have a data query of their own, while Approximated has none.
enum class KORM3DCurveType { Unknown = 0, Line, Circle, Ellipse, Nurbs, Approximated };
// Each value except Unknown has its own data query in KORMGeometryExporter, so a new value needs a
// new query there and an override below.
enum class KORMSurfaceType { Unknown = 0, Plane, Cylinder, Cone, Sphere, Torus, Nurbs, Revolved, Extruded, Offset };
// In the usual terms, radii 5 and 2 make a ring with a hole of radius 3. When the tube's radius is
// the larger, the surface crosses its axis: the apple is the outer sheet and the lemon the inner
// one.
enum class KORMToroidalSurfaceType { Unknown = 0, Ring, Apple, Lemon };
// Only one value is reported for a direction, so code that looks for coinciding ends must accept
// Periodic as well as Closed.
enum class KORMParamClosureType { Unknown = 0, Open, Closed, Periodic };

// Describes the curves and surfaces that a B-rep exporter names. Points and vectors are arrays of three doubles, and
// directions have unit length unless said otherwise. A query that fails leaves its out arguments alone.
class KORM_API KORMGeometryExporter {
 public:
  // These are pointers to text, so comparing them with == compares addresses; use a string
  // comparison for names that come from elsewhere.
  static const char* const KORMGeometryTypeSurface;
  static const char* const KORMGeometryTypePCurve;
  static const char* const KORMGeometryTypeCurve;
  static const char* const KORMGeometryTypePoint;

  // Virtual, so that an exporter deleted through a pointer to this interface also releases what
  // the derived class holds.
  virtual ~KORMGeometryExporter() = default;

  // The answer selects which of the curve data queries below applies.
  virtual KORIResult GetCurveType(const KORMIdentifier& curve, KORM3DCurveType& type) = 0;
  // The curve data queries return no scale, shift or direction flag, so a caller whose parameters
  // must match the curve's has to fetch them here as well.
  virtual KORIResult GetCurveParameterization(const KORMIdentifier& curve, double& scale, double& shift,
                                              bool& forward) = 0;
  // The direction keeps its length.
  virtual KORIResult GetLinearCurveData(const KORMIdentifier& curve, double* root, double* direction) = 0;
  // The reference and normal are unit vectors, so the size of the circle is in the radius alone.
  virtual KORIResult GetCircularCurveData(const KORMIdentifier& curve, double& radius, double* center,
                                          double* reference, double* normal) = 0;
  // No second axis is returned. A caller that needs one can take normal x reference: (0, 0, 1) x
  // (1, 0, 0) gives (0, 1, 0).
  virtual KORIResult GetEllipticalCurveData(const KORMIdentifier& curve, double& major_radius, double& minor_radius,
                                            double* center, double* reference, double* normal) = 0;
  // Cartesian points, breaks with their multiplicities, and null weights when all are 1. The arrays stay the
  // exporter's: they last until they are given back, or until it dies.
  virtual KORIResult GetNurbsCurveData(const KORMIdentifier& curve, int& degree, int& point_count, double*& points,
                                       int& break_count, double*& breaks, int*& multiplicities, double*& weights,
                                       KORMParamClosureType& closure) = 0;
  // Takes the four arrays of one GetNurbsCurveData call, including weights when that call left it
  // null. The caller must not free them itself, nor read them afterwards.
  virtual KORIResult DeleteNurbsCurveData(double* points, double* breaks, int* multiplicities, double* weights) = 0;

  // Parameter-space curves have no type query, so a caller goes straight to this and to
  // GetNurbsPCurveData.
  virtual KORIResult GetPCurveParameterization(const KORMIdentifier& pcurve, double& scale, double& shift,
                                               bool& forward) = 0;
  // As for a curve, with two doubles for each point.
  virtual KORIResult GetNurbsPCurveData(const KORMIdentifier& pcurve, int& degree, int& point_count, double*& points,
                                        int& break_count, double*& breaks, int*& multiplicities, double*& weights,
                                        KORMParamClosureType& closure) = 0;
  // The signature equals that of DeleteNurbsCurveData, so the compiler cannot catch a mix-up:
  // arrays must go back through the call that pairs with their query.
  virtual KORIResult DeleteNurbsPCurveData(double* points, double* breaks, int* multiplicities, double* weights) = 0;

  // Revolved, Extruded and Offset need more than one round, because their data refers to another
  // curve or surface.
  virtual KORIResult GetSurfaceType(const KORMIdentifier& surface, KORMSurfaceType& type) = 0;
  // The six numbers of a Gk_BiLinMap.
  virtual KORIResult GetSurfaceParameterization(const KORMIdentifier& surface, double* numbers, bool& forward) = 0;
  // As with a circle, the second direction in the plane is left for the caller to derive from the
  // other two.
  virtual KORIResult GetPlanarSurfaceData(const KORMIdentifier& surface, double* origin, double* reference,
                                          double* normal) = 0;
  // No height is returned, so any limits along the axis must come from outside this query.
  virtual KORIResult GetCylindricalSurfaceData(const KORMIdentifier& surface, double& radius, double* origin,
                                               double* reference, double* axis) = 0;
  // The cone narrows along its axis.
  virtual KORIResult GetConicalSurfaceData(const KORMIdentifier& surface, double& radius, double& half_angle,
                                           double& sine, double* origin, double* reference, double* axis) = 0;
  // The center and radius alone fix the shape; the two directions matter for how the sphere is
  // oriented and parameterized.
  virtual KORIResult GetSphericalSurfaceData(const KORMIdentifier& surface, double& radius, double* center,
                                             double* reference, double* axis) = 0;
  // The kind is needed beside the radii, since an apple and a lemon can share the same pair.
  virtual KORIResult GetToroidalSurfaceData(const KORMIdentifier& surface, double& major_radius, double& minor_radius,
                                            KORMToroidalSurfaceType& kind, double* center, double* reference,
                                            double* axis) = 0;
  // As for a curve, with v running fastest.
  virtual KORIResult GetNurbsSurfaceData(const KORMIdentifier& surface, int& u_degree, int& v_degree, int& u_size,
                                         int& v_size, double*& points, double*& weights, int& u_break_count,
                                         double*& u_breaks, int*& u_multiplicities, int& v_break_count,
                                         double*& v_breaks, int*& v_multiplicities, KORMParamClosureType& u_closure,
                                         KORMParamClosureType& v_closure) = 0;
  // The point at (i, j) is number i * v_size + j: with a v_size of 4, point (2, 1) is number 9 and
  // starts at double 27. Weights come second here but last for curves, and both are double
  // pointers, so a swapped argument still compiles.
  virtual KORIResult DeleteNurbsSurfaceData(double* points, double* weights, double* u_breaks, int* u_multiplicities,
                                            double* v_breaks, int* v_multiplicities) = 0;
  // The generatrix is a curve, to be passed on to the curve queries.
  virtual KORIResult GetRevolvedSurfaceData(const KORMIdentifier& surface, double* root, double* direction,
                                            double* x_axis, KORMIdentifier& generatrix) = 0;
  // The direction keeps its length.
  virtual KORIResult GetExtrudedSurfaceData(const KORMIdentifier& surface, double* direction,
                                            KORMIdentifier& profile) = 0;
  // The base is a surface in its own right, so start again with GetSurfaceType on it.
  virtual KORIResult GetOffsetSurfaceData(const KORMIdentifier& surface, double& distance, KORMIdentifier& base) = 0;
};

// The exporter of the framework's own geometry: an identifier's object is a KORMPersistent::GetNativeIdentifier.
// It keeps the curves and surfaces that it names in its answers alive.
class KORM_API KORMGkGeometryExporter : public KORMGeometryExporter {
 public:
  // Explicit, so that a document pointer does not silently turn into an exporter.
  explicit KORMGkGeometryExporter(KORMDocument* document = nullptr);
  // Defined out of line because destroying the unique_ptr needs the complete Holdings, which is
  // only declared here.
  ~KORMGkGeometryExporter() override;

  // Null when the exporter was made without a document, so check before use.
  KORMDocument* GetDocument() const noexcept { return document_; }

  KORIResult GetCurveType(const KORMIdentifier& curve, KORM3DCurveType& type) override;
  KORIResult GetCurveParameterization(const KORMIdentifier& curve, double& scale, double& shift,
                                      bool& forward) override;
  KORIResult GetLinearCurveData(const KORMIdentifier& curve, double* root, double* direction) override;
  KORIResult GetCircularCurveData(const KORMIdentifier& curve, double& radius, double* center, double* reference,
                                  double* normal) override;
  KORIResult GetEllipticalCurveData(const KORMIdentifier& curve, double& major_radius, double& minor_radius,
                                    double* center, double* reference, double* normal) override;
  KORIResult GetNurbsCurveData(const KORMIdentifier& curve, int& degree, int& point_count, double*& points,
                               int& break_count, double*& breaks, int*& multiplicities, double*& weights,
                               KORMParamClosureType& closure) override;
  // Only the points are named; the other parameters are there to match the interface's signature.
  KORIResult DeleteNurbsCurveData(double* points, double*, int*, double*) override;
  KORIResult GetPCurveParameterization(const KORMIdentifier& pcurve, double& scale, double& shift,
                                       bool& forward) override;
  KORIResult GetNurbsPCurveData(const KORMIdentifier& pcurve, int& degree, int& point_count, double*& points,
                                int& break_count, double*& breaks, int*& multiplicities, double*& weights,
                                KORMParamClosureType& closure) override;
  KORIResult DeleteNurbsPCurveData(double* points, double*, int*, double*) override;
  KORIResult GetSurfaceType(const KORMIdentifier& surface, KORMSurfaceType& type) override;
  KORIResult GetSurfaceParameterization(const KORMIdentifier& surface, double* numbers, bool& forward) override;
  KORIResult GetPlanarSurfaceData(const KORMIdentifier& surface, double* origin, double* reference,
                                  double* normal) override;
  KORIResult GetCylindricalSurfaceData(const KORMIdentifier& surface, double& radius, double* origin, double* reference,
                                       double* axis) override;
  KORIResult GetConicalSurfaceData(const KORMIdentifier& surface, double& radius, double& half_angle, double& sine,
                                   double* origin, double* reference, double* axis) override;
  KORIResult GetSphericalSurfaceData(const KORMIdentifier& surface, double& radius, double* center, double* reference,
                                     double* axis) override;
  KORIResult GetToroidalSurfaceData(const KORMIdentifier& surface, double& major_radius, double& minor_radius,
                                    KORMToroidalSurfaceType& kind, double* center, double* reference,
                                    double* axis) override;
  KORIResult GetNurbsSurfaceData(const KORMIdentifier& surface, int& u_degree, int& v_degree, int& u_size, int& v_size,
                                 double*& points, double*& weights, int& u_break_count, double*& u_breaks,
                                 int*& u_multiplicities, int& v_break_count, double*& v_breaks, int*& v_multiplicities,
                                 KORMParamClosureType& u_closure, KORMParamClosureType& v_closure) override;
  KORIResult DeleteNurbsSurfaceData(double* points, double*, double*, int*, double*, int*) override;
  // The generatrix stays alive through this exporter, so use its identifier while the exporter
  // exists. The same holds for the profile and base below.
  KORIResult GetRevolvedSurfaceData(const KORMIdentifier& surface, double* root, double* direction, double* x_axis,
                                    KORMIdentifier& generatrix) override;
  KORIResult GetExtrudedSurfaceData(const KORMIdentifier& surface, double* direction, KORMIdentifier& profile) override;
  KORIResult GetOffsetSurfaceData(const KORMIdentifier& surface, double& distance, KORMIdentifier& base) override;

 private:
  // Only declared, which keeps its contents out of this header and lets them change without
  // touching the class layout.
  class Holdings;

  // A plain pointer that may be null.
  KORMDocument* document_;
  // Being a unique_ptr, it rules out copying the exporter, and the declared destructor suppresses
  // the implicit move, so lent arrays keep a single owner.
  std::unique_ptr<Holdings> holdings_;
};
