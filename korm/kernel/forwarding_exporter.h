#pragma once

#include <utility>

#include "korm/base/hash_map.h"
#include "korm/base/interval.h"
#include "korm/geometry/handles.h"
#include "korm/kernel/brep_exporter.h"

namespace korm {

// Stands between a source and an importer, and completes what a source may leave open but an importer relies on.
// The items stay the source's. docs/host-geometry.md gives the reason for each correction.
class KORM_API ForwardingBRepExporter final : public KORMBRepExporter {
 public:
  explicit ForwardingBRepExporter(KORMBRepExporter& source) : KORMBRepExporter(source.GetDocument()), source_(source) {}

  // A finite box around the face, also where its surface is unbounded.
  KORIResult GetParameterBoxFromFace(const Id& face, double low[2], double high[2]) override;
  // Where the source calls no loop of a face outer, the largest is.
  KORIResult IsLoopOuter(const Id& loop, bool& outer) override;
  // An edge that has only a p-curve gets that curve's image on the surface.
  KORIResult GetCurveFromEdge(const Id& edge, Id& curve) override;
  KORIResult GetDomainFromEdge(const Id& edge, double domain[2]) override;
  // A loop has all its p-curves, within the face's box, or none.
  KORIResult GetPCurveFromCoedge(const Id& coedge, Id& pcurve) override;
  KORIResult PostprocessBody(const Id& body) override;

