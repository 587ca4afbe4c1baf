// Solids of several lumps, from a hand-built source.

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <string_view>

#include <gmock/gmock.h>

#include "core/option_doc.h"
#include "core/options.h"
#include "document/document_tag.h"
#include "entities/iges_entity.h"
#include "korm/exchange/events.h"
#include "korm/kernel/forwarding_exporter.h"
#include "plugin/entry_points.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/model_shapes.h"
#include "tests/support/process_state.h"
#include "topology/bodies/body_tag.h"
#include "writing/brep_importer.h"

namespace kriges::test {
namespace {

class SolidWriting : public FreshProcess {
 protected:
  SolidWriting() { KORMIgesLoader(); }
  ~SolidWriting() override { KORMIgesUnloader(); }

  // Two cubes of 10 mm side, the second 20 mm along x; the second may lack its top.
  static void add_cubes(Model& model, bool second_open) {
    Item* body = model.add_body();
    extrude(model, model.add_lump(body), {square({0, 0, 0}, 10)}, 10);
    Item* shell = model.add_lump(body);
    extrude(model, shell, {square({20, 0, 0}, 10)}, 10);
    if (second_open) {
      Item* top = shell->children[1];
      shell->children.erase(shell->children.begin() + 1);
      for (Item* loop : top->children)
        for (Item* coedge : loop->children) std::erase(coedge->edge->children, coedge);
    }
  }

  // A wire of three straight edges around a triangle at height z; those from `first_lost` on have no curve.
  static void add_triangle(Model& model, Item* body, double z, int first_lost = 3) {
    Item* wire = model.add(KORMBRepExporter::KORMBRepTypeWire, body);
    const std::vector<KORMPoint3D> corners = {{0, 0, z}, {10, 0, z}, {0, 10, z}};
    std::vector<Item*> vertices;
    for (const KORMPoint3D& corner : corners) vertices.push_back(model.add_vertex(corner));
    for (int i = 0; i < 3; ++i) {
      const Stretch side = line(corners[i], corners[(i + 1) % 3]);
      Item* edge = model.add_edge(side, vertices[i], vertices[(i + 1) % 3], wire);
      if (i >= first_lost) edge->curve.reset();
    }
  }

