#include <cmath>
#include <functional>
#include <numbers>

#include "core/iges_def.h"
#include "core/option_doc.h"
#include "entities/iges_curve.h"
#include "tests/topology/tag_fixture.h"

namespace kriges::test {
namespace {

using enum KORMCurvePreference;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::UnorderedElementsAre;

// A line between two parameter points.
struct Side {
  KORMPoint2D from, to;
};
using Sides = std::vector<Side>;

constexpr KORMPoint2D a{0.1, 0.1}, b{0.9, 0.1}, c{0.9, 0.9}, d{0.1, 0.9}, ab{0.5, 0.1};
const Sides square{{a, b}, {b, c}, {c, d}, {d, a}};
const Entry part{.status = dependent};

// The values of a 142's preference.
constexpr int by_parameters = 1, by_model = 2;

// Faces on S(u, v) = (10 u, 10 v, 0).
class Trimming : public TagTest {
 protected:
  int add_chain(const Sides& sides, double scale, double height = 0) {
    if (sides.empty()) return 0;
    std::vector<double> members{static_cast<double>(sides.size())};
    for (const auto& [p, q] : sides)
      members.push_back(file.add(110, {p.x * scale, p.y * scale, height, q.x * scale, q.y * scale, height}, part));
    return file.add(102, members, part);
  }

  int add_patch() {
    return file.add("128,1,1,1,1,0,0,1,0,0,0,0,1,1,0,0,1,1,1,1,1,1,0,0,0,10,0,0,0,10,0,10,10,0,0,1,0,1", part);
  }

  IGES_FaceTagHandle trimmed(double surface, double pcurve, double curve, double preference) {
    const double boundary = file.add(142, {0, surface, pcurve, curve, preference}, part);
    file.add(144, {surface, 1, 0, boundary});
    return face_over(root());
  }

  IGES_FaceTagHandle trimmed(const Sides& pcurves, const Sides& curves, int preference) {
    file = {};
    const int surface = add_patch(), pcurve = add_chain(pcurves, 1);
    return trimmed(surface, pcurve, add_chain(curves, 10), preference);
  }

