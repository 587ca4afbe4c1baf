#pragma once

#include "core/pooled.h"
#include "topology/coedge_tag.h"

class IGES_SurfaceTag;

// One boundary of a face: a ring of coedges, and which of their two curves the framework is to prefer.
class KRIGES_API IGES_LoopTag : public IGES_EntityTag, public kriges::LinkTarget, public kriges::Pooled<IGES_LoopTag> {
 public:
  using Coedges = KORMDynamicArray<IGES_CoedgeTagHandle>;
  using Curves = KORMDynamicArray<iges_curveHandle>;
  using CurveTags = KORMDynamicArray<KORMSequenceBaseCurveHandle>;

  // Empty and not valid.
  IGES_LoopTag() = default;
  // Empty and valid, for the face to fill.
  explicit IGES_LoopTag(IGES_FaceTag* face);
  // Built from a closed curve, a composite 102, a boundary 141, a curve on a surface 142 or a loop 508.
  IGES_LoopTag(const iges_entityHandle& entity, IGES_FaceTag* face, bool outer);

  iges_entityHandle getIGESEntity() const override { return entity_; }
  iges_entityHandle getEnt() const { return entity_; }
  IGES_FaceTagHandle getFace() const;
  IGES_FaceTag* face() const { return face_; }

  bool isValidLoop() const { return valid_; }
  bool isOuterLoop() const { return outer_; }
  void setIsOuterLoop(bool outer) { outer_ = outer; }
  // A ring was built and nothing is left of it.
  bool isDegenerate() const { return ring_built_ && coedges_.empty(); }
  KORMCurvePreference getTrimCrvPref() const { return preference_; }
  void setTrimCrvPref(KORMCurvePreference preference) { preference_ = preference; }

  const Coedges& coedges() const { return coedges_; }
  Coedges getCoedges() const { return coedges_; }
  int getNumberOfCoedges() const { return coedges_.count(); }
  IGES_CoedgeTagHandle getCoedgeAt(int index) const { return coedges_.valueAt(index); }
  // Replaces the list only; the coedges keep their links.
  void setCoedgeVector(Coedges coedges) { coedges_ = std::move(coedges); }
  // Links the coedges into a ring in the order of the list.
  void link_ring();

  void reverse();
  void reparamPCurves();
  // Closes the curve of a loop of one coedge.
  void correctLoop(double tolerance);
  void unHook();

  // Gives every coedge the edge that its parameter-space curve runs along, and drops the coedges that lack a curve
  // in the preferred space. Answers whether everything was matched and the loop still has coedges.
  bool correctCoedgeEdgeMatch();
  // Whether a coedge that cannot be matched loses its curve in the space that is not preferred.
  static bool reject2D_or_3D_curves;
  void findTrCrvPreference(bool ok2d, bool ok3d);

  // Tests of a boundary's curves against each other and the face's surface. A gap is a model-space distance.
  bool is2dLoopCntdInSrf(const CurveTags& pcurves) const;
  // Moves curves that lie whole turns of an angle off the surface's bounds onto them, all alike: the first of the two
  // steps of shift_by_whole_turns (topology/parameter_box.h).
  void bring_into_bounds(const CurveTags& pcurves) const;
  bool is2dLoopClosed(const CurveTags& pcurves, double tolerance, double& gap) const;
  bool is3dLoopClosed(const CurveTags& curves, double tolerance, double& gap, bool& ordered) const;
  bool are3dCurvesLyingOnSurface(const CurveTags& curves) const;
  bool DoThreeDCrvsLieOnSurf(const Curves& curves) const;
  // The curves in an order, and with directions, in which they join up, as far as there is one.
  CurveTags correctThreeDCurveSequence(CurveTags curves, bool& closed, double& gap) const;
  CurveTags correctTwoDCurveSequence(CurveTags pcurves, bool& closed) const;

  // Part of the exported interface, with nothing to compute for an IGES loop.
  double getLoopArea() const { return 0; }
  bool is2dLoopCorrect() const { return true; }
  IGES_VertexTagHandle getVertex() const { return {}; }

 protected:
  void setSingleClosedCurveTagVector();
  void setCompCurCoedgeTagvector();
  void setTrimCoedgeTagVector();
  void setBddCoedgeTagVector();
  bool setMSBOCoedgeTagVector();
  // `senses` has 0 for each model-space curve that runs against the loop; it may be shorter than `curves`.
  void makeTrimLoop(const Curves& curves, const Curves& pcurves, const KORMDynamicArray<int>& senses);

 private:
  const IGES_SurfaceTag* surface_tag() const;
  KORMCurvePreference preference_of_entity(bool ok2d, bool ok3d) const;
  void pair_into_coedges(const CurveTags& curves, const CurveTags& pcurves);
  void keep_coedges_with_preferred_curve();

  kriges::Link<IGES_FaceTag> face_;
  Coedges coedges_;
  iges_entityHandle entity_;
  KORMCurvePreference preference_ = KORMCurvePreference::Undetermined;
  bool ring_built_ = false;
  bool outer_ = true;
  bool valid_ = false;
};

// The leaf curves of a boundary curve, in order. Copious data that stands alone becomes a B-spline.
KRIGES_API KORMDynamicArray<iges_curveHandle> flattenCompositeCurve(const iges_curveHandle& curve);
