#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "core/export.h"
#include "entities/handles.h"
#include "geometry/surface_tag.h"
#include "korm/base/hash_map.h"
#include "korm/geometry/base_curve.h"
#include "korm/kernel/brep_walk.h"

namespace kriges {

// The stretch of a model-space curve that a coedge runs along, in the direction of the loop as it is written. A
// stretch without a curve stands for an edge that is a single point, such as a pole.
struct KRIGES_API Stretch {
  KORMCurve3DHandle curve;
  Gk_Domain domain;

  bool is_point() const { return !curve; }
  // The same points the other way.
  Stretch reversed() const;
};
using Stretches = std::vector<Stretch>;

// What the coedges of a source's face run along, each edge's curve made once: a loop that runs along an edge twice, as
// along a seam, runs along one curve both ways, and the tracer samples it once.
class KRIGES_API EdgeCurves {
 public:
  explicit EdgeCurves(const korm::BRepWalk& walk) : walk_(walk) {}
  Stretch stretch_of(const KORMIdentifier& coedge);

 private:
  const korm::BRepWalk& walk_;
  KORMHashMap<KORMIdentifier, KORMBaseCurve3DHandle> curves_;
};

// The straight line between two points of parameter space, as a planar 126 over `domain`.
iges_curveHandle parameter_segment(const KORMPoint2D& from, const KORMPoint2D& to,
                                   const Gk_Domain& domain = Gk_Domain(0, 1));

// Model-space curves alone do not tell a receiver on which side of a seam a loop runs, nor how it crosses a pole:
// both sides of a seam are one curve in space, and a pole is one point. This finds such loops on a written surface,
// and traces their curves in its IGES parameters, each seam on the side that keeps the face to the loop's left.
// With `every_loop` it traces any loop on any surface whose parameters in a file are known, for a user who wants
// parameter-space curves everywhere; a loop that strays from the surface then gets none.
class KRIGES_API SeamTracer {
 public:
  explicit SeamTracer(const iges_surfaceHandle& written, bool every_loop = false);

  // Whether `trace` may answer curves for a loop that needs none.
  bool traces_every_loop() const { return every_loop_ && surface_; }
  // Whether any loop on the surface can need or get traced curves; where not, its loops need not be described.
  bool may_trace() const { return traces_every_loop() || closes(); }

  // Whether model-space curves alone leave open on which side of a seam the loop runs.
  bool needs_parameters(const Stretches& loop) const;
  // One planar 126 for each stretch, in order; a point stretch gets the line that joins its neighbours. Empty when
  // the surface or a curve cannot be traced, and where the traces would jump across a seam or stray from their curves.
  std::vector<iges_curveHandle> trace(const Stretches& loop) const;
  // The maps that may carry a source face's parameters into those in which a file's curves on the written surface
  // run, given the map that the surface's writer answered, from the written surface to the source face.
  std::vector<Gk_BiLinMap> maps_from_source(const Gk_BiLinMap& to_source) const;
  // Whether curves in the file's parameters, one for each stretch, lie on their stretches and within the surface's
  // parameters, and each starts where the one before it ends.
  bool agrees(const Stretches& loop, const std::vector<iges_curveHandle>& curves) const;
  // Where `before` ends at a pole and the traces on either side part, the line along the pole that joins them.
  iges_curveHandle join_at_pole(const Stretch& before, const iges_curveHandle& traced_before,
                                const iges_curveHandle& traced_after) const;

 private:
  // Samples of one stretch at evenly spaced points of its domain, in the framework's parameters, continuous across
  // seams.
  struct Trace {
    std::vector<KORMPoint2D> uv;
    bool on_seam[2] = {false, false};
    bool on_surface = true;   // every sample lies on the surface where the framework finds its parameters
    double farthest_off = 0;  // of a sample from there
    double slack = 0;         // for the curve fitted to it to count as on the stretch
    bool foreseen = false;    // each sample from the third on where the two before it led: straight and even
    bool ends_at_pole = false;
    std::optional<KORMPoint2D> start;  // where the stretch before it ended, from which it was sampled
  };
  static int intervals_of(const Trace& trace) { return static_cast<int>(trace.uv.size()) - 1; }

