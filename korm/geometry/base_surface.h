#pragma once

#include <memory>
#include <utility>

#include "korm/base/array.h"
#include "korm/geometry/base_curve.h"
#include "korm/geometry/bspline_net.h"

class Gk_BSSurface3Def;
class Gk_Cone3Def;
class Gk_Ellipsoid3Def;
class Gk_OffsetSurface3Def;
class Gk_Plane3Def;
class Gk_SpunSurface3Def;
class Gk_SweptSurface3Def;
class Gk_Torus3Def;
// A kind of surface that other hosts have.
class KORMConstRadiusRBBlendDef;

struct Gk_SurfaceType3 {
  enum Enum { Unknown = 0, Plane, Cylinder, Cone, Sphere, Torus = 6, Spun, Offset, Swept, BSpline };
};

// A surface's point and its derivatives there.
struct Gk_Flat3 {
  // How many orders of derivatives are wanted; an evaluation may leave the others as they are.
  explicit Gk_Flat3(int wanted_order = 1) noexcept : order(wanted_order) {}
  Gk_Flat3(const KORMPoint3D& point, const KORMPoint3D& along_u, const KORMPoint3D& along_v) noexcept
      : location(point), du(along_u), dv(along_v) {}

  // Of unit length; zero at a pole, where Gk_BaseSurface3::normal still has an answer.
  KORMPoint3D normal() const noexcept { return (flipped ? dv.VectorProduct(du) : du.VectorProduct(dv)).Normalized(); }

  KORMPoint3D location, du, dv, duu, duv, dvv;
  int order = 1;
  bool flipped = false;
};

// A line of constant u or v that is a single point in space.
struct Gk_SurfacePole {
  KORMPoint3D point;
  KORMPoint2D first, last;  // the ends of the line
  bool constant_v = false;
};

// How close the B-spline form of a surface should come, and how close it came.
struct Gk_ApproxInfo {
  double tolerance = Gk_Def::FuzzSnap;
};
struct Gk_SurfApproxInfo : KORMReferenceCount {
  double error = 0;
};
using Gk_SurfApproxInfoHandle = Handle<Gk_SurfApproxInfo>;

// A visitor of surfaces. By the time it is called back, its map leads from the definition's parameters to those of the
// surface that was traversed, and its sense is false when that surface is not forward.
class KORM_API Gk_SurfaceCallback3 {
 public:
  Gk_SurfaceCallback3() = default;
  explicit Gk_SurfaceCallback3(const Gk_Span& span) noexcept : span_(span) {}
  virtual ~Gk_SurfaceCallback3() = default;

  virtual void doCallback(const KORMConstRadiusRBBlendDef&, bool) { doDefaultCallback(); }
  virtual void doCallback(const Gk_OffsetSurface3Def&, bool) { doDefaultCallback(); }
  virtual void doCallback(const Gk_SweptSurface3Def&, bool) { doDefaultCallback(); }
  virtual void doCallback(const Gk_SpunSurface3Def&, bool) { doDefaultCallback(); }
  virtual void doCallback(const Gk_Torus3Def&, bool) { doDefaultCallback(); }
  virtual void doCallback(const Gk_Cone3Def&, bool) { doDefaultCallback(); }
  virtual void doCallback(const Gk_Ellipsoid3Def&, bool) { doDefaultCallback(); }
  virtual void doCallback(const Gk_BSSurface3Def&, bool) { doDefaultCallback(); }
  virtual void doCallback(const Gk_Plane3Def&, bool) { doDefaultCallback(); }
  virtual void doDefaultCallback() {}

  Gk_BiLinMap& paramMap() noexcept { return map_; }
  const Gk_BiLinMap& paramMap() const noexcept { return map_; }
  bool sameSense() const noexcept { return same_sense_; }
  void toggleSense() noexcept { same_sense_ = !same_sense_; }
  // The part of the surface that the visitor is after.
  const Gk_Span& span() const noexcept { return span_; }

 private:
  Gk_BiLinMap map_;
  Gk_Span span_;
  bool same_sense_ = true;
};

// A surface. The operations that are not pure work through those that are.
class KORM_API Gk_BaseSurface3 : public KORMPersistent {
 public:
  using PersistentRoot = Gk_BaseSurface3;
  static constexpr Kind persistent_kind = Kind::Surface;

