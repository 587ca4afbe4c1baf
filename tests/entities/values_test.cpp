/*
 * Checks the small values that larger entities rest on: points with a tolerance, matrices,
 * directions, colours, labels and the fields of a directory entry. Some tests call these types
 * directly, while others fill an IgesFile, scan it, and compare the entities read or the records
 * that write_entities returns. An entity takes two directory lines, so the first one added has
 * number 1, the second 3 and the third 5; a test that refers ahead by number depends on that order
 * of adds. Matrices are mostly judged by where they carry a point, with the help of moved.
 */
#include <gmock/gmock.h>

#include "core/options.h"
#include "entities/fetch.h"
#include "entities/structure/iges_externalref_416.h"
#include "entities/values/iges_color_314.h"
#include "entities/values/iges_direction_123.h"
#include "entities/values/iges_entity_attribs.h"
#include "entities/values/iges_point_116.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"

namespace kriges::test {
namespace {

using Values = FreshProcess;

// The rows hold a 3x3 part and, in the fourth column, the translation. This one sends (x, y, z) to
// (-y, x, z), so a wrong order of products shows at once beside a shift along x.
constexpr double quarter_turn[3][4] = {{0, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}};
constexpr double shift_along_x[3][4] = {{1, 0, 0, 10}, {0, 1, 0, 0}, {0, 0, 1, 0}};

// Takes the point by value, so the caller's point stays as it was. A null matrix means no
// movement, which lets an entity without a matrix go through the same path.
iges_genpoint3 moved(iges_genpoint3 point, const iges_xform_124* m) {
  if (m) point.apply(*m);
  return point;
}

// getPoint answers the stored coordinates without the entity's matrix, so the matrix has to be
// applied here to get the final place.
iges_genpoint3 in_model_space(const iges_point_116& point) { return moved(point.getPoint(), point.get_xform()); }

TEST_F(Values, PointsCompareWithinTheirResolution) {
  const iges_genpoint3 point(1, 2, 3), near(1 + 5e-7, 2, 3);
  EXPECT_TRUE(point == near);
  // The casts choose the comparison of the base class, whose finer resolution tells a difference
  // of 5e-7 apart while the derived class does not.
  EXPECT_FALSE(static_cast<const iges_genpoint&>(point) == static_cast<const iges_genpoint&>(near));
  EXPECT_FALSE(point < near);
  // The order is lexicographic, but coordinates within the resolution count as equal and pass the
  // decision on. Here x ties and 2 against 1 in y decides; in the next line x ties again although
  // it is slightly larger, and 2 against 4 decides.
  EXPECT_FALSE(point < iges_genpoint3(1 + 1e-7, 1, 3));
  EXPECT_TRUE(point < iges_genpoint3(1 - 1e-7, 2, 4));

  const auto& as_base = [](const iges_genpoint& p) -> const iges_genpoint& { return p; };
  EXPECT_TRUE(as_base(point) < as_base(near));  // the base's resolution is 1e-10
  EXPECT_FALSE(as_base(near) < as_base(point));
  const iges_genpoint2 flat(1, 2);
  EXPECT_FALSE(flat < iges_genpoint2(1 + 1e-7, 2 - 1e-7));
  EXPECT_TRUE(flat < iges_genpoint2(1 + 1e-7, 3));

  iges_genpoint2 turned(1, 2);
  iges_xform_124 turn_and_shift(quarter_turn);
  // A factor of 1 on the translation must change nothing. The turn takes (1, 2) to (-2, 1), the
  // scale of 2 to (-4, 2), and the later 0.5 back to (-2, 1).
  turn_and_shift.scaleTrans(1);
  turn_and_shift.setScale(2);
  turned.apply(turn_and_shift);  // the first two rows and columns act, with the scale
  turned.scale(0.5);
  EXPECT_TRUE(turned == iges_genpoint2(-2, 1));

  const TempFile written;
  {
    // The inner block ends the stream's life before the text is read back, so buffered output has
    // reached the file. The 11 is the number of characters written, leading comma included.
    const korm::OwnedStream stream(written.path().OpenFile("w"));
    EXPECT_EQ(iges_genpoint3(1, 0.5, -2).write_to_iges_file(stream.get()), 11);
  }
  EXPECT_EQ(written.text(), ",1.,0.5,-2.");
}

TEST_F(Values, MatricesComposeInTheStatedOrder) {
  iges_xform_124 first(shift_along_x), second(quarter_turn);
  second.setScale(2);
  iges_xform_124 composed(first), product(first), reversed(first);
  // With true, second acts after first: (1, 2, 3) shifts to (11, 2, 3), then turns and doubles to
  // (-4, 22, 6).
  composed.apply(second, true);
  product.multiply(second);
  reversed.reverse();
  EXPECT_TRUE(moved({1, 2, 3}, &composed) == moved(moved({1, 2, 3}, &first), &second));
  // Here the argument acts first and its scale of 2 is left out: the turn gives (-2, 1, 3) and the
  // shift (8, 1, 3).
  EXPECT_TRUE(moved({1, 2, 3}, &product) == iges_genpoint3(8, 1, 3));
  // Reversing exchanges the first two columns and negates the third, which keeps the handedness: x
  // becomes 2 + 10, y becomes 1 and z becomes -3.
  EXPECT_TRUE(moved({1, 2, 3}, &reversed) == iges_genpoint3(12, 1, -3));
}

TEST_F(Values, AMatrixIsReadWithItsParentsAndWithoutAbsurdElements) {
  IgesFile file;
  // The 3E9 stands in the translation of x and is read as 0. The parent, number 3, is added next
  // and acts last: (1, 0, 0) turns to (0, 1, 0) and then shifts to (10, 1, 0).
  const int child = file.add("124,0,-1,0,3E9,1,0,0,0,0,0,1,0", {.xform = 3});
  file.add_translation(10, 0, 0);
  ScannedFile scanned(file);
  const CapturedLog log;
  const iges_xform_124Handle matrix = ir_get_xform(child, scanned.scan);
  EXPECT_TRUE(moved({1, 0, 0}, matrix) == iges_genpoint3(10, 1, 0));
  // The parent is already multiplied in, so a remaining pointer to it would apply it twice.
  EXPECT_EQ(matrix->get_xformPtr(), 0);
  EXPECT_EQ(log.text, "Reading as 0 a matrix element beyond 2147483647. DE: 1\n");
}

TEST_F(Values, AMatrixIsWrittenOncePerUseWithTheFormOfItsHandedness) {
  constexpr double mirror[3][4] = {{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  const auto shared = make_handle<iges_xform_124>(mirror);
  const auto identity = make_handle<iges_xform_124>();
  // A number left from elsewhere must not leak into the output: the point with the identity still
  // has to refer to 0.
  identity->set_DE(77);
  Entities points;
  for (iges_xform_124* matrix : {shared, shared, identity})
    points.add(make_handle<iges_point_116>(iges_genpoint3(1, 2, 3), matrix));
  const std::vector<WrittenEntity> written = write_entities(points);
  // Two points with a matrix record each and one point without make five. The shared matrix is
  // written again for its second user, at 5, and the mirror's negative determinant gives form 1.
  ASSERT_EQ(written.size(), 5u);
  EXPECT_EQ(written[0].record, "124,-1.,0.,0.,0.,0.,1.,0.,0.,0.,0.,1.,0.;");
  EXPECT_EQ(written[0].form, 1);
  EXPECT_EQ(std::tuple(written[1].xform, written[3].xform, written[4].xform), std::tuple(1, 5, 0));
}

TEST_F(Values, AMatrixIsTheIdentityOnlyWhereItMovesNothing) {
  constexpr double doubling[3][4] = {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}};
  // Deviations of 1e-12 count as nothing, in the 3x3 part and in the translation alike.
  constexpr double nearly[3][4] = {{1, 1e-12, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 1e-12}};
  iges_xform_124 identity, scaled, halved_doubling(doubling);
  scaled.setScale(2);
  // Elements of 2 under a scale of 0.5 come to 1, so neither the elements nor the scale can be
  // judged alone.
  halved_doubling.setScale(0.5);
  const std::pair<const iges_xform_124, bool> cases[] = {{identity, true},
                                                         {iges_xform_124(nearly), true},
                                                         {halved_doubling, true},
                                                         {iges_xform_124(doubling), false},
                                                         {scaled, false},
                                                         {iges_xform_124(shift_along_x), false},
                                                         {iges_xform_124(quarter_turn), false}};
  for (const auto& [matrix, is_identity] : cases)
    EXPECT_EQ(matrix.isIdentity(), is_identity) << matrix.getElement(0, 0) << " by " << matrix.getScale();
}

// A file holds no scale of its own, so the scale goes into the rows, and a matrix that only scales is kept on a copy.
TEST_F(Values, AScalingIsWrittenInTheRowsAndCopiedWithTheFile) {
  iges_xform_124 turn(quarter_turn);
  turn.setScale(2);
  Entities points{make_handle<iges_point_116>(iges_genpoint3(1, 2, 3), make_handle<iges_xform_124>(turn))};
  const std::vector<WrittenEntity> written = write_entities(points);
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0].record, "124,0.,-2.,0.,0.,2.,0.,0.,0.,0.,0.,2.,0.;");

