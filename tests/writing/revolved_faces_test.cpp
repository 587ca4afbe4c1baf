// Faces on surfaces of revolution read from a file and written again: each keeps the whole surface that it lies on.

#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "korm/base/tolerance.h"
#include "plugin/entry_points.h"
#include "tests/support/documents.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"

namespace kriges::test {
namespace {

class RevolvedFaces : public FreshProcess {
 protected:
  RevolvedFaces() { KORMIgesLoader(); }
  ~RevolvedFaces() override { KORMIgesUnloader(); }
};

// The parameters of a record, its type first.
std::vector<double> numbers_of(const WrittenEntity& entity) {
  std::vector<double> numbers;
  std::stringstream fields(entity.record.substr(0, entity.record.find(';')));
  for (std::string field; std::getline(fields, field, ',');) numbers.push_back(std::stod(field));
  return numbers;
}

std::string record(int type, const std::vector<double>& parameters) {
  std::ostringstream text;
  text.precision(17);
  text << type;
  for (const double parameter : parameters) text << ',' << parameter;
  return text.str();
}

// A vase as a solid: a cubic profile from radius 5 at z = 0 to radius 5 at z = 20, turned about z, closed by two
// planes. The profile bulges to about 8, narrows to 4.5 at its waist and widens again, so its radius comes back to 5 on
// either side of the waist; its control polygon crosses the axis there, though the profile keeps clear of it.
IgesFile vase() {
  IgesFile file;
  const Entry part{.status = dependent}, list{.form = 1, .status = dependent};
  const int profile = file.add(record(126, {4, 3, 1, 0,  1, 0, 0,  0, 0,  0,  0.5, 1,  1, 1, 1,  1, 1, 1, 1, 1,
                                            5, 0, 0, 12, 0, 4, -3, 0, 10, 12, 0,   16, 5, 0, 20, 0, 1, 0, 1, 0}),
                               part);
  const int side =
      file.add(record(120, {double(file.add("110,0,0,0,0,0,1", part)), double(profile), 0, korm::two_pi}), part);
  const int bottom = file.add("100,0,0,0,5,0,5,0", part), top = file.add("100,20,0,0,5,0,5,0", part);
  const int vertices = file.add("502,2,5,0,0,5,0,20", list);
  const int edges =
      file.add(record(504, {3, double(bottom), double(vertices), 1, double(vertices), 1, double(top), double(vertices),
                            2, double(vertices), 2, double(profile), double(vertices), 1, double(vertices), 2}),
               list);
  const auto loop = [&](const std::vector<std::pair<int, bool>>& uses) {
    std::vector<double> parameters{double(uses.size())};
    for (const auto& [edge, forward] : uses)
      parameters.insert(parameters.end(), {0, double(edges), double(edge), double(forward), 0});
    return file.add(record(508, parameters), list);
  };
  const auto plane = [&](double z, double normal) {
    const int location = file.add(record(116, {0, 0, z, 0}), part);
    return file.add(record(190, {double(location), double(file.add(record(123, {0, 0, normal}), part))}), part);
  };
  // Round the side in its parameters: up the seam, along the top, down the seam and back along the bottom. Its
  // surface faces inwards.
  const int side_face =
      file.add(record(510, {double(side), 1, 1, double(loop({{3, 1}, {2, 1}, {3, 0}, {1, 0}}))}), list);
  const int bottom_face = file.add(record(510, {double(plane(0, -1)), 1, 1, double(loop({{1, 0}}))}), list);
  const int top_face = file.add(record(510, {double(plane(20, 1)), 1, 1, double(loop({{2, 1}}))}), list);
  const int shell = file.add(record(514, {3, double(side_face), 0, double(bottom_face), 1, double(top_face), 1}), list);
  file.add(record(186, {double(shell), 1, 0}));
  return file;
}

TEST_F(RevolvedFaces, KeepTheWholeProfileOfASolidInEveryWriteMode) {
  struct Mode {
    const char* name;
    std::vector<std::pair<const char*, KORMValue>> options;
  };
  const std::vector<Mode> modes{
      {"faces", {}},
      {"bounded faces", {{"TranslateSheetsAsBoundedSurface", true}}},
      {"a solid", {{"TranslateSolidBodies", true}, {"TranslateSolidAsSheets", false}}},
      {"a solid with parameter-space curves",
       {{"TranslateSolidBodies", true},
        {"TranslateSolidAsSheets", false},
        {"2DCurvePreference", 1},
        {"TrimCurveWritePreference", 1}}},
      {"splines", {{"ConvertAnalyticalSurfacesAndCurvesToSpline", true}, {"TrimCurveWritePreference", 2}}},
  };
  const IgesFile source = vase();
  for (const Mode& mode : modes) {
    SCOPED_TRACE(mode.name);
    KORMOptions options;
    for (const auto& [name, value] : mode.options) options.AddOption(name, value);
    const Translated written = translate(*ReaderDocument(source), options);
    ASSERT_EQ(written.result, KORIResult::Ok);
    const std::vector<WrittenEntity> surfaces = written.entities(120);
    ASSERT_EQ(surfaces.size(), 1u);
    const int generatrix = int(numbers_of(surfaces[0])[2]);
    const std::vector<WrittenEntity> splines = written.entities(126);
    const auto profile =
        std::find_if(splines.begin(), splines.end(), [&](const auto& e) { return e.de == generatrix; });
    ASSERT_NE(profile, splines.end());
    // 126, K, M, PROP1 to 4, the knots, the weights, the control points, V0, V1
    const std::vector<double> spline = numbers_of(*profile);
    const int last = int(spline[1]), range = 7 + (last + int(spline[2]) + 2) + 4 * (last + 1);
    ASSERT_GT(spline.size(), std::size_t(range + 1));
    EXPECT_DOUBLE_EQ(spline[range], 0);
    EXPECT_DOUBLE_EQ(spline[range + 1], 1) << "the profile ends at its own end, not at its waist";
  }
}

}  // namespace
}  // namespace kriges::test
