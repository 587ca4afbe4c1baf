#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "entities/handles.h"
#include "geometry/surface_tag.h"

namespace kriges {

// A line of a surface along which one of the framework's parameters holds, as a curve in the other, which it shares.
struct SurfaceLine {
  int held = 0;
  double value = 0;
  KORMBaseCurve3DHandle curve;
  Gk_Domain range;  // the curve's
};

// The parameters at which a surface comes nearest a point, and how near.
struct Location {
  KORMPoint2D uv;
  double off = 0;
};

// Where a walk along a curve to a point ends, and how far from the point.
struct WalkEnd {
  double at = 0;
  double off = 0;
};
// Walks from `from` along `curve`, within `range`, to the point on it nearest `point`: a walk in one parameter costs a
// fraction of one on a surface. Unlike the curve's own Newton walk it keeps to `range`, which may be a piece of the
// curve's, and stops after `walk_steps` steps or once a step moves the point by less than `walk_slack`.
WalkEnd walk_to(const KORMBaseCurve3D& curve, const KORMPoint3D& point, double from, const Gk_Domain& range);

// A written surface as the seam tracer sees it: the framework's surface, the map from its parameters to those in which
// a file's curves on the surface run, where those repeat and where the surface shrinks to a point. Not `known` where a
// file's parameters on the surface are not known here, or it cannot need curves in them.
class TracedSurface {
 public:
  TracedSurface() = default;
  TracedSurface(const iges_surfaceHandle& written, bool every_loop);

  bool known() const { return surface_ != nullptr; }
  // Whether the surface closes on itself or shrinks to a point along a side.
  bool closes() const { return surface_ && (!poles_.empty() || ranges_[0].isPeriodic() || ranges_[1].isPeriodic()); }
  // Whether a receiver finds the surface's seams and poles only by inverting onto it: a B-spline surface, a surface of
  // revolution of a curve that is neither straight nor a circular arc, or an offset of one.
  bool free_form() const { return free_form_; }

  const Gk_BaseSurface3& surface() const { return *surface_; }
  const IGES_SurfaceTag& tag() const { return *tag_; }
  // From the framework's parameters to the file's.
  const Gk_BiLinMap& to_iges() const { return to_iges_; }
  // Periodic along a parameter that closes in the file, its ends on the file's seam; else the file's bounds.
  const Gk_Domain& range(int direction) const { return ranges_[direction]; }
  // How far along each of the framework's parameters the surface repeats itself; 0 where it does not.
  double repeat(int direction) const { return repeats_[direction]; }

  // The parameters of a point: where a walk from `near`, or on a B-spline surface from its control point nearest the
  // point, reaches it on the surface, that walk's end, which costs far less than the search of the whole surface that
  // finds them otherwise.
  KORMPoint2D invert(const KORMPoint3D& point, const std::optional<KORMPoint2D>& near) const;
  // As invert, with how far the surface there lies from the point.
  Location locate(const KORMPoint3D& point, const std::optional<KORMPoint2D>& near) const;
  // The line through `uv` along which one parameter holds, where `direction` keeps that parameter, on a B-spline
  // surface, whose lines are exact curves in its own parameters; none elsewhere.
  std::optional<SurfaceLine> line_along(const KORMPoint2D& uv, const KORMPoint2D& direction) const;
  // The parameters of a point on `line`, walked to from `near`, and its distance from there; none where the walk does
  // not reach it within the slack of a point on the surface.
  std::optional<std::pair<KORMPoint2D, double>> invert_on(const SurfaceLine& line, const KORMPoint3D& point,
                                                          const KORMPoint2D& near) const;
  // The point of `line` at `at` of its free parameter, or at a whole period from it, as the line's curve has it.
  KORMPoint3D on(const SurfaceLine& line, double at) const;
  // `uv` where the surface there meets `point`, which spares an inversion.
  std::optional<KORMPoint2D> meets(const KORMPoint3D& point, const std::optional<KORMPoint2D>& uv) const;
  // How fast the parameters run at `uv` along a curve on the surface that moves there at `velocity`.
  KORMPoint2D pace(const KORMPoint2D& uv, const KORMPoint3D& velocity) const;
  bool has_poles() const { return !poles_.empty(); }
  const Gk_SurfacePole* pole_at(const KORMPoint3D& point) const;
  bool on_seam(double parameter, int direction) const;
  // False where no point of the surface whose parameters lie `on_seam` comes near `point`: on a B-spline surface, where
  // it lies well outside the box of the control points that shape the surface along each seam. True elsewhere.
  bool may_lie_on_seam(const KORMPoint3D& point) const;
  // Whether the framework's parameters `uv` lie within the surface's range.
  bool within_range(const KORMPoint2D& uv) const;
  // `uv` moved by whole periods next to `reference`.
  KORMPoint2D next_to(KORMPoint2D uv, const KORMPoint2D& reference) const;
  // Where along each of the framework's parameters a B-spline surface is made of patches, within one period: a curve
  // across such a line may turn more sharply there in the parameters than elsewhere.
  const std::vector<double>& knot_lines(int direction) const { return knot_lines_[direction]; }

 private:
  IGES_SurfaceTagHandle tag_;
  Gk_BaseSurface3Handle surface_;
  Gk_BiLinMap to_iges_;
  std::array<Gk_Domain, 2> ranges_;
  std::array<double, 2> repeats_{};
  bool free_form_ = false;
  KORMDynamicArray<Gk_SurfacePole> poles_;
  std::array<std::vector<double>, 2> knot_lines_;
};

// The value of `parameter` moved by whole periods next to `reference`.
double next_to(double parameter, double reference, double period);

}  // namespace kriges
