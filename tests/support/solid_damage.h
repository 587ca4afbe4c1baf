#pragma once

#include <array>
#include <vector>

#include "korm/base/point.h"
#include "topology/bodies/handles.h"
#include "topology/handles.h"

// Damage done to a solid's topology, as files from other systems bring it, and what tells that a repair undid it.
namespace kriges::test {

// Turns the face over: its sense and each of its loops.
void flip(IGES_FaceTag& face);
// Turns over a third of the solid's faces, chosen at random from `seed`.
void flip_a_third(const Iges_SolidBody& solid, unsigned seed);
// Moves the end of the edge onto a vertex of its own, `offset` away from the vertex that the neighbouring edges keep,
// and answers that one. A closed edge still starts there.
IGES_VertexTagHandle pull_apart(IGES_EdgeTag& edge, const KORMPoint3D& offset);
// Gives the edge two more uses that run as its first one does and lie in no loop, as where a file lets four faces
// meet at one edge, three of them one way. The edge's ring holds them only while the answer lives.
std::vector<IGES_CoedgeTagHandle> crowd(IGES_EdgeTag& edge);

// Whether each coedge ends where the next one of its loop starts.
bool loops_close(const Iges_SolidBody& solid);
// Whether each edge is used as often one way as the other.
bool oriented_consistently(const Iges_SolidBody& solid);

// All that a repair may change in a solid: the senses of the faces and of the coedges, the order of each loop, the
// links between its coedges, the edges' vertices, and the vertices' points and edges. Equal states are the same
// solid.
struct SolidState {
  explicit SolidState(const Iges_SolidBody& solid);
  bool operator==(const SolidState&) const = default;

  std::vector<bool> senses;
  std::vector<IGES_CoedgeTagHandle> coedges;   // each, then the one after it and the one before it
  std::vector<IGES_VertexTagHandle> vertices;  // of the edge of each coedge, start and end
  std::vector<std::array<double, 3>> points;   // of those vertices
  std::vector<IGES_EdgeTagHandle> incident;    // the edges of those vertices, each list ended by a null handle
};

}  // namespace kriges::test
