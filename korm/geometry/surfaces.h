#pragma once

#include <memory>
#include <utility>

#include "korm/geometry/base_surface.h"
#include "korm/geometry/curves.h"

class Gk_SweptSurface3Def;

namespace korm {
class Profile;
template <class Parameter>
struct Nearest;
}  // namespace korm

// The definitions of the surfaces are values, and a default-made one is not defined. The surfaces over them follow
// below. docs/host-geometry.md gives each one's formula, ranges and poles.

// O + u X + v Y; the axes need be neither of unit length nor at right angles.
class KORM_API Gk_Plane3Def {
 public:
  Gk_Plane3Def() = default;
  Gk_Plane3Def(const KORMPoint3D& origin, const KORMPoint3D& u_axis, const KORMPoint3D& v_axis) noexcept
      : origin_(origin), u_axis_(u_axis), v_axis_(v_axis) {}
  // With unit axes of its own choice.
  Gk_Plane3Def(const KORMPoint3D& origin, const KORMPoint3D& normal) noexcept;

  const KORMPoint3D& origin() const noexcept { return origin_; }
  const KORMPoint3D& uAxis() const noexcept { return u_axis_; }
  const KORMPoint3D& vAxis() const noexcept { return v_axis_; }
  KORMPoint3D normal() const noexcept { return u_axis_.VectorProduct(v_axis_).Normalized(); }

  Gk_SurfaceType3::Enum surfaceType() const noexcept { return Gk_SurfaceType3::Plane; }
  bool isDefined() const noexcept { return normal().SquaredLength() > 0; }
  KORMPoint3D eval(const KORMPoint2D& uv, Gk_Flat3* flat = nullptr) const noexcept;
  KORMPoint2D invert(const KORMPoint3D& point) const noexcept;
  Gk_Span span() const noexcept { return {Gk_Domain::unbounded(), Gk_Domain::unbounded()}; }
  void apply(const KORMMorph3D& morph) noexcept;
  KORMDynamicArray<Gk_SurfacePole> getPoles() const { return {}; }
  KORMBaseCurve3DHandle isoCurve(bool constant_v, double value) const;

 private:
  KORMPoint3D origin_, u_axis_, v_axis_;
};

// A cone or a cylinder. It widens against the normal of its base; scale · u is the slant distance, and v the angle.
class KORM_API Gk_Cone3Def {
 public:
  Gk_Cone3Def() = default;
  Gk_Cone3Def(const KORMEllipseDef3D& base, double cosine, double sine, double scale, bool is_cylinder) noexcept
      : base_(base), cosine_(cosine), sine_(is_cylinder ? 0 : sine), scale_(scale), is_cylinder_(is_cylinder) {}

  const KORMEllipseDef3D& base() const noexcept { return base_; }
  // Of the half-angle.
  double cosine() const noexcept { return cosine_; }
  double sine() const noexcept { return sine_; }
  double scale() const noexcept { return scale_; }
  bool isCylinder() const noexcept { return is_cylinder_ || sine_ == 0; }
  // Of a cylinder, the centre of its base.
  KORMPoint3D getApex() const noexcept;

  Gk_SurfaceType3::Enum surfaceType() const noexcept {
    return is_cylinder_ ? Gk_SurfaceType3::Cylinder : Gk_SurfaceType3::Cone;
  }
  bool isDefined() const noexcept { return base_.isDefined() && scale_ != 0; }
  KORMPoint3D eval(const KORMPoint2D& uv, Gk_Flat3* flat = nullptr) const noexcept;
  KORMPoint2D invert(const KORMPoint3D& point) const noexcept;
  Gk_Span span() const noexcept { return {Gk_Domain::unbounded(), Gk_Domain::fullTurn()}; }
  void apply(const KORMMorph3D& morph) noexcept;
  KORMDynamicArray<Gk_SurfacePole> getPoles() const;
  KORMBaseCurve3DHandle isoCurve(bool constant_v, double value) const;
  // Exactly, over a finite stretch `along` the generators and the whole turn: straight in u, the spline of an ellipse
  // in v, so that v stays as near the angle as the base's spline keeps its own.
  KORMBSplineNetDef3D net(const Gk_Domain& along) const;
  // A cylinder is its base swept back up its generators: the surface at `fromSwept` of the swept one's parameters,
  // the angle first, with the same normal. Neither is defined for a cone.
  Gk_SweptSurface3Def swept() const;
  static constexpr Gk_BiLinMap fromSwept() noexcept {
    return {Gk_LinMapExt(Gk_LinMap(-1, 0), false), Gk_LinMapExt(Gk_LinMap(1, 0), true)};
  }