  CapturedLog log;
};

TEST_F(Trimming, MakesASoundLoopHoweverTheTwoSpacesAreOrderedOrCut) {
  const Sides shifted{{b, c}, {c, d}, {d, a}, {a, b}};
  const Sides backwards{{a, d}, {d, c}, {c, b}, {b, a}};
  const Sides shuffled{{a, b}, {d, c}, {a, d}, {b, c}};
  const Sides cut{{a, ab}, {ab, b}, {b, c}, {c, d}, {d, a}};
  // Two sides shorter than the model tolerance, at two corners.
  constexpr KORMPoint2D b_{0.9, 0.1001}, d_{0.1, 0.8999};
  const Sides notched{{a, b}, {b, b_}, {b_, c}, {c, d}, {d, d_}, {d_, a}};
  const Sides notched_shifted{{c, d}, {d, d_}, {d_, a}, {a, b}, {b, b_}, {b_, c}};
  const struct {
    const char* name;
    Sides pcurves, curves;
    int stated;
    KORMCurvePreference preference;
    int coedges, with_curve, with_pcurve;
  } cases[] = {
      {"alike", square, square, by_parameters, ParameterSpace, 4, 4, 4},
      {"model space only", {}, square, by_parameters, ModelSpace, 4, 4, 0},
      {"parameter space only", square, {}, by_model, ParameterSpace, 4, 0, 4},
      {"edges come to p-curves", square, shifted, by_parameters, ParameterSpace, 4, 4, 4},
      {"p-curves come to edges", shifted, square, by_model, ModelSpace, 4, 4, 4},
      {"edges run backwards", square, backwards, by_parameters, ParameterSpace, 4, 4, 4},
      {"p-curves run backwards", backwards, square, by_model, ModelSpace, 4, 4, 4},
      {"both out of order", shuffled, shuffled, by_model, ModelSpace, 4, 4, 4},
      {"surplus edge", square, cut, by_parameters, ParameterSpace, 4, 3, 4},
      {"surplus p-curve", cut, square, by_model, ModelSpace, 4, 4, 3},
      {"missing edge", cut, square, by_parameters, ParameterSpace, 5, 3, 5},
      {"missing p-curve", square, cut, by_model, ModelSpace, 5, 5, 3},
      {"short sides out of step", notched_shifted, notched, by_parameters, ParameterSpace, 6, 6, 6},
      {"open in model space", square, {{a, b}, {b, c}, {c, d}}, by_model, ParameterSpace, 4, 3, 4},
      {"outside the box", {{a, b}, {b, {2, 2}}, {{2, 2}, d}, {d, a}}, square, by_parameters, ModelSpace, 4, 4, 2},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const IGES_FaceTagHandle face = trimmed(test.pcurves, test.curves, test.stated);
    const IGES_LoopTag& loop = *face->getLoopAt(0);
    const auto count = [&](auto has) { return std::count_if(loop.coedges().begin(), loop.coedges().end(), has); };

    expect_sound(loop);
    EXPECT_EQ(face->getTrimCrvPref(), test.preference);
    EXPECT_EQ(loop.getNumberOfCoedges(), test.coedges);
    EXPECT_EQ(face->getNumberOfEdges(), test.coedges);
    EXPECT_EQ(count([](const auto& coedge) { return coedge->edge()->curve(); }), test.with_curve);
    EXPECT_EQ(count([](const auto& coedge) { return coedge->pcurve(); }), test.with_pcurve);
    for (const IGES_CoedgeTagHandle& coedge : loop.coedges()) EXPECT_EQ(coedge->startVertex()->getNumberOfEdges(), 2);
  }
}

TEST_F(Trimming, ACoedgeKnowsItsPlaceAndTellsWhetherItsCurveRunsAlongAnEdge) {
  const IGES_FaceTagHandle face = trimmed(square, square, by_parameters);
  const IGES_LoopTagHandle loop = face->getLoopAt(0);
  const IGES_CoedgeTagHandle coedge = loop->getCoedgeAt(0), opposite = loop->getCoedgeAt(2);
  EXPECT_EQ(coedge->getLoop(), loop);
  EXPECT_EQ(coedge->getFace(), face);
  EXPECT_EQ(coedge->getPreferedForm(), ParameterSpace);
  EXPECT_EQ(make_handle<IGES_CoedgeTag>()->getPreferedForm(), Undetermined);
  EXPECT_EQ(coedge->getIGESInfo(), iges_ent_infoHandle(coedge->getIGESEntity()));
  EXPECT_EQ(coedge->getStartPoint(), coedge->GetPCurve()->eval(coedge->getDomain().low()));

  const auto fits = [&](const IGES_EdgeTagHandle& edge, bool& flip) {
    bool degenerate = true;
    const bool fit = coedge->correctCoedgeEdgeSense(edge, degenerate, flip);
    EXPECT_FALSE(degenerate);
    return fit;
  };
  bool flip = true;
  EXPECT_TRUE(fits({}, flip));
  EXPECT_FALSE(flip);
  EXPECT_FALSE(fits(opposite->getEdge(), flip));
  coedge->setSense(false);
  EXPECT_TRUE(fits({}, flip));
  EXPECT_TRUE(flip);
}

TEST_F(Trimming, LogsTheCurvesThatItMatchesAnewAndThoseThatItCannot) {
  trimmed(square, {{b, c}, {c, d}, {d, a}, {a, ab}, {ab, b}}, by_parameters);
  EXPECT_THAT(log.text, HasSubstr("Bad Coedge/Edge match. DE: 3 13\nNew Coedge/Edge match done. DE: 5 13\n"));
}

TEST_F(Trimming, TheReadPreferenceOverrulesTheFile) {
  using Wanted = IGES_OptionDoc::eReadTrimCurvePref;
  IGES_OptionDoc::setTrimCurvesPrefRead(Wanted::ModelSpace);
  EXPECT_EQ(trimmed(square, square, by_parameters)->getTrimCrvPref(), ModelSpace);
  IGES_OptionDoc::setTrimCurvesPrefRead(Wanted::ParameterSpace);
  EXPECT_EQ(trimmed(square, square, by_model)->getTrimCrvPref(), ParameterSpace);
}

TEST_F(Trimming, RejectsALoopThatIsOpenInBothSpacesOnlyWhenAsked) {
  const Sides open{{a, b}, {b, c}, {c, d}};
  allowed.gap = 10 * d.DistanceTo(a);  // the patch is ten times its parameter square
  EXPECT_TRUE(trimmed(open, open, by_model)->isValidFace());
  IGES_OptionDoc::IgnoreInvalidfaces->SetValue(true);
  EXPECT_FALSE(trimmed(open, open, by_model)->isValidFace());
  EXPECT_TRUE(trimmed(square, open, by_model)->isValidFace());
}

// Hosts count the report by the source and line that it names.
TEST_F(Trimming, ReportsALoopThatIsLeftWithoutCoedges) {
  const int surface = add_patch();
  // A parabola whose ends lie off it gives no curve to trim with, and there is no parameter-space curve.
  const int curve = file.add(104, {1, 0, 0, 0, -1, 0, 0, -1, 1, 2, 5}, {.form = 3, .status = dependent});
  const HeardAssertions heard;
  const IGES_FaceTagHandle face = trimmed(surface, 0, curve, by_model);
  ASSERT_EQ(face->getNumberOfLoops(), 1);
  EXPECT_EQ(face->getLoopAt(0)->getNumberOfCoedges(), 0);
  EXPECT_THAT(heard.texts, testing::Contains("Assertion failed: kriges_tplgy.m\\src\\iges_looptag:575"));
}

TEST_F(Trimming, ReportsACoedgeThatIsLeftWithoutAnEdge) {
  const int surface = add_patch();
  std::vector<double> members{5};
  for (const auto& [p, q] : square) members.push_back(file.add(110, {p.x, p.y, 0, q.x, q.y, 0}, part));
  // A fifth parameter-space curve that gives no curve, with no model-space curve beside it.
  members.push_back(file.add(104, {1, 0, 0, 0, -1, 0, 0, -1, 1, 2, 5}, {.form = 3, .status = dependent}));
  const int pcurve = file.add(102, members, part);
  const HeardAssertions heard;
  trimmed(surface, pcurve, add_chain(square, 10), by_model);
  EXPECT_THAT(heard.texts, testing::Contains("Assertion failed: kriges_tplgy.m\\src\\iges_facetag:256"));
}

// A circle of no size gives no parameter-space curve, and there is no model-space curve to make the edge from.
TEST_F(Trimming, KeepsAndReportsACoedgeWhoseEdgeCannotBeMade) {
  const int surface = add_patch();
  const HeardAssertions heard;
  const IGES_FaceTagHandle face = trimmed(surface, file.add("100,0,0.5,0.5,0.5,0.5,0.5,0.5", part), 0, by_parameters);
  ASSERT_EQ(face->getNumberOfLoops(), 1);
  ASSERT_EQ(face->getLoopAt(0)->getNumberOfCoedges(), 1);
  EXPECT_FALSE(face->getLoopAt(0)->getCoedgeAt(0)->getEdge().IsValid());
  EXPECT_EQ(face->getNumberOfEdges(), 0);
  EXPECT_THAT(heard.texts, testing::Contains("Assertion failed: kriges_tplgy.m\\src\\iges_facetag:256"));
}

// Read by its parameter-space curves, a loop whose third such curve is a circle of no size, which gives no curve on
// the surface, takes the model-space curve from the edge beside it; that edge then has no ends to place, and the
// coedge is kept without it.
TEST_F(Trimming, LetsGoOfAnEdgeThatLosesItsCurveAndFindsNoEnds) {
  IGES_OptionDoc::setTrimCurvesPrefRead(IGES_OptionDoc::eReadTrimCurvePref::ParameterSpace);
  const int surface = add_patch();
  std::vector<double> members{4};
  for (const auto& [p, q] : square) members.push_back(file.add(110, {p.x, p.y, 0, q.x, q.y, 0}, part));
  members[3] = file.add(100, {0, c.x, c.y, c.x, c.y, c.x, c.y}, part);
  const HeardAssertions heard;
  const IGES_FaceTagHandle face = trimmed(surface, file.add(102, members, part), add_chain(square, 10), by_model);
  ASSERT_EQ(face->getNumberOfLoops(), 1);
  const IGES_LoopTagHandle loop = face->getLoopAt(0);
  ASSERT_EQ(loop->getNumberOfCoedges(), 4);
  EXPECT_FALSE(loop->getCoedgeAt(2)->getEdge().IsValid());
  EXPECT_EQ(face->getNumberOfEdges(), 3);
  EXPECT_THAT(heard.texts, testing::Contains("Assertion failed: kriges_tplgy.m\\src\\iges_facetag:256"));
}

TEST_F(Trimming, TellsTheDirectionOfASmallClosedCurveFromItsHeading) {
  // Turned over about the line y = 5, this circle of radius 0.01 runs clockwise.
  const int surface = add_patch();
  const int turned_over = file.add("124,1,0,0,0,0,-1,0,10,0,0,-1,0");
  const int curve = file.add("100,0,5,5,5.01,5,5.01,5", {.xform = turned_over, .status = dependent});
  trimmed(surface, file.add("100,0,0.5,0.5,0.501,0.5,0.501,0.5", part), curve, by_parameters);
  const iges_entityHandle entity = root();
  IGES_Def::tolerance = 1e-5;

  const IGES_FaceTagHandle face = face_over(entity);
  expect_sound(*face->getLoopAt(0));
  EXPECT_FALSE(face->getLoopAt(0)->getCoedgeAt(0)->isForward());
}

TEST_F(Trimming, MapsTheCurvesOfAnExtrusionIntoItsOwnParameters) {
  for (const bool with_model_curves : {true, false}) {
    // Half a cylinder of radius 1 and height 20, trimmed at its own sides.
    file = {};
    const double arc = file.add("100,0,0,0,1,0,-1,0", part);
    const int surface = file.add(122, {arc, 1, 0, 20}, part);
    const int pcurve = add_chain({{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {0, 1}}, {{0, 1}, {0, 0}}}, 1);
    const auto add = [&](const char* record) { return static_cast<double>(file.add(record, part)); };
    const int curve =
        !with_model_curves
            ? 0
            : file.add(102, {4, arc, add("110,-1,0,0,-1,0,20"), add("100,20,0,0,1,0,-1,0"), add("110,1,0,20,1,0,0")},
                       part);
    const IGES_FaceTagHandle face = trimmed(surface, pcurve, curve, by_parameters);

    expect_sound(*face->getLoopAt(0));
    EXPECT_THAT(corners_of(*face->getLoopAt(0)),
                ElementsAre(IsAt(1, 0, 0), IsAt(-1, 0, 0), IsAt(-1, 0, 20), IsAt(1, 0, 20)));
    for (const IGES_EdgeTagHandle& edge : face->edges()) EXPECT_EQ(edge->curve() != nullptr, with_model_curves);
  }
}

// A file's curves on these surfaces give angles in degrees, and a cylinder's or cone's angle first: here about the
// axis z at (1, 2, 3) from the reference direction y, or without one from the direction -x at which the reader's own
// surface starts.
// Those on an offset surface over one take its parameters. A curve a whole turn off the surface's bounds is where it
// would be within them.
TEST_F(Trimming, ReadsTheCurvesOnACylinderConeSphereOrTorusWhereTheFilePlacesThem) {
  constexpr double degree = korm::pi / 180;
  const KORMPoint3D location(1, 2, 3), x(0, 1, 0), y(-1, 0, 0), z(0, 0, 1);
  const auto around = [&](double angle) { return x * std::cos(angle * degree) + y * std::sin(angle * degree); };
  // Without a reference direction the reader's surface starts from -x here: its builder turns the base circle about
  // the axis turned round, from the direction across that one.
  const auto around_minus_x = [&](double angle) {
    return KORMPoint3D(-1, 0, 0) * std::cos(angle * degree) + KORMPoint3D(0, -1, 0) * std::sin(angle * degree);
  };
  const auto tan = [&](double angle) { return std::tan(angle * degree); };
  const auto on_sphere = [&](double radius) {
    return [&, radius](double u, double v) {
      return around(u) * radius * std::cos(v * degree) + z * radius * std::sin(v * degree);
    };
  };
  const auto on_torus = [&](double u, double v) {
    return around(-v) * (5 + std::cos(u * degree)) + z * std::sin(u * degree);
  };
  const auto on_cylinder = [&](const std::function<KORMPoint3D(double)>& direction) {
    return [&, direction](double u, double v) { return direction(u) * 2 + z * v; };
  };
  const auto on_cone = [&](const std::function<KORMPoint3D(double)>& direction) {
    return [&, direction](double u, double v) { return direction(u) * (2 + v * tan(30)) + z * v; };
  };
  // A form 1 whose reference direction is missing, unreadable or along the axis has its seam where form 0 has it.
  enum class Reference { given, form_0, missing, unreadable, along_axis };
  const char* const reference_names[] = {"given", "form 0", "missing", "unreadable", "along the axis"};
  const struct {
    int type;
    std::string numbers;
    double offset;  // of an offset surface over it, where not 0
    Reference reference;
    KORMPoint2D low, high;  // of the square in the file's parameters
    std::function<KORMPoint3D(double, double)> point;
  } cases[] = {
      {192, "2", 0, Reference::given, {30, 0.5}, {120, 2}, on_cylinder(around)},
      {192, "2", 0, Reference::form_0, {30, 0.5}, {120, 2}, on_cylinder(around_minus_x)},
      {192, "2", 0, Reference::missing, {30, 0.5}, {120, 2}, on_cylinder(around_minus_x)},
      {192, "2", 0, Reference::unreadable, {30, 0.5}, {120, 2}, on_cylinder(around_minus_x)},
      {192, "2", 0, Reference::along_axis, {30, 0.5}, {120, 2}, on_cylinder(around_minus_x)},
      {194, "2,30", 0, Reference::given, {30, 0.5}, {120, 2}, on_cone(around)},
      {194, "2,30", 0, Reference::form_0, {30, 0.5}, {120, 2}, on_cone(around_minus_x)},
      {194, "2,30", 0, Reference::missing, {30, 0.5}, {120, 2}, on_cone(around_minus_x)},
      {194, "2,30", 0, Reference::along_axis, {30, 0.5}, {120, 2}, on_cone(around_minus_x)},
      {196, "2", 0, Reference::given, {30, 10}, {120, 40}, on_sphere(2)},
      {196, "2", 1, Reference::given, {30, 10}, {120, 40}, on_sphere(3)},
      {198, "5,1", 0, Reference::given, {30, 10}, {120, 60}, on_torus},
  };
  for (const auto& test : cases) {
    for (const double turns : {0, -1, 1}) {
      SCOPED_TRACE(std::to_string(test.type) + (test.offset != 0 ? " under an offset" : "") + ", reference " +
                   reference_names[static_cast<int>(test.reference)] + ", turned " + std::to_string(turns));
      file = {};
      const std::string location_de = std::to_string(file.add(116, {location.x, location.y, location.z}, part));
      const std::string axis_de = std::to_string(file.add(123, {z.x, z.y, z.z}, part));
      const std::string reference_de = std::to_string(file.add(123, {x.x, x.y, x.z}, part));
      // The sphere gives its radius before its axis.
      const std::string record = std::to_string(test.type) + "," + location_de + "," +
                                 (test.type == 196 ? test.numbers + "," + axis_de : axis_de + "," + test.numbers);
      const auto with = [&](const std::string& reference) {
        return file.add(record + "," + reference, {.form = 1, .status = dependent});
      };
      int surface = 0;
      switch (test.reference) {
        case Reference::given: surface = with(reference_de); break;
        case Reference::form_0: surface = file.add(record, {.status = dependent}); break;
        case Reference::missing: surface = with("0"); break;
        case Reference::unreadable: surface = with(location_de); break;
        case Reference::along_axis: surface = with(axis_de); break;
      }
      if (test.offset != 0) surface = file.add(140, {0, 0, 1, test.offset, 1.0 * surface}, part);
      const KORMPoint2D low(test.low.x + 360 * turns, test.low.y), high(test.high.x + 360 * turns, test.high.y);
      const KORMPoint2D corners[] = {low, {high.x, low.y}, high, {low.x, high.y}};
      const int pcurve = add_chain(
          {{corners[0], corners[1]}, {corners[1], corners[2]}, {corners[2], corners[3]}, {corners[3], corners[0]}}, 1);
      const IGES_FaceTagHandle face = trimmed(surface, pcurve, 0, by_parameters);

      const auto at = [&](const KORMPoint2D& uv) {
        const KORMPoint3D p = location + test.point(uv.x, uv.y);
        return IsAt(p.x, p.y, p.z);
      };
      EXPECT_EQ(face->getTrimCrvPref(), ParameterSpace);
      EXPECT_THAT(corners_of(*face->getLoopAt(0)), UnorderedElementsAre(at(test.low), at({test.high.x, test.low.y}),
                                                                        at(test.high), at({test.low.x, test.high.y})));
    }
  }
}

// A plane 108 has no parameters of its own, and a plane, cylinder or cone without its reference direction leaves where
// its angle starts to each system: the file's curves in those parameters may be the sender's alone. Where the face has
// sound model-space curves too, they place it, whatever the boundary prefers; here its curves in parameter space lie
// elsewhere as the reader takes them (a plane's square at its origin, the cylinder's and cone's half a turn round). The
// cylinder is of radius 2 about z at (1, 2, 3) and the cone widens from that radius at 30 degrees: the quarter from 30
// to 120 degrees from +x, between the heights 0.5 and 2.
TEST_F(Trimming, ReadsAFaceOnParametersThatNoTwoSystemsShareByItsModelSpaceCurves) {
  constexpr double degree = korm::pi / 180;
  const auto radius_at = [](bool cone, double height) { return 2 + (cone ? height * std::tan(30 * degree) : 0); };
  const auto on_round = [&](bool cone, double angle, double height) {
    const double r = radius_at(cone, height);
    return KORMPoint3D(1 + r * std::cos(angle * degree), 2 + r * std::sin(angle * degree), 3 + height);
  };
  const struct {
    const char* name;
    std::string record;  // of the surface, after the location and the axis
    bool plane_108 = false, cone = false, round = true;
  } kinds[] = {
      {"108", "", true, false, false},
      {"190 form 0", "", false, false, false},
      {"192 form 0", ",2", false, false, true},
      {"194 form 0", ",2,30", false, true, true},
  };
  for (const auto& kind : kinds)
    for (const int preference : {0, by_parameters, 3}) {
      SCOPED_TRACE(std::string(kind.name) + ", preference " + std::to_string(preference));
      file = {};
      std::vector<KORMPoint3D> corners;
      int curve = 0, surface = 0;
      if (kind.round) {
        const std::string location = std::to_string(file.add(116, {1, 2, 3}, part));
        const std::string axis = std::to_string(file.add(123, {0, 0, 1}, part));
        surface = file.add(std::to_string(kind.cone ? 194 : 192) + "," + location + "," + axis + kind.record, part);
        const auto arc = [&](double height) {
          const KORMPoint3D from = on_round(kind.cone, 30, height), to = on_round(kind.cone, 120, height);
          return 1.0 * file.add(100, {3 + height, 1, 2, from.x, from.y, to.x, to.y}, part);
        };
        const auto side = [&](double angle) {
          const KORMPoint3D low = on_round(kind.cone, angle, 0.5), high = on_round(kind.cone, angle, 2);
          return 1.0 * file.add(110, {low.x, low.y, low.z, high.x, high.y, high.z}, part);
        };
        curve = file.add(102, {4, arc(0.5), side(120), arc(2), side(30)}, part);
        corners = {on_round(kind.cone, 30, 0.5), on_round(kind.cone, 120, 0.5), on_round(kind.cone, 120, 2),
                   on_round(kind.cone, 30, 2)};
      } else {
        surface = kind.plane_108 ? file.add("108,0,0,1,3,0,0,0,0,0", part)
                                 : file.add("190," + std::to_string(file.add(116, {0, 0, 3}, part)) + "," +
                                                std::to_string(file.add(123, {0, 0, 1}, part)),
                                            part);
        corners = {{5, 5, 3}, {6, 5, 3}, {6, 6, 3}, {5, 6, 3}};
        std::vector<double> sides{4};
        for (int i = 0; i < 4; ++i) {
          const KORMPoint3D &p = corners[i], &q = corners[(i + 1) % 4];
          sides.push_back(file.add(110, {p.x, p.y, p.z, q.x, q.y, q.z}, part));
        }
        curve = file.add(102, sides, part);
      }
      const int pcurve =
          kind.round
              ? add_chain({{{30, 0.5}, {120, 0.5}}, {{120, 0.5}, {120, 2}}, {{120, 2}, {30, 2}}, {{30, 2}, {30, 0.5}}},
                          1)
              : add_chain(square, 1);
      const IGES_FaceTagHandle face = trimmed(surface, pcurve, curve, preference);

      const IGES_LoopTag& loop = *face->getLoopAt(0);
      expect_sound(loop);
      EXPECT_EQ(face->getTrimCrvPref(), ModelSpace);
      const auto at = [](const KORMPoint3D& p) { return IsAt(p.x, p.y, p.z); };
      EXPECT_THAT(corners_of(loop),
                  UnorderedElementsAre(at(corners[0]), at(corners[1]), at(corners[2]), at(corners[3])));
    }
}

// A band of a sphere of radius 2, turned from a half circle whose angles run from 270 to 450 degrees, between the
// latitudes of 45 degrees. The file gives the angles of the half circle less a turn, which are the same points.
TEST_F(Trimming, TakesTheAngleOfAnArcThatTurnsASurfaceAWholeTurnOff) {
  constexpr double eighth = korm::pi / 4, r = std::numbers::sqrt2;
  const int upright = file.add(124, {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0}, part);
  const int sideways = file.add(124, {0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0}, part);
  const double axis = file.add(110, {0, 0, 0, 0, 0, 1}, part);
  const double half_circle = file.add(100, {0, 0, 0, 0, -2, 0, 2}, {.xform = upright, .status = dependent});
  const int surface = file.add(120, {axis, half_circle, 0, korm::two_pi}, part);
  const auto meridian = [&](int matrix) {
    return 1.0 * file.add(100, {0, 0, 0, r, -r, r, r}, {.xform = matrix, .status = dependent});
  };
  const auto parallel = [&](double z) { return 1.0 * file.add(100, {z, 0, 0, r, 0, 0, r}, part); };
  const int curve = file.add(102, {4, meridian(upright), parallel(r), meridian(sideways), parallel(-r)}, part);
  const KORMPoint2D low(-eighth, 0), high(eighth, korm::half_pi);
  const int pcurve =
      add_chain({{low, {high.x, low.y}}, {{high.x, low.y}, high}, {high, {low.x, high.y}}, {{low.x, high.y}, low}}, 1);
  const IGES_FaceTagHandle face = trimmed(surface, pcurve, curve, by_parameters);

  const IGES_LoopTag& loop = *face->getLoopAt(0);
  expect_sound(loop);
  EXPECT_THAT(log.text, Not(HasSubstr("Bad Coedge/Edge match")));
  for (const IGES_CoedgeTagHandle& coedge : loop.coedges()) EXPECT_TRUE(coedge->pcurve());
  EXPECT_THAT(corners_of(loop), ElementsAre(IsAt(r, 0, -r), IsAt(r, 0, r), IsAt(0, r, r), IsAt(0, r, -r)));
}

// A cylinder of radius 2 about y, turned from a polyline that climbs from y = 0 to y = 2, and a square of curves on it
// where the file places them: at the polyline's parameters, which count each point that the file lists, a point given
// again included.
TEST_F(Trimming, ReadsTheCurvesOnASurfaceTurnedFromAPolylineAtTheParametersOfItsListedPoints) {
  const std::vector<KORMPoint2D> climbs{{2, 0}, {2, 1}, {2, 2}}, again_at_a_corner{{2, 0}, {2, 1}, {2, 1}, {2, 2}},
      again_at_the_start{{2, 0}, {2, 0}, {2, 1}, {2, 2}};
  // In the plane z = 0: a planar form at the height 0, a spatial one with z, and form 13 with a vector at each point.
  const auto record = [](int form, const std::vector<KORMPoint2D>& points) {
    const bool planar = form == 11 || form == 63;
    std::string text = "106," +
                       std::string(planar       ? "1"
                                   : form == 12 ? "2"
                                                : "3") +
                       "," + std::to_string(points.size());
    if (planar) text += ",0";
    for (const KORMPoint2D& point : points)
      text += "," + std::to_string(point.x) + "," + std::to_string(point.y) +
              (planar       ? ""
               : form == 12 ? ",0"
                            : ",0,0,0,1");
    return text;
  };
  for (const int form : {11, 12, 13, 63})
    for (const auto& points : {climbs, again_at_a_corner, again_at_the_start}) {
      SCOPED_TRACE(record(form, points));
      file = {};
      const double axis = file.add(110, {0, 0, 0, 0, 1, 0}, part);
      const double generatrix = file.add(record(form, points), {.form = form, .status = dependent});
      const int surface = file.add(120, {axis, generatrix, 0, korm::two_pi}, part);
      // The square lies on the last stretch, from the next to last point to the last.
      const double last = static_cast<double>(points.size()) - 1;
      const KORMPoint2D low(last - 0.8, 0.5), high(last - 0.2, 1.5);
      const KORMPoint2D corners[] = {low, {high.x, low.y}, high, {low.x, high.y}};
      const int pcurve = add_chain(
          {{corners[0], corners[1]}, {corners[1], corners[2]}, {corners[2], corners[3]}, {corners[3], corners[0]}}, 1);
      const IGES_FaceTagHandle face = trimmed(surface, pcurve, 0, by_parameters);

      // Turned about y, right-handed: x goes towards -z.
      const auto at = [&](const KORMPoint2D& uv) {
        const double height = 2 - (last - uv.x);
        return IsAt(2 * std::cos(uv.y), height, -2 * std::sin(uv.y));
      };
      const IGES_LoopTag& loop = *face->getLoopAt(0);
      expect_sound(loop);
      EXPECT_THAT(corners_of(loop),
                  UnorderedElementsAre(at(corners[0]), at(corners[1]), at(corners[2]), at(corners[3])));
    }
}

// A band of a cylinder of radius 2 about z, between the heights 0 and 1 and the angles that a file gives its surface of
// revolution: free, or trimmed by the square of curves that its bounds make. The generatrix is a line, or a polyline
// closed by its first point again, round a square of the band's height. The host finds the curves of a face within the
// face's range, which runs a turn from 0: those of a face that lies a turn off it are moved onto it, and one that
// crosses where the range begins stays as the file has it.
TEST_F(Trimming, KeepsTheCurvesOfAFaceOnASurfaceOfRevolutionWithinTheFacesRange) {
  const std::string line = "110,2,0,0,2,0,1", closed = "106,2,5,2,0,0,3,0,0,3,0,1,2,0,1,2,0,0";
  const struct {
    double from, to;
    bool within;
  } turns[] = {{-1, 0, true}, {0, 1, true}, {6.5, 7.5, true}, {-8, -7.5, true}, {-0.5, 0.5, false}};
  for (const std::string& generatrix_record : {line, closed})
    for (const bool trimmed_by_curves : {false, true})
      for (const auto& [from, to, within] : turns) {
        SCOPED_TRACE(testing::Message() << generatrix_record << (trimmed_by_curves ? ", trimmed" : ", free") << ", "
                                        << from << " to " << to);
        file = {};
        const double axis = file.add(110, {0, 0, 0, 0, 0, 1}, part);
        const double generatrix = file.add(generatrix_record, {.form = 12, .status = dependent});
        const bool is_line = generatrix_record == line;
        const double length = is_line ? 1 : 4;
        const Entry entry = trimmed_by_curves ? part : Entry{};
        const int surface = file.add(120, {axis, generatrix, from, to}, entry);
        const KORMPoint2D low(0, from), high(length, to);
        const KORMPoint2D corners[] = {low, {high.x, low.y}, high, {low.x, high.y}};
        if (trimmed_by_curves) {
          const int pcurve = add_chain(
              {{corners[0], corners[1]}, {corners[1], corners[2]}, {corners[2], corners[3]}, {corners[3], corners[0]}},
              1);
          const int boundary = file.add(142, {0, 1.0 * surface, 1.0 * pcurve, 0, by_parameters}, part);
          file.add(144, {1.0 * surface, 1, 0, 1.0 * boundary});
        }
        const IGES_FaceTagHandle face = face_over(root());

        const IGES_LoopTag& loop = *face->getLoopAt(0);
        expect_sound(loop);
        const Gk_Span range = face->getSpan();
        const KORMBox2D allowed({range.u().low(), range.v().low()}, {range.u().high(), range.v().high()}, 1e-9);
        KORMBox2D curves;
        for (const IGES_CoedgeTagHandle& coedge : loop.coedges()) {
          KORMBox2D box;
          ASSERT_TRUE(coedge->pcurve()->GetBoundingBox(coedge->getDomain(), box).IsSuccess());
          curves.add(box);
        }
        EXPECT_EQ(allowed.isContained(curves), within);
        if (!within) {
          EXPECT_NEAR(curves.low().y, from, 1e-9) << "as the file has it";
        }
        // A corner: the end of the generatrix at u, turned by v. Both ends of the closed one are (2, 0, 0).
        const auto at = [&](const KORMPoint2D& uv) {
          return IsAt(2 * std::cos(uv.y), 2 * std::sin(uv.y), is_line ? uv.x : 0);
        };
        EXPECT_THAT(corners_of(loop),
                    UnorderedElementsAre(at(corners[0]), at(corners[1]), at(corners[2]), at(corners[3])));
      }
}

// A lune of the same sphere from pole to pole, whose curves in parameter space close over the poles, where its edges
// have no curves: every curve keeps its coedge.
TEST_F(Trimming, ALoopClosedOverPolesInParameterSpaceKeepsEveryCurve) {
  const int upright = file.add(124, {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0}, part);
  const int sideways = file.add(124, {0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0}, part);
  const auto meridian = [&](int matrix) {
    return 1.0 * file.add(100, {0, 0, 0, 0, -2, 0, 2}, {.xform = matrix, .status = dependent});
  };
  const double axis = file.add(110, {0, 0, 0, 0, 0, 1}, part);
  const int surface = file.add(120, {axis, meridian(upright), 0, korm::two_pi}, part);
  const int curve = file.add(102, {2, meridian(upright), meridian(sideways)}, part);
  const KORMPoint2D south(3 * korm::half_pi, 0), north(5 * korm::half_pi, 0), quarter(0, korm::half_pi);
  const int pcurve = add_chain(
      {{south, north}, {north, north + quarter}, {north + quarter, south + quarter}, {south + quarter, south}}, 1);
  const IGES_FaceTagHandle face = trimmed(surface, pcurve, curve, by_parameters);

  const IGES_LoopTag& loop = *face->getLoopAt(0);
  expect_sound(loop);
  EXPECT_THAT(log.text, Not(HasSubstr("Bad Coedge/Edge match")));
  ASSERT_EQ(loop.getNumberOfCoedges(), 4);
  for (const IGES_CoedgeTagHandle& coedge : loop.coedges()) EXPECT_TRUE(coedge->pcurve());
  EXPECT_THAT(corners_of(loop), ElementsAre(IsAt(0, 0, -2), IsAt(0, 0, 2), IsAt(0, 0, 2), IsAt(0, 0, -2)));
}

// The whole of a torus about z, of radii 5 and 1, bounded by its two seams, which meet at one point. The file lists
// the curves in an order that closes on the surface but not in parameter space, where they join up in another.
TEST_F(Trimming, ALoopThatClosesOnlyOnItsSurfaceJoinsUpInParameterSpaceWhereItCan) {
  const int upright = file.add(124, {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0}, part);
  const std::string location = std::to_string(file.add(116, {0, 0, 0}, part));
  const std::string axis = std::to_string(file.add(123, {0, 0, 1}, part));
  const std::string reference = std::to_string(file.add(123, {1, 0, 0}, part));
  const int surface = file.add("198," + location + "," + axis + ",5,1," + reference, {.form = 1, .status = dependent});
  const double outside = file.add(100, {0, 0, 0, 6, 0, 6, 0}, part);
  const double tube = file.add(100, {0, 5, 0, 6, 0, 6, 0}, {.xform = upright, .status = dependent});
  const int curve = file.add(102, {4, outside, tube, outside, tube}, part);
  const int pcurve =
      add_chain({{{360, 0}, {360, 360}}, {{0, 0}, {360, 0}}, {{0, 360}, {0, 0}}, {{360, 360}, {0, 360}}}, 1);
  const IGES_FaceTagHandle face = trimmed(surface, pcurve, curve, by_parameters);

  const IGES_LoopTag& loop = *face->getLoopAt(0);
  expect_sound(loop);
  ASSERT_EQ(loop.getNumberOfCoedges(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const IGES_CoedgeTagHandle coedge = loop.getCoedgeAt(i), next = loop.getCoedgeAt((i + 1) % 4);
    ASSERT_TRUE(coedge->pcurve() && next->pcurve());
    EXPECT_TRUE(coedge->GetPCurve()
                    ->eval(coedge->getDomain().high())
                    .IsWithinTolerance(next->GetPCurve()->eval(next->getDomain().low()), 1e-9));
  }
}

// The two spaces disagree here: the plane's parameters are its x and y, and the curves in model space are ten times
// those in parameter space. A plane 190 that carries its reference direction is trimmed like any other surface, by the
// curves that its boundary prefers; a 108 has no parameters that its sender shares, and its model-space curves decide.
TEST_F(Trimming, APlaneIsTrimmedByTheCurvesThatItsBoundaryPrefersWhereItsParametersAreShared) {
  const struct {
    bool shared;
    int preference;
    double scale;  // of the corners that the loop runs through
  } cases[] = {{true, by_parameters, 1}, {true, by_model, 10}, {false, by_parameters, 10}, {false, by_model, 10}};
  for (const auto& [shared, preference, scale] : cases) {
    SCOPED_TRACE(std::string(shared ? "190" : "108") + ", preference " + std::to_string(preference));
    file = {};
    const std::string origin = std::to_string(file.add(116, {0, 0, 0}, part));
    const std::string normal = std::to_string(file.add(123, {0, 0, 1}, part));
    const std::string x = std::to_string(file.add(123, {1, 0, 0}, part));
    const int plane = shared ? file.add("190," + origin + "," + normal + "," + x, {.form = 1, .status = dependent})
                             : file.add("108,0,0,1,0,0,0,0,0,0", part);
    const int pcurve = add_chain(square, 1);
    const IGES_FaceTagHandle face = trimmed(plane, pcurve, add_chain(square, 10), preference);
    const auto at = [scale = scale](const KORMPoint2D& p) { return IsAt(p.x * scale, p.y * scale, 0); };
    EXPECT_THAT(corners_of(*face->getLoopAt(0)), ElementsAre(at(a), at(b), at(c), at(d)));
  }
}

// The same square in both spaces, beyond the unit square: a plane's parameters are lengths from a point of it and
// reach as far as it does, whatever the extent that sizes a free one, and an offset plane has its base's. Whichever
// space its boundary or the reader prefers, each coedge keeps both curves.
TEST_F(Trimming, APlaneKeepsBothCurvesOfALoopBeyondItsUnitSquare) {
  using Wanted = IGES_OptionDoc::eReadTrimCurvePref;
  constexpr KORMPoint2D p{2, -3}, q{5, -3}, r{5, 4}, s{2, 4};
  const Sides beyond{{p, q}, {q, r}, {r, s}, {s, p}};
  // Each has the parameters x and y here; the offset plane lies at z = 1.
  const std::pair<int, double> planes[] = {{108, 0}, {190, 0}, {140, 1}};
  for (const auto& [type, height] : planes)
    for (const Wanted wanted : {Wanted::AsFileSays, Wanted::ParameterSpace, Wanted::ModelSpace})
      for (const int preference : {0, by_parameters, by_model, 3}) {
        SCOPED_TRACE(std::to_string(type) + ", read preference " + std::to_string(static_cast<int>(wanted)) +
                     ", the boundary's " + std::to_string(preference));
        IGES_OptionDoc::setTrimCurvesPrefRead(wanted);
        file = {};
        const std::string origin = std::to_string(file.add(116, {0, 0, 0}, part));
        const std::string normal = std::to_string(file.add(123, {0, 0, 1}, part));
        int plane =
            type == 190 ? file.add("190," + origin + "," + normal, part) : file.add("108,0,0,1,0,0,0,0,0,0", part);
        if (type == 140) plane = file.add(140, {0, 0, 1, height, 1.0 * plane}, part);
        const CapturedLog read;
        const IGES_FaceTagHandle face = trimmed(plane, add_chain(beyond, 1), add_chain(beyond, 1, height), preference);
        const IGES_LoopTag& loop = *face->getLoopAt(0);
        expect_sound(loop);
        ASSERT_EQ(loop.getNumberOfCoedges(), 4);
        for (const IGES_CoedgeTagHandle& coedge : loop.coedges()) {
          EXPECT_TRUE(coedge->pcurve());
          EXPECT_TRUE(coedge->edge()->curve());
        }
        EXPECT_THAT(corners_of(loop),
                    ElementsAre(IsAt(2, -3, height), IsAt(5, -3, height), IsAt(5, 4, height), IsAt(2, 4, height)));
        EXPECT_THAT(read.text, Not(HasSubstr("Bad Coedge/Edge match")));
      }
}

// A boundary 141 counts its preference the other way from a curve on a surface 142: 1 is model space, 2 parameter
// space. A loop whose two curves agree takes the one that its entity prefers.
TEST_F(Trimming, TakesTheCurvesThatTheBoundaryPrefersInItsOwnCounting) {
  const struct {
    int type, stated;
    KORMCurvePreference preference;
  } cases[] = {
      {142, 1, ParameterSpace},
      {142, 2, ModelSpace},
      {141, 1, ModelSpace},
      {141, 2, ParameterSpace},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(testing::Message() << test.type << ", preference " << test.stated);
    file = {};
    const double surface = add_patch(), pcurve = add_chain(square, 1), curve = add_chain(square, 10);
    if (test.type == 142) {
      file.add(144, {surface, 1, 0, 1.0 * file.add(142, {0, surface, pcurve, curve, 1.0 * test.stated}, part)});
    } else {
      const double boundary = file.add(141, {1, 1.0 * test.stated, surface, 1, curve, 1, 1, pcurve}, part);
      file.add(143, {1, surface, 1, boundary});
    }
    const IGES_FaceTagHandle face = face_over(root());
    expect_sound(*face->getLoopAt(0));
    EXPECT_EQ(face->getTrimCrvPref(), test.preference);
  }
}

TEST_F(Trimming, ABoundaryRunsAReversedCompositeBackwards) {
  const double surface = add_patch();
  const double first = add_chain({{a, b}}, 10), rest = add_chain({{a, d}, {d, c}, {c, b}}, 10);
  file.add(143, {0, surface, 1, 1.0 * file.add(141, {0, 1, surface, 2, first, 1, 0, rest, 2, 0}, part)});
  const IGES_FaceTagHandle face = face_over(root());

  const IGES_LoopTag& loop = *face->getLoopAt(0);
  expect_sound(loop);
  EXPECT_THAT(corners_of(loop), ElementsAre(IsAt(1, 1, 0), IsAt(9, 1, 0), IsAt(9, 9, 0), IsAt(1, 9, 0)));
  EXPECT_FALSE(loop.isOuterLoop());
  EXPECT_FALSE(face->getEdgeAt(1)->isForward());
}

// A loop of one curve that stops short of its start is closed on request; a loop of more is left as it is.
TEST_F(Trimming, ALoopClosesItsOnlyCurveOnRequest) {
  file.add("100,0,0,0,1,0,1,-0.000001");
  const iges_curveHandle arc = handle_cast<iges_curve>(root());
  IGES_LoopTag loop(static_cast<IGES_FaceTag*>(nullptr));
  const auto coedge = make_handle<IGES_CoedgeTag>(arc.get(), nullptr, &loop, nullptr, true, false);
  const auto span_of = [&] { return coedge->edge()->getDomain().length(); };
  const double open = span_of();
  ASSERT_LT(open, korm::two_pi - 1e-7);

  loop.setCoedgeVector({{coedge, make_handle<IGES_CoedgeTag>()}});
  loop.correctLoop(Gk_Def::FuzzSnap);
  EXPECT_EQ(span_of(), open);
  loop.setCoedgeVector({{coedge}});
  loop.correctLoop(Gk_Def::FuzzSnap);
  EXPECT_DOUBLE_EQ(span_of(), korm::two_pi);
}

// Also around a single hole: a patch has a domain of its own to be the outer boundary.
TEST_F(Trimming, WithoutAnOuterBoundaryTheSurfaceItselfBoundsTheHoles) {
  constexpr KORMPoint2D top{0.3, 0.4}, e{0.6, 0.6}, f{0.8, 0.6}, g{0.8, 0.8}, h{0.6, 0.8};
  double surface = add_patch();
  const auto hole = [&](const Sides& sides) {
    return 1.0 * file.add(142, {0, surface, 1.0 * add_chain(sides, 1), 0, 1}, part);
  };
  const Sides square_hole{{e, f}, {f, g}, {g, h}, {h, e}};
  file.add(144, {surface, 0, 1, 0, hole(square_hole)});
  const IGES_FaceTagHandle holed = face_over(root());
  ASSERT_EQ(holed->getNumberOfLoops(), 2);
  EXPECT_TRUE(holed->getLoopAt(0)->isOuterLoop());
  EXPECT_THAT(corners_of(*holed->getLoopAt(0))[2], IsAt(10, 10, 0));
  EXPECT_FALSE(holed->getLoopAt(1)->isOuterLoop());

  file = {};
  surface = add_patch();
  file.add(144, {surface, 0, 2, 0, hole({{a, ab}, {ab, top}, {top, a}}), hole(square_hole)});
  const IGES_FaceTagHandle face = face_over(root());

  ASSERT_EQ(face->getNumberOfLoops(), 3);
  for (const IGES_LoopTagHandle& loop : face->loops()) expect_sound(*loop);
  EXPECT_THAT(corners_of(*face->getLoopAt(0))[2], IsAt(10, 10, 0));
  EXPECT_EQ(face->getLoopAt(1)->getNumberOfCoedges(), 3);
  EXPECT_THAT(corners_of(*face->getLoopAt(2))[2], IsAt(8, 8, 0));
  EXPECT_TRUE(face->getLoopAt(0)->isOuterLoop());
  EXPECT_FALSE(face->getLoopAt(1)->isOuterLoop());
  EXPECT_FALSE(face->getLoopAt(2)->isOuterLoop());
}

}  // namespace
}  // namespace kriges::test
