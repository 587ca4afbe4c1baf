#pragma once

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

// Whether each coedge ends where the next one of its loop starts.
bool loops_close(const Iges_SolidBody& solid);
// Whether each edge is used as often one way as the other.
bool oriented_consistently(const Iges_SolidBody& solid);

}  // namespace kriges::test
