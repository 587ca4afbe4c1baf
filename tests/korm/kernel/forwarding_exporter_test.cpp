#include "korm/kernel/forwarding_exporter.h"

#include <gmock/gmock.h>

#include <cmath>
#include <utility>
#include <vector>

#include "korm/exchange/reading.h"
#include "korm/geometry/curves.h"
#include "korm/kernel/brep_walk.h"
#include "plugin/entry_points.h"
#include "tests/support/geometry_samples.h"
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

// The exporters of a file, as the reader serves them.
struct ReadFile {
  explicit ReadFile(const IgesFile& file) : on_disk(file) {
    KORMDocument* created = nullptr;
    KORMIgesCreateReaderDocument(&created);
    document = created;
    document->SetFileHandle(make_handle<KORMFile>(on_disk.path()));
    result = korm::read(*document, exporters);
  }

  TempFile on_disk;
  KORMDocumentHandle document;
  korm::Exporters exporters;
  KORIResult result;
};

// What the forwarder does not correct must reach the source unchanged: the queries that go up and across the
// topology as well as those that go down.
TEST_F(Forwarding, AForwarderAnswersEveryQueryItDoesNotCorrectAsItsSourceDoes) {
  IgesFile file;
  add_solid(file, prism(3));
  ReadFile read(file);
  ASSERT_EQ(read.result, KORIResult::Ok);
  BRep& source = *read.exporters.brep;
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

// An edge given only in parameter space has the image of its p-curve for its curve. A p-curve that runs round a square
// on a flat patch, over a range that crosses its seam, has four corners: the image turns each on the spot, and is as
// straight as the patch between them.
TEST_F(Forwarding, AnEdgeGivenOnlyInParameterSpaceTurnsTheCornersOfItsPCurve) {
  IgesFile file;
  const double side = 10;
  // Of degree 1 both ways, (u, v) to (side u, side v, 0).
  std::vector<double> flat{1, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1};
  for (const double y : {0.0, side})
    for (const double x : {0.0, side}) flat.insert(flat.end(), {x, y, 0});
  flat.insert(flat.end(), {0, 1, 0, 1});
  const int patch = file.add(128, flat, {.status = dependent});
  const std::vector<KORMPoint2D> corners{{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}};
  std::vector<double> square{4, 1, 1, 1, 1, 0, 0, 0, 0.25, 0.5, 0.75, 1, 1, 1, 1, 1, 1, 1};
  for (int i = 0; i <= 4; ++i) square.insert(square.end(), {corners[i % 4].x, corners[i % 4].y, 0});
  square.insert(square.end(), {0.5, 1.5, 0, 0, 1});
  const int loop = file.add(142, {0, double(patch), double(file.add(126, square, {.status = parametric})), 0, 1},
                            {.status = parametric});
  file.add(144, {double(patch), 1, 0, double(loop)});
  ReadFile read(file);
  ASSERT_EQ(read.result, KORIResult::Ok);
  korm::ForwardingBRepExporter forwarder(*read.exporters.brep);

  const korm::BRepWalk walk(*read.exporters.brep);
  Id body;
  ASSERT_EQ(forwarder.GetBody(0, body), KORIResult::Ok);
  ASSERT_EQ(forwarder.PreprocessBody(body), KORIResult::Ok);
  const Id face = walk.faces(walk.sheets(body).at(0)).at(0);
  const Id edge = walk.edge(walk.coedges(walk.loops(face).at(0)).at(0));
  Id curve;
  ASSERT_EQ(forwarder.GetCurveFromEdge(edge, curve), KORIResult::Ok);
  const auto* image =
      dynamic_cast<const KORMBSCurve3D*>(KORMPersistent::FindAs<KORMBaseCurve3D>(curve.GetNativeObject()));
  ASSERT_TRUE(image);
  double domain[2] = {};
  ASSERT_EQ(forwarder.GetDomainFromEdge(edge, domain), KORIResult::Ok);
  ASSERT_EQ(std::vector<double>(domain, domain + 2), std::vector<double>({0.5, 1.5}));

  // From t = 0.5 on, the p-curve stands at corner 2 and reaches the next corner every quarter.
  const auto on_square = [&](double t) {
    const double quarters = (t - 0.5) * 4;
    const int from = static_cast<int>(std::floor(quarters));
    const KORMPoint2D a = corners[(from + 2) % 4], b = corners[(from + 3) % 4];
    const KORMPoint2D uv = a + (b - a) * (quarters - from);
    return KORMPoint3D(side * uv.x, side * uv.y, 0);
  };
  for (const double t : steps_over({0.5, 1.49}, 99)) ASSERT_TRUE(is_near(image->eval(t), on_square(t), 1e-9)) << t;
  EXPECT_LE(image->getData().controlPoints().count(), 4 * 4 + 1);  // four sides of two cubic spans
}

}  // namespace
}  // namespace kriges::test
