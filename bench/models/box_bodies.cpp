// Reads a file as a host does, builds every body and boxes each, as a host asks to place or cull them, and prints the
// box that holds them all. With --no-boxes it only reads and builds, the cost that boxing adds to.
//
//   box_bodies FILE [--no-boxes]

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "plugin/entry_points.h"
#include "tests/support/documents.h"
#include "topology/bodies/body_tag.h"

int main(int argc, char** argv) {
  const bool boxes = argc == 2;
  if (!boxes && !(argc == 3 && std::strcmp(argv[2], "--no-boxes") == 0)) {
    std::fputs("usage: box_bodies FILE [--no-boxes]\n", stderr);
    return 2;
  }
  KORMIgesLoader();
  const Handle<IGES_DocumentTag> document = kriges::test::open_reader(KORMFilePath(argv[1]));
  const IGES_DocumentTag::Bodies bodies = kriges::test::built_bodies(*document);
  KORMBox3D box;
  for (int i = 0; boxes && i < bodies.count(); ++i) {
    KORMBox3D body_box;
    if (bodies[i]->GetBoundingBox(body_box).IsSuccess()) box.add(body_box);
  }
  if (box.isEmpty())
    std::printf("%d bodies\n", bodies.count());
  else
    std::printf("%d bodies in (%g, %g, %g) to (%g, %g, %g)\n", bodies.count(), box.low().x, box.low().y, box.low().z,
                box.high().x, box.high().y, box.high().z);
  std::exit(0);  // Taking the model apart is no part of boxing it.
}
