// The item queries by identifier.

#include "korm/geometry/geometry_exporter.h"
#include "reading/brep_exporter.h"
#include "topology/bodies/body_tag.h"
#include "topology/lump_tag.h"

namespace {

using Id = KORMIdentifier;
using BRep = KORMBRepExporter;
using Geometry = KORMGeometryExporter;

Id item(const BRep* owner, IGES_LumpTag* tag) { return Id(tag, BRep::KORMBRepTypeLump, owner, "IGES_LumpTag"); }
Id item(const BRep* owner, IGES_ShellTag* tag) { return Id(tag, BRep::KORMBRepTypeShell, owner, "IGES_ShellTag"); }
Id item(const BRep* owner, IGES_FaceTag* tag) { return Id(tag, BRep::KORMBRepTypeFace, owner, "IGES_FaceTag"); }
Id item(const BRep* owner, IGES_LoopTag* tag) { return Id(tag, BRep::KORMBRepTypeLoop, owner, "IGES_LoopTag"); }
Id item(const BRep* owner, IGES_CoedgeTag* tag) { return Id(tag, BRep::KORMBRepTypeCoedge, owner, "IGES_CoedgeTag"); }
Id item(const BRep* owner, IGES_EdgeTag* tag) { return Id(tag, BRep::KORMBRepTypeEdge, owner, "IGES_EdgeTag"); }
Id item(const BRep* owner, IGES_VertexTag* tag) { return Id(tag, BRep::KORMBRepTypeVertex, owner, "IGES_VertexTag"); }

// Geometry is named by its persistent identifier, in the place of a pointer. Without geometry the item is empty.
template <class T>
Id geometry_item(const BRep* owner, const Handle<T>& geometry, const char* type, const char* native_type) {
  if (!geometry) return {};
  return Id(geometry->GetNativeIdentifier(), type, owner, native_type);
}

KORIResult ok_if(bool condition) { return condition ? KORIResult::Ok : KORIResult::Failure; }

// Hands the identifier's tag to `query`; an identifier without one fails, and nothing is written.
template <class Tag, class Query>
KORIResult answer(const Id& identifier, Query query) {
  if (identifier.IsValid()) query(*identifier.As<const Tag>());
  return ok_if(identifier.IsValid());
}

// A body of points and curves is a vertex body, and serves its curves as a wire all the same.
bool serves_wire(const Id& body) {
  const IGES_BodyTag* tag = body.IsValid() ? body.As<const IGES_BodyTag>() : nullptr;
  return tag && (tag->IsWireBody() || (tag->IsVertexBody() && tag->getNumberOfWireEdges() > 0));
}

void put(const Gk_Domain& domain, double ends[2]) {
  ends[0] = domain.low();
  ends[1] = domain.high();
}

}  // namespace

KORIResult KORMIgesBRepExporter::GetNumberOfLumpsFromBody(const Id& body, int& count) {
  return answer<IGES_BodyTag>(body,
                              [&](const auto& tag) { count = tag.IsTopologyBody() ? tag.getNumberOfLumps() : 0; });
}

KORIResult KORMIgesBRepExporter::GetLumpFromBody(const Id& body, int index, Id& lump) {
  return answer<IGES_BodyTag>(body, [&](const auto& tag) { lump = item(this, tag.getLumpAt(index)); });
}

KORIResult KORMIgesBRepExporter::GetNumberOfShellsFromBody(const Id& body, int& count) {
  if (!IsSheetBody(body.GetNativeObject())) return KORIResult::Failure;
  count = body.As<IGES_BodyTag>()->GetNumberOfShellsFromBody();
  return KORIResult::Ok;
}

KORIResult KORMIgesBRepExporter::GetShellFromBody(const Id& body, int index, Id& shell) {
  if (!IsSheetBody(body.GetNativeObject())) return KORIResult::Failure;
  shell = item(this, body.As<IGES_BodyTag>()->GetShellFromBodyAt(index));
  return KORIResult::Ok;
}

