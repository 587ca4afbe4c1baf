#include "korm/kernel/forwarding_exporter.h"

#include <gmock/gmock.h>

#include <utility>
#include <vector>

#include "korm/exchange/reading.h"
#include "korm/kernel/brep_walk.h"
#include "plugin/entry_points.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"
#include "tests/support/solid_fixture.h"

namespace kriges::test {
namespace {

using Id = KORMIdentifier;
using BRep = KORMBRepExporter;
using Forwarding = StartedEngine;

template <class Value>
using Answer = std::pair<int, Value>;

// A query's answer, as the importer would have it.
template <class Value>
Answer<Value> answer(BRep& exporter, KORIResult (BRep::*query)(const Id&, Value&), const Id& item) {
  Value value{};
  const KORIResult result = (exporter.*query)(item, value);
  return {result, value};
}

template <class Value>
Answer<Value> answer(BRep& exporter, KORIResult (BRep::*query)(const Id&, int, Value&), const Id& item, int index) {
  Value value{};
  const KORIResult result = (exporter.*query)(item, index, value);
  return {result, value};
}

// What the forwarder does not correct must reach the source unchanged: the queries that go up and across the
// topology as well as those that go down.
TEST_F(Forwarding, AForwarderAnswersEveryQueryItDoesNotCorrectAsItsSourceDoes) {
  IgesFile file;
  add_solid(file, prism(3));
  TempFile on_disk(file);
  KORMDocument* created = nullptr;
  KORMIgesCreateReaderDocument(&created);
  const KORMDocumentHandle document = created;
  document->SetFileHandle(make_handle<KORMFile>(on_disk.path()));
  korm::Exporters exporters;
  ASSERT_EQ(korm::read(*document, exporters), KORIResult::Ok);
  BRep& source = *exporters.brep;
  korm::ForwardingBRepExporter forwarder(source);

  const korm::BRepWalk walk(source);
  Id body;
  ASSERT_EQ(source.GetBody(0, body), KORIResult::Ok);
  ASSERT_EQ(forwarder.PreprocessBody(body), KORIResult::Ok);
  const Id lump = walk.lumps(body).at(0);
  EXPECT_EQ(answer(forwarder, &BRep::GetNumberOf2DShellsFromLump, lump),
            answer(source, &BRep::GetNumberOf2DShellsFromLump, lump));
  EXPECT_EQ(answer(forwarder, &BRep::Get2DShellFromLump, lump, 0), answer(source, &BRep::Get2DShellFromLump, lump, 0));

  int compared = 0;
  std::vector<Id> faces;
  for (const Id& face : walk.faces(walk.shells(walk.volumes(lump).at(0)).at(0))) {
    faces.push_back(face);
    EXPECT_EQ(answer(forwarder, &BRep::GetTrimCurvePreferenceFromFace, face),
              answer(source, &BRep::GetTrimCurvePreferenceFromFace, face));
    double u[2] = {}, v[2] = {}, source_u[2] = {}, source_v[2] = {};
    EXPECT_EQ(forwarder.GetParameterRangeFromFace(face, u, v),
              source.GetParameterRangeFromFace(face, source_u, source_v));
    EXPECT_EQ(std::vector<double>({u[0], u[1], v[0], v[1]}),
              std::vector<double>({source_u[0], source_u[1], source_v[0], source_v[1]}));
    for (const Id& loop : walk.loops(face)) {
      EXPECT_EQ(answer(forwarder, &BRep::GetFaceFromLoop, loop), (Answer<Id>{KORIResult::Ok, face}));
      EXPECT_EQ(answer(forwarder, &BRep::GetVertexFromLoop, loop), answer(source, &BRep::GetVertexFromLoop, loop));
      EXPECT_EQ(answer(forwarder, &BRep::IsLoopDegenerate, loop), answer(source, &BRep::IsLoopDegenerate, loop));
      for (const Id& coedge : walk.coedges(loop)) {
        EXPECT_EQ(answer(forwarder, &BRep::GetLoopFromCoedge, coedge),
                  answer(source, &BRep::GetLoopFromCoedge, coedge));
        const Id edge = walk.edge(coedge);
        EXPECT_EQ(answer(forwarder, &BRep::GetNumberOfCoedgesFromEdge, edge),
                  answer(source, &BRep::GetNumberOfCoedgesFromEdge, edge));
        EXPECT_EQ(answer(forwarder, &BRep::GetCoedgeFromEdge, edge, 1),
                  answer(source, &BRep::GetCoedgeFromEdge, edge, 1));
        const Id vertex = walk.start_vertex(edge);
        EXPECT_EQ(answer(forwarder, &BRep::GetNumberOfEdgesFromVertex, vertex), (Answer<int>{KORIResult::Ok, 3}));
        EXPECT_EQ(answer(forwarder, &BRep::GetEdgeFromVertex, vertex, 2),
                  answer(source, &BRep::GetEdgeFromVertex, vertex, 2));
        ++compared;
      }
    }
  }
  EXPECT_EQ(compared, 18);  // three sides of four edges, and two ends of three
  EXPECT_EQ(forwarder.ReleaseGeometry(faces.at(0), BRep::ReleaseFace),
            source.ReleaseGeometry(faces.at(1), BRep::ReleaseFace));
}

}  // namespace
}  // namespace kriges::test
