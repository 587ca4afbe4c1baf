#pragma once

#include <array>
#include <memory>
#include <utility>

#include "korm/base/box.h"
#include "korm/base/export.h"
#include "korm/base/interval.h"
#include "korm/base/result.h"
#include "korm/base/transform.h"
#include "korm/geometry/bspline.h"
#include "korm/geometry/handles.h"
#include "korm/geometry/persistent.h"

class KORMStreamFormatter;
template <class Point>
class KORMLineDef;
template <class Point>
class KORMEllipseDef;
template <class Point>
class KORMBSCurveDef;
// Kinds of curve that other hosts have.
class KORMIntersectionCurveDef3D;
class KORMSPCurveDef3D;

// The kind of a curve. It converts to its code, so it compares with one.
class KORMCurveType {
 public:
  enum Enum { Unknown = 0, Line = 1, Circle = 2, Ellipse = 3, BSpline = 4 };

  constexpr KORMCurveType(Enum type = Unknown) noexcept : type_(type) {}
  constexpr Enum getType() const noexcept { return type_; }
  constexpr operator Enum() const noexcept { return type_; }

 protected:
  Enum type_;
};

// A curve's point and its first two derivatives there.
template <class Point>
class KORMCurveDerivatives {
 public:
  // How many derivatives are wanted; an evaluation may leave the others as they are.
  explicit KORMCurveDerivatives(int order = 2) noexcept : order_(order) {}

  int order() const noexcept { return order_; }
  const Point& location() const noexcept { return values_[0]; }
  const Point& derivative(int order) const noexcept { return values_[order]; }
  void set(const Point& location, const Point& first, const Point& second) noexcept {
    values_ = {location, first, second};
  }

 private:
  std::array<Point, 3> values_;
  int order_;
};
using KORMCurveDerivatives2D = KORMCurveDerivatives<KORMPoint2D>;
using KORMCurveDerivatives3D = KORMCurveDerivatives<KORMPoint3D>;

// A visitor of curves. By the time it is called back, its map leads from the definition's parameter to that of the
// curve that was traversed.
template <class Point>
class KORMCurveCallback {
 public:
  virtual ~KORMCurveCallback() = default;

  virtual void doCallback(const KORMSPCurveDef3D&) { doDefaultCallback(); }
  virtual void doCallback(const KORMIntersectionCurveDef3D&) { doDefaultCallback(); }
  virtual void doCallback(const KORMBSCurveDef<Point>&) { doDefaultCallback(); }
  virtual void doCallback(const KORMEllipseDef<Point>&) { doDefaultCallback(); }
  virtual void doCallback(const KORMLineDef<Point>&) { doDefaultCallback(); }
  virtual void doDefaultCallback() {}

  Gk_LinMap& paramMap() noexcept { return map_; }
  const Gk_LinMap& paramMap() const noexcept { return map_; }

 private:
  Gk_LinMap map_;
};
using KORMCurveCallback2D = KORMCurveCallback<KORMPoint2D>;
using KORMCurveCallback3D = KORMCurveCallback<KORMPoint3D>;

// Moves points onto a curve or a surface.
template <class Point>
struct KORMSnapper {
  template <class Geometry>
  Point snap(const Geometry& geometry, const Point& point) const {
    return geometry.eval(geometry.invert(point));
  }
};
using KORMSnapper3D = KORMSnapper<KORMPoint3D>;

// A curve of the plane or of space. The operations that are not pure work through those that are. None of the virtual
// ones is defined here: a Windows library exports a template's members only when they are not inline.
template <class Point>
class KORMBaseCurve : public KORMPersistent {
 public:
  using Derivatives = KORMCurveDerivatives<Point>;
  using Spline = KORMSplineCurve<Point>;
  using PersistentRoot = KORMBaseCurve;
  static constexpr Kind persistent_kind = std::is_same_v<Point, KORMPoint2D> ? Kind::Curve2D : Kind::Curve3D;

  KORMBaseCurve() noexcept : KORMPersistent(persistent_kind) {}

  virtual Point eval(double t, Derivatives* derivatives = nullptr) const = 0;
  // The parameter of the nearest point within the principal range.
  virtual double invert(const Point& point, Derivatives* derivatives = nullptr) const = 0;
  virtual Gk_Domain principalRange() const = 0;
  virtual void apply(const KORMMorph<Point>& morph) = 0;
  // Replaces `box` by the tight box of the stretch over `range`.
  virtual KORIResult GetBoundingBox(const Gk_Domain& range, KORMBox<Point>& box) const = 0;
  // The stretch over `range` (empty: the whole curve), clamped, with its knots running over it. The shape is exact,
  // so the tolerance plays no part and the error is 0.
  virtual Spline bspline(const Gk_Domain& range, double tolerance = 0, double* error = nullptr) const = 0;
  // Calls the visitor back with the curve's definition.
  virtual void traverse(KORMCurveCallback<Point>* visitor) const = 0;

