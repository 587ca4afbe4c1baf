// repair_solids FILE: damages the first solid of a file in two ways and lets the repair mend it. Prints one JSON
// object: whether the sound solid was left as it was, whether a corner pulled apart was closed again, and whether a
// third of its faces, flipped at random, were turned to agree with the rest again. The log goes to standard error.

#include <cstdio>
#include <vector>

#include "plugin/entry_points.h"
#include "tests/support/documents.h"
#include "tests/support/process_state.h"
#include "tests/support/solid_damage.h"
#include "topology/bodies/body_tag.h"
#include "topology/bodies/solid_body.h"
#include "topology/coedge_tag.h"
#include "topology/face_tag.h"
#include "topology/loop_tag.h"

namespace {

using namespace kriges::test;

// The first solid that the file serves, read afresh.
struct Solid {
  explicit Solid(const char* path) : document(open_reader(KORMFilePath(path))) {
    for (const IGES_BodyTagHandle& candidate : built_bodies(*document))
      if (candidate->solid_part() && candidate->solid_part()->getNumberOfFaces() > 0) {
        body = candidate;
        break;
      }
  }
  Iges_SolidBody& operator*() const { return *body->solid_part(); }

  Handle<IGES_DocumentTag> document;
  IGES_BodyTagHandle body;
};

bool sound_stays(const char* path) {
  const Solid solid(path);
  const SolidState before(*solid);
  (*solid).refineTopology();
  return SolidState(*solid) == before;
}

const char* answer(bool yes) { return yes ? "true" : "false"; }

// Moves one end of the first edge that ends at a corner, where three edges or more meet, onto a vertex of its own, a
// little way off. Null for a solid without corners.
const char* corner_closes(const char* path) {
  const Solid solid(path);
  for (const IGES_EdgeTagHandle& edge : (*solid).getEdges()) {
    const IGES_VertexTagHandle kept = edge->getEndVertex();
    if (!kept || !kept->point() || kept->getNumberOfEdges() < 3) continue;
    pull_apart(*edge, KORMPoint3D(1e-3, 2e-3, -1e-3));
    if (loops_close(*solid)) return "false";  // the damage must show
    (*solid).refineTopology();
    return answer(loops_close(*solid) && oriented_consistently(*solid));
  }
  return "null";
}

// Null for a solid of fewer than three faces, which has no minority to flip.
const char* flips_undone(const char* path) {
  const Solid solid(path);
  const int faces = (*solid).getFaces().count();
  if (faces < 3) return "null";
  flip_a_third(*solid, faces);
  if (oriented_consistently(*solid)) return "false";
  (*solid).refineTopology();
  return answer(oriented_consistently(*solid) && loops_close(*solid));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: repair_solids FILE\n", stderr);
    return 2;
  }
  KORMIgesLoader();
  kriges::test::CapturedLog log;
  if (!Solid(argv[1]).body) {
    std::fprintf(stderr, "%s: no solid to repair\n", argv[1]);
    KORMIgesUnloader();
    return 1;
  }
  std::printf("{\"sound_unchanged\": %s, \"corner_closed\": %s, \"flips_undone\": %s}\n", answer(sound_stays(argv[1])),
              corner_closes(argv[1]), flips_undone(argv[1]));
  std::fputs(log.text.c_str(), stderr);
  KORMIgesUnloader();
  return 0;
}