 private:
  KORMEllipseDef3D base_;
  double cosine_ = 1, sine_ = 0, scale_ = 1;
  bool is_cylinder_ = false;
};

// O + cos v (A cos u + B sin u) + C sin v.
class KORM_API Gk_Ellipsoid3Def {
 public:
  Gk_Ellipsoid3Def() = default;
  Gk_Ellipsoid3Def(const KORMPoint3D& center, const KORMPoint3D& a, const KORMPoint3D& b, const KORMPoint3D& c) noexcept
      : equator_(center, a, b), polar_axis_(c) {}

  const KORMPoint3D& center() const noexcept { return equator_.center(); }
  const KORMEllipseDef3D& equator() const noexcept { return equator_; }
  const KORMPoint3D& polarAxis() const noexcept { return polar_axis_; }
  // Its three axes at right angles and of one length, the polar one along the equator's normal, within the tolerance
  // of `KORMEllipseDef3D::isCircle`: a sphere's frame is that of its equator.
  bool isSphere() const noexcept;

  Gk_SurfaceType3::Enum surfaceType() const noexcept { return Gk_SurfaceType3::Sphere; }
  bool isDefined() const noexcept { return equator_.normal() * polar_axis_ != 0; }
  KORMPoint3D eval(const KORMPoint2D& uv, Gk_Flat3* flat = nullptr) const noexcept;
  KORMPoint2D invert(const KORMPoint3D& point) const noexcept;
  Gk_Span span() const noexcept { return {Gk_Domain::fullTurn(), Gk_Domain(-korm::half_pi, korm::half_pi)}; }
  void apply(const KORMMorph3D& morph) noexcept;
  KORMDynamicArray<Gk_SurfacePole> getPoles() const;
  KORMBaseCurve3DHandle isoCurve(bool constant_v, double value) const;
  // Exactly, as one net over its own ranges: its equator's spline in u times that of a half meridian in v, so that
  // both parameters stay as near the angles as an ellipse's spline keeps its own.
  KORMBSplineNetDef3D net() const;

 private:
  KORMEllipseDef3D equator_;
  KORMPoint3D polar_axis_;
};

// u is the angle about the axis, v that about the tube.
class KORM_API Gk_Torus3Def {
 public:
  // A tube that reaches the axis leaves an outer surface, the apple, and an inner one, the lemon.
  enum Type { Ring = 0, Lemon = 1, Apple = 2 };

  Gk_Torus3Def() = default;
  Gk_Torus3Def(const KORMPoint3D& center, const KORMPoint3D& axis, const KORMPoint3D& major_vector, double minor_radius,
               bool outer) noexcept;

  // The circle of the major radius.
  KORMEllipseDef3D base() const noexcept { return {center_, x_ * major_radius_, y_ * major_radius_}; }
  const KORMPoint3D& center() const noexcept { return center_; }
  // Unit vectors.
  const KORMPoint3D& axis() const noexcept { return z_; }
  const KORMPoint3D& reference() const noexcept { return x_; }
  double majorRadius() const noexcept { return major_radius_; }
  double minorRadius() const noexcept { return minor_radius_; }
  Type type() const noexcept { return major_radius_ > minor_radius_ ? Ring : outer_ ? Apple : Lemon; }

  Gk_SurfaceType3::Enum surfaceType() const noexcept { return Gk_SurfaceType3::Torus; }
  bool isDefined() const noexcept { return y_.SquaredLength() > 0 && minor_radius_ > 0; }
  KORMPoint3D eval(const KORMPoint2D& uv, Gk_Flat3* flat = nullptr) const noexcept;
  KORMPoint2D invert(const KORMPoint3D& point) const noexcept;
  Gk_Span span() const noexcept;
  void apply(const KORMMorph3D& morph) noexcept;
  KORMDynamicArray<Gk_SurfacePole> getPoles() const;
  KORMBaseCurve3DHandle isoCurve(bool constant_v, double value) const;

 private:
  double tubeDistance() const noexcept { return type() == Lemon ? -major_radius_ : major_radius_; }

  KORMPoint3D center_, x_, y_, z_;
  double major_radius_ = 0, minor_radius_ = 0;
  bool outer_ = true;
};

