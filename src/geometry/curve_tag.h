#pragma once

#include <optional>
#include <vector>

#include "core/pooled.h"
#include "entities/handles.h"
#include "geometry/entity_tag.h"
#include "korm/geometry/curves.h"
#include "korm/geometry/sequencer.h"

// An IGES curve as a framework curve and a parameter interval, built once when the tag is made. A tag whose curve
// could not be built is not valid: it answers every question with a neutral value and ignores every change.
class KRIGES_API IGES_CurveTag : public IGES_EntityTag,
                                 public KORMSequenceBaseCurve,
                                 public kriges::Pooled<IGES_CurveTag> {
 public:
  enum CurveType {
    UnknownCurve = 0,  // Composite curves among them, which are built as one spline of their members.
    Line = 1,
    CircularArc = 2,
    EllipticArc = 3,
    GeneralConic = 4,
    ParametricSpline = 5,
    BSpline = 6,
    OffsetCurve = 7,
    CopiousData = 8,
  };

  // `negated` has no effect: a tag is turned round by reverse(). `makeG1` smooths the joints of a parametric spline.
  explicit IGES_CurveTag(iges_curveHandle curve, bool negated = false, bool makeG1 = false);
  IGES_CurveTag(KORMCurve3DHandle curve, const Gk_Domain& domain);

  // The handle must be empty or hold a curve tag.
  // NOLINTNEXTLINE(performance-unnecessary-value-param): hosts pass the handle by value
  static IGES_CurveTag* getTagPointer(KORMSequenceBaseCurveHandle handle) {
    return static_cast<IGES_CurveTag*>(handle.get());
  }
  // What `bspline` of a new tag would answer over its domain, at less cost.
  static KORMBSplineDef3D spline_of(iges_curveHandle curve);

  iges_entityHandle getIGESEntity() const override;
  iges_curveHandle getCurve() const { return entity_; }
  KORMCurve3DHandle getGkCurve() const { return curve_; }
  Gk_Domain getDomain() const override { return domain_; }
  bool isCrvValid() const { return curve_.IsValid(); }
  CurveType igesTypeId() const;
  KORMCurveType typeId() const { return type_; }

  KORMPoint3D eval(double t, KORMCurveDerivatives3D* derivatives = nullptr) const {
    return curve_ ? curve_->eval(t, derivatives) : KORMPoint3D();
  }
  KORMPoint3D start_point() const { return eval(domain_.low()); }
  KORMPoint3D end_point() const { return eval(domain_.high()); }
  // A new point that the caller owns.
  KORMPoint* evaluate(double t) const override;
  double invert(const KORMPoint3D& point, KORMCurveDerivatives3D* derivatives = nullptr) const;
  Gk_Domain principalRange() const;
  virtual KORIResult GetBoundingBox(Gk_Domain range, KORMBox3D& box) const;
  KORMBSplineDef3D bspline(const Gk_Domain& range) const;
  void traverse(KORMCurveCallback3D* visitor) const;
  void dump(KORMStreamFormatter& out) const;
  KORMChainLink* initializeCurveSequencer() const override { return new Link3D(); }

  // The chord between the ends of `range`, which must hold the tag's domain; else -1.
  double length(Gk_Domain range) const;
  // True for any arc of a circle or an ellipse, and for a periodic B-spline.
  bool isClosed() const;
  // The length of a line for each unit of its parameter; false, with `scale` untouched, for any other curve.
  bool GetParamScale(double& scale) const;
  bool IsNegated() const { return curve_ && curve_->getMap().isReversed(); }

  // While a file is being written, the IGES curve moves too.
  void apply(const KORMMorph3D& morph);
  // t → −t.
  void reverse() override;
  // Makes an arc a full turn, and a B-spline periodic, closing it when the gap is small. `gap` becomes the distance
  // between the ends as they were, or -1. False only for an unclamped B-spline that does not close.
  bool ensureClosed(double tolerance, double& gap);
  // Parts the coincident control points of a B-spline.
  void fixCurvedegeneracy();

  // Neither is supported: each reports an assertion, and answers nothing or 0.
  KORMSequenceBaseCurveHandle copy() const;
  double period() const;

  // Builds the framework curve, unless it is there already.
  KORMCurve3DHandle makeGkCurve(bool makeG1 = false);

  // The builders, one for each kind. Each sets the tag's domain and applies the entity's matrix. For a tag of another
  // kind, or data that gives no curve, it answers a definition that is not defined.
  KORMLineDef3D getLine();
  KORMEllipseDef3D getEllipse();
  KORMEllipseDef3D getConicEllipse();
  KORMBSplineDef3D getConicGeneral();
  KORMBSplineDef3D getParSpline(bool makeG1 = false);
  KORMBSplineDef3D getBSpline();
  KORMLineDef3D getOffsetLine();
  KORMEllipseDef3D getOffsetArc();
  KORMBSplineDef3D getOffsetSpline();

  // These two work on knots as IGES lists them. The first leaves a knot degree + 1 times at the ends of the list and
  // degree times elsewhere. The second raises a break to `multiplicity`, and answers whether it had to.
  // On arrays as a 126 holds them: each count shrinks with what goes. No weights stand for weights of 1.
  static void removeExcessKnots(double* knots, int& knot_count, KORMPoint3D* points, double* weights, int& point_count,
                                int degree);
  static bool addKnot(KORMPolygonWeight3D& points, Gk_Partition& knots, int break_index, int multiplicity);

 protected:
  IGES_CurveTag() = default;

  void SetGkCurveType();

 private:
  KORMBaseCurve3DHandle build(bool makeG1);
  KORMBaseCurve3DHandle build_offset();
  KORMBaseCurve3DHandle build_composite();
  KORMBaseCurve3DHandle build_polyline();
  KORMLineDef3D segment(const KORMPoint3D& start, const KORMPoint3D& end, const iges_curve& line);
  void set_arc_domain(double start_angle, double end_angle);
  KORMBSCurve3D* spline_curve() const;
  bool is_arc() const;

  iges_curveHandle entity_;
  KORMCurve3DHandle curve_;
  Gk_Domain domain_{0, 1};
  KORMCurveType type_;
};

using IGES_CurveTagHandle = Handle<IGES_CurveTag>;
