/*
 * Builds small IGES files entity by entity, reads them, and checks two results side by side: the
 * roots left for the model and the annotation records handed to the host's callbacks. The Import
 * fixture installs a general callback that stores a copy of each record, and roots() does the
 * reading, so callbacks have to be set before it and records looked at after it. The last tests go
 * without the fixture and its callback and make records directly from entities of a scanned file.
 */
#include <gmock/gmock.h>

#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "annotations/dimension_records.h"
#include "annotations/import.h"
#include "annotations/record_builders.h"
#include "core/callbacks.h"
#include "core/message_ids.h"
#include "core/options.h"
#include "entities/curves/iges_copsdata_106.h"
#include "entities/fetch.h"
#include "entities/structure/iges_associate_402.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"

namespace kriges::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsNull;
using testing::NotNull;
using testing::Pair;

constexpr const char* a_line = "110,0,0,0,1,1,1";
constexpr const char* an_arc = "100,0,0,0,1,0,1,0";
constexpr const char* a_patch = "128,1,1,1,1,0,0,1,0,0,0,0,1,1,0,0,1,1,1,1,1,1,0,0,0,1,0,0,0,1,0,1,1,0,0,1,0,1";
constexpr const char* a_point = "116,1,2,3";
constexpr const char* a_witness_line = "106,1,3,0,0,0,1,0,2,0";

// Copies a record as its own class, since a copy made through the base would lose the parts that
// the derived record adds. The null pointers only carry a type into the lambda and are never
// dereferenced. A type without a case, such as 204, is kept as a plain base record, so
// record<KORMIGES_CurveDimensionEnt>() would throw on it.
std::unique_ptr<KORMIGES_EntInfo> clone(const KORMIGES_EntInfo& record) {
  const auto as = [&]<class Record>(const Record*) -> std::unique_ptr<KORMIGES_EntInfo> {
    return std::make_unique<Record>(dynamic_cast<const Record&>(record));
  };
  switch (record.getEntityId()) {
    case 202: return as(static_cast<KORMIGES_AngularDimensionEnt*>(nullptr));
    case 206: return as(static_cast<KORMIGES_DiameterDimensionEnt*>(nullptr));
    case 212: return as(static_cast<KORMIGES_GeneralNoteEnt*>(nullptr));
    case 214: return as(static_cast<KORMIGES_LeaderEnt*>(nullptr));
    case 216: return as(static_cast<KORMIGES_LinearDimensionEnt*>(nullptr));
    case 218: return as(static_cast<KORMIGES_OrdinateDimensionEnt*>(nullptr));
    case 220: return as(static_cast<KORMIGES_PointDimensionEnt*>(nullptr));
    case 222: return as(static_cast<KORMIGES_RadiusDimensionEnt*>(nullptr));
    default: return std::make_unique<KORMIGES_EntInfo>(record);
  }
}

// Makes a null text comparable, as (none), where building a string from the null pointer would be
// undefined.
std::u16string text(const char16_t* characters) { return characters ? characters : u"(none)"; }

// getArraySize counts numbers, not points: the tail points (4, 2) and (4, 6) make a list of four.
// A leader without a list gives an empty vector.
std::vector<double> tail(const KORMIGES_LeaderEnt& leader) {
  const double* list = leader.getTailCoordinatePairList();
  return list ? std::vector<double>(list, list + leader.getArraySize()) : std::vector<double>();
}

// Reads files with the general callback set, and keeps a copy of every record it is handed.
class Import : public FreshProcess {
 protected:
  Import() {
    for (int* on : {&iges_options::ir_read_FreeCrv, &iges_options::ir_read_FreePoint, &iges_options::ir_read_FreeSurf})
      *on = 1;
    // The callback is a static function without access to the fixture, so it finds the vector
    // through this static pointer. Only one Import can be collecting at a time.
    kept = &records;
    KORMIgesAnnotationCB_fct = keep;
  }
  ~Import() override {
    // Unhooked before the members are destroyed, so that a later read cannot push into a vector
    // that is gone.
    KORMIgesAnnotationCB_fct = nullptr;
    kept = nullptr;
  }

  static void keep(const KORMIGES_EntInfo* record) { kept->push_back(clone(*record)); }