  IgesFile file;
  const int doubling = file.add(124, {2, 0, 0, 5, 0, 2, 0, 0, 0, 0, 2, 0});
  file.add(110, {0, 0, 0, 1, 1, 1}, {.xform = doubling});
  const std::vector<WrittenEntity> copied = write_entities(read_roots(file));
  ASSERT_EQ(copied.size(), 2u);
  EXPECT_EQ(copied[0].record, "124,2.,0.,0.,5.,0.,2.,0.,0.,0.,0.,2.,0.;");
  EXPECT_EQ(copied[1].xform, copied[0].de);
}

// What refers to such a matrix is read as if it had none, as for any matrix that cannot be read.
TEST_F(Values, AMatrixThatFlattensSpaceIsRefusedWithItsDE) {
  IgesFile file;
  // The third row is all zero, so every point lands in the plane z = 0 and the determinant is 0.
  // The next matrix has only a translation and carries all points to one place.
  const int flat = file.add(124, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0});
  const int zero_scale = file.add(124, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0});
  const int point = file.add(116, {1, 2, 3}, {.xform = flat});
  ScannedFile scanned(file);
  const CapturedLog log;
  for (const int de : {flat, zero_scale}) {
    EXPECT_FALSE(ir_get_xform(de, scanned.scan)) << de;
    // The log keeps growing through the loop, hence the search for a part of it instead of a
    // comparison of the whole.
    EXPECT_THAT(log.text, testing::HasSubstr("Singular transformation matrix ignored. DE: " + std::to_string(de)));
  }
  const auto read = scanned.read<iges_point_116>(point);
  EXPECT_TRUE(read->checkValidity());
  EXPECT_FALSE(read->get_xform());
}