// The curve at u, turned by v about the axis.
class KORM_API Gk_SpunSurface3Def {
 public:
  Gk_SpunSurface3Def() = default;
  // An empty domain stands for the curve's principal range.
  Gk_SpunSurface3Def(KORMBaseCurve3DHandle curve, const KORMPoint3D& root, const KORMPoint3D& direction,
                     const KORMPoint3D& x_axis, const Gk_Domain& domain = {}) noexcept
      : curve_(std::move(curve)), axis_(root, direction), x_axis_(x_axis), domain_(domain) {}

  const KORMBaseCurve3DHandle& spinCurve() const noexcept { return curve_; }
  Gk_Domain getSpinCurveDomain() const;
  const KORMLineDef3D& axis() const noexcept { return axis_; }
  const KORMPoint3D& GetXAxisDirection() const noexcept { return x_axis_; }

  Gk_SurfaceType3::Enum surfaceType() const noexcept { return Gk_SurfaceType3::Spun; }
  bool isDefined() const { return curve_ && curve_->isDefined() && axis_.isDefined(); }
  KORMPoint3D eval(const KORMPoint2D& uv, Gk_Flat3* flat = nullptr) const;
  KORMPoint2D invert(const KORMPoint3D& point) const;
  Gk_Span span() const { return {getSpinCurveDomain(), Gk_Domain::fullTurn()}; }
  void apply(const KORMMorph3D& morph);
  KORMDynamicArray<Gk_SurfacePole> getPoles() const;
  KORMBaseCurve3DHandle isoCurve(bool constant_v, double value) const;

 private:
  KORMBaseCurve3DHandle curve_;
  KORMLineDef3D axis_;
  KORMPoint3D x_axis_;
  Gk_Domain domain_;
  mutable std::shared_ptr<const korm::Profile> profile_;  // from the first inversion on
};

// C(u) + v D.
class KORM_API Gk_SweptSurface3Def {
 public:
  Gk_SweptSurface3Def() = default;
  Gk_SweptSurface3Def(KORMBaseCurve3DHandle curve, const KORMPoint3D& direction) noexcept
      : curve_(std::move(curve)), direction_(direction) {}

  const KORMBaseCurve3DHandle& curve() const noexcept { return curve_; }
  const KORMPoint3D& direction() const noexcept { return direction_; }

  Gk_SurfaceType3::Enum surfaceType() const noexcept { return Gk_SurfaceType3::Swept; }
  bool isDefined() const { return curve_ && curve_->isDefined() && direction_.SquaredLength() > 0; }
  KORMPoint3D eval(const KORMPoint2D& uv, Gk_Flat3* flat = nullptr) const;
  KORMPoint2D invert(const KORMPoint3D& point) const;
  Gk_Span span() const { return {curve_ ? curve_->principalRange() : Gk_Domain(), Gk_Domain::unbounded()}; }
  void apply(const KORMMorph3D& morph);
  KORMDynamicArray<Gk_SurfacePole> getPoles() const { return {}; }
  KORMBaseCurve3DHandle isoCurve(bool constant_v, double value) const;

 private:
  KORMBaseCurve3DHandle curve_;
  KORMPoint3D direction_;
  mutable std::shared_ptr<const korm::Profile> profile_;  // from the first inversion on
};

// The base surface moved along its normal. Evaluation gives no second derivatives.
class KORM_API Gk_OffsetSurface3Def {
 public:
  Gk_OffsetSurface3Def() = default;
  Gk_OffsetSurface3Def(Gk_BaseSurface3Handle base, double distance) noexcept;

  const Gk_BaseSurface3Handle& baseSurface() const noexcept { return base_; }
  double distance() const noexcept { return distance_; }

  Gk_SurfaceType3::Enum surfaceType() const noexcept { return Gk_SurfaceType3::Offset; }
  bool isDefined() const { return root_ && root_->isDefined(); }
  KORMPoint3D eval(const KORMPoint2D& uv, Gk_Flat3* flat = nullptr) const;
  KORMPoint2D invert(const KORMPoint3D& point) const;
  Gk_Span span() const { return root_ ? root_->GetSpan() : Gk_Span(); }
  void apply(const KORMMorph3D& morph);
  KORMDynamicArray<Gk_SurfacePole> getPoles() const;

 private:
  // Whether the offset turns back on itself somewhere, which it does where the distance passes a radius of curvature.
  bool folds() const;
  template <class Evaluate>
  void descend_from_grid(Evaluate& evaluate, const KORMPoint3D& point, korm::Nearest<KORMPoint2D>& nearest) const;