  // Whether the surface closes on itself or shrinks to a point along a side.
  bool closes() const;
  enum Seam { seam_of_u = 1, seam_of_v = 2 };
  // The seams that a stretch runs along, tried at a few of its points.
  int seams_along(const Stretch& stretch) const;
  // `start` is where the stretch before it ended, which this one most often starts at. Empty where every sample lies
  // at a pole.
  std::optional<Trace> sample(const Stretch& stretch, const std::optional<KORMPoint2D>& start, int intervals) const;
  // Makes `loop` the one sampled, keeping the samples it has where it was the last.
  void start_sampling(const Stretches& loop) const;
  // The trace of stretch `index` of the loop being sampled, and those of the stretches before it, each sampled from
  // where the one before it ended and placed next to it, only as closely as shows most of them to be straight; none
  // for a point.
  const std::optional<Trace>& sampled(std::size_t index) const;
  // Where an earlier stretch of the loop being sampled ran along the same curve the other way, the trace of stretch
  // `index`: those samples backwards.
  std::optional<Trace> run_back(std::size_t index) const;
  // Samples a stretch at evenly spaced points, each next to the one before it across a seam. True where the last two
  // samples foresaw each from the third on, and none lies at a pole: the trace then runs straight and evenly.
  bool sample_evenly(const Stretch& stretch, int intervals, const std::optional<KORMPoint2D>& start, Trace& trace,
                     std::vector<const Gk_SurfacePole*>& poles) const;
  // The parameters of a point: where a walk from `near` reaches it on the surface, that walk's end, which costs far
  // less than the search of the whole surface that finds them otherwise.
  KORMPoint2D invert(const KORMPoint3D& point, const std::optional<KORMPoint2D>& near) const;
  // How fast the parameters run at `uv` along a curve on the surface that moves there at `velocity`.
  KORMPoint2D pace(const KORMPoint2D& uv, const KORMPoint3D& velocity) const;
  // `uv` where the surface there meets `point`, which spares an inversion.
  std::optional<KORMPoint2D> meets(const KORMPoint3D& point, const std::optional<KORMPoint2D>& uv) const;
  // Most traces run evenly: the parameters to which the last two of the evenly spaced samples `before` lead, where the
  // surface there meets `point`.
  std::optional<KORMPoint2D> foreseen(const KORMPoint3D& point, std::span<const KORMPoint2D> before) const;
  // Whether a curve in the file's parameters lies on its stretch and within the surface's parameters, at `intervals`
  // + 1 points spread evenly over its domain, within `slack` or that of a source's own curve.
  bool follows(const Stretch& stretch, const iges_curveHandle& curve, int intervals, double slack) const;
  // Whether the framework's parameters `uv` lie within the surface's range.
  bool within_range(const KORMPoint2D& uv) const;
  // Whether each trace starts where the one before it ends, but for whole periods at a pole.
  bool continuous(const Stretches& loop, const std::vector<std::optional<Trace>>& traces) const;
  bool parts_by_a_period(const Trace& before, const Trace& after) const;
  // Whether the run along a pole from `before` to `after` has the face on its left.
  bool keeps_face_left(const Trace& before, const Trace& after) const;
  const Gk_SurfacePole* pole_at(const KORMPoint3D& point) const;
  bool on_seam(double parameter, int direction) const;
  // Moves the trace by whole periods: into the surface's range, next to `previous` where that leaves a choice, and a
  // trace along a seam to the side where the face lies.
  void place(Trace& trace, const std::optional<KORMPoint2D>& previous) const;
  double seam_side(const Trace& trace, int direction) const;
  // Where the trace of a stretch over `domain` runs at `t`, between its samples.
  KORMPoint2D along(const Trace& trace, const Gk_Domain& domain, double t) const;
  iges_curveHandle fit(const Stretch& stretch, const Trace& trace) const;

  IGES_SurfaceTagHandle tag_;
  Gk_BaseSurface3Handle surface_;
  Gk_BiLinMap to_iges_;
  // Periodic along a parameter that closes in the file, its ends on the file's seam; else the file's bounds.
  std::array<Gk_Domain, 2> ranges_;
  // How far along each of the framework's parameters the surface repeats itself; 0 where it does not.
  std::array<double, 2> repeats_{};
  bool traces_any_seam_ = false;
  KORMDynamicArray<Gk_SurfacePole> poles_;
  bool every_loop_ = false;
  // The loop last sampled and the traces of its first stretches: whether a loop needs curves and its curves are most
  // often asked one after the other, and its samples answer both.
  struct Sampling {
    Stretches loop;
    std::vector<std::optional<Trace>> traces;
    std::optional<KORMPoint2D> end;  // of the last trace
  };
  mutable Sampling sampling_;
};

}  // namespace kriges
