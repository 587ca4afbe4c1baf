// A body's box holds its faces, its edges and its points. An edge is bounded by its curve, a face also by its surface
// over the face's stretch of parameters, since the surface may bulge beyond the edges that bound it.

#include "topology/bodies/body_tag.h"
#include "topology/bodies/sheet_body.h"
#include "topology/coedge_tag.h"
#include "topology/face_tag.h"

namespace {

// Where an edge's points are looked for on its face's surface.
constexpr int samples_per_edge = 32;

void add_edge(const IGES_EdgeTag& edge, KORMBox3D& box) {
  KORMBox3D curve_box;
  if (edge.GetBoundingBox(curve_box).IsSuccess()) box.add(curve_box);
  for (const IGES_VertexTag* vertex : {edge.start_vertex(), edge.end_vertex()})
    if (vertex && vertex->point()) box.add(*vertex->point());
}

bool has_pcurves(const IGES_FaceTag& face) {
  bool any = false;
  for (const IGES_LoopTagHandle& loop : face.loops())
    for (const IGES_CoedgeTagHandle& coedge : loop->coedges()) {
      if (!coedge->lies_on_surface()) return false;
      any = true;
    }
  return any;
}

Gk_Span span_of_pcurves(const IGES_FaceTag& face) {
  KORMBox2D covered;
  for (const IGES_LoopTagHandle& loop : face.loops())
    for (const IGES_CoedgeTagHandle& coedge : loop->coedges()) {
      KORMBox2D box;
      if (coedge->pcurve()->GetBoundingBox(coedge->getPcrvDomain(), box).IsSuccess()) covered.add(box);
    }
  return covered.isEmpty() ? Gk_Span() : Gk_Span(covered.low(), covered.high());
}

// The points of the edges cannot tell where a face lies along a closed direction, since a seam is at either end of
// it: there the face takes the whole period.
Gk_Span span_of_edges(const IGES_FaceTag& face) {
  const IGES_SurfaceTag& surface = *face.surface();
  Gk_Span covered;
  for (const IGES_EdgeTagHandle& edge : face.edges()) {
    if (const IGES_CurveTag* curve = edge->curve())
      for (int i = 0; i <= samples_per_edge; ++i)
        covered.extend(surface.invert(curve->eval(edge->getDomain().at(double(i) / samples_per_edge))));
    for (const IGES_VertexTag* vertex : {edge->start_vertex(), edge->end_vertex()})
      if (vertex && vertex->point()) covered.extend(surface.invert(*vertex->point()));
  }
  if (covered.u().isEmpty()) return covered;
  if (surface.uPrincipalRange().isPeriodic()) covered.u() = surface.uPrincipalRange();
  if (surface.vPrincipalRange().isPeriodic()) covered.v() = surface.vPrincipalRange();
  return covered;
}

// The edges of a plane bound all of it.
bool edges_bound_surface(const IGES_FaceTag& face) {
  const Gk_BaseSurface3Handle surface = face.surface()->getGkSurface();
  if (surface->GetGkSurfaceType3() != Gk_SurfaceType3::Plane) return false;
  for (const IGES_EdgeTagHandle& edge : face.edges())
    if (!edge->curve()) return false;
  return true;
}

void add_surface_of(const IGES_FaceTag& face, KORMBox3D& box) {
  if (!face.surface() || !face.surface()->getGkSurface() || edges_bound_surface(face)) return;
  const Gk_Span span = has_pcurves(face) ? span_of_pcurves(face) : span_of_edges(face);
  KORMBox3D surface_box;
  if (span.u().isFinite() && span.v().isFinite() && face.surface()->GetBoundingBox(span, surface_box).IsSuccess())
    box.add(surface_box);
}

void add_faces(const KORMDynamicArray<IGES_FaceTagHandle>& faces, KORMBox3D& box) {
  for (const IGES_FaceTagHandle& face : faces) {
    add_surface_of(*face, box);
    for (const IGES_EdgeTagHandle& edge : face->edges()) add_edge(*edge, box);
  }
}

}  // namespace

KORIResult IGES_BodyTag::GetBoundingBox(KORMBox3D& box) const {
  add_faces(getFaces(), box);
  add_faces(getTrimFaces(), box);
  for (const IGES_EdgeTagHandle& edge : getWireEdges()) add_edge(*edge, box);
  for (const IGES_VertexTagHandle& dot : getDotVertices())
    if (dot->point()) box.add(*dot->point());
  return KORIResult::Ok;
}