  Gk_BaseSurface3Handle base_;
  double distance_ = 0;
  // An offset of an offset is one offset of the surface under them all.
  Gk_BaseSurface3Handle root_;
  double root_distance_ = 0;
  mutable int folds_ = -1;  // unknown until the first inversion that needs it
};

// A rational B-spline surface. A parameter outside the domain wraps where it is periodic, and else stops at the side.
class KORM_API Gk_BSSurface3Def {
 public:
  Gk_BSSurface3Def() = default;
  Gk_BSSurface3Def(KORMBSplineNetDef3D net) noexcept : net_(std::move(net)), defined_(net_.isDefined()) {}

  const KORMBSplineNetDef3D& getData() const noexcept { return net_; }

  Gk_SurfaceType3::Enum surfaceType() const noexcept { return Gk_SurfaceType3::BSpline; }
  bool isDefined() const noexcept { return defined_; }
  KORMPoint3D eval(const KORMPoint2D& uv, Gk_Flat3* flat = nullptr) const noexcept;
  KORMPoint2D invert(const KORMPoint3D& point) const;
  Gk_Span span() const noexcept { return net_.span(); }
  void apply(const KORMMorph3D& morph) noexcept;
  KORMDynamicArray<Gk_SurfacePole> getPoles() const;
  KORMBaseCurve3DHandle isoCurve(bool constant_v, double value) const;

 private:
  class PatchIndex;

  KORMBSplineNetDef3D net_;
  bool defined_ = false;
  mutable std::shared_ptr<const PatchIndex> patches_;  // from the first inversion on
};

// The counted surface over a definition. It is made from one, or from the arguments of one.
template <class Definition>
class Gk_SurfaceOf final : public Gk_BaseSurface3, public Definition {
 public:
  using Definition::Definition;
  using Gk_BaseSurface3::normal;
  explicit Gk_SurfaceOf(Definition definition) noexcept : Definition(std::move(definition)) {}

  const Definition& definition() const noexcept { return *this; }

  Gk_SurfaceType3::Enum GetGkSurfaceType3() const override { return Definition::surfaceType(); }
  KORMPoint3D eval(const KORMPoint2D& uv, Gk_Flat3* flat = nullptr) const override {
    return Definition::eval(uv, flat);
  }
  KORMPoint2D invert(const KORMPoint3D& point, Gk_Flat3* flat = nullptr) const override {
    const KORMPoint2D uv = Definition::invert(point);
    if (flat) Definition::eval(uv, flat);
    return uv;
  }
  Gk_Domain uPrincipalRange() const override { return Definition::span().u(); }
  Gk_Domain vPrincipalRange() const override { return Definition::span().v(); }
  void apply(const KORMMorph3D& morph) override { Definition::apply(morph); }
  void traverse(Gk_SurfaceCallback3* visitor) const override { visitor->doCallback(definition(), true); }
  KORMDynamicArray<Gk_SurfacePole> getPoles() const override { return Definition::getPoles(); }
  bool isDefined() const override { return Definition::isDefined(); }
  KORMBaseCurve3DHandle isoCurve(bool constant_v, double value, const Gk_Domain& range) const override {
    if constexpr (std::is_same_v<Definition, Gk_OffsetSurface3Def>)
      return Gk_BaseSurface3::isoCurve(constant_v, value, range);
    else
      return Definition::isoCurve(constant_v, value);
  }
};

using Gk_Plane3 = Gk_SurfaceOf<Gk_Plane3Def>;
using Gk_Cone3 = Gk_SurfaceOf<Gk_Cone3Def>;
using Gk_Ellipsoid3 = Gk_SurfaceOf<Gk_Ellipsoid3Def>;
using Gk_Torus3 = Gk_SurfaceOf<Gk_Torus3Def>;
using Gk_SpunSurface3 = Gk_SurfaceOf<Gk_SpunSurface3Def>;
using Gk_SweptSurface3 = Gk_SurfaceOf<Gk_SweptSurface3Def>;
using Gk_OffsetSurface3 = Gk_SurfaceOf<Gk_OffsetSurface3Def>;
using Gk_BSSurface3 = Gk_SurfaceOf<Gk_BSSurface3Def>;
using Gk_SpunSurface3Handle = Handle<Gk_SpunSurface3>;