  virtual bool isDefined() const;
  // A curve of its own with the same points and parameters; empty for a curve without a definition.
  virtual Handle<KORMBaseCurve> clone() const;
  virtual KORMCurveType GetKORMCurveType() const;
  // The length of curve for each unit of the parameter; false, with `scale` untouched, for any curve but a line.
  virtual bool GetParamScale(double& scale) const;
  // The map from the definition's parameter to this curve's.
  virtual Gk_LinMap GetParamMap() const;
  // The parameter of the nearest point in the neighbourhood of `guess`.
  virtual double invertNewton(const Point& point, double guess, Derivatives* derivatives = nullptr) const;
  virtual Point snapToPoint(const Point& point) const;
  virtual std::unique_ptr<KORMSnapper<Point>> getSnapper() const;
  // The arc length.
  virtual double length(const Gk_Domain& range) const;
  virtual Gk_Domain getDomain() const;
  virtual void dump(KORMStreamFormatter& out) const;
  Spline bspline(double tolerance, double* error = nullptr) const { return bspline(Gk_Domain(), tolerance, error); }
};
extern template class KORM_API KORMBaseCurve<KORMPoint2D>;
extern template class KORM_API KORMBaseCurve<KORMPoint3D>;

// A base curve under a parameter map m: C(t) = base(m⁻¹(t)).
template <class Point>
class KORMMappedCurve : public KORMBaseCurve<Point> {
  using Base = KORMBaseCurve<Point>;

 public:
  using Base::bspline;
  using typename Base::Derivatives, typename Base::Spline;

  KORMMappedCurve(Handle<Base> base, const Gk_LinMap& map) noexcept : base_(std::move(base)), map_(map) {}

  const Handle<Base>& getBase() const noexcept { return base_; }
  const Gk_LinMap& getMap() const noexcept { return map_; }
  // t → −t.
  void negate() noexcept { map_.reverse(); }
  // The negated curve over `range`.
  Spline GetReversedBspline(const Gk_Domain& range, double tolerance = 0, double* error = nullptr) const;

  Point eval(double t, Derivatives* derivatives = nullptr) const override;
  double invert(const Point& point, Derivatives* derivatives = nullptr) const override;
  Gk_Domain principalRange() const override { return base_->principalRange().mapped(map_); }
  void apply(const KORMMorph<Point>& morph) override { base_->apply(morph); }
  KORIResult GetBoundingBox(const Gk_Domain& range, KORMBox<Point>& box) const override;
  Spline bspline(const Gk_Domain& range, double tolerance = 0, double* error = nullptr) const override;
  void traverse(KORMCurveCallback<Point>* visitor) const override;
  bool isDefined() const override { return base_->isDefined(); }

 private:
  Handle<Base> base_;
  Gk_LinMap map_;
};
extern template class KORM_API KORMMappedCurve<KORMPoint2D>;
extern template class KORM_API KORMMappedCurve<KORMPoint3D>;

class KORM_API KORMCurve2D final : public KORMMappedCurve<KORMPoint2D> {
 public:
  using KORMMappedCurve::KORMMappedCurve;
  // Empty for an empty base.
  static KORMCurve2DHandle Create(KORMBaseCurve2DHandle base, const Gk_LinMap& map = {});
};

class KORM_API KORMCurve3D final : public KORMMappedCurve<KORMPoint3D> {
 public:
  using KORMMappedCurve::KORMMappedCurve;
  // Empty for an empty base.
  static KORMCurve3DHandle Create(KORMBaseCurve3DHandle base, const Gk_LinMap& map = {});
  // The curve that an identifier's native value names, in a new wrapper that the caller may negate; empty for none.
  // It runs with its definition, as the geometry exporter reports it, whatever maps the named curve holds.
  static KORMCurve3DHandle Get(const void* native_identifier);
};

// Learns the kind of the curve that traverses it.
template <class Point>
class KORMCurveTypeCallback final : public KORMCurveCallback<Point>, public KORMCurveType {
 public:
  using KORMCurveCallback<Point>::doCallback;
  void doCallback(const KORMBSCurveDef<Point>&) override { type_ = BSpline; }
  void doCallback(const KORMEllipseDef<Point>& ellipse) override;
  void doCallback(const KORMLineDef<Point>&) override { type_ = Line; }
};
extern template class KORM_API KORMCurveTypeCallback<KORMPoint2D>;
extern template class KORM_API KORMCurveTypeCallback<KORMPoint3D>;
using KORMCurveTypeCallback3D = KORMCurveTypeCallback<KORMPoint3D>;
