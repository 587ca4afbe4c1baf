#pragma once

#include <cstdint>
#include <utility>

#include "korm/base/array.h"
#include "korm/base/export.h"
#include "korm/base/interval.h"
#include "korm/geometry/boundary.h"
#include "korm/geometry/handles.h"

// The kernel's view of a body without topology: an envelope of regions, each a surface bounded by contours. Each class
// has its destructor in the library, which then holds its virtual table, as a Windows library must.

// One piece of a contour. Both its curves run from its start to its end over its domain; either may be missing.
class KORM_API Gk_Jordon final : public Gk_Arc3 {
 public:
  // The maker's `user` pointer is not kept: nothing asks for it.
  Gk_Jordon(KORMCurve3DHandle curve, const Gk_Domain& domain, const KORMPoint3D& start, const KORMPoint3D& end,
            Gk_Surface3Handle surface, KORMCurve2DHandle pcurve, void* /*user*/ = nullptr) noexcept
      : Gk_Arc3(std::move(curve), domain),
        start_(start),
        end_(end),
        surface_(std::move(surface)),
        pcurve_(std::move(pcurve)) {}
  ~Gk_Jordon() override;

  const KORMPoint3D& startPoint() const noexcept { return start_; }
  const KORMPoint3D& endPoint() const noexcept { return end_; }
  const Gk_Surface3Handle& getSurface() const noexcept { return surface_; }
  const KORMCurve2DHandle& getPCurve() const noexcept { return pcurve_; }

 private:
  KORMPoint3D start_, end_;
  Gk_Surface3Handle surface_;
  KORMCurve2DHandle pcurve_;
};
using Gk_JordonHandle = Handle<Gk_Jordon>;

class KORM_API Gk_Contour : public KORMReferenceCount {
 public:
  ~Gk_Contour() override;
  virtual KORMDynamicArray<Gk_JordonHandle> getJordonList() const = 0;
  // Whether the contour is known to be the outer one.
  virtual bool getContourFlag() const = 0;
};
using Gk_ContourHandle = Handle<Gk_Contour>;

class KORM_API Gk_Region : public KORMReferenceCount {
 public:
  ~Gk_Region() override;
  virtual KORMDynamicArray<Gk_ContourHandle> getContourList() const = 0;
  virtual Gk_Span getSpan() const = 0;
  virtual Gk_Surface3Handle getSurface() const = 0;

  // The native object of the source item that the region was made from; 0 when not known.
  std::uint64_t getProgenitorId() const noexcept { return progenitor_; }
  void setProgenitorId(std::uint64_t progenitor) noexcept { progenitor_ = progenitor; }

 private:
  std::uint64_t progenitor_ = 0;
};
using Gk_RegionHandle = Handle<Gk_Region>;

class KORM_API Gk_Envelope : public KORMReferenceCount {
 public:
  ~Gk_Envelope() override;
  virtual KORMDynamicArray<Gk_RegionHandle> getRegionList() const = 0;
};
using Gk_EnvelopeHandle = Handle<Gk_Envelope>;
