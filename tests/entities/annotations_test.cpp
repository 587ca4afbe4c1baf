/*
 * Tests annotation entities as they come out of small IGES files built in memory: how counts are
 * bounded, what an index outside answers, what a copy owns or shares, and how matrices compose.
 * The file tests add records to an IgesFile, keep the directory numbers returned, and only then
 * scan the file and read the entities by those numbers. The last test builds a note from its data
 * alone, without a file.
 */
#include <gmock/gmock.h>

#include <cstdio>
#include <memory>

#include "annotations/note_record.h"
#include "entities/annotations/iges_angulardim_202.h"
#include "entities/annotations/iges_generallabel_210.h"
#include "entities/annotations/iges_generalnote_212.h"
#include "entities/annotations/iges_generalsymbol_228.h"
#include "entities/annotations/iges_leader_214.h"
#include "entities/annotations/iges_sectionarea_230.h"
#include "entities/iges_curve.h"
#include "entities/values/iges_color_314.h"
#include "entities/values/iges_xform_124.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"

namespace kriges::test {
namespace {

using Annotations = FreshProcess;

// The getters answer an index outside with this point. It is assigned and never computed, so
// comparing exactly is right.
bool is_unset(const iges_genpoint2& point) { return point.x() == -11111.0 && point.y() == -11111.0; }

// A count comes from the sender: it is never negative, and never more than the items that start inside the record.
TEST_F(Annotations, CountsAreBoundedByTheRecordAndIndicesOutsideAnswerNothing) {
  IgesFile file;
  // Claims a thousand million texts but holds one, and gives that one 3 characters although the
  // string itself has 5.
  const int note = file.add("212,1000000000,3,2.5,0.5,1,0.3,0,0,0,1,2,0,5HHELLO");
  const int no_note = file.add("212,-4,3,2.5,0.5,1,0.3,0,0,0,1,2,0,5HHELLO");
  // Claims three segments, but after the head only the pairs (4,2) and (4,6) are left, which makes
  // two.
  const int leader = file.add("214,3,1,1,0,0,0,4,2,4,6");
  const int no_leader = file.add("214,-1,1,1,0,0,0,4,2");
  const int line = file.add("110,0,0,0,1,1,1");
  // Neither a curve nor an annotation: the symbol below names it as its first geometry, which then
  // cannot be read as such.
  const int property = file.add("406,1,0", {.form = 15});
  const int label = file.add("210,1,1000000000,5,5");
  const int symbol = file.add("228,1,1000000000,11,9");
  const int area = file.add("230,9,1,0,0,0,1,0,-1000000000,9");
  // The records above name the entries 1, 5, 9 and 11 by number. Entries are two apart, so the
  // line is the fifth at 9 and the property the sixth at 11; if that changed, the checks below
  // would test other entities.
  ASSERT_EQ(note + line + property, 1 + 9 + 11);
  ScannedFile scanned(file);

  const auto text = scanned.read<iges_generalnote_212>(note);
  ASSERT_EQ(text->getNumTextStr(), 1);
  EXPECT_EQ(text->getTextString(0).getNumChar(), 5);  // not the sender's 3
  EXPECT_EQ(text->getTextString(0).getSlantAngle(), 0.3);
  // The answer is a default text: no characters and font code 1.
  EXPECT_EQ(text->getTextString(-1).getText(), nullptr);
  EXPECT_EQ(text->getTextString(-1).getFontCode(), 1);
  EXPECT_EQ(scanned.read<iges_generalnote_212>(no_note)->getNumTextStr(), 0);

  const auto arrow = scanned.read<iges_leader_214>(leader);
  EXPECT_EQ(arrow->getNumSeg(), 2);
  EXPECT_TRUE(is_unset(arrow->getTailCoord(-1)));
  // With two segments, 2 is the first index past the end.
  EXPECT_TRUE(is_unset(arrow->getTailCoord(2)));
  EXPECT_EQ(scanned.read<iges_leader_214>(no_leader)->getNumSeg(), 0);

  const auto labelled = scanned.read<iges_generallabel_210>(label);
  // The record names leader 5 twice, and both count: duplicates are not merged.
  EXPECT_EQ(labelled->leaderCount(), 2);
  EXPECT_FALSE(labelled->getLeader(-1));

  // What cannot be read keeps its place.
  const auto drawn = scanned.read<iges_generalsymbol_228>(symbol);
  ASSERT_EQ(drawn->geomCount(), 2);
  EXPECT_FALSE(drawn->getGeometry(0));
  EXPECT_EQ(drawn->getGeometry(1)->DE_line(), line);
  EXPECT_FALSE(drawn->getGeometry(-1));
  // The record ends after its two geometries, so there is no leader count to read and it is 0.
  EXPECT_EQ(drawn->leaderCount(), 0);

  // Annotations tell their type but are never written.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::tmpfile(), std::fclose);
  for (const iges_entityHandle& annotation : {iges_entityHandle(labelled), iges_entityHandle(drawn),
                                              iges_entityHandle(scanned.read<iges_sectionarea_230>(area))}) {
    // The 1 reports that nothing was done; the position of 0 after the loop confirms that none of
    // the three wrote a byte.
    EXPECT_EQ(annotation->write_to_iges_file(stream.get(), stream.get()), 1);
    EXPECT_EQ(annotation->convert(), 1);
  }
  EXPECT_EQ(std::ftell(stream.get()), 0);
  EXPECT_EQ(labelled->entity_id() + drawn->entity_id(), 210 + 228);

  const auto hatched = scanned.read<iges_sectionarea_230>(area);
  EXPECT_EQ(hatched->entity_id(), 230);
  EXPECT_EQ(hatched->numIslandsCrvs(), 0);
  EXPECT_FALSE(hatched->getIsland(-1));
  EXPECT_EQ(hatched->exteriorCrv()->DE_line(), line);

  // A record that cannot be read leaves every count and number at 0.
  const auto unread = scanned.read<iges_sectionarea_230>(0);
  // Entry 0 does not exist, yet reading it still gives an object, so a caller has to ask
  // checkValidity() and not test for null.
  EXPECT_FALSE(unread->checkValidity());
  EXPECT_EQ(unread->numIslandsCrvs() + unread->getPatternCode(), 0);
  EXPECT_EQ(unread->x() + unread->distance(), 0.0);
  const auto unread_leader = scanned.read<iges_leader_214>(0);
  EXPECT_EQ(unread_leader->getNumSeg(), 0);
  EXPECT_EQ(unread_leader->getArrowHeight() + unread_leader->getZ(), 0.0);
}

// A copy starts from a default entry but keeps what the data needs: its own matrix, colour and texts. A dimension's
// copy shares its parts.
TEST_F(Annotations, ACopyOwnsItsMatrixColourAndTextsAndADimensionsCopySharesItsParts) {
  IgesFile file;
  const int matrix = file.add_translation(1, 2, 3);
  const int colour = file.add("314,10,20,30,6HORANGE");
  // A negative colour number refers to the entry of a colour definition; a positive one would be a
  // number from the fixed palette.
  const int note = file.add("212,1,1,3,1,1,0,0,0,0,0,0,0,1H-", {.xform = matrix, .color = -colour});
  const int leader = file.add("214,1,1,0.5,0,0,0,10,0", {.form = 1, .xform = matrix, .color = -colour});
  // The zeros among the references stand for parts that are absent, here the witness lines and the
  // second leader; the 5 is the radius.
  const int dimension = file.add(202, {double(note), 0, 0, 0, 0, 5, double(leader), 0});
  ScannedFile scanned(file);

  const auto text = scanned.read<iges_generalnote_212>(note);
  const iges_generalnote_212 text_copy(*text);
  const auto arrow = scanned.read<iges_leader_214>(leader);
  const iges_leader_214 arrow_copy(*arrow);
  for (const auto& [source, copy] :
       {std::pair<const iges_entity*, const iges_entity*>{text.get(), &text_copy}, {arrow.get(), &arrow_copy}}) {
    // A copy has no place in the file, so its entry number is 0, but it holds its data and remains
    // valid.
    EXPECT_EQ(copy->DE_line(), 0);
    EXPECT_TRUE(copy->checkValidity());
    // An ASSERT, because the next lines dereference both handles.
    ASSERT_TRUE(copy->get_xform() && copy->get_colorEnt());
    EXPECT_NE(copy->get_xform().get(), source->get_xform().get());
    // Another object with the same content: row 1, column 3 holds the shift in y, and colour
    // component 2 is the third value of the record.
    EXPECT_EQ(copy->get_xform()->getElement(1, 3), 2);
    EXPECT_NE(copy->get_colorEnt().get(), source->get_colorEnt().get());
    EXPECT_EQ(copy->get_colorEnt()->get_color_component(2), 30);
  }
  EXPECT_NE(text_copy.getTextString(0).getText(), nullptr);
  // The copy has its own characters, so it does not depend on the life of the source.
  EXPECT_NE(text_copy.blocks()[0].getText(), text->blocks()[0].getText());
  EXPECT_FALSE(text_copy.blocks()[0] == text->blocks()[0]);  // texts compare by identity
  EXPECT_TRUE(iges_generaltext() == iges_generaltext());
  EXPECT_EQ(arrow_copy.getTailCoord(0).x(), 10);

  const auto angular = scanned.read<iges_angulardim_202>(dimension);
  const iges_angulardim_202 angular_copy(*angular);
  // The same objects, not equal ones: a change to the note or leader through the copy shows in the
  // source as well.
  EXPECT_EQ(angular_copy.getGenNote().get(), angular->getGenNote().get());
  EXPECT_EQ(angular_copy.firstLeader().get(), angular->firstLeader().get());
  EXPECT_EQ(angular_copy.Radius(), 5);
  EXPECT_EQ(angular_copy.DE_line(), 0);
  // Unlike the copies of the note and the leader, this one does not count as valid.
  EXPECT_FALSE(angular_copy.checkValidity());
  EXPECT_FALSE(angular_copy.get_xform());
}

// The matrix is kept beside the data, which readers place themselves: applying one twice composes it.
TEST_F(Annotations, ApplyingAMatrixStoresOrComposesItAndLeavesTheDataAlone) {
  IgesFile file;
  const int leader = file.add("214,1,1,0.5,0,0,0,10,0");
  ScannedFile scanned(file);
  const auto arrow = scanned.read<iges_leader_214>(leader);
  // The first three columns leave directions alone; the last one shifts x by 4.
  const double rows[3][4] = {{1, 0, 0, 4}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  iges_xform_124 shift(rows);
  shift.setScale(2);
  arrow->apply(shift);
  ASSERT_TRUE(arrow->get_xform());
  // The entity keeps a matrix of its own. The local one is destroyed before the leader's handle,
  // so a reference to it would be left dangling.
  EXPECT_NE(arrow->get_xform().get(), &shift);
  arrow->apply(shift);
  // The first use maps x to 2x + 4 and the second to 2(2x + 4) + 4 = 4x + 12, hence a shift of 12
  // and a scale of 4.
  EXPECT_EQ(arrow->get_xform()->getElement(0, 3), 2 * 4 + 4);  // the second scales the first's shift

  EXPECT_EQ(arrow->get_xform()->getScale(), 4);
  EXPECT_EQ(arrow->getTailCoord(0).x(), 10);
  EXPECT_EQ(arrow->getZ(), 0);
}

TEST(NoteRecord, ABlockOutsideTheArrayIsADefaultOne) {
  // None of the numbers passed is 4, so the character count expected below has to come from the
  // text.
  const KORMIGES_GeneralText block(99, 1, 2, 3, 0, 0, 0, 0, 1, 2, 3, "ABCD");
  const KORMIGES_GeneralNoteEnt note(212, 0, 1, 0, 0, 0, 0, nullptr, 0, 0, 0, 1, 1, &block);
  EXPECT_EQ(note.getText(0).getNumChar(), 4);
  // The note holds one block, so these are the indices on either side of the only valid one, 0.
  for (const int outside : {-1, 1}) {
    EXPECT_EQ(note.getText(outside).getText(), nullptr);
    EXPECT_EQ(note.getText(outside).getFontCode(), 1);
  }
}

}  // namespace
}  // namespace kriges::test
