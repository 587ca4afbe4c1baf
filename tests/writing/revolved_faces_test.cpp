// Faces read from a file and written again on surfaces of revolution: each keeps the whole surface that it lies on,
// and its loops in that surface's parameters bound what the face covers.

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

#include <gtest/gtest.h>

#include "korm/base/point.h"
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
    NamedOptions options;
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
    const KORMOptions options = options_of(mode.options);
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

// A whole ring torus of radii 10 and 3, its axis tilted and off the origin, as a trimmed surface on a 198 whose loop
// runs along both its seams: the outer equator, where the file's parameters start the tube, and the tube circle at the
// reference direction. With `window`, a hole of 30° about the axis by 60° round the tube, from 150° to 210°, across
// the inner equator. Its loops have model-space curves alone, arcs placed by their own matrices.
class TorusFile {
 public:
  explicit TorusFile(bool window) {
    const int surface = file_.add(record(198, {double(file_.add(record(116, point(centre_), 0), part_)),
                                               double(file_.add(record(123, point(axis_)), part_)), major_, minor_,
                                               double(file_.add(record(123, point(reference_)), part_))}),
                                  {.form = 1, .status = dependent});
    std::vector<int> loops{
        loop(surface, {meridian(0, 0, 360), parallel(360, 0, 360), meridian(360, 360, 0), parallel(0, 360, 0)})};
    if (window)
      loops.push_back(loop(
          surface, {parallel(150, 30, 60), meridian(60, 150, 210), parallel(210, 60, 30), meridian(30, 210, 150)}));
    std::vector<double> trimmed{double(surface), 1, double(loops.size() - 1)};
    for (const int each : loops) trimmed.push_back(each);
    file_.add(record(144, trimmed));
  }

  const IgesFile& file() const { return file_; }

 private:
  static std::vector<double> point(const KORMPoint3D& p) { return {p.x, p.y, p.z}; }
  static std::string record(int type, std::vector<double> head, double tail) {
    head.push_back(tail);
    return ::kriges::test::record(type, head);
  }
  static std::string record(int type, const std::vector<double>& parameters) {
    return ::kriges::test::record(type, parameters);
  }

  // About the axis, in the file's sense: from the reference direction away from the axis's right hand.
  KORMPoint3D outwards(double degrees) const {
    const double angle = degrees * korm::pi / 180;
    return reference_ * std::cos(angle) - axis_.VectorProduct(reference_) * std::sin(angle);
  }
  // An arc about `centre` from `from` to `to` degrees, in the plane of `x` and `y`; one that runs down turns round.
  int arc(const KORMPoint3D& centre, const KORMPoint3D& x, const KORMPoint3D& y, double radius, double from,
          double to) {
    const double sign = to > from ? 1 : -1;
    const KORMPoint3D turned = y * sign, z = x.VectorProduct(turned);
    const int matrix = file_.add(
        record(124, {x.x, turned.x, z.x, centre.x, x.y, turned.y, z.y, centre.y, x.z, turned.z, z.z, centre.z}), part_);
    const double a = sign * from * korm::pi / 180, b = sign * to * korm::pi / 180;
    return file_.add(
        record(100, {0, 0, 0, radius * std::cos(a), radius * std::sin(a), radius * std::cos(b), radius * std::sin(b)}),
        {.xform = matrix, .status = dependent});
  }
  // The circle of the tube at `tube` degrees from the outer equator, from `from` to `to` degrees about the axis.
  int parallel(double tube, double from, double to) {
    const double angle = tube * korm::pi / 180;
    return arc(centre_ + axis_ * (minor_ * std::sin(angle)), reference_, -axis_.VectorProduct(reference_),
               major_ + minor_ * std::cos(angle), from, to);
  }
  // The circle round the tube at `about` degrees about the axis, from `from` to `to` degrees round the tube.
  int meridian(double about, double from, double to) {
    return arc(centre_ + outwards(about) * major_, outwards(about), axis_, minor_, from, to);
  }
  int loop(int surface, const std::vector<int>& curves) {
    std::vector<double> members{double(curves.size())};
    for (const int curve : curves) members.push_back(curve);
    const int composite = file_.add(record(102, members), part_);
    return file_.add(record(142, {0, double(surface), 0, double(composite), 2}), part_);
  }

