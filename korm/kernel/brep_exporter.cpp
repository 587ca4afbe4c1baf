/*
 * Holds the type names of the B-rep entities and regroups a face's parameter ranges, read per
 * direction, into the two corners of a box.
 */
#include "korm/kernel/brep_exporter.h"

const char* const KORMBRepExporter::KORMBRepTypeBody = "Body";
const char* const KORMBRepExporter::KORMBRepTypeLump = "Lump";
const char* const KORMBRepExporter::KORMBRepTypeShell = "Shell";
const char* const KORMBRepExporter::KORMBRepTypeFace = "Face";
const char* const KORMBRepExporter::KORMBRepTypeLoop = "Loop";
const char* const KORMBRepExporter::KORMBRepTypeCoedge = "Coedge";
const char* const KORMBRepExporter::KORMBRepTypeEdge = "Edge";
const char* const KORMBRepExporter::KORMBRepTypeVertex = "Vertex";
const char* const KORMBRepExporter::KORMBRepTypeWire = "Wire";
const char* const KORMBRepExporter::KORMBRepTypeAcorn = "Acorn";

KORIResult KORMBRepExporter::GetParameterBoxFromFace(const Id& face, double low[2], double high[2]) {
  double u[2] = {}, v[2] = {};
  const KORIResult result = GetParameterRangeFromFace(face, u, v);
  // On failure the caller's `low` and `high` stay untouched.
  if (result.IsFailure()) return result;
  // From one pair per parameter to one per corner: u = {0, 2}, v = {5, 9} give low = {0, 5}, high
  // = {2, 9}.
  low[0] = u[0];
  low[1] = v[0];
  high[0] = u[1];
  high[1] = v[1];
  return result;
}
