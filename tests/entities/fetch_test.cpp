/*
 * Checks the functions that turn a directory entry number into an entity: what they cache, what
 * they refuse, and how they end on cyclic, deep or repetitive references. Tests add records to an
 * IgesFile, wrap the finished file in a ScannedFile and fetch through its scan. Entries are
 * numbered 1, 3, 5 and so on in the order of adding, so literal pointers inside records depend on
 * that order. A scan remembers what it has read, so tests that compare two ways of reading give
 * each its own ScannedFile.
 */
#include "entities/fetch.h"

#include <gmock/gmock.h>

#include "core/limits.h"
#include "core/message_ids.h"
#include "core/options.h"
#include "entities/curves/iges_compcur_102.h"
#include "entities/degenerate_curve.h"
#include "entities/values/iges_color_314.h"
#include "entities/values/iges_point_116.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"

namespace kriges::test {
namespace {

using testing::ElementsAre;

class Fetch : public FreshProcess {
 protected:
  IgesFile file;
  // Takes entry 1, which records below name literally. It must stay declared after `file`, because
  // its initializer adds to it.
  const int line = file.add("110,0,0,0,1,1,1");
};

TEST_F(Fetch, CurvesAreSharedAndValuesAreNot) {
  const int matrix = file.add_translation(1, 2, 3);
  const int color = file.add("314,10,20,30,4HDark", {.level = 6});
  ScannedFile scanned(file);
  iges_scan& scan = scanned.scan;
  EXPECT_EQ(ir_get_curve(line, scan), ir_get_curve(line, scan));
  EXPECT_EQ(ir_get_curve(line, scan)->instance_count(), 3);

  iges_options::n_entities_processed = 0;
  // Each round spoils what it fetched, by scaling the translation and clearing the level. The next
  // round still sees 1.0 and 6, so it was handed fresh objects. Four rounds of two fetches give
  // the 8 counted below.
  for (int request = 0; request < 4; ++request) {
    const iges_xform_124Handle fresh = ir_get_xform(matrix, scan);
    EXPECT_EQ(std::pair(fresh->getElement(0, 3), fresh->DE_line()), std::pair(1.0, matrix));
    fresh->scaleTrans(5);
    const iges_color_314Handle dark = ir_get_color(color, scan);
    EXPECT_EQ(dark->level(), 6);
    dark->set_level(0);
  }
  EXPECT_EQ(iges_options::n_entities_processed, 8);
}

TEST_F(Fetch, WrongPointersTypesAndFormsGiveNothing) {
  const int matrix = file.add_translation(1, 2, 3);
  const int triples = file.add("106,3,1,0,0,0,0,0,1", {.form = 3});
  const int no_group = file.add("402,1,1", {.form = 13});
  const int reference = file.add("416,1Ha", {.form = 2});
  const int point = file.add("116,0,0,0", {.xform = line, .color = -matrix});
  ScannedFile scanned(file);
  iges_scan& scan = scanned.scan;
  const CapturedMessages messages;

  // Zero, a negative number, the second line of an entry, the first number past the end, and an
  // entry of another type. These must give nothing quietly: the message list is still empty
  // afterwards.
  for (const int de : {0, -1, 2, file.next_de(), matrix}) EXPECT_FALSE(ir_get_curve(de, scan)) << de;
  EXPECT_FALSE(ir_get_xform(matrix + 1, scan) || ir_get_entity(matrix, scan));
  // The point names a line as its matrix and a matrix as its colour. Both references are dropped
  // and the point itself stays valid.
  const auto misled = scanned.read<iges_point_116>(point);
  EXPECT_TRUE(misled->checkValidity() && !misled->get_xform() && !misled->get_colorEnt());
  EXPECT_FALSE(scanned.read<iges_point_116>(2)->checkValidity());
  EXPECT_FALSE(scan.entry(line).is_read || scan.entry(matrix).is_read);
  EXPECT_THAT(messages.ids, ElementsAre());

  // Every operand has to be false for the next one to run, so the messages arrive in the order of
  // these calls.
  EXPECT_FALSE(ir_get_entity(2, scan) || ir_get_surface(line, scan) || ir_get_curve(triples, scan) ||
               ir_get_associativity(no_group, scan).IsValid() || ir_get_entity(reference, scan));
  EXPECT_THAT(messages.ids, ElementsAre(mesg::NotSupported, mesg::NotASurface, mesg::CopiousFormNotSupported,
                                        mesg::GroupFormNotSupported, mesg::NotSupported));
}

TEST_F(Fetch, CyclesAreCutWhereTheyClose) {
  // Entry 3 names 5, and 5 names 3 again. Read from 3, the inner composite loses that reference
  // and keeps the line. The matrices 7 and 9 name each other too: 7 applies 9 once, so the x
  // translations add up to 1 + 2 = 3.
  const int outer = file.add("102,2,5,1");
  file.add("102,2,3,1");
  const int matrix = file.add(124, {1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0}, {.xform = file.next_de() + 2});
  file.add(124, {1, 0, 0, 2, 0, 1, 0, 0, 0, 0, 1, 0}, {.xform = matrix});
  ScannedFile scanned(file);
  const auto composite = handle_cast<iges_compcur_102>(ir_get_curve(outer, scanned.scan));
  EXPECT_EQ(composite->count(), 2);
  EXPECT_EQ(handle_cast<iges_compcur_102>(composite->get_curve(0))->count(), 1);
  EXPECT_EQ(ir_get_xform(matrix, scanned.scan)->getElement(0, 3), 3.0);
}

TEST_F(Fetch, EveryKindOfReferenceBackIntoAnEntryBeingReadEnds) {
  const auto self = [&] { return std::to_string(file.next_de()); };
  // The braces evaluate from left to right, so next_de() inside a record is the number that this
  // very record is about to get. The 308 and the 408 name each other; the last line names an even
  // number as its matrix.
  const std::vector<int> cyclic = {
      file.add("130," + self() + ",1,0,0,0,1,0,1,0,0,0,1,0,1"),
      file.add("140,0,0,1,1," + self()),
      file.add("402,1," + self(), {.form = 1}),
      file.add("308,0,4HLOOP,1," + std::to_string(file.next_de() + 2)),
      file.add("408," + std::to_string(file.next_de() - 2) + ",0,0,0,1"),
      file.add("110,0,0,0,1,0,0", {.xform = file.next_de()}),
      file.add("110,0,0,0,1,0,0", {.xform = 2}),
  };
  ScannedFile scanned(file);
  for (const int de : cyclic) ir_get_entity(de, scanned.scan);
  EXPECT_FALSE(ir_get_curve(cyclic[0], scanned.scan));
  for (const int de : {cyclic[5], cyclic[6]}) {
    EXPECT_TRUE(ir_get_curve(de, scanned.scan) && !ir_get_curve(de, scanned.scan)->get_xform()) << de;
  }
}

TEST_F(Fetch, CompositesThatRepeatTheirMembersBeyondReasonAreRefused) {
  int top = line;
  std::vector<int> levels;
  // Every level doubles the one below, so the top would expand to 2^40 lines, while levels[2]
  // stands for 8. The small one must still be readable after the top was refused in the same scan.
  for (int level = 0; level < 40; ++level) {
    top = file.add(102, {2, static_cast<double>(top), static_cast<double>(top)});
    levels.push_back(top);
  }
  ScannedFile scanned(file);
  EXPECT_FALSE(ir_get_curve(top, scanned.scan));
  EXPECT_TRUE(ir_get_curve(levels[2], scanned.scan));
}

int nesting_of(iges_curveHandle curve) {
  int depth = 0;
  // Follows first members down: a plain line gives 0, a composite of one line gives 1.
  for (; const auto composite = handle_cast<iges_compcur_102>(curve); ++depth) curve = composite->get_curve(0);
  return depth;
}

TEST_F(Fetch, NestingIsBoundedFromWhicheverEndItIsRead) {
  int top = line;
  for (int level = 0; level < 4 * limits::reference_depth; ++level) top = file.add(102, {1, static_cast<double>(top)});
  ScannedFile downwards(file), upwards(file);
  EXPECT_LE(nesting_of(ir_get_curve(top, downwards.scan)), limits::reference_depth);
  int deepest = 0;
  // Reading from the bottom finds the level below in the cache each time. The depth of cached
  // curves has to count as well, or the nesting would grow to four times the limit.
  for (int de = line; de <= top; de += 2) deepest = std::max(deepest, nesting_of(ir_get_curve(de, upwards.scan)));
  EXPECT_EQ(deepest, limits::reference_depth);
}

TEST_F(Fetch, MarkingSparesWhatIsNewOrAlreadyHandedOut) {
  ScannedFile scanned(file);
  const iges_entityHandle curve = ir_get_entity(line, scanned.scan, true);
  curve->setInlist(true);
  // Still independent after two marking requests: the first met a new entity, the second one that
  // was in a list. Once out of the list, the third request marks it.
  EXPECT_TRUE(ir_get_entity(line, scanned.scan, true)->independent());
  curve->setInlist(false);
  EXPECT_TRUE(ir_get_entity(line, scanned.scan, true)->physically_dependent());
}

TEST_F(Fetch, TheSwitchesDecideWhatCopiousDataBecomes) {
  const int polyline = file.add("106,1,3,0,0,0,1,0,1,1", {.form = 11});
  const auto member_type = [](const iges_entityHandle& entity) {
    const auto composite = handle_cast<iges_compcur_102>(entity);
    return composite ? composite->get_curve(0)->entity_id() : entity->entity_id();
  };
  // The switches change what a curve request gives, while an entity request gives lines under each
  // of these settings.
  for (const auto& [to_many, to_lines, type] : {std::tuple(0, 1, 106), {1, 0, 126}, {1, 1, 110}}) {
    iges_options::ir_copious_to_many = to_many;
    iges_options::ir_copious_to_str = to_lines;
    ScannedFile as_curve(file), as_entity(file);
    EXPECT_EQ(member_type(ir_copy_curve(ir_get_curve(polyline, as_curve.scan))), type);
    EXPECT_EQ(member_type(ir_get_entity(polyline, as_entity.scan)), 110);
  }
}

// A cubic of eleven control points that runs `reach` along x in steps, each also 0.0009 along y, back and forth.
std::string dense_spline(double reach) {
  // Degree 3 with 11 control points needs 15 knots: four zeros, seven inner eighths and four ones.
  std::string record = "126,10,3,0,0,1,0,0,0,0,0";
  for (int knot = 1; knot < 8; ++knot) record += "," + std::to_string(knot / 8.0);
  record += ",1,1,1,1";
  for (int weight = 0; weight < 11; ++weight) record += ",1";
  for (int point = 0; point < 11; ++point)
    record += "," + std::to_string(reach * point / 10) + "," + (point % 2 ? "0.0009" : "0") + ",0";
  return record + ",0,1";
}

TEST_F(Fetch, DegenerateCurvesAreToldByTheirKind) {
  iges_options::ir_copious_to_many = 0;
  const int dot = file.add("110,0,0,0,0.0005,0,0");
  // A spline is measured along each axis: (0.0005, 0.001, 0.0008) is longer than 0.001 yet
  // degenerate. Copious data is not judged by its steps, as two of 0.0008 reach 0.0016. An arc
  // whose ends coincide exactly is a full circle.
  const std::pair<int, bool> cases[] = {
      {line, false},
      {dot, true},
      {file.add("126,1,1,0,0,1,0,0,0,1,1,1,1,0,0,0,0.0005,0.001,0.0008,0,1"), true},
      {file.add("126,1,1,0,0,1,0,0,0,1,1,1,1,0,0,0,0.001,0.001,0.009,0,1"), false},
      {file.add("126,1,1,0,0,1,0,0,0,1,1,1,1,0,0,0,0,0.002,0.002,0,1"), false},
      {file.add(dense_spline(0.09)), false},
      {file.add(dense_spline(0)), true},
      {file.add("106,1,3,0,0,0,0.0008,0,0.0016,0", {.form = 11}), false},
      {file.add("106,2,3,0,0,0,0.0008,0,0,0.0016,0,0", {.form = 12}), false},
      {file.add("106,1,3,0,0,0,1,0,2,0", {.form = 40}), true},
      {file.add("100,0,0,0,0.0005,0,0,0.0005"), true},
      {file.add("100,0,0,0,1,0,1,1E-8"), true},
      {file.add("100,0,0,0,1,0,1,0"), false},
      {file.add("102,2,3,3"), true},
  };
  const int mixed = file.add("102,3,3,1,3");
  ScannedFile scanned(file);
  for (const auto& [de, is_degenerate] : cases) {
    ASSERT_TRUE(ir_get_curve(de, scanned.scan)) << de;
    EXPECT_EQ(is_degenerate_curve(ir_get_curve(de, scanned.scan), 0.001), is_degenerate) << de;
  }
  const auto composite = handle_cast<iges_compcur_102>(ir_get_curve(mixed, scanned.scan));
  EXPECT_FALSE(is_degenerate_curve(composite, 0.001));
  EXPECT_EQ(composite->count(), 1);
}

}  // namespace
}  // namespace kriges::test
