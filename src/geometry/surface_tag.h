#pragma once

#include <utility>
#include <vector>

#include "entities/handles.h"
#include "geometry/entity_tag.h"
#include "korm/geometry/surfaces.h"

class IGES_SurfaceTag;
using IGES_SurfaceTagHandle = Handle<IGES_SurfaceTag>;

// An IGES surface as a framework surface, built once when the tag is made. Its maps lead from the IGES parameters to
// the framework's, and its span is the box that the surface covers in those. A tag without a framework surface
// answers neutral values.
class KRIGES_API IGES_SurfaceTag : public IGES_EntityTag {
 public:
  enum SurfaceType {
    UnknownSurface = 0,
    Plane = 1,
    Cylinder = 2,
    Cone = 3,
    Sphere = 4,
    Torus = 6,
    Spun = 7,
    Offset = 8,
    Swept = 10,
    Ruled = 11,
    BSpline = 12,
    ParametricSpline = 13,
  };

  IGES_SurfaceTag() = default;
  // The only surface that can be simplified is a flat tabulated cylinder, and that becomes a plane whatever is asked.
  explicit IGES_SurfaceTag(iges_surfaceHandle surface, bool simplify = false);

  iges_entityHandle getIGESEntity() const override;
  iges_surfaceHandle getSurface() const { return entity_; }
  void setigSurface(iges_surfaceHandle surface) { entity_ = std::move(surface); }
  Gk_BaseSurface3Handle getGkSurface() const { return surface_; }
  // Answers the previous one.
  Gk_BaseSurface3Handle setGkSurface(Gk_BaseSurface3Handle surface) {
    return std::exchange(surface_, std::move(surface));
  }
  void ReleaseGkSurface() { surface_.reset(); }
  bool isDefined() const { return entity_ && surface_; }

  virtual SurfaceType igesTypeId() const { return kind(); }
  virtual Gk_SurfaceType3::Enum GetGkSurfaceType3() const { return type_; }
  Gk_SurfaceType3::Enum typeId() const { return type_; }
  void setSrfId(Gk_SurfaceType3::Enum type) { type_ = type; }
  // Planes, cones and tori, but neither cylinders nor spheres.
  bool isAnalytic() const;
  bool isForward() const { return true; }
  // A tag is shared, never copied this way.
  IGES_SurfaceTagHandle copy() const { return {}; }

  Gk_LinMap getUMap() const { return u_map_; }
  Gk_LinMap& getUMap() { return u_map_; }
  Gk_LinMap getVMap() const { return v_map_; }
  Gk_LinMap& getVMap() { return v_map_; }
  Gk_Span getSpan() const { return span_; }
  Gk_Span& getSpan() { return span_; }
  void setSpan(const Gk_Span& span) { span_ = span; }

  // All in the framework's parameters.
  KORMPoint3D eval(const KORMPoint2D& uv, Gk_Flat3* flat = nullptr) const;
  iges_genpoint3Handle evalIGES(const iges_genpoint2& uv) const;
  KORMPoint2D invert(const KORMPoint3D& point, Gk_Flat3* flat = nullptr) const;
  Gk_Domain uPrincipalRange() const;
  Gk_Domain vPrincipalRange() const;
  virtual KORIResult GetBoundingBox(const Gk_Span& span, KORMBox3D& box) const;
  KORMBSplineNetDef3D bspline(const Gk_Span& span, const Gk_ApproxInfo* wanted = nullptr,
                              Gk_SurfApproxInfoHandle* reached = nullptr) const;
  KORMDynamicArray<Gk_SurfacePole> getPoles() const;
  void traverse(Gk_SurfaceCallback3* visitor) const;
  void dump(KORMStreamFormatter& out) const;

  // While a file is being written, the IGES surface moves too.
  void apply(const KORMMorph3D& morph);

  // The builders, one for each kind. Each extends the tag's span and applies the entity's matrix. For a tag of another
  // kind, or data that gives no surface, it answers a definition that is not defined. None consults a visitor.
  Gk_Plane3Def getPlane();
  Gk_Cone3Def getCylinder();
  Gk_Cone3Def getCone();
  Gk_Ellipsoid3Def getSphere();
  Gk_Torus3Def getTorus();
  Gk_SpunSurface3Def getSpunSurface(KORMCurveCallback3D* = nullptr);
  Gk_SweptSurface3Def getSweptSurface(KORMCurveCallback3D* = nullptr);
  KORMBSplineNetDef3D getRuledSurface(KORMCurveCallback3D* = nullptr);
  KORMBSplineNetDef3D getSplineSurface();
  KORMBSplineNetDef3D getParSplineSurface();
  Gk_OffsetSurface3Def getOffsetSurface(Gk_SurfaceCallback3* = nullptr);

  // The net over [0, 1] × [0, 1] that has the first rail at v = 0 and the second at v = 1. Direction 1 joins the start
  // of the first to the end of the second.
  static KORMBSplineNetDef3D makeRuledNetFromEntity(const iges_ruledsurf_118* ruled);
  static KORMBSplineNetDef3D makeRuledNet(const iges_curveHandle& first, const iges_curveHandle& second, int direction);
  static KORMBSplineNetDef3D makeRuledNetFromBSplines(KORMBSpline3D first, KORMBSpline3D second);
  // Appends the curve, or the members of a composite curve at any depth.
  static void collectMemberCurves(const iges_curveHandle& curve, KORMDynamicArray<iges_curveHandle>& members);

  // What IGES_CurveTag's removeExcessKnots and addKnot do to a curve. addKnot works in u, and ClampV in v.
  // On arrays as a 128 holds them, v running fastest; each count shrinks with what goes.
  static void removeExcessSurfaceKnots(double* u_knots, int& u_knot_count, double* v_knots, int& v_knot_count,
                                       KORMPoint3D* points, double* weights, int& u_count, int& v_count, int u_degree,
                                       int v_degree);
  static bool addKnot(KORMPolygonNetWeight3D& net, Gk_Partition& u_knots, int break_index, int multiplicity);
  static bool ClampV(KORMPolygonNetWeight3D& net, Gk_Partition& v_knots, int break_index, int multiplicity);
  static void getNetClosure(const Gk_Partition& u_knots, const Gk_Partition& v_knots, const KORMPolygonNetWeight3D& net,
                            bool& closed_in_u, bool& closed_in_v);
  // Whether the net spans no area.
  static bool isDegenerateNet(const KORMBSplineNetDef3D& net);

 protected:
  // Builds the framework surface, unless it is there already.
  Gk_BaseSurface3Handle makeGkSurface();

 private:
  enum class NetVerdict { adopted, degenerate, corrupt };

  SurfaceType kind() const;
  template <class Definition>
  bool adopt(Definition definition);
  NetVerdict adopt_net(KORMBSplineNetDef3D net);
  void adopt_spline_surface();
  bool simplifySurface();
  bool simplifySweep();
  Gk_Plane3Def flat_sweep() const;
  static bool isLineOrDeg1Spline(const iges_curveHandle& curve);

  iges_surfaceHandle entity_;
  Gk_BaseSurface3Handle surface_;
  Gk_LinMap u_map_;
  Gk_LinMap v_map_;
  Gk_Span span_;
  Gk_SurfaceType3::Enum type_ = Gk_SurfaceType3::Unknown;
};
