#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/option_doc.h"
#include "entities/curves/points.h"
#include "entities/values/iges_xform_124.h"
#include "tests/support/motions.h"
#include "tests/topology/tag_fixture.h"

namespace kriges::test {
namespace {

using testing::HasSubstr;
using testing::Not;
using Wanted = IGES_OptionDoc::eReadTrimCurvePref;

const Entry part{.status = dependent};
constexpr double degree = korm::pi / 180;

// About the axis z at (1, 2, 3), from the reference direction y where the surface has one.
const KORMPoint3D location(1, 2, 3), x(0, 1, 0), y(-1, 0, 0), z(0, 0, 1);
KORMPoint3D around(double angle) { return x * std::cos(angle * degree) + y * std::sin(angle * degree); }
// Without a reference direction the reader's cylinder starts from -x here.
KORMPoint3D around_minus_x(double angle) {
  return KORMPoint3D(-1, 0, 0) * std::cos(angle * degree) + KORMPoint3D(0, -1, 0) * std::sin(angle * degree);
}

// A surface, the square in its file parameters that the face fills, and the point at each of its file parameters,
// from the location.
struct Kind {
  const char* name;
  std::string record;  // after the type: the location and the axis take the places of %L and %A, the reference %R
  int type, form;
  KORMPoint2D low, high;
  std::function<KORMPoint3D(double, double)> point;
  double offset = 0;  // of an offset surface over it, where not 0
};

const Kind kinds[] = {
    {"192 form 0",
     "%L,%A,2",
     192,
     0,
     {30, 0.5},
     {120, 2},
     [](double u, double v) { return around_minus_x(u) * 2 + z * v; }},
    {"192 form 1", "%L,%A,2,%R", 192, 1, {30, 0.5}, {120, 2}, [](double u, double v) { return around(u) * 2 + z * v; }},
    {"194 form 1",
     "%L,%A,2,30,%R",
     194,
     1,
     {30, 0.5},
     {120, 2},
     [](double u, double v) { return around(u) * (2 + v * std::tan(30 * degree)) + z * v; }},
    {"196 form 1",
     "%L,2,%A,%R",
     196,
     1,
     {30, 10},
     {120, 40},
     [](double u, double v) { return around(u) * 2 * std::cos(v * degree) + z * 2 * std::sin(v * degree); }},
    {"198 form 1",
     "%L,%A,5,1,%R",
     198,
     1,
     {30, 10},
     {120, 60},
     [](double u, double v) { return around(-v) * (5 + std::cos(u * degree)) + z * std::sin(u * degree); }},
    {"140 over 192",
     "%L,%A,2,%R",
     192,
     1,
     {30, 0.5},
     {120, 2},
     [](double u, double v) { return around(u) * 3 + z * v; },
     1},
};

constexpr double own_mirror[3][4] = {{1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 1, 0}};

// Each side of the square, in model space, as this many straight pieces.
constexpr int pieces = 64;

KORMPoint3D moved(const KORMPoint3D& point, const double (*rows)[4]) {
  iges_genpoint3 moved(point.x, point.y, point.z);
  moved.apply(iges_xform_124(rows));
  return coordinates(moved);
}

std::string pointer(int de) { return std::to_string(de); }

class MovedFaces : public TagTest {
 protected:
  // A trimmed or a bounded surface placed by `motion`, on a surface of `kind` that may have a mirror of its own, whose
  // boundary gives both curves and prefers neither.
  void add_face(const Kind& kind, const Motion& motion, bool mirrored, bool bounded) {
    file = {};
    const int own = mirrored ? file.add(124, {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0}) : 0;
    std::string record = kind.record;
    const auto put = [&](const char* mark, const std::string& text) {
      if (const auto at = record.find(mark); at != std::string::npos) record.replace(at, 2, text);
    };
    put("%L", pointer(file.add(116, {location.x, location.y, location.z}, part)));
    put("%A", pointer(file.add(123, {z.x, z.y, z.z}, part)));
    put("%R", pointer(file.add(123, {x.x, x.y, x.z}, part)));
    Entry surface_entry{.form = kind.form, .xform = kind.offset != 0 ? 0 : own, .status = dependent};
    int surface = file.add(std::to_string(kind.type) + "," + record, surface_entry);
    if (kind.offset != 0)
      surface = file.add(140, {0, 0, 1, kind.offset, 1.0 * surface}, {.xform = own, .status = dependent});

    const KORMPoint2D corners[] = {kind.low, {kind.high.x, kind.low.y}, kind.high, {kind.low.x, kind.high.y}};
    std::vector<double> pcurves{4}, curves{4};
    for (int side = 0; side < 4; ++side) {
      const KORMPoint2D from = corners[side], to = corners[(side + 1) % 4];
      pcurves.push_back(file.add(110, {from.x, from.y, 0, to.x, to.y, 0}, part));
      std::vector<double> polyline{2, pieces + 1};
      for (int i = 0; i <= pieces; ++i) {
        const KORMPoint2D uv = from + (to - from) * (1.0 * i / pieces);
        const KORMPoint3D p = placed(location + kind.point(uv.x, uv.y), mirrored);
        polyline.insert(polyline.end(), {p.x, p.y, p.z});
      }
      curves.push_back(file.add(106, polyline, {.form = 12, .status = dependent}));
    }
    const int placement = file.add(124, {motion.rows[0][0], motion.rows[0][1], motion.rows[0][2], motion.rows[0][3],
                                         motion.rows[1][0], motion.rows[1][1], motion.rows[1][2], motion.rows[1][3],
                                         motion.rows[2][0], motion.rows[2][1], motion.rows[2][2], motion.rows[2][3]});
    if (bounded) {
      std::vector<double> boundary{1, 0, 1.0 * surface, 4};
      for (int side = 1; side <= 4; ++side) boundary.insert(boundary.end(), {curves[side], 1, 1, pcurves[side]});
      file.add(143, {1, 1.0 * surface, 1, 1.0 * file.add(141, boundary, part)}, {.xform = placement});
      return;
    }
    const double boundary = file.add(
        142, {0, 1.0 * surface, 1.0 * file.add(102, pcurves, part), 1.0 * file.add(102, curves, part), 0}, part);
    file.add(144, {1.0 * surface, 1, 0, boundary}, {.xform = placement});
  }