KORIResult KORMIgesBRepExporter::GetNumberOfWiresFromBody(const Id& body, int& count) {
  if (!serves_wire(body)) return KORIResult::Failure;
  count = 1;
  return KORIResult::Ok;
}

KORIResult KORMIgesBRepExporter::GetWireFromBody(const Id& body, int, Id& wire) {
  if (!serves_wire(body)) return KORIResult::Failure;
  wire = Id(body.GetNativeObject(), KORMBRepTypeWire, this, "IGES_BodyTag");
  return KORIResult::Ok;
}

KORIResult KORMIgesBRepExporter::GetNumberOfAcornsFromBody(const Id& body, int& count) {
  return answer<IGES_BodyTag>(body, [&](const auto& tag) { count = tag.IsVertexBody() ? 1 : 0; });
}

KORIResult KORMIgesBRepExporter::GetAcornFromBody(const Id& body, int, Id& acorn) {
  if (!IsVertexBody(body.GetNativeObject())) return KORIResult::Failure;
  acorn = Id(body.GetNativeObject(), KORMBRepTypeAcorn, this, "IGES_BodyTag");
  return KORIResult::Ok;
}

// An IGES lump is one volume, with no sheets attached.
KORIResult KORMIgesBRepExporter::GetNumberOf2DShellsFromLump(const Id& lump, int& count) {
  count = 0;
  return lump.IsValid() ? KORIResult::Ok : KORIResult::MissingInput;
}

KORIResult KORMIgesBRepExporter::Get2DShellFromLump(const Id&, int, Id&) { return KORIResult::Failure; }

KORIResult KORMIgesBRepExporter::GetNumberOf3DLumpsFromLump(const Id&, int& count) {
  count = 1;
  return KORIResult::Ok;
}

KORIResult KORMIgesBRepExporter::Get3DLumpFromLump(const Id& lump, int, Id& volume) {
  if (!lump.IsValid()) return KORIResult::Failure;
  volume = item(this, lump.As<IGES_LumpTag>());
  return KORIResult::Ok;
}

KORIResult KORMIgesBRepExporter::GetNumberOfShellsFromLump(const Id& volume, int& count) {
  return answer<IGES_LumpTag>(volume, [&](const auto& tag) { count = tag.getNumberOfShells(); });
}

KORIResult KORMIgesBRepExporter::GetShellFromLump(const Id& volume, int index, Id& shell) {
  return answer<IGES_LumpTag>(volume, [&](const auto& tag) { shell = item(this, tag.getShellAt(index)); });
}

KORIResult KORMIgesBRepExporter::GetNumberOfFacesFromShell(const Id& shell, int& count) {
  return answer<IGES_ShellTag>(shell, [&](const auto& tag) { count = tag.getNumberOfFaces(); });
}

KORIResult KORMIgesBRepExporter::GetFaceFromShell(const Id& shell, int index, Id& face) {
  return answer<IGES_ShellTag>(shell, [&](const auto& tag) { face = item(this, tag.getFaceAt(index)); });
}

KORIResult KORMIgesBRepExporter::GetNumberOfEdgesFromWire(const Id& wire, int& count) {
  return answer<IGES_BodyTag>(wire, [&](const auto& tag) { count = tag.getNumberOfWireEdges(); });
}

KORIResult KORMIgesBRepExporter::GetEdgeFromWire(const Id& wire, int index, Id& edge) {
  return answer<IGES_BodyTag>(wire, [&](const auto& tag) { edge = item(this, tag.getWireEdgeAt(index)); });
}

KORIResult KORMIgesBRepExporter::GetNumberOfVerticesFromAcorn(const Id& acorn, int& count) {
  return answer<IGES_BodyTag>(acorn, [&](const auto& tag) { count = tag.getNumberOfDotVertices(); });
}

KORIResult KORMIgesBRepExporter::GetVertexFromAcorn(const Id& acorn, int index, Id& vertex) {
  return answer<IGES_BodyTag>(acorn, [&](const auto& tag) { vertex = item(this, tag.getDotVertexAt(index)); });
}

