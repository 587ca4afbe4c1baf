#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "entities/curves/points.h"
#include "entities/fetch.h"
#include "entities/move.h"
#include "entities/surfaces/parameter_chart.h"
#include "entities/values/iges_xform_124.h"
#include "geometry/surface_tag.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/motions.h"
#include "tests/support/process_state.h"
#include "topology/parameter_box.h"

namespace kriges::test {
namespace {

const Entry part{.status = dependent};

// ",a,b,c" with each number as it stands.
std::string list(std::initializer_list<double> values) {
  std::string text;
  for (const double value : values) {
    std::ostringstream out;
    out.precision(17);
    out << ',' << value;
    text += out.str();
  }
  return text;
}

// A surface of each kind, about (1, 2, 3) and the axis z where it has one, given its own entry.
struct Kind {
  const char* name;
  std::function<int(IgesFile&, const Entry&)> add;
  bool holds_any_stretch = false;  // whose data take a stretch that differs from way to way, and keep their shape
};

double point_at(IgesFile& file, double x, double y, double z) { return file.add("116" + list({x, y, z}), part); }
double direction(IgesFile& file, double x, double y, double z) { return file.add("123" + list({x, y, z}), part); }

// An analytic surface: location and axis, then `numbers`, then its reference direction y in form 1, or a pointer 0.
std::function<int(IgesFile&, const Entry&)> analytic(int type, std::string numbers, int form, bool null_reference) {
  return [=](IgesFile& file, Entry entry) {
    const double location = point_at(file, 1, 2, 3), axis = direction(file, 0, 0, 1);
    const std::string reference = form == 0 ? "" : null_reference ? ",0" : list({direction(file, 0, 1, 0)});
    entry.form = form;
    // The sphere gives its radius before its axis.
    const std::string record =
        type == 196 ? list({location}) + "," + numbers + list({axis}) : list({location, axis}) + "," + numbers;
    return file.add(std::to_string(type) + record + reference, entry);
  };
}

// Turned about z from the line x = 1..2, z = 0..3 (or through three points), over 0.2 to 2.5 radians.
std::function<int(IgesFile&, const Entry&)> revolved(std::string generatrix, int form = 0) {
  return [=](IgesFile& file, const Entry& entry) {
    const double axis = file.add("110,0,0,0,0,0,1", part);
    const double upright = file.add("124,1,0,0,3,0,0,-1,0,0,1,0,0");
    Entry curve{.form = form, .status = dependent};
    if (generatrix.starts_with("100")) curve.xform = upright;
    return file.add("120" + list({axis, 1.0 * file.add(generatrix, curve), 0.2, 2.5}), entry);
  };
}

// A whole cylinder of radius 2 and height 3 as a rational spline, periodic about its axis over [0, 4].
std::string periodic_spline() {
  const double w = std::sqrt(0.5);
  const double x[9] = {1, 1, 0, -1, -1, -1, 0, 1, 1}, y[9] = {0, 1, 1, 1, 0, -1, -1, -1, 0};
  std::string record = "128,8,1,2,1,1,0,0,1,0,0,0,0,1,1,2,2,3,3,4,4,4,0,0,1,1";
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 9; ++i) record += list({i % 2 == 1 ? w : 1.0});
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 9; ++i) record += list({2 * x[i], 2 * y[i], 3.0 * row});
  return record + ",0,4,0,1";
}

std::function<int(IgesFile&, const Entry&)> offset_over(std::function<int(IgesFile&, const Entry&)> base) {
  return [=](IgesFile& file, const Entry& entry) {
    return file.add("140" + list({0, 0, 1, 0.5, 1.0 * base(file, part)}), entry);
  };
}

