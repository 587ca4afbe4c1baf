/*
 * Checks the topology and geometry that the reading side serves to a host, from the body down to
 * the vertex. The fixture writes one model to a temporary file, reads it through the framework and
 * keeps the exporter; the tests then walk from item to item by identifier or by bare pointer and
 * compare the two forms. A body has to go through the pre-process before it is walked, and a
 * release or a post-process changes what later queries answer. GoogleTest makes a new fixture for
 * each test, so such changes do not carry over.
 */
#include "reading/brep_exporter.h"

#include <gmock/gmock.h>

#include "korm/base/errors.h"
#include "korm/exchange/reading.h"
#include "korm/geometry/base_surface.h"
#include "korm/geometry/geometry_exporter.h"
#include "korm/kernel/brep_walk.h"
#include "plugin/entry_points.h"
#include "tests/support/process_state.h"
#include "tests/support/solid_fixture.h"
#include "topology/bodies/body_tag.h"
#include "topology/face_tag.h"

namespace kriges::test {
namespace {

using Id = KORMIdentifier;
using BRep = KORMBRepExporter;

// A solid with one reversed face, a sheet, a wire, a point, and a composite of points and a line, as a host has them
// once it has read the file.
class BRepExporter : public StartedEngine {
 protected:
  // The initializer puts the file on disk before the body of the constructor reads it, and the
  // fixture keeps it for as long as the document.
  BRepExporter() : file_(model()) {
    KORMDocument* created = nullptr;
    KORMIgesCreateReaderDocument(&created);
    // The factory's document has no owner until this handle takes it.
    document = created;
    document->SetFileHandle(make_handle<KORMFile>(file_.path()));
    korm::Exporters exporters;
    EXPECT_EQ(korm::read(*document, exporters), KORIResult::Ok);
    // The pointer is borrowed: it is used long after the local exporters is gone, while the
    // document stays held. The cast is unchecked and rests on the document having come from the
    // IGES factory.
    brep = static_cast<KORMIgesBRepExporter*>(exporters.brep);
  }

  // Bodies come in the order in which the reader takes their types.
  enum Kind { Solid, Sheet, Wire, Point, PointsAndLine };
  // The value of the kind is the index handed to GetBody, so the enumerators must keep their
  // order. Calling this again for a body that is built already is allowed, and the tests do so
  // often.
  Id body(Kind kind) const {
    Id item;
    brep->GetBody(kind, item);
    EXPECT_EQ(brep->PreprocessBody(item), KORIResult::Ok);
    return item;
  }

  korm::BRepWalk walk() const { return korm::BRepWalk(*brep); }
  // The solid has one lump, one volume and one shell, so the index runs over the faces of the
  // prism, 0 to 4: three sides and two ends.
  Id solid_face(int index) const {
    return walk().faces(walk().shells(walk().volumes(walk().lumps(body(Solid)).at(0)).at(0)).at(0)).at(index);
  }
  Id sheet_face() const { return walk().faces(walk().sheets(body(Sheet)).at(0)).at(0); }

  KORMDocumentHandle document;
  KORMIgesBRepExporter* brep = nullptr;

 private:
  static IgesFile model() {
    IgesFile file;
    Polyhedron shape = prism(3);
    // Tests that need a reversed face take solid_face(0) and those that need an ordinary one take
    // another index, so the two must stay in step.
    shape.faces[0].style = Polyhedron::Style::Reversed;
    add_solid(file, shape);
    // A flat patch of degree 1 both ways, with u from 0 to 2, v from 0 to 3 and corners 10 apart.
    // The parameters (2, 3) therefore give the corner (10, 10, 0).
    file.add("128,1,1,1,1,0,0,1,0,0,0,0,2,2,0,0,3,3,1,1,1,1,0,0,0,10,0,0,0,10,0,10,10,0,0,2,0,3");
    file.add("110,0,0,0,1,2,3");
    file.add("116,4,5,6,0");
    // The composite names three points at height 0 and then a line up to (0, 0, 9). The language
    // does not fix which of the two inner calls to add runs first, but each puts its own number in
    // its own place, so the result holds either way.
    file.add("102,2," + std::to_string(file.add("106,1,3,0,0,0,1,0,2,0", {.form = 1, .status = dependent})) + "," +
             std::to_string(file.add("110,0,0,0,0,0,9", {.status = dependent})));
    return file;
  }

