// The display attributes of source items, carried into the Directory Entries of the entities written for them.

#include <optional>
#include <string>

#include "core/option_doc.h"
#include "entities/brep/iges_face_510.h"
#include "entities/brep/iges_msbo_186.h"
#include "entities/curves/iges_line_110.h"
#include "entities/values/iges_color_314.h"
#include "entities/values/iges_entity_attribs.h"
#include "entities/values/iges_point_116.h"
#include "korm/exchange/attribute_exporter.h"
#include "korm/kernel/brep_exporter.h"
#include "tests/support/process_state.h"
#include "topology/vertex_tag.h"
#include "writing/attribute_importer.h"

namespace kriges::test {
namespace {

using Transfer = KORMIgesAttribImporter;
using Color = KORMAttributeExporter::Color;

// One source item's attributes, each answered only when set.
struct Source final : KORMAttributeExporter {
  // An unset field makes its getter fail, so a test sets only the attributes it is about and the
  // transfer gets no answer for the rest.
  std::optional<Color> color;
  std::optional<int> layer, line_type;
  std::optional<double> line_weight;
  std::optional<bool> visible;
  std::optional<KORMString> name;

  template <class Value>
  static KORIResult give(const std::optional<Value>& value, Value& out) {
    // The failure leaves `out` untouched, so the caller's own initial value stands whenever an
    // attribute is unset.
    if (!value) return KORIResult::Unexpected;
    out = *value;
    return KORIResult::Ok;
  }
  KORIResult GetColor(const KORMIdentifier&, Color& out) override { return give(color, out); }
  KORIResult GetLayer(const KORMIdentifier&, int& out) override { return give(layer, out); }
  KORIResult GetName(const KORMIdentifier&, KORMString& out) override { return give(name, out); }
  KORIResult GetLineWeight(const KORMIdentifier&, double& out) override { return give(line_weight, out); }
  KORIResult GetVisibility(const KORMIdentifier&, bool& out) override { return give(visible, out); }
  // Only the line type number is answered; the dash pattern is left as the caller passed it.
  KORIResult GetLineStyle(const KORMIdentifier&, int& out, DashPattern&) override { return give(line_type, out); }
};

// Only the address of this object matters. Both identifiers below point to it and differ in type
// alone, and Source ignores the identifier, so any difference between a body and an edge comes
// from the transfer itself.
int native_object;
const KORMIdentifier body(&native_object, KORMBRepExporter::KORMBRepTypeBody);
const KORMIdentifier edge(&native_object, KORMBRepExporter::KORMBRepTypeEdge);

// Each call makes a fresh entity, because what a transfer writes depends on what the entity
// already carries.
iges_entityHandle new_line() { return make_handle<iges_line_110>(KORMPoint3D(0, 0, 0), KORMPoint3D(1, 0, 0)); }

// An entity without a colour definition gives an empty string, which the table below uses to say
// that none is expected.
std::string color_name(const iges_entity& entity) {
  const iges_color_314Handle definition = entity.get_colorEnt();
  return definition ? definition->get_color_name() : "";
}

class AttributeTransfer : public StartedEngine {};

// Colours with a number of their own go as that number; others through a colour definition, one per named colour.
TEST_F(AttributeTransfer, GivesAColourItsNumberOrADefinition) {
  struct Case {
    Color color;
    int number;
    const char* definition;  // its name; empty for none
    // Whether two entities of the same colour point to one definition object, not merely to two of
    // the same name.
    bool shared;
  };
  // Red and black have numbers, 2 and 1. The colours with a definition all report 9, and two
  // unnamed ones get a "MixedColor" each. A channel above 1, as in 1.5, gives number 0 and no
  // definition.
  for (const auto& [color, number, definition, shared] : std::vector<Case>{{{1, 0, 0, 0}, 2, "", false},
                                                                           {{0, 0, 0, 0}, 1, "", false},
                                                                           {{0.5, 0.5, 0.5, 0}, 9, "Grey", true},
                                                                           {{1, 0.65, 0, 0}, 9, "Orange", true},
                                                                           {{0.3, 0.2, 0.1, 0}, 9, "MixedColor", false},
                                                                           {{1.5, 0, 0, 0}, 0, "", false}}) {
    Source source;
    source.color = color;
    const iges_entityHandle first = new_line(), second = new_line();
    EXPECT_TRUE(Transfer::transferAttributes(first, edge, &source, false));
    EXPECT_TRUE(Transfer::transferAttributes(second, edge, &source, false));
    SCOPED_TRACE(definition);
    EXPECT_EQ(first->color(), number);
    EXPECT_EQ(color_name(*first), definition);
    // Without a definition both handles are null and would compare equal, against the false in the
    // table, so those rows skip the comparison.
    if (*definition) {
      EXPECT_EQ(first->get_colorEnt().get() == second->get_colorEnt().get(), shared);
    }
  }

  // A JAMA receiver gets no colour definitions.
  IGES_OptionDoc::setWriteFlavor(IGES_OptionDoc::Flavor::JAMA);
  Source grey;
  grey.color = {0.5, 0.5, 0.5, 0};
  const iges_entityHandle line = new_line();
  Transfer::transferAttributes(line, edge, &grey, false);
  EXPECT_FALSE(line->get_colorEnt());
}

// The first transfer writes every field, line attributes only for what draws lines; later ones fill what is missing.
TEST_F(AttributeTransfer, WritesTheWholeRecordOnceAndThenFillsGaps) {
  Source source;
  source.color = {0, 1, 0, 0};
  source.layer = 7;
  source.name = KORMString("TENLETTERS");
  source.visible = false;
  // The weight loses its fraction rather than being rounded: 2.9 arrives as 2.
  source.line_weight = 2.9;
  source.line_type = KORMLineTypeDotted;

  const iges_entityHandle line = new_line();
  EXPECT_TRUE(Transfer::transferAttributes(line, edge, &source, false));
  EXPECT_EQ(line->color(), 3);
  EXPECT_EQ(line->level(), 7);
  // A label keeps its last eight characters, so the ten of TENLETTERS lose the first two.
  EXPECT_STREQ(line->name(), "NLETTERS");
  // The sense is inverted: visible false becomes hidden 1.
  EXPECT_EQ(line->hidden(), 1);
  EXPECT_EQ(line->line_weight(), 2);
  EXPECT_EQ(line->line_font(), 5);

  for (const iges_entityHandle& entity :
       {iges_entityHandle(make_handle<iges_msbo_186>()), iges_entityHandle(make_handle<iges_face_510>())}) {
    // The answer is false although colour and level are written, so false does not mean that the
    // entity was left alone.
    EXPECT_FALSE(Transfer::transferAttributes(entity, body, &source, false));
    EXPECT_EQ(entity->color(), 3);
    EXPECT_EQ(entity->level(), 7);
    EXPECT_EQ(entity->line_weight(), 0);
    EXPECT_EQ(entity->line_font(), 0);
  }

  // A second source: its colour, label and visibility do not replace what is there; the line attributes that are
  // missing come only from a body.
  Source other;
  other.color = {1, 0, 0, 0};
  other.layer = 9;
  other.name = KORMString("OTHER");
  other.visible = true;
  other.line_weight = 4;
  other.line_type = KORMLineTypeDashed;
  const iges_entityHandle bare = new_line();
  // With a default record already in place, the next transfer counts as a later one and only fills
  // gaps.
  bare->setAttrib(iges_entity_attribs());
  // The edge must come before the body: it fills colour and level but leaves the weight at 0,
  // which shows that the body's call is what supplies it.
  EXPECT_FALSE(Transfer::transferAttributes(bare, edge, &other, false));
  EXPECT_EQ(bare->color(), 2);
  EXPECT_EQ(bare->level(), 9);
  EXPECT_EQ(bare->line_weight(), 0);
  EXPECT_TRUE(Transfer::transferAttributes(bare, body, &other, false));
  EXPECT_EQ(bare->line_weight(), 4);
  EXPECT_EQ(bare->line_font(), 2);
  // This line has all its attributes from the first source, so even a body replaces none of those
  // checked below, and the answer is still true.
  EXPECT_TRUE(Transfer::transferAttributes(line, body, &other, false));
  EXPECT_EQ(line->color(), 3);
  EXPECT_STREQ(line->name(), "NLETTERS");
  EXPECT_EQ(line->hidden(), 1);
  EXPECT_EQ(line->line_weight(), 2);
  EXPECT_EQ(line->line_font(), 5);
}

// Type numbers are mapped, not copied: 3 becomes 5, 14 becomes 4 and 15 becomes 3. Numbers without
// a mapping of their own, here 7 and -1, fall back to font 1.
TEST_F(AttributeTransfer, TakesLineTypesAsIgesHasThem) {
  for (const auto& [type, font] :
       std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 5}, {14, 4}, {15, 3}, {7, 1}, {-1, 1}}) {
    Source source;
    source.line_type = type;
    const iges_entityHandle line = new_line();
    Transfer::transferAttributes(line, edge, &source, false);
    EXPECT_EQ(line->line_font(), font) << type;
  }
}

