/*
 * Gathers a body's faces, edges and vertices with nested loops over BRepWalk, which turns failed
 * queries into empty lists, so only a null exporter makes these methods fail.
 */
#include "korm/kernel/brep_utils.h"

#include "korm/kernel/brep_walk.h"

using Id = KORMIdentifier;

KORIResult KORMBRepExporterUtils::GetFacesFrom3DLumpsInBody(KORMBRepExporter* exporter, const Id& body,
                                                            KORMIdentifiers& faces) {
  if (!exporter) return KORIResult::MissingInput;
  const korm::BRepWalk walk(*exporter);
  // A face reached through two shells is taken once, at the place where it was first met.
  Items seen;
  for (const Id& lump : walk.lumps(body))
    for (const Id& volume : walk.volumes(lump))
      for (const Id& shell : walk.shells(volume))
        for (const Id& face : walk.faces(shell))
          if (seen.add(face)) faces.add(face);
  return KORIResult::Ok;
}

KORIResult KORMBRepExporterUtils::GetVerticesAndEdgesFrom3DLumps(KORMBRepExporter* exporter, const Id& body,
                                                                 Items& edges, Items& vertices) {
  KORMIdentifiers faces;
  if (const KORIResult result = GetFacesFrom3DLumpsInBody(exporter, body, faces); result.IsFailure()) return result;
  // The null check sits in the face query, so its result has to be tested before the exporter is
  // dereferenced here.
  const korm::BRepWalk walk(*exporter);
  for (const Id& face : faces)
    for (const Id& loop : walk.loops(face))
      for (const Id& coedge : walk.coedges(loop))
        if (const Id edge = walk.edge(coedge); edge.IsValid()) edges.add(edge);
  // A closed edge with the same vertex at both ends adds it once.
  for (const Id& edge : edges)
    for (const Id& vertex : {walk.start_vertex(edge), walk.end_vertex(edge)})
      if (vertex.IsValid()) vertices.add(vertex);
  return KORIResult::Ok;
}

KORIResult KORMBRepExporterUtils::GetNumberOfFacesIn2DShellsFromBody(KORMBRepExporter* exporter, const Id& body,
                                                                     int& count) {
  if (!exporter) return KORIResult::MissingInput;
  const korm::BRepWalk walk(*exporter);
  // Counts are summed per sheet, so a face shared by two sheets counts twice.
  count = 0;
  for (const Id& shell : walk.sheets(body)) count += walk.faces(shell).count();
  return KORIResult::Ok;
}