  std::vector<std::pair<int, int>> delivered() const {
    std::vector<std::pair<int, int>> types_and_pointers;
    for (const auto& record : records)
      types_and_pointers.emplace_back(record->getEntityId(), record->getDirectoryEntry());
    return types_and_pointers;
  }

  // A wrong index or a wrong record type throws, through at() and the reference cast, and so fails
  // the test instead of reading something else.
  template <class Record>
  const Record& record(std::size_t i) const {
    return dynamic_cast<const Record&>(*records.at(i));
  }

  // Each call reads the file anew and, while the general callback is set, appends to records once
  // more. A test that calls it twice has to allow for records of both reads.
  std::vector<std::pair<int, int>> roots() const {
    std::vector<std::pair<int, int>> types_and_pointers;
    for (const iges_entityHandle& root : read_roots(file))
      types_and_pointers.emplace_back(root->entity_id(), root->DE_line());
    return types_and_pointers;
  }

  inline static std::vector<std::unique_ptr<KORMIGES_EntInfo>>* kept = nullptr;
  std::vector<std::unique_ptr<KORMIGES_EntInfo>> records;
  IgesFile file;
};

TEST_F(Import, PartsAheadOfTheirDimensionAlsoComeByThemselvesAndLabelsNotAtAll) {
  const int note = file.add("212,1,5,2.5,0.5,1,,0.5,0,0,1.0,2.0,3.0,5HHELLO", {.color = 3, .label = "NOTE"});
  const int leader = file.add("214,2,0.5,0.25,3.0,1.0,2.0,4.0,2.0,4.0,6.0", {.form = 1, .status = dependent});
  const int witness = file.add(a_witness_line, {.form = 40, .status = dependent});
  // A directory entry takes two lines, so pointers run 1, 3, 5 and so on. next_de() is 7 here, the
  // dimension gets 7, the label 9 and the second leader 11, which is 7 + 4.
  const int later_leader = file.next_de() + 4;
  const int dimension = file.add(216, {double(note), double(leader), double(later_leader), double(witness), 0});
  file.add(210, {double(note), 1, double(leader)});
  file.add("214,1,0.5,0.25,0,9,9,8,8", {.form = 2, .status = dependent});
  const int point = file.add(a_point);
  const CapturedMessages messages;

  EXPECT_THAT(roots(), ElementsAre(Pair(116, point)));
  // The note and the first leader stand before the dimension and are delivered in their own right
  // as well as inside it. The leader at 11 stands after the dimension that uses it and comes only
  // as its part.
  EXPECT_THAT(delivered(), ElementsAre(Pair(212, note), Pair(214, leader), Pair(216, dimension)));
  // The one message is for the label, type 210, which reaches neither the roots nor the callback.
  EXPECT_THAT(messages.ids, Contains(mesg::NotSupported).Times(1));

  const auto& own_note = record<KORMIGES_GeneralNoteEnt>(0);
  EXPECT_EQ(own_note.getColorNumber(), 3);
  // The label comes as the full directory field of eight characters, with the padding in front.
  EXPECT_EQ(text(own_note.getEntityLabel()), u"    NOTE");
  ASSERT_EQ(own_note.getArraySize(), 1);
  const KORMIGES_GeneralText block = own_note.getText(0);
  EXPECT_EQ(text(block.getText()), u"HELLO");
  EXPECT_EQ(block.getNumChar(), 5);
  EXPECT_EQ(block.getBoxWidth(), 2.5);
  EXPECT_EQ(block.getSlantAngle(), std::numbers::pi / 2);  // an empty field means upright
  EXPECT_EQ(block.getRotAngle(), 0.5);
  EXPECT_EQ(block.getZdepth(), 3.0);

  const auto& dimensioned = record<KORMIGES_LinearDimensionEnt>(2);
  ASSERT_THAT(dimensioned.getGenNote(), NotNull());
  EXPECT_NE(dimensioned.getGenNote(), &own_note);
  EXPECT_EQ(text(dimensioned.getGenNote()->getText(0).getText()), u"HELLO");
  ASSERT_THAT(dimensioned.getFirstLeader(), NotNull());
  EXPECT_EQ(dimensioned.getFirstLeader()->getFormId(), 1);
  // The two segments give the tail points (4, 2) and (4, 6). The arrowhead's own point, (1, 2),
  // and the depth of 3 stand before them in the file and are not in this list.
  EXPECT_THAT(tail(*dimensioned.getFirstLeader()), ElementsAre(4, 2, 4, 6));
  ASSERT_THAT(dimensioned.getSecondLeader(), NotNull());
  EXPECT_EQ(dimensioned.getSecondLeader()->getDirectoryEntry(), later_leader);
  ASSERT_THAT(dimensioned.getFirstWitness(), NotNull());
  const KORMIGES_WitnessLineEnt& line = *dimensioned.getFirstWitness();
  EXPECT_EQ(line.getEntityId(), 106);
  EXPECT_EQ(line.getFormId(), 40);
  // Three points in the plane make six numbers. Index 4 is therefore the x of the third point,
  // which is 2.
  EXPECT_EQ(line.getArraySize(), 6);
  EXPECT_EQ(line.getcoordList()[4], 2);
  // The dimension's last pointer is 0, and an absent witness line stays null.
  EXPECT_THAT(dimensioned.getSecondWitness(), IsNull());
}