// With the layer apart, the level comes from transferLayer alone, which asks for the bare native object.
TEST_F(AttributeTransfer, LeavesTheLayerToItsOwnTransferOnRequest) {
  Source source;
  source.layer = 12;
  const iges_entityHandle line = new_line();
  // The last argument holds the layer back. The call still succeeds, and the level stays 0
  // although the source has 12.
  EXPECT_TRUE(Transfer::transferAttributes(line, edge, &source, true));
  EXPECT_EQ(line->level(), 0);
  EXPECT_TRUE(Transfer::transferLayer(line, &native_object, &source));
  EXPECT_EQ(line->level(), 12);

  // Each call spoils one argument and keeps the others valid, so each refusal has a single cause.
  EXPECT_FALSE(Transfer::transferAttributes(iges_entityHandle(), edge, &source, false));
  EXPECT_FALSE(Transfer::transferAttributes(line, KORMIdentifier(), &source, false));
  EXPECT_FALSE(Transfer::transferAttributes(line, edge, nullptr, false));
  EXPECT_FALSE(Transfer::transferLayer(line, nullptr, &source));
}

// The single-field setters, for other modules of a host, write straight into the tag's entity.
TEST_F(AttributeTransfer, SetsSingleFieldsOfATagsEntity) {
  const auto point = make_handle<iges_point_116>(iges_genpoint3(1, 2, 3), nullptr);
  // The tag refers to the same entity as `point`, so what the setters do through the tag can be
  // read back from `point`.
  IGES_VertexTag tag{iges_entityHandle(point)};
  EXPECT_TRUE(Transfer::setLayer(&tag, 4));
  EXPECT_TRUE(Transfer::setLabel(&tag, "ANEWLABEL"));
  // Empty and null labels are refused and leave the earlier one in place, which is why the name
  // below is still the last eight characters of ANEWLABEL.
  EXPECT_FALSE(Transfer::setLabel(&tag, ""));
  EXPECT_FALSE(Transfer::setLabel(&tag, nullptr));
  EXPECT_TRUE(Transfer::setThickness(&tag, 3));
  EXPECT_TRUE(Transfer::setShow(&tag, false));
  // A colour set this way follows the same rule as a transferred one: grey gives number 9 and a
  // definition.
  EXPECT_TRUE(Transfer::setColor(&tag, KORMRGBColor(0.5f, 0.5f, 0.5f)));
  EXPECT_EQ(point->level(), 4);
  EXPECT_STREQ(point->name(), "NEWLABEL");
  EXPECT_EQ(point->line_weight(), 3);
  EXPECT_EQ(point->hidden(), 1);
  EXPECT_EQ(point->color(), 9);
  EXPECT_EQ(color_name(*point), "Grey");
  // The setters change single fields without marking the attribute record as set.
  EXPECT_FALSE(point->isAttribSet());

  IGES_VertexTag empty{iges_entityHandle()};
  // Covers both a missing tag and a tag without an entity. The casts give the braced list one
  // element type, without which the loop would not compile.
  for (IGES_EntityTag* target : {static_cast<IGES_EntityTag*>(nullptr), static_cast<IGES_EntityTag*>(&empty)}) {
    EXPECT_FALSE(Transfer::setLayer(target, 1));
    EXPECT_FALSE(Transfer::setShow(target, true));
    EXPECT_FALSE(Transfer::setColor(target, KORMRGBColor(1, 0, 0)));
  }
}

}  // namespace
}  // namespace kriges::test
