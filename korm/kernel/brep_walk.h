/*
 * Turns an exporter's count-and-index queries into ranges and its out-parameter queries into
 * return values, so that a traversal reads as nested loops. BRepWalk pairs a counting query with a
 * fetching one; the BRepItems made from them asks for the count once and fetches each item as the
 * loop reaches it. The queries end in virtual calls, so a derived exporter's overrides answer.
 * Ranges and walks hold a bare pointer to the exporter, which has to outlive them.
 */
#pragma once

#include <iterator>

#include "korm/base/interval.h"
#include "korm/base/point.h"
#include "korm/kernel/brep_exporter.h"

namespace korm {

// The items directly below one item of a B-rep, for a range-for. One that the exporter does not deliver is skipped.
class BRepItems {
 public:
  using Count = KORIResult (KORMBRepExporter::*)(const KORMIdentifier&, int&);
  using Fetch = KORIResult (KORMBRepExporter::*)(const KORMIdentifier&, int, KORMIdentifier&);

  // Points into the BRepItems it came from, which must outlive it; a range-for over a temporary
  // list keeps that list alive for the loop.
  class Iterator {
   public:
    // The index starts at -1, so this first step lands on the first delivered item, or on the end
    // when there is none.
    explicit Iterator(const BRepItems& items) : items_(&items) { ++*this; }

    // The reference is to the iterator's own item, which the next step overwrites; copy it to keep
    // it.
    const KORMIdentifier& operator*() const { return item_; }
    Iterator& operator++() {
      // With a count of 3 and item 1 not delivered, the index goes 0, 2, 3. The range test comes
      // first, so the exporter is not asked for index 3.
      do ++index_;
      while (index_ < items_->count_ && !(item_ = items_->at(index_)).IsValid());
      return *this;
    }
    bool operator==(std::default_sentinel_t) const { return index_ >= items_->count_; }

   private:
    const BRepItems* items_;
    int index_ = -1;
    KORMIdentifier item_;
  };

  BRepItems(KORMBRepExporter& exporter, const KORMIdentifier& parent, Count count, Fetch fetch)
      : exporter_(&exporter), parent_(parent), fetch_(fetch) {
    // A failed query may have left anything in the count, so it is set back to zero.
    if ((exporter.*count)(parent, count_).IsFailure() || count_ < 0) count_ = 0;
  }

  // As many as the exporter announces.
  int count() const { return count_; }
  // Not valid when the exporter does not deliver it.
  KORMIdentifier at(int index) const {
    KORMIdentifier item;
    // What a failed query wrote into `item` is dropped.
    return (exporter_->*fetch_)(parent_, index, item).IsSuccess() ? item : KORMIdentifier();
  }
  Iterator begin() const { return Iterator(*this); }
  std::default_sentinel_t end() const { return {}; }

 private:
  KORMBRepExporter* exporter_;
  KORMIdentifier parent_;
  Fetch fetch_;
  int count_ = 0;
};

// An exporter's answers as values. What it does not answer is an identifier that is not valid, an empty list or
// interval, or the forward sense.
class BRepWalk {
  using Exporter = KORMBRepExporter;
  using Id = KORMIdentifier;

 public:
  explicit BRepWalk(Exporter& exporter) : exporter_(&exporter) {}

  BRepItems lumps(const Id& body) const {
    return {*exporter_, body, &Exporter::GetNumberOfLumpsFromBody, &Exporter::GetLumpFromBodyAt};
  }
  BRepItems sheets(const Id& body) const {
    return {*exporter_, body, &Exporter::GetNumberOfShellsFromBody, &Exporter::GetShellFromBodyAt};
  }
  BRepItems wires(const Id& body) const {
    return {*exporter_, body, &Exporter::GetNumberOfWiresFromBody, &Exporter::GetWireFromBodyAt};
  }
  BRepItems acorns(const Id& body) const {
    return {*exporter_, body, &Exporter::GetNumberOfAcornsFromBody, &Exporter::GetAcornFromBodyAt};
  }
  BRepItems volumes(const Id& lump) const {
    return {*exporter_, lump, &Exporter::GetNumberOfVolumesFromLump, &Exporter::GetVolumeFromLumpAt};
  }
  BRepItems shells(const Id& volume) const {
    return {*exporter_, volume, &Exporter::GetNumberOfShellsFromLump, &Exporter::GetShellFromLumpAt};
  }
  BRepItems faces(const Id& shell) const {
    return {*exporter_, shell, &Exporter::GetNumberOfFacesFromShell, &Exporter::GetFaceFromShellAt};
  }
  BRepItems loops(const Id& face) const {
    return {*exporter_, face, &Exporter::GetNumberOfLoopsFromFace, &Exporter::GetLoopFromFaceAt};
  }
  BRepItems coedges(const Id& loop) const {
    return {*exporter_, loop, &Exporter::GetNumberOfCoedgesFromLoop, &Exporter::GetCoedgeFromLoopAt};
  }
  BRepItems edges(const Id& wire) const {
    return {*exporter_, wire, &Exporter::GetNumberOfEdgesFromWire, &Exporter::GetEdgeFromWireAt};
  }
  BRepItems vertices(const Id& acorn) const {
    return {*exporter_, acorn, &Exporter::GetNumberOfVerticesFromAcorn, &Exporter::GetVertexFromAcornAt};
  }
  // Empty for an exporter that keeps KORMDefaultBRepExporter's answers, which fail both of these
  // queries.
  BRepItems uses(const Id& edge) const {
    return {*exporter_, edge, &Exporter::GetNumberOfCoedgesFromEdge, &Exporter::GetCoedgeFromEdge};
  }

