#pragma once

#include <utility>

#include "core/pooled.h"
#include "geometry/curve_tag.h"
#include "geometry/pcurve_tag.h"
#include "geometry/surface_tag.h"

// The views let a tag stand where the framework wants geometry of its own. They hold the tag and copy nothing, so a
// change of the tag shows at once. Only `traverse` may be asked of a view without a tag.

namespace kriges {

template <class Tag, class Point>
class CurveView : public KORMBaseCurve<Point> {
  using Base = KORMBaseCurve<Point>;

 public:
  using Base::bspline;
  using typename Base::Derivatives, typename Base::Spline;

  explicit CurveView(const KORMSequenceBaseCurveHandle& tag) : tag_(Tag::getTagPointer(tag)) {}

  Point eval(double t, Derivatives* derivatives = nullptr) const override { return tag_->eval(t, derivatives); }
  double invert(const Point& point, Derivatives* derivatives = nullptr) const override {
    return tag_->invert(point, derivatives);
  }
  double length(const Gk_Domain& range) const override { return tag_->length(range); }
  double period() const { return tag_->period(); }
  Gk_Domain principalRange() const override { return tag_->principalRange(); }
  KORIResult GetBoundingBox(const Gk_Domain& range, KORMBox<Point>& box) const override {
    return tag_->GetBoundingBox(range, box);
  }
  Spline bspline(const Gk_Domain& range, double = 0, double* = nullptr) const override { return tag_->bspline(range); }
  void traverse(KORMCurveCallback<Point>* visitor) const override {
    if (tag_) tag_->traverse(visitor);
  }
  void dump(KORMStreamFormatter&) const override {}

 protected:
  Handle<Tag> tag_;
};

}  // namespace kriges

class KRIGES_API IGES_BaseCurve final : public kriges::CurveView<IGES_CurveTag, KORMPoint3D>,
                                        public kriges::Pooled<IGES_BaseCurve> {
 public:
  using CurveView::CurveView;

  KORMCurveType GetKORMCurveType() const override { return tag_->typeId(); }
  bool GetParamScale(double& scale) const override { return tag_->GetParamScale(scale); }
  // Refused with an assertion: the geometry belongs to the tag.
  void apply(const KORMMorph<KORMPoint3D>&) override;
  Handle<IGES_BaseCurve> copy() const { return make_handle<IGES_BaseCurve>(tag_->copy()); }
};

class KRIGES_API IGES_BasePCurve final : public kriges::CurveView<IGES_PCurveTag, KORMPoint2D> {
 public:
  using CurveView::CurveView;

  // Refused with an assertion: the geometry belongs to the tag.
  void apply(const KORMMorph<KORMPoint2D>&) override;
  Handle<IGES_BasePCurve> copy() const { return make_handle<IGES_BasePCurve>(tag_->copy()); }
};

class KRIGES_API IGES_BaseSurface final : public Gk_BaseSurface3 {
 public:
  explicit IGES_BaseSurface(IGES_SurfaceTagHandle tag) : tag_(std::move(tag)) {}

  Gk_SurfaceType3::Enum GetGkSurfaceType3() const override { return tag_->GetGkSurfaceType3(); }
  bool isAnalytic() const override { return tag_->isAnalytic(); }
  KORMPoint3D eval(const KORMPoint2D& uv, Gk_Flat3* flat = nullptr) const override { return tag_->eval(uv, flat); }
  KORMPoint2D invert(const KORMPoint3D& point, Gk_Flat3* flat = nullptr) const override {
    return tag_->invert(point, flat);
  }
  Gk_Domain uPrincipalRange() const override { return tag_->uPrincipalRange(); }
  Gk_Domain vPrincipalRange() const override { return tag_->vPrincipalRange(); }
  KORMDynamicArray<Gk_SurfacePole> getPoles() const override { return tag_->getPoles(); }
  // The tag's, from the surface that it holds: a tag without one has neither a net nor a box.
  KORMBSplineNetDef3D bspline(const Gk_Span& span, const Gk_ApproxInfo* wanted = nullptr,
                              Gk_SurfApproxInfoHandle* reached = nullptr) const override {
    return tag_->bspline(span, wanted, reached);
  }
  KORIResult GetBoundingBox(const Gk_Span& span, KORMBox3D& box) const override {
    return tag_->GetBoundingBox(span, box);
  }
  // The framework's own operations find iso-curves for the view as it evaluates.
  void traverse(Gk_SurfaceCallback3* visitor) const override {
    if (tag_) tag_->traverse(visitor);
  }
  // Has no effect: the geometry belongs to the tag.
  void apply(const KORMMorph3D&) override {}
  // A new view, for the caller to delete, over the tag's copy.
  IGES_BaseSurface* copy() const { return new IGES_BaseSurface(tag_->copy()); }

 private:
  IGES_SurfaceTagHandle tag_;
};

using IGES_BaseSurfaceHandle = Handle<IGES_BaseSurface>;
