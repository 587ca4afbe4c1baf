#pragma once

#include "korm/base/export.h"
#include "korm/base/result.h"
#include "korm/exchange/identifier.h"
#include "korm/exchange/representation.h"

class KORMGeometryExporter;

// The boundary representation of a document, walked item by item from its bodies down to their vertices.
//
// With C the exported curve, an edge is C(t) over its domain, or C(-t) when it is not forward. A reversed coedge has
// the negated domain, and its p-curve runs with the coedge. A solid's loops run with the face's normal.
class KORM_API KORMBRepExporter : public KORMExportRepresentation {
 public:
  // Item types; they are compared by address.
  static const char* const KORMBRepTypeBody;
  static const char* const KORMBRepTypeLump;
  static const char* const KORMBRepTypeShell;
  static const char* const KORMBRepTypeFace;
  static const char* const KORMBRepTypeLoop;
  static const char* const KORMBRepTypeCoedge;
  static const char* const KORMBRepTypeEdge;
  static const char* const KORMBRepTypeVertex;
  static const char* const KORMBRepTypeWire;
  static const char* const KORMBRepTypeAcorn;

  // The answers of GetTrimCurvePreferenceFromFace.
  enum TrimCurvePreference { PreferNeither = 0, PreferParameterSpace = 1, PreferModelSpace = 2 };
  // The kinds of item that ReleaseGeometry takes.
  enum ReleaseKind { ReleaseVertex = 0, ReleaseEdge = 1, ReleaseCoedge = 2, ReleaseLoop = 3, ReleaseFace = 4 };

  using Id = KORMIdentifier;

  KORMRepType GetType() const override { return korm::rep_type::brep; }
  virtual KORIResult GetGeometryExporter(KORMGeometryExporter*& exporter) = 0;

  virtual KORIResult GetNumberOfBodies(int& count) = 0;
  virtual KORIResult GetBody(int index, Id& body) = 0;
  // A body's items exist between these two calls.
  virtual KORIResult PreprocessBody(const Id& body) = 0;
  virtual KORIResult PostprocessBody(const Id& body) = 0;

  virtual KORIResult GetNumberOfLumpsFromBody(const Id& body, int& count) = 0;
  virtual KORIResult GetLumpFromBody(const Id& body, int index, Id& lump) = 0;
  virtual KORIResult GetNumberOfShellsFromBody(const Id& body, int& count) = 0;
  virtual KORIResult GetShellFromBody(const Id& body, int index, Id& shell) = 0;
  virtual KORIResult GetNumberOfWiresFromBody(const Id& body, int& count) = 0;
  virtual KORIResult GetWireFromBody(const Id& body, int index, Id& wire) = 0;
  virtual KORIResult GetNumberOfAcornsFromBody(const Id& body, int& count) = 0;
  virtual KORIResult GetAcornFromBody(const Id& body, int index, Id& acorn) = 0;

  virtual KORIResult GetNumberOf2DShellsFromLump(const Id& lump, int& count) = 0;
  virtual KORIResult Get2DShellFromLump(const Id& lump, int index, Id& shell) = 0;
  virtual KORIResult GetNumberOf3DLumpsFromLump(const Id& lump, int& count) = 0;
  virtual KORIResult Get3DLumpFromLump(const Id& lump, int index, Id& volume) = 0;
  // The outer shell comes first, then the voids.
  virtual KORIResult GetNumberOfShellsFromLump(const Id& volume, int& count) = 0;
  virtual KORIResult GetShellFromLump(const Id& volume, int index, Id& shell) = 0;
  virtual KORIResult GetNumberOfFacesFromShell(const Id& shell, int& count) = 0;
  virtual KORIResult GetFaceFromShell(const Id& shell, int index, Id& face) = 0;

  virtual KORIResult GetNumberOfEdgesFromWire(const Id& wire, int& count) = 0;
  virtual KORIResult GetEdgeFromWire(const Id& wire, int index, Id& edge) = 0;
  virtual KORIResult GetNumberOfVerticesFromAcorn(const Id& acorn, int& count) = 0;
  virtual KORIResult GetVertexFromAcorn(const Id& acorn, int index, Id& vertex) = 0;

  virtual KORIResult IsFaceForward(const Id& face, bool& forward) = 0;
  virtual KORIResult GetSurfaceFromFace(const Id& face, Id& surface) = 0;
  virtual KORIResult GetParameterRangeFromFace(const Id& face, double u_range[2], double v_range[2]) = 0;
  // The corners (u low, v low) and (u high, v high); unless overridden, those of the parameter range.
  virtual KORIResult GetParameterBoxFromFace(const Id& face, double low[2], double high[2]);
  virtual KORIResult GetNumberOfLoopsFromFace(const Id& face, int& count) = 0;
  virtual KORIResult GetLoopFromFace(const Id& face, int index, Id& loop) = 0;
  virtual KORIResult GetTrimCurvePreferenceFromFace(const Id& face, int& preference) = 0;

  virtual KORIResult GetNumberOfCoedgesFromLoop(const Id& loop, int& count) = 0;
  virtual KORIResult GetCoedgeFromLoop(const Id& loop, int index, Id& coedge) = 0;
  virtual KORIResult IsLoopDegenerate(const Id& loop, bool& degenerate) = 0;
  virtual KORIResult IsLoopOuter(const Id& loop, bool& outer) = 0;
  virtual KORIResult GetFaceFromLoop(const Id& loop, Id& face) = 0;
  virtual KORIResult GetVertexFromLoop(const Id& loop, Id& vertex) = 0;

