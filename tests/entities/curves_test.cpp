/*
 * Checks how IGES curves behave when they are read, moved, reversed, copied and written. Most
 * tests add text records to an IgesFile, whose add returns the directory number by which
 * ir_get_curve later fetches the curve from a scan; others build curves in memory. Records go in
 * before the scan is made. A scan hands out the same curve object again on a later fetch, so a
 * change made through one handle is seen through the next, and several checks of sharing rest on
 * that. Positions are compared in model space, through placed_start and moved, because an
 * operation may change a curve's data, its matrix or both.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "core/options.h"
#include "entities/curves/conversions.h"
#include "entities/curves/iges_arc_100.h"
#include "entities/curves/iges_bsplinecrv_126.h"
#include "entities/curves/iges_compcur_102.h"
#include "entities/curves/iges_conicarc_104.h"
#include "entities/curves/iges_copsdata_106.h"
#include "entities/curves/iges_line_110.h"
#include "entities/curves/iges_offsetcrv_130.h"
#include "entities/curves/iges_parsplcrv_112.h"
#include "entities/fetch.h"
#include "korm/base/events.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"

namespace kriges::test {
namespace {

using testing::ElementsAre, testing::HasSubstr;

class Curves : public FreshProcess {
 protected:
  // Must stay declared before `placement`, whose initializer already adds a record to it; members
  // are initialized in the order of their declaration.
  IgesFile file;
  // A quarter turn about z, then a shift.
  const int placement = file.add(124, {0, -1, 0, 1, 1, 0, 0, 2, 0, 0, 1, 3});
};

// Works on its own copy of the point. A null matrix means no movement, which is what get_xform
// gives for a curve that has none. With the fixture's placement, (1, 2, 3) goes to (-2 + 1, 1 + 2,
// 3 + 3) = (-1, 3, 6).
iges_genpoint3 moved(iges_genpoint3 point, const iges_xform_124* m) {
  if (m) point.apply(*m);
  return point;
}

// Where a curve starts in model space, through its own matrix and those of the curves it is made of.
iges_genpoint3 placed_start(const iges_curve& curve) {
  // The recursion applies the innermost matrix first and the composite's own last. It takes the
  // first member unasked, so the composite must not be empty.
  if (const auto* composite = dynamic_cast<const iges_compcur_102*>(&curve))
    return moved(placed_start(*composite->members().front()), composite->get_xform());
  // The base's start stands in for the offset's, so the offset distance does not enter into the
  // result.
  if (const auto* offset = dynamic_cast<const iges_offsetcrv_130*>(&curve))
    return moved(placed_start(*offset->get_base_curve()), offset->get_xform());
  // A parametric spline's getStartPoint gives an unset point, so the start is read from the
  // constant terms of the first segment: at local parameter 0 the higher terms vanish.
  if (const auto* spline = dynamic_cast<const iges_parsplcrv_112*>(&curve))
    return moved(genpoint(spline->coefficient(0, 0)), spline->get_xform());
  return moved(curve.getStartPoint(), curve.get_xform());
}

// One curve of each type, placed by `xform`. The offset curve starts where its base does.
std::vector<int> add_each_type(IgesFile& file, int xform) {
  const Entry placed{.xform = xform};
  // Not among the curves returned. It carries no matrix, so the start of the composite and of the
  // offset curve built on it is placed by their own matrix alone.
  const int line = file.add("110,1,2,3,4,6,3");
  return {
      file.add("110,1,2,3,4,6,3", placed),
      file.add("100,2,0,0,1,0,0,1", placed),
      file.add("104,1,0,1,0,0,-1,2,1,0,0,1", {.form = 1, .xform = xform}),
      file.add("126,1,1,0,0,1,0,0,0,1,1,1,1,1,2,3,4,5,6,0,1", placed),
      file.add("106,1,3,2,1,1,2,1,2,2", {.form = 11, .xform = xform}),
      file.add("106,2,2,1,2,3,2,2,3", {.form = 12, .xform = xform}),
      file.add("106,3,2,1,2,3,0,0,1,2,2,3,0,0,1", {.form = 13, .xform = xform}),
      file.add("112,3,3,3,1,0,1,1,1,0,0,2,1,0,0,3,0,0,0,2,1,0,0,3,1,0,0,3,0,0,0", placed),
      file.add("102,2," + std::to_string(line) + "," + std::to_string(line + 4), placed),
      file.add("130," + std::to_string(line) + ",1,0,0,0,1,0,1,0,0,0,1,0,1", placed),
  };
}

// Comparing the start after the move with the moved start from before it fixes the order: own
// matrix first, then `m`. Applying them the other way round would give another point for curves
// that have a turn and a shift of their own.
TEST_F(Curves, ApplyActsAfterTheOwnMatrixAndLeavesItsScaleAtOne) {
  const std::vector<int> curves = add_each_type(file, placement);
  file.add("110,4,6,3,5,6,3");  // the second member of the composite
  // At a scale of one this takes (x, y, z) to (x + 5, 6 - z, y + 7), for instance (1, 2, 3) to (6,
  // 3, 9). A turn that mixes the axes shows a wrong order of matrices, which the plain doubling
  // would partly hide.
  constexpr double turn_and_shift[3][4] = {{1, 0, 0, 5}, {0, 0, -1, 6}, {0, 1, 0, 7}};
  iges_xform_124 doubling, doubling_and_shift(turn_and_shift);
  doubling.setScale(2);
  doubling_and_shift.setScale(2);
  for (const iges_xform_124* m : {&doubling, &doubling_and_shift}) {
    // Scanned anew for each matrix: apply changes the curves in place, and the scan of the first
    // round would hand them out already moved.
    ScannedFile scanned(file);
    for (const int de : curves) {
      const iges_curveHandle curve = ir_get_curve(de, scanned.scan);
      ASSERT_TRUE(curve) << de;
      const iges_genpoint3 before = placed_start(*curve);
      curve->apply(*m);
      EXPECT_TRUE(placed_start(*curve) == moved(before, m)) << curve->entity_id() << " form " << curve->form();
      // A curve may have no matrix after the move, when its data took the movement; then there is
      // no scale to check.
      if (const iges_xform_124* own = curve->get_xform()) {
        EXPECT_EQ(own->getScale(), 1.0) << curve->entity_id();
      }
    }
  }
}

// A composite gives its level to the members that have none: in a read of the whole file to those that it holds
// alone, also inside a copy that the matrix of a composite around it makes; fetched on its own, to each of them.
TEST_F(Curves, ACompositeGivesItsLevelToItsMembersWhereverItIsRead) {
  // Dependent status keeps the lines and the inner composite from being roots, so that the outer
  // composite is the single root of the file.
  const Entry part{.status = dependent};
  const int first = file.add("110,0,0,0,1,0,0", part), second = file.add("110,1,0,0,2,0,0", part);
  const int inner = file.add(102, {2, double(first), double(second)}, {.level = 7, .status = dependent});
  const int outer = file.add(102, {2, double(inner), double(file.add("110,2,0,0,3,0,0", part))},
                             {.xform = file.add_translation(0, 0, 1), .level = 3});
  // The cast is unchecked, so this may be given composites alone.
  const auto levels = [](const iges_curve& curve) {
    std::vector<int> found;
    for (const iges_curveHandle& member : static_cast<const iges_compcur_102&>(curve).members())
      found.push_back(member->level());
    return found;
  };
  const Entities roots = read_roots(file);
  ASSERT_EQ(roots.count(), 1);
  EXPECT_EQ(roots[0]->DE_line(), outer);
  const iges_curve& whole = static_cast<const iges_curve&>(*roots[0]);
  // The inner composite keeps its own 7, and the line beside it, which has no level, takes 3 from
  // the outer one.
  EXPECT_EQ(levels(whole), (std::vector<int>{7, 3}));
  // The two innermost lines take 7 from the composite that directly holds them, not 3 from the one
  // around it. The outer matrix is a shift, so the inner composite seen here may be a copy, and
  // the levels have to reach that copy too.
  EXPECT_EQ(levels(*static_cast<const iges_compcur_102&>(whole).get_curve(0)), (std::vector<int>{7, 7}));

  ScannedFile scanned(file);
  EXPECT_EQ(levels(*ir_get_curve(inner, scanned.scan)), (std::vector<int>{7, 7}));
}

// The line is held by the composite, the offset curve and the scan at once. Moving the first two
// must leave the scan's line where it was, so each has to move a line of its own.
TEST_F(Curves, ApplyMovesNoOtherHolderOfWhatACurveIsMadeOf) {
  const int color = file.add("314,10,20,30");
  const int line = file.add("110,1,2,3,4,6,3", {.color = -color, .level = 7});
  const int composite = file.add("102,1," + std::to_string(line), {.xform = placement});
  const int offset = file.add("130," + std::to_string(line) + ",1,0,0,0,1,0,1,0,0,0,1,0,1");
  const int spline = file.add("126,1,1,0,0,1,0,0,0,1,1,1,1,1,2,3,4,5,6,0,1", {.xform = placement});
  iges_xform_124 doubling;
  doubling.setScale(2);
  ScannedFile scanned(file);
  const iges_curveHandle shared_line = ir_get_curve(line, scanned.scan);
  // Taken before anything moves. It is the copy that is doubled below, while the spline in the
  // scan is expected to stay.
  const auto copy = handle_cast<iges_bsplinecrv_126>(ir_get_curve(spline, scanned.scan)->copy());
  for (const int de : {composite, offset}) ir_get_curve(de, scanned.scan)->apply(doubling);
  copy->apply(doubling);
  EXPECT_TRUE(shared_line->getStartPoint() == iges_genpoint3(1, 2, 3));
  EXPECT_EQ(shared_line->get_xform(), nullptr);
  const iges_curveHandle member = handle_cast<iges_compcur_102>(ir_get_curve(composite, scanned.scan))->get_curve(0);
  // The composite has exchanged the shared line for one of its own. That replacement still carries
  // the directory number, level and color of the line it came from, as the next check asks.
  EXPECT_NE(member, shared_line);
  EXPECT_EQ(std::tuple(member->DE_line(), member->level(), bool(member->get_colorEnt())), std::tuple(line, 7, true));
  // Still (1, 2, 3) under the fixture's placement alone: (-2 + 1, 1 + 2, 3 + 3). Had the doubling
  // reached it through the copy, the numbers would be twice as large.
  EXPECT_TRUE(placed_start(*ir_get_curve(spline, scanned.scan)) == iges_genpoint3(-1, 3, 6));

  const auto offset_curve = handle_cast<iges_offsetcrv_130>(ir_get_curve(offset, scanned.scan));
  // The base's start (1, 2, 3) doubles, and so must the distance, from 1 to 2; otherwise the
  // offset curve would change its shape relative to its base.
  EXPECT_TRUE(offset_curve->getStartPoint() == iges_genpoint3(2, 4, 6));
  EXPECT_EQ(offset_curve->offset().d1, 2.0);
}

TEST_F(Curves, ReversingKeepsTheCurveWhereItWas) {
  const std::string base = std::to_string(file.add("110,1,2,3,4,6,3", {.status = dependent}));
  const std::vector<int> curves = {
      file.add("100,2,0,0,1,0,0,1"),
      file.add("100,2,0,0,1,0,0,1", {.xform = placement}),
      file.add("104,1,0,4,0,0,-4,2,2,0,0,1", {.form = 1}),
      file.add("126,2,2,0,0,0,0,0,0,0,1,1,1,1,1,2,1,0,0,1,1,1,2,2,0,0.25,0.75"),
      file.add("130," + base + ",1,0,0,0,1,0,1,0,0,0,1,0,1"),
  };
  ScannedFile scanned(file);
  for (const int de : curves) {
    const iges_curveHandle curve = ir_get_curve(de, scanned.scan);
    // Both ends are taken through the matrix, since reversing may alter the matrix together with
    // the data. Ends compared in the curve's own coordinates could differ although the curve lies
    // where it did.
    const iges_genpoint3 start = moved(curve->getStartPoint(), curve->get_xform());
    const iges_genpoint3 end = moved(curve->getEndPoint(), curve->get_xform());
    curve->reverse();
    EXPECT_TRUE(moved(curve->getStartPoint(), curve->get_xform()) == end) << de;
    EXPECT_TRUE(moved(curve->getEndPoint(), curve->get_xform()) == start) << de;
  }
  const auto arc = handle_cast<iges_arc_100>(ir_get_curve(curves[0], scanned.scan));
  // The centre lies in the arc's own plane at height getZ, so it too goes through the matrix.
  // Equal ends alone would not settle it: two arcs of the same radius through the same ends can
  // have different centres.
  EXPECT_TRUE(moved({arc->getCenter().x(), arc->getCenter().y(), arc->getZ()}, arc->get_xform()) ==
              iges_genpoint3(0, 0, 2));
  // The span stays a quarter turn. An arc that merely had its ends exchanged would run the other
  // three quarters.
  EXPECT_NEAR(arc->getEndParam() - arc->getStartParam(), korm::pi / 2, 1e-12);

  const auto conic = handle_cast<iges_conicarc_104>(ir_get_curve(curves[2], scanned.scan));
  // x² + 4y² = 4 has become 4x² + y² = 4: the local x and y are exchanged, which turns the running
  // sense round, and the matrix brings the curve back to its place.
  EXPECT_THAT(std::vector(conic->getCoeff(), conic->getCoeff() + 6), ElementsAre(4, 0, 1, 0, 0, -4));

  const auto spline = handle_cast<iges_bsplinecrv_126>(ir_get_curve(curves[3], scanned.scan));
  // Knots are negated and their order reversed, so they still ascend: 0, 0, 0, 1, 1, 1 becomes -1,
  // -1, -1, 0, 0, 0. The range 0.25 to 0.75 becomes -0.75 to -0.25 by the same rule, and the
  // weights 1, 1, 2 are read backwards.
  EXPECT_THAT(spline->getKnots(), ElementsAre(-1, -1, -1, 0, 0, 0));
  EXPECT_EQ(std::pair(spline->getStartParam(), spline->getEndParam()), std::pair(-0.75, -0.25));
  EXPECT_THAT(spline->getWeights(), ElementsAre(2, 1, 1));
}

TEST_F(Curves, CountsAboveWhatTheRecordHoldsAreRefused) {
  const int line = file.add("110,1,2,3,4,6,3");
  const int composite = file.add("102,4," + std::to_string(line));
  // Some counts are large enough that multiplying them by the three coordinates of a point passes
  // the largest 32-bit integer: 3 times 1000000000 is more than 2147483647. A check on the product
  // in that type would not be dependable.
  const std::vector<int> refused = {
      file.add("106,2,1000000000,0,0,0", {.form = 12}),
      file.add("106,1,2000000,0,0,0", {.form = 11}),
      file.add("112,3,3,3,1000000000,0,1"),
      file.add("126,1000000000,1,0,0,1,0,0,0,1,1,1,1,1,2,3,4,5,6,0,1"),
      file.add("126,1,1000000000,0,0,1,0,0,0,1,1,1,1,1,2,3,4,5,6,0,1"),
  };
  ScannedFile scanned(file);
  // A composite is treated more mildly than the others: it claims four members, the record holds
  // one, and it is read with that one.
  EXPECT_EQ(handle_cast<iges_compcur_102>(ir_get_curve(composite, scanned.scan))->count(), 1);
  for (const int de : refused) EXPECT_FALSE(ir_get_curve(de, scanned.scan)) << de;
}

TEST_F(Curves, AnEllipseIsRefusedOnlyWhenItHoldsNoPoint) {
  // Completing the square for the circles about (2, 0) gives (x - 2)² + y² = 4 - F: radius 1 for F
  // = 3, and -1 on the right, so no point, for F = 5. In the last case B² - 4AC = 4 - 4 = 0, which
  // makes it no ellipse, and it is accepted although no real point satisfies it.
  const std::pair<std::string, bool> cases[] = {
      {"104,1,0,1,0,0,1,0,0,0,0,0", false},   // x² + y² + 1 = 0
      {"104,1,0,1,0,0,0,0,0,0,0,0", false},   // a single point
      {"104,1,0,1,0,0,-1,0,1,0,0,1", true},   // the unit circle
      {"104,1,0,1,-4,0,3,0,3,0,1,0", true},   // a circle about (2, 0), whose F is positive
      {"104,1,0,1,-4,0,5,0,3,0,1,0", false},  // and no point once F is too large
      {"104,-1,0,-1,0,0,0,0,0,0,0,0", true},  // as the sender had it
      {"104,1,2,1,0,0,7,0,0,0,0,0", true},    // not an ellipse
  };
  std::vector<int> conics;
  // All are filed under form 1, the last one too, so the outcome turns on the coefficients and not
  // on the form.
  for (const auto& [record, is_valid] : cases) conics.push_back(file.add(record, {.form = 1}));
  ScannedFile scanned(file);
  for (std::size_t i = 0; i < conics.size(); ++i)
    EXPECT_EQ(bool(ir_get_curve(conics[i], scanned.scan)), cases[i].second) << cases[i].first;
}

TEST_F(Curves, ALineThatReachesBeyondTheLargestCoordinateIsLeftOut) {
  // The limit itself is accepted and one more is refused, for either sign and in each of the three
  // coordinates. 3D9 is 3·10⁹ with the Fortran exponent letter D.
  const std::pair<std::string, bool> cases[] = {
      {"110,-2147483647,0,0,0,0,2147483647", true},
      {"110,0,0,0,2147483648,0,0", false},
      {"110,0,-2147483648,0,0,0,1", false},
      {"110,0,0,3D9,0,0,1", false},
  };
  for (const auto& [record, is_read] : cases) {
    // A file of its own for each record makes the line its first entry, hence the "DE: 1" in the
    // expected message.
    IgesFile one;
    const int line = one.add(record);
    ScannedFile scanned(one);
    // Set up after the scan and before the fetch, so that it hears what reading the curve reports.
    const CapturedLog log;
    EXPECT_EQ(bool(ir_get_curve(line, scanned.scan)), is_read) << record;
    EXPECT_EQ(log.text, is_read ? "" : "Ignoring a line that reaches beyond 2147483647. DE: 1\n") << record;
  }
}

TEST_F(Curves, CopiesOwnTheirDataAndKeepTheirFormAndMatrix) {
  const int line = file.add("110,1,2,3,4,6,3");
  const std::vector<int> curves = {
      file.add("106,2,2,1,2,3,2,2,3", {.form = 2, .xform = placement}),
      file.add("106,1,2,1,1,2,2,2", {.form = 1, .xform = placement}),
      file.add("112,3,3,3,1,0,1,1,1,0,0,2,1,0,0,3,0,0,0,2,1,0,0,3,1,0,0,3,0,0,0", {.xform = placement}),
      file.add("102,1," + std::to_string(line), {.xform = placement}),
      file.add("130," + std::to_string(line) + ",1,0,0,0,1,0,1,0,0,0,1,0,1", {.xform = placement}),
  };
  constexpr double shift[3][4] = {{1, 0, 0, 10}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  ScannedFile scanned(file);
  for (const int de : curves) {
    const iges_curveHandle source = ir_get_curve(de, scanned.scan);
    ASSERT_TRUE(source) << de;
    const iges_genpoint3 start = placed_start(*source);
    // Both ways of copying are tried, and both copies exist before either is moved. Shifting one
    // by 10 in x must leave the source's start alone, which fails if points, members, a base or
    // the matrix are still shared and changed in place.
    for (const iges_curveHandle& copy : {ir_copy_curve(source), handle_cast<iges_curve>(source->copy())}) {
      ASSERT_TRUE(copy && copy->checkValidity()) << de;
      EXPECT_EQ(copy->form(), source->form()) << de;
      EXPECT_TRUE(placed_start(*copy) == start) << de;
      copy->apply(iges_xform_124(shift));
      EXPECT_TRUE(placed_start(*source) == start) << de;
    }
  }
}

TEST_F(Curves, CopiousDataJoinedIntoLinesIsPlacedOnceAndReadBackOnce) {
  const int polyline = file.add("106,2,3,0,0,0,1,0,0,1,1,0", {.form = 12, .xform = placement});
  const int spline = file.add("112,3,3,3,1,0,1,1,1,0,0,2,1,0,0,3,0,0,0,2,1,0,0,3,1,0,0,3,0,0,0", {.xform = placement});
  ScannedFile scanned(file);
  for (const iges_curveHandle& composite : {ir_copious_to_line_composite(ir_get_curve(polyline, scanned.scan)),
                                            ir_parspline_to_line_composite(ir_get_curve(spline, scanned.scan))}) {
    ASSERT_TRUE(composite);
    // The matrix sits on the members and not on the composite. On both, it would act twice: the
    // first point (0, 0, 0) would go to (1, 2, 3) and then on to (-1, 3, 6).
    EXPECT_EQ(composite->get_xform(), nullptr);
    for (const iges_curveHandle& member : handle_cast<iges_compcur_102>(composite)->members()) {
      EXPECT_TRUE(member->get_xform() && member->physically_dependent() && !member->isa_root());
    }
  }
  const auto composite =
      handle_cast<iges_compcur_102>(ir_copious_to_line_composite(ir_get_curve(polyline, scanned.scan)));
  EXPECT_TRUE(placed_start(*composite) == iges_genpoint3(1, 2, 3));
  // The second line starts at (1, 0, 0), which the placement takes to (0 + 1, 1 + 2, 0 + 3).
  EXPECT_TRUE(placed_start(*composite->get_curve(1)) == iges_genpoint3(1, 3, 3));

  // One root comes back because the members are written as dependents of the composite.
  const std::string written = write_text({composite});
  ASSERT_FALSE(written.empty());
  const Entities roots = read_roots(written);
  ASSERT_EQ(roots.count(), 1);
  EXPECT_TRUE(placed_start(*handle_cast<iges_curve>(roots[0])) == iges_genpoint3(1, 2, 3));

  // The members share the matrix of their source until one of them is moved.
  constexpr double shift[3][4] = {{1, 0, 0, 10}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  // A copy of the first member is moved before the member itself. The member must then be at x = 1
  // + 10 = 11, not 21, and the second member, which starts with the same matrix, must not follow.
  ir_copy_curve(composite->get_curve(0))->apply(iges_xform_124(shift));
  composite->get_curve(0)->apply(iges_xform_124(shift));
  EXPECT_TRUE(placed_start(*composite->get_curve(0)) == iges_genpoint3(11, 2, 3));
  EXPECT_TRUE(placed_start(*composite->get_curve(1)) == iges_genpoint3(1, 3, 3));
}

TEST_F(Curves, WhatIsWrittenReadsBackAsItWas) {
  iges_options::ir_copious_to_many = 0;
  const std::vector<int> curves = {
      file.add("104,-1E-16,0,-1E-16,0,0,1E-22,0,1E-8,0,0,1E-8", {.form = 1}),
      file.add("106,3,2,1,2,3,0,0,1,2,2,3,0,0,1", {.form = 13}),
      file.add("112,3,3,3,2,0,0,1,1,1,0,0,2,1,0,0,3,0,0,0,1,2,0,0,2,0,0,0,3,1,0,0"),
  };
  ScannedFile scanned(file);
  Entities entities;
  for (const int de : curves) entities.add(ir_get_curve(de, scanned.scan));
  const std::vector<std::string> written = write_records(entities);
  ASSERT_EQ(written.size(), 3u);
  // Coefficients this small need an exponent. With six decimals, as the height of planar data is
  // written, they would all come out as zero and the conic would be lost.
  EXPECT_THAT(written[0], HasSubstr("-1.00000000000000E-16,0.,-1.00000000000000E-16,0.,0.,1.00000000000000E-22"));
  // Form 13 holds six numbers for each point, a position and a vector. The vectors are dropped on
  // writing, so the record's leading 3 becomes 2 and the form has to become 12 with it, as checked
  // below.
  EXPECT_EQ(written[1], "106,2,2,1.,2.,3.,2.,2.,3.;");
  // The terminate values: the last segment at its end, with its derivatives over 1!, 2! and 3!. The empty first
  // segment has no higher coefficients.
  EXPECT_EQ(written[2],
            "112,3,4,3,2,0.,0.,1.,1.,0.,0.,0.,2.,0.,0.,0.,3.,0.,0.,0.,1.,2.,0.,0.,2.,0.,0.,0.,3.,1.,0.,0.,3.,2.,0.,"
            "0.,2.,0.,0.,0.,4.,1.,0.,0.;");

  const std::vector<WrittenEntity> entries = write_entities(entities);
  EXPECT_EQ(entries[1].form, 12);
}

TEST_F(Curves, AReferenceThatWritesNothingIsLeftOut) {
  const auto line = [](double x) -> iges_curveHandle {
    return make_handle<iges_line_110>(KORMPoint3D(x, 0, 0), KORMPoint3D(x + 1, 0, 0));
  };
  const iges_curveHandle unwritable = line(5);
  unwritable->setValidity(false);
  const auto composite = make_handle<iges_compcur_102>();
  for (const iges_curveHandle& member : {line(0), unwritable, line(1)}) composite->addCurve(member);
  const int base = file.add("110,0,0,0,1,0,0");
  const int offset = file.add("130," + std::to_string(base) + ",1,0,0,0,1,0,1,0,0,0,1,0,1");
  ScannedFile scanned(file);
  const auto offset_curve = handle_cast<iges_offsetcrv_130>(ir_get_curve(offset, scanned.scan));
  // An offset curve is nothing without its base, so it is expected to go unwritten as a whole,
  // whereas the composite merely loses a member.
  offset_curve->get_base_curve()->setValidity(false);

  const std::vector<WrittenEntity> written = write_entities({composite, offset_curve});
  ASSERT_EQ(written.size(), 3u);
  // The two lines come first, at directory numbers 1 and 3, and the composite follows them. Its
  // count is 2, not 3: it has to agree with the references really written.
  EXPECT_EQ(written[2].record, "102,2,1,3;");
}

// The slots that a curve has little use for, one type after another as their Parts give them.
TEST_F(Curves, EachTypeAnswersTheSlotsOfACurveAsItsKindAllows) {
  const int line = file.add("110,1,2,3,4,6,3");
  const int spline = file.add("126,1,1,0,0,1,0,0,0,1,1,1,1,1,2,3,4,5,6,0,1");
  const int composite = file.add("102,2," + std::to_string(line) + "," + std::to_string(spline));
  const int offset =
      file.add("130," + std::to_string(line) + ",1," + std::to_string(spline) + ",0,0,1,0,1,0,0,0,1,0,1");
  const int conic = file.add("104,1,0,1,0,0,-1,2,1,0,0,1", {.form = 1});
  const int parametric = file.add("112,1,1,3,2,0,1,3,1,0,0,0,0,0,0,0,0,0,0,4,1,0,0,2,0,0,0,0,0,0,0,0");
  const int polyline = file.add("106,2,2,4,6,3,5,6,3", {.form = 12});
  const int chain_of_kinds =
      file.add("102,2," + std::to_string(polyline) + "," + std::to_string(offset));  // read outside the curve pass
  // Has to exist before the setters below are called, so that their reports are heard.
  const HeardAssertions heard;
  ScannedFile scanned(file);
  const iges_genpoint3 unset;

  // A copy, because the line in the scan is also the base of the offset curve and a member of the
  // composite, whose checks further down expect it unchanged.
  const iges_curveHandle lone_line = ir_get_curve(line, scanned.scan)->make_copy();
  // Setting an end of a line by parameter has no effect, while setting it by point moves that end
  // and leaves the other.
  lone_line->setStartPoint(0.5);
  EXPECT_TRUE(lone_line->getStartPoint() == iges_genpoint3(1, 2, 3));
  lone_line->setEndPoint(iges_genpoint3(7, 8, 9));
  lone_line->setStartPoint(iges_genpoint3(0, 8, 9));
  EXPECT_TRUE(lone_line->getEndPoint() == iges_genpoint3(7, 8, 9));
  EXPECT_TRUE(lone_line->getStartPoint() == iges_genpoint3(0, 8, 9));
  EXPECT_EQ(std::pair(lone_line->getStartParam(), lone_line->getEndParam()), std::pair(0.0, 1.0));

  const auto bspline = handle_cast<iges_bsplinecrv_126>(ir_get_curve(spline, scanned.scan));
  bspline->setStartPoint(0.25);
  bspline->setEndPoint(0.75);
  EXPECT_EQ(std::pair(bspline->getStartParam(), bspline->getEndParam()), std::pair(0.25, 0.75));
  // For the spline it is the reverse: an end set by parameter trims the range, and one set by
  // point changes nothing and raises a report.
  bspline->setStartPoint(iges_genpoint3(9, 9, 9));
  bspline->setEndPoint(iges_genpoint3(9, 9, 9));
  bspline->setStartParam(0.125);
  bspline->setEndParam(0.875);
  EXPECT_EQ(std::pair(bspline->getStartParam(), bspline->getEndParam()), std::pair(0.125, 0.875));
  const auto arc = make_handle<iges_arc_100>(iges_genpoint2(0, 0), 1.0, 2.0, iges_xform_124Handle());
  arc->setStartPoint(iges_genpoint3(9, 9, 9));
  arc->setEndPoint(iges_genpoint3(9, 9, 9));
  // Made without ends, the arc is a full circle, and the two refused points leave it so.
  EXPECT_EQ(std::pair(arc->getStartParam(), arc->getEndParam()), std::pair(0.0, korm::two_pi));
  // Hosts count these reports by the source and line that they name.
  EXPECT_THAT(heard.texts, testing::ElementsAre("Assertion failed: kriges_morv_ent.m\\src\\iges_bsplinecrv_126:670",
                                                "Assertion failed: kriges_morv_ent.m\\src\\iges_bsplinecrv_126:677",
                                                "Assertion failed: kriges_morv_ent.m\\src\\iges_arc_100:261",
                                                "Assertion failed: kriges_morv_ent.m\\src\\iges_arc_100:276"));
  EXPECT_TRUE(bspline->getCtrlPoint().front() == iges_genpoint3(1, 2, 3));
  // The end point is still the last control point, although the range now stops at 0.875.
  EXPECT_TRUE(bspline->getEndPoint() == iges_genpoint3(4, 5, 6));

  const auto chain = handle_cast<iges_compcur_102>(ir_get_curve(composite, scanned.scan));
  // A composite takes no notice of its end setters, whether by parameter or by point: its ends
  // follow from its members, and its range stays 0 to 1.
  for (const double t : {0.3, 0.6}) chain->setStartPoint(t);
  chain->setEndPoint(unset);
  chain->setStartPoint(unset);
  chain->setEndPoint(0.5);
  EXPECT_TRUE(chain->getStartPoint() == iges_genpoint3(1, 2, 3));
  EXPECT_TRUE(chain->getEndPoint() == iges_genpoint3(4, 5, 6));
  EXPECT_EQ(std::pair(chain->getStartParam(), chain->getEndParam()), std::pair(0.0, 1.0));

  const auto offset_curve = handle_cast<iges_offsetcrv_130>(ir_get_curve(offset, scanned.scan));
  // Distance function and composite member are the same object, since both come from one scan.
  EXPECT_EQ(offset_curve->get_distance_function(), bspline);
  EXPECT_EQ(std::pair(offset_curve->getStartParam(), offset_curve->getEndParam()), std::pair(0.0, 1.0));
  offset_curve->reverse();  // in a base of its own: the other holders of the shared one keep it as it runs
  EXPECT_TRUE(ir_get_curve(line, scanned.scan)->getStartPoint() == iges_genpoint3(1, 2, 3));
  EXPECT_TRUE(offset_curve->getEndPoint() == iges_genpoint3(1, 2, 3));

  const auto kinds = handle_cast<iges_compcur_102>(ir_get_curve(chain_of_kinds, scanned.scan));
  EXPECT_EQ(kinds->count(), 2);
  EXPECT_EQ(kinds->get_curve(0)->entity_id(), 106);
  kinds->get_curve(0)->ReleaseData();  // frees nothing that another holder may still need
  EXPECT_TRUE(kinds->get_curve(0)->getEndPoint() == iges_genpoint3(5, 6, 3));

  const iges_curveHandle conic_copy = ir_get_curve(conic, scanned.scan)->make_copy();
  EXPECT_TRUE(conic_copy->getEndPoint() == iges_genpoint3(0, 1, 2));
  // A curve from make_copy stands for no entry of the file, so its directory number is 0.
  EXPECT_EQ(conic_copy->DE_line(), 0);

  const auto spline_112 = handle_cast<iges_parsplcrv_112>(ir_get_curve(parametric, scanned.scan));
  EXPECT_TRUE(spline_112->getStartPoint() == unset);
  EXPECT_TRUE(spline_112->getEndPoint() == unset);
  // The break points 0, 1 and 3 give segment 0 over [0, 1] and segment 1 over [1, 3]. A parameter
  // outside the range falls back to segment 0, but an overshoot of 1e-7 past the end still counts
  // as the last segment, and 1e-5 does not.
  EXPECT_EQ(spline_112->segment_id(-1), 0);
  EXPECT_EQ(spline_112->segment_id(2), 1);
  EXPECT_EQ(spline_112->segment_id(3 + 1e-7), 1);
  EXPECT_EQ(spline_112->segment_id(3 + 1e-5), 0);
  // Local parameters are scaled to the length of the segment: (2 - 1) / (3 - 1) = 0.5, where the
  // plain distance from its start would be 1.
  EXPECT_EQ(spline_112->get_loc_param(2), 0.5);
  EXPECT_EQ(spline_112->get_loc_param(3), 1.0);
  EXPECT_EQ(spline_112->get_loc_param(0), 0.0);
}

// Turned round with its base, an offset curve keeps the stretch of the base that it runs along and the places of its
// distances: given as parameters, they follow the base's; as arc lengths from the start, they are measured from the
// other end. Each base here is 7 long.
TEST_F(Curves, AReversedOffsetMapsItsRangeAndTaperOntoItsTurnedBase) {
  const Entry part{.status = dependent};
  const int line = file.add("110,0,0,0,7,0,0", part);
  const int composite =
      file.add(102, {2, double(file.add("110,0,0,0,4,0,0", part)), double(file.add("110,4,0,0,4,3,0", part))}, part);
  const int polyline = file.add("106,2,3,0,0,0,4,0,0,4,3,0", {.form = 12, .status = dependent});
  // x = 7 t over [0, 1]; reversed, over [-1, 0].
  const int cubic = file.add("112,3,1,3,1,0,1,0,7,0,0,0,0,0,0,0,0,0,0,7,7,0,0,0,0,0,0,0,0,0,0", part);
  const struct {
    int base;
    double from, to;  // of the base's parameters, before and after
    std::pair<double, double> range, turned_range;
  } cases[] = {
      {line, 0, 1, {0.1, 0.6}, {0.4, 0.9}},
      {composite, 0, 1, {0.1, 0.6}, {0.4, 0.9}},
      {polyline, 0, 1, {0.1, 0.6}, {0.4, 0.9}},
      {cubic, 0, 1, {0.1, 0.6}, {-0.6, -0.1}},
  };
  for (const auto& test : cases) {
    for (const int taper : {iges_offsetcrv_130::taper_by_arc_length, iges_offsetcrv_130::taper_by_parameter}) {
      SCOPED_TRACE(testing::Message() << "base " << test.base << ", taper " << taper);
      // A copy of the file, so the directory numbers of the bases stay valid and each round adds
      // its offset curve to the same starting point.
      IgesFile own = file;
      const bool by_length = taper == iges_offsetcrv_130::taper_by_arc_length;
      // The arc lengths lie within 0 to 7 and the parameters within 0 to 1, the two measures in
      // which a taper may be given.
      const double td1 = by_length ? 0.5 : 0.2, td2 = by_length ? 3 : 0.7;
      const int offset = own.add(130, {double(test.base), 2, 0, 0, double(taper), 1, td1, 2, td2, 0, 0, 1,
                                       test.range.first, test.range.second});
      ScannedFile scanned(own);
      const auto curve = handle_cast<iges_offsetcrv_130>(ir_get_curve(offset, scanned.scan));
      ASSERT_TRUE(curve);
      curve->reverse();
      const iges_offsetcrv_130::Offset& turned = curve->offset();
      // The distances change places together with their positions: the larger one now comes first
      // along the curve.
      EXPECT_EQ(std::pair(turned.d1, turned.d2), std::pair(2.0, 1.0));
      const double after_from = test.base == cubic ? -1 : 0;
      // By length, 0.5 and 3 become 6.5 and 4. By parameter, 0.2 and 0.7 become 0.8 and 0.3, or
      // -0.2 and -0.7 on the cubic, whose range starts at -1 once reversed. The images run
      // backwards, so td1 is compared with the image of td2 to keep the positions ascending.
      const auto on_turned = [&](double t) { return by_length ? 7 - t : after_from + (1 - t); };
      EXPECT_NEAR(turned.td1, on_turned(td2), 1e-9);
      EXPECT_NEAR(turned.td2, on_turned(td1), 1e-9);
      EXPECT_NEAR(turned.start, test.turned_range.first, 1e-9);
      EXPECT_NEAR(turned.end, test.turned_range.second, 1e-9);
      // The side of an offset follows from the tangent and the normal together. Reversing flips
      // the tangent, so the normal must flip too, or the curve would jump to the other side of its
      // base.
      EXPECT_TRUE(turned.normal == KORMPoint3D(0, 0, -1));
    }
  }
}

TEST_F(Curves, CopiousDataMadeInMemoryKeepsItsPointsAndIsWrittenWithItsHeight) {
  const auto point2 = [](double x, double y) { return make_handle<iges_genpoint2>(x, y); };
  const auto planar = make_handle<iges_copsdata_106_form11_63>(
      1, 2, KORMDynamicArray<iges_genpoint2Handle>{point2(0, 0), point2(1, 0)}, 2.5, iges_xform_124Handle());
  planar->addPoint(point2(1, 1));
  // On planar data these setters replace the first and last points, so the count stays at 3, and
  // the height 7 is ignored in favour of the common 2.5.
  planar->setStartPoint(iges_genpoint3(-1, 0, 7));
  planar->setEndPoint(iges_genpoint3(1, 2, 7));
  planar->reverse();
  EXPECT_EQ(planar->getNumPoints(), 3);
  EXPECT_TRUE(planar->getStartPoint() == iges_genpoint3(1, 2, 2.5));
  EXPECT_TRUE(planar->getEndPoint() == iges_genpoint3(-1, 0, 2.5));
  EXPECT_EQ(std::pair(planar->getStartParam(), planar->getEndParam()), std::pair(0.0, 1.0));
  // Valid indices are 0 to 2; one past the last gives null.
  EXPECT_EQ(planar->getPoint(3), nullptr);
  planar->setZvalue(1.23456789);
  EXPECT_EQ(write_records({planar}), (std::vector<std::string>{"106,1,3,1.234568,1.,2.,1.,0.,-1.,0.;"}));

  const auto point3 = [](double x, double y, double z) { return make_handle<iges_genpoint3>(x, y, z); };
  const KORMDynamicArray<iges_genpoint3Handle> ends{point3(0, 0, 0), point3(3, 0, 0)};
  const auto made = make_handle<iges_bsplinecrv_126>(2, 1, 0, 0, 1, 0, KORMDynamicArray<double>{0, 0, 1, 1},
                                                     KORMDynamicArray<double>{1, 1}, ends, iges_genpoint3(0, 0, 1),
                                                     iges_xform_124Handle());
  EXPECT_EQ(std::pair(made->getStartParam(), made->getEndParam()), std::pair(0.0, 0.0));
  // Until it is set, the range made in memory is empty, 0 to 0. This call is by parameter and
  // gives the record its closing 0 and 1.
  made->setEndPoint(1.0);
  const auto line = make_handle<iges_line_110>(ends[0], ends[1]);
  // Invalidity does not pass to a copy: the line is marked invalid, yet its copy is written.
  line->setValidity(false);
  EXPECT_EQ(write_records({made, line->copy()}),
            (std::vector<std::string>{"126,1,1,0,0,1,0,0.,0.,1.,1.,1.,1.,0.,0.,0.,3.,0.,0.,0.,1.;",
                                      "110,0.,0.,0.,3.,0.,0.;"}));

  const auto spatial = make_handle<iges_copsdata_106_form12>(
      2, 1, KORMDynamicArray<iges_genpoint3Handle>{point3(0, 0, 0)}, iges_xform_124Handle());
  spatial->addPoint(point3(1, 0, 0));
  // Unlike the planar data above, spatial data grow here: the new start goes before the first
  // point and the new end after the last, which makes four points out of two.
  spatial->setStartPoint(iges_genpoint3(-1, 0, 0));
  spatial->setEndPoint(iges_genpoint3(2, 0, 0));
  EXPECT_EQ(spatial->getNumPoints(), 4);
  EXPECT_EQ(spatial->form(), 12);
  EXPECT_EQ(write_records({spatial}), (std::vector<std::string>{"106,2,4,-1.,0.,0.,0.,0.,0.,1.,0.,0.,2.,0.,0.;"}));

  // Planar forms other than 11 and a form with vectors: a copy has to keep both the exact form and
  // the number of points.
  const std::vector<int> read = {file.add("106,1,3,0,0,0,1,0,1,1", {.form = 20}),
                                 file.add("106,1,3,0,0,0,1,0,1,1", {.form = 40}),
                                 file.add("106,3,2,0,0,0,0,0,1,1,0,0,0,0,1", {.form = 13})};
  ScannedFile scanned(file);
  for (const int de : read) {
    const iges_curveHandle source = ir_get_curve(de, scanned.scan);
    ASSERT_TRUE(source) << de;
    const iges_curveHandle copy = source->make_copy();
    EXPECT_EQ(handle_cast<CopiousData>(copy)->getNumPoints(), handle_cast<CopiousData>(source)->getNumPoints());
    EXPECT_EQ(copy->form(), source->form());
  }
}

}  // namespace
}  // namespace kriges::test
