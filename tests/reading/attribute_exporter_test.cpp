// What the reading side tells a host of the display attributes of the items it serves.

#include "reading/attribute_exporter.h"
#include "entities/brep/iges_face_510.h"
#include "entities/curves/iges_line_110.h"
#include "entities/structure/iges_subfigdef_308.h"
#include "entities/surfaces/iges_bsplinesurf_128.h"
#include "entities/surfaces/iges_planesurf_190.h"
#include "entities/surfaces/iges_trimsurf_144.h"
#include "korm/kernel/brep_exporter.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"
#include "topology/face_tag.h"

namespace kriges::test {
namespace {

using Color = KORMAttributeExporter::Color;

// A tag over an entity, served as an item of the given type.
struct Served {
  // The item is built from the tag's bare pointer, so the tag is kept beside it as a member. A
  // temporary Served inside a call lives to the end of the full expression, which covers the
  // query.
  Served(const iges_entityHandle& entity, const char* type) : tag(make_handle<IGES_FaceTag>()) {
    tag->setIGESEnttity(entity);
    item = KORMIdentifier(tag.get(), type);
  }
  IGES_FaceTagHandle tag;
  KORMIdentifier item;
};

// Each call makes a new entity, so a colour, label or weight set on one plane does not show on
// another.
iges_surfaceHandle new_plane() {
  return make_handle<iges_planesurf_190>(iges_genpoint3(0, 0, 0), iges_genpoint3(0, 0, 1), nullptr,
                                         iges_xform_124Handle());
}

// The face gets a surface and no boundary, which is enough for queries that go from a face to the
// surface under it.
iges_entityHandle trimmed(const iges_surfaceHandle& surface) {
  const auto face = make_handle<iges_trimsurf_144>();
  face->setGeometry(surface);
  return face;
}

// The exporter is made on its own, without a document, and answers from the item it is handed.
class AttributeExporter : public StartedEngine {
 protected:
  KORMIgesAttributeExporter attributes;
};

// A face takes the colour of the surface under it where that has one.
TEST_F(AttributeExporter, GivesAFaceTheColourOfItsSurface) {
  const iges_surfaceHandle red = new_plane(), unset = new_plane();
  red->set_color(2);
  unset->set_color(9);  // without a colour definition
  const iges_entityHandle on_red = trimmed(red), on_unset = trimmed(unset), bare = new_plane();
  // Both faces are blue themselves, so the answer tells who gave it: red comes from the surface,
  // blue from the face as the fallback.
  on_red->set_color(4);
  on_unset->set_color(4);
  Color color{};
  EXPECT_EQ(attributes.GetColor(Served(on_red, KORMBRepExporter::KORMBRepTypeFace).item, color), KORIResult::Ok);
  EXPECT_EQ(color, (Color{1, 0, 0, 0}));
  EXPECT_EQ(attributes.GetColor(Served(on_unset, KORMBRepExporter::KORMBRepTypeFace).item, color), KORIResult::Ok);
  EXPECT_EQ(color, (Color{0, 0, 1, 0}));
  // The bare plane has no colour of its own and no surface under it, and the query then fails
  // instead of giving a default.
  EXPECT_EQ(attributes.GetColor(Served(bare, KORMBRepExporter::KORMBRepTypeFace).item, color), KORIResult::Unexpected);
}

// A face's name is its surface's label; without one it has none, whatever the face's own label.
TEST_F(AttributeExporter, NamesAFaceByItsSurface) {
  const iges_surfaceHandle labelled = new_plane(), unlabelled = new_plane();
  labelled->set_label("SURFACE");
  const iges_entityHandle first = trimmed(labelled), second = trimmed(unlabelled);
  second->set_label("FACE");
  KORMString name;
  EXPECT_EQ(attributes.GetName(Served(first, KORMBRepExporter::KORMBRepTypeFace).item, name), KORIResult::Ok);
  EXPECT_EQ(name, KORMString("SURFACE"));
  // The same entity fails as a face and answers FACE as a body, so the rule hangs on the type in
  // the item and not on the entity.
  EXPECT_EQ(attributes.GetName(Served(second, KORMBRepExporter::KORMBRepTypeFace).item, name), KORIResult::Unexpected);
  EXPECT_EQ(attributes.GetName(Served(second, KORMBRepExporter::KORMBRepTypeBody).item, name), KORIResult::Ok);
  EXPECT_EQ(name, KORMString("FACE"));
}

// Line attributes come from what draws lines, a 510 only as a face, and a face's surface first where it has them.
TEST_F(AttributeExporter, GivesLineAttributesOfWhatDrawsLines) {
  const auto line = make_handle<iges_line_110>(KORMPoint3D(0, 0, 0), KORMPoint3D(1, 0, 0));
  // Pairs of an IGES line font and the host's line type. They agree up to 2 and then part: font 3
  // gives 15, 4 gives 14 and 5 gives 3.
  for (const auto& [font, type] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 15}, {4, 14}, {5, 3}}) {
    line->set_line_font(font);
    // Set anew on each turn, so a query that left it alone would not pass on the value of the turn
    // before.
    int line_type = -1;
    KORMAttributeExporter::DashPattern pattern{};
    EXPECT_EQ(attributes.GetLineStyle(Served(line, KORMBRepExporter::KORMBRepTypeEdge).item, line_type, pattern),
              KORIResult::Ok);
    EXPECT_EQ(line_type, type) << font;
  }