TEST_F(Values, ApplyActsAfterTheOwnMatrixAndLeavesItsOtherHoldersAlone) {
  iges_xform_124 turn(quarter_turn), doubling;
  doubling.setScale(2);
  for (const iges_xform_124* m : {&turn, &doubling}) {
    // The point's own shift gives (11, 2, 3) first; then the turn makes (-2, 11, 3) and the
    // doubling (22, 4, 6).
    iges_point_116 point({1, 2, 3}, make_handle<iges_xform_124>(shift_along_x));
    // The copy holds the same matrix, so apply must give the point a matrix of its own instead of
    // changing the common one.
    const iges_point_116 sharer(point);
    point.apply(*m);
    EXPECT_TRUE(in_model_space(point) == moved({11, 2, 3}, m));
    EXPECT_TRUE(in_model_space(sharer) == iges_genpoint3(11, 2, 3));
  }
  iges_direction_123 direction({1, 0, 0}, {});
  // A direction has no place, so a shift leaves it alone and only the turn after it shows.
  direction.apply(iges_xform_124(shift_along_x));
  direction.apply(turn);
  EXPECT_TRUE(direction.getDirection() == iges_genpoint3(0, 1, 0));
}

TEST_F(Values, ColourNumbersAndComponentsDetermineEachOther) {
  // Full red and blue match a numbered colour, an unlisted mixture becomes custom, and a component
  // above 1 is refused, after which each component answers -1.
  const std::pair<std::array<double, 3>, IGES_COLOR> cases[] = {
      {{1, 0, 1}, IGES_MAGENTA}, {{0.5, 0.2, 0.1}, IGES_CUSTOM_COLOR}, {{1.5, 0, 0}, IGES_NO_COLOR}};
  for (const auto& [given, color] : cases) {
    iges_entity_attribs attributes;
    attributes.setColorAsRGB(given[0], given[1], given[2]);
    std::array<double, 3> answered;
    attributes.getColorAsRGB(answered[0], answered[1], answered[2]);
    EXPECT_EQ(attributes.getColor(), color);
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(answered, color == IGES_NO_COLOR ? (std::array{-1.0, -1.0, -1.0}) : given);
  }
}

