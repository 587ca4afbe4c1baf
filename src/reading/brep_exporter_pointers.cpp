// The item queries on the tags' plain pointers.

#include "reading/brep_exporter.h"
#include "topology/bodies/body_tag.h"
#include "topology/lump_tag.h"

namespace {

// What a getter of the item's tag answers; zero, false or nothing for a null item.
template <class Tag, class Answer, class... Arguments>
Answer ask(void* item, Answer (Tag::*getter)(Arguments...) const, Arguments... arguments) {
  return item ? (static_cast<const Tag*>(item)->*getter)(arguments...) : Answer();
}

}  // namespace

bool KORMIgesBRepExporter::IsTopologyBody(void* body) { return ask(body, &IGES_BodyTag::IsTopologyBody); }

bool KORMIgesBRepExporter::IsSheetBody(void* body) { return ask(body, &IGES_BodyTag::IsSheetBody); }

bool KORMIgesBRepExporter::IsWireBody(void* body) { return ask(body, &IGES_BodyTag::IsWireBody); }

bool KORMIgesBRepExporter::IsVertexBody(void* body) { return ask(body, &IGES_BodyTag::IsVertexBody); }

int KORMIgesBRepExporter::GetNumberOfLumpsFromBody(void* body) { return ask(body, &IGES_BodyTag::getNumberOfLumps); }

void* KORMIgesBRepExporter::GetLumpFromBody(void* body, int index) {
  return ask(body, &IGES_BodyTag::getLumpAt, index);
}

int KORMIgesBRepExporter::GetNumberOfFacesFromBody(void* body) { return ask(body, &IGES_BodyTag::getNumberOfFaces); }

void* KORMIgesBRepExporter::GetFaceFromBody(void* body, int index) {
  return ask(body, &IGES_BodyTag::getFaceAt, index);
}

int KORMIgesBRepExporter::GetNumberOfTrimFacesFromBody(void* body) {
  return ask(body, &IGES_BodyTag::getNumberOfTrimFaces);
}

void* KORMIgesBRepExporter::GetTrimFaceFromBody(void* body, int index) {
  return ask(body, &IGES_BodyTag::getTrimFaceAt, index);
}

int KORMIgesBRepExporter::GetNumberOfEdgesFromBody(void* body) { return ask(body, &IGES_BodyTag::getNumberOfEdges); }

void* KORMIgesBRepExporter::GetEdgeFromBody(void* body, int index) {
  return ask(body, &IGES_BodyTag::getEdgeAt, index);
}

int KORMIgesBRepExporter::GetNumberOfEdgesFromWire(void* body) {
  return ask(body, &IGES_BodyTag::getNumberOfWireEdges);
}

void* KORMIgesBRepExporter::GetEdgeFromWire(void* body, int index) {
  return ask(body, &IGES_BodyTag::getWireEdgeAt, index);
}

int KORMIgesBRepExporter::GetNumberOfVerticesFromWire(void* body) {
  return ask(body, &IGES_BodyTag::GetNumberOfWireVertices);
}

void* KORMIgesBRepExporter::GetVertexFromWire(void* body, unsigned index) {
  return ask(body, &IGES_BodyTag::GetWireVertexAt, static_cast<int>(index));
}

bool KORMIgesBRepExporter::IsLumpValid(void* lump) { return lump != nullptr; }

int KORMIgesBRepExporter::GetNumberOfShellsFromLump(void* lump) { return ask(lump, &IGES_LumpTag::getNumberOfShells); }

void* KORMIgesBRepExporter::GetShellFromLump(void* lump, int index) {
  return ask(lump, &IGES_LumpTag::getShellAt, index);
}

int KORMIgesBRepExporter::GetNumberOfFacesFromShell(void* shell) {
  return ask(shell, &IGES_ShellTag::getNumberOfFaces);
}

void* KORMIgesBRepExporter::GetFaceFromShell(void* shell, int index) {
  return ask(shell, &IGES_ShellTag::getFaceAt, index);
}

