#pragma once

// Whether a parameter-space curve, mapped onto its face's surface, runs along an edge. Each side is sampled once, so
// that trying many pairs costs little more than comparing points.

#include <optional>

#include "korm/base/box.h"
#include "korm/base/interval.h"

class IGES_CoedgeTag;
class IGES_CurveTag;
class IGES_EdgeTag;

namespace kriges {

enum class Fit { None, Collapsed, Along, Against };

// Whether a coedge with this sense flag runs the wrong way for the fit.
inline bool contradicts(Fit fit, bool sense) { return fit == (sense ? Fit::Against : Fit::Along); }

// Points of a coedge's parameter-space curve on the surface.
class PCurveTrace {
 public:
  explicit PCurveTrace(const IGES_CoedgeTag& coedge);

  // False without a curve, and for one that leaves the surface's parameter box.
  bool exists() const { return exists_; }
  // The whole curve maps to one point, as at a pole.
  bool is_collapsed() const { return collapsed_; }
  void reverse();

 private:
  friend class EdgeShape;

  KORMPoint3D start_, middle_, end_;
  KORMPoint3D heading_;  // at the middle; known only of a curve whose ends meet
  bool exists_ = false;
  bool closed_ = false;
  bool collapsed_ = false;
};

// An edge's curve and ends. It must not outlive the curve.
class EdgeShape {
 public:
  explicit EdgeShape(const IGES_EdgeTag* edge);

  // False unless the edge has a curve and both its points.
  bool exists() const { return curve_ != nullptr; }
  Fit fit(const PCurveTrace& trace);

 private:
  std::optional<KORMPoint3D> tangent_near(const KORMPoint3D& point);
  std::optional<KORMPoint3D> tangent_near_from_middle(const KORMPoint3D& point) const;

  const IGES_CurveTag* curve_ = nullptr;
  Gk_Domain domain_;
  KORMPoint3D start_, end_;
  std::optional<KORMBox3D> surroundings_;
};

}  // namespace kriges
