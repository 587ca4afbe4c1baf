/*
 * Spoils the topology of a solid in controlled ways and measures the outcome. The damage works on
 * the tags in place, through the same links that the checks and the state snapshot then walk. The
 * snapshot flattens those links into plain lists, so that two states compare element by element.
 */
#include "tests/support/solid_damage.h"

#include <numeric>
#include <random>
#include <vector>

#include "topology/bodies/solid_body.h"
#include "topology/coedge_tag.h"
#include "topology/edge_tag.h"
#include "topology/face_tag.h"
#include "topology/loop_tag.h"

namespace kriges::test {

// Sense and loops turn together, so the face stays consistent in itself and disagrees only with
// its neighbours. Flipping twice restores the senses.
void flip(IGES_FaceTag& face) {
  face.setSense(!face.isForward());
  for (const IGES_LoopTagHandle& loop : face.loops()) loop->reverse();
}

void flip_a_third(const Iges_SolidBody& solid, unsigned seed) {
  const KORMDynamicArray<IGES_FaceTagHandle> faces = solid.getFaces();
  std::vector<int> order(faces.count());
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), std::mt19937(seed));
  // Rounds down: six faces give two to flip, and fewer than three give none.
  order.resize(order.size() / 3);
  for (const int index : order) flip(*faces[index]);
}

IGES_VertexTagHandle pull_apart(IGES_EdgeTag& edge, const KORMPoint3D& offset) {
  const IGES_VertexTagHandle kept = edge.getEndVertex();
  const auto pulled = make_handle<IGES_VertexTag>(&edge, *kept->point() + offset);
  // On a closed edge the kept vertex is also the start, so the edge must stay in that vertex's
  // list.
  if (edge.getStartVertex() != kept) kept->removeEdge(&edge);
  edge.setEndVertex(pulled);
  return kept;
}

// The edge must come with two uses, linked as a ring. The ring then runs first, partner, two added
// ones, and back to the first.
std::vector<IGES_CoedgeTagHandle> crowd(IGES_EdgeTag& edge) {
  IGES_CoedgeTag& first = *edge.first_coedge();
  IGES_CoedgeTag* last = first.partner();
  std::vector<IGES_CoedgeTagHandle> added;
  for (int i = 0; i < 2; ++i) {
    added.push_back(make_handle<IGES_CoedgeTag>());
    added.back()->setEdge(&edge);
    added.back()->setSense(first.isForward());
    last->setPartner(added.back());
    last = added.back();
  }
  last->setPartner(&first);
  return added;
}

// Compares the vertices themselves, not their positions, so two vertices at one point still count
// as a gap.
bool loops_close(const Iges_SolidBody& solid) {
  for (const IGES_FaceTagHandle& face : solid.getFaces())
    for (const IGES_LoopTagHandle& loop : face->loops())
      for (const IGES_CoedgeTagHandle& coedge : loop->coedges())
        if (coedge->endVertex() != coedge->next()->startVertex()) return false;
  return true;
}

bool oriented_consistently(const Iges_SolidBody& solid) {
  for (const IGES_EdgeTagHandle& edge : solid.getEdges()) {
    int forward = 0, backward = 0;
    // Two uses each way pass; three against one fail, and so does a single use.
    for (const IGES_CoedgeTagHandle& coedge : edge->getCoedges()) ++(coedge->isForward() ? forward : backward);
    if (forward != backward) return false;
  }
  return true;
}

SolidState::SolidState(const Iges_SolidBody& solid) {
  const auto add_vertex = [&](const IGES_VertexTagHandle& vertex) {
    vertices.push_back(vertex);
    // A missing vertex leaves a null in `vertices` but adds no point and no list of edges.
    if (!vertex) return;
    if (const KORMPoint3D* point = vertex->point()) points.push_back({point->x, point->y, point->z});
    for (const IGES_EdgeTagHandle& edge : vertex->getIncidentEdges()) incident.push_back(edge);
    // The null ends this vertex's list. Without it, lists of one and two edges would look like
    // lists of two and one.
    incident.emplace_back();
  };
  for (const IGES_FaceTagHandle& face : solid.getFaces()) {
    senses.push_back(face->isForward());
    for (const IGES_LoopTagHandle& loop : face->loops()) {
      for (const IGES_CoedgeTagHandle& coedge : loop->coedges()) {
        senses.push_back(coedge->isForward());
        coedges.insert(coedges.end(), {coedge, coedge->next(), coedge->previous()});
        const IGES_EdgeTag* edge = coedge->edge();
        add_vertex(edge ? edge->getStartVertex() : IGES_VertexTagHandle());
        add_vertex(edge ? edge->getEndVertex() : IGES_VertexTagHandle());
      }
      coedges.emplace_back();  // the loop ends
    }
  }
}

}  // namespace kriges::test
