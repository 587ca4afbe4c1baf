#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "entities/fetch.h"
#include "entities/surfaces/parameter_chart.h"
#include "entities/surfaces/support.h"
#include "korm/base/tolerance.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"

namespace kriges::test {
namespace {

using Poles = std::vector<std::pair<int, double>>;

constexpr double turn = korm::two_pi;

// What a chart says of one parameter.
struct Axis {
  double low, high;
  bool bounded;
  double period;
  bool closes;
};

struct Case {
  std::string record;
  int form;
  Axis u, v;
  Poles poles;
  // Whether a file's curves in these parameters mean the same to every system.
  bool shared = true;
};

class Charts : public FreshProcess {
 protected:
  IgesFile file;
  std::string dependent_entity(const std::string& record) {
    return std::to_string(file.add(record, {.status = dependent}));
  }
  const std::string point = dependent_entity("116,0,0,0");
  const std::string axis = dependent_entity("123,0,0,1");
  const std::string across = dependent_entity("123,1,0,0");
  const std::string z_line = dependent_entity("110,0,0,0,0,0,1");
  const std::string x_line = dependent_entity("110,0,0,0,1,0,0");
  const std::string other_line = dependent_entity("110,0,1,0,1,1,0");
  // A whole circle about (0, 3) in the xy plane, which turned about the x axis makes a ring.
  const std::string circle = dependent_entity("100,0,0,3,1,3,1,3");
  // A square beside the z axis in the xz plane, as a periodic spline of degree 1.
  const std::string square =
      dependent_entity("126,4,1,1,1,1,1,0,0,1,2,3,4,4,1,1,1,1,1,2,0,0,4,0,0,4,0,2,2,0,2,2,0,0,0,4,0,1,0");
  const std::string sphere =
      std::to_string(file.add("196," + point + ",5," + axis + "," + across, {.form = 1, .status = dependent}));
  const std::string bilinear_knots = "0,0,1,1";
  const std::string weights = "1,1,1,1";

