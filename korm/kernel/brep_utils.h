#pragma once

#include "korm/base/hash_map.h"
#include "korm/kernel/brep_exporter.h"

// Collections over a body's topology. Each holds an item once, in the order in which a depth-first walk meets it.
struct KORM_API KORMBRepExporterUtils {
  using Items = KORMHashList<KORMIdentifier>;

  static KORIResult GetFacesFrom3DLumpsInBody(KORMBRepExporter* exporter, const KORMIdentifier& body,
                                              KORMIdentifiers& faces);
  static KORIResult GetVerticesAndEdgesFrom3DLumps(KORMBRepExporter* exporter, const KORMIdentifier& body, Items& edges,
                                                   Items& vertices);
  static KORIResult GetNumberOfFacesIn2DShellsFromBody(KORMBRepExporter* exporter, const KORMIdentifier& body,
                                                       int& count);
};
