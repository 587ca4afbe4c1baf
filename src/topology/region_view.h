#pragma once

#include "core/export.h"
#include "korm/kernel/region.h"
#include "topology/bodies/handles.h"
#include "topology/handles.h"

// A read body seen by the kernel as an envelope of regions, without copying its geometry. Nothing on the reading road
// asks for it; a caller makes it from a body tag, which it keeps alive.

// A loop as the kernel's contour: the pieces of its coedges in loop order.
class KRIGES_API IGES_NativeContour final : public Gk_Contour {
 public:
  explicit IGES_NativeContour(KORMDynamicArray<Gk_JordonHandle> pieces) : pieces_(std::move(pieces)) {}

  KORMDynamicArray<Gk_JordonHandle> getJordonList() const override { return pieces_; }
  // The view does not tell which contour is the outer one.
  bool getContourFlag() const override { return flag_; }

 private:
  bool flag_ = false;
  KORMDynamicArray<Gk_JordonHandle> pieces_;
};

// A face as the kernel's region: its surface bounded by one contour per loop.
class KRIGES_API IGES_NativeRegion final : public Gk_Region {
 public:
  explicit IGES_NativeRegion(IGES_FaceTagHandle face);

  KORMDynamicArray<Gk_ContourHandle> getContourList() const override;
  // The face's parameter box.
  Gk_Span getSpan() const override;
  Gk_Surface3Handle getSurface() const override { return surface_; }

 private:
  Gk_JordonHandle piece_of(IGES_CoedgeTag& coedge) const;

  IGES_FaceTagHandle face_;
  Gk_Surface3Handle surface_;  // empty for a face without coedges
  KORMDynamicArray<KORMDynamicArray<Gk_JordonHandle>> loops_;
};

// A body as the kernel's envelope: one region per face of its solid part.
class KRIGES_API IGES_NativeEnvelope final : public Gk_Envelope {
 public:
  // The body is counted, so that another one made in its place is never taken for it.
  explicit IGES_NativeEnvelope(const IGES_BodyTag* body);

  // New regions at each call.
  KORMDynamicArray<Gk_RegionHandle> getRegionList() const override;

 private:
  Handle<const IGES_BodyTag> body_;
};
