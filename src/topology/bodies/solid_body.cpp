/*
 * Builds a lump over each manifold solid and answers for the faces and edges below the lumps.
 * addLump() only records a solid, and build() later turns it into a lump through CreateLump().
 * checkTopology() then walks the coedges of all faces to judge whether the solid is stitched. The
 * flat lists of faces and edges are gathered on first use and dropped when the lumps or their
 * edges change.
 */
#include "topology/bodies/solid_body.h"

#include "entities/brep/iges_msbo_186.h"
#include "topology/lump_tag.h"

namespace {

// The partners must point at each other and run opposite ways. Three coedges linked in a ring, A
// to B to C to A, fail, as the partner of B is C and not A.
bool has_opposite_partner(const IGES_CoedgeTag& coedge) {
  const IGES_CoedgeTag* partner = coedge.partner();
  return partner && partner->partner() == &coedge && partner->isForward() != coedge.isForward();
}

// Vertices join by identity: two tags at one position leave a gap.
bool joins_neighbours(IGES_CoedgeTag& coedge) {
  // A coedge that lacks a neighbour on either side counts as not joined.
  return coedge.previous() && coedge.next() && coedge.previous()->endVertex() == coedge.startVertex() &&
         coedge.next()->startVertex() == coedge.endVertex();
}

bool is_stitched(const IGES_FaceTag& face) {
  bool stitched = true;
  // No early way out: asking for its vertices gives a coedge the edge that it may still lack.
  for (const IGES_LoopTagHandle& loop : face.loops())
    for (const IGES_CoedgeTagHandle& coedge : loop->coedges()) {
      // `&=` still makes the call on its right after an earlier failure, where `&&` would skip it.
      stitched &= has_opposite_partner(*coedge);
      stitched &= joins_neighbours(*coedge);
    }
  return stitched;
}

}  // namespace

void Iges_SolidBody::addLump(const iges_entityHandle& solid) { elements_.add(solid); }

// An entity that is not a 186 is passed over without a report.
void Iges_SolidBody::CreateLump(const iges_entityHandle& solid) {
  const auto entity = handle_cast<iges_msbo_186>(solid);
  if (!entity) return;
  lumps_.add(make_handle<IGES_LumpTag>(entity));
  forget_lists();
}

// Starts at the lump count: with 2 lumps and 5 elements, it goes through elements 2, 3 and 4.
void Iges_SolidBody::build() {
  for (int i = lumps_.count(); i < elements_.count(); ++i) CreateLump(elements_[i]);
}

void Iges_SolidBody::checkTopology() {
  // Leaves before the flag is touched, so a group member keeps the answer it had.
  if (group_child_) return;
  topology_bad_ = false;
  // Goes on after the first bad face, so that the coedges of the later ones are also asked for
  // their vertices.
  for (const IGES_FaceTagHandle& face : shell_faces())
    if (!is_stitched(*face)) topology_bad_ = true;
  // The check may have given coedges their edges, which a list gathered earlier would lack. The
  // faces are the same as before, so their list stays.
  shell_edges_.reset();
}

IGES_LumpTagHandle Iges_SolidBody::getLumpAt(int index) const { return lumps_.valueAt(index); }

KORMDynamicArray<IGES_FaceTagHandle> Iges_SolidBody::getFaces() const { return kriges::each_once(shell_faces()); }

int Iges_SolidBody::getNumberOfFaces() const { return shell_faces().count(); }

IGES_FaceTagHandle Iges_SolidBody::getFaceAt(int index) const { return shell_faces().valueAt(index); }

KORMDynamicArray<IGES_EdgeTagHandle> Iges_SolidBody::getEdges() const { return kriges::each_once(shell_edges()); }

int Iges_SolidBody::getNumberOfEdges() const { return shell_edges().count(); }

IGES_EdgeTagHandle Iges_SolidBody::getEdgeAt(int index) const { return shell_edges().valueAt(index); }

// The lumps stay listed after being unhooked, but the flat lists are dropped, as they were
// gathered from the state before.
void Iges_SolidBody::unHook() {
  for (const IGES_LumpTagHandle& lump : lumps_) lump->unHook();
  drop_elements();
  forget_lists();
}

bool Iges_SolidBody::move_tags(kriges::TopologyMover& mover) {
  for (const IGES_LumpTagHandle& lump : lumps_) lump->apply(mover);
  return !lumps_.empty();
}

// Runs by lump, then shell, then face, and getFaceAt() counts in that order. The reference holds
// until forget_lists().
const KORMDynamicArray<IGES_FaceTagHandle>& Iges_SolidBody::shell_faces() const {
  if (!shell_faces_) {
    KORMDynamicArray<IGES_FaceTagHandle> faces;
    for (const IGES_LumpTagHandle& lump : lumps_)
      for (const IGES_ShellTagHandle& shell : lump->shells()) faces.append(shell->faces());
    shell_faces_ = std::move(faces);
  }
  return *shell_faces_;
}

const KORMDynamicArray<IGES_EdgeTagHandle>& Iges_SolidBody::shell_edges() const {
  if (!shell_edges_) {
    KORMDynamicArray<IGES_EdgeTagHandle> edges;
    for (const IGES_LumpTagHandle& lump : lumps_)
      for (const IGES_ShellTagHandle& shell : lump->shells()) edges.append(shell->getEdges());
    shell_edges_ = std::move(edges);
  }
  return *shell_edges_;
}

void Iges_SolidBody::forget_lists() {
  shell_faces_.reset();
  shell_edges_.reset();
}