TEST_F(Import, ARecordHasItsColourDefinitionAndItsMatrixAsPartsOfItsOwn) {
  const int blue = file.add("314,10,20,100,4HBLUE");
  const int moved = file.add_translation(1, 2, 3);
  // A negative colour in a directory entry is a pointer to a colour definition, here the 314
  // above. The record then carries number 0 and the definition itself as its RGB colour.
  file.add("214,0,1,1,0,0,0", {.xform = moved, .color = -blue});
  file.add("214,0,1,1,0,0,0", {.color = 11});
  file.add(a_point);
  roots();
  // Only the two leaders make records; the colour definition, the matrix and the point do not.
  ASSERT_EQ(records.size(), 2u);
  const KORMIGES_EntInfo& leader = *records[0];
  EXPECT_EQ(leader.getColorNumber(), 0);
  ASSERT_THAT(leader.getRGBColor(), NotNull());
  EXPECT_EQ(leader.getRGBColor()->GetBlueComponent(), 100);
  ASSERT_THAT(leader.getTransform(), NotNull());
  // Row 1, column 3 holds the y part of the translation (1, 2, 3), counting from 0.
  EXPECT_EQ(leader.getTransform()->getElement(1, 3), 2);
  EXPECT_EQ(leader.getTransform()->getElement(3, 3), 1);
  EXPECT_EQ(records[1]->getColorNumber(), 0);  // no colour of IGES's eight
  EXPECT_THAT(records[1]->getRGBColor(), IsNull());
  EXPECT_THAT(records[1]->getTransform(), IsNull());
}

TEST_F(Import, EachCallbackIsAskedInItsTurnAndNoAnswerStopsTheOther) {
  file.add("214,0,1,1,0,0,0");
  file.add("212,1,1,1,1,1,0,0,0,0,0,0,0,1HA");
  file.add("214,0,1,1,0,0,0");
  file.add(a_point);
  KORMIgesAnnotationCB_fct = nullptr;
  // Static because a lambda without captures can use no other kind of local variable.
  static int notes = 0;
  // Switches the general callback on in the middle of the read, while the note has its turn. The
  // note still reaches keep, which shows that its own callback is asked first and that the false
  // it returns does not hold the general one back.
  KORMIGESFuncCallBacks::igesGeneralNoteEnt = [](KORMIGES_GeneralNoteEnt&) {
    KORMIgesAnnotationCB_fct = keep;
    return ++notes, false;
  };
  roots();
  EXPECT_EQ(notes, 1);
  // The first leader was not read: nothing wanted it yet.
  EXPECT_THAT(delivered(), ElementsAre(Pair(212, 3), Pair(214, 5)));
}