  TempFile file_;
};

// A body of points and a line serves both.
TEST_F(BRepExporter, ServesEachBodyAsItsOwnKindOnly) {
  for (const Kind kind : {Solid, Sheet, Wire, Point, PointsAndLine}) {
    SCOPED_TRACE(kind);
    const Id item = body(kind);
    // Lumps and acorns are counted as 0 where a body has none, so they compare with a bool. The
    // queries for shells and wires fail instead, and ask hands back its default. For the point
    // body the four answers are 0, -1, -1 and 1.
    EXPECT_EQ(walk().ask(&BRep::GetNumberOfLumpsFromBody, item, -1), kind == Solid);
    EXPECT_EQ(walk().ask(&BRep::GetNumberOfShellsFromBody, item, -1), kind == Sheet ? 1 : -1);
    EXPECT_EQ(walk().ask(&BRep::GetNumberOfWiresFromBody, item, -1), kind == Wire || kind == PointsAndLine ? 1 : -1);
    EXPECT_EQ(walk().ask(&BRep::GetNumberOfAcornsFromBody, item, -1), kind == Point || kind == PointsAndLine);
  }
  const Id mixed = body(PointsAndLine);
  // The three points share one acorn, and the ends of the line are not among its vertices.
  EXPECT_EQ(walk().vertices(walk().acorns(mixed).at(0)).count(), 3);
  const Id line = walk().edges(walk().wires(mixed).at(0)).at(0);
  EXPECT_EQ(*walk().point(walk().end_vertex(line)), KORMPoint3D(0, 0, 9));

  const Id edge = walk().edges(walk().wires(body(Wire)).at(0)).at(0);
  EXPECT_EQ(*walk().point(walk().end_vertex(edge)), KORMPoint3D(1, 2, 3));
  // The edge of a wire bounds no face and still has one coedge.
  EXPECT_EQ(brep->GetNumberOfCoedgesFromEdge(edge.GetNativeObject()), 1);
  EXPECT_EQ(*walk().point(walk().vertices(walk().acorns(body(Point)).at(0)).at(0)), KORMPoint3D(4, 5, 6));
}

TEST_F(BRepExporter, ThePointerQueriesReachTheSameItemsAsTheIdentifiers) {
  const Id face = solid_face(0), loop = walk().loops(face).at(0), coedge = walk().coedges(loop).at(1);
  const Id edge = walk().edge(coedge), vertex = walk().start_vertex(edge);
  const auto object = [](const Id& item) { return item.GetNativeObject(); };
  void* const solid = brep->GetBody(Solid);

  // The pointer form goes straight from the lump to the shell, where solid_face passes through a
  // volume.
  EXPECT_EQ(brep->GetFaceFromShell(brep->GetShellFromLump(brep->GetLumpFromBody(solid, 0), 0), 0), object(face));
  // Three edges at each end and three between them make 9; an edge shared by two faces counts
  // once.
  EXPECT_EQ(brep->GetNumberOfEdgesFromBody(solid), 9);
  EXPECT_EQ(brep->GetFaceFromLoop(object(loop)), object(face));
  EXPECT_EQ(brep->GetCoedgeFromLoop(object(loop), 1), object(coedge));
  // Index 1 is the partner because the coedge picked above is the first use of its edge. Another
  // loop or position above could swap the two.
  EXPECT_EQ(brep->GetCoedgeFromEdge(object(edge), 1), object(walk().partner(coedge)));
  EXPECT_EQ(brep->GetStartVertexFromEdge(object(edge)), object(vertex));
  EXPECT_EQ(brep->GetNumberOfEdgesFromVertex(object(vertex)), 3);
  // The curve of the edge starts at parameter 0, where it must meet the start vertex.
  EXPECT_EQ(brep->GetCurveFromEdge(object(edge))->eval(0), *walk().point(vertex));
  EXPECT_EQ(coedge.GetType(), BRep::KORMBRepTypeCoedge);
  EXPECT_STREQ(coedge.GetNativeType(), "IGES_CoedgeTag");

  // The two forms differ in where the face's sense goes, and in the codes of the preference.
  double map[6];
  bool forward = false;
  walk().geometry()->GetSurfaceParameterization(walk().surface(face), map, forward);
  EXPECT_TRUE(forward);
  EXPECT_FALSE(walk().is_face_forward(face));
  // This surface carries the face's reversed sense already, while the one reached by identifier
  // above is forward and leaves the sense to the face. A caller that applied the face's sense to
  // this one as well would turn it back.
  EXPECT_FALSE(brep->GetSurfaceFromFace(object(face))->isForward());
  EXPECT_EQ(walk().ask(&BRep::GetTrimCurvePreferenceFromFace, face, -1), BRep::PreferModelSpace);
  EXPECT_EQ(brep->GetTrimCurvePreferenceFromFace(object(face)), 1);
}

// The queries that the framework's walk does not make, in either form, agree with the tags and with each other.
TEST_F(BRepExporter, TheLesserQueriesAgreeWithTheTagsAndWithEachOther) {
  const auto object = [](const Id& item) { return item.GetNativeObject(); };
  void* const solid = object(body(Solid));
  EXPECT_TRUE(brep->IsTopologyBody(solid));
  EXPECT_EQ(brep->GetNumberOfLumpsFromBody(solid), 1);
  EXPECT_EQ(brep->GetNumberOfFacesFromBody(solid), 5);
  // The native object of a body is its IGES_BodyTag. The void pointer has lost that type, so the
  // cast is right for a body item and for no other kind.
  EXPECT_EQ(brep->GetFaceFromBody(solid, 4), static_cast<IGES_BodyTag*>(solid)->getFaceAt(4).get());
  EXPECT_EQ(brep->GetEdgeFromBody(solid, 8), static_cast<IGES_BodyTag*>(solid)->getEdgeAt(8).get());
  void* const lump = brep->GetLumpFromBody(solid, 0);
  EXPECT_TRUE(brep->IsLumpValid(lump));
  EXPECT_FALSE(brep->IsLumpValid(nullptr));
  EXPECT_EQ(brep->GetNumberOfShellsFromLump(lump), 1);
  Id none;
  // The shell of a solid is not a 2D shell, so even index 0 fails for its lump.
  EXPECT_EQ(brep->Get2DShellFromLump(Id(lump), 0, none), KORIResult::Failure);

  const Id face = solid_face(1), loop = walk().loops(face).at(0), coedge = walk().coedges(loop).at(0);
  const Id edge = walk().edge(coedge), vertex = walk().end_vertex(edge);
  int preference = -1;
  EXPECT_EQ(brep->GetTrimCurvePreferenceFromFace(object(face), preference), KORIResult::Ok);
  EXPECT_EQ(preference, 1);
  // A null face fails but still writes a preference: 2 replaces the 1 from before.
  EXPECT_EQ(brep->GetTrimCurvePreferenceFromFace(nullptr, preference), KORIResult::Failure);
  EXPECT_EQ(preference, 2);
  EXPECT_EQ(brep->GetNumberOfCoedgesFromLoop(object(loop)), walk().coedges(loop).count());
  bool degenerate = true;
  EXPECT_EQ(brep->IsLoopDegenerate(loop, degenerate), KORIResult::Ok);
  EXPECT_FALSE(degenerate);
  // Starts as a real vertex to show that the query clears it. A loop that is not degenerate has no
  // vertex of its own, and the answer is still Ok.
  Id loop_vertex = vertex;
  EXPECT_EQ(brep->GetVertexFromLoop(loop, loop_vertex), KORIResult::Ok);
  EXPECT_FALSE(loop_vertex.GetNativeObject());
  EXPECT_EQ(brep->GetVertexFromLoop(object(loop)), nullptr);
  EXPECT_EQ(brep->GetPartnerFromCoedge(object(coedge)), object(walk().partner(coedge)));
  EXPECT_EQ(object(walk().uses(edge).at(1)), object(walk().partner(coedge)));
  EXPECT_EQ(brep->GetEndVertexFromEdge(object(edge)), object(vertex));
  double by_pointer[2] = {}, by_identifier[2] = {};
  EXPECT_EQ(brep->GetDomainFromEdge(object(edge), by_pointer), KORIResult::Ok);
  brep->GetDomainFromEdge(edge, by_identifier);
  EXPECT_EQ(by_pointer[1], by_identifier[1]);
  int count = 0;
  EXPECT_EQ(brep->GetNumberOfEdgesFromVertex(vertex, count), KORIResult::Ok);
  EXPECT_EQ(count, 3);
  Id incident;
  EXPECT_EQ(brep->GetEdgeFromVertex(vertex, 2, incident), KORIResult::Ok);
  EXPECT_EQ(object(incident), brep->GetEdgeFromVertex(object(vertex), 2));

  void* const sheet = object(body(Sheet));
  EXPECT_EQ(brep->GetNumberOfTrimFacesFromBody(sheet), 1);
  EXPECT_EQ(brep->GetTrimFaceFromBody(sheet, 0), object(sheet_face()));
  const Id sheet_coedge = walk().coedges(walk().loops(sheet_face()).at(0)).at(0);
  const auto* tag = static_cast<IGES_CoedgeTag*>(object(sheet_coedge));
  const KORMCurve2DHandle pcurve = brep->GetPCurveFromCoedge(object(sheet_coedge));
  ASSERT_TRUE(pcurve);
  // The host gets another curve object than the tag's own, and both give the same point at the end
  // of the coedge's domain.
  EXPECT_NE(pcurve, tag->GetPCurve());
  EXPECT_EQ(pcurve->eval(tag->getDomain().high()), tag->GetPCurve()->eval(tag->getDomain().high()));
  // This coedge belongs to the solid, which has no curves in parameter space, so the answer is
  // null.
  EXPECT_FALSE(brep->GetPCurveFromCoedge(object(coedge)));

  void* const wire = object(body(Wire));
  EXPECT_EQ(brep->GetNumberOfEdgesFromWire(wire), 1);
  void* const wire_edge = brep->GetEdgeFromWire(wire, 0);
  EXPECT_EQ(brep->GetNumberOfVerticesFromWire(wire), 2);
  // The wire has one edge, so its two vertices are the ends of that edge, and index 1 is the end
  // vertex.
  EXPECT_EQ(brep->GetVertexFromWire(wire, 1), brep->GetEndVertexFromEdge(wire_edge));
  EXPECT_EQ(brep->GetVertexFromWire(nullptr, 0), nullptr);
}

TEST_F(BRepExporter, AnItemThatIsNoneFailsAndAnIndexOutsideItsListYieldsNone) {
  // Starts as a real face, so the check below shows that the item is cleared. The face has one
  // loop, and index 1 is answered with Ok and an item that is none, not with an error.
  Id item = solid_face(0);
  EXPECT_EQ(brep->GetLoopFromFace(solid_face(0), 1, item), KORIResult::Ok);
  EXPECT_FALSE(item.IsValid());
  EXPECT_EQ(brep->GetBody(-1), nullptr);

  // No count here would come out as 7, so finding it afterwards shows that a failed query leaves
  // the caller's variable alone.
  int count = 7;
  EXPECT_EQ(brep->GetNumberOfLoopsFromFace(Id(), count), KORIResult::Failure);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(brep->GetNumberOf2DShellsFromLump(Id(), count), KORIResult::MissingInput);
  EXPECT_EQ(brep->PreprocessBody(Id()), KORIResult::Failure);
  EXPECT_EQ(brep->GetNumberOfFacesFromShell(nullptr), 0);
  // The two senses fall back differently for a null pointer: a face counts as forward and a coedge
  // does not.
  EXPECT_TRUE(brep->IsFaceForward(nullptr));
  EXPECT_FALSE(brep->IsCoedgeForward(nullptr));
}

TEST_F(BRepExporter, ReleasedGeometryIsRefusedButAFacesSurfaceComesBack) {
  const Id face = sheet_face(), loop = walk().loops(face).at(0), coedge = walk().coedges(loop).at(0);
  const Id edge = walk().edge(coedge), vertex = walk().start_vertex(edge);
  // Everything can be fetched before the release, so the failures further down come from the
  // release itself.
  EXPECT_TRUE(walk().pcurve(coedge).IsValid() && walk().curve(edge).IsValid() && walk().surface(face).IsValid());

  for (const auto& [item, kind] : {std::pair(face, BRep::ReleaseFace), std::pair(loop, BRep::ReleaseLoop),
                                   std::pair(edge, BRep::ReleaseEdge), std::pair(vertex, BRep::ReleaseVertex)})
    EXPECT_EQ(brep->ReleaseGeometry(item, kind), KORIResult::Ok);
  EXPECT_EQ(brep->ReleaseGeometry(face, 5), KORIResult::Failure);

  Id geometry;
  double xyz[3];
  EXPECT_EQ(brep->GetPCurveFromCoedge(coedge, geometry), KORIResult::Failure);
  EXPECT_EQ(brep->GetCurveFromEdge(edge, geometry), KORIResult::Failure);
  EXPECT_EQ(brep->GetPointFromVertex(vertex, geometry), KORIResult::Failure);
  EXPECT_EQ(brep->GetPointFromVertex(vertex.GetNativeObject(), xyz), KORIResult::Failure);
  // Unlike the curves and the point, the surface is there again when asked for. The parameters are
  // the far ends of both ranges of the patch in model().
  EXPECT_EQ(brep->GetSurfaceFromFace(face.GetNativeObject())->eval({2, 3}), KORMPoint3D(10, 10, 0));
}

// The host's choice holds from when it makes it, also after the exporter's pre-process.
TEST_F(BRepExporter, KeepsEverythingWhileTheHostDoesNotWantMemorySaved) {
  const Id solid = body(Solid);
  brep->SetOption("OptimizeMemoryUsage", false);
  EXPECT_EQ(brep->ReleaseGeometry(solid_face(0), BRep::ReleaseFace), KORIResult::Failure);
  // The post-process succeeds here and drops nothing, so the lump can still be counted.
  EXPECT_EQ(brep->PostprocessBody(solid), KORIResult::Ok);
  EXPECT_EQ(walk().lumps(solid).count(), 1);

  brep->SetOption("OptimizeMemoryUsage", true);
  EXPECT_EQ(brep->ReleaseGeometry(solid_face(0), BRep::ReleaseFace), KORIResult::Ok);
  brep->PostprocessBody(solid);
  // The walk starts from the item kept above and not from body(), which would run the pre-process
  // again. The 0 therefore shows that the topology was dropped.
  EXPECT_EQ(walk().lumps(solid).count(), 0);
}

TEST_F(BRepExporter, AnAbortWhileASolidIsBuiltReachesTheHost) {
  int polls = 0;
  // The first two polls let the build go on and the third stops it, so the abort comes after work
  // has begun.
  KORMCallbackShared::SetAbortRequest([&] { return ++polls == 3; });
  // GetBody gives the item without building it. The helper body() would run the pre-process
  // itself, outside this check.
  EXPECT_THROW(brep->PreprocessBody(brep->GetBody(Solid)), KORMAbortException);
  // The request is shared and its lambda refers to the local polls, so it has to go before polls
  // does. EXPECT_THROW carries on after a failure, so this line is reached in that case too.
  KORMCallbackShared::SetAbortRequest({});
}

}  // namespace
}  // namespace kriges::test