KORIResult KORMIgesBRepExporter::IsFaceForward(const Id& face, bool& forward) {
  return answer<IGES_FaceTag>(face, [&](const auto& tag) { forward = tag.isForward(); });
}

KORIResult KORMIgesBRepExporter::GetSurfaceFromFace(const Id& face, Id& surface) {
  if (!face.IsValid()) return KORIResult::Failure;
  surface =
      geometry_item(this, face.As<IGES_FaceTag>()->GetSurface(), Geometry::KORMGeometryTypeSurface, "Gk_Surface3");
  return ok_if(surface.IsValid());
}

KORIResult KORMIgesBRepExporter::GetParameterRangeFromFace(const Id& face, double u_range[2], double v_range[2]) {
  return GetParameterRangeFromFace(face.GetNativeObject(), u_range, v_range);
}

KORIResult KORMIgesBRepExporter::GetNumberOfLoopsFromFace(const Id& face, int& count) {
  return answer<IGES_FaceTag>(face, [&](const auto& tag) { count = tag.getNumberOfLoops(); });
}

KORIResult KORMIgesBRepExporter::GetLoopFromFace(const Id& face, int index, Id& loop) {
  return answer<IGES_FaceTag>(face, [&](const auto& tag) { loop = item(this, tag.getLoopAt(index)); });
}

KORIResult KORMIgesBRepExporter::GetTrimCurvePreferenceFromFace(const Id& face, int& preference) {
  preference = PreferNeither;
  return answer<IGES_FaceTag>(face, [&](const auto& tag) {
    if (tag.getTrimCrvPref() == KORMCurvePreference::ParameterSpace) preference = PreferParameterSpace;
    if (tag.getTrimCrvPref() == KORMCurvePreference::ModelSpace) preference = PreferModelSpace;
  });
}

KORIResult KORMIgesBRepExporter::GetNumberOfCoedgesFromLoop(const Id& loop, int& count) {
  return answer<IGES_LoopTag>(loop, [&](const auto& tag) { count = tag.getNumberOfCoedges(); });
}

KORIResult KORMIgesBRepExporter::GetCoedgeFromLoop(const Id& loop, int index, Id& coedge) {
  return answer<IGES_LoopTag>(loop, [&](const auto& tag) { coedge = item(this, tag.getCoedgeAt(index)); });
}

KORIResult KORMIgesBRepExporter::IsLoopDegenerate(const Id& loop, bool& degenerate) {
  return answer<IGES_LoopTag>(loop, [&](const auto& tag) { degenerate = tag.isDegenerate(); });
}

KORIResult KORMIgesBRepExporter::IsLoopOuter(const Id& loop, bool& outer) {
  return answer<IGES_LoopTag>(loop, [&](const auto& tag) { outer = tag.isOuterLoop(); });
}

KORIResult KORMIgesBRepExporter::GetFaceFromLoop(const Id& loop, Id& face) {
  return answer<IGES_LoopTag>(loop, [&](const auto& tag) { face = item(this, tag.face()); });
}

KORIResult KORMIgesBRepExporter::GetVertexFromLoop(const Id& loop, Id& vertex) {
  return answer<IGES_LoopTag>(loop, [&](const auto& tag) { vertex = item(this, tag.getVertex()); });
}

KORIResult KORMIgesBRepExporter::IsCoedgeForward(const Id& coedge, bool& forward) {
  return answer<IGES_CoedgeTag>(coedge, [&](const auto& tag) { forward = tag.isForward(); });
}

KORIResult KORMIgesBRepExporter::GetEdgeFromCoedge(const Id& coedge, Id& edge) {
  return answer<IGES_CoedgeTag>(coedge, [&](const auto& tag) { edge = item(this, tag.edge()); });
}