// A pointer that names an entry of another type reads nothing there, so the entry stays the model's.
TEST_F(Import, NoAnnotationSoundOrDamagedCostsTheModelAnything) {
  // The dimensions point ahead to a note that is added last, so its pointer has to be known
  // beforehand. Twelve entities of two directory lines each come before it, and 1 + 24 = 25. The
  // ASSERT_EQ on the last add catches any entity put in or taken out without changing this number.
  const int note = 25;
  file.add(a_patch);
  const int line = file.add(a_line);
  file.add(216, {double(line), double(line), double(line), double(line), double(note)});  // all of the wrong type
  file.add(218, {double(line), double(line)});
  file.add(220, {double(note), double(line), 11});  // a free arc that comes later
  file.add(an_arc);
  file.add(202, {double(note), 15, 0, 0, 0, 1, 0, 0});  // a closed polyline for a witness line
  file.add("106,1,4,0,0,0,1,0,1,1,0,0", {.form = 11});
  file.add(206, {double(note), 19, 0, 0, 0});  // a leader that is really a point
  file.add(a_point);
  // A negative count of strings must give a note with none. The leader after it claims 2147483647
  // segments but has the numbers of one tail point, so its record must report a single segment.
  file.add("212,-7,1,1,1,1,0,0,0,0,0,0,0,1HA");
  file.add("214,2147483647,1,1,0,0,0,1,1");
  ASSERT_EQ(file.add("212,1,1,1,1,1,0,0,0,0,0,0,0,1HB"), note);

  KORMIgesAnnotationCB_fct = nullptr;
  // The read without callbacks sets the standard: the second read, with callbacks that take the
  // annotations, must leave exactly the same roots. As nothing was collected in the first, records
  // holds those of the second alone.
  const auto model = roots();
  std::vector<int> pointers;
  for (const auto& [type, de] : model) pointers.push_back(de);
  EXPECT_THAT(pointers, ElementsAre(1, line, 11, 15, 19));
  KORMIgesAnnotationCB_fct = keep;
  KORMIGESFuncCallBacks::igesLinearDimensionEnt = [](KORMIGES_LinearDimensionEnt&) { return true; };
  EXPECT_EQ(roots(), model);
  ASSERT_EQ(records.size(), 7u);  // the last note came with its dimensions

  // Records are numbered in the order of the file: types 216, 218, 220, 202 and 206 are 0 to 4,
  // and the damaged note and leader are 5 and 6.
  const auto& linear = record<KORMIGES_LinearDimensionEnt>(0);
  // With pointers of the wrong type the note and the first leader are still there but empty, and
  // the note's own pointer is 0, not the line it was pointed at. A witness line of the wrong type
  // is left null instead, so a reader of the record has to test for it.
  ASSERT_THAT(linear.getGenNote(), NotNull());
  EXPECT_EQ(linear.getGenNote()->getArraySize(), 0);
  EXPECT_EQ(linear.getGenNote()->getDirectoryEntry(), 0);
  ASSERT_THAT(linear.getFirstLeader(), NotNull());
  EXPECT_EQ(linear.getFirstLeader()->getNumSeg(), 0);
  EXPECT_EQ(linear.getFirstLeader()->getArraySize(), 0);
  EXPECT_THAT(linear.getFirstWitness(), IsNull());
  EXPECT_THAT(record<KORMIGES_OrdinateDimensionEnt>(1).getWitness(), IsNull());
  EXPECT_THAT(record<KORMIGES_AngularDimensionEnt>(3).getFirstWitness(), IsNull());
  EXPECT_EQ(record<KORMIGES_DiameterDimensionEnt>(4).getFirstLeader()->getNumSeg(), 0);
  EXPECT_EQ(record<KORMIGES_GeneralNoteEnt>(5).getNumTextStrings(), 0);
  EXPECT_EQ(record<KORMIGES_LeaderEnt>(6).getNumSeg(), 1);  // no more than the record holds
}

TEST_F(Import, ACurveTextIsTheCurvesOwnParameterDataOrNone) {
  const int note = file.add("212,1,1,1,1,1,0,0,0,0,0,0,0,1HA", {.status = dependent});
  const int leader = file.add("214,0,1,1,0,0,0", {.status = dependent});
  // next_de() is evaluated before the dimension is added and so gives the dimension's own pointer.
  // Adding 2 names whatever is added right after it, here the arc.
  file.add(220, {double(note), double(leader), double(file.next_de() + 2)});
  file.add(an_arc);
  file.add(220, {double(note), double(leader), double(file.next_de() + 2)});
  file.add("106,1,3,0,0,0,1,0,1,1", {.form = 11});  // read as a composite, which has no lines in the file
  file.add(220, {double(note), double(leader), 0});
  file.add(a_point);
  roots();
  std::vector<std::u16string> texts;
  // The notes and leaders may be among the records too; the cast picks out the point dimensions.
  // The loop variable hides the fixture's static of the same name.
  for (const auto& kept : records)
    if (const auto* point = dynamic_cast<const KORMIGES_PointDimensionEnt*>(kept.get())) {
      texts.push_back(text(point->getCurve()));
      EXPECT_THAT(point->getGenNote(), NotNull());
      EXPECT_THAT(point->getLeader(), NotNull());
    }
  // The text starts with the type number and has a comma after every value, the last one included.
  // The second dimension points at the composite and the third at nothing, and both give a null
  // curve.
  EXPECT_THAT(texts, ElementsAre(u"100,0,0,0,1,0,1,0,", u"(none)", u"(none)"));
}