  KORIResult GetAttributeExporter(KORMAttributeExporter*& exporter) override {
    return source_.GetAttributeExporter(exporter);
  }
  KORIResult GetGeometryExporter(KORMGeometryExporter*& exporter) override {
    return source_.GetGeometryExporter(exporter);
  }
  KORIResult GetNumberOfBodies(int& count) override { return source_.GetNumberOfBodies(count); }
  KORIResult GetBody(int index, Id& body) override { return source_.GetBody(index, body); }
  KORIResult PreprocessBody(const Id& body) override { return source_.PreprocessBody(body); }
  KORIResult GetNumberOfLumpsFromBody(const Id& body, int& count) override {
    return source_.GetNumberOfLumpsFromBody(body, count);
  }
  KORIResult GetLumpFromBody(const Id& body, int index, Id& lump) override {
    return source_.GetLumpFromBody(body, index, lump);
  }
  KORIResult GetNumberOfShellsFromBody(const Id& body, int& count) override {
    return source_.GetNumberOfShellsFromBody(body, count);
  }
  KORIResult GetShellFromBody(const Id& body, int index, Id& shell) override {
    return source_.GetShellFromBody(body, index, shell);
  }
  KORIResult GetNumberOfWiresFromBody(const Id& body, int& count) override {
    return source_.GetNumberOfWiresFromBody(body, count);
  }
  KORIResult GetWireFromBody(const Id& body, int index, Id& wire) override {
    return source_.GetWireFromBody(body, index, wire);
  }
  KORIResult GetNumberOfAcornsFromBody(const Id& body, int& count) override {
    return source_.GetNumberOfAcornsFromBody(body, count);
  }
  KORIResult GetAcornFromBody(const Id& body, int index, Id& acorn) override {
    return source_.GetAcornFromBody(body, index, acorn);
  }
  KORIResult GetNumberOf2DShellsFromLump(const Id& lump, int& count) override {
    return source_.GetNumberOf2DShellsFromLump(lump, count);
  }
  KORIResult Get2DShellFromLump(const Id& lump, int index, Id& shell) override {
    return source_.Get2DShellFromLump(lump, index, shell);
  }
  KORIResult GetNumberOf3DLumpsFromLump(const Id& lump, int& count) override {
    return source_.GetNumberOf3DLumpsFromLump(lump, count);
  }
  KORIResult Get3DLumpFromLump(const Id& lump, int index, Id& volume) override {
    return source_.Get3DLumpFromLump(lump, index, volume);
  }
  KORIResult GetNumberOfShellsFromLump(const Id& volume, int& count) override {
    return source_.GetNumberOfShellsFromLump(volume, count);
  }
  KORIResult GetShellFromLump(const Id& volume, int index, Id& shell) override {
    return source_.GetShellFromLump(volume, index, shell);
  }
  KORIResult GetNumberOfFacesFromShell(const Id& shell, int& count) override {
    return source_.GetNumberOfFacesFromShell(shell, count);
  }
  KORIResult GetFaceFromShell(const Id& shell, int index, Id& face) override {
    return source_.GetFaceFromShell(shell, index, face);
  }
  KORIResult GetNumberOfEdgesFromWire(const Id& wire, int& count) override {
    return source_.GetNumberOfEdgesFromWire(wire, count);
  }
  KORIResult GetEdgeFromWire(const Id& wire, int index, Id& edge) override {
    return source_.GetEdgeFromWire(wire, index, edge);
  }
  KORIResult GetNumberOfVerticesFromAcorn(const Id& acorn, int& count) override {
    return source_.GetNumberOfVerticesFromAcorn(acorn, count);
  }
  KORIResult GetVertexFromAcorn(const Id& acorn, int index, Id& vertex) override {
    return source_.GetVertexFromAcorn(acorn, index, vertex);
  }
  KORIResult IsFaceForward(const Id& face, bool& forward) override { return source_.IsFaceForward(face, forward); }
  // A face on a cone whose base is an ellipse, which no query describes, lies on the cone's exact net over its box.
  KORIResult GetSurfaceFromFace(const Id& face, Id& surface) override;
  KORIResult GetParameterRangeFromFace(const Id& face, double u_range[2], double v_range[2]) override {
    return source_.GetParameterRangeFromFace(face, u_range, v_range);
  }
  KORIResult GetNumberOfLoopsFromFace(const Id& face, int& count) override {
    return source_.GetNumberOfLoopsFromFace(face, count);
  }
  KORIResult GetLoopFromFace(const Id& face, int index, Id& loop) override {
    return source_.GetLoopFromFace(face, index, loop);
  }
  KORIResult GetTrimCurvePreferenceFromFace(const Id& face, int& preference) override {
    return source_.GetTrimCurvePreferenceFromFace(face, preference);
  }
  KORIResult GetNumberOfCoedgesFromLoop(const Id& loop, int& count) override {
    return source_.GetNumberOfCoedgesFromLoop(loop, count);
  }
  KORIResult GetCoedgeFromLoop(const Id& loop, int index, Id& coedge) override {
    return source_.GetCoedgeFromLoop(loop, index, coedge);
  }
  KORIResult IsLoopDegenerate(const Id& loop, bool& degenerate) override {
    return source_.IsLoopDegenerate(loop, degenerate);
  }
  KORIResult GetFaceFromLoop(const Id& loop, Id& face) override { return source_.GetFaceFromLoop(loop, face); }
  KORIResult GetVertexFromLoop(const Id& loop, Id& vertex) override { return source_.GetVertexFromLoop(loop, vertex); }
  KORIResult IsCoedgeForward(const Id& coedge, bool& forward) override {
    return source_.IsCoedgeForward(coedge, forward);
  }
  KORIResult GetEdgeFromCoedge(const Id& coedge, Id& edge) override { return source_.GetEdgeFromCoedge(coedge, edge); }
  KORIResult GetLoopFromCoedge(const Id& coedge, Id& loop) override { return source_.GetLoopFromCoedge(coedge, loop); }
  KORIResult GetDomainFromCoedge(const Id& coedge, double domain[2]) override {
    return source_.GetDomainFromCoedge(coedge, domain);
  }
  KORIResult GetPartnerFromCoedge(const Id& coedge, Id& partner) override {
    return source_.GetPartnerFromCoedge(coedge, partner);
  }
  KORIResult GetNumberOfCoedgesFromEdge(const Id& edge, int& count) override {
    return source_.GetNumberOfCoedgesFromEdge(edge, count);
  }
  KORIResult GetCoedgeFromEdge(const Id& edge, int index, Id& coedge) override {
    return source_.GetCoedgeFromEdge(edge, index, coedge);
  }
  KORIResult GetStartVertexFromEdge(const Id& edge, Id& vertex) override {
    return source_.GetStartVertexFromEdge(edge, vertex);
  }
  KORIResult GetEndVertexFromEdge(const Id& edge, Id& vertex) override {
    return source_.GetEndVertexFromEdge(edge, vertex);
  }
  KORIResult IsEdgeForward(const Id& edge, bool& forward) override { return source_.IsEdgeForward(edge, forward); }
  KORIResult GetPointFromVertex(const Id& vertex, Id& point) override {
    return source_.GetPointFromVertex(vertex, point);
  }
  KORIResult GetNumberOfEdgesFromVertex(const Id& vertex, int& count) override {
    return source_.GetNumberOfEdgesFromVertex(vertex, count);
  }
  KORIResult GetEdgeFromVertex(const Id& vertex, int index, Id& edge) override {
    return source_.GetEdgeFromVertex(vertex, index, edge);
  }
  KORIResult ReleaseGeometry(const Id& item, int kind) override { return source_.ReleaseGeometry(item, kind); }

 private:
  // An answer about the item that was asked about last: importers finish one face before they turn to the next.
  template <class Answer>
  class Latest {
   public:
    template <class Compute>
    const Answer& about(const Id& item, Compute compute) {
      if (item != item_) {
        answer_ = compute();
        item_ = item;
      }
      return answer_;
    }

   private:
    Id item_;
    Answer answer_{};
  };

  struct MadeCurve {
    KORMBaseCurve3DHandle curve;  // empty when the edge is a point, or has no p-curve either
    Gk_Domain domain;             // of the edge
  };

  // It holds for one body only: the next may have its items at the same addresses.
  struct Knowledge {
    Latest<Gk_Span> face_box;
    Latest<Id> largest_loop;
    Latest<bool> has_pcurves;
    KORMHashMap<Id, MadeCurve> made_curves;
    KORMHashMap<Id, Gk_BaseSurface3Handle> nets;  // of the faces asked about, empty where the source's surface stands
  };

  const Gk_Span& box_of(const Id& face);
  Id outer_loop_by_size(const Id& face);
  MadeCurve curve_from_pcurve(const Id& edge);
  bool has_usable_pcurves(const Id& loop);

  KORMBRepExporter& source_;
  Knowledge known_;
};

}  // namespace korm