  static KORMPoint3D placed(const KORMPoint3D& point, bool mirrored) {
    return mirrored ? moved(point, own_mirror) : point;
  }

  CapturedLog log;
};

// Read by either curves, a face lies where its curves in model space say, with every curve in parameter space kept:
// those move with the surface as its data take the matrices that place it, or stay where a matrix stays its own.
TEST_F(MovedFaces, LieWhereTheirCurvesSayWhicheverTheReaderPrefers) {
  // The straight pieces stand off the surface by at most the sagitta of one piece.
  allowed.off_surface = 6 * (1 - std::cos(90.0 / pieces / 2 * degree));
  for (const Kind& kind : kinds)
    for (const bool mirrored : {false, true})
      for (const Motion& motion : motions)
        for (const bool bounded : {false, true})
          for (const Wanted wanted : {Wanted::ParameterSpace, Wanted::ModelSpace}) {
            SCOPED_TRACE(std::string(kind.name) + (mirrored ? " with a mirror of its own, " : ", ") + motion.name +
                         (bounded ? ", bounded" : ", trimmed") +
                         (wanted == Wanted::ParameterSpace ? ", by parameters" : ", by model space"));
            IGES_OptionDoc::setTrimCurvesPrefRead(wanted);
            add_face(kind, motion, mirrored, bounded);
            log.text.clear();
            const iges_entityHandle entity = root();
            entity->apply();  // as a body does before it makes its faces
            const IGES_FaceTagHandle face = face_over(entity);

            ASSERT_EQ(face->getNumberOfLoops(), 1);
            const IGES_LoopTag& loop = *face->getLoopAt(0);
            expect_sound(loop);
            EXPECT_THAT(log.text, Not(HasSubstr("Bad Coedge/Edge match")));
            ASSERT_EQ(loop.getNumberOfCoedges(), 4);
            for (const IGES_CoedgeTagHandle& coedge : loop.coedges()) EXPECT_TRUE(coedge->pcurve());
            const KORMPoint2D corners[] = {kind.low, {kind.high.x, kind.low.y}, kind.high, {kind.low.x, kind.high.y}};
            std::vector<testing::Matcher<KORMPoint3D>> expected;
            for (const KORMPoint2D& uv : corners) {
              const KORMPoint3D p = moved(placed(location + kind.point(uv.x, uv.y), mirrored), motion.rows);
              expected.push_back(IsAt(p.x, p.y, p.z));
            }
            EXPECT_THAT(corners_of(loop), testing::UnorderedElementsAreArray(expected));
          }
}

}  // namespace
}  // namespace kriges::test
