/*
 * Turns annotation entities and single glyphs into lists of curves and compares these with short
 * texts. IgesFile collects parameter records, ScannedFile reads them back as entities, the drawing
 * functions make curves of those, and drawn() writes a curve as its kind and its points. The lists
 * are mostly compared in order, so the tests fix the sequence and direction of the curves as well
 * as their shape. Records name each other by the numbers that file.add returns, so a part is added
 * before whatever points at it, and the scan comes after the last record.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "annotations/note_geometry.h"
#include "annotations/stroke_font.h"
#include "annotations/wires.h"
#include "entities/annotations/iges_angulardim_202.h"
#include "entities/annotations/iges_diameterdim_206.h"
#include "entities/annotations/iges_generallabel_210.h"
#include "entities/annotations/iges_generalnote_212.h"
#include "entities/annotations/iges_generalsymbol_228.h"
#include "entities/annotations/iges_leader_214.h"
#include "entities/annotations/iges_lineardim_216.h"
#include "entities/annotations/iges_oordinatedim_218.h"
#include "entities/annotations/iges_pointdim_220.h"
#include "entities/annotations/iges_radiusdim_222.h"
#include "entities/annotations/iges_sectionarea_230.h"
#include "entities/curves/iges_arc_100.h"
#include "entities/curves/iges_conicarc_104.h"
#include "entities/curves/iges_line_110.h"
#include "entities/values/iges_xform_124.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"

namespace kriges::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

using Curves = KORMDynamicArray<iges_entityHandle>;

// Four significant digits hide rounding noise, and a magnitude below 1e-12 becomes 0, which also
// keeps -1e-17 or -0 from printing a sign. A coordinate of 1e-7 is above that limit and still
// shows, as 1e-07.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", std::abs(value) < 1e-12 ? 0.0 : value);
  return text;
}

// Leaves z out, so these texts say nothing about depth.
std::string point(const iges_genpoint3& p) { return number(p.x()) + ',' + number(p.y()); }

// "line 2,0.5>0,0", "arc 0,0 5,0>3,4" (centre, start, end) or "conic 4 0 9 -24 -36 36 3,0>3,0".
std::string drawn(const iges_entityHandle& entity) {
  // A cast gives an empty handle when the kind does not match, so an empty entry falls through to
  // "none", as does an entity of another kind.
  if (const auto line = handle_cast<iges_line_110>(entity))
    return "line " + point(line->getStartPoint()) + '>' + point(line->getEndPoint());
  if (const auto arc = handle_cast<iges_arc_100>(entity)) {
    const iges_genpoint2 center = arc->getCenter();
    return "arc " + number(center.x()) + ',' + number(center.y()) + ' ' + point(arc->getStartPoint()) + '>' +
           point(arc->getEndPoint());
  }
  if (const auto conic = handle_cast<iges_conicarc_104>(entity)) {
    std::string text = "conic";
    for (int i = 0; i < 6; ++i) text += ' ' + number(conic->getCoeff()[i]);
    return text + ' ' + point(conic->getStartPoint()) + '>' + point(conic->getEndPoint());
  }
  return "none";
}

// Keeps a text for every entry, empty ones included, so a position in the texts is the position in
// the list.
std::vector<std::string> drawn(const Curves& curves) {
  std::vector<std::string> texts;
  for (const iges_entityHandle& curve : curves) texts.push_back(drawn(curve));
  return texts;
}

// Holds the records of one test. leader() adds to the same file each time and scans it anew; tests
// whose records point at each other fill the file themselves and make a local scan, which hides
// the member.
class Wires : public FreshProcess {
 protected:
  // "214,..." at `form`; answers it read.
  iges_leader_214Handle leader(const std::string& record, int form) {
    const int de = file.add(record, {.form = form});
    // The scan made for an earlier leader does not know the record just added, so it is replaced.
    scanned = std::make_unique<ScannedFile>(file);
    return scanned->read<iges_leader_214>(de);
  }

  IgesFile file;
  std::unique_ptr<ScannedFile> scanned;
};

// A first segment too short for a line of its own still points the arrowhead, as a long one does; a leader without
// segments, or whose first has no length at all, points nowhere and gets none.
TEST_F(Wires, ALeaderPointsItsArrowheadAlongItsFirstSegmentHoweverShort) {
  for (int form = 0; form <= 12; ++form) {
    SCOPED_TRACE(form);
    // The fields are the segment count, the arrowhead's length and width, the depth, the arrowhead
    // point and then the tail points. A count of 0 leaves no tail point to take a direction from.
    EXPECT_THAT(drawn(ir_leader_to_curves(leader("214,0,2,1,0,0,0", form))), IsEmpty());
    // The first tail point repeats the arrowhead point. The second segment is drawn, but its
    // direction must not stand in for the missing one.
    EXPECT_THAT(drawn(ir_leader_to_curves(leader("214,2,2,1,0,0,0,0,0,10,0", form))), ElementsAre("line 0,0>10,0"));

    // Both leaders start straight up, one for 1e-7 and the other for 10, so their arrowheads have
    // to agree. The turn to (10, 0) must not sway the short one.
    std::vector<std::string> short_first = drawn(ir_leader_to_curves(leader("214,2,2,1,0,0,0,0,1e-7,10,0", form)));
    std::vector<std::string> long_first = drawn(ir_leader_to_curves(leader("214,1,2,1,0,0,0,0,10", form)));
    ASSERT_FALSE(short_first.empty());
    EXPECT_EQ(short_first.front(), "line 0,1e-07>10,0");  // the second segment, which alone has a line
    short_first.erase(short_first.begin());
    if (form == 11) {  // the line from the base of an open triangle runs to the first tail point
      // The base lies 2 along the segment, far past the tail point at 1e-7, so this line runs back
      // towards the arrowhead point.
      EXPECT_EQ(short_first.back(), "line 0,2>0,1e-07");
      EXPECT_EQ(long_first.back(), "line 0,2>0,10");
      short_first.pop_back();
      long_first.pop_back();
    } else {
      // Here the long leader's list begins with the line of its first segment, which has no
      // counterpart in the short one's. Without it just the arrowheads are left to compare.
      long_first.erase(long_first.begin());
    }
    EXPECT_EQ(short_first, long_first);
  }
}

// The arrowheads are all 2 long and 1 wide. An expected list begins with the leader's own line,
// followed by the strokes of the head.
TEST_F(Wires, EachArrowheadFormIsDrawnOnItsSideOfTheArrowheadPoint) {
  const std::string up = "214,1,2,1,0,0,0,0,10";  // from (0, 0) up to (0, 10)
  const std::string right = "214,1,2,1,0,0,0,10,0";
  const std::string upward = "line 0,0>0,10";
  const std::string rightward = "line 0,0>10,0";
  // The corners lie 2 along the leader and half the width, 0.5, to either side.
  const std::vector<std::string> wedge = {upward, "line 0.5,2>0,0", "line -0.5,2>0,0"};
  // The length 2 is the diameter. The centre (-1, 0) lies beyond the arrowhead point, so the
  // leader's line touches the circle at (0, 0) without entering it.
  const std::vector<std::string> circle = {rightward, "arc -1,0 0,0>0,0"};
  const std::vector<std::string> rectangle = {rightward, "line 0,0.5>0,-0.5", "line 0,-0.5>-2,-0.5",
                                              "line -2,-0.5>-2,0.5", "line -2,0.5>0,0.5"};
  // Centred on the arrowhead point: 1 along the leader and 0.5 across it, both ways.
  const std::vector<std::string> slash = {upward, "line -0.5,1>0.5,-1"};
  const struct {
    int form;
    // A reference, so up and right have to outlive the rows.
    const std::string& record;
    std::vector<std::string> drawn;
  } rows[] = {
      {1, up, wedge},           {5, right, circle},
      {6, right, circle},       {7, right, rectangle},
      {8, right, rectangle},    {9, up, slash},
      {10, up, slash},          {12, right, {rightward, "arc -1,0 0,0>0,0", "line -1,0>0,0"}},
      {13, right, {rightward}},
  };
  for (const auto& row : rows)
    EXPECT_THAT(drawn(ir_leader_to_curves(leader(row.record, row.form))), ElementsAreArray(row.drawn)) << row.form;
}

TEST_F(Wires, AnOpenTriangleCutsBackOnlyTheLineOfTheFirstSegment) {
  // The triangle's base crosses the leader at (2, 0). The first segment starts there and comes
  // last, while the second stays whole and comes first.
  EXPECT_THAT(
      drawn(ir_leader_to_curves(leader("214,2,2,1,0,0,0,10,0,10,10", 11))),
      ElementsAre("line 10,0>10,10", "line 2,0.5>0,0", "line 2,-0.5>0,0", "line 2,0.5>2,-0.5", "line 2,0>10,0"));
}

// A scale acts on each line's own points, so a corner that two lines share is not moved twice.
TEST_F(Wires, EveryArrowheadLineHasPointsOfItsOwn) {
  // The corner (2, 0.5) belongs to two lines. Doubled once it is (4, 1); a point object shared by
  // both lines would be doubled twice, to (8, 2).
  Curves curves = ir_leader_to_curves(leader("214,1,2,1,0,0,0,10,0", 3));
  iges_xform_124 doubling;
  doubling.setScale(2);
  for (const iges_entityHandle& curve : curves) curve->apply(doubling);
  EXPECT_THAT(drawn(curves), ElementsAre("line 0,0>20,0", "line 4,1>0,0", "line 4,-1>0,0", "line 4,1>4,-1"));
}

// The leader in the first place becomes an arc from arrowhead point to tail, the one in the second
// place an arc from tail to arrowhead point. The place decides, not the geometry: the leader from
// (5, 0) to (3, 4) gives 5,0>3,4 as the first and 3,4>5,0 as the second.
TEST_F(Wires, AnAngularDimensionBendsTheFirstSegmentOfEachLeaderAboutItsVertex) {
  const int first = file.add("214,1,1,0.5,0,5,0,3,4", {.form = 4});
  const int second = file.add("214,1,1,0.5,0,0,5,3,4", {.form = 11});
  const int bare = file.add("214,0,1,0.5,0,0,5", {.form = 1});
  const int short_first = file.add("214,2,1,0.5,0,5,0,5,1e-7,3,4", {.form = 4});
  const int note = file.add("212,0");
  // The vertex (0, 0) and the radius 5 stand before the two leaders. The points (5, 0), (3, 4) and
  // (0, 5) lie on that circle.
  const int dimension = file.add(202, {double(note), 0, 0, 0, 0, 5, double(first), double(second)});
  // The leader without segments adds no curve, yet the other still counts as the second.
  const int without = file.add(202, {double(note), 0, 0, 0, 0, 5, double(bare), double(first)});
  const int short_leader = file.add(202, {double(note), 0, 0, 0, 0, 5, double(short_first), double(bare)});
  ScannedFile scanned(file);

  // The triangle points along the straight segment from (0, 5) to (3, 4), not along the arc. Its
  // base, 1 away, is centred near (0.949, 4.684), and 0.25 to either side gives (0.8696, 4.447)
  // and (1.028, 4.921).
  const Curves curves = ir_angulardim_leaders_to_curves(scanned.read<iges_angulardim_202>(dimension));
  // The open triangle keeps its head; the line from its base to the tail becomes the arc.
  EXPECT_THAT(drawn(curves), ElementsAre("arc 0,0 5,0>3,4", "line 0.8696,4.447>0,5", "line 1.028,4.921>0,5",
                                         "line 0.8696,4.447>1.028,4.921", "arc 0,0 3,4>0,5"));
  // A curve carries the directory pointer of its leader, not that of the dimension. Index 4 comes
  // after the first arc and the three lines of the triangle.
  EXPECT_EQ(curves[0]->DE_line(), first);
  EXPECT_EQ(curves[4]->DE_line(), second);
  EXPECT_THAT(drawn(ir_angulardim_leaders_to_curves(scanned.read<iges_angulardim_202>(without))),
              ElementsAre("arc 0,0 3,4>5,0"));
  // A first segment too short for a line of its own is still bent into its arc.
  EXPECT_THAT(drawn(ir_angulardim_leaders_to_curves(scanned.read<iges_angulardim_202>(short_leader))),
              ElementsAre("line 5,1e-07>3,4", "arc 0,0 5,0>5,1e-07"));
}

// The first point of a witness line lies on the part and is not drawn to. Only copious data makes lines.
TEST_F(Wires, ADimensionDrawsItsWitnessLinesOnlyFromCopiousData) {
  // The points are (0, 0), (0, 1) and (0, 5), so dropping the first leaves one line.
  const int witness = file.add("106,1,3,0,0,0,0,1,0,5", {.form = 40});
  const int line = file.add("110,0,0,0,1,1,1");
  const int dimension = file.add(216, {0, 0, 0, double(witness), double(line)});
  const int ordinate = file.add(218, {0, double(line)});
  ScannedFile scanned(file);
  EXPECT_THAT(drawn(ir_lineardim_to_curves(scanned.read<iges_lineardim_216>(dimension))), ElementsAre("line 0,1>0,5"));
  EXPECT_THAT(drawn(ir_oordinatedim_to_curves(scanned.read<iges_oordinatedim_218>(ordinate))), IsEmpty());
}

// A curve that an annotation points at is handed on itself; one that is missing keeps its place as an empty entry.
TEST_F(Wires, EachKindDrawsItsPartsInItsOwnOrder) {
  const int note = file.add("212,1,1,3,1,1,0,0,0,0,0,0,0,1H-");  // one minus sign, in a cell 3 wide
  // The two leaders differ in height, so the texts show which one was drawn where.
  const int first = file.add("214,1,1,0.5,0,0,0,10,0", {.form = 4});
  const int second = file.add("214,1,1,0.5,0,0,5,10,5", {.form = 4});
  const int witness = file.add("106,1,3,0,0,0,0,1,0,5", {.form = 40});
  const int line = file.add("110,0,0,0,1,1,1");
  const int arc = file.add("100,0,0,0,1,0,1,0");
  const int angular = file.add(202, {double(note), double(witness), 0, 0, 0, 5, double(first), double(second)});
  const int diameter = file.add(206, {double(note), double(first), double(second), 1, 2});
  // Names the second leader before the first, so the curves have to follow the record and not the
  // order of the file.
  const int label = file.add(210, {double(note), 2, double(second), double(first)});
  const int point = file.add(220, {double(note), double(first), 0});
  const int radius = file.add(222, {double(note), double(first), 1, 2, double(second)}, {.form = 1});
  const int symbol = file.add(228, {double(note), 2, double(line), double(arc), 1, double(second)});
  const int area = file.add(230, {double(line), 1, 0, 0, 0, 1, 0, 2, 0, double(arc)});
  ScannedFile scanned(file);

  // The minus sign covers two thirds of the cell's width of 3, at half its height of 1.
  const std::string strokes = "line 0,0.5>2,0.5";
  const std::string first_leader = "line 0,0>10,0";
  const std::string second_leader = "line 0,5>10,5";
  // These leaders do not lie on the circle of radius 5; the arcs take their end points as they
  // are.
  EXPECT_THAT(drawn(ir_angulardim_to_curves(scanned.read<iges_angulardim_202>(angular))),
              ElementsAre("line 0,1>0,5", "arc 0,0 0,0>10,0", "arc 0,0 10,5>0,5", strokes));
  EXPECT_THAT(drawn(ir_diameterdim_to_curves(scanned.read<iges_diameterdim_206>(diameter))),
              ElementsAre(first_leader, second_leader, strokes));
  EXPECT_THAT(drawn(ir_generallabel_to_curves(scanned.read<iges_generallabel_210>(label))),
              ElementsAre(second_leader, first_leader, strokes));
  EXPECT_THAT(drawn(ir_pointdim_to_curves(scanned.read<iges_pointdim_220>(point))),
              ElementsAre(first_leader, "none", strokes));
  EXPECT_THAT(drawn(ir_radiusdim_to_curves(scanned.read<iges_radiusdim_222>(radius))),
              ElementsAre(first_leader, strokes));

  const auto symbol_read = scanned.read<iges_generalsymbol_228>(symbol);
  const Curves symbol_curves = ir_generalsymbol_to_curves(symbol_read);
  EXPECT_THAT(drawn(symbol_curves), ElementsAre("line 0,0>1,1", "arc 0,0 1,0>1,0", strokes, second_leader));
  // Compares addresses, because a copy would print the same text.
  EXPECT_EQ(symbol_curves[0].get(), symbol_read->getGeometry(0).get());

  const auto area_read = scanned.read<iges_sectionarea_230>(area);
  const Curves area_curves = ir_sectionarea_to_curves(area_read);
  EXPECT_THAT(drawn(area_curves), ElementsAre("line 0,0>1,1", "none", "arc 0,0 1,0>1,0"));
  // Island 1 is at index 2, since the boundary comes first and the missing island 0 keeps its
  // place.
  EXPECT_EQ(area_curves[2].get(), area_read->getIsland(1).get());
}

TEST(Glyphs, EachHasItsStrokesInItsFonts) {
  // The counts follow the order of the characters. A 0 means no strokes in that font: m has five
  // in font 1001 and none in 1002, while i has three in 1002 and none in 1001.
  const struct {
    std::string characters;
    int font;
    std::vector<int> strokes;
  } rows[] = {
      {"0123456789", 1, {1, 3, 3, 2, 3, 3, 3, 2, 2, 3}},
      {"ABCDEFGHIJKLM", 1001, {3, 3, 1, 2, 4, 3, 3, 3, 3, 2, 3, 2, 4}},
      {"NOPQRSTUVWXYZ", 0, {3, 1, 2, 2, 3, 2, 2, 3, 2, 4, 2, 3, 3}},
      {"$()-.=|ijlmns", 1, {0, 1, 1, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0}},
      {"$()-.=|ijlmns", 1001, {0, 1, 1, 1, 1, 2, 1, 0, 3, 2, 5, 2, 3}},
      {"$()-.=|ijlmns", 1002, {1, 1, 1, 1, 1, 2, 0, 3, 0, 0, 0, 0, 0}},
      {"$()-.=|ijlmns", 1003, {0, 1, 1, 1, 1, 2, 0, 0, 3, 0, 5, 2, 3}},
      {"abz,/:+*\"' ", 1001, std::vector<int>(11, 0)},
  };
  for (const auto& [characters, font, strokes] : rows) {
    std::vector<int> counts;
    for (const char character : characters)
      counts.push_back(draw_glyph(character, 8, 4, font, iges_genpoint3(0, 0, 0)).count());
    EXPECT_THAT(counts, ElementsAreArray(strokes)) << characters << " in font " << font;
  }
}

TEST(Glyphs, LieWhereTheirTablesPutThem) {
  const auto strokes = [](char character, int font, double width, double height) {
    return drawn(draw_glyph(character, width, height, font, iges_genpoint3(0, 0, 0)));
  };
  // The centre is a third of the width in, 8 / 3 = 2.667. Running counterclockwise from top to
  // bottom makes the arc bulge to the left.
  EXPECT_THAT(strokes('(', 1, 8, 4), ElementsAre("arc 2.667,2 2.667,4>2.667,0"));
  // The radius is a tenth of the height, and the dot rests on the baseline.
  EXPECT_THAT(strokes('.', 1, 8, 4), ElementsAre("arc 4,0.4 4,0>4,0"));
  EXPECT_THAT(strokes('$', 1002, 8, 4), ElementsAre("arc 4,3 4,2.4>4,2.4"));
  // Completing the squares gives the centre (4, 2) and half axes 4 and 2, an ellipse that fills
  // the 8 by 4 cell.
  EXPECT_EQ(strokes('m', 1001, 8, 4).back(), "conic 4 0 16 -32 -64 64 4,0>4,0");
  EXPECT_THAT(strokes('j', 1001, 8, 4).front(), testing::StartsWith("conic 1 0 4 -8 -16 28 "));
  EXPECT_THAT(strokes('n', 1003, 8, 4).front(), testing::StartsWith("conic 0.4444 0 4 -3.556 -16 21.33 "));
  EXPECT_THAT(strokes('s', 1003, 8, 4),
              ElementsAre("arc 4,3 4.75,3>4,2.25", "arc 4,1.5 3.25,1.5>4,2.25", "conic 4 0 16 -32 -64 64 4,0>4,0"));
  EXPECT_THAT(strokes('8', 1, 8, 4), ElementsAre(testing::EndsWith(" 0,3>0,3"), testing::EndsWith(" 0,1>0,1")));
  EXPECT_THAT(strokes('J', 1, 3, 6), ElementsAre("line 2,1>2,6", "arc 1,1 0,1>2,1"));
  // Both arcs end at (1, 2), where the halves of the letter meet: the upper one comes round the
  // left side, the lower one round the right.
  EXPECT_THAT(strokes('S', 1, 3, 4), ElementsAre("arc 1,3 2,3>1,2", "arc 1,1 0,1>1,2"));
  EXPECT_THAT(strokes('R', 1, 10, 4).back(), "line 0,2>2.414,0");
  EXPECT_THAT(strokes('U', 1, 3, 6),
              ElementsAre(testing::StartsWith("arc "), testing::StartsWith("line 0,"), testing::StartsWith("line 2,")));
  // The origin (1, 2) is added to the points; the letter itself is 2 wide and 6 high.
  EXPECT_THAT(drawn(draw_glyph('L', 3, 6, 1, iges_genpoint3(1, 2, 5))), ElementsAre("line 1,2>3,2", "line 1,2>1,8"));
}

// Arcs and conics run counterclockwise, so the open ones start where the letter's shape needs them to.
TEST(Glyphs, OpenConicsRunTheWayTheirLetterIsDrawn) {
  const auto strokes = [](char character, double width) {
    return drawn(draw_glyph(character, width, 4, 1, iges_genpoint3(0, 0, 0)));
  };
  // With half axes 3 and 2 about (3, 2), the squares 4 and 9 are the factors of x and y squared,
  // -2 * 4 * 3 = -24 and -2 * 9 * 2 = -36 the linear ones.
  EXPECT_THAT(strokes('0', 8), ElementsAre("conic 4 0 9 -24 -36 36 3,0>3,0"));
  // Runs from the upper end round the left to the lower one. With the ends exchanged, the same
  // coefficients would give the short piece on the right.
  EXPECT_THAT(strokes('C', 8), ElementsAre("conic 4 0 9 -24 -36 36 4.5,3.732>4.5,0.2679"));
  EXPECT_THAT(strokes('D', 8), ElementsAre("conic 4 0 9 0 -36 0 0,0>0,4", "line 0,4>0,0"));
  EXPECT_THAT(strokes('G', 16),
              ElementsAre("conic 4 0 36 -48 -144 144 9,3.732>9,0.2679", "line 9,0.2679>9,2", "line 9,2>6,2"));
  // Without a width the ends of C and G still lie on the cell's edge.
  EXPECT_THAT(strokes('C', 0), ElementsAre("conic 4 0 0 0 0 0 0,3.732>0,0.2679"));
}

TEST(NoteStrokes, EachBlockIsPlacedByItsStartPointAndRotation) {
  IgesFile file;
  // The first block puts two characters into a width of 6, so a cell is 3 wide; the second gives
  // all 6 to one character. Its minus sign is therefore 4 long instead of 2.
  const int note = file.add("212,2,2,6,3,1,0,0,0,0,10,20,5,2H-=,1,6,3,1,0,1.5707963267949,0,1,0,0,0,1H-");
  ScannedFile scanned(file);
  const Curves curves = ir_generalnote_to_curves(scanned.read<iges_generalnote_212>(note));
  ASSERT_THAT(drawn(curves),
              ElementsAre("line 0,1.5>2,1.5", "line 3,1.2>5,1.2", "line 3,1.8>5,1.8", "line 0,1.5>4,1.5"));
  // The strokes above are in the block's own coordinates. Its start point (10, 20, 5) is found in
  // the last column of the matrix attached to the curve.
  const iges_xform_124Handle placement = curves[0]->get_xform();
  ASSERT_TRUE(placement);
  EXPECT_EQ(placement->getElement(0, 3), 10);
  EXPECT_EQ(placement->getElement(1, 3), 20);
  EXPECT_EQ(placement->getElement(2, 3), 5);
  EXPECT_EQ(curves[0]->DE_line(), note);
  EXPECT_NEAR(curves[3]->get_xform()->getElement(1, 0), 1, 1e-12);  // turned a quarter
}

}  // namespace
}  // namespace kriges::test
