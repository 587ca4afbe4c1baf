#pragma once

#include "core/export.h"
#include "korm/base/array.h"
#include "korm/geometry/surfaces.h"

// Finds where the generatrix of a surface of revolution meets the axis, and cuts a span of the surface there.
// Let the surface's spin curve traverse it, then read the spans.
class KRIGES_API Gk_SpunSurface3Sanity : public KORMCurveCallback3D {
 public:
  // `point` lies on the side of the axis that the first span is to cover.
  Gk_SpunSurface3Sanity(Gk_SpunSurface3Handle surface, const Gk_Span& span, const KORMPoint3D& point);

  using KORMCurveCallback3D::doCallback;
  void doCallback(const KORMBSCurveDef3D& curve) override;
  void doCallback(const KORMEllipseDef3D& ellipse) override;
  void doCallback(const KORMLineDef3D& line) override;

  // The span as given while the generatrix does not meet the axis.
  Gk_Span getFirstSpan() const noexcept { return first_; }
  Gk_Span getSecondSpan() const noexcept { return second_; }
  KORMDynamicArray<Gk_Span> getSpans() const { return spans_; }
  // The first and the last of a spline's crossings are the same point.
  bool isClosedOnAxis() const noexcept { return closed_on_axis_; }

 private:
  Gk_SpunSurface3Handle surface_;
  KORMPoint3D reference_;  // on the generatrix
  Gk_Span first_, second_;
  KORMDynamicArray<Gk_Span> spans_;
  bool closed_on_axis_ = false;
};
