#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/options.h"
#include "entities/fetch.h"
#include "entities/surfaces/iges_bddsurf_143.h"
#include "entities/surfaces/iges_bsplinesurf_128.h"
#include "entities/surfaces/iges_crvparsurf_142.h"
#include "entities/surfaces/iges_offsetsurf_140.h"
#include "entities/surfaces/iges_plane_108.h"
#include "entities/surfaces/iges_revsurf_120.h"
#include "entities/surfaces/iges_sphsurf_196.h"
#include "entities/surfaces/iges_trimsurf_144.h"
#include "entities/values/iges_xform_124.h"
#include "korm/base/point.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"

namespace kriges::test {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

class Surfaces : public FreshProcess {
 protected:
  IgesFile file;
  const std::string point = std::to_string(file.add("116,0,0,0", {.status = dependent}));
  const std::string axis = std::to_string(file.add("123,0,0,1", {.status = dependent}));
  const std::string line = std::to_string(file.add("110,0,0,0,1,0,0", {.status = dependent}));
  const std::string other_line = std::to_string(file.add("110,0,1,0,1,1,0", {.status = dependent}));
  const std::string nothing = "999";
  // On the axis as the file has them, and beside it once the second is placed by its matrix.
  const std::string axis_line = std::to_string(file.add("110,0,0,0,0,0,1", {.status = dependent}));
  const std::string extension = std::to_string(file.add("110,0,0,1,0,0,2", {.status = dependent}));
  const std::string beside =
      std::to_string(file.add("110,0,0,1,0,0,2", {.xform = file.add_translation(1, 0, 0), .status = dependent}));
  const std::string bilinear = "1,1,1,1,0,0,1,0,0,0,0,1,1,0,0,1,1,1,1,1,1,0,0,0,1,0,0,0,1,0,1,1,0,0,1,0,1";
};

iges_genpoint3 placed_start(const iges_curve& curve) {
  iges_genpoint3 start = curve.getStartPoint();
  if (const iges_xform_124Handle own = curve.get_xform()) start.apply(*own);
  return start;
}

TEST_F(Surfaces, AMemberOfTheWrongTypeOrAnAbsurdSizeMakesTheSurfaceNotValid) {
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
  const int spline = pointers[22];
  const int offsets[] = {file.add("140,0,0,1,1," + std::to_string(spline)), file.add("140,0,0,1,1," + line),
                         file.add("140,0,0,1,1")};
  ScannedFile scanned(file);
  for (std::size_t i = 0; i < pointers.size(); ++i)
    EXPECT_EQ(bool(if_valid(ir_get_surface(pointers[i], scanned.scan))), cases[i].second) << cases[i].first;
  EXPECT_TRUE(if_valid(ir_get_surface(offsets[0], scanned.scan)));
  EXPECT_FALSE(if_valid(ir_get_surface(offsets[1], scanned.scan)));
  EXPECT_FALSE(if_valid(ir_get_surface(offsets[2], scanned.scan)));
}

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

TEST_F(Surfaces, ABoundaryLiesOnAPlaneWithTheMatricesOfBoth) {
  const int raised = file.add_translation(0, 0, 5);
  const int plane = file.add("108,0,0,1,0,0,0,0,0,0", {.xform = raised, .status = dependent});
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
  EXPECT_EQ(surface->get_boundary(1)->get_3D_curve(0)->DE_line(), lines[1]);
}

TEST_F(Surfaces, MovingATrimmedSurfaceMovesItsSharedSurfaceOnceAndLeavesTheOtherFaceAlone) {
  const int spline = file.add("128," + bilinear, {.status = dependent});
  std::vector<int> faces;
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
  const std::vector<double> before(handle_cast<iges_bsplinesurf_128>(other->get_surface())->coordinates().begin(),
                                   handle_cast<iges_bsplinesurf_128>(other->get_surface())->coordinates().end());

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
  EXPECT_EQ(placed_start(*moved->get_outer_crv()->get_3D_curve()), iges_genpoint3(9, 21.8, 30));
}

TEST_F(Surfaces, APlaneAndASphereAreWrittenInTheirOwnForms) {
  IgesFile planes;
  const int circle = planes.add("100,0,0,0,1,0,1,0", {.status = dependent});
  const int matrix = planes.add_translation(0, 0, 5);
  planes.add("108,0,0,1,0,0,0,0,0,2");
  planes.add("108,0,0,1,0," + std::to_string(circle) + ",0,0,0,2", {.form = 1, .xform = matrix});
  planes.add("196," + std::to_string(planes.add("116,1,2,3", {.status = dependent})) + ",4");
  iges_options::ir_read_UnboundPlnBnd = 100;
  const std::vector<WrittenEntity> written = write_entities(read_roots(planes));

  std::vector<const WrittenEntity*> found;
  for (const WrittenEntity& entity : written)
    if (entity.type == 108 || entity.type == 196) found.push_back(&entity);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0]->form, 0);
  EXPECT_THAT(found[0]->record, StartsWith("108,0.,0.,1.,0.,0,"));
  // The bounded plane's matrix is in its coefficients now, and the curve has had it all along.
  EXPECT_EQ(found[1]->form, 1);
  EXPECT_EQ(found[1]->xform, 0);
  EXPECT_THAT(found[1]->record, StartsWith("108,0.,0.,1.,5.,"));
  EXPECT_EQ(found[2]->form, 0);
  EXPECT_THAT(found[2]->record, testing::MatchesRegex("196,[0-9]+,4\\.;"));
}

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
  bounded->apply(iges_xform_124(rows));
  EXPECT_EQ(placed_start(*bounded->bounding_curve()), iges_genpoint3(4, 0, 5));
  EXPECT_EQ(placed_start(*ir_get_curve(circle, scanned.scan)), iges_genpoint3(1, 0, 0));
}