  const Entry part_{.status = dependent};
  const KORMPoint3D centre_{3, -2, 5}, axis_{1.0 / 3, 2.0 / 3, 2.0 / 3}, reference_{0, std::sqrt(0.5), -std::sqrt(0.5)};
  const double major_ = 10, minor_ = 3;
  IgesFile file_;
};

// The area that the parameter-space curves of a written 142 enclose, from the control points of their 126s, which
// lie along iso-lines here; none where it has none.
std::optional<double> enclosed_area(const Translated& written, const WrittenEntity& curve_on_surface) {
  std::map<int, WrittenEntity> at;
  for (const WrittenEntity& entity : parse_entities(written.text)) at[entity.de] = entity;
  const int composite = int(numbers_of(curve_on_surface)[3]);  // 142, CRTN, SPTR, BPTR
  if (composite == 0) return std::nullopt;
  std::vector<KORMPoint2D> corners;
  const std::vector<double> members = numbers_of(at.at(composite));
  for (int i = 0; i < int(members[1]); ++i) {
    const std::vector<double> spline = numbers_of(at.at(int(members[2 + i])));
    const int last = int(spline[1]), points = 7 + last + int(spline[2]) + 2 + last + 1;
    for (int k = 0; k <= last; ++k) corners.emplace_back(spline[points + 3 * k], spline[points + 3 * k + 1]);
  }
  double area = 0;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const KORMPoint2D &p = corners[i], &q = corners[(i + 1) % corners.size()];
    area += (p.x * q.y - q.x * p.y) / 2;
  }
  return area;
}

// The written surface starts its tube where the face's loop runs along the tube's seam, and keeps each trace of a
// circle that runs along a seam on one side of it: the loop bounds the whole torus, and a hole across the inner
// equator lies within the parameters.
TEST_F(RevolvedFaces, BoundAWholeTorusByItsSeamsInParameterSpace) {
  struct Mode {
    const char* name;
    NamedOptions options;
    bool traces_holes;
  };
  const std::vector<Mode> modes{
      {"splines", {{"ConvertAnalyticalSurfacesAndCurvesToSpline", true}, {"TrimCurveWritePreference", 2}}, false},
      {"parameter-space curves", {{"2DCurvePreference", 1}, {"TrimCurveWritePreference", 1}}, true},
      {"spline curves in both spaces",
       {{"ConvertAnalyticalCurvesToSpline", true}, {"2DCurvePreference", 1}, {"TrimCurveWritePreference", 1}},
       true},
  };
  const double whole = korm::two_pi * korm::two_pi, window = korm::pi / 6 * korm::pi / 3;
  for (const bool with_window : {false, true}) {
    const TorusFile source(with_window);
    for (const Mode& mode : modes) {
      SCOPED_TRACE(testing::Message() << mode.name << (with_window ? ", with a window" : ""));
      const KORMOptions options = options_of(mode.options);
      const Translated written = translate(*ReaderDocument(source.file()), options);
      ASSERT_EQ(written.result, KORIResult::Ok);
      const std::vector<WrittenEntity> loops = written.entities(142);
      ASSERT_EQ(loops.size(), with_window ? 2u : 1u);
      const std::optional<double> outer = enclosed_area(written, loops[0]);
      ASSERT_TRUE(outer) << "the seams' sides are told in parameter space only";
      EXPECT_NEAR(std::abs(*outer), whole, 1e-6);
      if (!with_window || !mode.traces_holes) continue;
      const std::optional<double> hole = enclosed_area(written, loops[1]);
      ASSERT_TRUE(hole);
      // Along a spline tube the parameter is not quite the angle.
      EXPECT_NEAR(*hole, -*outer / whole * window, 1e-4);
    }
  }
}

}  // namespace
}  // namespace kriges::test
