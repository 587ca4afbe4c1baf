// The least that a host does: start the plug-in, read a file, and walk its bodies.

#include <iostream>

#include "korm/exchange/reading.h"
#include "korm/kernel/brep_walk.h"
#include "plugin/entry_points.h"

namespace {

// Starts the plug-in, has a reader document pass its model to a set of exporters, and prints the
// number of faces of each body, those of its sheets and of its lumps' shells together. Order
// matters: the file is set before the read, and each body is preprocessed before it is walked and
// postprocessed after.
int count_faces(KORMBRepExporter& brep, const KORMIdentifier& body) {
  const korm::BRepWalk walk(brep);
  int faces = 0;
  for (const KORMIdentifier& sheet : walk.sheets(body)) faces += walk.faces(sheet).count();
  for (const KORMIdentifier& lump : walk.lumps(body))
    for (const KORMIdentifier& shell : walk.shells(lump)) faces += walk.faces(shell).count();
  return faces;
}

bool list_bodies(const char* path) {
  KORMDocument* made = nullptr;
  if (KORIResult(KORMIgesCreateReaderDocument(&made)).IsFailure()) return false;
  const KORMDocumentHandle document = made;
  document->SetFileHandle(make_handle<KORMFile>(KORMFilePath(path)));

  korm::Exporters exporters;
  if (korm::read(*document, exporters).IsFailure()) return false;

  int bodies = 0;
  exporters.brep->GetNumberOfBodies(bodies);
  for (int i = 0; i < bodies; ++i) {
    KORMIdentifier body;
    exporters.brep->GetBody(i, body);
    exporters.brep->PreprocessBody(body);
    std::cout << "body " << i + 1 << ": " << count_faces(*exporters.brep, body) << " faces\n";
    exporters.brep->PostprocessBody(body);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  KORMIgesLoader();
  // All locals of list_bodies are gone before the unloader runs. A failed read also ends in the
  // usage line and exit code 1.
  const bool listed = argc == 2 && list_bodies(argv[1]);
  KORMIgesUnloader();
  if (!listed) std::cerr << "usage: count_faces IGES-FILE\n";
  return listed ? 0 : 1;
}