// A group's annotations are the host's, whatever the group makes of its other members.
TEST_F(Import, AnAnnotationThatAGroupListsComesToTheHostAndNotIntoTheGroup) {
  const int note = file.add("212,1,1,1,1,1,0,0,0,0,0,0,0,1HA", {.status = dependent});
  const int leader = file.add("214,1,0.5,0.25,0,9,9,8,8", {.form = 1, .status = dependent});
  const int line = file.add(a_line, {.status = dependent});
  const int group = file.add(402, {3, double(note), double(leader), double(line)}, {.form = 7});
  const CapturedMessages messages;
  const auto model = roots();
  EXPECT_THAT(delivered(), ElementsAre(Pair(212, note), Pair(214, leader)));
  EXPECT_THAT(messages.ids, testing::Not(Contains(mesg::NotSupported)));
  ASSERT_THAT(model, ElementsAre(Pair(402, group)));
  // Reads the file a second time and so hands the annotations over again, which is why delivered()
  // is compared before this.
  const auto read = handle_cast<iges_associate_402>(read_roots(file).front());
  // Of the three members listed, only the line is left in the group.
  ASSERT_EQ(read->count(), 1);
  EXPECT_EQ(read->get_entity(0)->DE_line(), line);
}

TEST_F(Import, ACurveDimensionComesToItsOwnCallbackAndToTheGeneralOne) {
  const int note = file.add("212,1,1,1,1,1,0,0,0,0,0,0,0,1HA", {.status = dependent});
  const int line = file.add(a_line, {.status = dependent});
  const int dimension = file.add(204, {double(note), double(line), 0, 0, 0, 0, 0});
  const int point = file.add(a_point);
  static int curves = 0;
  // The kept copy of a 204 is a plain base record, so the curve's text has to be compared here.
  // The comparison adds 1 only if it holds, and the true after the comma is the callback's answer.
  KORMIGESFuncCallBacks::igesCurveDimensionEnt = [](KORMIGES_CurveDimensionEnt& record) {
    return curves += text(record.getFirstCurve()) == u"110,0,0,0,1,1,1,", true;
  };
  EXPECT_THAT(roots(), ElementsAre(Pair(116, point)));
  EXPECT_EQ(curves, 1);
  EXPECT_THAT(delivered(), Contains(Pair(204, dimension)));
}

// A host can also read a curve dimension itself and have its record made.
TEST(CurveDimensionRecord, HoldsEveryKindOfPart) {
  IgesFile file;
  const int note = file.add("212,1,1,1,1,1,0,0,0,0,0,0,0,1HA");
  const int leader = file.add("214,1,1,1,0,0,0,4,2");
  const int line = file.add(a_line);
  const int witness = file.add(a_witness_line, {.form = 40});
  // The order is note, two curves, two leaders, two witness lines. In each pair the first is given
  // and the second is 0, so one record shows both a filled part and a null one.
  const int dimension = file.add(204, {double(note), double(line), 0, double(leader), 0, double(witness), 0});
  ScannedFile scanned(file);
  KORMIGES_CurveDimensionEnt record;
  ir_fill_curve_dimension_record(scanned.scan, make_handle<iges_curvedim_204>(dimension, scanned.scan), record);
  EXPECT_EQ(record.getEntityId(), 204);
  EXPECT_EQ(text(record.getFirstCurve()), u"110,0,0,0,1,1,1,");
  EXPECT_THAT(record.getSecondCurve(), IsNull());
  ASSERT_THAT(record.getGenNote(), NotNull());
  EXPECT_EQ(text(record.getGenNote()->getText(0).getText()), u"A");
  ASSERT_THAT(record.getFirstLeader(), NotNull());
  EXPECT_THAT(tail(*record.getFirstLeader()), ElementsAre(4, 2));
  EXPECT_THAT(record.getSecondLeader(), IsNull());
  ASSERT_THAT(record.getFirstWitness(), NotNull());
  EXPECT_EQ(record.getFirstWitness()->getArraySize(), 6);
  EXPECT_THAT(record.getSecondWitness(), IsNull());
}

