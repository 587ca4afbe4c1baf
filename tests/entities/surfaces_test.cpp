/*
 * Builds small IGES files record by record, scans them, and checks what the surface readers make
 * of them: which surfaces count as valid, where they lie, how they move, copy and write, and what
 * gets logged. Adding a record gives its directory pointer, which later records name in their
 * text, so what is pointed at is added before what points to it. A file is filled before a
 * ScannedFile is made of it, and entities are then fetched through that scan. Reading options are
 * global and are set before the read they govern, and the objects that capture logs or messages
 * are likewise made before it. Several tests instead count how many faces, curves or definitions
 * survive, and compare that with a bound computed from the number of entities in the file.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "core/limits.h"
#include "core/options.h"
#include "entities/curves/iges_compcur_102.h"
#include "entities/curves/points.h"
#include "entities/fetch.h"
#include "entities/structure/iges_subfigdef_308.h"
#include "entities/surfaces/iges_bddsurf_143.h"
#include "entities/surfaces/iges_boundary_141.h"
#include "entities/surfaces/iges_bsplinesurf_128.h"
#include "entities/surfaces/iges_conesurf_194.h"
#include "entities/surfaces/iges_crvparsurf_142.h"
#include "entities/surfaces/iges_cylsurf_192.h"
#include "entities/surfaces/iges_offsetsurf_140.h"
#include "entities/surfaces/iges_parsplsurf_114.h"
#include "entities/surfaces/iges_plane_108.h"
#include "entities/surfaces/iges_revsurf_120.h"
#include "entities/surfaces/iges_ruledsurf_118.h"
#include "entities/surfaces/iges_sphsurf_196.h"
#include "entities/surfaces/iges_tabcyl_122.h"
#include "entities/surfaces/iges_torsurf_198.h"
#include "entities/surfaces/iges_trimsurf_144.h"
#include "entities/values/iges_direction_123.h"
#include "entities/values/iges_point_116.h"
#include "entities/values/iges_xform_124.h"
#include "korm/base/point.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"

namespace kriges::test {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Gives each test a file that already holds the usual members of a surface. The pointers are kept
// as strings because they are pasted into the text of further records. These entities are
// dependent, so they do not turn up as roots of their own when a test reads the roots of the file.
class Surfaces : public FreshProcess {
 protected:
  // Has to stay the first member: the initialisers below add to it, and members are initialised in
  // the order of their declaration.
  IgesFile file;
  const std::string point = std::to_string(file.add("116,0,0,0", {.status = dependent}));
  const std::string axis = std::to_string(file.add("123,0,0,1", {.status = dependent}));
  const std::string line = std::to_string(file.add("110,0,0,0,1,0,0", {.status = dependent}));
  const std::string other_line = std::to_string(file.add("110,0,1,0,1,1,0", {.status = dependent}));
  // A well-formed pointer that leads to no entity, since the tests that use it add far too few
  // records to reach it.
  const std::string nothing = "999";
  // On the axis as the file has them, and beside it once the second is placed by its matrix.
  const std::string axis_line = std::to_string(file.add("110,0,0,0,0,0,1", {.status = dependent}));
  const std::string extension = std::to_string(file.add("110,0,0,1,0,0,2", {.status = dependent}));
  // Holds the same coordinates as the line above and differs only by its matrix, which moves it to
  // x = 1. A check that ignores the matrix would take it to lie on the axis.
  const std::string beside =
      std::to_string(file.add("110,0,0,1,0,0,2", {.xform = file.add_translation(1, 0, 0), .status = dependent}));
  // The text of a 128 record without its type number: one span of degree 1 each way, knots 0,0,1,1
  // twice, four weights of 1, the corners (0,0,0), (1,0,0), (0,1,0), (1,1,0), and the range 0 to 1
  // twice. The point at (u, v) is therefore (u, v, 0), so one curve can serve both in parameter
  // space and in model space.
  const std::string bilinear = "1,1,1,1,0,0,1,0,0,0,0,1,1,0,0,1,1,1,1,1,1,0,0,0,1,0,0,0,1,0,1,1,0,0,1,0,1";
};

// A curve gives its start in its own coordinates and keeps its matrix apart, so the matrix has to
// be applied here to learn where the start lies. The point is a local copy and the curve stays as
// it is; without a matrix the point is returned unchanged.
iges_genpoint3 placed_start(const iges_curve& curve) {
  iges_genpoint3 start = curve.getStartPoint();
  if (const iges_xform_124Handle own = curve.get_xform()) start.apply(*own);
  return start;
}

// Every record goes into one file and is judged on its own, so a refused surface must not disturb
// the reading of its neighbours.
TEST_F(Surfaces, AMemberOfTheWrongTypeOrAnAbsurdSizeMakesTheSurfaceNotValid) {
  // The rows pair a good record with ones that differ in a single member or count. The sizes of
  // 2147483647 are the largest int: adding even 1 for a knot or point count would overflow, so
  // they have to be refused before such a sum. The last row announces one patch but ends two
  // numbers after its breakpoints.
  const std::pair<std::string, bool> cases[] = {
      {"190," + point + "," + axis, true},
      {"190," + line + "," + axis, false},
      {"190," + point + "," + line, false},
      {"190," + point + "," + nothing, false},
      {"192," + point + "," + axis + ",5", true},
      {"192," + axis + "," + axis + ",5", false},
      {"194," + point + "," + axis + ",5,0.5", true},
      {"194," + point + "," + point + ",5,0.5", false},
      {"196," + point + ",5", true},
      {"196," + line + ",5", false},
      {"198," + point + "," + axis + ",5,1", true},
      {"198," + point + "," + line + ",5,1", false},
      {"118," + line + "," + other_line + ",0,0", true},
      {"118," + point + "," + other_line + ",0,0", true},
      {"118," + axis + "," + other_line + ",0,0", false},
      {"118," + line + "," + nothing + ",0,0", false},
      {"120," + line + "," + other_line + ",0,1", true},
      {"120," + point + "," + other_line + ",0,1", false},
      {"120," + axis_line + "," + extension + ",0,1", false},
      {"120," + axis_line + "," + beside + ",0,1", true},
      {"122," + line + ",1,1,1", true},
      {"122," + point + ",1,1,1", false},
      {"128," + bilinear, true},
      {"128,-1,1,1,1,0,0,1,0,0,0,0,1,1,0,0,1", false},
      {"128,1,1,0,1,0,0,1,0,0,0,0,1,1,0,0,1", false},
      {"128,2147483647,2147483647,1,1,0,0,1,0,0,0,0,1,1,0,0,1", false},
      {"128,1,1,2147483647,2147483647,0,0,1,0,0", false},
      {"114,3,1,0,0,0,1,0,1", false},
      {"114,3,1,2147483647,2147483647,0,1,0,1", false},
      {"114,3,1,1,1,0,1,0,1,0,0", false},
  };
  std::vector<int> pointers;
  for (const auto& [record, valid] : cases) pointers.push_back(file.add(record));
  // Index 22 is the row with the bilinear spline. A row inserted above it shifts the index, and
  // the first offset surface would then rest on another base.
  const int spline = pointers[22];
  // An offset surface is only as good as its base: one over the spline, one over a line, which is
  // no surface, and one whose record ends before the pointer.
  const int offsets[] = {file.add("140,0,0,1,1," + std::to_string(spline)), file.add("140,0,0,1,1," + line),
                         file.add("140,0,0,1,1")};
  ScannedFile scanned(file);
  // The handle that if_valid gives is empty for a surface that is not valid, so its truth value is
  // compared with the row.
  for (std::size_t i = 0; i < pointers.size(); ++i)
    EXPECT_EQ(bool(if_valid(ir_get_surface(pointers[i], scanned.scan))), cases[i].second) << cases[i].first;
  EXPECT_TRUE(if_valid(ir_get_surface(offsets[0], scanned.scan)));
  EXPECT_FALSE(if_valid(ir_get_surface(offsets[1], scanned.scan)));
  EXPECT_FALSE(if_valid(ir_get_surface(offsets[2], scanned.scan)));
}

// A boundary count of 0 is accepted, but the surface is required: a pointer to a line, or a record
// that ends at its type number, leaves the entity not valid. The read still gives an entity in
// both cases, which is why checkValidity can be called on it.
TEST_F(Surfaces, ABoundedSurfaceNeedsItsSurface) {
  const int spline = file.add("128," + bilinear, {.status = dependent});
  const int bounded = file.add("143,0," + std::to_string(spline) + ",0");
  const int unbounded = file.add("143,0," + line + ",0");
  const int bare = file.add("143");
  ScannedFile scanned(file);
  EXPECT_TRUE(scanned.read<iges_bddsurf_143>(bounded)->checkValidity());
  EXPECT_FALSE(scanned.read<iges_bddsurf_143>(unbounded)->checkValidity());
  EXPECT_FALSE(scanned.read<iges_bddsurf_143>(bare)->checkValidity());
}

// Both the plane and the curve may carry a matrix, and whether the curve lies on the plane can be
// told only after each has had its own.
TEST_F(Surfaces, ABoundaryLiesOnAPlaneWithTheMatricesOfBoth) {
  const int raised = file.add_translation(0, 0, 5);
  // The coefficients say z = 0 and the matrix lifts the plane to z = 5.
  const int plane = file.add("108,0,0,1,0,0,0,0,0,0", {.xform = raised, .status = dependent});
  // The first line is written at z = 5, the second is written at z = 0 and lifted by the same
  // matrix, and the third stays at z = 0. The first two lie on the plane and keep their
  // boundaries.
  const int lines[] = {file.add("110,0,0,5,1,0,5", {.status = dependent}),
                       file.add("110,0,0,0,1,0,0", {.xform = raised, .status = dependent}),
                       file.add("110,0,0,0,1,0,0", {.status = dependent})};
  std::string boundaries;
  for (const int on : lines)
    boundaries +=
        "," + std::to_string(file.add("141,0,0," + std::to_string(plane) + ",1," + std::to_string(on) + ",1,0",
                                      {.status = dependent}));
  const int bounded = file.add("143,0," + std::to_string(plane) + ",3" + boundaries);
  ScannedFile scanned(file);
  const auto surface = scanned.read<iges_bddsurf_143>(bounded);
  ASSERT_TRUE(surface->checkValidity());
  ASSERT_EQ(surface->get_no_of_boundaries(), 2) << "the third line lies 5 below the plane";
  // Checks which boundaries were kept as well as how many: the second place must hold the line
  // that reaches the plane through its matrix.
  EXPECT_EQ(surface->get_boundary(1)->get_3D_curve(0)->DE_line(), lines[1]);
}

// Two faces over one spline are read from one scan and so hold the same surface object. Moving one
// face must give it a surface of its own, and must not move that surface a second time through the
// boundary, which points to it as well.
TEST_F(Surfaces, MovingATrimmedSurfaceMovesItsSharedSurfaceOnceAndLeavesTheOtherFaceAlone) {
  const int spline = file.add("128," + bilinear, {.status = dependent});
  std::vector<int> faces;
  // Start and end coincide, so these are full circles about (0.5, 0.5), of radius 0.4 and 0.1,
  // inside the unit square of the spline.
  for (const char* circle : {"100,0,0.5,0.5,0.9,0.5,0.9,0.5", "100,0,0.5,0.5,0.6,0.5,0.6,0.5"}) {
    const int curve = file.add(circle, {.status = dependent});
    const int boundary =
        file.add("142,0," + std::to_string(spline) + ",0," + std::to_string(curve) + ",1", {.status = dependent});
    faces.push_back(file.add("144," + std::to_string(spline) + ",1,0," + std::to_string(boundary)));
  }
  ScannedFile scanned(file);
  const auto moved = scanned.read<iges_trimsurf_144>(faces[0]);
  const auto other = scanned.read<iges_trimsurf_144>(faces[1]);
  ASSERT_EQ(moved->get_surface(), other->get_surface());
  // The numbers are copied into a vector because coordinates() gives only a view, and a view would
  // follow any change made by the move.
  const std::vector<double> before(handle_cast<iges_bsplinesurf_128>(other->get_surface())->coordinates().begin(),
                                   handle_cast<iges_bsplinesurf_128>(other->get_surface())->coordinates().end());

  // A quarter turn about z that takes (x, y) to (-y, x), then a shift by (10, 20, 30). The factor
  // 2 is set apart from the rows and scales the turned point but not the shift, so (1, 0, 0) goes
  // to (10, 22, 30). Applied twice it would end at (-34, 40, 90), which the comparison below would
  // show.
  const double rows[3][4] = {{0, -1, 0, 10}, {1, 0, 0, 20}, {0, 0, 1, 30}};
  iges_xform_124 m(rows);
  m.setScale(2);
  moved->apply(m);

  const auto surface = handle_cast<iges_bsplinesurf_128>(moved->get_surface());
  ASSERT_TRUE(surface);
  EXPECT_EQ(moved->get_outer_crv()->get_surface(), moved->get_surface()) << "the boundary lies on the moved surface";
  const std::span<const double> after = surface->coordinates();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); i += 3) {
    EXPECT_DOUBLE_EQ(after[i], 10 - 2 * before[i + 1]);
    EXPECT_DOUBLE_EQ(after[i + 1], 20 + 2 * before[i]);
    EXPECT_DOUBLE_EQ(after[i + 2], 30 + 2 * before[i + 2]);
  }
  const std::span<const double> untouched = handle_cast<iges_bsplinesurf_128>(other->get_surface())->coordinates();
  EXPECT_TRUE(std::equal(untouched.begin(), untouched.end(), before.begin(), before.end()));
  // The circle starts at (0.9, 0.5, 0), which the matrix takes to (10 - 1, 20 + 1.8, 30). The
  // boundary's curve has therefore moved once too, along with the surface.
  EXPECT_EQ(placed_start(*moved->get_outer_crv()->get_3D_curve()), iges_genpoint3(9, 21.8, 30));
}

// Reads three roots and looks at the text written for them: a plane without a bound, a plane with
// a bounding circle and a matrix, and a sphere without an axis.
TEST_F(Surfaces, APlaneAndASphereAreWrittenInTheirOwnForms) {
  IgesFile planes;
  const int circle = planes.add("100,0,0,0,1,0,1,0", {.status = dependent});
  const int matrix = planes.add_translation(0, 0, 5);
  planes.add("108,0,0,1,0,0,0,0,0,2");
  planes.add("108,0,0,1,0," + std::to_string(circle) + ",0,0,0,2", {.form = 1, .xform = matrix});
  planes.add("196," + std::to_string(planes.add("116,1,2,3", {.status = dependent})) + ",4");
  // Without a size the first plane, which is free and has no bound, would be refused and nothing
  // written for it. The option has to be set before the roots are read.
  iges_options::ir_read_UnboundPlnBnd = 100;
  const std::vector<WrittenEntity> written = write_entities(read_roots(planes));

  std::vector<const WrittenEntity*> found;
  // Writing also puts out entities that these refer to, such as the circle and the centre, so only
  // the types in question are picked, in the order in which they were written.
  for (const WrittenEntity& entity : written)
    if (entity.type == 108 || entity.type == 196) found.push_back(&entity);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0]->form, 0);
  EXPECT_THAT(found[0]->record, StartsWith("108,0.,0.,1.,0.,0,"));
  // The bounded plane's matrix is in its coefficients now, and the curve has had it all along.
  EXPECT_EQ(found[1]->form, 1);
  // No matrix may remain: the plane z = 0 lifted by 5 is written as z = 5, and a matrix written
  // beside it would lift it to 10.
  EXPECT_EQ(found[1]->xform, 0);
  EXPECT_THAT(found[1]->record, StartsWith("108,0.,0.,1.,5.,"));
  EXPECT_EQ(found[2]->form, 0);
  // The record has to end right after the radius, since form 0 has no place for an axis or a
  // reference direction.
  EXPECT_THAT(found[2]->record, testing::MatchesRegex("196,[0-9]+,4\\.;"));
}

// The plane owns what it does to its curve: reading puts the plane's matrix into the plane's
// curve, and a later move acts on that curve alone. The circle that the scan holds under its own
// pointer must show neither.
TEST_F(Surfaces, APlaneTakesItsBoundingCurveAlongOnceAndItsMatrixOnlyOnce) {
  const int circle = file.add("100,0,0,0,1,0,1,0", {.status = dependent});
  const int plane = file.add("108,0,0,1,0," + std::to_string(circle) + ",0,0,0,2",
                             {.form = 1, .xform = file.add_translation(0, 0, 5)});
  ScannedFile scanned(file);
  const auto bounded = scanned.read<iges_plane_108>(plane);
  ASSERT_TRUE(bounded->is_bounded());
  // The matrix is in the curve as read, and the cached circle stays as the file has it.
  EXPECT_EQ(placed_start(*bounded->bounding_curve()), iges_genpoint3(1, 0, 5));
  EXPECT_EQ(placed_start(*ir_get_curve(circle, scanned.scan)), iges_genpoint3(1, 0, 0));

  const double rows[3][4] = {{1, 0, 0, 3}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  // The start goes from (1, 0, 5) to (4, 0, 5). If the matrix of the file were applied once more
  // at this step, z would be 10.
  bounded->apply(iges_xform_124(rows));
  EXPECT_EQ(placed_start(*bounded->bounding_curve()), iges_genpoint3(4, 0, 5));
  EXPECT_EQ(placed_start(*ir_get_curve(circle, scanned.scan)), iges_genpoint3(1, 0, 0));
}

// Does for either end what placed_start does for the start, and gives the result as a KORMPoint3D
// so that the vector arithmetic of turned can be used on it.
KORMPoint3D placed(const iges_curve& curve, bool at_end) {
  iges_genpoint3 point = at_end ? curve.getEndPoint() : curve.getStartPoint();
  if (const iges_xform_124Handle matrix = curve.get_xform()) point.apply(*matrix);
  return {point.x(), point.y(), point.z()};
}

// Where a turn by `angle` about the line from `from` to `to`, right-handed, takes `point`.
KORMPoint3D turned(const KORMPoint3D& point, const KORMPoint3D& from, const KORMPoint3D& to, double angle) {
  // The axis is brought to length 1 by its own dot product, so the two points must differ or this
  // divides by zero. The arm is taken from the start of the axis, which makes the turn work for an
  // axis that does not pass through the origin.
  const KORMPoint3D axis = (to - from) * (1 / std::sqrt((to - from) * (to - from))), arm = point - from;
  // Rodrigues' formula: the arm turned in its plane, a part across both the arm and the axis, and
  // the part along the axis that the cosine took away. For the z axis, the point (1, 0, 0) and a
  // quarter turn, the first term is 0, the second (0, 1, 0) and the third 0.
  return from + arm * std::cos(angle) + axis.VectorProduct(arm) * std::sin(angle) +
         axis * ((axis * arm) * (1 - std::cos(angle)));
}

// A mirror turns a right-handed sweep into a left-handed one, and the side on which an offset lies
// into the other side. Moving the members alone is therefore not enough, and this checks what has
// to change besides.
TEST_F(Surfaces, AMirrorGivesTheMirrorImage) {
  const int axis_line = file.add("110,0,0,0,0,0,1", {.status = dependent});
  const int rim = file.add("110,1,0,0,1,0,1", {.status = dependent});
  const int spun = file.add("120," + std::to_string(axis_line) + "," + std::to_string(rim) + ",0,1.5");
  const int spline = file.add("128," + bilinear, {.status = dependent});
  const int offset = file.add("140,0,0,1,2," + std::to_string(spline));
  ScannedFile scanned(file);
  const double rows[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, 0}};
  const iges_xform_124 mirror(rows);
  const double across[3][4] = {{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  const iges_xform_124 sideways(across);

  // A point of the sweep, seen before and after the mirror.
  const auto surface = handle_cast<iges_revsurf_120>(ir_get_surface(spun, scanned.scan));
  ASSERT_TRUE(surface);
  // Reads the axis from its start to its end, so the direction of the axis decides which way the
  // sweep turns.
  const auto sweep = [](const iges_revsurf_120& s, double angle) {
    return turned(placed(*s.get_directrix(), false), placed(*s.get_axis(), false), placed(*s.get_axis(), true), angle);
  };
  // Before the mirror this is (cos 1, sin 1, 0), about (0.54, 0.84, 0), so its image in x is
  // (-0.54, 0.84, 0). The mirrored directrix starts at (-1, 0, 0), and a turn by 1 about an axis
  // that still points up would lead to (-0.54, -0.84, 0). The angle 1.0 lies inside the swept
  // range of 0 to 1.5.
  const KORMPoint3D before = sweep(*surface, 1.0);
  iges_genpoint3 expected(before.x, before.y, before.z);
  expected.apply(sideways);
  surface->apply(sideways);
  const KORMPoint3D seen = sweep(*surface, 1.0);
  EXPECT_NEAR(seen.x, expected.x(), 1e-12);
  EXPECT_NEAR(seen.y, expected.y(), 1e-12);
  EXPECT_NEAR(seen.z, expected.z(), 1e-12);

  // The base keeps its points, and the normal of its parameters, so the offset has to count the other way.
  const auto shifted = handle_cast<iges_offsetsurf_140>(ir_get_surface(offset, scanned.scan));
  ASSERT_TRUE(shifted);
  // The base lies in z = 0, so the mirror in z leaves it where it is while the offset surface goes
  // from z = 2 to z = -2.
  shifted->apply(mirror);
  EXPECT_EQ(shifted->getOffsetDist(), -2.0);
  // The same with a doubling held in the rows.
  const double doubled_rows[3][4] = {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, -2, 0}};
  // Read again so that the count starts from the file's distance of 2. From the surface moved
  // above, whose distance is -2 already, the result would be +4 instead of -4.
  const auto doubled = scanned.read<iges_offsetsurf_140>(offset);
  doubled->apply(iges_xform_124(doubled_rows));
  EXPECT_EQ(doubled->getOffsetDist(), -4.0);
}

// u start, u end, v start, v end.
using Box = std::array<double, 4>;

// The box starts out as -1 everywhere, so that a bound which getBounds leaves unwritten shows up
// wherever the expected value is another.
Box bounds_of(const iges_surface& surface) {
  Box box{-1, -1, -1, -1};
  surface.getBounds(&box[0], &box[1], &box[2], &box[3]);
  return box;
}

// Checks each kind twice, once as read and once as copied, because a copy that drops a range or an
// option would still look valid.
TEST_F(Surfaces, EverySurfaceCopiesItselfAndReportsItsParameterBox) {
  const double turn = korm::two_pi;
  const std::string sphere = std::to_string(file.add("196," + point + ",7", {.status = dependent}));
  const std::string knots = "0,0,1,1";
  // The second member is the expected box. The swept range 0.5 to 6.28 ends at a full turn, as
  // 6.28 is only about 0.003 short of it. An offset surface takes the box of its base. The 128
  // record ends its range inside its knots, and the range counts, not the knots. The 114 record
  // follows its breakpoints with 95 empty fields and a 0, which makes the two sets of 48
  // coefficients that one patch needs.
  const std::pair<std::string, Box> cases[] = {
      {"190," + point + "," + axis, {0, 1, 0, 1}},
      {"192," + point + "," + axis + ",5", {0, 360, 0, 1}},
      {"194," + point + "," + axis + ",5,30", {0, 360, 0, 1}},
      {"196," + point + ",5", {0, turn, 0, turn}},
      {"198," + point + "," + axis + ",5,1", {0, 360, 0, 360}},
      {"118," + line + "," + other_line + ",0,0", {0, 1, 0, 1}},
      {"122," + line + ",0,0,5", {0, 1, 0, 1}},
      {"140,0,0,1,2," + sphere, {0, turn, 0, turn}},
      {"120," + axis_line + "," + line + ",0.5,6.28", {0, 1, 0.5, turn}},
      {"128,1,1,1,1,0,0,1,0,0," + knots + "," + knots + ",1,1,1,1,0,0,0,1,0,0,0,1,0,1,1,0,0.2,0.8,0.1,0.9",
       {0.2, 0.8, 0.1, 0.9}},
      {"114,3,0,1,1,2,5,-1,3" + std::string(2 * 48, ',') + "0", {2, 5, -1, 3}},
  };
  std::vector<int> pointers;
  for (const auto& [record, box] : cases) pointers.push_back(file.add(record));
  ScannedFile scanned(file);
  for (std::size_t i = 0; i < pointers.size(); ++i) {
    const iges_surfaceHandle surface = if_valid(ir_get_surface(pointers[i], scanned.scan));
    ASSERT_TRUE(surface) << cases[i].first;
    const auto copy = handle_cast<iges_surface>(surface->copy());
    // Comparing the handles makes sure that copy() gave another object and not the surface itself.
    ASSERT_TRUE(copy && copy != surface) << cases[i].first;
    EXPECT_EQ(copy->entity_id(), surface->entity_id());
    EXPECT_TRUE(copy->checkValidity()) << cases[i].first;
    for (const iges_surface* each : {surface.get(), copy.get()})
      for (int end = 0; end < 4; ++end) EXPECT_DOUBLE_EQ(bounds_of(*each)[end], cases[i].second[end]) << cases[i].first;
  }
}

// With a reference direction these have parameters of their own, in which a file's curves on them run: angles in
// degrees, a cylinder's or cone's angle first, and a sphere's latitude from pole to pole. Without one, only a sphere
// keeps the framework's.
TEST_F(Surfaces, AParametrisedSurfaceIsBoundedInTheParametersOfAFilesCurvesOnIt) {
  // Lies across the axis (0, 0, 1), so it can be taken as the reference direction as it stands.
  const std::string across = std::to_string(file.add("123,1,0,0", {.status = dependent}));
  const std::pair<std::string, Box> cases[] = {
      {"192," + point + "," + axis + ",5," + across, {0, 360, 0, 1}},
      {"194," + point + "," + axis + ",5,30," + across, {0, 360, 0, 1}},
      {"196," + point + ",5," + axis + "," + across, {0, 360, -90, 90}},
      {"198," + point + "," + axis + ",5,1," + across, {0, 360, 0, 360}},
  };
  std::vector<int> pointers;
  // The form is what makes the reader look at the last pointer; in form 0 the same record would
  // have no reference direction.
  for (const auto& [record, box] : cases) pointers.push_back(file.add(record, {.form = 1}));
  ScannedFile scanned(file);
  for (std::size_t i = 0; i < pointers.size(); ++i) {
    const iges_surfaceHandle surface = if_valid(ir_get_surface(pointers[i], scanned.scan));
    ASSERT_TRUE(surface) << cases[i].first;
    EXPECT_EQ(bounds_of(*surface), cases[i].second) << cases[i].first;
  }
}

// A copy is a new entity that refers to the same members, so the handles inside are compared for
// identity, not for equal values. A later move must then take a member of its own before it
// changes anything.
TEST_F(Surfaces, CopiesOfBoundedAndTrimmedSurfacesShareTheirSurfaceAndCurves) {
  const std::string spline = std::to_string(file.add("128," + bilinear, {.status = dependent}));
  const std::string circle = std::to_string(file.add("100,0,0.5,0.5,0.9,0.5,0.9,0.5", {.status = dependent}));
  const std::string hole = std::to_string(file.add("100,0,0.5,0.5,0.6,0.5,0.6,0.5", {.status = dependent}));
  // Type 1 and preference 2, with one model curve in orientation 2 and two parameter curves for
  // it. The record after it is of type 0 and yet lists a parameter curve: its count is kept, but
  // the curve is not handed out.
  const std::string with_images = std::to_string(
      file.add("141,1,2," + spline + ",1," + line + ",2,2," + circle + "," + hole, {.status = dependent}));
  const std::string without_images =
      std::to_string(file.add("141,0,1," + spline + ",1," + line + ",1,1," + circle, {.status = dependent}));
  const int bounded = file.add("143,1," + spline + ",2," + with_images + "," + without_images);
  // Gives only the parameter curve, with 0 for the one in model space, so the copied boundary has
  // just this one to share.
  const std::string outer = std::to_string(file.add("142,0," + spline + "," + circle + ",0,1", {.status = dependent}));
  const int trimmed = file.add("144," + spline + ",1,0," + outer);
  ScannedFile scanned(file);

  const auto surface = scanned.read<iges_bddsurf_143>(bounded);
  ASSERT_EQ(surface->get_no_of_boundaries(), 2);
  // A reference into the boundary that the surface holds, so the surface has to stay alive as long
  // as it is used.
  const iges_boundary_141& first = *surface->get_boundary(0);
  EXPECT_EQ(first.get_curve_preference(), 2);
  // Orientation 1 in the file is true and 2 is false.
  EXPECT_FALSE(first.get_3D_curve_orientation(0));
  ASSERT_EQ(first.get_no_2D_curves(0), 2);
  EXPECT_EQ(first.get_2D_curve(0, 1)->DE_line(), std::stoi(hole));
  const iges_boundary_141& second = *surface->get_boundary(1);
  EXPECT_EQ(second.get_no_2D_curves(0), 1);
  EXPECT_FALSE(second.get_2D_curve(0, 0)) << "a boundary of type 0 has no parameter curves to give";

  const auto surface_copy = handle_cast<iges_bddsurf_143>(surface->copy());
  const auto boundary_copy = handle_cast<iges_boundary_141>(first.copy());
  const auto trimmed_surface = scanned.read<iges_trimsurf_144>(trimmed);
  const auto trimmed_copy = handle_cast<iges_trimsurf_144>(trimmed_surface->copy());
  const auto curve_copy = handle_cast<iges_crvparsurf_142>(trimmed_surface->get_outer_crv()->copy());
  ASSERT_TRUE(surface_copy && boundary_copy && trimmed_copy && curve_copy);
  EXPECT_EQ(surface_copy->get_surface(), surface->get_surface());
  EXPECT_EQ(surface_copy->get_boundary(1), surface->get_boundary(1));
  EXPECT_EQ(boundary_copy->get_2D_curve(0, 1), first.get_2D_curve(0, 1));
  EXPECT_EQ(trimmed_copy->get_surface(), trimmed_surface->get_surface());
  EXPECT_EQ(trimmed_copy->get_outer_crv(), trimmed_surface->get_outer_crv());
  EXPECT_EQ(curve_copy->get_2D_curve(), trimmed_surface->get_outer_crv()->get_2D_curve());
  EXPECT_EQ(curve_copy->getPreference(), 1);
  for (const iges_entity* copy : {static_cast<iges_entity*>(surface_copy), static_cast<iges_entity*>(trimmed_copy)})
    EXPECT_TRUE(copy->checkValidity());

  // A record of a boundary moves its curve in model space, and no other holder's.
  const iges_141_dataHandle record = first.curves()[0];
  // Copying the record leaves both copies holding the same curve. Its apply must therefore move a
  // curve of its own: the start goes from (0, 0, 0) to (0, 0, 4) here, while the record inside the
  // boundary still finds it at the origin.
  iges_141_data moved(*record);
  const double rows[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 4}};
  moved.apply(iges_xform_124(rows));
  EXPECT_EQ(placed_start(*moved.model_curve), iges_genpoint3(0, 0, 4));
  EXPECT_EQ(placed_start(*record->model_curve), iges_genpoint3(0, 0, 0));
}

// A trimmed surface that names no outer boundary and one inner one can mean a hole in the whole
// surface or a face bounded by that curve. The first needs both N1 = 0 and a surface with an edge
// of its own to serve as the outer boundary; otherwise the inner boundary is promoted.
TEST_F(Surfaces, ALoneInnerBoundaryIsTheOuterOneOnlyWhereTheFileSaysSoOrTheSurfaceHasNoDomainToBeIt) {
  const auto add = [&](const std::string& record) { return std::to_string(file.add(record, {.status = dependent})); };
  const std::string spline = add("128," + bilinear), flat = add("190," + point + "," + axis);
  // An offset surface has a domain exactly where its base has one: the one over the spline does,
  // the one over the flat plane does not.
  const struct {
    std::string surface;
    bool has_domain;
  } surfaces[] = {
      {spline, true},
      {add("196," + point + ",5"), true},
      {add("198," + point + "," + axis + ",5,1"), true},
      {add("140,0,0,1,1," + spline), true},
      {add("108,0,0,1,0,0,0,0,0,0"), false},
      {flat, false},
      {add("192," + point + "," + axis + ",5"), false},
      {add("194," + point + "," + axis + ",5,30"), false},
      {add("140,0,0,1,1," + flat), false},
  };
  const std::string circle = add("100,0,0.5,0.5,0.9,0.5,0.9,0.5");
  std::vector<std::array<int, 2>> trimmed;  // with N1 = 0, and N1 = 1
  for (const auto& [surface, has_domain] : surfaces) {
    // Both faces name the same hole and give 0 for the outer boundary. They differ only in N1, the
    // number after the surface pointer.
    const std::string hole = add("142,0," + surface + ",0," + circle + ",2");
    trimmed.push_back({file.add("144," + surface + ",0,1,0," + hole), file.add("144," + surface + ",1,1,0," + hole)});
  }
  ScannedFile scanned(file);
  for (std::size_t i = 0; i < std::size(surfaces); ++i) {
    for (const int n1 : {0, 1}) {
      const auto face = scanned.read<iges_trimsurf_144>(trimmed[i][n1]);
      // With N1 = 1 the file says that there is an outer boundary without pointing to it, so the
      // lone inner one takes its place even on a spline.
      const bool is_hole = n1 == 0 && surfaces[i].has_domain;
      SCOPED_TRACE(testing::Message() << "surface " << surfaces[i].surface << ", N1 " << n1);
      EXPECT_EQ(bool(face->get_outer_crv()), !is_hole);
      EXPECT_EQ(face->get_n_inner_crvs(), is_hole ? 1 : 0);
    }
  }
}

// What a boundary lists has to be skipped whole: a model curve that is dropped takes its count and
// its parameter curves with it, or the reader would take one of them for the next model curve.
TEST_F(Surfaces, ABoundaryDropsItsDegenerateCurvesAndStillFindsTheNextOne) {
  const std::string spline = std::to_string(file.add("128," + bilinear, {.status = dependent}));
  const std::string circle = std::to_string(file.add("100,0,0.5,0.5,0.9,0.5,0.9,0.5", {.status = dependent}));
  const std::string hole = std::to_string(file.add("100,0,0.5,0.5,0.6,0.5,0.6,0.5", {.status = dependent}));
  // A line of the parameter plane that is a point, and one in model space that is shorter than 1e-6.
  const std::string dot = std::to_string(file.add("110,0.5,0.5,0,0.5,0.5,0", {.status = dependent}));
  const std::string speck = std::to_string(file.add("110,0,0,0,0,0,0.0000005", {.status = dependent}));
  // Three model curves. The first has three parameter curves and loses the dot, which leaves two.
  // The speck goes together with the circle listed for it. The third is then found at index 1, in
  // orientation 2 and without parameter curves.
  const std::string kept =
      std::to_string(file.add("141,1,0," + spline + ",3," + line + ",1,3," + dot + "," + circle + "," + hole + "," +
                                  speck + ",1,1," + circle + "," + other_line + ",2,0",
                              {.status = dependent}));
  // Its only curve is the speck, so nothing is left of it and the face must do without the whole
  // boundary.
  const std::string empty =
      std::to_string(file.add("141,1,0," + spline + ",1," + speck + ",1,0", {.status = dependent}));
  const int bounded = file.add("143,1," + spline + ",3," + kept + ",0," + empty);
  ScannedFile scanned(file);
  const auto surface = scanned.read<iges_bddsurf_143>(bounded);
  ASSERT_TRUE(surface->checkValidity()) << "also when it keeps few boundaries";
  ASSERT_EQ(surface->get_no_of_boundaries(), 1) << "the pointer 0 and the boundary without curves are left out";
  const iges_boundary_141& boundary = *surface->get_boundary(0);
  ASSERT_EQ(boundary.get_no_of_curves(), 2);
  EXPECT_EQ(boundary.get_no_2D_curves(0), 2);
  EXPECT_EQ(boundary.get_2D_curve(0, 0)->DE_line(), std::stoi(circle));
  EXPECT_EQ(boundary.get_3D_curve(1)->DE_line(), std::stoi(other_line));
  EXPECT_FALSE(boundary.get_3D_curve_orientation(1));
}

// Each listing would be built into a loop or a coedge of its own, as often as the list repeats it.
TEST_F(Surfaces, ABoundaryOrCurveThatItsFaceOrBoundaryListsAgainIsLeftOutWithALine) {
  const std::string spline = std::to_string(file.add("128," + bilinear, {.status = dependent}));
  const std::string circle = std::to_string(file.add("100,0,0.5,0.5,0.9,0.5,0.9,0.5", {.status = dependent}));
  const std::string hole = std::to_string(file.add("100,0,0.5,0.5,0.6,0.5,0.6,0.5", {.status = dependent}));
  const auto on_spline = [&](const std::string& curve) {
    return std::to_string(file.add("142,0," + spline + ",0," + curve + ",2", {.status = dependent}));
  };
  const std::string outer = on_spline(circle), inner = on_spline(hole);
  // The outer boundary, then four inner ones: the inner one, the outer one again, and the inner
  // one twice more. Only the first listing of each counts, which leaves one outer and one inner
  // boundary.
  const int trimmed =
      file.add("144," + spline + ",1,4," + outer + "," + inner + "," + outer + "," + inner + "," + inner);
  // A seam is met once each way and stays; the curve met again the same way goes.
  const std::string seamed = std::to_string(
      file.add("141,0,0," + spline + ",4," + line + ",1,0," + other_line + ",1,0," + line + ",2,0," + line + ",1,0",
               {.status = dependent}));
  const int bounded = file.add("143,1," + spline + ",3," + seamed + "," + seamed + "," + seamed);
  ScannedFile scanned(file);
  // Has to exist before the surfaces are read, since the lines are logged during the read.
  const CapturedLog log;

  const auto trimmed_surface = scanned.read<iges_trimsurf_144>(trimmed);
  EXPECT_EQ(trimmed_surface->get_outer_crv()->DE_line(), std::stoi(outer));
  ASSERT_EQ(trimmed_surface->get_n_inner_crvs(), 1);
  EXPECT_EQ(trimmed_surface->get_inner_crv(0)->DE_line(), std::stoi(inner));
  const auto bounded_surface = scanned.read<iges_bddsurf_143>(bounded);
  ASSERT_EQ(bounded_surface->get_no_of_boundaries(), 1);
  const iges_boundary_141& boundary = *bounded_surface->get_boundary(0);
  // Of the four listings line, other_line, line reversed, line, the last repeats the first and
  // goes. The reversed one at index 2 stays, because the pair of curve and orientation is what
  // counts as the same.
  ASSERT_EQ(boundary.get_no_of_curves(), 3);
  EXPECT_EQ(boundary.get_3D_curve(2)->DE_line(), std::stoi(line));
  EXPECT_FALSE(boundary.get_3D_curve_orientation(2));
  // The line break at the end of the expected text closes the number, so that a pointer such as 1
  // is not found inside 13.
  for (const auto& [what, de] : {std::pair{"boundary that its face", outer},
                                 {"boundary that its face", inner},
                                 {"boundary that its face", seamed},
                                 {"curve that its boundary", line}})
    EXPECT_THAT(log.text, HasSubstr(std::string("Ignoring a ") + what + " lists again. DE: " + de + '\n'));
}

// A flat square patch of the given degree over the unit square, and the sides of a polygon inside it, in model space
// and in the patch's parameters alike.
int add_patch(IgesFile& file, int degree) {
  // Both upper indices equal the degree, so the patch has a single span each way and (degree + 1)
  // squared points. The degree must be at least 1, as the points are spaced by dividing by it.
  std::string record = "128," + std::to_string(degree) + "," + std::to_string(degree) + "," + std::to_string(degree) +
                       "," + std::to_string(degree) + ",0,0,1,0,0";
  // Each direction has 2 (degree + 1) knots, the first half 0 and the second half 1: for degree 1
  // that is 0,0,1,1.
  for (int direction = 0; direction < 2; ++direction)
    for (int i = 0; i < 2 * (degree + 1); ++i) record += i <= degree ? ",0" : ",1";
  for (int i = 0; i < (degree + 1) * (degree + 1); ++i) record += ",1";
  // The points are evenly spaced, with u running fastest as the file wants it. With equal weights
  // this makes the patch map (u, v) to (u, v, 0) at any degree, up to the six decimals that
  // to_string writes. A higher degree thus costs more to evaluate without changing the shape.
  for (int j = 0; j <= degree; ++j)
    for (int i = 0; i <= degree; ++i)
      record += "," + std::to_string(double(i) / degree) + "," + std::to_string(double(j) / degree) + ",0";
  return file.add(record + ",0,1,0,1", {.status = dependent});
}

// The corners lie on a circle of radius 0.4 about (0.5, 0.5), between 0.1 and 0.9, so the polygon
// stays clear of the edges of the patch. Each side ends at the angle where the next one starts,
// computed by the same expression, so they join exactly; the last meets the first to within
// rounding.
int add_polygon(IgesFile& file, int sides) {
  std::string members;
  for (int i = 0; i < sides; ++i) {
    const double a = 2 * M_PI * i / sides, b = 2 * M_PI * (i + 1) / sides;
    members += "," + std::to_string(file.add(110,
                                             {0.5 + 0.4 * std::cos(a), 0.5 + 0.4 * std::sin(a), 0,
                                              0.5 + 0.4 * std::cos(b), 0.5 + 0.4 * std::sin(b), 0},
                                             {.status = dependent}));
  }
  return file.add("102," + std::to_string(sides) + members, {.status = dependent});
}

// One case for faces_built. The number of sides gives the coedges that a face costs, and the
// degree gives the price of an evaluation. Without curves in model space each side has to be
// fitted on the surface.
struct SharedBoundary {
  int faces;      // that share it
  int sides;      // of the polygon
  int degree;     // of the surface
  bool in_model;  // whether the boundary gives its curves in model space too
};

// How many of the faces that share one boundary the file builds, and what it logs.
std::pair<int, std::string> faces_built(const SharedBoundary& row) {
  // A file of its own, not the fixture's: the expected bounds count every entity, and the
  // fixture's points and lines would raise them.
  IgesFile file;
  const std::string surface = std::to_string(add_patch(file, row.degree));
  const std::string polygon = std::to_string(add_polygon(file, row.sides));
  // The polygon can serve as both curves because the patch maps parameters to the same
  // coordinates. A pointer of 0 leaves the boundary with its parameter curve alone.
  const int boundary =
      file.add("142,0," + surface + "," + polygon + "," + (row.in_model ? polygon : "0") + ",2", {.status = dependent});
  std::vector<int> faces;
  for (int i = 0; i < row.faces; ++i) faces.push_back(file.add("144," + surface + ",1,0," + std::to_string(boundary)));
  ScannedFile scanned(file);
  const CapturedLog log;
  int built = 0;
  // Each face is read in turn from the same scan, so what the earlier ones used up counts against
  // the later ones; a valid face adds 1.
  for (const int face : faces) built += scanned.read<iges_trimsurf_144>(face)->checkValidity();
  return {built, log.text};
}

// Each face builds the boundary that it shares with the others: the file's bound caps the coedges of all but the
// first, which builds what the file holds. The file holds the faces, the sides, their composite, the boundary and the
// surface.
TEST_F(Surfaces, FacesThatShareABoundaryBuildNoMoreCoedgesThanTheFileAllows) {
  // One number of faces that stays within the bound and one that passes it. At 64 coedges for each
  // entity, 10 faces allow 64 * 113 / 100 = 72 repeats and all are built; 400 faces allow 64 * 503
  // / 100 = 321, so 322 are built.
  for (const int faces : {10, 400}) {
    SCOPED_TRACE(faces);
    const SharedBoundary row{faces, 100, 1, true};
    const auto [built, log] = faces_built(row);
    const auto bound = limits::coedges_per_entity * (faces + row.sides + 3);
    // The 1 is the first face, which is not counted against the bound; the division gives how many
    // whole repeats fit into it.
    EXPECT_EQ(built, std::min<std::int64_t>(faces, 1 + bound / row.sides));
    // The message must appear exactly when a face is left out.
    EXPECT_EQ(built < faces, log.find(" coedges for each entity. DE: ") != std::string::npos);
  }
}

// Copious data taken apart into lines builds a coedge for each of its points, which the file holds: the first face that
// builds it is kept however many there are, and only the faces that build it again are bounded. The file holds the
// surface, the points, and a boundary and a face for each face.
TEST_F(Surfaces, FacesBoundedByCopiousDataTakenApartAreBoundedOnlyForBuildingItAgain) {
  // Makes the reader take copious data apart into lines, and so has to be set before any face is
  // read.
  iges_options::ir_copious_to_many = 1;
  constexpr int points = 500;
  std::string circle = "106,2," + std::to_string(points);
  // Dividing by one less than the number of points brings the last point back onto the first, so
  // the curve is closed.
  for (int i = 0; i < points; ++i) {
    const double a = 2 * M_PI * i / (points - 1);
    circle += "," + std::to_string(0.5 + 0.4 * std::cos(a)) + "," + std::to_string(0.5 + 0.4 * std::sin(a)) + ",0";
  }
  for (const bool is_bounded : {false, true})
    for (const int faces : {1, 40}) {
      SCOPED_TRACE(testing::Message() << faces << (is_bounded ? " bounded" : " trimmed") << " surfaces");
      IgesFile file;
      const std::string surface = std::to_string(add_patch(file, 1));
      const std::string curve = std::to_string(file.add(circle, {.form = 12, .status = dependent}));
      std::vector<int> read;
      // Each face gets a boundary of its own here, and it is the curve under them that is shared,
      // so the repeats cannot be told by the boundary's pointer.
      for (int i = 0; i < faces; ++i) {
        const int boundary =
            is_bounded ? file.add("141,1,2," + surface + ",1," + curve + ",1,1," + curve, {.status = dependent})
                       : file.add("142,0," + surface + "," + curve + "," + curve + ",2", {.status = dependent});
        read.push_back(file.add((is_bounded ? "143,1," : "144,") + surface + (is_bounded ? ",1," : ",1,0,") +
                                std::to_string(boundary)));
      }
      ScannedFile scanned(file);
      const CapturedLog log;
      int built = 0;
      for (const int face : read) built += ir_get_entity(face, scanned.scan)->checkValidity();
      // Asks the composite that the curve became for its number of members rather than assuming it
      // from the number of points.
      const int per_face = handle_cast<iges_compcur_102>(ir_get_curve(std::stoi(curve), scanned.scan))->count();
      EXPECT_GT(per_face, limits::coedges_per_entity * 4) << "more than the bound of a file of one face";
      // Twice the faces, for a face and its boundary each, plus the surface and the curve. With
      // one face that is 4 entities, whose bound lies below what the face needs, and yet it is
      // built. At 64 for each entity and 499 lines a face, 40 faces allow 5248 / 499 = 10 repeats,
      // so 11 are built.
      const std::int64_t bound = limits::coedges_per_entity * (2 * faces + 2);
      EXPECT_EQ(built, std::min<std::int64_t>(faces, 1 + bound / per_face));
      EXPECT_EQ(built < faces, log.text.find(" coedges for each entity. DE: ") != std::string::npos);
    }
}

// Each definition that lists a face builds it again: the file's bound caps the coedges of all but the first. The file
// holds the definitions, the face, the sides, their composite, the boundary and the surface.
TEST_F(Surfaces, DefinitionsThatListOneFaceOverAndOverBuildNoMoreCoedgesThanTheFileAllows) {
  // The face is dependent and there is only one of it; what is repeated is its listing in
  // definition after definition.
  constexpr int sides = 100;
  for (const int definitions : {20, 300}) {
    SCOPED_TRACE(definitions);
    IgesFile file;
    const std::string surface = std::to_string(add_patch(file, 1));
    const std::string polygon = std::to_string(add_polygon(file, sides));
    const std::string boundary =
        std::to_string(file.add("142,0," + surface + "," + polygon + "," + polygon + ",2", {.status = dependent}));
    const int face = file.add("144," + surface + ",1,0," + boundary, {.status = dependent});
    std::vector<int> listing;
    for (int i = 0; i < definitions; ++i) listing.push_back(file.add("308,0,1HD,1," + std::to_string(face)));
    ScannedFile scanned(file);
    const CapturedLog log;
    int built = 0;
    // A definition has one member, so its count is 1 if the face was kept and 0 if it was left
    // out. The sum is the number of times the face was built.
    for (const int de : listing) built += handle_cast<iges_subfigdef_308>(ir_get_entity(de, scanned.scan))->count();
    // The 4 are the face, the composite, the boundary and the surface. At 64 for each entity, 20
    // definitions pass whole, while 300 allow 64 * 404 / 100 = 258 repeats and so keep 259.
    const std::int64_t bound = limits::coedges_per_entity * (definitions + sides + 4);
    EXPECT_EQ(built, std::min<std::int64_t>(definitions, 1 + bound / sides));
    // The line names the face that is left out and not the definition that lists it.
    EXPECT_EQ(built < definitions, log.text.find("Ignoring a member that takes the file past 64 coedges for each "
                                                 "entity. DE: " +
                                                 std::to_string(face)) != std::string::npos);
  }
}

// An edge given only in parameter space has its image in model space fitted on the surface: the file's bound caps the
// evaluations of a surface of a high degree that many faces ask for, and leaves those of a cheap surface alone.
TEST_F(Surfaces, FacesOnACostlySurfaceAskForNoMoreEvaluationsThanTheFileAllows) {
  // The second row is the costly one. The others each change one thing about it: fewer faces,
  // curves given in model space so that nothing is fitted, or degree 1, where an evaluation costs
  // 4 units instead of 256.
  const SharedBoundary rows[] = {
      {100, 4, 15, false}, {2'000, 4, 15, false}, {2'000, 4, 15, true}, {2'000, 4, 1, false}};
  for (const SharedBoundary& row : rows) {
    SCOPED_TRACE(testing::Message() << row.faces << " faces of degree " << row.degree << ", in model space "
                                    << row.in_model);
    const auto [built, log] = faces_built(row);
    // The cost is the samples for each side times the number of points that one evaluation weighs,
    // (degree + 1) squared. With curves in model space it is 0, a case the expectation below has
    // to keep away from the division.
    const std::int64_t per_face =
        row.in_model ? 0 : row.sides * limits::fit_samples * (row.degree + 1) * (row.degree + 1);
    // A fixed allowance plus a share for each entity. Unlike the bound on coedges it makes no
    // exception for the first face, so no 1 is added to the quotient.
    const std::int64_t bound = limits::evaluations_read + limits::evaluations_per_entity * (row.faces + row.sides + 3);
    EXPECT_EQ(built, per_face == 0 ? row.faces : std::min<std::int64_t>(row.faces, bound / per_face));
    EXPECT_EQ(built < row.faces,
              log.find(" whose surface the file would evaluate too often. DE: ") != std::string::npos);
  }
}

// A curve on a surface that bounds nothing and gives only its parameter-space curve becomes a wire along the image of
// that curve, fitted on the surface as a face's edge would be: the same bound caps those curves.
TEST_F(Surfaces, FreeCurvesOnACostlySurfaceAskForNoMoreEvaluationsThanTheFileAllows) {
  // Same costly patch as for the faces, but the curves hang on no face.
  constexpr int degree = 15, sides = 4;
  for (const int curves : {100, 2'000}) {
    SCOPED_TRACE(curves);
    IgesFile own;
    const std::string surface = std::to_string(add_patch(own, degree));
    const std::string polygon = std::to_string(add_polygon(own, sides));
    // Added without a status, so they are independent and come back as roots. The sides, their
    // composite and the surface are dependent, which lets the number of roots stand for the number
    // of curves kept.
    for (int i = 0; i < curves; ++i) own.add("142,0," + surface + "," + polygon + ",0,1");
    const CapturedLog log;
    const int read = static_cast<int>(read_roots(own).count());
    const std::int64_t per_curve = sides * limits::fit_samples * (degree + 1) * (degree + 1);
    // Besides the curves and the sides, the file holds only the composite and the surface.
    const std::int64_t bound = limits::evaluations_read + limits::evaluations_per_entity * (curves + sides + 2);
    EXPECT_EQ(read, std::min<std::int64_t>(curves, bound / per_curve));
    EXPECT_EQ(read < curves, log.text.find("Ignoring a curve whose surface the file would evaluate too often. DE: ") !=
                                 std::string::npos);
  }
}

// Covers two matters on the same records: when the last pointer is read as a reference direction,
// and what a matrix with a scale does to lengths, angles and directions.
TEST_F(Surfaces, AnAnalyticSurfaceReadsItsReferenceDirectionInForm1OnlyAndScalesItsLengthsButNotItsDirections) {
  const std::string across = std::to_string(file.add("123,1,0,0", {.status = dependent}));
  const std::string cylinder = "192," + point + "," + axis + ",5," + across;
  // One text under three forms. Only form 1 gives the surface a reference direction; form 2 is
  // kept as it was read but is treated like form 0 in this.
  const int forms[] = {file.add(cylinder), file.add(cylinder, {.form = 1}), file.add(cylinder, {.form = 2})};
  const int cone = file.add("194," + point + "," + axis + ",5,30," + across, {.form = 1});
  const int torus = file.add("198," + point + "," + axis + ",5,1");
  ScannedFile scanned(file);
  for (const int de : forms) {
    const auto surface = scanned.read<iges_cylsurf_192>(de);
    ASSERT_TRUE(surface->checkValidity());
    EXPECT_EQ(bool(surface->get_refdir()), de == forms[1]) << surface->form();
  }
  EXPECT_EQ(scanned.read<iges_cylsurf_192>(forms[2])->form(), 2) << "kept as read";

  // A doubling in the matrix's scale, or held in its rows as a file holds it.
  const double rows[3][4] = {{0, -1, 0, 7}, {1, 0, 0, 0}, {0, 0, 1, 0}};
  const double doubled_rows[3][4] = {{0, -2, 0, 7}, {2, 0, 0, 0}, {0, 0, 2, 0}};
  // Two matrices for the same map: a quarter turn about z, a doubling, and a shift by 7 in x. One
  // holds the 2 in its scale and the other in its rows, so a surface that asked only getScale()
  // would miss the second.
  iges_xform_124 turn(rows);
  turn.setScale(2);
  iges_xform_124 doubled_turn(doubled_rows);
  for (const iges_xform_124* m : {&turn, &doubled_turn}) {
    SCOPED_TRACE(m->getScale());
    // Read anew in each pass because apply changes the surface: the second matrix has to meet the
    // radius 5 again, not the 10 left by the first.
    const auto turned_cone = scanned.read<iges_conesurf_194>(cone);
    const auto turned_torus = scanned.read<iges_torsurf_198>(torus);
    turned_cone->apply(*m);
    turned_torus->apply(*m);
    EXPECT_EQ(turned_cone->get_radius(), 10);
    EXPECT_EQ(turned_cone->get_angle(), 30) << "an angle is no length";
    EXPECT_EQ(std::tuple(turned_torus->get_maj_rad(), turned_torus->get_min_rad()), std::tuple(10.0, 2.0));
    // The direction (1, 0, 0) turns into (0, 1, 0). Had the doubling gone into it as well, it
    // would be (0, 2, 0).
    EXPECT_EQ(turned_cone->get_refdir()->getDirection(), iges_genpoint3(0, 1, 0)) << "turned, and of the same length";
    EXPECT_EQ(turned_torus->get_axis()->getDirection(), iges_genpoint3(0, 0, 1));
    EXPECT_EQ(turned_cone->get_location()->getPoint(), iges_genpoint3(7, 0, 0));
    EXPECT_FALSE(turned_torus->get_refdir()) << "form 0";
  }
  // A matrix that flattens space leaves no direction without a value.
  const double flat_rows[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}};
  const auto flattened = scanned.read<iges_torsurf_198>(torus);
  // The axis (0, 0, 1) becomes (0, 0, 0) under these rows, and bringing that to length 1 would
  // divide zero by zero and leave NaN in each coordinate.
  flattened->apply(iges_xform_124(flat_rows));
  const iges_genpoint3 flat_axis = flattened->get_axis()->getDirection();
  EXPECT_FALSE(std::isnan(flat_axis.x()) || std::isnan(flat_axis.y()) || std::isnan(flat_axis.z()));
}

// If the text ran on across the line end, the 1 before it and the 0.25 after it would make one
// field and the record would be a number short. Only a split at that place gives both ranges their
// ends.
TEST_F(Surfaces, ASplineSurfaceWhoseLineEndStandsForADelimiterIsReadAgainSplitThere) {
  // The bilinear net with the range 0 to 1 in u and 0.25 to 0.75 in v; no comma before the last line.
  const int spline = file.add("128,1,1,1,1,0,0,1,0,0,0,0,1,1,0,0,1,1,1,1,1,1,0,0,0,1,0,0,0,1,0,1,1,0,0,1\n0.25,0.75");
  ScannedFile scanned(file);
  const auto surface = scanned.read<iges_bsplinesurf_128>(spline);
  ASSERT_TRUE(surface->checkValidity());
  EXPECT_EQ(bounds_of(*surface), (Box{0, 1, 0.25, 0.75}));
}

// The file and the surface order the net differently. The point i in u and j in v is at place i +
// 3 j in the file but at 2 i + j in the surface: for i = 1 and j = 1 that is x = 11 with weight 5,
// moved from place 4 to place 3. The weights have to move together with the points.
TEST_F(Surfaces, ASplineSurfaceHoldsItsNetWithVRunningFastest) {
  // Three points in u, two in v; the file lists them with u running fastest, at x = 10 j + i.
  const int net =
      file.add("128,2,1,1,1,0,0,0,0,0,0,0,0.5,1,1,0,0,1,1,1,2,3,4,5,6,0,0,0,1,0,0,2,0,0,10,1,0,11,1,0,12,1,0,0,1,0,1");
  ScannedFile scanned(file);
  const auto surface = scanned.read<iges_bsplinesurf_128>(net);
  ASSERT_TRUE(surface->checkValidity());
  const std::vector<iges_genpoint3> points = surface->getCtrlPoint();
  const std::vector<double> weights = surface->getWeights();
  ASSERT_EQ(points.size(), 6u);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 2; ++j) {
      EXPECT_EQ(points[2 * i + j].x(), 10 * j + i) << i << j;
      EXPECT_EQ(weights[2 * i + j], 1 + i + 3 * j) << i << j;
    }
  }

  // What the getters give builds the same surface again.
  const iges_bsplinesurf_128 rebuilt(
      surface->getIndexU(), surface->getIndexV(), surface->getDegreeU(), surface->getDegreeV(), surface->isClosedU(),
      surface->isClosedV(), surface->isRational(), surface->isPeriodicU(), surface->isPeriodicV(),
      surface->getUknotVec(), surface->getVknotVec(), surface->getWeightVec(), surface->getControlPtVec(), nullptr);
  ASSERT_TRUE(rebuilt.checkValidity());
  const std::span<const double> original = surface->coordinates(), copied = rebuilt.coordinates();
  EXPECT_TRUE(std::equal(original.begin(), original.end(), copied.begin(), copied.end()));
  EXPECT_FALSE(iges_bsplinesurf_128(3, 2, 1, 1, 0, 0, 0, 0, 0, surface->getUknotVec(), surface->getVknotVec(),
                                    surface->getWeightVec(), KORMDynamicArray<iges_genpoint3Handle>(), nullptr)
                   .checkValidity())
      << "no points for the weights";
}

// A parametric spline surface over M x N patches, each set x = s + 10 k, y = t, z = 0 in its local parameters.
std::string parametric_patches(int m, int n) {
  // Two rows of three patches, for example, need 2 * (3 + 1) = 8 sets of 48 coefficients, since
  // each row carries one set more than it has patches.
  std::string record = "114,3,0," + std::to_string(m) + "," + std::to_string(n);
  // The breakpoints are 2 apart in s and 3 apart in t, so that mixing up the directions shows in
  // the numbers.
  for (int i = 0; i <= m; ++i) record += "," + std::to_string(2 * i);
  for (int j = 0; j <= n; ++j) record += "," + std::to_string(3 * j);
  for (int i = 0; i < m; ++i) {
    for (int j = 0; j <= n; ++j) {  // the last set of a row is never read
      // Numbers the patches along t first. In the set at the end of a row, k is already the number
      // of the next row's first patch, which does no harm as that set is skipped.
      const int k = n * i + j;
      // A set is 16 coefficients each for x, y and z. Within the 16 the power of s runs fastest,
      // so place 1 is s and place 4 is t.
      for (int place = 0; place < 48; ++place) {
        double value = 0;
        if (place == 0) value = 10 * k;
        if (place == 1) value = 1;       // s in x
        if (place == 16 + 4) value = 1;  // t in y
        record += "," + std::to_string(value);
      }
    }
  }
  return record;
}

// Follows one patch, the second in s and third in t, through its number, its parameters and its
// coefficients, and then again after the two directions have changed places.
TEST_F(Surfaces, AParametricSplineSurfaceNumbersItsPatchesRowByRowAndTurnsOver) {
  const int grid = file.add(parametric_patches(2, 3));
  ScannedFile scanned(file);
  const auto surface = scanned.read<iges_parsplsurf_114>(grid);
  ASSERT_TRUE(surface->checkValidity());
  int m = 0, n = 0;
  surface->get_nseg(m, n);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(n, 3);
  // 3 * 1 + 2 = 5: the row times the number of patches in t, plus the place in the row. The patch
  // starts at s = 2 * 1 and t = 3 * 2.
  const int patch = surface->patch_id(1, 2);
  EXPECT_EQ(patch, 5);
  EXPECT_EQ(surface->start_par_s(patch), 2);
  EXPECT_EQ(surface->start_par_t(patch), 6);
  // The arguments with decimals select the overload that looks up parameters: 3.5 lies between 2
  // and 4, and 6.5 between 6 and 9. Outside the grid the answer is -1.
  EXPECT_EQ(surface->patch_id(3.5, 6.5), patch);
  EXPECT_EQ(surface->patch_id(-1.0, 0.0), -1);
  double s = 0, t = 0, local_s = 0, local_t = 0;
  // Local parameters run from 0 to 1 over the patch, so s = 2 + 0.25 * 2 and t = 6 + 0.5 * 3.
  surface->get_glob_param(patch, 0.25, 0.5, s, t);
  EXPECT_DOUBLE_EQ(s, 2.5);
  EXPECT_DOUBLE_EQ(t, 7.5);
  surface->get_loc_param(patch, s, t, local_s, local_t);
  EXPECT_DOUBLE_EQ(local_s, 0.25);
  EXPECT_DOUBLE_EQ(local_t, 0.5);
  // Normalised to the patch: the width of 2 in s and of 3 in t.
  EXPECT_EQ(surface->x_coeff(patch, 0), 50);
  EXPECT_EQ(surface->x_coeff(patch, 1), 2);
  EXPECT_EQ(surface->y_coeff(patch, 4), 3);

  // Swaps s and t in the surface itself, which turns its normal over. The counts, the breakpoints
  // and the coefficients of each patch all have to change together.
  ASSERT_TRUE(surface->negate());
  EXPECT_EQ(surface->count_s(), 3);
  EXPECT_EQ(surface->count_t(), 2);
  EXPECT_EQ(surface->param_s(3), 9);
  // 2 * 2 + 1 is 5 once more, so this patch keeps its number by chance; the neighbours do not, and
  // a number taken before the swap is no longer to be used in general.
  const int turned = surface->patch_id(2, 1);
  EXPECT_EQ(surface->x_coeff(turned, 0), 50);
  EXPECT_EQ(surface->x_coeff(turned, 4), 2) << "the coefficient of S is now that of T";
  EXPECT_EQ(surface->y_coeff(turned, 1), 3);
  EXPECT_EQ(surface->order_s(turned), 4);
  EXPECT_EQ(surface->order_t(turned), 4);
}

// A plane is endless, so a free one needs either a bounding curve or a size from the options
// before it can become a face. A dependent one gets its bounds from the face over it.
TEST_F(Surfaces, AFreePlaneWithoutABoundIsReadOnlyWithASize) {
  const std::string circle = std::to_string(file.add("100,0,0,0,1,0,1,0", {.status = dependent}));
  struct Case {
    std::string name;
    int form;
    std::string curve;
    const char* status;
    double size;
    bool valid, bounded;
  };
  // The plane counts as bounded only where the form and the curve agree: form 1 without a curve,
  // or a curve with form 0, is refused like a plane without a bound.
  const Case cases[] = {
      {"free, no size", 0, "0", independent, 0, false, false},
      {"free, a size", 0, "0", independent, 500, true, false},
      {"under a face", 0, "0", dependent, 0, true, false},
      {"flagged bounded, no curve", 1, "0", independent, 0, false, false},
      {"a curve, flagged unbounded", 0, circle, independent, 0, false, false},
      {"bounded", 1, circle, independent, 0, true, true},
  };
  std::vector<int> pointers;
  for (const Case& c : cases)
    pointers.push_back(file.add("108,0,0,1,0," + c.curve + ",7,8,9,2", {.form = c.form, .status = c.status}));
  ScannedFile scanned(file);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    // The option is looked at when the plane is read, so it can be changed between reads of a file
    // that was scanned just once.
    iges_options::ir_read_UnboundPlnBnd = c.size;
    const CapturedMessages messages;
    const auto plane = scanned.read<iges_plane_108>(pointers[i]);
    EXPECT_EQ(plane->checkValidity(), c.valid);
    EXPECT_EQ(plane->is_bounded(), c.bounded);
    const std::string refusal =
        "Entity #108 (DE: " + std::to_string(pointers[i]) + ") Free unbounded plane surface is not supported. Ignored.";
    // Compares the whole list, so that a refusal must be reported exactly once and an accepted
    // plane must say nothing.
    EXPECT_EQ(messages.texts, std::vector<std::string>(c.valid ? 0 : 1, refusal));
    EXPECT_EQ(plane->get_location(1), c.valid ? 7 : 0);
    if (c.valid) {
      // A bounded plane runs from 0 to 1. One without a bound takes the size option as it is,
      // which gives 500 in one row and 0 for the plane under a face.
      const double side = c.bounded ? 1 : c.size;
      EXPECT_EQ(bounds_of(*plane), (Box{0, side, 0, side}));
    }
  }
  // Under a trimmed surface the plane needs no bound: its curve is not read and its size does not matter.
  iges_options::ir_read_UnboundPlnBnd = 0;
  // A second scan, so that the bounded plane is read from the beginning and not as the loop above
  // has left it.
  ScannedFile again(file);
  const auto trimmed = handle_cast<iges_plane_108>(ir_get_plane(pointers[5], again.scan));
  ASSERT_TRUE(trimmed && trimmed->checkValidity());
  EXPECT_FALSE(trimmed->is_bounded());
  EXPECT_TRUE(trimmed->conv_ok());
  EXPECT_EQ(bounds_of(*trimmed), (Box{0, 1, 0, 1}));
}

// The plane is z = 0.01, chosen so that a point at z = 0 is off by just the tolerance.
TEST_F(Surfaces, APlaneAnswersItsSymbolAndWhatLiesOnIt) {
  const int plane = file.add("108,0,0,1,0.01,0,7,8,9,1", {.status = dependent});
  iges_options::ir_read_UnboundPlnBnd = 10;
  ScannedFile scanned(file);
  const auto surface = scanned.read<iges_plane_108>(plane);
  ASSERT_TRUE(surface->checkValidity());
  EXPECT_EQ(surface->get_location(1), 7);
  EXPECT_EQ(surface->get_location(2), 8);
  EXPECT_EQ(surface->get_location(3), 9);
  EXPECT_EQ(surface->get_location(4), 0) << "after an assertion";
  // The residual must stay below 0.01.
  EXPECT_TRUE(surface->isPointOnPlane(iges_genpoint3(5, 5, 0.0001)));
  EXPECT_FALSE(surface->isPointOnPlane(iges_genpoint3(5, 5, 0)));
  const auto copy = handle_cast<iges_plane_108>(surface->copy());
  ASSERT_TRUE(copy && copy->checkValidity());
  EXPECT_EQ(copy->get_D(), 0.01);
  // The size taken from the options at the read has to go along into the copy, where it is the end
  // in u.
  EXPECT_EQ(bounds_of(*copy)[1], 10);
}

// The reference direction only fixes where the angles start, so the surface can be kept with a
// direction chosen for it. That one has to be of length 1 and at right angles to the axis, and the
// choice has to be logged.
TEST_F(Surfaces, AnAnalyticSurfaceWithoutAUsableReferenceDirectionTakesOneAcrossItsAxis) {
  // The axis lies along none of the coordinate axes, so a reference direction taken at random from
  // those would not always be across it.
  const std::string tilted = std::to_string(file.add("123,0,1,1", {.status = dependent}));
  // Each without a reference direction, with one that points at a line, and with one along the axis.
  const std::string records[] = {
      "190," + point + "," + tilted,   "192," + point + "," + tilted + ",5",   "194," + point + "," + tilted + ",5,30",
      "196," + point + ",5," + tilted, "198," + point + "," + tilted + ",5,1",
  };
  std::vector<int> pointers;
  for (const std::string& record : records)
    for (const std::string& reference : {std::string("0"), line, tilted})
      pointers.push_back(file.add(record + "," + reference, {.form = 1}));
  ScannedFile scanned(file);
  for (const int de : pointers) {
    // A new log for each surface, so that a line logged for one cannot satisfy the check of the
    // next.
    const CapturedLog log;
    const auto surface = handle_cast<AnalyticSurface>(if_valid(ir_get_surface(de, scanned.scan)));
    ASSERT_TRUE(surface) << de;
    ASSERT_TRUE(surface->get_refdir()) << surface->entity_id();
    const KORMPoint3D axis = coordinates(surface->get_axis()->getDirection());
    const KORMPoint3D reference = coordinates(surface->get_refdir()->getDirection());
    EXPECT_NEAR(reference * axis, 0, 1e-12) << surface->entity_id();
    EXPECT_NEAR(reference.Length(), 1, 1e-12) << surface->entity_id();
    EXPECT_THAT(log.text, HasSubstr("Reference direction missing, unreadable or along the axis"))
        << surface->entity_id();
    EXPECT_THAT(log.text, HasSubstr("DE: " + std::to_string(de)));
    std::vector<int> written_types;
    for (const WrittenEntity& written : write_entities({surface})) written_types.push_back(written.type);
    EXPECT_EQ(std::ranges::count(written_types, surface->entity_id()), 1);
    // The direction taken has to be written as an entity of its own, or the written surface would
    // point at nothing.
    EXPECT_EQ(std::ranges::count(written_types, 123), 2) << "the axis, and the direction taken";
  }
}

// A sphere's axis only places its seam and poles; that of any other kind places the surface itself.
TEST_F(Surfaces, AnAxisThatTheFileDoesNotGiveIsTakenOnlyWhereItPlacesNoMoreThanASeam) {
  // An entity of the right type that still gives no axis, as it has no length.
  const std::string zero = std::to_string(file.add("123,0,0,0", {.status = dependent}));
  std::vector<int> spheres, others;
  // Four ways for a sphere's axis to be missing: a pointer of 0, an entity of the wrong type, a
  // pointer to nothing, and a direction without length. The reference direction is 0 as well, so
  // the sphere has to choose both.
  for (const std::string& missing : {std::string("0"), line, nothing, zero})
    spheres.push_back(file.add("196," + point + ",5," + missing + ",0", {.form = 1}));
  // The other four kinds, each with one of the first three of these. They are left in form 0, so
  // nothing but the axis can be the reason for refusing them.
  for (const std::string& record : {"190," + point + ",0", "192," + point + "," + line + ",5",
                                    "194," + point + ",0,5,30", "198," + point + "," + nothing + ",5,1"})
    others.push_back(file.add(record));
  ScannedFile scanned(file);
  for (const int de : spheres) {
    const CapturedLog log;
    const auto sphere = handle_cast<iges_sphsurf_196>(if_valid(ir_get_surface(de, scanned.scan)));
    ASSERT_TRUE(sphere) << de;
    EXPECT_TRUE(sphere->get_axis()->getDirection() == iges_genpoint3(0, 0, 1)) << de;
    EXPECT_THAT(log.text, HasSubstr("Axis missing, unreadable or of no length; the axis (0, 0, 1) is taken. DE: " +
                                    std::to_string(de)));
  }
  for (const int de : others) {
    const CapturedLog log;
    // With no axis there is no telling where a plane, cylinder, cone or torus lies, so it is
    // refused and not guessed.
    EXPECT_FALSE(if_valid(ir_get_surface(de, scanned.scan))) << de;
    EXPECT_THAT(log.text,
                HasSubstr("Axis missing or unreadable; the surface cannot be placed. DE: " + std::to_string(de)));
  }
}

// A ruled surface or tabulated cylinder takes a composite rail, as a root or under a face; a surface of revolution
// takes no composite generatrix.
TEST_F(Surfaces, OnlyASurfaceOfRevolutionRefusesACompositeRailWithAMessage) {
  // Used as the rail in all three records, so the difference in outcome comes from the type of the
  // surface.
  const std::string composite = std::to_string(file.add("102,2," + line + "," + other_line, {.status = dependent}));
  const std::pair<std::string, int> surfaces[] = {
      {"118," + composite + "," + line + ",0,0", 118},
      {"122," + composite + ",0,0,1", 122},
      {"120," + axis_line + "," + composite + ",0,1", 120},
  };
  std::vector<std::pair<int, int>> pointers;  // as a root, and under a face
  // Each record is added twice, independent and dependent, because the answer must not depend on
  // whether a face is meant to use the surface.
  for (const auto& [record, type] : surfaces)
    pointers.emplace_back(file.add(record), file.add(record, {.status = dependent}));
  ScannedFile scanned(file);
  for (std::size_t i = 0; i < std::size(surfaces); ++i) {
    const int type = surfaces[i].second;
    const CapturedMessages messages;
    EXPECT_EQ(bool(if_valid(ir_get_surface(pointers[i].first, scanned.scan))), type != 120) << type;
    EXPECT_EQ(bool(if_valid(ir_get_surface(pointers[i].second, scanned.scan))), type != 120) << type;
    const std::string text = "Directrix for surface #" + std::to_string(type) + " is composite curve, not supported.";
    // Both reads fall under one capture, so a surface of revolution has to give its message twice,
    // and the others none.
    EXPECT_EQ(messages.texts, std::vector<std::string>(type == 120 ? 2 : 0, text));
  }
}

// A root swept along a composite becomes a face of four sides for each member, so that a composite naming two lines
// over and over would make a small file build faces without end: the file's bounds admit the pieces as they do the
// faces of shells. Each file holds the two lines, the composites, the apex where there is one, and the surface.
TEST_F(Surfaces, ARootSweptAlongACompositeBuildsNoMoreFacesThanTheFileAllows) {
  // The three ways to sweep: along a vector, to a point, and to a composite of a single line. In
  // each of them the long composite sets the number of faces.
  enum class Rails { directrix, composite_to_point, composite_to_short_composite };
  for (const Rails rails : {Rails::directrix, Rails::composite_to_point, Rails::composite_to_short_composite}) {
    // The two lines, the long composite and the surface make 4; the apex or the short composite
    // makes 5. At 16 faces for each entity the bound is 64 or 80.
    const int entities = rails == Rails::directrix ? 4 : 5;
    const int bound = limits::faces_per_entity * entities;
    // Just at the bound and one past it, to pin down that the bound itself is still allowed.
    for (const int members : {bound, bound + 1}) {
      SCOPED_TRACE(testing::Message() << "rails " << int(rails) << ", members " << members);
      IgesFile own;
      const std::string there = std::to_string(own.add("110,0,0,0,1,0,0", {.status = dependent}));
      const std::string back = std::to_string(own.add("110,1,0,0,0,0,0", {.status = dependent}));
      std::string list = "102," + std::to_string(members);
      // Going there and back by turns keeps the chain joined end to end, however often the two
      // lines are named.
      for (int i = 0; i < members; ++i) list += "," + (i % 2 == 0 ? there : back);
      const std::string composite = std::to_string(own.add(list, {.status = dependent}));
      int surface = 0;
      if (rails == Rails::directrix) {
        surface = own.add("122," + composite + ",0,0,1");
      } else {
        const int other = rails == Rails::composite_to_point ? own.add("116,0,0,1", {.status = dependent})
                                                             : own.add("102,1," + there, {.status = dependent});
        surface = own.add("118," + composite + "," + std::to_string(other) + ",0,0");
      }
      ScannedFile scanned(own);
      const CapturedLog log;
      EXPECT_EQ(bool(if_valid(ir_get_surface(surface, scanned.scan))), members <= bound);
      EXPECT_EQ(log.text.find("Ignoring a surface that takes the file past 16 faces for each entity. DE: " +
                              std::to_string(surface)) != std::string::npos,
                members > bound);
    }
  }
}

// A curve of copious data can be handed out as a composite of lines or splines, depending on who
// asks. A swept surface needs it whole, and what an earlier reader made of it must not reach the
// surface.
TEST_F(Surfaces, APolylineRailReachesItsSurfaceAsTheFileHoldsItWhoeverReadItFirst) {
  const int polyline = file.add("106,2,3,0,0,0,1,0,0,1,1,0", {.form = 12, .status = dependent});
  const std::string rail = std::to_string(polyline);
  // Each under a face.
  const std::string records[] = {
      "118," + rail + "," + point + ",0,0",
      "122," + rail + ",0,0,1",
      "120," + axis_line + "," + rail + ",0,1",
  };
  std::vector<int> pointers;
  for (const std::string& record : records) pointers.push_back(file.add(record, {.status = dependent}));
  // Names neither an outer nor an inner boundary, so the face takes the whole of the ruled
  // surface.
  const int trimmed = file.add("144," + std::to_string(pointers[0]) + ",0,0,0");
  const auto rail_of = [](const iges_surface& surface) -> iges_entityHandle {
    if (const auto* ruled = dynamic_cast<const iges_ruledsurf_118*>(&surface)) return ruled->get_first_entity();
    if (const auto* swept = dynamic_cast<const iges_tabcyl_122*>(&surface)) return swept->get_directrix();
    // The cast to a reference throws for any other type, so a surface that is none of the three
    // cannot pass unnoticed.
    return dynamic_cast<const iges_revsurf_120&>(surface).get_directrix();
  };
  // Nothing before the surface; a group's member, which is taken apart into lines; a free curve, into splines.
  const std::function<void(iges_scan&)> first_readers[] = {
      [](iges_scan&) {},
      [&](iges_scan& scan) { EXPECT_EQ(ir_get_entity(polyline, scan)->entity_id(), 102); },
      [&](iges_scan& scan) {
        // Stays on after this reader returns, so the surface too is read under the option that
        // takes copious data apart.
        iges_options::ir_copious_to_many = 1;
        EXPECT_EQ(ir_get_curve(polyline, scan)->entity_id(), 102);
      },
  };
  for (std::size_t reader = 0; reader < std::size(first_readers); ++reader) {
    for (const int de : pointers) {
      // A new scan for each surface and reader; otherwise the polyline would already be held in
      // the shape that an earlier round gave it.
      ScannedFile scanned(file);
      first_readers[reader](scanned.scan);
      const CapturedMessages messages;
      const iges_surfaceHandle surface = if_valid(ir_get_surface(de, scanned.scan));
      // Put back before the next check, because a failed ASSERT leaves the test at once and would
      // skip a reset placed after it.
      iges_options::ir_copious_to_many = 0;
      ASSERT_TRUE(surface) << "surface " << de << ", first reader " << reader;
      // Type 106 means the polyline arrived as the file holds it; a rail taken apart would be a
      // composite and answer 102.
      EXPECT_EQ(rail_of(*surface)->entity_id(), 106) << surface->entity_id() << ", first reader " << reader;
      EXPECT_THAT(messages.texts, testing::IsEmpty());
    }
  }
  std::vector<int> roots;
  for (const iges_entityHandle& root : read_roots(file)) roots.push_back(root->DE_line());
  EXPECT_THAT(roots, testing::Contains(trimmed)) << "the face over the ruled surface";
}

// Builds the surface from two entities instead of a record. It is given handles that the scan also
// holds, so moving it must not move them.
TEST_F(Surfaces, ARuledSurfaceMadeForWritingKeepsItsFlagsAndMovesItsRails) {
  ScannedFile scanned(file);
  const iges_entityHandle first = ir_get_entity(std::stoi(line), scanned.scan);
  const iges_entityHandle apex = ir_get_entity(std::stoi(point), scanned.scan);
  // The two numbers are the flags at the end of the record: 1 for the direction and 0 after it.
  // They have to come out again when the surface is written.
  const auto ruled = make_handle<iges_ruledsurf_118>(first, apex, 1, 0, nullptr);
  ASSERT_TRUE(ruled->checkValidity());
  EXPECT_EQ(ruled->get_direction(), 1);

  const double rows[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 3}};
  ruled->apply(iges_xform_124(rows));
  // Both rails go up by 3, though one is a curve that may carry a matrix and the other a point
  // that holds its coordinates itself.
  EXPECT_EQ(placed_start(*handle_cast<iges_curve>(ruled->get_first_entity())), iges_genpoint3(0, 0, 3));
  EXPECT_EQ(handle_cast<iges_point_116>(ruled->get_second_entity())->getPoint(), iges_genpoint3(0, 0, 3));
  EXPECT_EQ(placed_start(*handle_cast<iges_curve>(first)), iges_genpoint3(0, 0, 0)) << "the file's line stays";

  ruled->set_root(1);
  // The pattern asks for pointers that do not start with 0, so both rails must have been written
  // and numbered by the time the surface names them.
  EXPECT_THAT(write_records({ruled}), testing::Contains(testing::MatchesRegex("118,[1-9][0-9]*,[1-9][0-9]*,1,0;")));
}

}  // namespace
}  // namespace kriges::test
