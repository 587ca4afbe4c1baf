#include "topology/bodies/body_tag.h"

#include <gmock/gmock.h>

#include <cmath>
#include <tuple>

#include "entities/curves/iges_bsplinecrv_126.h"
#include "entities/curves/iges_compcur_102.h"
#include "entities/curves/iges_copsdata_106.h"
#include "entities/surfaces/iges_revsurf_120.h"
#include "tests/support/documents.h"
#include "tests/support/process_state.h"
#include "tests/support/solid_fixture.h"
#include "tests/support/topology_check.h"
#include "topology/bodies/sheet_body.h"
#include "topology/bodies/solid_body.h"
#include "topology/bodies/spun_split.h"
#include "topology/bodies/wire_body.h"
#include "topology/lump_tag.h"

namespace kriges::test {
namespace {

using Body = StartedEngine;

const Entry member{.status = dependent};

IGES_BodyTagHandle body_of(const IgesFile& file) { return make_handle<IGES_BodyTag>(read_roots(file)); }

IGES_BodyTagHandle built_body_of(const IgesFile& file) {
  const IGES_BodyTagHandle body = body_of(file);
  body->Preprocess();
  EXPECT_THAT(topology_faults(*body), testing::IsEmpty());
  return body;
}

KORMBox3D box_of(const IGES_BodyTag& body) {
  KORMBox3D box;
  body.GetBoundingBox(box);
  return box;
}

// The box holds everything from `low` to `high`, and reaches past them by at most `slack` on each side.
void expect_holds_tightly(const KORMBox3D& box, const KORMPoint3D& low, const KORMPoint3D& high, double slack) {
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_LE(box.low()[axis], low[axis] + 1e-9) << axis;
    EXPECT_GE(box.low()[axis], low[axis] - slack) << axis;
    EXPECT_GE(box.high()[axis], high[axis] - 1e-9) << axis;
    EXPECT_LE(box.high()[axis], high[axis] + slack) << axis;
  }
}

Polyhedron open_prism() {
  Polyhedron shape = prism(4);
  shape.faces.pop_back();
  return shape;
}

// A 102 of lines through the points (0, 0), (1, 0), (1, 1), (2, 1), ...
int add_staircase(IgesFile& file, int steps, Entry entry = {}) {
  std::vector<double> parameters{static_cast<double>(steps)};
  for (int i = 0; i < steps; ++i) {
    const double x = (i + 1) / 2, y = i / 2;
    parameters.push_back(file.add(110, {x, y, 0, x + (i + 1) % 2, y + i % 2, 0}, member));
  }
  return file.add(102, parameters, entry);
}

TEST_F(Body, BuildsALumpForEachSolidOnce) {
  IgesFile file;
  add_solid(file, prism(4));
  add_solid(file, prism(3));
  const IGES_BodyTagHandle body = body_of(file);
  EXPECT_EQ(body->getNumberOfFaces(), 0);

  EXPECT_FALSE(body->Preprocess());
  EXPECT_TRUE(body->Preprocess());
  EXPECT_FALSE(body->preprocess_failed());
  EXPECT_TRUE(body->IsTopologyBody());
  EXPECT_EQ(body->getNumberOfLumps(), 2);
  EXPECT_EQ(body->getNumberOfFaces(), 6 + 5);
  EXPECT_EQ(body->getNumberOfEdges(), 12 + 9);
  EXPECT_TRUE(body->getFaceAt(10));
  EXPECT_FALSE(body->getFaceAt(11));

  body->Postprocess();
  EXPECT_TRUE(body->isEmpty());
  EXPECT_EQ(body->getNumberOfFaces(), 0);
}

TEST_F(Body, ServesAnOpenSolidAsASheetUnlessItIsInAGroup) {
  IgesFile file;
  add_solid(file, open_prism());
  CapturedWarnings warnings;

  const IGES_BodyTagHandle body = built_body_of(file);
  EXPECT_FALSE(body->IsTopologyBody());
  EXPECT_EQ(body->GetNumberOfShellsFromBody(), 1);
  EXPECT_EQ(body->getNumberOfTrimFaces(), 5);
  EXPECT_EQ(body->getNumberOfEdges(), 12);
  EXPECT_FALSE(body->getIGESEntity());

  IGES_BodyTag in_group(read_roots(file).front(), /*group_child=*/true);
  in_group.Preprocess();
  EXPECT_TRUE(in_group.IsTopologyBody());
  EXPECT_EQ(warnings.texts, std::vector<std::string>{"Unstitching faces of solid body due to bad topology"});
}

TEST_F(Body, MovesEverythingOnceBeforeOrAfterItIsBuilt) {
  for (const bool closed : {true, false})
    for (const bool built_first : {true, false}) {
      SCOPED_TRACE(testing::Message() << "closed " << closed << ", built first " << built_first);
      IgesFile file;
      add_solid(file, closed ? prism(4) : open_prism());
      const KORMBox3D before = box_of(*built_body_of(file));

      const IGES_BodyTagHandle body = built_first ? built_body_of(file) : body_of(file);
      body->apply(KORMMorph3D(KORMPoint3D(5, 0, 0)));
      body->Preprocess();
      EXPECT_NEAR(box_of(*body).low().x, before.low().x + 5, 1e-9);
      EXPECT_NEAR(box_of(*body).high().x, before.high().x + 5, 1e-9);
    }
}

// A sheet may take over the shells of another body's solid: both then serve the same faces.
TEST_F(Body, ServesTheShellsOfAnotherBodysSolidAsASheet) {
  IgesFile file;
  add_solid(file, prism(4));
  const IGES_BodyTagHandle solid = built_body_of(file);
  const IGES_LumpTagHandle lump = solid->getLumpAt(0);
  EXPECT_EQ(lump->getShellAt(0)->getLump(), lump);

  const auto sheet = make_handle<IGES_BodyTag>();
  sheet->addTopolFaceasTrim(solid);
  EXPECT_EQ(sheet->getIgesEntType(), IGES_BodyTag::Sheet);
  EXPECT_EQ(sheet->GetShellFromBodyAt(0), lump->getShellAt(0));
  EXPECT_EQ(sheet->getNumEnt(), 6);
  EXPECT_EQ(sheet->getTrimFaces().count(), 6);
  EXPECT_EQ(sheet->getTrimFaceAt(5), solid->getFaceAt(5));
  EXPECT_EQ(sheet->getIGESInfo(2), solid->getFaceAt(2)->getIGESInfo());
  EXPECT_EQ(sheet->sheet_part()->getEdges().count(), 12);
  EXPECT_EQ(sheet->sheet_part()->getEdgeAt(11), sheet->getEdgeAt(11));
  EXPECT_FALSE(sheet->isTopolBad());

  // Once built, the tags move, and the solid that shares them sees them moved.
  const KORMPoint3D corner = *sheet->getEdgeAt(0)->start_vertex()->point();
  sheet->sheet_part()->apply(KORMMorph3D(KORMPoint3D(0, 0, 1)));
  EXPECT_EQ(sheet->getEdgeAt(0)->start_vertex()->point()->z, corner.z + 1);
  EXPECT_EQ(solid->getEdgeAt(0)->start_vertex()->point()->z, corner.z + 1);
}

TEST_F(Body, TellsOfAWireCurveThatGivesNoEdgeAndServesTheRest) {
  // A witness line is copious data that makes no curve of its own.
  IgesFile file;
  const int witness = file.add("106,1,3,0,0,0,1,0,2,0", {.form = 40});
  const int line = file.add("110,0,0,0,1,0,0");
  file.add("116,4,5,6,0");
  Entities entities = read_roots(file);
  entities.insert(entities.begin(), ScannedFile(file).read<iges_copsdata_106_form40>(witness));
  const CapturedLog log;
  const auto body = make_handle<IGES_BodyTag>(entities);
  body->Preprocess();
  EXPECT_THAT(log.text, testing::EndsWith("Entity failed to get converted. DE: 1\n"));
  ASSERT_EQ(body->getWireEdges().count(), 1);
  EXPECT_EQ(body->getWireEdges()[0]->getIGESInfo()->DE_line(), line);
  EXPECT_EQ(body->getDotVertices().count(), 1);
  EXPECT_EQ(body->getIGESInfo(1), body->getWireEdgeAt(0)->getIGESInfo());
}

// A curve on a surface that bounds nothing is the wire of its model-space curve, or of the image of its curve in the
// surface's parameters where it gives only that one, one edge for each member; its own matrix places either. The
// surface is ruled between two lines, so that its parameters run as (u, v) → (10u, 10v, 0).
TEST_F(Body, ACurveOnASurfaceThatBoundsNothingIsAWireInModelSpace) {
  using Ends = std::vector<std::pair<KORMPoint3D, KORMPoint3D>>;
  const struct {
    bool model, parameters, composite;
    double lift;  // by the curve's own matrix
    Ends ends;
  } cases[] = {
      {true, true, false, 0, {{{0, 0, 0}, {5, 5, 0}}}},
      {true, false, false, 0, {{{0, 0, 0}, {5, 5, 0}}}},
      {true, false, false, 1, {{{0, 0, 1}, {5, 5, 1}}}},
      {false, true, false, 0, {{{0, 0, 0}, {10, 10, 0}}}},
      {false, true, false, 1, {{{0, 0, 1}, {10, 10, 1}}}},
      {false, true, true, 0, {{{0, 0, 0}, {10, 0, 0}}, {{10, 0, 0}, {10, 5, 0}}}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(testing::Message() << "model " << test.model << ", parameters " << test.parameters << ", composite "
                                    << test.composite << ", lift " << test.lift);
    IgesFile file;
    const int surface = file.add("118," + std::to_string(file.add("110,0,0,0,10,0,0", member)) + "," +
                                     std::to_string(file.add("110,0,10,0,10,10,0", member)) + ",0,1",
                                 member);
    int parameters = 0;
    if (test.composite)
      parameters = file.add(
          102, {2, double(file.add("110,0,0,0,1,0,0", member)), double(file.add("110,1,0,0,1,0.5,0", member))}, member);
    else if (test.parameters)
      parameters = file.add("110,0,0,0,1,1,0", member);
    const int model = test.model ? file.add("110,0,0,0,5,5,0", member) : 0;
    const int lift = test.lift != 0 ? file.add_translation(0, 0, test.lift) : 0;
    file.add(142, {0, double(surface), double(parameters), double(model), test.model ? 2.0 : 1.0}, {.xform = lift});
    const IGES_BodyTagHandle body = built_body_of(file);
    ASSERT_EQ(body->getNumberOfWireEdges(), int(test.ends.size()));
    for (int i = 0; i < body->getNumberOfWireEdges(); ++i) {
      const IGES_EdgeTag& edge = *body->getWireEdgeAt(i);
      EXPECT_TRUE(edge.start_vertex()->point()->IsWithinTolerance(test.ends[i].first, 1e-3)) << i;
      EXPECT_TRUE(edge.end_vertex()->point()->IsWithinTolerance(test.ends[i].second, 1e-3)) << i;
    }
  }
}

// A parameter-space curve that turns a corner, a spline of degree 1 through (0, 0), (1, 0) and (1, 0.5) with its
// corner at t = 0.3, has an image that turns it too: a cubic on each side, and not one that rounds the corner off.
TEST_F(Body, TheWireOfACurveOnASurfaceTurnsTheCornersOfItsParameterSpaceCurve) {
  IgesFile file;
  const int surface = file.add("118," + std::to_string(file.add("110,0,0,0,10,0,0", member)) + "," +
                                   std::to_string(file.add("110,0,10,0,10,10,0", member)) + ",0,1",
                               member);
  const int corner = file.add("126,2,1,1,0,1,0,0,0,0.3,1,1,1,1,1,0,0,0,1,0,0,1,0.5,0,0,1,0,0,1", member);
  file.add(142, {0, double(surface), double(corner), 0, 1});
  const IGES_BodyTagHandle body = built_body_of(file);
  ASSERT_EQ(body->getNumberOfWireEdges(), 1);
  const auto image = handle_cast<iges_bsplinecrv_126>(body->getWireEdgeAt(0)->getIGESEntity());
  ASSERT_TRUE(image);
  const KORMCurve3DHandle curve = body->getWireEdgeAt(0)->GetCurve();
  for (const auto& [t, point] : {std::pair{0.15, KORMPoint3D(5, 0, 0)}, {0.3, {10, 0, 0}}, {0.65, {10, 2.5, 0}}})
    EXPECT_TRUE(curve->eval(t).IsWithinTolerance(point, 1e-9)) << t;
  EXPECT_LE(image->getNoCtrlPts(), 13);  // each side its share of the first points, and no more
}

TEST_F(Body, KeepsSharedPartsWholeWhenACopyDies) {
  IgesFile file;
  add_solid(file, prism(4));
  const IGES_BodyTagHandle body = built_body_of(file);
  make_handle<IGES_BodyTag>(*body).reset();
  EXPECT_TRUE(body->getIGESEntity());
  EXPECT_TRUE(body->getEdgeAt(0)->getStartVertex());
}

// A copy of a part is a part of its own that shares the elements and the tags of the one it was copied from.
TEST_F(Body, APartsCopySharesItsElementsAndTags) {
  IgesFile file;
  add_solid(file, prism(4));
  const IGES_BodyTagHandle solid_body = built_body_of(file);
  const Iges_SolidBody solid(*solid_body->solid_part());
  EXPECT_EQ(solid.getElements(), solid_body->solid_part()->getElements());
  EXPECT_EQ(solid.getLumpAt(0), solid_body->getLumpAt(0));
  EXPECT_EQ(solid.getEdges(), solid_body->getEdges());

  file = {};
  add_staircase(file, 3);
  file.add("116,1,2,3");
  file.add(122, {double(file.add("110,0,0,0,1,0,0", member)), 0, 1, 0});
  const IGES_BodyTagHandle body = built_body_of(file);
  const Iges_SheetBody sheet(*body->sheet_part());
  EXPECT_EQ(sheet.getElements(), body->sheet_part()->getElements());
  EXPECT_EQ(sheet.getTrimFaces(), body->getTrimFaces());
  const Iges_WireBody wire(*body->wire_part());
  EXPECT_EQ(wire.getElements(), body->wire_part()->getElements());
  EXPECT_EQ(wire.getWireEdges(), body->getWireEdges());
  EXPECT_EQ(wire.getDotVertices(), body->getDotVertices());
  ASSERT_EQ(wire.GetNumberOfWireVertices(), 4);
  EXPECT_EQ(wire.GetWireVertexAt(3), body->GetWireVertexAt(3));
}

TEST_F(Body, SharesVerticesWithinAWireElementAndNotBetweenElements) {
  IgesFile file;
  add_staircase(file, 3);
  file.add("110,0,0,0,0,0,1");
  const IGES_BodyTagHandle body = built_body_of(file);
  EXPECT_TRUE(body->IsWireBody());
  EXPECT_EQ(body->getNumberOfWireEdges(), 4);
  ASSERT_EQ(body->GetNumberOfWireVertices(), 4 + 2);

  const KORMPoint3D corner = *body->GetWireVertexAt(1)->point();
  body->apply(KORMMorph3D(KORMPoint3D(1, 0, 0)));
  EXPECT_EQ(body->GetWireVertexAt(1)->point()->x, corner.x + 1);
}

TEST_F(Body, PlacesAPointByItsMatrix) {
  IgesFile file;
  file.add("116,1,2,3,0", {.xform = file.add_translation(10, 0, 0)});
  const IGES_BodyTagHandle body = built_body_of(file);
  EXPECT_TRUE(body->IsVertexBody());
  EXPECT_FALSE(body->IsWireBody());
  EXPECT_EQ(body->getDotVertexAt(0)->point()->x, 11);
}

TEST_F(Body, ServesCopiousPointSetsAsPointsAndPolylinesAsEdges) {
  const struct {
    int form;
    const char* parameters;
    int points, edges;
  } cases[] = {
      {1, "106,1,3,5,0,0,1,0,1,1", 3, 0},
      {2, "106,2,3,0,0,5,1,0,5,1,1,5", 3, 0},
      {11, "106,1,3,5,0,0,1,0,1,1", 0, 2},
      {12, "106,2,3,0,0,5,1,0,5,1,1,5", 0, 2},
  };
  // Alone, and as a member of a composite with a line, which is its one edge more.
  for (const bool is_member : {false, true}) {
    for (const auto& test : cases) {
      SCOPED_TRACE(testing::Message() << test.form << (is_member ? " in a composite" : ""));
      IgesFile file;
      const Entry entry{
          .form = test.form, .xform = file.add_translation(10, 0, 0), .status = is_member ? dependent : independent};
      const int copious = file.add(test.parameters, entry);
      if (is_member) file.add(102, {2, 1.0 * copious, 1.0 * file.add("110,0,0,0,0,0,9", member)});
      const IGES_BodyTagHandle body = built_body_of(file);
      ASSERT_EQ(body->getNumberOfDotVertices(), test.points);
      EXPECT_EQ(body->getNumberOfWireEdges(), test.edges + is_member);
      if (test.points) {
        EXPECT_TRUE(body->getDotVertexAt(1)->point()->IsWithinTolerance(KORMPoint3D(11, 0, 5)));
      }
    }
  }
}

// The composite's level goes to a member at the read, its lines when the member becomes an edge.
TEST_F(Body, AMemberThatOtherEntitiesShareKeepsItsOwnAttributes) {
  IgesFile file;
  const double shared = file.add("110,0,0,0,1,0,0", member), alone = file.add("110,1,0,0,2,0,0", member);
  const double own = file.add("110,2,0,0,3,0,0", {.level = 3, .line_font = 3, .status = dependent});
  file.add(102, {3, shared, alone, own}, {.level = 5, .line_font = 2});
  file.add(102, {1, shared});
  const Entities roots = read_roots(file);
  ASSERT_EQ(roots.count(), 2);
  const auto composite = handle_cast<iges_compcur_102>(roots.valueAt(0));
  const auto levels = [](const iges_compcur_102& chain) {
    std::vector<int> found;
    for (const iges_curveHandle& curve : chain.members()) found.push_back(curve->level());
    return found;
  };
  EXPECT_EQ(levels(*composite), (std::vector<int>{0, 5, 3}));

  const IGES_BodyTagHandle body = make_handle<IGES_BodyTag>(Entities{roots.valueAt(0)});
  body->Preprocess();
  std::vector<int> fonts;
  for (const IGES_EdgeTagHandle& edge : body->getWireEdges()) fonts.push_back(edge->getIGESEntity()->line_font());
  EXPECT_EQ(fonts, (std::vector<int>{2, 2, 3}));
  EXPECT_EQ(composite->get_curve(0)->line_font(), 0) << "the shared member itself";
  EXPECT_EQ(handle_cast<iges_compcur_102>(roots.valueAt(1))->get_curve(0), composite->get_curve(0));
}

TEST_F(Body, OpensTheCollapsedEndLegsOfAFourPointSpline) {
  for (const double third_x : {5.0, 4.0}) {
    IgesFile file;
    file.add(126,
             {3, 3, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, third_x, 0, 0, 5, 0, 0, 0, 1});
    const auto spline = handle_cast<iges_bsplinecrv_126>(read_roots(file).front());
    const bool both_collapsed = third_x == 5;
    EXPECT_EQ(fixDegenerateSplineEnds(spline), both_collapsed);
    EXPECT_EQ(spline->GetControlPointAt(1)->z(), both_collapsed ? Gk_Def::FuzzPos : 0);
  }
}

TEST_F(Body, SplitsASweptCompositeOnceHoweverOftenItIsListed) {
  IgesFile file;
  file.add(122, {static_cast<double>(add_staircase(file, 3, member)), 0, 0, 5});
  IGES_DocumentTag document;
  bool split = false;
  EXPECT_TRUE(document.preprocessFreeSurfaces(read_roots(file).front(), split));
  EXPECT_TRUE(split);

  IGES_BodyTag& body = *document.GetSolidAt(0);
  EXPECT_EQ(body.getNumEnt(), 3);
  EXPECT_TRUE(body.Preprocess());
  EXPECT_EQ(body.GetNumberOfShellsFromBody(), 3);
  EXPECT_EQ(body.getNumberOfTrimFaces(), 3);
}

// A 126 of degree 1 through points of the xy plane, with the knots `first_knot`, `first_knot` + 1, ...
std::string polyline(const std::vector<KORMPoint2D>& points, int first_knot = 0) {
  const int last = static_cast<int>(points.size()) - 1;
  std::string record = "126," + std::to_string(last) + ",1,0,0,1,0";
  const auto append = [&](double value) { record += "," + std::to_string(value); };
  for (int i = -1; i <= last + 1; ++i) append(first_knot + std::clamp(i, 0, last));
  for (int i = 0; i <= last; ++i) append(1);
  for (const KORMPoint2D& point : points)
    for (const double coordinate : {point.x, point.y, 0.0}) append(coordinate);
  append(first_knot);
  append(first_knot + last);
  return record;
}

// About the y axis.
iges_revsurf_120Handle revolve(const std::string& generatrix, double angle = korm::two_pi) {
  IgesFile file;
  const double axis = file.add("110,0,0,0,0,1,0", member), curve = file.add(generatrix, member);
  file.add(120, {axis, curve, 0, angle});
  return handle_cast<iges_revsurf_120>(read_roots(file).front());
}

TEST_F(Body, CutsASurfaceOfRevolutionAtTheAxisOrInHalf) {
  const std::vector<KORMPoint2D> diamond = {{2, 0}, {3, 1}, {4, 0}, {3, -1}, {2, 0}};
  const struct {
    const char* name;
    std::string generatrix;
    std::vector<double> cuts;  // with the ends of the generatrix
  } cases[] = {
      {"arc that ends on the axis", "100,0,0,0,1,0,0,1", {}},
      {"arc across the axis", "100,0,0,0,1,0,-0.6,0.8", {0, korm::half_pi, std::atan2(0.8, -0.6)}},
      {"arc whose halves sweep the same surface", "100,0,0,0,1,0,-1,0", {0, korm::half_pi, korm::pi}},
      {"open spline beside the axis", polyline({{1, 0}, {2, 1}, {3, 3}}), {}},
      {"spline across the axis twice", polyline({{1, 0}, {-1, 1}, {1, 2}}), {0, 0.5, 1.5, 2}},
      {"closed spline", polyline(diamond), {0, 2, 4}},
      {"closed spline whose range is far from 0", polyline(diamond, 4), {4, 6, 8}},
  };
  for (const auto& [name, generatrix, cuts] : cases) {
    SCOPED_TRACE(name);
    KORMDynamicArray<IGES_FaceTagHandle> faces;
    EXPECT_EQ(split_spun_face(revolve(generatrix), faces), !cuts.empty());
    ASSERT_EQ(faces.size(), cuts.empty() ? 0 : cuts.size() - 1);
    for (int i = 0; i < faces.count(); ++i) {
      EXPECT_NEAR(faces[i]->getSpan().u().low(), cuts[i], 1e-8);
      EXPECT_NEAR(faces[i]->getSpan().u().high(), cuts[i + 1], 1e-8);
    }
  }
}

TEST_F(Body, SweepsAGeneratrixThatClosesOnTheAxisByHalfOfAFullTurnOnly) {
  const std::string both_sides = polyline({{0, 0}, {1, 1}, {0, 2}, {-1, 1}, {0, 0}});
  for (const auto& [given, swept] : {std::pair(korm::two_pi, korm::pi), std::pair(1.0, 1.0)}) {
    const iges_revsurf_120Handle surface = revolve(both_sides, given);
    KORMDynamicArray<IGES_FaceTagHandle> faces;
    ASSERT_TRUE(split_spun_face(surface, faces));

    double reached = 0;
    for (const IGES_CoedgeTagHandle& coedge : faces[0]->getLoopAt(0)->coedges())
      reached = std::max(reached, coedge->getEndPoint().y);
    EXPECT_NEAR(reached, swept, 1e-8);
    EXPECT_NEAR(surface->getEndAngle(), given, 1e-8);
  }
}

TEST_F(Body, TheDocumentAddsABodyForEachFreeSurfaceThatItSplits) {
  IgesFile file;
  const double first_rail = add_staircase(file, 2, member), second_rail = add_staircase(file, 2, member);
  const int ruled = file.add(118, {first_rail, second_rail, 0, 0});
  const int ruled_on_lines = file.add(118, {1, 3, 0, 0});
  const int free_line = file.add("110,0,0,0,1,0,0");
  const Entities roots = read_roots(file);
  const auto root = [&](int de) {
    return *std::find_if(roots.begin(), roots.end(), [de](const iges_entityHandle& e) { return e->DE_line() == de; });
  };
  IGES_DocumentTag document;
  bool split = false;
  EXPECT_TRUE(document.preprocessFreeSurfaces(root(ruled), split));
  EXPECT_TRUE(split);
  EXPECT_FALSE(document.preprocessFreeSurfaces(root(ruled_on_lines), split));
  EXPECT_FALSE(document.splitSweepsWithCompstCrvs(root(ruled)));  // not an extrusion
  EXPECT_TRUE(document.splitRuledWithCompstCrvs({}));

  EXPECT_TRUE(document.preprocessFreeSurfaces(revolve("100,0,0,0,1,0,-0.6,0.8"), split));
  EXPECT_FALSE(document.preprocessFreeSurfaces(revolve("100,0,0,0,1,0,0,1"), split));
  EXPECT_TRUE(document.preprocessFreeSurfaces({}, split));
  split = true;
  EXPECT_TRUE(document.preprocessFreeSurfaces(root(free_line), split));  // a line: the flag is answered as it stands

  ASSERT_EQ(document.GetNumberOfSolids(), 2);
  EXPECT_EQ(document.GetSolidAt(0)->getNumEnt(), 2);
  EXPECT_EQ(document.GetSolidAt(1)->getNumEnt(), 2);
  EXPECT_EQ(document.GetSolidAt(1)->getIGESEntity()->entity_id(), 120);
}

// A sphere of radius 7 about (3, -2, 5) whose one face is bounded by its seam alone, used both ways.
void add_sphere(IgesFile& file) {
  const std::string axis = std::to_string(file.add("123,0,0,1"));
  const std::string vertices = std::to_string(file.add("502,2,3,-2,12,3,-2,-2"));
  // A half circle from the north pole through (-4, -2, 5) to the south pole, turned up into its plane.
  const int upright = file.add("124,1,0,0,3,0,0,-1,-2,0,1,0,5");
  const std::string seam = std::to_string(file.add("100,0,0,0,0,7,0,-7", {.xform = upright}));
  const std::string edges = std::to_string(file.add("504,1," + seam + "," + vertices + ",1," + vertices + ",2"));
  const std::string loop = std::to_string(file.add("508,2,0," + edges + ",1,1,0,0," + edges + ",1,0,0"));
  const std::string sphere = std::to_string(file.add(
      "196," + std::to_string(file.add("116,3,-2,5")) + ",7," + axis + "," + std::to_string(file.add("123,1,0,0")),
      {.form = 1}));
  const std::string face = std::to_string(file.add("510," + sphere + ",1,1," + loop));
  file.add("186," + std::to_string(file.add("514,1," + face + ",1")) + ",1,0");
}

// A patch of quadratic B-spline, flat at its sides, whose middle rises to 1 above them.
int add_dome(IgesFile& file, Entry entry = {}) {
  std::string net;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      net += "," + std::to_string(5 * i) + "," + std::to_string(5 * j) + "," + (i == 1 && j == 1 ? "4" : "0");
  return file.add("128,2,2,2,2,0,0,1,0,0,0,0,0,1,1,1,0,0,0,1,1,1,1,1,1,1,1,1,1,1,1" + net + ",0,1,0,1", entry);
}

// The box holds what the body's geometry reaches, beyond the ends of its edges: a curve's bulge, a surface's bulge
// within its face, a point. The sphere's seam ends at its poles. A surface's net may reach beyond it, as the dome's
// middle control point, at 4, does: the box takes the nets of pieces small enough to keep close to the surface.
TEST_F(Body, BoundsAllOfItsGeometry) {
  struct Case {
    const char* name;
    std::function<void(IgesFile&)> build;
    KORMPoint3D low, high;
    double slack;
  };
  const std::vector<Case> cases = {
      {"a half circle", [](IgesFile& file) { file.add("100,0,0,0,5,0,-5,0"); }, {-5, 0, 0}, {5, 5, 0}, 0},
      {"a point", [](IgesFile& file) { file.add("116,1,2,3"); }, {1, 2, 3}, {1, 2, 3}, 0},
      {"a prism", [](IgesFile& file) { add_solid(file, prism(4)); }, {-10, -10, -10}, {10, 10, 10}, 0},
      {"a sphere", add_sphere, {-4, -9, -2}, {10, 5, 12}, 0.02},
      {"a dome", [](IgesFile& file) { add_dome(file); }, {0, 0, 0}, {10, 10, 1}, 0.01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IgesFile file;
    c.build(file);
    expect_holds_tightly(box_of(*built_body_of(file)), c.low, c.high, c.slack + 1e-9);
  }
}

// A trimmed face on the dome, whose loops each run through `corners` in its parameters, by lines.
void add_trimmed_dome(IgesFile& file, const std::vector<std::vector<KORMPoint2D>>& loops) {
  const int dome = add_dome(file, member);
  std::vector<double> face{double(dome), 1, double(loops.size() - 1)};
  for (const std::vector<KORMPoint2D>& corners : loops) {
    std::vector<double> lines{double(corners.size())};
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const KORMPoint2D from = corners[i], to = corners[(i + 1) % corners.size()];
      lines.push_back(file.add(110, {from.x, from.y, 0, to.x, to.y, 0}, member));
    }
    face.push_back(file.add(142, {0, double(dome), double(file.add(102, lines, member)), 0, 1}, member));
  }
  file.add(144, face);
}

// A trimmed face reaches only as far as its loops hold, within the stretch of parameters that they span: not up to
// the dome's top, at 1 in the middle, from a corner of it or around a hole in its middle.
TEST_F(Body, BoundsATrimmedFaceByWhatItsLoopsHold) {
  struct Case {
    const char* name;
    std::vector<std::vector<KORMPoint2D>> loops;
    KORMPoint3D high;  // the low corner is at 0
  };
  const std::vector<Case> cases = {
      // Highest midway along its long side, at 16 (u (1 - u))² for u = 1/4.
      {"a corner", {{{0, 0}, {0.5, 0}, {0, 0.5}}}, {5, 5, 0.5625}},
      // Highest at the middles of the hole's sides, at 16 u (1 - u) / 4 for u = 1/4.
      {"a hole",
       {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0.25, 0.25}, {0.25, 0.75}, {0.75, 0.75}, {0.75, 0.25}}},
       {10, 10, 0.75}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IgesFile file;
    add_trimmed_dome(file, c.loops);
    expect_holds_tightly(box_of(*built_body_of(file)), KORMPoint3D(0, 0, 0), c.high, 0.01 * c.high.Length());
  }
}

// One direction of a spline net: its degree and knots.
struct NetAxis {
  int degree;
  std::vector<double> knots;
};

// A face over the whole of a spline net, bounded by its four sides in both spaces: in parameter space by lines, in
// model space by the net's side rows as splines. Row j of `points` runs along u at the j-th control point along v;
// `weights`, in the same order, is empty for a polynomial net.
void add_bounded_net(IgesFile& file, const NetAxis& u, const NetAxis& v,
                     const std::vector<std::vector<KORMPoint3D>>& points,
                     const std::vector<std::vector<double>>& weights = {}) {
  const int u_count = int(points[0].size()), v_count = int(points.size());
  const auto weight = [&](int i, int j) { return weights.empty() ? 1.0 : weights[j][i]; };
  std::vector<double> net{double(u_count - 1),
                          double(v_count - 1),
                          double(u.degree),
                          double(v.degree),
                          0,
                          0,
                          weights.empty() ? 1.0 : 0.0,
                          0,
                          0};
  net.insert(net.end(), u.knots.begin(), u.knots.end());
  net.insert(net.end(), v.knots.begin(), v.knots.end());
  for (int j = 0; j < v_count; ++j)
    for (int i = 0; i < u_count; ++i) net.push_back(weight(i, j));
  for (const std::vector<KORMPoint3D>& row : points)
    for (const KORMPoint3D& point : row) net.insert(net.end(), {point.x, point.y, point.z});
  const double u0 = u.knots.front(), u1 = u.knots.back(), v0 = v.knots.front(), v1 = v.knots.back();
  net.insert(net.end(), {u0, u1, v0, v1});
  const int surface = file.add(128, net, member);
  // The side of the net at control point `at` across `axis`, run forwards or backwards along it.
  const auto side = [&](bool along_u, int at, bool forwards) {
    const NetAxis& axis = along_u ? u : v;
    const int count = along_u ? u_count : v_count;
    std::vector<double> spline{double(count - 1), double(axis.degree), 0, 0, weights.empty() ? 1.0 : 0.0, 0};
    const double ends = axis.knots.front() + axis.knots.back();
    for (std::size_t k = 0; k < axis.knots.size(); ++k)
      spline.push_back(forwards ? axis.knots[k] : ends - axis.knots[axis.knots.size() - 1 - k]);
    const auto index = [&](int k) { return forwards ? k : count - 1 - k; };
    for (int k = 0; k < count; ++k) spline.push_back(along_u ? weight(index(k), at) : weight(at, index(k)));
    for (int k = 0; k < count; ++k) {
      const KORMPoint3D& point = along_u ? points[at][index(k)] : points[index(k)][at];
      spline.insert(spline.end(), {point.x, point.y, point.z});
    }
    spline.insert(spline.end(), {axis.knots.front(), axis.knots.back(), 0, 0, 0});
    return double(file.add(126, spline, member));
  };
  const KORMPoint2D corners[] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  std::vector<double> lines{4};
  for (int i = 0; i < 4; ++i) {
    const KORMPoint2D from = corners[i], to = corners[(i + 1) % 4];
    lines.push_back(file.add(110, {from.x, from.y, 0, to.x, to.y, 0}, member));
  }
  const std::vector<double> sides{4, side(true, 0, true), side(false, u_count - 1, true),
                                  side(true, v_count - 1, false), side(false, 0, false)};
  const double loop = file.add(
      142, {0, double(surface), double(file.add(102, lines, member)), double(file.add(102, sides, member)), 3}, member);
  file.add(144, {double(surface), 1, 0, loop});
}

// A face whose edges lie in the box reaches beyond them where its surface rises between them: to the top of a dome,
// weighted or not, also where it turns back just short of a side, and to the top of a ridge along which a net of
// degree 1 across it folds, where no slope of the surface is 0.
TEST_F(Body, BoundsATrimmedFaceBeyondItsEdgesWhereItsSurfaceRisesBetweenThem) {
  struct Case {
    const char* name;
    std::function<void(IgesFile&)> build;
    KORMPoint3D high;  // the low corner is at 0
  };
  // The dome's net, whose middle control point lies at 4, weighted as given.
  const auto dome = [](double middle_weight) {
    return [=](IgesFile& file) {
      std::vector<std::vector<KORMPoint3D>> points(3);
      std::vector<std::vector<double>> weights(3, std::vector<double>(3, 1.0));
      weights[1][1] = middle_weight;
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) points[j].emplace_back(5 * i, 5 * j, i == 1 && j == 1 ? 4 : 0);
      const NetAxis quadratic{2, {0, 0, 0, 1, 1, 1}};
      add_bounded_net(file, quadratic, quadratic, points,
                      middle_weight == 1 ? std::vector<std::vector<double>>{} : weights);
    };
  };
  const std::vector<Case> cases = {
      {"a dome", dome(1), {10, 10, 1}},
      // Where b = 16 u v (1 - u) (1 - v), the height is 2 b / (1 + b / 4), highest in the middle.
      {"a dome whose middle weighs 2", dome(2), {10, 10, 1.6}},
      // The height is f(u) g(v), where g = 4 v (1 - v) and f, of heights 0, 1 and 0.6 weighing 1, 0.1 and 1, rises past
      // 0.6 just before it falls back to it at u = 1: to 0.60262 at u = 0.938, beyond the side there.
      {"a dome whose middle row weighs 0.1",
       [](IgesFile& file) {
         std::vector<std::vector<KORMPoint3D>> points(3);
         std::vector<std::vector<double>> weights(3);
         const double f[] = {0, 1, 0.6}, g[] = {0, 2, 0}, a[] = {1, 0.1, 1};
         for (int j = 0; j < 3; ++j)
           for (int i = 0; i < 3; ++i) {
             points[j].emplace_back(0.5 * i, 0.5 * j, f[i] * g[j]);
             weights[j].push_back(a[i]);
           }
         const NetAxis quadratic{2, {0, 0, 0, 1, 1, 1}};
         add_bounded_net(file, quadratic, quadratic, points, weights);
       },
       {1, 1, 0.6026203983}},
      // Along the ridge, at x = 1, the height rises from 1/2 at its ends to 5/4 midway.
      {"a ridge",
       [](IgesFile& file) {
         std::vector<std::vector<KORMPoint3D>> points(3);
         for (int j = 0; j < 3; ++j)
           for (int i = 0; i < 3; ++i) points[j].emplace_back(i, 0.5 * j, i == 1 ? (j == 1 ? 2 : 0.5) : 0);
         add_bounded_net(file, {1, {0, 0, 1, 2, 2}}, {2, {0, 0, 0, 1, 1, 1}}, points);
       },
       {2, 1, 1.25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IgesFile file;
    c.build(file);
    expect_holds_tightly(box_of(*built_body_of(file)), KORMPoint3D(0, 0, 0), c.high, 0.01 * c.high.Length());
  }
}

// Without parameter-space curves, a face on a surface that does not close reaches only as far as its edges hold: not
// up to the dome's top around a hole whose sides run along it, at 3/4 midway along each.
TEST_F(Body, BoundsAFaceWithoutParameterCurvesOnAnOpenSurfaceByWhatItsEdgesHold) {
  IgesFile file;
  const int dome = add_dome(file, member);
  const auto loop = [&](const std::vector<int>& members) {
    std::vector<double> chain{double(members.size())};
    chain.insert(chain.end(), members.begin(), members.end());
    return double(file.add(142, {0, double(dome), 0, double(file.add(102, chain, member)), 2}, member));
  };
  const auto line = [&](double x0, double y0, double x1, double y1) {
    return file.add(110, {x0, y0, 0, x1, y1, 0}, member);
  };
  // A side of the hole, along x or y over the dome: a parabola, highest midway.
  const auto side = [&](KORMPoint2D start, KORMPoint2D end) {
    const KORMPoint2D middle = (start + end) / 2;
    return file.add(126, {2,       2,       0,      0,        1,        0,      0,     0,     0,      1, 1, 1, 1, 1, 1,
                          start.x, start.y, 0.5625, middle.x, middle.y, 0.9375, end.x, end.y, 0.5625, 0, 1, 0, 0, 0},
                    member);
  };
  const double outer = loop({line(0, 0, 10, 0), line(10, 0, 10, 10), line(10, 10, 0, 10), line(0, 10, 0, 0)});
  const KORMPoint2D corners[] = {{2.5, 2.5}, {7.5, 2.5}, {7.5, 7.5}, {2.5, 7.5}};
  const double hole = loop({side(corners[0], corners[1]), side(corners[1], corners[2]), side(corners[2], corners[3]),
                            side(corners[3], corners[0])});
  file.add(144, {double(dome), 1, 1, outer, hole});
  const KORMBox3D box = box_of(*built_body_of(file));
  EXPECT_NEAR(box.high().z, 0.75, 0.01);
  EXPECT_GE(box.high().z, 0.75 - 1e-9);
  EXPECT_NEAR(box.low().x, 0, 1e-9);
  EXPECT_NEAR(box.high().y, 10, 1e-9);
}

// One face on `surface`, without parameter-space curves, in a shell of its own. Each edge is a curve and the indices
// of its vertices; each loop lists edges, and whether each runs forwards.
struct OneFace {
  std::vector<KORMPoint3D> vertices;
  std::vector<std::tuple<int, int, int>> edges;
  std::vector<std::vector<std::pair<int, bool>>> loops;

  void add_to(IgesFile& file, int surface) const {
    std::vector<double> points{static_cast<double>(vertices.size())};
    for (const KORMPoint3D& vertex : vertices) points.insert(points.end(), {vertex.x, vertex.y, vertex.z});
    const double list = file.add(502, points, {.form = 1});
    std::vector<double> rows{static_cast<double>(edges.size())};
    for (const auto& [curve, start, end] : edges)
      rows.insert(rows.end(), {double(curve), list, start + 1.0, list, end + 1.0});
    const double edge_list = file.add(504, rows, {.form = 1});
    std::vector<double> face{static_cast<double>(surface), static_cast<double>(loops.size()), 1};
    for (const auto& loop : loops) {
      std::vector<double> uses{static_cast<double>(loop.size())};
      for (const auto& [edge, forward] : loop) uses.insert(uses.end(), {0, edge_list, edge + 1.0, double(forward), 0});
      face.push_back(file.add(508, uses, {.form = 1}));
    }
    const double shell = file.add(514, {1, static_cast<double>(file.add(510, face, {.form = 1})), 1}, {.form = 1});
    file.add(186, {shell, 1, 0});
  }
};

KORMPoint3D at_angle(double degrees, double radius, double height) {
  const double angle = degrees * korm::pi / 180;
  return {radius * std::cos(angle), radius * std::sin(angle), height};
}

// From -45 to 45 degrees about the z axis, across the seam at +x, between heights 0 and 3, at radius `low` below and
// `high` above: lines up and down, arcs round. The loop keeps the face to its left seen from the side to which the
// surface faces, away from the axis or towards it.
void add_quarter_turn(IgesFile& file, int surface, double low, double high, bool faces_out = true) {
  const KORMPoint3D corners[] = {at_angle(-45, low, 0), at_angle(-45, high, 3), at_angle(45, high, 3),
                                 at_angle(45, low, 0)};
  const auto line = [&](int from, int to) {
    return file.add(110,
                    {corners[from].x, corners[from].y, corners[from].z, corners[to].x, corners[to].y, corners[to].z});
  };
  const auto arc = [&](int from, int to) {  // counterclockwise about z
    return file.add(100, {corners[from].z, 0, 0, corners[from].x, corners[from].y, corners[to].x, corners[to].y});
  };
  OneFace{.vertices = {corners, corners + 4},
          .edges = {{line(0, 1), 0, 1}, {arc(1, 2), 1, 2}, {line(2, 3), 2, 3}, {arc(0, 3), 0, 3}},
          .loops = {faces_out ? std::vector<std::pair<int, bool>>{{3, true}, {2, false}, {1, false}, {0, false}}
                              : std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {2, true}, {3, false}}}}
      .add_to(file, surface);
}

// A quarter of a sphere of radius 2 about the origin: from -45 to 45 degrees of longitude, across the seam, and from
// -30 to 30 of latitude. Its meridians are arcs in upright planes.
void add_quarter_sphere(IgesFile& file) {
  const double radius = 2, across = radius * std::cos(korm::pi / 6), up = radius * std::sin(korm::pi / 6);
  const int sphere = file.add("196," + std::to_string(file.add("116,0,0,0")) + ",2," +
                                  std::to_string(file.add("123,0,0,1")) + "," + std::to_string(file.add("123,1,0,0")),
                              {.form = 1});
  const auto meridian = [&](double degrees) {
    const KORMPoint3D out = at_angle(degrees, 1, 0);
    const int upright = file.add(124, {out.x, 0, out.y, 0, out.y, 0, -out.x, 0, 0, 1, 0, 0});
    return file.add(100, {0, 0, 0, across, -up, across, up}, {.xform = upright});
  };
  const auto parallel = [&](double height) {
    const KORMPoint3D from = at_angle(-45, across, height), to = at_angle(45, across, height);
    return file.add(100, {height, 0, 0, from.x, from.y, to.x, to.y});
  };
  OneFace{.vertices = {at_angle(-45, across, -up), at_angle(-45, across, up), at_angle(45, across, up),
                       at_angle(45, across, -up)},
          .edges = {{meridian(-45), 0, 1}, {parallel(up), 1, 2}, {meridian(45), 3, 2}, {parallel(-up), 0, 3}},
          .loops = {{{3, true}, {2, true}, {1, false}, {0, false}}}}
      .add_to(file, sphere);
}

// A quarter of a ring torus about the z axis, of radii 5 and 1: from -45 to 45 degrees about the axis and the outer
// half of the tube, both across their seams. Its sides over the tube are arcs in upright planes.
void add_quarter_torus(IgesFile& file) {
  const int torus =
      file.add("198," + std::to_string(file.add("116,0,0,0")) + "," + std::to_string(file.add("123,0,0,1")) + ",5,1," +
                   std::to_string(file.add("123,1,0,0")),
               {.form = 1});
  const auto over_tube = [&](double degrees) {
    const KORMPoint3D out = at_angle(degrees, 1, 0);
    const int upright = file.add(124, {out.x, 0, out.y, 5 * out.x, out.y, 0, -out.x, 5 * out.y, 0, 1, 0, 0});
    return file.add(100, {0, 0, 0, 0, -1, 0, 1}, {.xform = upright});
  };
  const auto round_axis = [&](double height) {
    const KORMPoint3D from = at_angle(-45, 5, height), to = at_angle(45, 5, height);
    return file.add(100, {height, 0, 0, from.x, from.y, to.x, to.y});
  };
  OneFace{.vertices = {at_angle(-45, 5, -1), at_angle(-45, 5, 1), at_angle(45, 5, 1), at_angle(45, 5, -1)},
          .edges = {{over_tube(-45), 0, 1}, {round_axis(1), 1, 2}, {over_tube(45), 3, 2}, {round_axis(-1), 0, 3}},
          .loops = {{{3, true}, {2, true}, {1, false}, {0, false}}}}
      .add_to(file, torus);
}

// Along a closed direction a face reaches only as far as its edges, even across the seam.
TEST_F(Body, BoundsAFaceWithoutParameterCurvesOnAClosedSurfaceByWhatItsEdgesCover) {
  const double corner = std::sqrt(0.5);
  struct Case {
    const char* name;
    std::function<void(IgesFile&)> build;
    KORMPoint3D low, high;
  };
  const auto axis = [](IgesFile& file) {
    return std::to_string(file.add("116,0,0,0")) + "," + std::to_string(file.add("123,0,0,1"));
  };
  const std::vector<Case> cases = {
      {"a cylinder",
       [&](IgesFile& file) {
         add_quarter_turn(
             file, file.add("192," + axis(file) + ",2," + std::to_string(file.add("123,1,0,0")), {.form = 1}), 2, 2);
       },
       {2 * corner, -2 * corner, 0},
       {2, 2 * corner, 3}},
      {"a cone",  // whose radius grows from 2 to 5 up the quarter
       [&](IgesFile& file) {
         add_quarter_turn(
             file, file.add("194," + axis(file) + ",2,45," + std::to_string(file.add("123,1,0,0")), {.form = 1}), 2, 5);
       },
       {2 * corner, -5 * corner, 0},
       {5, 5 * corner, 3}},
      {"a sphere", add_quarter_sphere, {std::sqrt(3.0) * corner, -2 * corner, -1}, {2, 2 * corner, 1}},
      {"a torus", add_quarter_torus, {5 * corner, -6 * corner, -1}, {6, 6 * corner, 1}},
      {"a surface of revolution",  // of a line up, which faces the axis
       [](IgesFile& file) {
         const int turned = file.add(120, {double(file.add("110,0,0,0,0,0,1", member)),
                                           double(file.add("110,2,0,0,2,0,3", member)), 0, korm::two_pi});
         add_quarter_turn(file, turned, 2, 2, /*faces_out=*/false);
       },
       {2 * corner, -2 * corner, 0},
       {2, 2 * corner, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IgesFile file;
    c.build(file);
    expect_holds_tightly(box_of(*built_body_of(file)), c.low, c.high, 0.01 * c.low.DistanceTo(c.high));
  }
}

// Along a closed direction a face lies to the left of its loops, seen from the side to which it faces, whatever the
// loops' points alone cover: a cap that one circle bounds reaches the pole that it holds, its complement the other
// pole; a band round a torus bounded by two circles runs round the inner or the outer side of the tube as its loops
// run. A cone that its rim bounds reaches its tip, though it is straight from the rim up.
TEST_F(Body, BoundsAFaceWithoutParameterCurvesOnAClosedSurfaceOnTheSideOfItsLoops) {
  const double root3 = std::sqrt(3.0);
  const auto sphere = [](IgesFile& file) {
    return file.add("196," + std::to_string(file.add("116,0,0,0")) + ",2," + std::to_string(file.add("123,0,0,1")) +
                        "," + std::to_string(file.add("123,1,0,0")),
                    {.form = 1});
  };
  const auto torus = [](IgesFile& file) {
    return file.add("198," + std::to_string(file.add("116,0,0,0")) + "," + std::to_string(file.add("123,0,0,1")) +
                        ",5,1," + std::to_string(file.add("123,1,0,0")),
                    {.form = 1});
  };
  // A line from the rim at radius 2 up to the axis at height 3, turned about the axis.
  const auto cone = [](IgesFile& file) {
    return file.add(120, {double(file.add("110,0,0,0,0,0,1", member)), double(file.add("110,2,0,0,0,0,3", member)), 0,
                          korm::two_pi});
  };
  // Whole circles about the z axis, counterclockwise seen from above, and whether each loop runs with its circle.
  struct Circle {
    double radius, height;
  };
  struct Case {
    const char* name;
    std::function<int(IgesFile&)> surface;
    std::vector<Circle> circles;
    std::vector<bool> with_circle;  // a loop for each circle
    KORMPoint3D low, high;
  };
  const Case cases[] = {
      {"a cap", sphere, {{root3, 1}}, {true}, {-root3, -root3, 1}, {root3, root3, 2}},
      {"all but a cap", sphere, {{root3, 1}}, {false}, {-2, -2, -2}, {2, 2, 1}},
      {"a hemisphere", sphere, {{2, 0}}, {true}, {-2, -2, 0}, {2, 2, 2}},
      {"the inner side of a torus", torus, {{5, 1}, {5, -1}}, {true, false}, {-5, -5, -1}, {5, 5, 1}},
      {"the outer side of a torus", torus, {{5, 1}, {5, -1}}, {false, true}, {-6, -6, -1}, {6, 6, 1}},
      {"a cone up to its tip", cone, {{2, 0}}, {false}, {-2, -2, 0}, {2, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IgesFile file;
    const int surface = c.surface(file);
    OneFace face;
    for (std::size_t i = 0; i < c.circles.size(); ++i) {
      const auto [radius, height] = c.circles[i];
      face.vertices.emplace_back(radius, 0, height);
      const int circle = file.add(100, {height, 0, 0, radius, 0, radius, 0});
      face.edges.emplace_back(circle, int(i), int(i));
      face.loops.push_back({{int(i), c.with_circle[i]}});
    }
    face.add_to(file, surface);
    expect_holds_tightly(box_of(*built_body_of(file)), c.low, c.high, 0.01 * c.low.DistanceTo(c.high));
  }
}

}  // namespace
}  // namespace kriges::test
