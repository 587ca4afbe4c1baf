#include "topology/topology_mover.h"

#include "entities/brep/iges_face_510.h"
#include "entities/iges_curve.h"
#include "entities/iges_surface.h"
#include "entities/values/iges_xform_124.h"
#include "geometry/transforms.h"
#include "topology/face_tag.h"

namespace kriges {

bool TopologyMover::entity_has_moved(const iges_entityHandle& entity) { return entity && !is_new(entity.get()); }

void TopologyMover::move(IGES_FaceTag& face) {
  // The face of a solid holds its loops' curves in the surface's parameters, which may move with the surface.
  if (const auto solid_face = handle_cast<iges_face_510>(face.getIGESEntity());
      solid_face && is_new(solid_face.get())) {
    if (!matrix_) matrix_ = makeTransformFromMorph(morph_);
    solid_face->moveParameterCurves(*matrix_);
  }
  if (IGES_SurfaceTag* surface = face.surface(); surface && is_new(surface)) {
    if (!entity_has_moved(surface->getSurface()))
      surface->apply(morph_);
    else if (surface->getGkSurface())
      surface->getGkSurface()->apply(morph_);
  }
  for (const IGES_LoopTagHandle& loop : face.loops())
    for (const IGES_CoedgeTagHandle& coedge : loop->coedges())
      if (coedge->edge()) move(*coedge->edge());
}

void TopologyMover::move(IGES_EdgeTag& edge) {
  if (IGES_CurveTag* curve = edge.curve(); curve && is_new(curve)) {
    if (!entity_has_moved(curve->getCurve()))
      curve->apply(morph_);
    else
      curve->getGkCurve()->apply(morph_);
  }
  for (IGES_VertexTag* vertex : {edge.start_vertex(), edge.end_vertex()})
    if (vertex) move(*vertex);
}

void TopologyMover::move(IGES_VertexTag& vertex) {
  if (is_new(&vertex)) vertex.apply(morph_);
}

void TopologyMover::move(iges_genpoint3& point) {
  if (!is_new(&point)) return;
  if (!matrix_) matrix_ = makeTransformFromMorph(morph_);
  point.apply(*matrix_);
}

}  // namespace kriges