  const auto face = make_handle<iges_face_510>();
  face->set_line_weight(3);
  const iges_surfaceHandle heavy = new_plane();
  heavy->set_line_weight(5);
  const iges_entityHandle on_heavy = trimmed(heavy);
  // The face has 1 and its surface 5, so the 5 read below can only be the surface's.
  on_heavy->set_line_weight(1);
  double weight = 0;
  int number = 0;
  EXPECT_EQ(attributes.GetLineWeight(Served(face, KORMBRepExporter::KORMBRepTypeFace).item, weight), KORIResult::Ok);
  EXPECT_EQ(weight, 3);
  EXPECT_EQ(attributes.GetLineWeight(Served(face, KORMBRepExporter::KORMBRepTypeEdge).item, weight),
            KORIResult::Unexpected);
  EXPECT_EQ(attributes.GetLineWeightNumber(Served(on_heavy, KORMBRepExporter::KORMBRepTypeFace).item, number),
            KORIResult::Ok);
  EXPECT_EQ(number, 5);
  EXPECT_EQ(attributes.GetLineWeight(Served(make_handle<iges_subfigdef_308>(), KORMBRepExporter::KORMBRepTypeBody).item,
                                     weight),
            KORIResult::Unexpected);
}

TEST_F(AttributeExporter, IdentifiesAReadEntityByItsPointer) {
  IgesFile file;
  // An IGES entity takes two lines of the directory, so the first one has the number 1 and the
  // second, which is roots[1], the number 3.
  file.add("110,0,0,0,0,1,0");
  file.add("110,0,0,0,1,0,0", {.level = 8});
  const Entities roots = read_roots(file);
  ASSERT_EQ(roots.count(), 2);
  const Served line(roots[1], KORMBRepExporter::KORMBRepTypeEdge);
  KORMString id;
  EXPECT_EQ(attributes.GetStringId(line.item, id), KORIResult::Ok);
  EXPECT_EQ(id, KORMString("DE:3"));
  int layer = 0;
  // Each starts as the opposite of what its first query must give, so an answer that is not
  // written shows up.
  bool visible = false, bspline = true;
  EXPECT_EQ(attributes.GetLayer(line.item, layer), KORIResult::Ok);
  EXPECT_EQ(layer, 8);
  EXPECT_EQ(attributes.GetVisibility(line.item, visible), KORIResult::Ok);
  EXPECT_TRUE(visible);
  // The status is looked up on each call: the same item, not made anew, turns from visible to
  // hidden.
  roots[1]->set_blank_status(1);
  EXPECT_EQ(attributes.GetVisibility(line.item, visible), KORIResult::Ok);
  EXPECT_FALSE(visible);
  // A line is no surface and the query fails, but it still writes false over the true from above.
  EXPECT_EQ(attributes.GetIsBSplineSurface(line.item, bspline), KORIResult::Unexpected);
  EXPECT_FALSE(bspline);
  EXPECT_EQ(attributes.GetIsBSplineSurface(
                Served(make_handle<iges_bsplinesurf_128>(), KORMBRepExporter::KORMBRepTypeFace).item, bspline),
            KORIResult::Ok);
  EXPECT_TRUE(bspline);
  // This plane was made in memory and not read from a file, so it has no directory number to give.
  EXPECT_EQ(attributes.GetStringId(Served(new_plane(), KORMBRepExporter::KORMBRepTypeFace).item, id),
            KORIResult::Unexpected);
  EXPECT_EQ(attributes.GetLayer(KORMIdentifier(), layer), KORIResult::Unexpected);
}

}  // namespace
}  // namespace kriges::test
