/*
 * Presents a body to the framework as an envelope of regions, contours and pieces. A region turns
 * its face's loops into pieces when it is constructed, and wraps them in new contours whenever it
 * is asked. The envelope makes new regions from the body's faces at each request.
 */
#include "topology/region_view.h"

#include "core/doc_traits.h"
#include "topology/bodies/body_tag.h"
#include "topology/coedge_tag.h"
#include "topology/face_tag.h"
#include "topology/loop_tag.h"

IGES_NativeRegion::IGES_NativeRegion(IGES_FaceTagHandle face) : face_(std::move(face)) {
  for (const IGES_LoopTagHandle& loop : face_->loops()) {
    KORMDynamicArray<Gk_JordonHandle> pieces;
    for (const IGES_CoedgeTagHandle& coedge : loop->coedges()) {
      // Must come before piece_of, which hands surface_ to the piece it makes.
      surface_ = face_->wrappedSurface();
      pieces.add(piece_of(*coedge));
    }
    // A loop without coedges still adds an empty list, so contours keep the positions of the
    // face's loops.
    loops_.add(std::move(pieces));
  }
}

// The piece runs over the coedge's domain, which a reversed coedge negates: its curve is negated with it, so that it
// lies on the edge.
Gk_JordonHandle IGES_NativeRegion::piece_of(IGES_CoedgeTag& coedge) const {
  KORMCurve3DHandle curve = coedge.edge() ? coedge.edge()->wrappedCurve() : KORMCurve3DHandle();
  // For example, an edge used backwards over 2 to 5 has the coedge domain -5 to -2, and the
  // negated curve runs over the same range.
  if (curve && !coedge.isForward()) curve->negate();
  // A missing vertex, or one without a point, gives a default point.
  const auto point_of = [](const IGES_VertexTagHandle& vertex) {
    return vertex && vertex->point() ? *vertex->point() : KORMPoint3D();
  };
  return make_handle<Gk_Jordon>(std::move(curve), coedge.getDomain(), point_of(coedge.startVertex()),
                                point_of(coedge.endVertex()), surface_, coedge.wrappedPCurve(), &coedge);
}

KORMDynamicArray<Gk_ContourHandle> IGES_NativeRegion::getContourList() const {
  KORMDynamicArray<Gk_ContourHandle> contours;
  for (const KORMDynamicArray<Gk_JordonHandle>& pieces : loops_) contours.add(make_handle<IGES_NativeContour>(pieces));
  return contours;
}

Gk_Span IGES_NativeRegion::getSpan() const { return face_->getSpan(); }

IGES_NativeEnvelope::IGES_NativeEnvelope(const IGES_BodyTag* body) : body_(body) {}

KORMDynamicArray<Gk_RegionHandle> IGES_NativeEnvelope::getRegionList() const {
  KORMDynamicArray<Gk_RegionHandle> regions;
  for (const IGES_FaceTagHandle& face : body_->getFaces()) regions.add(make_handle<IGES_NativeRegion>(face));
  return regions;
}

Gk_EnvelopeHandle IGES_BodyTag::getEnvelope() const { return make_handle<IGES_NativeEnvelope>(this); }

// The interface takes the list by value, so that it is released before the answer returns.
KORMDynamicArray<Handle<Gk_Envelope>> IGES_DocTraits::getEnvelope(
    KORMDynamicArray<Handle<IGES_BodyTag>> bodies) {  // NOLINT(performance-unnecessary-value-param)
  KORMDynamicArray<Handle<Gk_Envelope>> envelopes;
  envelopes.reserve(bodies.size());
  // A null body gives a null envelope, so answers match bodies by index: three bodies with the
  // second null give three entries, the second null.
  for (const IGES_BodyTagHandle& body : bodies) envelopes.add(body ? body->getEnvelope() : Gk_EnvelopeHandle());
  return envelopes;
}