  static std::map<int, int> census(const std::vector<WrittenEntity>& entities) {
    std::map<int, int> counts;
    for (const WrittenEntity& entity : entities) ++counts[entity.type];
    return counts;
  }
};

// Where a type's entity keeps its coordinates, as (first, count) among its parameters after the type.
struct Coordinates {
  int type, first;
};

// Changing the unit scales the vertex list that the solids share, and every solid's surfaces and curves, each once.
TEST_F(SolidWriting, ScalesEverySolidOfABodyOnceToTheWriteUnit) {
  const auto model = make_handle<Model>();
  add_cubes(*model, false);
  const Model::Written written = model->write({{"TranslateSolidBodies", true}, {"WriteUnit", KORMString("IN")}});
  ASSERT_EQ(written.result, KORIResult::Ok);
  const std::vector<WrittenEntity> entities = parse_entities(written.text);
  // The lumps of a body share one vertex list and one edge list.
  EXPECT_EQ(census(entities)[186], 2);
  EXPECT_EQ(census(entities)[502], 1);
  EXPECT_EQ(census(entities)[504], 1);

  // Vertices 502 (after form and count), points 116 of the planes, lines 110 of the edges.
  const double far = 30 / 25.4;
  for (const Coordinates& kind : {Coordinates{502, 2}, Coordinates{116, 0}, Coordinates{110, 0}}) {
    double largest = 0;
    for (const WrittenEntity& entity : entities) {
      if (entity.type != kind.type) continue;
      const std::vector<double> numbers = numbers_of(entity.record);
      for (std::size_t i = 1 + kind.first; i < numbers.size(); ++i) {
        EXPECT_LE(numbers[i], far + 1e-9) << entity.record;
        largest = std::max(largest, numbers[i]);
      }
    }
    EXPECT_NEAR(largest, far, 1e-9) << kind.type;
  }
}

// A source in a unit that IGES has no keyword for is still brought into the written one.
TEST_F(SolidWriting, ScalesASourceWhoseUnitIgesCannotName) {
  const auto model = make_handle<Model>();
  add_cubes(*model, false);
  model->SetUnit(KORMUnit::Decimeter);
  const Model::Written written = model->write({{"TranslateSolidBodies", true}});
  ASSERT_EQ(written.result, KORIResult::Ok);
  double largest = 0;
  for (const WrittenEntity& entity : parse_entities(written.text))
    if (entity.type == 502)
      for (const double number : numbers_of(entity.record)) largest = std::max(largest, number);
  EXPECT_NEAR(largest, 30 * 100.0, 1e-9);
}

// A solid is only as closed as its least closed lump: one open lump sends the whole body to trimmed faces.
TEST_F(SolidWriting, WritesABodyWithAnOpenSecondLumpAsFaces) {
  const auto model = make_handle<Model>();
  add_cubes(*model, true);
  const Model::Written written = model->write({{"TranslateSolidBodies", true}});
  ASSERT_EQ(written.result, KORIResult::Ok);
  std::map<int, int> counts = census(parse_entities(written.text));
  EXPECT_EQ(counts[186], 0);
  EXPECT_EQ(counts[144], 11);
}

// The body's attributes reach every solid it became; a colour without a number reaches each through one definition.
TEST_F(SolidWriting, GivesEverySolidTheBodysAttributes) {
  const auto model = make_handle<Model>();
  add_cubes(*model, false);
  Item* body = model->bodies().front();
  body->color = {{0.5, 0.25, 0.75, 0}};
  body->layer = 7;
  body->name = "CUBES";
  const Model::Written written = model->write(
      {{"TranslateSolidBodies", true}, {"TranslateAttributes", true}, {"TranslateLayersAndFilters", true}});
  ASSERT_EQ(written.result, KORIResult::Ok);
  const std::vector<WrittenEntity> entities = parse_entities(written.text);
  std::map<int, int> type_at;
  for (const WrittenEntity& entity : entities) type_at[entity.de] = entity.type;
  int solids = 0;
  std::set<int> colours;
  for (const WrittenEntity& entity : entities) {
    if (entity.type != 186) continue;
    ++solids;
    ASSERT_LT(entity.color, 0);
    EXPECT_EQ(type_at[-entity.color], 314);
    colours.insert(entity.color);
    EXPECT_EQ(entity.level, 7);
    EXPECT_EQ(entity.label, "CUBES");
  }
  EXPECT_EQ(solids, 2);
  EXPECT_EQ(colours.size(), 1u);
}

// An edge whose curve cannot be written leaves the solid open, and it goes to faces; the solid writer says nothing of
// it. Without a curve there is nothing to put a missing vertex on.
TEST_F(SolidWriting, WritesASolidWithAnEdgeThatCannotBeWrittenAsFacesWithoutAWord) {
  for (const bool vertices : {true, false}) {
    SCOPED_TRACE(vertices);
    const auto model = make_handle<Model>();
    add_cubes(*model, false);
    Item* lump = model->bodies().front()->children.front();
    Item* wall = lump->children.front()->children.front()->children[2];
    Item* edge = wall->children.front()->children.front()->edge;
    edge->curve.reset();
    if (!vertices) edge->start = edge->end = nullptr;
    CapturedLog log;
    const Model::Written written = model->write({{"TranslateSolidBodies", true}});
    EXPECT_EQ(log.text.find("Edge creation failed"), std::string::npos) << log.text;
    const std::map<int, int> counts = census(parse_entities(written.text));
    EXPECT_EQ(counts.count(186), 0u);
    EXPECT_EQ(counts.at(144), 12);
  }
}

// A face that cannot be written is left out without a word, as the face writer refuses it; a body of which nothing is
// written makes the answer partial.
TEST_F(SolidWriting, LeavesOutAFaceThatCannotBeWrittenWithoutAWord) {
  const auto model = make_handle<Model>();
  const Patch plane = patches().front();
  Item* both = model->add_body();
  add_patch(*model, model->add(KORMBRepExporter::KORMBRepTypeShell, both), plane.surface, plane.box, true);
  add_patch(*model, model->add(KORMBRepExporter::KORMBRepTypeShell, both), plane.surface, plane.box, false)
      ->surface.reset();
  add_patch(*model, model->add(KORMBRepExporter::KORMBRepTypeShell, model->add_body()), plane.surface, plane.box, true)
      ->surface.reset();
  CapturedLog log;
  const Model::Written written = model->write();
  EXPECT_EQ(written.result, KORIResult::Partial);
  EXPECT_EQ(log.text.find("Trim face create failed"), std::string::npos) << log.text;
  EXPECT_EQ(census(parse_entities(written.text))[144], 1);
}

// An edge that lacks a vertex gets a point of its own at that end of its curve; every other end keeps its vertex.
TEST_F(SolidWriting, GivesAnEdgeWithoutAVertexAPointAtThatEndOfItsCurve) {
  for (const bool start : {true, false}) {
    SCOPED_TRACE(start);
    const auto model = make_handle<Model>();
    add_cubes(*model, false);
    Item* wall = model->bodies().front()->children.front()->children.front()->children.front()->children[2];
    Item* edge = wall->children.front()->children.front()->edge;
    (start ? edge->start : edge->end) = nullptr;
    const Model::Written written = model->write({{"TranslateSolidBodies", true}});
    ASSERT_EQ(written.result, KORIResult::Ok);
    const std::vector<WrittenEntity> entities = parse_entities(written.text);
    std::map<int, const WrittenEntity*> at;
    for (const WrittenEntity& entity : entities) at[entity.de] = &entity;
    int edges = 0;
    for (const WrittenEntity& entity : entities) {
      if (entity.type != 504) continue;
      // 504, N, then per edge: CURV, SVP, SV, TVP, TV.
      const std::vector<double> list = numbers_of(entity.record);
      for (std::size_t i = 2; i + 4 < list.size(); i += 5, ++edges) {
        const std::vector<double> curve = numbers_of(at.at(int(list[i]))->record);
        ASSERT_EQ(curve[0], 110);
        for (const int end : {0, 1}) {
          const std::vector<double> points = numbers_of(at.at(int(list[i + 1 + 2 * end]))->record);
          const std::size_t first = 2 + 3 * (std::size_t(list[i + 2 + 2 * end]) - 1);
          for (int axis = 0; axis < 3; ++axis) EXPECT_DOUBLE_EQ(points[first + axis], curve[1 + 3 * end + axis]);
        }
      }
    }
    EXPECT_EQ(edges, 24);
    int points = 0;
    for (const WrittenEntity& entity : entities) points += entity.type == 502 ? int(numbers_of(entity.record)[1]) : 0;
    EXPECT_EQ(points, 17);
  }
}

// A cube is one solid of one shell of six faces, each of one loop of four edge uses; every entry of the one edge list
// is used twice, once each way as seen from outside. A 508 runs with its surface's normal, so a face whose surface
// looks inward (flag 0 in the shell) has its uses the other way round.
TEST_F(SolidWriting, WritesACubeWithEveryEdgeUsedOnceEachWay) {
  const auto model = make_handle<Model>();
  extrude(*model, model->add_lump(model->add_body()), {square({0, 0, 0}, 10)}, 10);
  const Model::Written written = model->write({{"TranslateSolidBodies", true}});
  ASSERT_EQ(written.result, KORIResult::Ok);
  const std::vector<WrittenEntity> entities = parse_entities(written.text);
  std::map<int, int> counts = census(entities);
  EXPECT_EQ(counts[186], 1);
  EXPECT_EQ(counts[514], 1);
  EXPECT_EQ(counts[510], 6);
  EXPECT_EQ(counts[508], 6);
  ASSERT_EQ(counts[504], 1);
  ASSERT_EQ(counts[502], 1);

  std::map<int, std::map<int, std::vector<double>>> records;  // by type, then pointer
  for (const WrittenEntity& entity : entities) records[entity.type][entity.de] = numbers_of(entity.record);
  EXPECT_EQ(records[504].begin()->second[1], 12);
  EXPECT_EQ(records[502].begin()->second[1], 8);
  std::map<int, bool> outward_face, outward_loop;  // by pointer
  // 514, N, then per face: FACE, OF.
  const std::vector<double>& shell = records[514].begin()->second;
  for (std::size_t i = 2; i + 1 < shell.size(); i += 2) outward_face[int(shell[i])] = shell[i + 1] == 1;
  // 510, SURF, N, OF, then the loops.
  for (const auto& [de, face] : records[510])
    for (std::size_t i = 4; i < face.size(); ++i) outward_loop[int(face[i])] = outward_face.at(de);
  const std::map<int, std::vector<double>>& loops = records[508];
  std::map<int, std::vector<int>> uses;  // by edge index: which way each use runs, as seen from outside
  for (const auto& [de, numbers] : loops) {
    // 508, N, then per use: TYPE, EDGE, NDX, OF, K (no parameter-space curves).
    ASSERT_EQ(numbers[1], 4);
    for (int use = 0; use < 4; ++use)
      uses[int(numbers[4 + 5 * use])].push_back(int(numbers[5 + 5 * use]) == int(outward_loop.at(de)));
  }
  ASSERT_EQ(uses.size(), 12u);
  for (const auto& [index, ways] : uses) EXPECT_THAT(ways, testing::UnorderedElementsAre(0, 1)) << index;
}

// Where a planar 126 starts and ends in parameter space.
std::pair<KORMPoint2D, KORMPoint2D> ends_of_spline(const std::vector<double>& spline) {
  const int last = int(spline[1]), points = 7 + last + int(spline[2]) + 2 + last + 1;  // 126, K, M, PROP1 to 4, ...
  return {{spline[points], spline[points + 1]}, {spline[points + 3 * last], spline[points + 3 * last + 1]}};
}

// Where the curve of a 508's entry (TYPE, EDGE, NDX, OF, K, ...) starts and ends as the loop runs: an edge's curve runs
// with the edge, which the loop takes the other way where OF is 0.
std::pair<KORMPoint2D, KORMPoint2D> ends_in_loop(const double* entry, const std::vector<double>& spline) {
  const auto [start, end] = ends_of_spline(spline);
  if (entry[0] == 0 && entry[3] == 0) return {end, start};
  return {start, end};
}

// A sphere whose frame is tilted, so that only a surface written in the source's frame has the seam and the poles where
// the source has them.
Gk_BaseSurface3Handle tilted_sphere() {
  const KORMPoint3D a = KORMPoint3D(2, 1, 2) / 3, b = KORMPoint3D(-2, 2, 1) / 3;
  return make_handle<Gk_Ellipsoid3>(KORMPoint3D(3, -2, 5), a * 5, b * 5, a.VectorProduct(b) * 5);
}

// The numbers of each entity of a written file by its DE, and those of its one 508.
struct WrittenLoop {
  std::map<int, std::vector<double>> at;
  std::vector<double> uses;
};

WrittenLoop written_loop(const std::string& text) {
  WrittenLoop written;
  for (const WrittenEntity& entity : parse_entities(text)) {
    written.at[entity.de] = numbers_of(entity.record);
    if (entity.type == 508) written.uses = written.at[entity.de];
  }
  return written;
}

// The area that a closed chain of ends encloses, counterclockwise positive; each second end must meet the next.
double area_of_chain(const std::vector<KORMPoint2D>& ends) {
  double area = 0;
  for (std::size_t i = 0; i < ends.size(); ++i) {
    const KORMPoint2D &p = ends[i], &q = ends[(i + 1) % ends.size()];
    if (i % 2) {
      EXPECT_LT(p.DistanceTo(q), 1e-6);  // each use starts where the one before it ends
    }
    area += (p.x * q.y - q.x * p.y) / 2;
  }
  return area;
}

// A sphere's seam is one curve in space for both of its sides, and each pole one point for a whole side of its
// parameters: a face that covers the sphere runs up the seam and down again, and its model-space curves enclose
// nothing. Its 508 traces every use on the surface, keeps an entry for each pole, also where the source has no edge
// there, and so goes once round the whole of the surface's parameters, counterclockwise as its normal sees them.
TEST_F(SolidWriting, TracesALoopAlongASeamOrThroughAPoleOnItsSurface) {
  using korm::half_pi, korm::two_pi;
  const Gk_Span whole_sphere(KORMPoint2D(0, -half_pi), KORMPoint2D(two_pi, half_pi));
  for (const bool forward : {true, false})
    for (const bool pole_edges : {true, false}) {
      SCOPED_TRACE(testing::Message() << (forward ? "forward" : "reversed") << (pole_edges ? "" : ", no pole edges"));
      const auto model = make_handle<Model>();
      Item* loop = add_closed_face(*model, model->add_lump(model->add_body()), tilted_sphere(), whole_sphere, forward)
                       ->children.front();
      if (!pole_edges) std::erase_if(loop->children, [](const Item* coedge) { return !coedge->edge->curve; });
      const Model::Written written = model->write({{"TranslateSolidBodies", true}});
      ASSERT_EQ(written.result, KORIResult::Ok);
      const auto [at, uses] = written_loop(written.text);
      // 508, N, then per use: TYPE, EDGE, NDX, OF, K, then ISOP and CURV for each of its K curves.
      ASSERT_EQ(uses.size(), 2u + 4 * 7);
      std::vector<KORMPoint2D> ends;
      int vertices = 0;
      for (int use = 0; use < 4; ++use) {
        const double* entry = &uses[2 + 7 * use];
        vertices += entry[0] == 1;
        ASSERT_EQ(entry[4], 1);
        const auto [start, end] = ends_in_loop(entry, at.at(int(entry[6])));
        ends.insert(ends.end(), {start, end});
      }
      EXPECT_EQ(vertices, 2);
      EXPECT_NEAR(area_of_chain(ends), 360 * 180, 1e-3);  // the surface's parameters are degrees
    }
}

// Where the source gives a loop its own curves in parameter space, the 508 carries them into the surface's degrees
// instead of tracing others, whichever way the face looks and whether or not curves are asked for on every surface:
// these run as straight as a trace would, but as quadratic splines.
TEST_F(SolidWriting, KeepsTheSourcesOwnParameterCurvesOfALoop) {
  using korm::half_pi, korm::two_pi;
  const Gk_Span whole_sphere(KORMPoint2D(0, -half_pi), KORMPoint2D(two_pi, half_pi));
  for (const bool forward : {true, false})
    for (const int everywhere : {0, 1}) {
      SCOPED_TRACE(testing::Message() << (forward ? "forward" : "reversed") << ", preference " << everywhere);
      const auto model = make_handle<Model>();
      Item* loop = add_closed_face(*model, model->add_lump(model->add_body()), tilted_sphere(), whole_sphere, forward)
                       ->children.front();
      std::vector<KORMPoint2D> corners = {
          {0, -half_pi}, {two_pi, -half_pi}, {two_pi, half_pi}, {0, half_pi}};  // as the face runs round them
      if (!forward) std::reverse(corners.begin(), corners.end());
      for (std::size_t i = 0; i < loop->children.size(); ++i) {
        Item* coedge = loop->children[i];
        if (!coedge->edge->curve) coedge->domain = Gk_Domain(0, 1);
        const KORMPoint2D from = corners[i], to = corners[(i + 1) % corners.size()];
        const KORMPolygonWeight2D points = {{from, 1, true}, {(from + to) * 0.5, 1, true}, {to, 1, true}};
        const double low = coedge->domain.low(), high = coedge->domain.high();
        coedge->pcurve =
            make_handle<KORMBSCurve2D>(KORMBSplineDef2D(Gk_Partition(2, {low, low, high, high}, false), points, false));
      }
      const Model::Written written = model->write({{"TranslateSolidBodies", true}, {"2DCurvePreference", everywhere}});
      ASSERT_EQ(written.result, KORIResult::Ok);
      const auto [at, uses] = written_loop(written.text);
      // 508, N, then per use: TYPE, EDGE, NDX, OF, K, then ISOP and CURV for each of its K curves.
      ASSERT_EQ(uses.size(), 2u + 4 * 7);
      std::vector<KORMPoint2D> ends;
      for (int use = 0; use < 4; ++use) {
        const double* entry = &uses[2 + 7 * use];
        ASSERT_EQ(entry[4], 1);
        const std::vector<double>& spline = at.at(int(entry[6]));
        EXPECT_EQ(spline[2], 2);  // the degree
        const auto [start, end] = ends_in_loop(entry, spline);
        ends.insert(ends.end(), {start, end});
      }
      EXPECT_NEAR(area_of_chain(ends), 360 * 180, 1e-3);
    }
}

// Asked for curves in parameter space on every surface, a solid gets them on each loop of its planes and of its
// cylinder, though the source has none: every use of a 508 has its curve, which goes somewhere and starts where the one
// before it in the loop ends.
TEST_F(SolidWriting, TracesEveryLoopOnItsSurfaceWhenAskedForParameterCurvesEverywhere) {
  const auto model = make_handle<Model>();
  const Path half_disc = {arc({0, 0, 0}, 5, 0, korm::pi), line({-5, 0, 0}, {5, 0, 0})};
  extrude(*model, model->add_lump(model->add_body()), {half_disc}, 4);
  const Model::Written written = model->write({{"TranslateSolidBodies", true}, {"2DCurvePreference", 1}});
  ASSERT_EQ(written.result, KORIResult::Ok);
  std::map<int, std::vector<double>> at;
  std::vector<std::vector<double>> loops;
  std::set<int> surfaces;
  for (const WrittenEntity& entity : parse_entities(written.text)) {
    at[entity.de] = numbers_of(entity.record);
    if (entity.type == 508) loops.push_back(at[entity.de]);
    if (entity.type == 190 || entity.type == 192) surfaces.insert(entity.type);
  }
  EXPECT_THAT(surfaces, testing::ElementsAre(190, 192));
  ASSERT_EQ(loops.size(), 4u);
  for (const std::vector<double>& uses : loops) {
    SCOPED_TRACE(testing::Message() << "a loop of " << uses[1] << " uses");
    // 508, N, then per use: TYPE, EDGE, NDX, OF, K, then ISOP and CURV for each of its K curves.
    std::vector<KORMPoint2D> ends;
    for (std::size_t entry = 2; entry < uses.size(); entry += 5 + 2 * std::size_t(uses[entry + 4])) {
      ASSERT_EQ(uses[entry + 4], 1);
      const auto [start, end] = ends_in_loop(&uses[entry], at.at(int(uses[entry + 6])));
      EXPECT_GT(start.DistanceTo(end), 1);
      ends.insert(ends.end(), {start, end});
    }
    ASSERT_EQ(ends.size(), 2 * std::size_t(uses[1]));
    for (std::size_t i = 1; i < ends.size(); i += 2) EXPECT_LT(ends[i].DistanceTo(ends[(i + 1) % ends.size()]), 1e-6);
  }
}

// One import of a model's bodies, as a writer document drives it, and what the host was told on the way.
struct Import {
  explicit Import(Model& model) {
    const KORCEventBus::Listener listener([&](const KORCEvent& event) {
      if (const auto* stage = dynamic_cast<const KORCConversionStageEvent*>(&event);
          stage && std::string_view(stage->GetName()) == "Body")
        body_stages.push_back({stage->GetCount(), stage->IsFinished()});
      if (const auto* item = dynamic_cast<const KORMStartTranslateEntityEvent*>(&event);
          item && std::string_view(item->kind) == "Body")
        bodies_done.push_back(item->index);
    });
    // As a translation hands it over, with the boxes of plane faces that the model leaves open.
    korm::ForwardingBRepExporter forwarded(model.exporter());
    result = importer->ImportBodies(&forwarded, nullptr);
    while (importer->getBodyTagAt(made)) ++made;
  }