  // Asking about an item that is not valid is left to the exporter, so chains such as
  // face(loop(coedge)) need no test between the steps.
  Id face(const Id& loop) const { return ask(&Exporter::GetFaceFromLoop, loop, Id()); }
  Id loop(const Id& coedge) const { return ask(&Exporter::GetLoopFromCoedge, coedge, Id()); }
  Id surface(const Id& face) const { return ask(&Exporter::GetSurfaceFromFace, face, Id()); }
  Id edge(const Id& coedge) const { return ask(&Exporter::GetEdgeFromCoedge, coedge, Id()); }
  Id partner(const Id& coedge) const { return ask(&Exporter::GetPartnerCoedge, coedge, Id()); }
  Id pcurve(const Id& coedge) const { return ask(&Exporter::GetPCurveFromCoedge, coedge, Id()); }
  Id curve(const Id& edge) const { return ask(&Exporter::GetCurveFromEdge, edge, Id()); }
  Id start_vertex(const Id& edge) const { return ask(&Exporter::GetStartVertexFromEdge, edge, Id()); }
  Id end_vertex(const Id& edge) const { return ask(&Exporter::GetEndVertexFromEdge, edge, Id()); }
  // Null for a vertex without one.
  const KORMPoint3D* point(const Id& vertex) const {
    return ask(&Exporter::GetPointFromVertex, vertex, Id()).As<const KORMPoint3D>();
  }

  bool is_face_forward(const Id& face) const { return ask(&Exporter::IsFaceForward, face, true); }
  bool is_coedge_forward(const Id& coedge) const { return ask(&Exporter::IsCoedgeForward, coedge, true); }
  bool is_edge_forward(const Id& edge) const { return ask(&Exporter::IsEdgeForward, edge, true); }
  // False also covers a source that cannot tell, so a face may have no loop that answers true.
  bool is_outer(const Id& loop) const { return ask(&Exporter::IsOuterLoop, loop, false); }

  Gk_Domain coedge_domain(const Id& coedge) const { return domain(&Exporter::GetDomainFromCoedge, coedge); }
  Gk_Domain edge_domain(const Id& edge) const { return domain(&Exporter::GetDomainFromEdge, edge); }
  Gk_Span parameter_box(const Id& face) const {
    double low[2] = {}, high[2] = {};
    if (exporter_->GetParameterBoxFromFace(face, low, high).IsFailure()) return {};
    // The two points are opposite corners, not a u range and a v range: u in [0, 2] and v in [1,
    // 5] give (0, 1) and (2, 5).
    return {KORMPoint2D(low), KORMPoint2D(high)};
  }

  // Null when the source has none.
  KORMGeometryExporter* geometry() const {
    KORMGeometryExporter* geometry = nullptr;
    return exporter_->GetGeometryExporter(geometry).IsSuccess() ? geometry : nullptr;
  }

  // Any other query with one answer.
  template <class Value>
  Value ask(KORIResult (Exporter::*query)(const Id&, Value&), const Id& item, const Value& unanswered) const {
    // Starting from `unanswered` covers a query that succeeds without writing; returning it again
    // below covers one that writes and then fails.
    Value answer = unanswered;
    return (exporter_->*query)(item, answer).IsSuccess() ? answer : unanswered;
  }

 private:
  // A parameter declared `double domain[2]` has the type `double*`, which is why the domain
  // queries match this signature.
  Gk_Domain domain(KORIResult (Exporter::*query)(const Id&, double*), const Id& item) const {
    double ends[2] = {};
    return (exporter_->*query)(item, ends).IsSuccess() ? Gk_Domain(ends[0], ends[1]) : Gk_Domain();
  }

  Exporter* exporter_;
};

}  // namespace korm