// A new record is the caller's to delete, made from a handle passed by value; a host may also hand new records on to a
// dimension record of its own making, which owns them from then on.
TEST(NewRecord, IsTheCallersAndADimensionRecordTakesItOver) {
  IgesFile file;
  const int note = file.add("212,1,1,1,1,1,0,0,0,0,0,0,0,1HA");
  const int leader = file.add("214,1,1,1,0,0,0,4,2");
  ScannedFile scanned(file);
  const iges_leader_214Handle arrow = make_handle<iges_leader_214>(leader, scanned.scan);
  KORMIGES_LeaderEnt* record = ir_new_leader_record(arrow);
  ASSERT_THAT(record, NotNull());
  EXPECT_THAT(tail(*record), ElementsAre(4, 2));
  delete record;
  // An empty handle gives no record at all, not an empty one.
  EXPECT_THAT(ir_new_leader_record(iges_leader_214Handle()), IsNull());

  KORMIGES_GeneralNoteEnt* text = ir_new_general_note_record(make_handle<iges_generalnote_212>(note, scanned.scan));
  KORMIGES_LeaderEnt* first = ir_new_leader_record(arrow);
  // Takes over text and first and deletes them with itself. Deleting them here as well, as was
  // done with record above, would free them twice.
  const KORMIGES_RadiusDimensionEnt radius(222, 0, 9, 0, 0, 0, 1, nullptr, 0, 1, 1, 3.0, 4.0, text, first, nullptr);
  EXPECT_EQ(radius.getArcCenterY(), 4.0);
  EXPECT_EQ(radius.getGenNote(), text);
  EXPECT_EQ(radius.getFirstLeader(), first);
  EXPECT_THAT(radius.getSecondLeader(), IsNull());
  // Every call makes a new record, even from the same handle, so the two leaders can be owned and
  // deleted separately.
  const KORMIGES_DiameterDimensionEnt diameter(206, 0, 9, 0, 0, 0, 1, nullptr, 0, 1, 1, 3.0, 4.0, nullptr,
                                               ir_new_leader_record(arrow), ir_new_leader_record(arrow));
  EXPECT_THAT(tail(*diameter.getSecondLeader()), ElementsAre(4, 2));
}

TEST(WitnessLineRecord, OnlyAWitnessLineGivesOneAndWithoutPointsItHasNoCoordinates) {
  IgesFile file;
  const int witness = file.add(a_witness_line, {.form = 40});
  // Has the same parameters as the witness line and differs only in its form, 11 against 40, so it
  // is the form that decides.
  const int polyline = file.add("106,1,3,0,0,0,1,0,2,0", {.form = 11});
  const int line = file.add(a_line);
  ScannedFile scanned(file);
  EXPECT_THAT(ir_new_witness_line_record(ir_get_curve(line, scanned.scan)), IsNull());
  EXPECT_THAT(ir_new_witness_line_record(ir_get_curve(polyline, scanned.scan)), IsNull());
  const std::unique_ptr<KORMIGES_WitnessLineEnt> record(
      ir_new_witness_line_record(ir_get_curve(witness, scanned.scan)));
  ASSERT_THAT(record, NotNull());
  EXPECT_EQ(record->getIntepretationFlag(), 1);
  EXPECT_EQ(record->getArraySize(), 6);

  // Made with pointer 0 and never read, so it has the right form but no points. It still gives a
  // record, with size 0 and a null list, unlike the wrong forms above.
  const std::unique_ptr<KORMIGES_WitnessLineEnt> unread(
      ir_new_witness_line_record(make_handle<iges_copsdata_106_form40>(0, scanned.scan)));
  ASSERT_THAT(unread, NotNull());
  EXPECT_EQ(unread->getArraySize(), 0);
  EXPECT_THAT(unread->getcoordList(), IsNull());
}

}  // namespace
}  // namespace kriges::test