  Gk_BaseSurface3() noexcept : KORMPersistent(persistent_kind) {}
  virtual Gk_SurfaceType3::Enum GetGkSurfaceType3() const = 0;
  virtual KORMPoint3D eval(const KORMPoint2D& uv, Gk_Flat3* flat = nullptr) const = 0;
  // The parameters of the nearest point within the principal ranges.
  virtual KORMPoint2D invert(const KORMPoint3D& point, Gk_Flat3* flat = nullptr) const = 0;
  virtual Gk_Domain uPrincipalRange() const = 0;
  virtual Gk_Domain vPrincipalRange() const = 0;
  virtual void apply(const KORMMorph3D& morph) = 0;
  // Calls the visitor back with the surface's definition.
  virtual void traverse(Gk_SurfaceCallback3* visitor) const = 0;
  virtual KORMDynamicArray<Gk_SurfacePole> getPoles() const = 0;

  virtual bool isDefined() const;
  virtual bool isAnalytic() const;
  // The normal is Su × Sv, not its opposite.
  virtual bool IsRightHandedUV() const { return true; }
  // A surface of its own over a copy of the definition; empty for a surface without one.
  virtual Gk_BaseSurface3Handle clone() const;
  // The parameters of the nearest point in the neighbourhood of `guess`.
  virtual KORMPoint2D invertNewton(const KORMPoint3D& point, const KORMPoint2D& guess, Gk_Flat3* flat = nullptr) const;
  virtual KORMPoint3D snapToPoint(const KORMPoint3D& point) const { return KORMSnapper3D().snap(*this, point); }
  virtual std::unique_ptr<KORMSnapper3D> getSnapper() const { return std::make_unique<KORMSnapper3D>(); }
  // The principal ranges, which hold every face that the surface can carry.
  virtual Gk_Span GetSpan() const { return {uPrincipalRange(), vPrincipalRange()}; }
  // The part over a finite span, with the same parameters: exact for a B-spline surface, else interpolated.
  virtual KORMBSplineNetDef3D bspline(const Gk_Span& span, const Gk_ApproxInfo* wanted = nullptr,
                                      Gk_SurfApproxInfoHandle* reached = nullptr) const;
  // Replaces `box` by one that holds the part over a finite span.
  virtual KORIResult GetBoundingBox(const Gk_Span& span, KORMBox3D& box) const;
  // The curve on which v (or else u) is `value`, in the other parameter; it is good at least over `range`.
  virtual KORMBaseCurve3DHandle isoCurve(bool constant_v, double value, const Gk_Domain& range) const;
  virtual void dump(KORMStreamFormatter& out) const;

  // Of unit length; at a pole, its limit from inside the principal ranges.
  KORMPoint3D normal(const KORMPoint2D& uv) const;
};

// A base surface under a parameter map m: S(uv) = base(m⁻¹(uv)). When it is not forward only its normal is flipped.
class KORM_API Gk_Surface3 final : public Gk_BaseSurface3 {
 public:
  Gk_Surface3(Gk_BaseSurface3Handle base, bool forward, const Gk_BiLinMap& map) noexcept
      : base_(std::move(base)), map_(map), forward_(forward) {}
  // Empty for an empty base.
  static Gk_Surface3Handle Create(Gk_BaseSurface3Handle base, bool forward = true, const Gk_BiLinMap& map = {});

  const Gk_BaseSurface3Handle& getBase() const noexcept { return base_; }
  const Gk_BiLinMap& getMap() const noexcept { return map_; }
  bool isForward() const noexcept { return forward_; }

  Gk_SurfaceType3::Enum GetGkSurfaceType3() const override { return base_->GetGkSurfaceType3(); }
  KORMPoint3D eval(const KORMPoint2D& uv, Gk_Flat3* flat = nullptr) const override;
  KORMPoint2D invert(const KORMPoint3D& point, Gk_Flat3* flat = nullptr) const override;
  Gk_Domain uPrincipalRange() const override { return GetSpan().u(); }
  Gk_Domain vPrincipalRange() const override { return GetSpan().v(); }
  void apply(const KORMMorph3D& morph) override { base_->apply(morph); }
  void traverse(Gk_SurfaceCallback3* visitor) const override;
  KORMDynamicArray<Gk_SurfacePole> getPoles() const override;
  bool IsRightHandedUV() const override { return forward_ == map_.isForward(); }
  Gk_Span GetSpan() const override;

 private:
  Gk_BaseSurface3Handle base_;
  Gk_BiLinMap map_;
  bool forward_;
};