KORIResult KORMIgesBRepExporter::GetLoopFromCoedge(const Id& coedge, Id& loop) {
  return answer<IGES_CoedgeTag>(coedge, [&](const auto& tag) { loop = item(this, tag.loop()); });
}

KORIResult KORMIgesBRepExporter::GetPCurveFromCoedge(const Id& coedge, Id& pcurve) {
  const KORMCurve2DHandle curve = coedge.IsValid() ? coedge.As<IGES_CoedgeTag>()->GetPCurve() : KORMCurve2DHandle();
  if (!curve) return KORIResult::Failure;
  pcurve = geometry_item(this, curve, Geometry::KORMGeometryTypePCurve, "KORMCurve2D");
  return ok_if(pcurve.IsValid());
}

KORIResult KORMIgesBRepExporter::GetDomainFromCoedge(const Id& coedge, double domain[2]) {
  return answer<IGES_CoedgeTag>(coedge, [&](const auto& tag) { put(tag.getDomain(), domain); });
}

KORIResult KORMIgesBRepExporter::GetPartnerFromCoedge(const Id& coedge, Id& partner) {
  return answer<IGES_CoedgeTag>(coedge, [&](const auto& tag) { partner = item(this, tag.partner()); });
}

KORIResult KORMIgesBRepExporter::GetNumberOfCoedgesFromEdge(const Id& edge, int& count) {
  return answer<IGES_EdgeTag>(edge, [&](const auto& tag) { count = tag.getNumberOfCoedges(); });
}

KORIResult KORMIgesBRepExporter::GetCoedgeFromEdge(const Id& edge, int index, Id& coedge) {
  return answer<IGES_EdgeTag>(edge, [&](const auto& tag) { coedge = item(this, tag.getCoedgeAt(index)); });
}

KORIResult KORMIgesBRepExporter::GetStartVertexFromEdge(const Id& edge, Id& vertex) {
  return answer<IGES_EdgeTag>(edge, [&](const auto& tag) { vertex = item(this, tag.start_vertex()); });
}

KORIResult KORMIgesBRepExporter::GetEndVertexFromEdge(const Id& edge, Id& vertex) {
  return answer<IGES_EdgeTag>(edge, [&](const auto& tag) { vertex = item(this, tag.end_vertex()); });
}

KORIResult KORMIgesBRepExporter::GetDomainFromEdge(const Id& edge, double domain[2]) {
  return answer<IGES_EdgeTag>(edge, [&](const auto& tag) { put(tag.getDomain(), domain); });
}

KORIResult KORMIgesBRepExporter::GetCurveFromEdge(const Id& edge, Id& curve) {
  if (!edge.IsValid()) return KORIResult::Failure;
  curve = geometry_item(this, edge.As<IGES_EdgeTag>()->GetCurve(), Geometry::KORMGeometryTypeCurve, "KORMCurve3D");
  return ok_if(curve.IsValid());
}

KORIResult KORMIgesBRepExporter::IsEdgeForward(const Id& edge, bool& forward) {
  return answer<IGES_EdgeTag>(edge, [&](const auto& tag) { forward = tag.isForward(); });
}

KORIResult KORMIgesBRepExporter::GetPointFromVertex(const Id& vertex, Id& point) {
  KORMPoint3D* const position = vertex.IsValid() ? vertex.As<IGES_VertexTag>()->getPoint().get() : nullptr;
  if (!position) return KORIResult::Failure;
  point = Id(position, Geometry::KORMGeometryTypePoint, this, "KORMPoint3D");
  return KORIResult::Ok;
}

KORIResult KORMIgesBRepExporter::GetNumberOfEdgesFromVertex(const Id& vertex, int& count) {
  return answer<IGES_VertexTag>(vertex, [&](const auto& tag) { count = tag.getNumberOfEdges(); });
}

KORIResult KORMIgesBRepExporter::GetEdgeFromVertex(const Id& vertex, int index, Id& edge) {
  return answer<IGES_VertexTag>(vertex, [&](const auto& tag) { edge = item(this, tag.getEdgeAt(index)); });
}