const Kind kinds[] = {
    {"108", [](IgesFile& file, const Entry& entry) { return file.add("108,0,0,1,2,0,0,0,0,0", entry); }, true},
    {"190 form 0", analytic(190, "", 0, false)},
    {"190 form 1", analytic(190, "", 1, false)},
    {"192 form 0", analytic(192, "2", 0, false)},
    {"192 form 1", analytic(192, "2", 1, false)},
    {"192 without its reference", analytic(192, "2", 1, true)},
    {"194 form 0", analytic(194, "2,30", 0, false)},
    {"194 form 1", analytic(194, "2,30", 1, false)},
    {"194 without its reference", analytic(194, "2,30", 1, true)},
    {"196 form 1", analytic(196, "2", 1, false)},
    {"198 form 1", analytic(198, "5,1", 1, false)},
    {"120 over a line", revolved("110,1,0,0,2,0,3")},
    {"120 over a circle", revolved("100,0,3,0,4,0,3,1")},
    {"120 over a polyline", revolved("106,2,3,1,0,0,2,0,1,2,0,3", 12)},
    {"128 open",
     [](IgesFile& file, const Entry& entry) {
       return file.add("128,1,1,1,1,0,0,1,0,0,0,0,1,1,0,0,1,1,1,1,1,1,0,0,0,10,0,0,0,10,0,10,10,1,0,1,0,1", entry);
     },
     true},
    {"128 periodic", [](IgesFile& file, const Entry& entry) { return file.add(periodic_spline(), entry); }, true},
    {"140 over 192", offset_over(analytic(192, "2", 1, false))},
    {"140 over 120", offset_over(revolved("110,1,0,0,2,0,3"))},
};

// No cylinder, cone, sphere, torus or surface of revolution is the image of one under this; the data of those take
// its mean stretch.
constexpr Motion stretch{"stretch", {{1, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 2, 0}}};

class ChartMoves : public StartedEngine {};

// A surface read twice: one moved, the other as the file has it. A point of the second, at sampled parameters of
// the file, moved as the first was, has on the first the parameters that the chart's move gives, but for whole turns.
// A sphere without a reference direction is not here: its parameters are the reader's own, which no file knows.
TEST_F(ChartMoves, GiveTheParametersThatAMovedPointHasOnTheMovedSurface) {
  std::vector<const Motion*> keeping_angles, any;
  for (const Motion& motion : motions) keeping_angles.push_back(&motion);
  any = keeping_angles;
  any.push_back(&stretch);
  for (const Kind& kind : kinds)
    for (const bool own_mirror : {false, true})
      for (const Motion* each : kind.holds_any_stretch ? any : keeping_angles) {
        const Motion& motion = *each;
        SCOPED_TRACE(std::string(kind.name) + (own_mirror ? " with a mirror of its own, " : ", ") + motion.name);
        IgesFile file;
        Entry entry;
        if (own_mirror) entry.xform = file.add("124,-1,0,0,0,0,1,0,0,0,0,1,0", {.form = 1});
        const int de = kind.add(file, entry);
        ScannedFile first(file), second(file);
        const iges_surfaceHandle still = ir_get_surface(de, first.scan), moved = ir_get_surface(de, second.scan);
        ASSERT_TRUE(still && moved);
        const iges_xform_124 matrix(motion.rows);
        const std::optional<iges_xform_124> map = parameter_move(moved, Move(matrix));
        moved->apply(matrix);

        const IGES_SurfaceTag before(still), after(moved);
        const Gk_BiLinMap into_before = to_kernel_parameters(before),
                          out_of_after = to_kernel_parameters(after).inverse();
        const ParameterChart chart = chart_of(*moved);
        const Gk_Span bounds = bounds_of(chart_of(*still));
        for (const KORMPoint2D& fraction : {KORMPoint2D(0.2, 0.3), KORMPoint2D(0.7, 0.4), KORMPoint2D(0.4, 0.8)}) {
          const KORMPoint2D file_parameters(bounds.u().at(fraction.x), bounds.v().at(fraction.y));
          iges_genpoint3 moved_parameters(file_parameters.x, file_parameters.y, 0);
          if (map) moved_parameters.apply(*map);
          const KORMPoint3D expected = coordinates(moved_parameters);
          const KORMPoint3D point = before.eval(into_before.apply(file_parameters));
          iges_genpoint3 image(point.x, point.y, point.z);
          image.apply(matrix);
          const KORMPoint2D kernel = after.invert(coordinates(image));
          ASSERT_TRUE(after.eval(kernel).IsWithinTolerance(coordinates(image), 1e-9));
          const KORMPoint2D found = out_of_after.apply(kernel);
          for (int i = 0; i < 2; ++i) {
            const double period = chart.axis(i).period, difference = found[i] - expected[i];
            const double off = period > 0 ? std::remainder(difference, period) : difference;
            EXPECT_NEAR(off, 0, 1e-7 * std::max(1.0, period))
                << "parameter " << i << " at " << file_parameters.x << ", " << file_parameters.y;
          }
        }
      }
}

}  // namespace
}  // namespace kriges::test
