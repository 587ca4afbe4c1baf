#pragma once

#include <memory>
#include <utility>

#include "korm/geometry/base_curve.h"

namespace korm {
template <class Point>
class BoxTree;
}

// The definitions of the curves are values, and a default-made one is not defined. The curves over them follow below.

// P + t D; the direction keeps its length.
template <class P>
class KORMLineDef {
 public:
  using Point = P;

  KORMLineDef() = default;
  KORMLineDef(const Point& root, const Point& direction) noexcept : root_(root), direction_(direction) {}

  const Point& rootPoint() const noexcept { return root_; }
  const Point& direction() const noexcept { return direction_; }
  // The point of this line that is nearest the other; the root when they are parallel.
  Point intersectPlanarLines(const KORMLineDef& other) const noexcept;

  bool isDefined() const noexcept { return direction_.SquaredLength() > 0; }
  Point eval(double t, KORMCurveDerivatives<Point>* derivatives = nullptr) const noexcept;
  double invert(const Point& point) const noexcept;
  Gk_Domain principalRange() const noexcept { return Gk_Domain::unbounded(); }
  void apply(const KORMMorph<Point>& morph) noexcept;
  KORMBox<Point> box(const Gk_Domain& range) const noexcept;
  KORMSplineCurve<Point> bspline(const Gk_Domain& range) const;

 private:
  Point root_, direction_;
};

// O + A cos t + B sin t. A is called the major axis even where it is the shorter.
template <class P>
class KORMEllipseDef {
 public:
  using Point = P;

  KORMEllipseDef() = default;
  KORMEllipseDef(const Point& center, const Point& major_axis, const Point& minor_axis) noexcept
      : center_(center), major_(major_axis), minor_(minor_axis) {}

  const Point& center() const noexcept { return center_; }
  const Point& majorAxis() const noexcept { return major_; }
  const Point& minorAxis() const noexcept { return minor_; }
  double majorRadius() const noexcept { return major_.Length(); }
  double minorRadius() const noexcept { return minor_.Length(); }
  double radiusRatio() const noexcept { return minorRadius() / majorRadius(); }
  KORMPoint3D normal() const noexcept { return KORMPoint3D(major_).VectorProduct(KORMPoint3D(minor_)).Normalized(); }
  // The axes are equally long and at right angles, within FuzzReal of their length.
  bool isCircle() const noexcept;

  bool isDefined() const noexcept { return major_.SquaredLength() > 0 && minor_.SquaredLength() > 0; }
  Point eval(double t, KORMCurveDerivatives<Point>* derivatives = nullptr) const noexcept;
  double invert(const Point& point) const noexcept;
  Gk_Domain principalRange() const noexcept { return Gk_Domain::fullTurn(); }
  void apply(const KORMMorph<Point>& morph) noexcept;
  KORMBox<Point> box(const Gk_Domain& range) const noexcept;
  KORMSplineCurve<Point> bspline(const Gk_Domain& range) const;

 private:
  Point center_, major_, minor_;
};

// A rational B-spline. A parameter outside the domain wraps on a periodic one, and stops at the end of an open one.
template <class P>
class KORMBSCurveDef {
 public:
  using Point = P;

  KORMBSCurveDef() = default;
  KORMBSCurveDef(KORMSplineCurve<Point> spline) noexcept : spline_(std::move(spline)) {}

  const KORMSplineCurve<Point>& getData() const noexcept { return spline_; }
  // For changing the curve in place; the reference is good for that until the curve is next used.
  KORMSplineCurve<Point>& getData() noexcept {
    span_boxes_.reset();
    return spline_;
  }

  bool isDefined() const noexcept { return spline_.isDefined(); }
  Point eval(double t, KORMCurveDerivatives<Point>* derivatives = nullptr) const noexcept;
  double invert(const Point& point) const;
  Gk_Domain principalRange() const noexcept { return spline_.domain(); }
  void apply(const KORMMorph<Point>& morph) noexcept { getData().Transform(morph); }
  KORMBox<Point> box(const Gk_Domain& range) const;
  KORMSplineCurve<Point> bspline(const Gk_Domain& range) const { return spline_.subset(range); }

 private:
  KORMSplineCurve<Point> spline_;
  mutable std::shared_ptr<const korm::BoxTree<Point>> span_boxes_;  // of a long spline, from its first inversion on
};

extern template class KORM_API KORMLineDef<KORMPoint2D>;
extern template class KORM_API KORMLineDef<KORMPoint3D>;
extern template class KORM_API KORMEllipseDef<KORMPoint2D>;
extern template class KORM_API KORMEllipseDef<KORMPoint3D>;
extern template class KORM_API KORMBSCurveDef<KORMPoint2D>;
extern template class KORM_API KORMBSCurveDef<KORMPoint3D>;

using KORMLineDef2D = KORMLineDef<KORMPoint2D>;
using KORMLineDef3D = KORMLineDef<KORMPoint3D>;
using KORMEllipseDef2D = KORMEllipseDef<KORMPoint2D>;
using KORMEllipseDef3D = KORMEllipseDef<KORMPoint3D>;
using KORMBSCurveDef2D = KORMBSCurveDef<KORMPoint2D>;
using KORMBSCurveDef3D = KORMBSCurveDef<KORMPoint3D>;

// The counted curve over a definition. It is made from one, or from the arguments of one.
template <class Definition>
class KORMCurveOf final : public KORMBaseCurve<typename Definition::Point>, public Definition {
  using Point = typename Definition::Point;
  using Base = KORMBaseCurve<Point>;

 public:
  using Base::bspline;
  using Definition::Definition;
  using typename Base::Derivatives, typename Base::Spline;
  explicit KORMCurveOf(Definition definition) noexcept : Definition(std::move(definition)) {}

  Point eval(double t, Derivatives* derivatives = nullptr) const override { return Definition::eval(t, derivatives); }
  double invert(const Point& point, Derivatives* derivatives = nullptr) const override {
    const double t = Definition::invert(point);
    if (derivatives) Definition::eval(t, derivatives);
    return t;
  }
  Gk_Domain principalRange() const override { return Definition::principalRange(); }
  void apply(const KORMMorph<Point>& morph) override { Definition::apply(morph); }
  KORIResult GetBoundingBox(const Gk_Domain& range, KORMBox<Point>& box) const override {
    box = Definition::box(range.isEmpty() ? principalRange() : range);
    return box.isEmpty() ? KORIResult::Failure : KORIResult::Ok;
  }
  Spline bspline(const Gk_Domain& range, double = 0, double* error = nullptr) const override {
    if (error) *error = 0;
    return Definition::bspline(range);
  }
  void traverse(KORMCurveCallback<Point>* visitor) const override { visitor->doCallback(*this); }
  bool isDefined() const override { return Definition::isDefined(); }
};

using KORMLine2D = KORMCurveOf<KORMLineDef2D>;
using KORMLine3D = KORMCurveOf<KORMLineDef3D>;
using KORMEllipse3D = KORMCurveOf<KORMEllipseDef3D>;
using KORMBSCurve2D = KORMCurveOf<KORMBSCurveDef2D>;
using KORMBSCurve3D = KORMCurveOf<KORMBSCurveDef3D>;
using KORMBSCurve3DHandle = Handle<KORMBSCurve3D>;