KORMPoint3D placed(const iges_curve& curve, bool at_end) {
  iges_genpoint3 point = at_end ? curve.getEndPoint() : curve.getStartPoint();
  if (const iges_xform_124Handle matrix = curve.get_xform()) point.apply(*matrix);
  return {point.x(), point.y(), point.z()};
}

// Where a turn by `angle` about the line from `from` to `to`, right-handed, takes `point`.
KORMPoint3D turned(const KORMPoint3D& point, const KORMPoint3D& from, const KORMPoint3D& to, double angle) {
  const KORMPoint3D axis = (to - from) * (1 / std::sqrt((to - from) * (to - from))), arm = point - from;
  return from + arm * std::cos(angle) + axis.VectorProduct(arm) * std::sin(angle) +
         axis * ((axis * arm) * (1 - std::cos(angle)));
}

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
  const auto sweep = [](const iges_revsurf_120& s, double angle) {
    return turned(placed(*s.get_directrix(), false), placed(*s.get_axis(), false), placed(*s.get_axis(), true), angle);
  };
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
  shifted->apply(mirror);
  EXPECT_EQ(shifted->getOffsetDist(), -2.0);
}

// u start, u end, v start, v end.
using Box = std::array<double, 4>;

Box bounds_of(const iges_surface& surface) {
  Box box{-1, -1, -1, -1};
  surface.getBounds(&box[0], &box[1], &box[2], &box[3]);
  return box;
}

TEST_F(Surfaces, EverySurfaceCopiesItselfAndReportsItsParameterBox) {
  const double turn = korm::two_pi;
  const std::string sphere = std::to_string(file.add("196," + point + ",7", {.status = dependent}));
  const std::string knots = "0,0,1,1";
  const std::pair<std::string, Box> cases[] = {
      {"190," + point + "," + axis, {0, 1, 0, 1}},
      {"192," + point + "," + axis + ",5", {0, 1, 0, turn}},
      {"194," + point + "," + axis + ",5,30", {0, 1, 0, turn}},
      {"196," + point + ",5", {0, turn, 0, turn}},
      {"198," + point + "," + axis + ",5,1", {0, turn, 0, turn}},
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
    ASSERT_TRUE(copy && copy != surface) << cases[i].first;
    EXPECT_EQ(copy->entity_id(), surface->entity_id());
    EXPECT_TRUE(copy->checkValidity()) << cases[i].first;
    for (const iges_surface* each : {surface.get(), copy.get()})
      for (int end = 0; end < 4; ++end) EXPECT_DOUBLE_EQ(bounds_of(*each)[end], cases[i].second[end]) << cases[i].first;
  }
}

}  // namespace
}  // namespace kriges::test