bool KORMIgesBRepExporter::IsFaceForward(void* face) { return !face || ask(face, &IGES_FaceTag::isForward); }

Gk_Surface3Handle KORMIgesBRepExporter::GetSurfaceFromFace(void* face) {
  return ask(face, &IGES_FaceTag::wrappedSurface);
}

KORIResult KORMIgesBRepExporter::GetParameterRangeFromFace(void* face, double u_range[2], double v_range[2]) {
  if (!face) return KORIResult::Failure;
  ask(face, &IGES_FaceTag::getSpan).GetDoubles(u_range, v_range);
  return KORIResult::Ok;
}

KORIResult KORMIgesBRepExporter::GetTrimCurvePreferenceFromFace(void* face, int& preference) {
  preference = GetTrimCurvePreferenceFromFace(face);
  return face ? KORIResult::Ok : KORIResult::Failure;
}

int KORMIgesBRepExporter::GetTrimCurvePreferenceFromFace(void* face) {
  return static_cast<int>(face ? ask(face, &IGES_FaceTag::getTrimCrvPref) : KORMCurvePreference::Undetermined);
}

int KORMIgesBRepExporter::GetNumberOfCoedgesFromLoop(void* loop) {
  return ask(loop, &IGES_LoopTag::getNumberOfCoedges);
}

void* KORMIgesBRepExporter::GetCoedgeFromLoop(void* loop, int index) {
  return ask(loop, &IGES_LoopTag::getCoedgeAt, index);
}

void* KORMIgesBRepExporter::GetFaceFromLoop(void* loop) { return ask(loop, &IGES_LoopTag::face); }

void* KORMIgesBRepExporter::GetVertexFromLoop(void* loop) { return ask(loop, &IGES_LoopTag::getVertex); }

bool KORMIgesBRepExporter::IsCoedgeForward(void* coedge) { return ask(coedge, &IGES_CoedgeTag::isForward); }

void* KORMIgesBRepExporter::GetPartnerFromCoedge(void* coedge) { return ask(coedge, &IGES_CoedgeTag::partner); }

KORMCurve2DHandle KORMIgesBRepExporter::GetPCurveFromCoedge(void* coedge) {
  return ask(coedge, &IGES_CoedgeTag::wrappedPCurve);
}

int KORMIgesBRepExporter::GetNumberOfCoedgesFromEdge(void* edge) {
  return ask(edge, &IGES_EdgeTag::getNumberOfCoedges);
}

void* KORMIgesBRepExporter::GetCoedgeFromEdge(void* edge, int index) {
  return ask(edge, &IGES_EdgeTag::getCoedgeAt, index);
}

void* KORMIgesBRepExporter::GetStartVertexFromEdge(void* edge) { return ask(edge, &IGES_EdgeTag::start_vertex); }

void* KORMIgesBRepExporter::GetEndVertexFromEdge(void* edge) { return ask(edge, &IGES_EdgeTag::end_vertex); }

KORIResult KORMIgesBRepExporter::GetDomainFromEdge(void* edge, double domain[2]) {
  return GetDomainFromEdge(Id(edge), domain);
}

KORMCurve3DHandle KORMIgesBRepExporter::GetCurveFromEdge(void* edge) { return ask(edge, &IGES_EdgeTag::wrappedCurve); }

KORIResult KORMIgesBRepExporter::GetPointFromVertex(void* vertex, double xyz[3]) {
  const KORMPoint3D* point = ask(vertex, &IGES_VertexTag::point);
  if (!point) return KORIResult::Failure;
  KORMGetDoublesFromKORMPoint3D(*point, xyz);
  return KORIResult::Ok;
}

int KORMIgesBRepExporter::GetNumberOfEdgesFromVertex(void* vertex) {
  return ask(vertex, &IGES_VertexTag::getNumberOfEdges);
}

void* KORMIgesBRepExporter::GetEdgeFromVertex(void* vertex, int index) {
  return ask(vertex, &IGES_VertexTag::getEdgeAt, index);
}
