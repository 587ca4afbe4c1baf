/*
 * Checks how annotation records behave as plain values, built by hand without reading a file. The
 * tests look at what a default record holds, which parts a record owns and when two records
 * compare equal. Several of them copy or assign a record, then change or destroy the source, and
 * read the copy afterwards, so that a shared part would show.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <type_traits>

#include "annotations/dimension_records.h"

// The records are the host's: it copies, assigns, compares and deletes them itself, so each part they own must be
// their own, and a copy must never share one.
namespace kriges::test {
namespace {

std::u16string text_of(const char16_t* text) { return text ? std::u16string(text) : u"(none)"; }

// size counts the numbers in tail, not its points, so a size of 4 passes on 2 segments. The array
// must hold at least that many, since the record copies them.
KORMIGES_LeaderEnt leader_record(const char* label, const double* tail, int size) {
  return KORMIGES_LeaderEnt(214, 1, 7, 3, 0, 1, 1, label, 2, 1, 1, size / 2, 0.5, 0.25, 3, 1, 2, size, tail);
}

TEST(Transform, RowThreeIsAlwaysTheLastRowOfAnAffineMatrixAndTheFormStaysWithItsOwner) {
  const KORMIGES_TransformEnt none;
  // A default matrix is not the identity: its first element is 0, and only the last row is that of
  // an affine matrix.
  EXPECT_EQ(none.getElement(0, 0), 0.0);
  EXPECT_EQ(none.getElement(3, 3), 1.0);
  EXPECT_EQ(none.getFormId(), -1);

  const double rows[3][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
  KORMIGES_TransformEnt matrix(rows);
  EXPECT_EQ(matrix.getElement(1, 2), 7.0);
  EXPECT_EQ(matrix.getElement(2, 3), 12.0);
  EXPECT_EQ(matrix.getElement(3, 0), 0.0);
  EXPECT_EQ(matrix.getFormId(), -1);

  matrix.setFormId(1);
  // A value set in the last row does not travel: the copy and the assigned target both read 0
  // there, while the elements given through rows arrive unchanged.
  matrix.setElement(3, 0, 5);
  const KORMIGES_TransformEnt copy(matrix);
  EXPECT_EQ(copy.getElement(3, 0), 0.0);
  EXPECT_EQ(copy.getElement(2, 1), 10.0);
  EXPECT_EQ(copy.getFormId(), 1);

  KORMIGES_TransformEnt target;
  // Set to differ from the source's form of 1, because construction and assignment part ways here:
  // the copy above takes the 1 over, whereas the target keeps its own 0.
  target.setFormId(0);
  target = matrix;
  EXPECT_EQ(target.getFormId(), 0);
  EXPECT_EQ(target.getElement(0, 3), 4.0);
  EXPECT_EQ(target.getElement(3, 0), 0.0);
}

TEST(Colour, ComponentsAreUnsetUntilGiven) {
  const KORMIGES_ColorInfo none;
  // An unset component reads -1, and three of them add up to -3.
  EXPECT_EQ(none.GetRedComponent() + none.GetGreenComponent() + none.GetBlueComponent(), -3.0);
  const double components[] = {10, 20, 30};
  const KORMIGES_ColorInfo named(components, "ORANGE");
  EXPECT_EQ(named.GetRedComponent(), 10.0);
  EXPECT_EQ(named.GetGreenComponent(), 20.0);
  EXPECT_EQ(named.GetBlueComponent(), 30.0);
}

TEST(Record, ACopyOwnsCopiesOfEveryPartAndSoComparesUnequal) {
  const double tail[] = {4, 2, 4, 6};
  KORMIGES_LeaderEnt leader = leader_record("ARROW1", tail, 4);
  const double rows[3][4] = {{1, 0, 0, 10}, {0, 1, 0, 20}, {0, 0, 1, 30}};
  const double components[] = {10, 20, 30};
  // The record owns the matrix and the colour from here on, so the test deletes neither.
  leader.setTransform(new KORMIGES_TransformEnt(rows));
  leader.setOtherColor(new KORMIGES_ColorInfo(components, "ORANGE"));
  EXPECT_EQ(text_of(leader.getEntityLabel()), u"ARROW1");

  const auto copy = std::make_unique<KORMIGES_LeaderEnt>(leader);
  EXPECT_NE(copy->getTransform(), leader.getTransform());
  EXPECT_EQ(copy->getTransform()->getElement(1, 3), 20.0);
  EXPECT_NE(copy->getRGBColor(), leader.getRGBColor());
  EXPECT_EQ(copy->getRGBColor()->GetBlueComponent(), 30.0);
  EXPECT_NE(copy->getTailCoordinatePairList(), leader.getTailCoordinatePairList());
  EXPECT_EQ(copy->getTailCoordinatePairList()[3], 6.0);
  EXPECT_NE(copy->getEntityLabel(), leader.getEntityLabel());
  // Every number agrees, but the copy's parts are objects of its own at other addresses, and that
  // is enough to make the two unequal.
  EXPECT_FALSE(*copy == leader);

  // The caller's list is copied, not kept. Without a label, equal numbers make equal records.
  double changing[] = {1, 2};
  const KORMIGES_LeaderEnt once = leader_record("", changing, 2);
  changing[1] = 9;
  EXPECT_EQ(once.getTailCoordinatePairList()[1], 2.0);
  EXPECT_EQ(once.getEntityLabel(), nullptr);
  EXPECT_TRUE(KORMIGES_EntInfo(212, 0, 3, 1, 0, 0, 1, nullptr, 4, 1, 1) ==
              KORMIGES_EntInfo(212, 0, 3, 1, 0, 0, 1, "", 4, 1, 1));
  EXPECT_TRUE(KORMIGES_LeaderEnt() == KORMIGES_LeaderEnt());

  // Deleting through the base releases every part: the sanitizers would see a leak.
  const std::unique_ptr<KORMIGES_EntInfo> as_base = std::make_unique<KORMIGES_LeaderEnt>(*copy);
  EXPECT_EQ(as_base->getEntityId(), 214);
}

TEST(Record, WitnessLinesCompareByTheirEntryAloneAndAssignmentGivesAListOfTheTargetsOwn) {
  const double six[] = {0, 1, 2, 3, 4, 5};
  const double two[] = {7, 8};
  auto source = std::make_unique<KORMIGES_WitnessLineEnt>(106, 40, 9, 0, 0, 1, 1, nullptr, 0, 1, 1, 1, 5.0, 6, six);
  // Shares its entry numbers with the source but has two coordinates where the source has six.
  KORMIGES_WitnessLineEnt target(106, 40, 9, 0, 0, 1, 1, nullptr, 0, 1, 1, 1, 5.0, 2, two);
  EXPECT_TRUE(target == *source);  // the coordinates do not count

  target = *source;
  // The source is gone before the target's list is read, so a list taken over by pointer would be
  // read after it was freed. The target's old list of two has been replaced by six numbers of its
  // own.
  source.reset();
  ASSERT_EQ(target.getArraySize(), 6);
  EXPECT_EQ(target.getcoordList()[5], 5.0);
  EXPECT_EQ(KORMIGES_WitnessLineEnt().getArraySize(), -1);
  EXPECT_EQ(KORMIGES_WitnessLineEnt().getcoordList(), nullptr);
}

TEST(Record, ANoteTakesItsCountFromItsTextAndCopiesTheCallersBlocks) {
  // The first block is given a count of 99, yet getNumChar answers 4, the length of ABCD.
  KORMIGES_GeneralText blocks[] = {{99, 1, 2, 3, 0, 0, 0, 0, 1, 2, 3, "ABCD"}, {0, 1, 2, 3, 0, 0, 0, 0, 1, 2, 3, ""}};
  const KORMIGES_GeneralNoteEnt note(212, 0, 1, 0, 0, 0, 0, nullptr, 0, 0, 0, 2, 2, blocks);
  // Overwrites the caller's block after the note was made; the note must still show ABCD.
  blocks[0] = KORMIGES_GeneralText(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Z");
  EXPECT_EQ(note.getText(0).getNumChar(), 4);
  EXPECT_EQ(text_of(note.getText(0).getText()), u"ABCD");
  EXPECT_EQ(text_of(note.getText(1).getText()), u"");
  EXPECT_EQ(note.getText(1).getNumChar(), 0);
  EXPECT_EQ(note.getNumTextStrings(), 2);
  EXPECT_EQ(KORMIGES_GeneralText(5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, nullptr).getNumChar(), 0);
  // A default note has -1 as its size, which tells it from a note that was read and has no text.
  EXPECT_EQ(KORMIGES_GeneralNoteEnt().getArraySize(), -1);
}

TEST(Record, ADimensionOwnsItsPartsAndAnAssignmentReplacesThem) {
  const double tail[] = {4, 2};
  KORMIGES_GeneralText block(0, 1, 2, 3, 0, 0, 0, 0, 1, 2, 3, "10");
  // The note and both leaders are created in place because the dimension takes them over and
  // deletes them.
  auto linear = std::make_unique<KORMIGES_LinearDimensionEnt>(
      216, 0, 5, 0, 0, 0, 1, nullptr, 0, 1, 1,
      new KORMIGES_GeneralNoteEnt(212, 0, 3, 0, 0, 1, 1, nullptr, 0, 1, 1, 1, 1, &block),
      new KORMIGES_LeaderEnt(leader_record(nullptr, tail, 2)), new KORMIGES_LeaderEnt(leader_record(nullptr, tail, 2)),
      nullptr, nullptr);
  const KORMIGES_LinearDimensionEnt copy(*linear);
  EXPECT_NE(copy.getGenNote(), linear->getGenNote());
  EXPECT_NE(copy.getSecondLeader(), linear->getSecondLeader());
  EXPECT_EQ(copy.getFirstWitness(), nullptr);
  EXPECT_FALSE(copy == *linear);
  // Destroys the original and its parts; the copy's note and leader must still be readable below.
  linear.reset();
  EXPECT_EQ(text_of(copy.getGenNote()->getText(0).getText()), u"10");
  EXPECT_EQ(copy.getFirstLeader()->getTailCoordinatePairList()[1], 2.0);

  KORMIGES_LinearDimensionEnt target(copy);
  // Assigning a default record leaves the target without parts. It then equals another default
  // record, as neither has a part to differ in.
  target = KORMIGES_LinearDimensionEnt();
  EXPECT_EQ(target.getGenNote(), nullptr);
  EXPECT_TRUE(target == KORMIGES_LinearDimensionEnt());

  const KORMIGES_CurveDimensionEnt curves(204, 0, 1, 0, 0, 0, 1, nullptr, 0, 1, 1, "", nullptr, nullptr, nullptr,
                                          nullptr, nullptr, nullptr);
  EXPECT_EQ(text_of(curves.getFirstCurve()), u"");
  EXPECT_EQ(curves.getSecondCurve(), nullptr);

  const KORMIGES_AngularDimensionEnt angular;
  // Defaults differ from field to field: an unset radius or arc centre reads -1, while the two
  // vertex coordinates add up to 0.
  EXPECT_EQ(angular.getVertexXcoord() + angular.getVertexYcoord(), 0.0);
  EXPECT_EQ(angular.getRadius(), -1.0);
  EXPECT_EQ(KORMIGES_DiameterDimensionEnt().getArcCenterX(), -1.0);
  EXPECT_EQ(KORMIGES_RadiusDimensionEnt().getArcCenterY(), -1.0);
  EXPECT_EQ(KORMIGES_PointDimensionEnt().getCurve(), nullptr);
}

// Each dimension record stands on the record base alone, so what a host takes of one, such as the address of an
// accessor, is of that record's own class.
TEST(Record, ADimensionRecordHasNoBaseButTheRecordBase) {
  // The address of a member has the type of the class that declares it, not of the class it is
  // named through. If this accessor moved into a base shared by several dimensions, the type would
  // name that base and the test would no longer compile.
  static_assert(std::is_same_v<decltype(&KORMIGES_DiameterDimensionEnt::getArcCenterX),
                               double (KORMIGES_DiameterDimensionEnt::*)() const>);
  static_assert(std::is_same_v<decltype(&KORMIGES_RadiusDimensionEnt::getSecondLeader),
                               KORMIGES_LeaderEnt* (KORMIGES_RadiusDimensionEnt::*)() const>);
  const double tail[] = {4, 2};
  // Only the second leader is given, so a constructor that mixed up the two places would leave
  // getSecondLeader null.
  const KORMIGES_DiameterDimensionEnt diameter(206, 0, 5, 0, 0, 0, 1, nullptr, 0, 1, 1, 3, 4, nullptr, nullptr,
                                               new KORMIGES_LeaderEnt(leader_record(nullptr, tail, 2)));
  const KORMIGES_EntInfo& base = diameter;
  EXPECT_EQ(base.getEntityId(), 206);
  EXPECT_EQ(diameter.getArcCenterY(), 4.0);
  EXPECT_EQ(diameter.getSecondLeader()->getTailCoordinatePairList()[0], 4.0);
}

}  // namespace
}  // namespace kriges::test
