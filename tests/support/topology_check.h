#pragma once

#include <string>
#include <vector>

#include "topology/handles.h"

class IGES_BodyTag;

// Checks the topology that the reader built, whatever the file was: the invariants hold for damaged input too.
//   - Each loop's list is its ring: every coedge's next is the one after it, and that one's previous is it.
//   - Each coedge has its edge, unless it has nothing to make one from: no model-space curve, and no parameter-space
//     curve that gives a curve on the surface. The face reports such a coedge and leaves it out of its edges.
//   - Loops close: each coedge ends where the next one starts.
//   - Each edge's ring of coedges ends, holds only coedges of that edge, and has as many as the edge counts; they are
//     exactly the coedges of the body's loops and wires that use the edge.
//   - Each face's loops lie on its surface: the edges' curves, sampled from end to end, are on it, and each edge's
//     vertices are at the ends of its curve.
// Each fault is one line that names the face, loop and coedge by number; none for sound topology.
namespace kriges::test {

// Distances within which points meet and lie on a surface, in the file's unit.
struct TopologyTolerances {
  double gap = 1e-6;
  double off_surface = 1e-6;
};

std::vector<std::string> topology_faults(const IGES_BodyTag& body, const TopologyTolerances& tolerances = {});
std::vector<std::string> topology_faults(const IGES_FaceTag& face, const TopologyTolerances& tolerances = {});
std::vector<std::string> topology_faults(const IGES_LumpTag& lump, const TopologyTolerances& tolerances = {});

}  // namespace kriges::test