TEST_F(Values, AttributesPassFromTheDirectoryEntryToAnotherEntity) {
  IgesFile file;
  const int red = file.add("314,100.,0.,0.");
  // The colour is negative because it points to an entity; a positive value would be a colour
  // number. The status pairs say blanked, independent, definition. The matrix at 5 must be the
  // next entity added.
  const int de = file.add("116,1,2,3", {.xform = 5,
                                        .color = -red,
                                        .level = 4,
                                        .line_font = 9,
                                        .line_weight = 7,
                                        .status = "01000200",
                                        .label = "CORNER"});
  file.add_translation(1, 0, 0);
  const auto source = ScannedFile(file).read<iges_point_116>(de);
  EXPECT_STREQ(source->get_colorEnt()->get_color_name(), "Unknown");

  iges_entity_attribs attributes;
  source->getAttrib(attributes);
  iges_point_116 styled;
  styled.setAttrib(attributes);
  // This route turns the colour entity into the number for red and does not carry the line font: 9
  // arrives as 0.
  EXPECT_EQ(std::tuple(styled.color(), styled.level(), styled.line_font(), styled.line_weight(), styled.hidden()),
            std::tuple(IGES_RED, 4, 0, 7, 1));
  EXPECT_STREQ(styled.name(), "  CORNER");
  EXPECT_EQ(global_header.GetLineWeight(), 7);

  const auto stand_in = make_handle<iges_point_116>();
  // The direct copy takes more along than the attributes do: the directory number, the use, the
  // colour entity itself, the line font and the matrix.
  ir_copy_entity_attributes(source, stand_in);
  EXPECT_EQ(std::tuple(stand_in->DE_line(), stand_in->entity_use(), stand_in->color(), stand_in->line_font()),
            std::tuple(de, IGES_USE_DEFINITION, IGES_CUSTOM_COLOR, 9));
  EXPECT_TRUE(stand_in->checkValidity() && stand_in->independent() && stand_in->get_xform() == source->get_xform());

  // With this option a colour entity answers as the nearest plain number, red, where stand_in
  // above answers custom. It is static state, so it is set after the other expectations.
  iges_options::iw_write_for_JAMA = 1;
  styled.setColorEnt(source->get_colorEnt());
  EXPECT_EQ(styled.color(), IGES_RED);
}

TEST_F(Values, AnEntityKeepsTheEndOfALongLabelAndAttributesItsStart) {
  iges_point_116 point;
  point.set_label("0123456789");
  // A null label leaves the earlier one in place.
  point.set_label(nullptr);
  iges_entity_attribs attributes;
  attributes.setLabel("0123456789");
  EXPECT_STREQ(point.name(), "23456789");
  EXPECT_STREQ(attributes.getLabel(), "01234567");
}

TEST_F(Values, AnEntityThatHasNoUseForASlotAnswersAsTheBaseDoes) {
  // These calls have nothing to do for a direction, yet must return the base's answers and leave
  // its z at 1.
  const auto direction = make_handle<iges_direction_123>(iges_genpoint3(0, 0, 1), iges_xform_124Handle());
  direction->apply();
  EXPECT_EQ(direction->copy(), nullptr);
  EXPECT_EQ(direction->read_from_iges_file(nullptr), 1);
  EXPECT_EQ(direction->getIGESInfo().get(), direction.get());
  EXPECT_EQ(direction->z(), 1.0);

  iges_externalref_416 reference;
  reference.apply(iges_xform_124(shift_along_x));
  EXPECT_EQ(reference.get_xform(), nullptr);
}

TEST_F(Values, TheFieldsOfADirectoryEntryAreTakenFromItsTwoLines) {
  IgesFile file;
  file.add("110,0,0,0,1,2,3", {.form = 7, .label = "EDGE"});
  ScannedFile scanned(file);
  const std::string text = file.text();
  // The type number fills the first eight columns, so this finds the start of the entry's first
  // line.
  const std::size_t first = text.find("     110");
  char field[9];
  // Fields 1 to 10 lie on the first line and 11 to 20 on the second. Fields 10 and 20 drop the
  // section letter and keep seven digits; numbers outside 1 to 20 give an empty string.
  const std::pair<int, const char*> fields[] = {{1, "     110"},  {2, "       1"}, {10, "      1"}, {15, "       7"},
                                                {18, "    EDGE"}, {20, "      2"}, {0, ""},         {21, ""}};
  for (const auto& [number, expected] : fields) {
    iges_base_entity::ir_get_DE_parameter(number, text.data() + first, field, scanned.scan);
    EXPECT_STREQ(field, expected) << number;
  }
}

}  // namespace
}  // namespace kriges::test