  virtual KORIResult IsCoedgeForward(const Id& coedge, bool& forward) = 0;
  virtual KORIResult GetEdgeFromCoedge(const Id& coedge, Id& edge) = 0;
  virtual KORIResult GetLoopFromCoedge(const Id& coedge, Id& loop) = 0;
  virtual KORIResult GetPCurveFromCoedge(const Id& coedge, Id& pcurve) = 0;
  virtual KORIResult GetDomainFromCoedge(const Id& coedge, double domain[2]) = 0;
  virtual KORIResult GetPartnerFromCoedge(const Id& coedge, Id& partner) = 0;

  virtual KORIResult GetNumberOfCoedgesFromEdge(const Id& edge, int& count) = 0;
  virtual KORIResult GetCoedgeFromEdge(const Id& edge, int index, Id& coedge) = 0;
  virtual KORIResult GetStartVertexFromEdge(const Id& edge, Id& vertex) = 0;
  virtual KORIResult GetEndVertexFromEdge(const Id& edge, Id& vertex) = 0;
  virtual KORIResult GetDomainFromEdge(const Id& edge, double domain[2]) = 0;
  virtual KORIResult GetCurveFromEdge(const Id& edge, Id& curve) = 0;
  virtual KORIResult IsEdgeForward(const Id& edge, bool& forward) = 0;

  // The object of `point` is a KORMPoint3D that the exporter keeps.
  virtual KORIResult GetPointFromVertex(const Id& vertex, Id& point) = 0;
  virtual KORIResult GetNumberOfEdgesFromVertex(const Id& vertex, int& count) = 0;
  virtual KORIResult GetEdgeFromVertex(const Id& vertex, int index, Id& edge) = 0;

  // The caller is done with the geometry of `item`, which is of the given ReleaseKind.
  virtual KORIResult ReleaseGeometry(const Id& item, int kind) = 0;

  // The same queries under the names that importers know them by.
  KORIResult GetBodyAt(int index, Id& body) { return GetBody(index, body); }
  KORIResult GetLumpFromBodyAt(const Id& body, int index, Id& lump) { return GetLumpFromBody(body, index, lump); }
  KORIResult GetShellFromBodyAt(const Id& body, int index, Id& shell) { return GetShellFromBody(body, index, shell); }
  KORIResult GetWireFromBodyAt(const Id& body, int index, Id& wire) { return GetWireFromBody(body, index, wire); }
  KORIResult GetAcornFromBodyAt(const Id& body, int index, Id& acorn) { return GetAcornFromBody(body, index, acorn); }
  KORIResult GetNumberOfVolumesFromLump(const Id& lump, int& count) { return GetNumberOf3DLumpsFromLump(lump, count); }
  KORIResult GetVolumeFromLumpAt(const Id& lump, int index, Id& item) { return Get3DLumpFromLump(lump, index, item); }
  KORIResult GetShellFromLumpAt(const Id& lump, int index, Id& shell) { return GetShellFromLump(lump, index, shell); }
  KORIResult GetFaceFromShellAt(const Id& shell, int index, Id& face) { return GetFaceFromShell(shell, index, face); }
  KORIResult GetEdgeFromWireAt(const Id& wire, int index, Id& edge) { return GetEdgeFromWire(wire, index, edge); }
  KORIResult GetVertexFromAcornAt(const Id& acorn, int index, Id& out) { return GetVertexFromAcorn(acorn, index, out); }
  KORIResult GetLoopFromFaceAt(const Id& face, int index, Id& loop) { return GetLoopFromFace(face, index, loop); }
  KORIResult GetCoedgeFromLoopAt(const Id& loop, int index, Id& out) { return GetCoedgeFromLoop(loop, index, out); }
  KORIResult GetPartnerCoedge(const Id& coedge, Id& partner) { return GetPartnerFromCoedge(coedge, partner); }
  KORIResult IsOuterLoop(const Id& loop, bool& outer) { return IsLoopOuter(loop, outer); }

 protected:
  using KORMExportRepresentation::KORMExportRepresentation;
};

// The base for a translator's exporter: it fails the queries that not every kind of source can answer.
class KORM_API KORMDefaultBRepExporter : public KORMBRepExporter {
 public:
  KORIResult GetNumberOf2DShellsFromLump(const Id&, int&) override { return KORIResult::Failure; }
  KORIResult Get2DShellFromLump(const Id&, int, Id&) override { return KORIResult::Failure; }
  KORIResult GetTrimCurvePreferenceFromFace(const Id&, int&) override { return KORIResult::Failure; }
  KORIResult IsLoopDegenerate(const Id&, bool&) override { return KORIResult::Failure; }
  KORIResult GetFaceFromLoop(const Id&, Id&) override { return KORIResult::Failure; }
  KORIResult GetVertexFromLoop(const Id&, Id&) override { return KORIResult::Failure; }
  KORIResult GetLoopFromCoedge(const Id&, Id&) override { return KORIResult::Failure; }
  KORIResult GetNumberOfCoedgesFromEdge(const Id&, int&) override { return KORIResult::Failure; }
  KORIResult GetCoedgeFromEdge(const Id&, int, Id&) override { return KORIResult::Failure; }
  KORIResult GetNumberOfEdgesFromVertex(const Id&, int&) override { return KORIResult::Failure; }
  KORIResult GetEdgeFromVertex(const Id&, int, Id&) override { return KORIResult::Failure; }
  KORIResult ReleaseGeometry(const Id&, int) override { return KORIResult::Failure; }

 protected:
  explicit KORMDefaultBRepExporter(KORMDocument* document) : KORMBRepExporter(document) {}
};
