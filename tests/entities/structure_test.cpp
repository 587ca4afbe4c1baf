/*
 * Checks the entities that give a file its structure: subfigure definitions and their instances,
 * rectangular and circular arrays, groups, and references to other files. Most tests build a file
 * record by record, scan it, fetch one entity and look at the members or instances that it holds.
 * Several aim at expansion, where a few records stand for a huge number of entities; the budgets
 * that stop it belong to the scan, so they add up over everything fetched from one ScannedFile.
 * Others move or copy an entity and check that what else holds the same members, the cache
 * included, stays as it was. The options are global and are set before the file is read.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/limits.h"
#include "core/option_doc.h"
#include "core/options.h"
#include "entities/curves/iges_compcur_102.h"
#include "entities/curves/iges_line_110.h"
#include "entities/fetch.h"
#include "entities/structure/iges_associate_402.h"
#include "entities/structure/iges_circular_subfiginst_414.h"
#include "entities/structure/iges_externalref_416.h"
#include "entities/structure/iges_rectangular_subfiginst_412.h"
#include "entities/structure/iges_subfigdef_308.h"
#include "entities/structure/iges_subfiginst_408.h"
#include "entities/values/iges_xform_124.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"

namespace kriges::test {
namespace {

using testing::HasSubstr;

// Appends each number after a comma. An empty record therefore gives a list with a leading comma,
// such as ",1,5", ready to be put behind another record.
std::string with(const std::string& record, std::initializer_list<int> numbers) {
  std::string text = record;
  for (const int number : numbers) text += "," + std::to_string(number);
  return text;
}

class Structure : public FreshProcess {
 protected:
  IgesFile file;
  // These two take entries 1 and 3 in each test of this fixture, before the test adds its own. The
  // definition holds the line as its single member.
  const int line = file.add("110,0,0,0,1,0,0", {.status = dependent});
  const int definition = file.add(with("308,0,4HPart,1", {line}), {.status = "00010200"});
};

Entities instances_of(const InstanceArray& array) {
  Entities instances;
  array.getInstances(instances);
  return instances;
}

// Drops z, and expects each instance to be a 408: the cast is dereferenced without a check.
std::vector<std::pair<double, double>> places_of(const Entities& instances) {
  std::vector<std::pair<double, double>> places;
  for (const iges_entityHandle& instance : instances) {
    const auto placed = handle_cast<iges_subfiginst_408>(instance);
    places.emplace_back(placed->get_x(), placed->get_y());
  }
  return places;
}

TEST_F(Structure, AnEmptyMissingOrZeroScaleIsOne) {
  // The scale is the field after the three coordinates. It is absent, present but empty, zero,
  // given, and absent together with the position.
  const std::pair<std::string, double> cases[] = {
      {with("408", {definition}) + ",1,2,3", 1.0},
      {with("408", {definition}) + ",1,2,3,", 1.0},
      {with("408", {definition}) + ",1,2,3,0", 1.0},
      {with("408", {definition}) + ",1,2,3,2.5", 2.5},
      {with("408", {definition}), 1.0},
  };
  std::vector<int> pointers;
  for (const auto& [record, scale] : cases) pointers.push_back(file.add(record));
  // The empty field after the definition is the array's scale. Two columns and one row give two
  // instances, which must take the same default of 1 from the array.
  const int array = file.add(with("412", {definition}) + ",,0,0,0,2,1,1,1,0");
  ScannedFile scanned(file);
  for (std::size_t i = 0; i < pointers.size(); ++i) {
    const auto instance = scanned.read<iges_subfiginst_408>(pointers[i]);
    ASSERT_TRUE(instance->checkValidity()) << cases[i].first;
    EXPECT_EQ(instance->get_scale(), cases[i].second) << cases[i].first;
  }
  const Entities placed = instances_of(*scanned.read<iges_rectangular_subfiginst_412>(array));
  ASSERT_EQ(placed.count(), 2);
  EXPECT_EQ(handle_cast<iges_subfiginst_408>(placed[0])->get_scale(), 1.0);
}

TEST_F(Structure, AnArrayPlacesThePositionsItsCountsAndListSelect) {
  // columns, rows, then the list: its count, its flag and the positions, from 1
  const std::pair<std::string, std::vector<std::pair<double, double>>> cases[] = {
      {"3,2,10,1,0", {{0, 0}, {0, 1}, {10, 0}, {10, 1}, {20, 0}, {20, 1}}},
      {"3,2,10,1,0,2,0,1,6", {{0, 0}, {20, 1}}},
      {"3,2,10,1,0,3,1,1,6,7", {{0, 1}, {10, 0}, {10, 1}, {20, 0}}},
      {"3,2,10,1,0,2147483647,0,2", {{0, 1}}},
      {"3,2,10,1,0,-1,1,2", {{0, 0}, {0, 1}, {10, 0}, {10, 1}, {20, 0}, {20, 1}}},
      {"-2,-3,10,1,0", {}},
      {"0,5,10,1,0", {}},
      {"2147483647,2147483647,10,1,0", {}},
  };
  std::vector<int> pointers;
  for (const auto& [counts, places] : cases)
    pointers.push_back(file.add(with("412", {definition}) + ",1,0,0,0," + counts));
  ScannedFile scanned(file);
  // The arrays are expanded inside the loop below, so the capture has to start before it.
  const CapturedLog log;
  for (std::size_t i = 0; i < pointers.size(); ++i)
    EXPECT_EQ(places_of(instances_of(*scanned.read<iges_rectangular_subfiginst_412>(pointers[i]))), cases[i].second)
        << cases[i].first;
  EXPECT_THAT(log.text, HasSubstr("past 250000 positions"));
}

TEST_F(Structure, ACircularArrayPlacesItsInstancesRoundItsCentreAtScaleOne) {
  // Four instances round (5, 0) at radius 1, from angle 0 in steps of a quarter turn: the first
  // lies at 5 + 1 = 6 on the x axis, the second at (5, 1).
  const int array = file.add(with("414", {definition, 4, 5, 0, 0, 1, 0}) + ",1.5707963267948966");
  ScannedFile scanned(file);
  // Fetched through the general entity function and not by its class, so this also covers the
  // choice of class by type number.
  const iges_entityHandle read = ir_get_entity(array, scanned.scan);
  ASSERT_TRUE(read && read->checkValidity());
  EXPECT_EQ(read->entity_id(), 414);
  const Entities placed = instances_of(*handle_cast<iges_circular_subfiginst_414>(read));
  const std::vector<std::pair<double, double>> expected{{6, 0}, {5, 1}, {4, 0}, {5, -1}};
  const std::vector<std::pair<double, double>> seen = places_of(placed);
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_NEAR(seen[i].first, expected[i].first, 1e-12) << i;
    EXPECT_NEAR(seen[i].second, expected[i].second, 1e-12) << i;
    EXPECT_EQ(handle_cast<iges_subfiginst_408>(placed[i])->get_scale(), 1.0);
  }
}

TEST_F(Structure, ArraysStopAtTheirTotalOfPositionsForTheWholeRead) {
  const int side = 400;
  // One array of 160000 positions must fit the limit and two must not. The assertion stops the
  // build if the limit is changed so that the test would no longer prove anything.
  static_assert(side * side <= limits::array_positions && 2 * side * side > limits::array_positions);
  const int first = file.add(with("412", {definition}) + ",1,0,0,0," + with(std::to_string(side), {side, 1, 1, 0}));
  const int second = file.add(with("414", {definition, side * side, 0, 0, 0, 5, 0, 1}));
  const int small = file.add(with("414", {definition, 4, 0, 0, 0, 5, 0, 1}));
  ScannedFile scanned(file);
  const CapturedLog log;
  EXPECT_EQ(instances_of(*scanned.read<iges_rectangular_subfiginst_412>(first)).count(), side * side);
  // The second array is refused whole and not filled up to the limit. It also takes nothing from
  // the total, since the small array after it still gets its four places.
  EXPECT_EQ(instances_of(*scanned.read<iges_circular_subfiginst_414>(second)).count(), 0);
  EXPECT_EQ(instances_of(*scanned.read<iges_circular_subfiginst_414>(small)).count(), 4);
  EXPECT_THAT(log.text, HasSubstr("Ignoring an array"));
}

// Definitions that name the level below twice, level after level, double what they expand to each time: they stop at
// their bound, whatever the file's size.
TEST_F(Structure, DefinitionsThatDoubleWithEveryLevelStopAtTheirBound) {
  IgesFile definitions;
  // A level has two definitions with the same record, and each names both of the level below.
  // Without a bound the expansion is 2 members, then 2 + 2 * 2 = 6, then 14, and at the twentieth
  // level 2^21 - 2, from 42 entities in the file.
  int pair[] = {definitions.add("110,0,0,0,1,0,0"), definitions.add("110,0,0,0,0,1,0")};
  for (int level = 0; level < 20; ++level) {
    const std::string record = with("308,0,1HD,2", {pair[0], pair[1]});
    pair[0] = definitions.add(record, {.status = "00010200"});
    pair[1] = definitions.add(record, {.status = "00010200"});
  }
  ScannedFile scanned(definitions);
  const CapturedLog log;
  // Fetching the top reads the levels below it, so the definitions are built from the bottom up,
  // and the bound is met somewhere on the way.
  const iges_subfigdef_308Handle top = ir_get_subfigdef(pair[0], scanned.scan);
  ASSERT_TRUE(top && top->checkValidity());
  // Counts a definition's own members and, for each that is a definition, what that one expands
  // to. A definition held twice counts twice, as it would when drawn. It is a std::function
  // because it calls itself.
  const std::function<std::int64_t(const iges_subfigdef_308&)> expanded = [&](const iges_subfigdef_308& definition) {
    std::int64_t count = definition.count();
    for (const iges_entityHandle& member : definition.members())
      if (const auto inner = handle_cast<iges_subfigdef_308>(member)) count += expanded(*inner);
    return count;
  };
  const std::int64_t bound = std::int64_t{limits::nested_members_per_entity} * scanned.scan.get_no_of_entities();
  EXPECT_LE(expanded(*top), bound);
  // The second copy of its member is what would take it past.
  ASSERT_EQ(top->count(), 1);
  // Shows that the bound is not stricter than it has to be: one more copy of the member that was
  // kept would pass it.
  EXPECT_GT(expanded(*top) + expanded(*handle_cast<iges_subfigdef_308>(top->get_entity(0))), bound);
  EXPECT_THAT(log.text, HasSubstr("Ignoring a member that repeats its own members too often. DE: "));
}

// Each group that names a group is served a copy of its own, so the groups that name one group count its members for
// each of them, towards a bound that grows with the file.
TEST_F(Structure, GroupsThatNameOneGroupStopAtTheirBoundForTheFile) {
  IGES_OptionDoc::setReadProcessor("QOMS");
  IgesFile groups;
  std::string lines = "402,100";
  // A hundred lines in one group, so each group that names it takes 100 from the bound. The last
  // number makes the lines differ in the z of their ends.
  for (int i = 0; i < 100; ++i) lines += "," + std::to_string(groups.add("110,0,0,0,1,0," + std::to_string(i)));
  const int shared = groups.add(lines, {.form = 7, .status = "00020000"});
  std::vector<int> naming;
  for (int i = 0; i < 40; ++i) naming.push_back(groups.add(with("402,1", {shared}), {.form = 7}));
  ScannedFile scanned(groups);
  const CapturedLog log;
  // Groups past the bound lose their single member and are then not valid, so counting the valid
  // ones counts the copies that were served.
  int served = 0;
  for (const int group : naming)
    if (const iges_associate_402Handle read = ir_get_associativity(group, scanned.scan); read && read->checkValidity())
      ++served;
  // The file has 100 + 1 + 40 = 141 entities. The integer division drops the remainder, because a
  // copy is served whole or not at all.
  const int copies = limits::nested_members_per_entity * scanned.scan.get_no_of_entities() / 100;
  EXPECT_EQ(served, copies);
  EXPECT_THAT(log.text, HasSubstr("Ignoring a member that repeats its own members too often. DE: "));
}

// Composite curves that name the level below twice double what they expand to at every level. They stop at the
// curve that would take the read past its bound, which grows with the lines of the file.
TEST_F(Structure, CurvesThatDoubleWithEveryLevelStopAtABoundThatGrowsWithTheFile) {
  std::vector<std::size_t> levels_read;
  // The bound is a fixed part plus a share for each line of the file. The second round adds as
  // many lines as make that share equal to the fixed part, so the bound about doubles and at least
  // one more level must fit.
  for (const std::size_t added_lines : {std::size_t{0}, limits::curve_bulk_read / limits::curve_bulk_per_line}) {
    SCOPED_TRACE(added_lines);
    IgesFile curves;
    // A line of the Start section holds 72 characters, so this text lengthens the file by
    // added_lines without adding an entity.
    curves.start = std::string(72 * added_lines, 'S');
    std::vector<int> levels{curves.add("110,0,0,0,1,0,0")};
    for (int level = 0; level < 24; ++level)
      levels.push_back(curves.add(with("102,2", {levels.back(), levels.back()})));
    // The levels are fetched from the bottom up until one is refused. What each of them expands to
    // adds to the same budget, so `taken` is the sum over the levels read and not just the size of
    // the last.
    ScannedFile scanned(curves);
    const CapturedLog log;
    std::size_t read = 0;
    while (read < levels.size() && ir_get_curve(levels[read], scanned.scan)) ++read;
    // If every level were read, the bound would not have been reached and levels[read] below would
    // lie past the end.
    ASSERT_LT(read, levels.size());

    const Budget& bulk = scanned.scan.expansions().curve_bulk;
    EXPECT_EQ(bulk.allowed, static_cast<std::int64_t>(limits::curve_bulk_read +
                                                      limits::curve_bulk_per_line * scanned.scan.file_line_count()));
    EXPECT_LE(bulk.taken, bulk.allowed);
    // The refused curve names the last one read twice, so it would have taken twice that one's
    // bulk. Together with what is taken this must pass the bound, or the curve was refused too
    // early.
    const std::int64_t refused = 2 * static_cast<std::int64_t>(ir_get_curve(levels[read - 1], scanned.scan)->bulk());
    EXPECT_GT(bulk.taken + refused, bulk.allowed);
    EXPECT_THAT(log.text,
                HasSubstr("Composite curve repeats its members too often. DE: " + std::to_string(levels[read])));
    levels_read.push_back(read);
  }
  EXPECT_GT(levels_read[1], levels_read[0]);
}

// A closed spline whose range runs round its seam again and again is built of a copy of itself for each turn, which
// the same bound takes: one that passes it is cut to one turn, however many turns it counts.
TEST_F(Structure, ClosedSplinesThatRunRoundAndRoundShareTheBoundOfWhatCurvesExpandTo) {
  // Sized so that one such spline takes three quarters of the fixed part of the bound. The first
  // fits, the second no longer does, and the third asks for more turns than a 32-bit integer can
  // count.
  const double turns = std::floor(0.75 * limits::curve_bulk_read / 7);  // 7 knots a turn
  IgesFile curves;
  std::vector<int> splines;
  // A closed square of degree 1 over the knots 0 to 1, so one turn is 1 long. The range starts at
  // 0.5, inside the period, and runs for `count` turns.
  for (const double count : {turns, turns, 3e9})
    splines.push_back(curves.add(126, {4, 1, 1, 1, 0, 0, 0, 0, 0.25, 0.5, 0.75, 1, 1, 1, 1,   1,           1, 1, 0,
                                       0, 0, 1, 0, 0, 1, 1, 0, 0,    1,   0,    0, 0, 0, 0.5, 0.5 + count, 0, 0, 1}));
  ScannedFile scanned(curves);
  const CapturedLog log;
  std::vector<double> ends;
  for (const int de : splines) ends.push_back(ir_get_curve(de, scanned.scan)->getEndParam());
  // The first keeps its whole range; the others end one turn after their start, at 0.5 + 1 = 1.5.
  EXPECT_EQ(ends, (std::vector<double>{0.5 + turns, 1.5, 1.5}));
  const Budget& bulk = scanned.scan.expansions().curve_bulk;
  EXPECT_LE(bulk.taken, bulk.allowed);
  // The message is expected for the second and the third spline but not for the first. The line
  // break after the number keeps entry 1 from matching a longer number that begins with 1.
  for (const int de : splines)
    EXPECT_EQ(log.text.find("B-spline curve runs round its seam too often, and is cut to one turn. DE: " +
                            std::to_string(de) + "\n") != std::string::npos,
              de != splines[0])
        << de;
}

TEST_F(Structure, AnArraysMatrixMovesItAsAWholeAndTurnsEachInstance) {
  // A quarter turn about z that takes (x, y) to (100 - y, 200 + x). The array's places (1, 2) and
  // (11, 2) therefore become (98, 201) and (98, 211).
  const int turn = file.add(124, {0, -1, 0, 100, 1, 0, 0, 200, 0, 0, 1, 0});
  const int array = file.add(with("412", {definition}) + ",1,1,2,0,2,1,10,1,0", {.xform = turn});
  ScannedFile scanned(file);
  const Entities placed = instances_of(*scanned.read<iges_rectangular_subfiginst_412>(array));
  EXPECT_EQ(places_of(placed), (std::vector<std::pair<double, double>>{{98, 201}, {98, 211}}));
  // The translation is already part of the instance's position. The matrix handed to the instance
  // keeps the turn alone, or the instance would be shifted twice.
  const iges_xform_124Handle matrix = placed[0]->get_xform();
  ASSERT_TRUE(matrix);
  EXPECT_EQ(matrix->getElement(0, 1), -1);
  EXPECT_EQ(matrix->getElement(0, 3), 0);
  EXPECT_EQ(matrix->getElement(1, 3), 0);
}

TEST_F(Structure, AnInstanceTakesAMovesScaleInItsPositionOnly) {
  const int instance = file.add(with("408", {definition}) + ",1,0,0,3");
  ScannedFile scanned(file);
  const auto placed = scanned.read<iges_subfiginst_408>(instance);
  const double rows[3][4] = {{0, -1, 0, 10}, {1, 0, 0, 20}, {0, 0, 1, 30}};
  // The matrix turns x into y, scales by 2 and translates. The position (1, 0, 0) is turned and
  // scaled to (0, 2, 0), while the translation stays in the instance's matrix, unscaled. That
  // matrix has scale 1 and the instance keeps its own 3, so the scale of the move shows in the
  // position and nowhere else.
  iges_xform_124 m(rows);
  m.setScale(2);
  placed->apply(m);
  EXPECT_EQ(std::tuple(placed->get_x(), placed->get_y(), placed->get_z()), std::tuple(0.0, 2.0, 0.0));
  EXPECT_EQ(placed->get_scale(), 3.0);
  ASSERT_TRUE(placed->get_xform());
  EXPECT_EQ(placed->get_xform()->getScale(), 1.0);
  EXPECT_EQ(placed->get_xform()->getElement(1, 3), 20.0);
}

TEST_F(Structure, AGroupLeavesOutTheSurfacesAndSolidsThatTheReadersSwitchesLeaveOut) {
  const std::string patch = "128,1,1,1,1,0,0,1,0,0,0,0,2,2,0,0,3,3,1,1,1,1,0,0,0,10,0,0,0,10,0,10,10,0,0,2,0,3";
  const int free_surface = file.add(patch);
  // The inner add runs first, so the surface that the trimmed one names has its number before the
  // trimmed record is written. It is dependent, and is reached through the trimmed surface.
  const int trimmed = file.add("144," + std::to_string(file.add(patch, {.status = dependent})) + ",0,0");
  const int group = file.add(with("402,2", {free_surface, trimmed}), {.form = 1});
  // Takes the switch by reference, turns it off for one reading and puts it back, so that the
  // calls do not affect each other. Each call scans the file anew, because a cached group would
  // keep the members it was read with. A group that is not valid gives an empty list.
  const auto members_of = [&](int& switch_off) {
    const int kept = std::exchange(switch_off, 0);
    ScannedFile scanned(file);
    std::vector<int> members;
    if (const iges_associate_402Handle read = ir_get_associativity(group, scanned.scan); read && read->checkValidity())
      for (const iges_entityHandle& member : read->members()) members.push_back(member->DE_line());
    switch_off = kept;
    return members;
  };
  EXPECT_EQ(members_of(iges_options::ir_read_TrimSurf), std::vector<int>{free_surface});
  EXPECT_EQ(members_of(iges_options::ir_read_FreeSurf), std::vector<int>{trimmed});
  // This switch concerns neither member, so both stay: turning off a switch must not thin out a
  // group beyond its own kind.
  EXPECT_EQ(members_of(iges_options::ir_read_MSBO), (std::vector<int>{free_surface, trimmed}));
}

TEST_F(Structure, AGroupKeepsTheMembersThatTheReadersSwitchesLetIn) {
  std::string curves = "402,5";
  for (int i = 0; i < 5; ++i) curves += "," + std::to_string(file.add("110,0,0,0,1,1," + std::to_string(i)));
  const int of_curves = file.add(curves, {.form = 1});
  const int point = file.add("116,1,2,3");
  const int note = file.add("110,0,0,0,2,2,0", {.status = "00000100"});  // used as annotation
  const int inner = file.add(with("402,1", {point}), {.form = 1});
  // The point is named twice, directly here and through the inner group. The reading below shows
  // which of the two gets it.
  const int outer = file.add(with("402,3", {inner, note, point}), {.form = 1});
  const int shared = file.add(with("402,2", {line, point}), {.form = 1});
  // -1 stands for a group that is not valid.
  const auto members_of = [](const iges_associate_402Handle& group) {
    std::vector<int> members;
    if (!group || !group->checkValidity()) return std::vector<int>{-1};
    for (int i = 0; i < group->count(); ++i) members.push_back(group->get_entity(i)->DE_line());
    return members;
  };

  // The curves are all that the first group has, so leaving them out empties it, and an empty
  // group is not valid. Each block scans the file again under its own switches.
  iges_options::ir_read_Wires = 0;
  {
    ScannedFile scanned(file);
    EXPECT_EQ(members_of(ir_get_associativity(of_curves, scanned.scan)), std::vector<int>{-1});
  }
  iges_options::ir_read_Wires = 1;
  iges_options::ir_read_FreePoint = 0;
  {
    ScannedFile scanned(file);
    EXPECT_EQ(members_of(ir_get_associativity(outer, scanned.scan)), std::vector<int>{-1})
        << "the nested group is not read, the annotation and the point are left out";
    // With its one point left out the inner group has nothing to hold. It must not stay behind in
    // the cache as if it had been read.
    EXPECT_FALSE(scanned.scan.IsAlreadyRead(inner));
  }
  iges_options::ir_read_FreePoint = 1;
  iges_options::ir_read_Dimension = 1;
  IGES_OptionDoc::setReadProcessor("QOMS");
  {
    ScannedFile scanned(file);
    const iges_associate_402Handle group = ir_get_associativity(outer, scanned.scan);
    // The point went to the nested group first, so this group, a root, leaves it to that one.
    EXPECT_EQ(members_of(group), (std::vector<int>{inner, note}));
    EXPECT_TRUE(handle_cast<iges_associate_402>(group->get_entity(0))->GetIsChild());
  }
  {
    // A member that a definition has taken already is the definition's, not a root group's.
    ScannedFile scanned(file);
    ASSERT_TRUE(ir_get_subfigdef(definition, scanned.scan));
    // The definition was fetched first and holds the line, which leaves the point to the group.
    // The order of the two fetches matters here.
    EXPECT_EQ(members_of(ir_get_associativity(shared, scanned.scan)), std::vector<int>{point});
  }
}

TEST_F(Structure, DefinitionsAndGroupsThatLeadBackToThemselvesAreCut) {
  IGES_OptionDoc::setReadProcessor("QOMS");
  // The four records are numbered ahead: outer at 5, its instance member at 7, inner at 9 and the
  // instance that leads back at 11. Adding anything between them would shift these numbers.
  const int outer = file.next_de(), inner = outer + 4;
  file.add(with("308,1,5HOuter,2", {line, outer + 2}), {.status = "00010200"});
  file.add(with("408", {inner}) + ",0,0,0,1", {.status = dependent});
  file.add(with("308,0,5HInner,2", {line, inner + 2}), {.status = "00010200"});
  file.add(with("408", {outer}) + ",0,0,0,1", {.status = dependent});
  const int free_lines[] = {file.add("110,0,0,0,0,1,0"), file.add("110,0,0,0,0,0,1")};
  // Three groups at 17, 19 and 21. The first leads to the second and that to the third, which
  // names a line and then both groups that are still being read.
  const int group = file.next_de();
  file.add(with("402,2", {free_lines[0], group + 2}), {.form = 7});
  file.add(with("402,1", {group + 4}), {.form = 7});
  file.add(with("402,3", {free_lines[1], group + 2, group}), {.form = 7});
  ScannedFile scanned(file);

  const iges_subfigdef_308Handle read = ir_get_subfigdef(outer, scanned.scan);
  ASSERT_TRUE(read && read->checkValidity());
  // The cut falls at the reference that closes the circle and not at the top. Outer keeps its line
  // and its instance, while inner loses the instance of outer and keeps the line.
  EXPECT_EQ(read->count(), 2);
  EXPECT_EQ(ir_get_subfigdef(inner, scanned.scan)->count(), 1);
  const iges_associate_402Handle nested = ir_get_associativity(group, scanned.scan);
  ASSERT_TRUE(nested);
  EXPECT_EQ(nested->count(), 2);
  // The second group still holds the third one: a cut further down does not empty the groups above
  // it.
  EXPECT_EQ(handle_cast<iges_associate_402>(nested->get_entity(1))->count(), 1);
}

TEST_F(Structure, MovingADefinitionMovesEachMemberOnceAndLeavesOtherHoldersAlone) {
  const int composite = file.add(with("102,1", {line}), {.status = dependent});
  // The definition holds the line directly and again through the composite. A move that followed
  // both ways to one shared object would move it twice.
  const int shared = file.add(with("308,0,3HTwo,2", {line, composite}), {.status = "00010200"});
  ScannedFile scanned(file);
  const iges_subfigdef_308Handle read = ir_get_subfigdef(shared, scanned.scan);
  ASSERT_EQ(read->count(), 2);
  const double rows[3][4] = {{0, -1, 0, 10}, {1, 0, 0, 20}, {0, 0, 1, 30}};
  iges_xform_124 m(rows);
  m.setScale(2);
  read->apply(m);

  // Where a curve's ends lie in the definition, with the matrices of the curve and of what holds it.
  const auto ends = [](const iges_curve& curve, const iges_entity* holder) {
    std::pair<iges_genpoint3, iges_genpoint3> placed{curve.getStartPoint(), curve.getEndPoint()};
    for (const iges_entity* entity : {static_cast<const iges_entity*>(&curve), holder})
      if (const iges_xform_124Handle matrix = entity ? entity->get_xform() : nullptr) {
        placed.first.apply(*matrix);
        placed.second.apply(*matrix);
      }
    return placed;
  };
  const auto moved_line = handle_cast<iges_curve>(read->get_entity(0));
  const auto moved_composite = handle_cast<iges_compcur_102>(read->get_entity(1));
  // The line's end (1, 0, 0) is turned to (0, 1, 0), scaled to (0, 2, 0) and shifted to (10, 22,
  // 30). Moved twice, it would end elsewhere.
  const std::pair<iges_genpoint3, iges_genpoint3> expected{{10, 20, 30}, {10, 22, 30}};
  EXPECT_EQ(ends(*moved_line, nullptr), expected);
  EXPECT_EQ(ends(*moved_composite->get_curve(0), moved_composite.get()), expected);
  // The cache still gives the line as the file has it, for whatever else names it.
  const auto cached = handle_cast<iges_line_110>(scanned.scan.IsAlreadyRead(line));
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->getEndPoint(), iges_genpoint3(1, 0, 0));
}

TEST_F(Structure, AUnitChangeScalesTheMembersOfADefinitionAndOnlyThePositionOfAnInstance) {
  const int instance = file.add(with("408", {definition}) + ",1,2,3,2", {.status = dependent});
  const int assembly = file.add(with("308,1,8HAssembly,2", {line, instance}), {.status = "00010200"});
  ScannedFile scanned(file);
  const iges_subfigdef_308Handle read = ir_get_subfigdef(assembly, scanned.scan);
  ASSERT_TRUE(read && read->checkValidity());
  const double rows[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  iges_xform_124 inches(rows);
  // A pure scale by 25.4, without turn or shift, stands for the change of unit.
  inches.setScale(25.4);
  read->applyUnit(inches);

  const auto scaled_line = handle_cast<iges_curve>(read->get_entity(0));
  const auto placed = handle_cast<iges_subfiginst_408>(read->get_entity(1));
  ASSERT_TRUE(scaled_line && placed);
  // The change may sit in the points or in the line's matrix. Applying the matrix if there is one
  // makes the check hold for either.
  iges_genpoint3 end = scaled_line->getEndPoint();
  if (const iges_xform_124Handle own = scaled_line->get_xform()) end.apply(*own);
  EXPECT_EQ(end, iges_genpoint3(25.4, 0, 0));
  EXPECT_DOUBLE_EQ(placed->get_x(), 25.4);
  EXPECT_DOUBLE_EQ(placed->get_y(), 50.8);
  EXPECT_DOUBLE_EQ(placed->get_z(), 76.2);
  // The scale stays 2. Were it multiplied as well, the definition would grow by 25.4 once through
  // the instance and once by its own conversion.
  EXPECT_EQ(placed->get_scale(), 2.0);
  // The instance's definition is converted in its own turn, and the file's instance, which the cache holds, stays.
  EXPECT_EQ(handle_cast<iges_curve>(placed->get_subfigdef()->get_entity(0))->getEndPoint(), iges_genpoint3(1, 0, 0));
  EXPECT_EQ(handle_cast<iges_subfiginst_408>(scanned.scan.IsAlreadyRead(instance))->get_x(), 1.0);
}

TEST_F(Structure, ADefinitionGivesItsColourToTheMembersThatHaveNone) {
  const int blue = file.add("110,0,0,0,0,1,0", {.color = IGES_BLUE, .status = "00010200"});
  // A colour definition is named by a negative number in the colour field, hence the minus sign in
  // the second case below.
  const int definition_of_colour = file.add("314,0,100,0", {.status = dependent});
  const std::string members = with("", {line, blue});
  const std::pair<int, std::vector<int>> cases[] = {
      // the definition's colour field, and what its members then show; a colour definition counts as -1
      {IGES_RED, {IGES_RED, IGES_BLUE}},
      {-definition_of_colour, {-1, IGES_BLUE}},
      {IGES_NO_COLOR, {IGES_NO_COLOR, IGES_BLUE}},
  };
  for (const auto& [colour, expected] : cases) {
    SCOPED_TRACE(colour);
    // Works on a copy, so that the definition gets the same number in each case and the file of
    // the fixture stays as it is.
    IgesFile coloured = file;
    const int definition = coloured.add("308,0,1HC,2" + members, {.color = colour, .status = "00010200"});
    ScannedFile scanned(coloured);
    const iges_subfigdef_308Handle read = ir_get_subfigdef(definition, scanned.scan);
    ASSERT_TRUE(read && read->count() == 2);
    std::vector<int> seen;
    // A member that points at a colour definition is written as -1, so that it can be compared
    // with plain colour numbers in one list.
    for (int i = 0; i < 2; ++i) seen.push_back(read->get_entity(i)->get_colorEnt() ? -1 : read->get_entity(i)->color());
    EXPECT_EQ(seen, expected);
  }
}

TEST_F(Structure, ACopyOfAGroupOrAnInstanceSharesWhatItHoldsAndAMovedGroupLeavesWhatItShares) {
  const int part = file.add(with("308,0,4HPart,1", {line}));
  const int instance = file.add(with("408", {part}) + ",1,2,3,1");
  const int group = file.add(with("402,2", {part, instance}), {.form = 7});
  ScannedFile scanned(file);
  const iges_associate_402Handle read = ir_get_associativity(group, scanned.scan);
  ASSERT_TRUE(read && read->checkValidity());
  ASSERT_EQ(read->count(), 2);
  // Set before the copy is made, so that the check below shows that the flag goes along with it.
  read->SetIsChild(true);
  const auto group_copy = handle_cast<iges_associate_402>(read->copy());
  ASSERT_TRUE(group_copy && group_copy != read);
  EXPECT_EQ(group_copy->count(), 2);
  // The copy is shallow: it holds the very same member, not an equal one. The same goes for the
  // definition of the copied instance below.
  EXPECT_EQ(group_copy->get_entity(0), read->get_entity(0));
  EXPECT_TRUE(group_copy->GetIsChild());
  const auto placed = handle_cast<iges_subfiginst_408>(read->get_entity(1));
  const auto instance_copy = handle_cast<iges_subfiginst_408>(placed->copy());
  ASSERT_TRUE(instance_copy && instance_copy->checkValidity());
  EXPECT_EQ(instance_copy->get_subfigdef(), placed->get_subfigdef());
  EXPECT_EQ(instance_copy->get_z(), 3.0);

  // The group moves its own definition; the instance's, the same entity in the file, stays where it was.
  const double rows[3][4] = {{1, 0, 0, 5}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  // The definition is a direct member of the group and is also held by the group's instance.
  // Moving the group must give it a definition of its own instead of changing the one that both
  // hold.
  read->apply(iges_xform_124(rows));
  const auto moved = handle_cast<iges_subfigdef_308>(read->get_entity(0));
  ASSERT_TRUE(moved);
  EXPECT_NE(moved, placed->get_subfigdef());
  const auto placed_start = [](const iges_subfigdef_308& definition) {
    const auto member = handle_cast<iges_curve>(definition.get_entity(0));
    iges_genpoint3 start = member->getStartPoint();
    if (const iges_xform_124Handle own = member->get_xform()) start.apply(*own);
    return start;
  };
  // The group's definition now starts 5 along x, and the instance's still starts at the origin.
  EXPECT_EQ(placed_start(*moved), iges_genpoint3(5, 0, 0));
  EXPECT_EQ(placed_start(*placed->get_subfigdef()), iges_genpoint3(0, 0, 0));
}

class ExternalReference : public FreshProcess {
 protected:
  static void write(const TempFile& target, const IgesFile& content) {
    // Binary, so that line ends are written as the text has them. The stream is a temporary, so
    // the file is complete and closed when the statement ends.
    std::ofstream(target.name(), std::ios::binary) << content.text();
  }
  // A line, and an instance of a definition that holds what the reference at 3 reads.
  static IgesFile referring_to(const std::string& name) {
    // The entries are always 1 for the line, 3 for the reference, 5 for the definition and 7 for
    // the instance, because the inner add runs before the outer one. The tests use the literals 3
    // and 5.
    IgesFile file;
    file.add("110,0,0,0,1,0,0");
    const int reference = file.add("416," + hollerith(name), {.form = 1, .status = dependent});
    file.add("408," + std::to_string(file.add(with("308,0,1HR,1", {reference}), {.status = "00010200"})) + ",0,0,0,1");
    return file;
  }

  // A definition whose members are `count` references to one file, and an instance of it.
  struct Referring {
    IgesFile file;
    std::vector<int> references;
    int definition = 0;
  };
  static Referring referring_to(const std::string& name, int count) {
    Referring referring;
    // The member list has to be complete before the definition is added, so the record grows along
    // with the references.
    std::string members = "308,0,1HR," + std::to_string(count);
    for (int i = 0; i < count; ++i) {
      referring.references.push_back(referring.file.add("416," + hollerith(name), {.form = 1, .status = dependent}));
      members += "," + std::to_string(referring.references.back());
    }
    referring.definition = referring.file.add(members, {.status = "00010200"});
    referring.file.add("408," + std::to_string(referring.definition) + ",0,0,0,1");
    return referring;
  }
  // How many of the references of a definition read were given the file's roots.
  static int served(const Referring& referring, ScannedFile& scanned) {
    // A reference may be missing from the cache or be there without being valid. The first test
    // guards the second against a null handle.
    int count = 0;
    for (const int de : referring.references)
      count += scanned.scan.IsAlreadyRead(de) && scanned.scan.IsAlreadyRead(de)->checkValidity();
    return count;
  }
};

TEST_F(ExternalReference, AFileNamedOverAndOverIsReadOnceAndGivesTheSameRoots) {
  IgesFile part;
  part.add("110,0,0,0,1,0,0");
  part.add("110,0,0,0,0,1,0");
  const TempFile part_file(part);
  Referring referring = referring_to(part_file.name(), 4);
  // Added after the definition, so it is no member of it and is not read along with it. It names
  // the same file without its directory.
  referring.references.push_back(
      referring.file.add("416," + hollerith(std::string(part_file.path().GetFileName().GetNarrowPath())),
                         {.form = 1, .status = dependent}));
  ScannedFile scanned(referring.file);
  const iges_subfigdef_308Handle definition = ir_get_subfigdef(referring.definition, scanned.scan);
  ASSERT_TRUE(definition && definition->checkValidity());

  // Checked before the fifth reference is fetched: four references to one file made one reading.
  EXPECT_EQ(scanned.scan.expansions().external_reads, 1);
  // Four references times the two roots of the part. The roots repeat in pairs, so members 2, 4
  // and 6 are the same entity as member 0.
  ASSERT_EQ(definition->count(), 8);
  for (int i = 2; i < 8; ++i) EXPECT_EQ(definition->get_entity(i), definition->get_entity(i % 2)) << i;
  const auto bare = ir_get_external_ref(referring.references.back(), scanned.scan);
  ASSERT_TRUE(bare && bare->checkValidity()) << "a name beside the file, first looked for as written";
  EXPECT_EQ(handle_cast<iges_externalref_416>(bare)->getEntity(1), definition->get_entity(1));
}

// The definitions that name one file each give its roots their own colour; the file is read once all the same.
TEST_F(ExternalReference, DefinitionsThatNameOneFileEachGiveItsRootsTheirOwnColour) {
  IgesFile part;
  part.add("110,0,0,0,1,0,0");
  const TempFile part_file(part);
  IgesFile file;
  std::vector<int> definitions;
  for (const int colour : {IGES_RED, IGES_GREEN}) {
    const auto reference = [&] {
      return file.add("416," + hollerith(part_file.name()), {.form = 1, .status = dependent});
    };
    // Two references to one file within one definition, and the same again in the next one with
    // another colour.
    const int first = reference(), second = reference();
    definitions.push_back(file.add(with("308,0,1HR,2", {first, second}), {.color = colour, .status = "00010200"}));
  }
  ScannedFile scanned(file);
  std::vector<int> colours;
  for (const int de : definitions) {
    const iges_subfigdef_308Handle definition = ir_get_subfigdef(de, scanned.scan);
    ASSERT_TRUE(definition && definition->count() == 2);
    EXPECT_EQ(definition->get_entity(0), definition->get_entity(1)) << "one root stays one entity in one definition";
    colours.push_back(definition->get_entity(0)->color());
    // A root that was given a colour still tells its entry number from the part file.
    EXPECT_EQ(definition->get_entity(0)->DE_line(), 1);
  }
  EXPECT_EQ(colours, (std::vector<int>{IGES_RED, IGES_GREEN}));
  // Both definitions were served from a single reading, so giving the second one its colour did
  // not change what the first one holds.
  EXPECT_EQ(scanned.scan.expansions().external_reads, 1);
}

// Each reference to a file takes from the budgets of the whole read what reading the file took, however often the
// file is named: lines of Parameter Data, the control points of composite curves, and the coedges of the faces that
// it builds again, all of them, though the first reading built some from what the file holds.
TEST_F(ExternalReference, ReferencesToOneFileTakeFromTheBudgetsOfTheWholeRead) {
  // Each of the three files is cheap to read once and costly to repeat 80 times, each for another
  // budget. This one has 5000 records of Parameter Data.
  IgesFile lines;
  for (int i = 0; i < 5'000; ++i) lines.add("110,0,0,0,1,0," + std::to_string(i));
  IgesFile doubling;
  int curve = doubling.add("110,0,0,0,1,0,0", {.status = dependent});
  // Ten doublings make 1024 lines of one curve. The last level alone is independent, which makes
  // it the file's root.
  for (int level = 0; level < 10; ++level)
    curve = doubling.add(with("102,2", {curve, curve}), {.status = level < 9 ? dependent : "00000000"});
  IgesFile faces;
  // The patch maps (u, v) to (u, v, 0). One polygon can therefore serve as the boundary's curve in
  // parameters and as its curve in space.
  const int patch =
      faces.add("128,1,1,1,1,0,0,1,0,0,0,0,1,1,0,0,1,1,1,1,1,1,0,0,0,1,0,0,0,1,0,1,1,0,0,1,0,1", {.status = dependent});
  std::string sides = "102,100";
  // A ring of 100 sides at radius 0.4 round the middle of the patch, well inside its edges. Each
  // side's end is computed like the next one's start, so the ring closes.
  for (int i = 0; i < 100; ++i) {
    const double a = 2 * M_PI * i / 100, b = 2 * M_PI * (i + 1) / 100;
    sides += "," + std::to_string(faces.add(110,
                                            {0.5 + 0.4 * std::cos(a), 0.5 + 0.4 * std::sin(a), 0,
                                             0.5 + 0.4 * std::cos(b), 0.5 + 0.4 * std::sin(b), 0},
                                            {.status = dependent}));
  }
  const int polygon = faces.add(sides, {.status = dependent});
  const int boundary = faces.add(with("142,0", {patch, polygon, polygon, 2}), {.status = dependent});
  // Twenty faces share one boundary of 100 sides, so the coedges add up much faster than the
  // records do.
  for (int i = 0; i < 20; ++i) faces.add(with("144", {patch, 1, 0, boundary}));
  struct Case {
    const char* name;
    const IgesFile& part;
    const char* bound;
  };
  for (const Case& c : {Case{"lines", lines, "Parameter Data"}, Case{"curve bulk", doubling, "control points"},
                        Case{"faces", faces, "coedges"}}) {
    SCOPED_TRACE(c.name);
    const TempFile part_file(c.part);
    const Referring referring = referring_to(part_file.name(), 80);
    ScannedFile scanned(referring.file);
    const CapturedLog log;
    ASSERT_TRUE(ir_get_subfigdef(referring.definition, scanned.scan));

    const Expansions& whole = scanned.scan.expansions();
    // The part is read once although it is named 80 times. What stops the later references is
    // therefore the cost charged to each, and not repeated reading.
    EXPECT_EQ(whole.external_reads, 1);
    const int count = served(referring, scanned);
    EXPECT_GT(count, 1);
    // Some references must be served and some refused. With all 80 served the bound was not
    // reached, with one served the charge was too high.
    EXPECT_LT(count, 80) << c.bound;
    EXPECT_LE(whole.parameter_lines.taken, whole.parameter_lines.allowed);
    EXPECT_LE(whole.curve_bulk.taken, whole.curve_bulk.allowed);
    EXPECT_LE(whole.coedges.taken, whole.coedges.allowed);
    EXPECT_THAT(log.text, HasSubstr("External references take the read past its bounds. Ignoring "));
  }
}

TEST_F(ExternalReference, OnlyAFileOutsideTheChainOfReadsIsRead) {
  // The two files name each other, so the second needs a name before it has content. It is written
  // after the first is scanned, and before the reference at 3 is fetched.
  const TempFile second;
  ScannedFile first(referring_to(second.name()));
  write(second, referring_to(first.scan.GetPath().GetNarrowPath()));
  const auto to_second = first.read<iges_externalref_416>(3);
  ASSERT_TRUE(to_second->checkValidity());
  // The second file's reference leads back to the first, so it gives nothing and only its line is read.
  EXPECT_EQ(to_second->getEntitylist().count(), 1);

  // A name alone is looked for beside the file that holds it.
  ScannedFile beside(referring_to(std::string(second.path().GetFileName().GetNarrowPath())));
  EXPECT_TRUE(beside.read<iges_externalref_416>(3)->checkValidity());

  // A directory, a device and a file that does not exist: the reference is not valid, and the read
  // goes on without it.
  for (const std::string& name : {std::string("/"), std::string("/dev/null"), std::string("no such file.igs")}) {
    ScannedFile scanned(referring_to(name));
    EXPECT_FALSE(scanned.read<iges_externalref_416>(3)->checkValidity()) << name;
  }
}

// The first file and those of the chain that it waits for are open at once: the one that would be one too many is
// left out.
TEST_F(ExternalReference, AChainOfReferencesEndsAtItsLimit) {
  // Two files more than the limit, so that the chain is cut by the limit and not by its own end.
  std::vector<TempFile> chain(limits::external_reference_depth + 2);
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) write(chain[i], referring_to(chain[i + 1].name()));
  write(chain.back(), referring_to("no such file.igs"));
  ScannedFile scanned(referring_to(chain.front().name()));
  const CapturedLog log;
  EXPECT_TRUE(scanned.read<iges_externalref_416>(3)->checkValidity());
  // The scanned file counts as open too. With it, chain[0] to chain[depth - 2] make up the whole
  // depth, so chain[depth - 1] is the one too many and depth - 1 external reads are counted.
  const std::string left_out = chain[limits::external_reference_depth - 1].name();
  EXPECT_THAT(log.text, HasSubstr("Too many nested external references. Ignoring " + left_out + '\n'));
  EXPECT_EQ(scanned.scan.expansions().external_reads, limits::external_reference_depth - 1);
}

TEST_F(ExternalReference, AFileThatNamesItselfGivesOnlyItsOwnEntities) {
  const TempFile itself;
  // The file written and the file scanned have the same content, and both name the written one.
  write(itself, referring_to(itself.name()));
  ScannedFile scanned(referring_to(itself.name()));
  const auto reference = scanned.read<iges_externalref_416>(3);
  ASSERT_TRUE(reference->checkValidity());
  // The line is the one root left. The reference inside the file leads back to a file being read
  // and gives nothing, and so the instance built on it is left out as well.
  EXPECT_EQ(reference->getEntitylist().count(), 1);
}

TEST_F(ExternalReference, ADefinitionTakesTheRootsOfTheFileItNamesAndRemembersWhereItFoundThem) {
  IgesFile part;
  part.add("110,0,0,0,1,0,0");
  part.add("110,0,0,0,0,1,0");
  const TempFile part_file(part);
  const std::string full_name = part_file.name();
  const std::string bare_name(part_file.path().GetFileName().GetNarrowPath());
  // The two names lead to the same file: the first by its full path, the second by being looked up
  // in the directory of the file that names it.
  for (const std::string& name : {full_name, bare_name}) {
    SCOPED_TRACE(name);
    ScannedFile scanned(referring_to(name));
    const iges_subfigdef_308Handle definition = ir_get_subfigdef(5, scanned.scan);
    ASSERT_TRUE(definition && definition->checkValidity());
    EXPECT_EQ(definition->count(), 2) << "the part's two lines, and not the reference";
    EXPECT_EQ(definition->get_entity(1)->entity_id(), 110);
    const auto reference = handle_cast<iges_externalref_416>(scanned.scan.IsAlreadyRead(3));
    ASSERT_TRUE(reference);
    // The name stays as written in the record. Where the file was found is kept apart from it, and
    // the definition takes over that place.
    EXPECT_EQ(std::string(reference->getFilename()), name);
    // Beside the file that names it, where a bare name is found.
    const KORMString where =
        name == full_name ? KORMString(full_name) : (scanned.scan.GetPath().GetDirectory() / bare_name).GetPath();
    EXPECT_EQ(reference->GetActualStoragePath(), where);
    EXPECT_EQ(definition->GetExternalReferencePath(), where);
  }
  // A reference made without a file can still be given a name.
  iges_externalref_416 renamed;
  renamed.setFileName("other.igs");
  EXPECT_EQ(std::string(renamed.getFilename()), "other.igs");
}

}  // namespace
}  // namespace kriges::test