  std::vector<ParameterChart> charts_of(const std::vector<Case>& cases) {
    std::vector<int> pointers;
    for (const Case& each : cases) pointers.push_back(file.add(each.record, {.form = each.form, .status = dependent}));
    ScannedFile scanned(file);
    std::vector<ParameterChart> charts;
    for (std::size_t i = 0; i < pointers.size(); ++i) {
      const iges_surfaceHandle surface = if_valid(ir_get_surface(pointers[i], scanned.scan));
      EXPECT_TRUE(surface) << cases[i].record;
      if (!surface) return {};
      charts.push_back(chart_of(*surface));
      // The chart's bounds and angles are those that the surface and its whole turns tell.
      double bounds[4];
      surface->getBounds(&bounds[0], &bounds[1], &bounds[2], &bounds[3]);
      EXPECT_EQ(charts.back().u.bounds.low(), bounds[0]) << cases[i].record;
      EXPECT_EQ(charts.back().u.bounds.high(), bounds[1]) << cases[i].record;
      EXPECT_EQ(charts.back().v.bounds.low(), bounds[2]) << cases[i].record;
      EXPECT_EQ(charts.back().v.bounds.high(), bounds[3]) << cases[i].record;
    }
    return charts;
  }
};

void expect_axis(const ChartAxis& axis, const Axis& expected, const std::string& label) {
  EXPECT_DOUBLE_EQ(axis.bounds.low(), expected.low) << label;
  EXPECT_DOUBLE_EQ(axis.bounds.high(), expected.high) << label;
  EXPECT_EQ(axis.bounded, expected.bounded) << label;
  EXPECT_DOUBLE_EQ(axis.period, expected.period) << label;
  EXPECT_EQ(axis.closes(), expected.closes) << label;
  if (axis.period > 0) {
    EXPECT_EQ(axis.seam, axis.bounds.low()) << label;
  }
}

TEST_F(Charts, EachSurfaceKindTellsItsBoundsAnglesAndPolesInTheFilesParameters) {
  // A plane under a face is sized by nothing.
  const Axis plane{0, 0, false, 0, false}, unit{0, 1, true, 0, false}, degrees{0, 360, true, 360, true};
  const Axis along_axis{0, 1, false, 0, false};
  const std::string bilinear = "128,1,1,1,1,0,0,1,0,0," + bilinear_knots + "," + bilinear_knots + "," + weights;
  const std::vector<Case> cases = {
      {"108,0,0,1,0,0,0,0,0,0", 0, plane, plane, {}, false},
      {"190," + point + "," + axis, 0, {0, 1, false, 0, false}, {0, 1, false, 0, false}, {}, false},
      {"190," + point + "," + axis + "," + across, 1, {0, 1, false, 0, false}, {0, 1, false, 0, false}, {}},
      {"192," + point + "," + axis + ",5", 0, degrees, along_axis, {}, false},
      {"192," + point + "," + axis + ",5," + across, 1, degrees, along_axis, {}},
      // The apex lies where the radius, widening by the tangent of the semi-angle, is 0: in degrees as the file has it.
      {"194," + point + "," + axis + ",5,45", 0, degrees, along_axis, {{1, -5}}, false},
      {"194," + point + "," + axis + ",5,30," + across, 1, degrees, along_axis, {{1, -5 * std::sqrt(3.0)}}},
      // Without a reference direction a sphere has the framework's parameters, of which the file knows nothing.
      {"196," + point + ",5", 0, {0, turn, true, 0, false}, {0, turn, true, 0, false}, {}, false},
      {"196," + point + ",5," + axis + "," + across, 1, degrees, {-90, 90, true, 0, false}, {{1, -90}, {1, 90}}},
      {"198," + point + "," + axis + ",5,1," + across, 1, degrees, degrees, {}},
      {"198," + point + "," + axis + ",5,1", 0, degrees, degrees, {}, false},
      // A line from the axis sweeps a disc, whose centre is a pole; the turn need not be whole.
      {"120," + z_line + "," + x_line + ",0.5,6.28", 0, unit, {0.5, turn, true, turn, false}, {{0, 0}}},
      // Along a circle the parameter is its angle.
      {"120," + x_line + "," + circle + ",0,6.2831853",
       0,
       {0, turn, true, turn, true},
       {0, turn, true, turn, true},
       {}},
      // Along a periodic spline the parameter repeats over the span of its knots.
      {"120," + z_line + "," + square + ",0,6.2831853", 0, {0, 4, true, 4, true}, {0, turn, true, turn, true}, {}},
      {bilinear + ",0,0,0,1,0,0,0,1,0,1,1,0,0.2,0.8,0.1,0.9",
       0,
       {0.2, 0.8, true, 0, false},
       {0.1, 0.9, true, 0, false},
       {}},
      // Periodic along u over the span of its knots, not its declared range. A side whose control points are one is
      // a pole where the knots are clamped, as they are not here.
      {"128,2,1,1,1,1,0,1,1,0,0,1,2,3,4," + bilinear_knots + ",1,1,1,1,1,1,0,0,0,1,0,0,2,0,0,0,0,0,1,1,0,2,1,0,1,3,0,1",
       0,
       {1, 3, true, 2, true},
       unit,
       {}},
      {bilinear + ",0,0,0,1,0,0,0,0,0,1,1,0,0,1,0,1", 0, unit, unit, {{0, 0}}},
      {"140,0,0,1,2," + sphere, 0, degrees, {-90, 90, true, 0, false}, {{1, -90}, {1, 90}}},
      {"118," + point + "," + other_line + ",0,0", 0, unit, unit, {{1, 0}}},
      {"122," + x_line + ",0,0,5", 0, unit, unit, {}},
      {"114,3,0,1,1,2,5,-1,3" + std::string(2 * 48, ',') + "0", 0, {2, 5, true, 0, false}, {-1, 3, true, 0, false}, {}},
  };
  const std::vector<ParameterChart> charts = charts_of(cases);
  ASSERT_EQ(charts.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string& label = cases[i].record;
    expect_axis(charts[i].u, cases[i].u, label + " u");
    expect_axis(charts[i].v, cases[i].v, label + " v");
    EXPECT_EQ(charts[i].shared, cases[i].shared) << label;
    ASSERT_EQ(charts[i].poles.size(), cases[i].poles.size()) << label;
    for (std::size_t k = 0; k < cases[i].poles.size(); ++k) {
      EXPECT_EQ(charts[i].poles[k].first, cases[i].poles[k].first) << label;
      EXPECT_NEAR(charts[i].poles[k].second, cases[i].poles[k].second, 1e-12) << label;
    }
  }
}

TEST_F(Charts, ACurveMayLieAlongAnUnboundedParameterAndIsBroughtWithinTheBoundsByWholeTurns) {
  const std::vector<Case> cases = {
      {"108,0,0,1,0,0,0,0,0,0", 0, {}, {}, {}},
      {"192," + point + "," + axis + ",5," + across, 1, {}, {}, {}},
      {"120," + z_line + "," + x_line + ",0.5,6.28", 0, {}, {}, {}},
      {"196," + point + ",5," + axis + "," + across, 1, {}, {}, {}},
  };
  const std::vector<ParameterChart> charts = charts_of(cases);
  ASSERT_EQ(charts.size(), cases.size());
  const ParameterChart &plane = charts[0], &cylinder = charts[1], &revolution = charts[2], &sphere = charts[3];
  const KORMPoint2D slack(0.001, 0.002);
  const auto box = [](double u_low, double v_low, double u_high, double v_high) {
    return KORMBox2D({u_low, v_low}, {u_high, v_high});
  };

  EXPECT_TRUE(plane.may_hold(box(-40, -7, 120, 3), slack));
  EXPECT_TRUE(cylinder.may_hold(box(0, -40, 360, 70), slack));
  EXPECT_TRUE(cylinder.may_hold(box(-0.0009, 0, 360.0009, 1), slack));
  EXPECT_FALSE(cylinder.may_hold(box(-0.0011, 0, 90, 1), slack));
  EXPECT_FALSE(cylinder.may_hold(box(200, 0, 400, 1), slack));
  EXPECT_TRUE(sphere.may_hold(box(10, -90.0019, 20, 90.0019), slack));
  EXPECT_FALSE(sphere.may_hold(box(10, -91, 20, 0), slack));
  EXPECT_TRUE(sphere.may_hold(KORMBox2D(), slack));

  EXPECT_EQ(cylinder.shift_into(box(370, -5, 400, 5), slack), KORMPoint2D(-360, 0));
  EXPECT_EQ(cylinder.shift_into(box(-30, -5, -10, 5), slack), KORMPoint2D(360, 0));
  EXPECT_EQ(cylinder.shift_into(box(10, -5, 30, 5), slack), KORMPoint2D(0, 0));
  // Across the seam no whole turn brings it within.
  EXPECT_EQ(cylinder.shift_into(box(-10, 0, 10, 1), slack), KORMPoint2D(0, 0));
  EXPECT_EQ(revolution.shift_into(box(0, 0.5 - turn, 1, 1 - turn), slack), KORMPoint2D(0, turn));
  EXPECT_EQ(plane.shift_into(box(370, 370, 400, 400), slack), KORMPoint2D(0, 0));
}

}  // namespace
}  // namespace kriges::test