  IGES_DocumentTag document{false, true};
  Handle<KORMIgesBRepImporter> importer = make_handle<KORMIgesBRepImporter>(&document);
  KORIResult result;
  int made = 0;
  std::vector<std::pair<int, bool>> body_stages;  // count, finished
  std::vector<int> bodies_done;
};

// The answer follows what became of the bodies: nothing offered, all written, one refused, one that yields nothing.
// A body can yield more than one body tag.
TEST_F(SolidWriting, AnswersWhatBecameOfTheBodies) {
  using Mode = IGES_OptionDoc::KRIg_OutputType;
  struct Case {
    const char* name;
    std::function<void(Model&)> build;
    bool solids, faces;
    KORIResult result;
    int made;
    bool wires = true, points = true;
  };
  const auto cube = [](Model& model) { extrude(model, model.add_lump(model.add_body()), {square({0, 0, 0}, 10)}, 10); };
  const auto sheet = [](Model& model) {
    const Patch plane = patches().front();
    add_patch(model, model.add(KORMBRepExporter::KORMBRepTypeShell, model.add_body()), plane.surface, plane.box, true);
  };
  const auto cube_and_wire = [&](Model& model) {
    cube(model);
    const Stretch edge = line({0, 0, 20}, {10, 0, 20});
    model.add_edge(edge, model.add_vertex(edge.at(0)), model.add_vertex(edge.at(1)),
                   model.add(KORMBRepExporter::KORMBRepTypeWire, model.bodies().front()));
  };
  const auto cube_and_point = [&](Model& model) {
    cube(model);
    model.add_vertex({0, 0, 20}, model.add(KORMBRepExporter::KORMBRepTypeAcorn, model.add_body()));
  };
  const auto wire = [](Model& model) { add_triangle(model, model.add_body(), 0); };
  const auto lost_sheet_and_wire = [&](Model& model) {
    const Patch plane = patches().front();
    Item* body = model.add_body();
    add_patch(model, model.add(KORMBRepExporter::KORMBRepTypeShell, body), plane.surface, plane.box, true)
        ->surface.reset();
    add_triangle(model, body, 0);
  };
  const auto sheet_with_a_lost_face = [&](Model& model) {
    const Patch plane = patches().front();
    Item* shell = model.add(KORMBRepExporter::KORMBRepTypeShell, model.add_body());
    add_patch(model, shell, plane.surface, plane.box, true);
    add_patch(model, shell, plane.surface, plane.box, false)->surface.reset();
  };
  // What the user's own switches leave out is not missing from the answer; what could not be written is, down to a
  // face of a body whose other faces are written.
  const std::vector<Case> cases = {
      {"no body", [](Model&) {}, true, true, KORIResult::NothingToTranslate, 0},
      {"a closed solid", cube, true, true, KORIResult::Ok, 1},
      {"an open solid as faces", [](Model& model) { add_cubes(model, true); }, true, true, KORIResult::Ok, 1},
      {"an open solid, faces refused", [](Model& model) { add_cubes(model, true); }, true, false, KORIResult::Failure,
       0},
      {"a sheet, faces refused", sheet, true, false, KORIResult::Ok, 0},
      {"a wire, wires refused", wire, true, true, KORIResult::Ok, 0, false},
      {"a cube and a free point, points refused", cube_and_point, true, true, KORIResult::Ok, 2, true, false},
      {"a lost face beside a refused wire", lost_sheet_and_wire, true, true, KORIResult::Partial, 1, false},
      {"a lost face beside a written one", sheet_with_a_lost_face, true, true, KORIResult::Partial, 1},
      {"a solid and its wire", cube_and_wire, true, true, KORIResult::Ok, 2},
      {"a cube as faces", cube, false, true, KORIResult::Ok, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IGES_OptionDoc::setImportSolidsForWrite(true, c.solids ? Mode::Solids : Mode::Faces);
    IGES_OptionDoc::setImportFacesForWrite(c.faces);
    IGES_OptionDoc::setImportWiresForWrite(c.wires);
    IGES_OptionDoc::setWritePointsToFile(c.points);
    const auto model = make_handle<Model>();
    c.build(*model);
    const Import import(*model);
    EXPECT_EQ(import.result, c.result);
    EXPECT_EQ(import.made, c.made);
    const int bodies = static_cast<int>(model->bodies().size());
    EXPECT_EQ(import.body_stages, (std::vector<std::pair<int, bool>>{{bodies, false}, {bodies, true}}));
    std::vector<int> numbers(bodies);
    std::iota(numbers.begin(), numbers.end(), 1);
    EXPECT_EQ(import.bodies_done, numbers);
  }
}

TEST_F(SolidWriting, RefusesWhatIsNotABRep) {
  IGES_DocumentTag document(false, true), reader(true, false);
  const auto importer = make_handle<KORMIgesBRepImporter>(&document);
  EXPECT_EQ(importer->Import(nullptr), KORIResult::Unexpected);
  KORMExportRepresentationHandle groups;
  ASSERT_EQ(reader.GetTarvexExportRep(korm::rep_type::document_feature, groups), KORIResult::Ok);
  EXPECT_EQ(importer->Import(groups.get()), KORIResult::Failure);
  EXPECT_EQ(importer->ImportBody(nullptr, KORMIdentifier(), nullptr), KORIResult::Failure);
}

// Wires of a solid's edges take each edge once, however many faces use it; in this mode each is a curve of its own.
TEST_F(SolidWriting, WritesTheEdgesOfASolidAsWiresEachOnce) {
  IGES_OptionDoc::setImportSolidsForWrite(true, IGES_OptionDoc::KRIg_OutputType::Wires);
  const auto model = make_handle<Model>();
  extrude(*model, model->add_lump(model->add_body()), {square({0, 0, 0}, 10)}, 10);
  const Import import(*model);
  ASSERT_EQ(import.result, KORIResult::Ok);
  ASSERT_EQ(import.made, 1);
  const KORMDynamicArray<iges_entityHandle> curves = import.importer->getBodyTagAt(0)->getElements();
  EXPECT_EQ(curves.count(), 12);
  for (const iges_entityHandle& curve : curves) EXPECT_EQ(curve->entity_id(), entity_type::line);
  EXPECT_EQ(iges_options::iw_ccurve, 1);
}

// The summary counts every body written since the engine started.
TEST_F(SolidWriting, SumsTheBodiesOfEveryTranslationSinceTheStart) {
  IGES_OptionDoc::setImportSolidsForWrite(true, IGES_OptionDoc::KRIg_OutputType::Solids);
  for (const int solids : {1, 2}) {
    const auto model = make_handle<Model>();
    extrude(*model, model->add_lump(model->add_body()), {square({0, 0, 0}, 10)}, 10);
    const Import import(*model);
    ASSERT_EQ(import.importer->FillSummary(), KORIResult::Ok);
    KORMDefaultImporterSummary* summary = nullptr;
    import.importer->GetSummary(summary);
    ASSERT_TRUE(summary);
    std::vector<std::pair<std::string, int>> items;
    for (const auto& item : summary->GetItems()) items.emplace_back(item.name, item.count);
    EXPECT_EQ(items, (std::vector<std::pair<std::string, int>>{
                         {"Solid Bodies", solids}, {"Sheet Bodies", 0}, {"Wire Bodies", 0}, {"Acorn Bodies", 0}}));
  }
}

// The summary counts what is written: a solid that is written as faces instead counts as its faces, and a wire counts
// once when any of its curves is written, or once for each edge of a polyline.
TEST_F(SolidWriting, CountsInTheSummaryWhatIsWritten) {
  struct Case {
    const char* name;
    std::function<void(Model&)> build;
    Model::Options options;
    std::vector<int> counts;  // solids, sheets, wires, points
  };
  const auto wires_losing = [](int first_lost) {
    return [first_lost](Model& model) {
      Item* body = model.add_body();
      add_triangle(model, body, 0, first_lost);
      add_triangle(model, body, 20, first_lost);
    };
  };
  const std::vector<Case> cases = {
      {"an open solid as faces",
       [](Model& model) { add_cubes(model, true); },
       {{"TranslateSolidBodies", true}},
       {0, 11, 0, 0}},
      {"a closed solid", [](Model& model) { add_cubes(model, false); }, {{"TranslateSolidBodies", true}}, {2, 0, 0, 0}},
      {"wires of lost edges", wires_losing(0), {}, {0, 0, 0, 0}},
      {"wires of lost edges, as separate curves", wires_losing(0), {{"TranslateSolidAsWires", true}}, {0, 0, 0, 0}},
      {"wires with one lost edge each, as separate curves",
       wires_losing(2),
       {{"TranslateSolidAsWires", true}},
       {0, 0, 1, 0}},
      {"a wire as a polyline",
       [](Model& model) { add_triangle(model, model.add_body(), 0); },
       {{"TranslateWireAsCopious", true}},
       {0, 0, 3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KORMIgesLoader();  // which puts the counters back to 0
    const auto model = make_handle<Model>();
    c.build(*model);
    const Model::Written written = model->write(c.options);
    KORMIgesUnloader();
    const std::vector<std::pair<std::string, int>> expected = {{"Solid Bodies", c.counts[0]},
                                                               {"Sheet Bodies", c.counts[1]},
                                                               {"Wire Bodies", c.counts[2]},
                                                               {"Acorn Bodies", c.counts[3]}};
    EXPECT_EQ(written.summary, expected);
  }
}

}  // namespace
}  // namespace kriges::test
