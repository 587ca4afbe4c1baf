#pragma once

#include "core/pooled.h"
#include "geometry/surface_tag.h"
#include "topology/loop_tag.h"

// A surface, its loops and its sense: a trimmed surface 144, a bounded surface 143, a face 510, or a free surface
// bounded by its own parameter box.
class KRIGES_API IGES_FaceTag : public IGES_EntityTag, public kriges::LinkTarget, public kriges::Pooled<IGES_FaceTag> {
 public:
  using Loops = KORMDynamicArray<IGES_LoopTagHandle>;
  using Edges = KORMDynamicArray<IGES_EdgeTagHandle>;

  // Forward and not valid.
  IGES_FaceTag() = default;
  // Has no surface and no loops until InitTrimFace.
  IGES_FaceTag(const iges_entityHandle& entity, bool sense);
  // A complete face around the parameter box of `surface`, which presents the surface `entity` or a piece of it.
  // A piece of a 122 is bounded by the tag's span, a piece of a 120 by the span's u and the entity's angles.
  IGES_FaceTag(const IGES_SurfaceTagHandle& surface, const iges_entityHandle& entity);

  // Builds the surface, the loops and the edges; `isValidFace` tells whether that succeeded.
  void InitTrimFace();
  bool isValidFace() const { return valid_; }

  TypeEnm getType() const override { return Face; }
  iges_entityHandle getIGESEntity() const override { return entity_; }
  iges_ent_infoHandle getIGESInfo() const;
  // Makes the surface tag too, when there is none yet.
  void setIGESEnttity(const iges_entityHandle& entity);
  // A face has no box of its own to offer: always a failure.
  virtual KORIResult GetBoundingBox(KORMBox3D&) const { return KORIResult::NotSupported; }

  bool isForward() const { return sense_; }
  void setSense(bool sense) { sense_ = sense; }
  void reverse_loops();

  IGES_SurfaceTagHandle getSurface() const { return surface_; }
  IGES_SurfaceTag* surface() const { return surface_; }
  Gk_Span getSpan() const;
  // The framework's view of the surface: forward, made once and kept; or made anew with the face's sense.
  Gk_Surface3Handle GetSurface() const;
  Gk_Surface3Handle wrappedSurface() const;
  // The surface's point under a point of one of the face's parameter-space curves. The face must have a surface.
  KORMPoint3D point_under(const KORMPoint2D& uv) const;

  const Loops& loops() const { return loops_; }
  Loops getLoops() const { return loops_; }
  int getNumberOfLoops() const { return loops_.count(); }
  IGES_LoopTagHandle getLoopAt(int index) const { return loops_.valueAt(index); }
  KORMCurvePreference getTrimCrvPref() const;

  // The edges of the loops, each once, in the order of first use.
  const Edges& edges() const;
  Edges getEdges() const { return edges(); }
  int getNumberOfEdges() const { return edges().count(); }
  IGES_EdgeTagHandle getEdgeAt(int index) const { return edges().valueAt(index); }
  // For a loop that has dropped or exchanged edges.
  void edges_changed() { edges_.clear(); }

  // Moves the surface only: edges and vertices are shared, so the owner of the faces moves them.
  void apply(const KORMMorph3D& morph);
  // Puts the centres of the circular edges of a face on a cylinder 192 on its axis.
  void fixCylindricalFace();
  void ReleaseGeometry();
  // Also empties the edges and vertices, for every face that shares them. To be rid of one face, drop it.
  void unHook();

  // A shell settles the senses of its faces once it has them all, and warns only of the conflicts that remain.
  bool shell_checks_senses() const { return shell_checks_senses_; }
  void leave_sense_check_to_shell() { shell_checks_senses_ = true; }

  // Part of the exported interface, with nothing to do or to answer for an IGES face.
  KORMDynamicArray<IGES_VertexTagHandle> getVertices() const { return {}; }
  double getDistance(const KORMPoint3D&) const { return 0; }
  bool addLoop(const IGES_LoopTagHandle&) { return false; }
  void dump(KORMStreamFormatter&) const {}

 protected:
  IGES_SurfaceTagHandle createSurface() const;
  bool shouldWeSimplify() const;

  void setFreePlaneSurf();
  void setBddLoopTagVector();
  void setTrimLoopTagVector();
  void setMSBOLoopTagVector();
  // The loop around the parameter box of `surface` (empty: the face's entity), and its sides in both spaces.
  void setFreeSurfTagVector(const iges_surfaceHandle& surface);
  IGES_LoopTag::CurveTags get3DCurvesForFreeSurf(const iges_surfaceHandle& surface) const;
  IGES_LoopTag::Curves get2DCurvesForFreeSurf(const iges_surfaceHandle& surface) const;

  void setEdgeTagVactor() const;
  // Cuts a surface of revolution whose generatrix crosses the axis down to the side that the face lies on.
  void subsetSurface();
  // Maps the parameter-space curves.
  void apply(const Gk_BiLinMap& map);
  void reparamPCurves();

 private:
  void build_loops();
  void add_loop(const iges_entityHandle& boundary, bool outer);
  void require_valid_loops();
  Gk_Span parameter_box(const iges_surface& surface) const;
  void verify_edges() const;
  bool has_sender_sense_rule() const;
  void map_pcurves_to_kernel();
  void match_coedges_with_edges();
  // Moves the parameter-space curves, all of them together and by whole turns of the surface's angles, into the face's
  // own range, where a host looks for them: the second of the two steps of shift_by_whole_turns
  // (topology/parameter_box.h), after each loop's own.
  void keep_pcurves_within_span();

  iges_entityHandle entity_;
  Loops loops_;
  mutable Edges edges_;  // listed when first asked for
  IGES_SurfaceTagHandle surface_;
  mutable Gk_Surface3Handle view_;
  bool sense_ = true;
  bool valid_ = false;
  bool is_piece_ = false;
  bool pcurves_in_iges_parameters_ = false;  // only while the loops are being built
  bool shell_checks_senses_ = false;
};

namespace kriges {

// Tells the log and the user that the face of this entity is left out.
KRIGES_API void report_failed_face(const iges_entityHandle& entity);

}  // namespace kriges
