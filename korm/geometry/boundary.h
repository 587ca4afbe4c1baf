#pragma once

#include <utility>

#include "korm/base/array.h"
#include "korm/base/export.h"
#include "korm/base/interval.h"
#include "korm/geometry/handles.h"

// A stretch of a curve.
class KORM_API Gk_Arc3 : public KORMReferenceCount {
 public:
  Gk_Arc3(KORMCurve3DHandle curve, const Gk_Domain& domain) noexcept : curve_(std::move(curve)), domain_(domain) {}

  const KORMCurve3DHandle& getCurve() const noexcept { return curve_; }
  const Gk_Domain& domain() const noexcept { return domain_; }

 private:
  KORMCurve3DHandle curve_;
  Gk_Domain domain_;
};

// The part of a surface over a box of its parameters.
class Gk_BoundedSurface3 {
 public:
  Gk_BoundedSurface3(Gk_BaseSurface3Handle surface, const Gk_Span& span) noexcept
      : surface_(std::move(surface)), span_(span) {}

  const Gk_BaseSurface3Handle& surface() const noexcept { return surface_; }
  const Gk_Span& span() const noexcept { return span_; }

 private:
  Gk_BaseSurface3Handle surface_;
  Gk_Span span_;
};

// The four sides of a bounded surface.
class KORM_API Gk_IsoParametricRect {
 public:
  explicit Gk_IsoParametricRect(Gk_BoundedSurface3 bounded) noexcept : bounded_(std::move(bounded)) {}

  // v low, u high, v high, u low, each running on from the one before, without those that lie on a pole.
  // Empty when the surface is missing or not defined.
  KORMDynamicArray<Gk_Arc3> getBoundary() const;

 private:
  Gk_BoundedSurface3 bounded_;
};
