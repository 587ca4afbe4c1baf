/*
 * Builds small IGES files in memory, reads them into a tree of assemblies and parts, and checks
 * where that tree puts its points against positions worked out by hand. Helpers write definitions
 * (308) and instances (408), and one walks the tree down to the bodies while it multiplies the
 * placements. Several tests also translate a file and read the result back, which holds the writer
 * to the same positions. Others call the assembly, part and group classes directly, for names,
 * parents and release. Reader options are set through static calls, before the reading or
 * translation that they should affect.
 */
#include <array>
#include <type_traits>

#include "core/option_doc.h"
#include "entities/brep/iges_shell_514.h"
#include "entities/structure/iges_subfigdef_308.h"
#include "entities/structure/iges_subfiginst_408.h"
#include "entities/values/iges_color_314.h"
#include "reading/assembly_exporter.h"
#include "tests/support/documents.h"
#include "tests/support/process_state.h"
#include "tests/support/solid_fixture.h"
#include "topology/assemblies/assembly_definition.h"
#include "topology/assemblies/assembly_tag.h"
#include "topology/assemblies/part_definition.h"
#include "topology/assemblies/part_tag.h"
#include "topology/bodies/body_tag.h"
#include "topology/bodies/group.h"
#include "topology/vertex_tag.h"

namespace kriges::test {
namespace {

using Assembly = StartedEngine;
using Points = std::vector<KORMPoint3D>;

const Entry member{.status = dependent};
// A host hands the parent over as the handle that it holds.
static_assert(
    std::is_same_v<decltype(&IGES_AssemblyTag::setParent), bool (IGES_AssemblyTag::*)(IGES_AssemblyDefinitionHandle)>);
constexpr const char* quarter_turn = "124,0,-1,0,0,1,0,0,0,0,0,1,0";  // about z: (x, y) becomes (-y, x)

// The record holds the name as a counted string, then the number of members and their pointers, so
// the members must be in the file first.
int add_definition(IgesFile& file, const std::string& name, const std::vector<int>& members, int xform = 0) {
  std::string record = "308,0," + hollerith(name) + "," + std::to_string(members.size());
  for (const int pointer : members) record += "," + std::to_string(pointer);
  return file.add(record, {.xform = xform, .status = "00010200"});
}

// A point of the definition is scaled first, then goes through the matrix of `entry`, and last is
// shifted by `at`. The numbers in `nested_file` rely on that order.
int add_instance(IgesFile& file, int definition, const KORMPoint3D& at, double scale, const Entry& entry) {
  return file.add(408, {static_cast<double>(definition), at.x, at.y, at.z, scale}, entry);
}

// Each call adds a new definition, so two calls give two separate parts with the same name and the
// same point (1, 2, 3).
int add_point_part(IgesFile& file) { return add_definition(file, "dot", {file.add("116,1,2,3,0", member)}); }

// Goes down depth first; `outer` is the placement of everything above `assembly`. Each body must
// hold at least one point, and just its first is collected.
void collect_points(const IGES_AssemblyDefinition& assembly, const KORMMorph3D& outer, Points& points) {
  for (int i = 0; i < assembly.GetNumberOfComponents(); ++i) {
    const IGES_InstanceTagHandle component = assembly.GetComponentAt(i);
    // The component's own placement comes first and the outer one after it. Swapped, a shift at an
    // inner level would miss the scaling and turning of the levels above.
    const KORMMorph3D to_world = component->getMorph().multiply(outer);
    if (const auto* below = dynamic_cast<IGES_AssemblyDefinition*>(component->GetDefinition())) {
      collect_points(*below, to_world, points);
      continue;
    }
    for (const auto& body : dynamic_cast<IGES_PartDefinition&>(*component->GetDefinition()).GetPartDefinitions()) {
      body->Preprocess();
      points.push_back(to_world.mapPoint(*body->getDotVertexAt(0)->point()));
    }
  }
}

// Where the assembly of a file puts its points, in the file's unit times `unit`.
void expect_points(const std::string& text, const Points& expected, double unit = 1) {
  const ReaderDocument document(text);
  ASSERT_EQ(document->preProcess(), KORIResult::Ok);
  ASSERT_TRUE(document->GetRootAssembly());
  Points found;
  // `unit` is the outermost placement, so it scales shifts and points alike. A file in inches read
  // with 25.4 is compared in millimetres.
  collect_points(*document->GetRootAssembly(), KORMMorph3D(unit), found);
  ASSERT_EQ(found.size(), expected.size());
  for (const KORMPoint3D& point : expected)
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](auto& p) { return p.IsWithinTolerance(point, 1e-8); }))
        << "nothing at " << point.x << ", " << point.y << ", " << point.z;
}

// Three levels, each of which scales, turns or mirrors, and shifts.
IgesFile nested_file() {
  IgesFile file;
  const int turn = file.add(quarter_turn);
  const int mirror = file.add("124,-1,0,0,5,0,1,0,0,0,0,1,0", {.form = 1});
  // (1, 2, 3) is doubled to (2, 4, 6), turned to (-4, 2, 6) and then shifted by 10 along x.
  const int inner = add_instance(file, add_point_part(file), {10, 0, 0}, 2, {.xform = turn, .status = dependent});
  // Times 3, (6, 2, 6) is (18, 6, 18); the mirror with its own shift of 5 gives (-13, 6, 18), and
  // 20 is added to y. Scaling after the mirror would end at x = -3 instead.
  const int middle = add_instance(file, add_definition(file, "middle", {inner}), {0, 20, 0}, 3,
                                  {.xform = mirror, .status = dependent});
  const int top = add_definition(file, "top", {middle, file.add("116,1,0,0,0", member)});
  // Halved to (-6.5, 13, 9), turned to (-13, -6.5, 9) and raised by 30, the point ends at (-13,
  // -6.5, 39). The loose member (1, 0, 0) goes through (0.5, 0, 0) and (0, 0.5, 0) to (0, 0.5,
  // 30).
  add_instance(file, top, {0, 0, 30}, 0.5, {.xform = turn});
  return file;
}

// (1, 2, 3) goes to (6, 2, 6) in "middle" and to (-13, 26, 18) in "top".
const Points nested_points = {{-13, -6.5, 39}, {0, 0.5, 30}};

TEST_F(Assembly, PlacesNestedInstancesWhereIgesDefines) {
  for (const bool own_file : {false, true})
    for (const bool optimise : {false, true}) {
      SCOPED_TRACE(testing::Message() << "own file " << own_file << ", optimised " << optimise);
      IgesFile file = nested_file();
      if (own_file) file.global[6] = hollerith("Dornix GENERIC/IGES");
      IGES_OptionDoc::setReadAssemblyOptimise(optimise);
      expect_points(file.text(), nested_points);

      // The points must be the same in all four combinations. This check shows that they were
      // reached in different ways: the root has its subfigure only when both flags are true.
      const ReaderDocument document(file);
      document->preProcess();
      EXPECT_EQ(document->GetRootAssembly()->getSubFigDef().IsValid(), own_file && optimise);
    }
}

TEST_F(Assembly, KeepsEveryPlacementThroughATranslation) {
  for (const auto& [unit, millimetres] : {std::pair("MM", 1.0), std::pair("IN", 25.4)})
    for (const bool optimise : {false, true}) {
      SCOPED_TRACE(testing::Message() << unit << ", optimised " << optimise);
      IGES_OptionDoc::setReadAssemblyOptimise(optimise);
      KORMOptions options;
      options.AddOption("WriteUnit", unit);
      const Translated once = translate(*ReaderDocument(nested_file()), options);
      EXPECT_EQ(once.result, KORIResult::Ok);
      // The written numbers are in `unit`, so they are multiplied back: a height of 39 mm is about
      // 1.535 in, and times 25.4 that is 39 again.
      expect_points(once.text, nested_points, millimetres);

      options.AddOption("WriteUnit", "MM");
      expect_points(translate(*ReaderDocument(once.text), options).text, nested_points);
    }
}

// A part 60 m away, turned: in microinches its translation passes what a reader takes of a matrix.
TEST_F(Assembly, KeepsAFarPlacementThroughATranslationIntoAFineUnit) {
  IgesFile file;
  // (1, 2, 3) turns to (-2, 1, 3) and shifts to (59998, 1, 3). The shift of 60000 mm is about
  // 2.36e9 microinches.
  const int far_turn = file.add("124,0,-1,0,60000,1,0,0,0,0,0,1,0");
  add_instance(file, add_definition(file, "top", {add_instance(file, add_point_part(file), {}, 1, member)}), {}, 1,
               {.xform = far_turn});
  KORMOptions options;
  options.AddOption("WriteUnit", "UIN");
  const Translated once = translate(*ReaderDocument(file), options);
  EXPECT_EQ(once.result, KORIResult::Ok);
  expect_points(once.text, {{59998, 1, 3}}, 25.4e-6);
}

TEST_F(Assembly, ScalesPartsAndTheirDistancesByTheUsersScale) {
  IGES_OptionDoc::setReadUserScale(2);
  // The user's scale doubles the parts and the distances between them, so a height of 39 becomes
  // 78, and the factor 0.5 must bring every point back.
  expect_points(translate(*ReaderDocument(nested_file())).text, nested_points, 0.5);
}

TEST_F(Assembly, AppliesTheMatricesOfNestedDefinitionsAndGroups) {
  IgesFile file;
  const int turn = file.add(quarter_turn);
  // The definition's own matrix turns the point to (-2, 1, 3), the instance shifts it to (8, 1,
  // 3), and the group's matrix turns that to (-1, 8, 3). Leaving out either matrix gives another
  // point.
  const int turned_part = add_definition(file, "dot", {file.add("116,1,2,3,0", member)}, turn);
  const int instance = add_instance(file, turned_part, {10, 0, 0}, 1, {.status = "00020000"});
  const int group = file.add("402,1," + std::to_string(instance), {.form = 7, .xform = turn, .status = dependent});
  add_instance(file, add_definition(file, "top", {group}), {}, 1, {});
  expect_points(file.text(), {{-1, 8, 3}});
}

// Where along x the middle of the box of the one part lies, that `member` makes in a definition placed once.
double middle_of_the_part_along_x(IgesFile& file, int member) {
  // Adds a definition and an instance to the caller's file, so use a file for one call. `member`
  // here is the parameter, which hides the entry of that name.
  add_instance(file, add_definition(file, "moved", {member}), {}, 1, {});
  const ReaderDocument document(file);
  // EXPECT and not ASSERT, since a failed ASSERT returns without a value and so cannot stand in a
  // function that has a result.
  EXPECT_EQ(document->preProcess(), KORIResult::Ok);
  const IGES_InstanceTagHandle placement = document->GetRootAssembly()->GetComponentAt(0);
  const IGES_BodyTagHandle body =
      dynamic_cast<IGES_PartDefinition&>(*placement->GetDefinition()).GetPartDefinitionAt(0);
  body->Preprocess();
  KORMBox3D box;
  body->GetBoundingBox(box);
  return (box.low().x + box.high().x) / 2;
}

TEST_F(Assembly, MovesAMemberSolidByItsOwnMatrix) {
  IgesFile file;
  // The four-sided prism is centred on the origin, so a lost matrix gives 0 and one applied twice
  // gives 200. The factor 1.0 makes the pointer a double, as a braced list of doubles takes no int
  // variable.
  const int solid = file.add(186, {1.0 * add_shell(file, prism(4)), 1, 0},
                             {.xform = file.add_translation(100, 0, 0), .status = dependent});
  EXPECT_NEAR(middle_of_the_part_along_x(file, solid), 100, 1e-9);
}

// Below a solid a shell's matrix places nothing, but an open shell that a definition holds is where its matrix puts it.
TEST_F(Assembly, MovesAMemberOpenShellByItsOwnMatrix) {
  IgesFile file;
  // x becomes 100 - x, so the middle moves from 0 to 100. Applied twice, the mirror would bring it
  // back to 0, just as if it were lost.
  const int mirror = file.add("124,-1,0,0,100,0,1,0,0,0,0,1,0", {.form = 1});
  const int shell = add_shell(file, prism(4), {.form = 2, .xform = mirror, .status = dependent});
  EXPECT_NEAR(middle_of_the_part_along_x(file, shell), 100, 1e-9);
}

TEST_F(Assembly, SortsTheMembersOfADefinitionIntoOnePart) {
  IgesFile file;
  const auto add_surface = [&] {
    return file.add(122, {double(file.add("110,0,0,0,1,0,0", member)), 0, 1, 0}, member);
  };
  // A braced list is evaluated from left to right, so the line stands between the two surfaces in
  // the file. The surfaces still have to come together in the first body.
  const int part = add_definition(file, "plate", {add_surface(), file.add("110,0,0,0,1,2,3", member), add_surface()});
  add_instance(file, part, {}, 1, {.label = "LEFTHAND"});
  add_instance(file, part, {5, 0, 0}, 1, {.label = "OPPOSITE"});
  const ReaderDocument document(file);
  document->preProcess();

  const IGES_AssemblyDefinitionHandle root = document->GetRootAssembly();
  ASSERT_EQ(root->GetPlacements().count(), 2);
  EXPECT_TRUE(root->GetSubReferences().empty());
  EXPECT_FALSE(root->GetComponentAt(2));
  auto* definition = dynamic_cast<IGES_PartDefinition*>(root->GetComponentAt(0)->GetDefinition());
  EXPECT_EQ(root->GetComponentAt(1)->GetDefinition(), definition);
  ASSERT_EQ(definition->GetPartDefinitionCount(), 2);
  EXPECT_EQ(definition->GetPartDefinitionAt(0)->getNumEnt(), 2);

  KORMString instance_name, part_name;
  root->GetComponentAt(1)->GetName(instance_name);
  definition->GetName(part_name);
  EXPECT_EQ(instance_name.utf8() + " " + part_name.utf8(), "OPPOSITE plate");
}

TEST_F(Assembly, BuildsTheFacesOfAnOpenShellOnce) {
  IgesFile file;
  const int pointer = add_shell(file, prism(3));
  const auto shell = ScannedFile(file).read<iges_shell_514>(pointer);
  shell->set_form(2);
  const auto subfigure = make_handle<iges_subfigdef_308>();
  subfigure->addEntity(shell);

  const IGES_AssemblyDefinition definition(subfigure, {});
  const auto& part = dynamic_cast<IGES_PartDefinition&>(*definition.GetComponentAt(0)->GetDefinition());
  part.GetPartDefinitionAt(0)->Preprocess();
  // A triangular prism has a bottom, a top and three sides, which makes 5; faces built twice would
  // give 10.
  EXPECT_EQ(part.GetPartDefinitionAt(0)->GetNumberOfShellsFromBody(), 5);
}

// Reading leaves the colour and unit of an instance where they are; a caller hands them on when it wants to.
TEST_F(Assembly, AnInstanceHandsOnItsColourAndScalesItsPlacementWhenAsked) {
  IgesFile file;
  const int plain = file.add("116,1,2,3,0", member),
            coloured = file.add("116,4,5,6,0", {.color = 5, .status = dependent});
  const int definition = add_definition(file, "dots", {plain, coloured});
  const int colour = file.add("314,100,0,0");
  // A negative number points at a colour entity, a positive one is a colour number, and 0 sets
  // none.
  for (const int number : {0, 3, -colour}) add_instance(file, definition, {1, 2, 3}, 2, {.color = number});
  const Entities roots = read_roots(file);
  ASSERT_EQ(roots.count(), 3);
  // All three instances share this definition, so a colour handed on by one is still there for the
  // next: the checks below depend on their order.
  const auto points = handle_cast<iges_subfiginst_408>(roots[0])->get_subfigdef()->members();

  const auto colour_after = [&](int instance) {
    const auto tag = make_handle<IGES_AssemblyTag>(handle_cast<iges_subfiginst_408>(roots[instance]), nullptr);
    tag->transmitColortoDefnition();
    return std::pair(points[0]->color(), points[1]->color());
  };
  EXPECT_EQ(colour_after(0), std::pair(IGES_NO_COLOR, IGES_COLOR(5)));
  EXPECT_EQ(colour_after(1), std::pair(IGES_COLOR(3), IGES_COLOR(5)));
  // The first point took colour 3 from the second instance and would keep it as its own, as the
  // other point keeps 5. Cleared, it can take the third instance's colour.
  points[0]->set_color(IGES_NO_COLOR);
  EXPECT_EQ(colour_after(2), std::pair(IGES_CUSTOM_COLOR, IGES_COLOR(5)));
  EXPECT_EQ(points[0]->get_colorEnt(), handle_cast<iges_subfiginst_408>(roots[2])->get_colorEnt());

  const auto instance = handle_cast<iges_subfiginst_408>(roots[0]);
  IGES_AssemblyTag tag(instance, nullptr);
  // The shift grows from (1, 2, 3) to (10, 20, 30), while the scale stays 2. The change also
  // reaches the 408 entity itself, whose x is read afterwards.
  tag.applyUnit(KORMMorph3D(10.0));
  EXPECT_EQ(tag.getMorph().translation(), KORMPoint3D(10, 20, 30));
  EXPECT_EQ(tag.getMorph().scaleFactor(), 2);
  EXPECT_EQ(instance->get_x(), 10);
}

TEST_F(Assembly, ADefinitionTakesItsSubfiguresMatrixAndItsReleaseCutsLooseEverythingBelowIt) {
  IgesFile file;
  const int dot = add_point_part(file);
  const int inner = add_instance(file, dot, {1, 0, 0}, 1, member);
  const int outer = add_definition(file, "outer", {inner}, file.add_translation(0, 0, 7));
  add_instance(file, outer, {}, 1, {});
  const auto root = handle_cast<iges_subfiginst_408>(read_roots(file).front());

  // Built from the subfigure alone, with no instance above it, so it is a root and its placement
  // is just the subfigure's matrix.
  const auto definition = make_handle<IGES_AssemblyDefinition>(root->get_subfigdef(), IGES_InstanceTagHandle());
  EXPECT_EQ(definition->getType(), IGES_EntityTag::Assembly);
  EXPECT_EQ(definition->getMorph().translation(), KORMPoint3D(0, 0, 7));
  EXPECT_TRUE(definition->isRoot());
  ASSERT_EQ(definition->GetNumberOfComponents(), 1);
  const auto placed = handle_cast<IGES_AssemblyTag>(definition->GetComponentAt(0));
  EXPECT_TRUE(definition->find(placed));
  EXPECT_FALSE(placed->IsPartInstance());
  EXPECT_FALSE(placed->isRoot());
  // A parent that lists the tag keeps it; one that does not may be set and taken away.
  EXPECT_FALSE(placed->setParent(IGES_AssemblyDefinitionHandle()));
  EXPECT_EQ(placed->getParent(), definition);
  const auto loose = make_handle<IGES_AssemblyTag>(root, IGES_AssemblyDefinitionHandle());
  EXPECT_TRUE(loose->isRoot());
  EXPECT_TRUE(loose->setParent(definition));
  EXPECT_EQ(loose->getParent(), definition);
  EXPECT_TRUE(loose->setParent(IGES_AssemblyDefinitionHandle()));
  EXPECT_TRUE(loose->isRoot());
  // Handles to the lower levels are taken before the release, which cuts the links that lead to
  // them; they keep the objects alive for the checks after it.
  const IGES_AssemblyDefinitionHandle below = placed->getDefinition();
  const IGES_InstanceTagHandle part = below->GetComponentAt(0);
  EXPECT_TRUE(part->IsPartInstance());
  EXPECT_FALSE(below->isRoot());

  definition->release();
  EXPECT_FALSE(placed->getDefinition());
  EXPECT_FALSE(placed->getParent());
  EXPECT_FALSE(part->GetDefinition());
  EXPECT_FALSE(below->getSubFigDef());
}

TEST_F(Assembly, PartsAndGroupsAreMadeForWritingFromBodies) {
  IgesFile file;
  file.add("116,1,2,3,0");
  file.add("116,4,5,6,0");
  const Entities points = read_roots(file);
  const auto first = make_handle<IGES_BodyTag>(points[0], false), second = make_handle<IGES_BodyTag>(points[1], false);

  const auto parent = make_handle<IGES_AssemblyDefinition>();
  const auto placement = make_handle<IGES_PartTag>(first, parent.get(), KORMMorph3D(KORMPoint3D(0, 1, 0)));
  const IGES_PartDefinitionHandle part = placement->getDefinition();
  EXPECT_EQ(part->getType(), IGES_EntityTag::Body);
  EXPECT_EQ(part->GetPartDefinitionCount(), 1);
  EXPECT_EQ(part->GetPartDefinitionAt(0), first);
  part->SetPartDefinitions({{second, first}});
  EXPECT_EQ(part->GetPartDefinitionAt(0), second);
  EXPECT_EQ(placement->getParent(), parent);

  KORMString path;
  part->SetStoragePath("parts/dots.igs");
  EXPECT_EQ(part->GetStoragePath(path), KORIResult::Ok);
  EXPECT_EQ(path, KORMString("parts/dots.igs"));

  KORMIGESGroup group(KORMDynamicArray<IGES_EntityTagHandle>{first, second});
  EXPECT_EQ(group.getNumberOfEntities(), 2);
  group.setGroupEntities(KORMDynamicArray<IGES_EntityTagHandle>{second});
  EXPECT_EQ(group.getEntityAt(0), second);
  group.unHook();
  EXPECT_EQ(group.getNumberOfEntities(), 0);
}

TEST_F(Assembly, RefusesADefinitionThatLeadsBackToItself) {
  const auto subfigure = make_handle<iges_subfigdef_308>();
  const auto instance = make_handle<iges_subfiginst_408>(subfigure, 0.0, 0.0, 0.0, 1.0);
  subfigure->addEntity(instance);
  IGES_DocumentTag document;
  EXPECT_FALSE(document.PopulateAssemblyInfoFromSubfigInst(instance));
  // Definition and instance refer to each other; taking the member out opens that ring before the
  // handles go.
  subfigure->removeEntity(instance);
}

TEST_F(Assembly, StaysWholeWhileAnyDocumentListsItAndThenIsFreed) {
  auto other = make_handle<IGES_DocumentTag>();
  {
    const ReaderDocument document(nested_file());
    document->preProcess();
    other->appendAssembly(document->GetRootAssembly());
  }
  Points found;
  collect_points(*other->GetRootAssembly(), {}, found);
  EXPECT_EQ(found.size(), nested_points.size());

  KORMDynamicArray<IGES_AssemblyDefinitionHandle> below;
  other->GetRootAssembly()->fetchReferredCmpnts(below);
  // A `Link` does not keep its target alive and reads null once it is gone. The handles in `below`
  // are therefore cleared first, as one left there would hold the definition. The instance counted
  // here must not hold it either.
  const Link<IGES_AssemblyDefinition> deepest(below.back());
  deepest->addInstance();
  below.clear();
  other.reset();
  EXPECT_EQ(deepest.get(), nullptr);
}

TEST_F(Assembly, GathersLooseBodiesUnderOneTopNodeOnRequest) {
  IgesFile file = nested_file();
  file.add("116,7,8,9,0");
  const ReaderDocument document(file);
  document->GetOptions().AddOption("AddTopNodeForFreeParts", true);

  KORMIgesAssemblyExporter exporter(&*document);
  exporter.ProcessUserOptions();
  exporter.DoPreProcess();
  exporter.DoPreProcess();
  int roots = 0;
  exporter.GetRootComponentCount(roots);
  EXPECT_EQ(roots, 1);
  EXPECT_EQ(exporter.FillDefinitionDocument(exporter.GetParts().front(), {}), KORIResult::Failure);
  KORMAttributeExporter* attributes = nullptr;
  EXPECT_EQ(exporter.GetAttributeExporter(attributes), KORIResult::Ok);
  EXPECT_TRUE(attributes);
  // Parts read from the file itself have no path of their own.
  KORMString path;
  EXPECT_EQ(exporter.GetDefinitionStoragePath(exporter.GetParts().front(), path), KORIResult::Failure);
  const auto referenced = make_handle<IGES_PartDefinition>();
  referenced->SetStoragePath("other.igs");
  EXPECT_EQ(exporter.GetDefinitionStoragePath(KORMIdentifier(referenced.get()), path), KORIResult::Ok);
  EXPECT_EQ(path, KORMString("other.igs"));

  // The top node moves nothing: the free point stays at (7, 8, 9) and the nested ones where they
  // were.
  Points all = nested_points;
  all.push_back({7, 8, 9});
  expect_points(translate(*document).text, all);
}

IgesFile file_of_repeated_parts() {
  IgesFile file;
  const int first = add_point_part(file), second = add_point_part(file);
  for (int i = 0; i < 6; ++i) add_instance(file, i % 2 ? first : second, {1.0 * i, 0, 0}, 1, {});
  return file;
}

// What a file says, less the time it was written.
std::string content_of(const Translated& written) { return written.text.substr(written.text.find("D      1")); }

TEST_F(Assembly, WritesARepeatedPartOnceAndTheSameEachTime) {
  const IgesFile file = file_of_repeated_parts();
  const Translated written = translate(*ReaderDocument(file));
  // Two points and not six: a part is written once however often it is placed, and the two parts
  // stay apart although their name and point are equal. The 1 added below stands for the top
  // assembly and its own instance.
  EXPECT_EQ(written.entities(116).size(), 2u);
  EXPECT_EQ(written.entities(308).size(), 2u + 1);
  EXPECT_EQ(written.entities(408).size(), 6u + 1);
  EXPECT_EQ(content_of(translate(*ReaderDocument(file))), content_of(written));
}

KORMOptions in_unit(const char* unit) {
  KORMOptions options;
  options.AddOption("WriteUnit", unit);
  return options;
}

// Runs two different translations in either order: the one run first in the process is the one alone. A setting
// stays until it is set again, so each translation sets its unit.
class OneAfterAnother : public Assembly, public testing::WithParamInterface<bool> {};

TEST_P(OneAfterAnother, TranslatesAsAloneAndLeavesNothingBehind) {
  const auto own_file_in_inches = [] {
    IgesFile file = nested_file();
    file.global[6] = hollerith("Dornix GENERIC/IGES");
    file.add("116,7,8,9,0");
    const ReaderDocument document(file);
    document->GetOptions().AddOption("AddTopNodeForFreeParts", true);
    return content_of(translate(*document, in_unit("IN")));
  };
  const auto repeated_parts = [] {
    return content_of(translate(*ReaderDocument(file_of_repeated_parts()), in_unit("MM")));
  };
  // Each lambda has a type of its own; the plus turns both into plain function pointers, so that
  // the two pairs have one type and the condition can choose between them.
  const auto& [first, second] =
      GetParam() ? std::pair(+own_file_in_inches, +repeated_parts) : std::pair(+repeated_parts, +own_file_in_inches);

  const std::string alone = first();
  second();
  EXPECT_EQ(first(), alone);
  // These maps are static and outlive a document, so an entry left behind would reach the next
  // translation. Counts are not negative, so a sum of 0 means that all three are empty.
  EXPECT_EQ(IGES_DocumentTag::assemMap.count() + IGES_DocumentTag::aMap.count() + IGES_DocumentTag::instMap.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, OneAfterAnother, testing::Bool());

// The top's own placement goes into its matrix; one that reaches further than a reader takes of a matrix goes into
// the X, Y and Z of the instances in it.
TEST_F(Assembly, IsBuiltForWritingFromBodiesAndPlacements) {
  KORMAffine3D turn;  // a quarter turn about z: (x, y) becomes (-y, x)
  turn.SetColumn(0, {0, 1, 0});
  turn.SetColumn(1, {-1, 0, 0});
  // The point (1, 2, 3) is placed at 0 and at 10 along x and then doubled: (2, 4, 6) and (22, 4,
  // 6). The first case adds 10 to y. The second turns them to (-4, 2, 6) and (-4, 22, 6) and adds
  // 3e9 to x. Neighbouring doubles there are about 4.8e-7 apart, so within a tolerance of 1e-8 x
  // has to match exactly.
  const struct {
    KORMMorph3D placement;
    Points points;
  } cases[] = {
      {KORMMorph3D(KORMPoint3D(0, 10, 0)), {{2, 14, 6}, {22, 14, 6}}},
      {KORMMorph3D(turn, {3e9, 0, 0}), {{3e9 - 4, 2, 6}, {3e9 - 4, 22, 6}}},
  };
  for (const auto& [placement, points] : cases) {
    SCOPED_TRACE(testing::Message() << "top shifted " << placement.translation().x << ", "
                                    << placement.translation().y);
    IgesFile file;
    file.add("116,1,2,3,0");
    const IGES_DocumentTag::Bodies part = {make_handle<IGES_BodyTag>(read_roots(file))};

    IGES_DocumentTag document(false, true);
    // Placements and what they place go together by index: here the same part twice, and below
    // `pair` once at double size.
    const auto pair =
        document.createAssembly({}, {KORMMorph3D(), KORMMorph3D(KORMPoint3D(10, 0, 0))}, {part, part}, {}, {});
    const auto top = document.createAssembly(placement, {}, {}, {KORMMorph3D(2.0)}, {pair});
    top->addInstance();
    document.appendAssembly(top);

    const TempFile target;
    document.SetFileHandle(make_handle<KORMFile>(target.path()));
    EXPECT_EQ(document.DoSave(), KORIResult::Ok);
    expect_points(target.text(), points);
  }
}

// A part tag hands out its placement as the exporter reads it: the matrix column by column, then the shift.
TEST_F(Assembly, APartTagGivesItsPlacementItsNameAndItsDefinition) {
  KORMAffine3D turn;  // a quarter turn about z: x becomes y
  turn.SetColumn(0, {0, 1, 0});
  turn.SetColumn(1, {-1, 0, 0});
  const auto body = make_handle<IGES_BodyTag>();
  const auto part = make_handle<IGES_PartTag>(body, nullptr, KORMMorph3D(turn, {1, 2, 3}, 2));
  // One place more than the 12 values, filled with -7, so that the comparison shows that no
  // thirteenth is written. The scale of 2 is not in the matrix: its columns are (0, 1, 0), (-1, 0,
  // 0) and (0, 0, 1).
  std::array<double, 13> values;
  values.fill(-7);
  part->GetTransform(values.data());
  EXPECT_EQ(values, (std::array<double, 13>{0, 1, 0, -1, 0, 0, 0, 0, 1, 1, 2, 3, -7}));

  EXPECT_TRUE(part->IsPartInstance());
  KORMString name("unchanged");
  EXPECT_EQ(part->GetName(name), KORIResult::Ok);
  EXPECT_TRUE(name.empty());
  part->SetName(KORMString("bolt"));
  auto* definition = dynamic_cast<IGES_PartDefinition*>(part->GetDefinition());
  ASSERT_TRUE(definition);
  EXPECT_EQ(definition->GetPartDefinitionCount(), 1);
  EXPECT_EQ(definition->GetPartDefinitionAt(0).get(), body.get());
  EXPECT_FALSE(definition->IsAssembly());
  EXPECT_EQ(definition->getType(), IGES_EntityTag::Body);

  // Taken apart, it keeps its name and placement.
  part->unHook();
  EXPECT_FALSE(part->GetDefinition());
  part->GetName(name);
  EXPECT_EQ(name, KORMString("bolt"));
  EXPECT_EQ(part->getMorph().translation(), KORMPoint3D(1, 2, 3));
  EXPECT_FALSE(IGES_PartTag(IGES_BodyTagHandle(), nullptr, KORMMorph3D()).GetDefinition());
}

TEST_F(Assembly, APartDefinitionHoldsItsBodiesInOrder) {
  IGES_PartDefinition part;
  EXPECT_FALSE(part.is_Valid());
  EXPECT_EQ(part.GetPartDefinitionCount(), 0);
  const IGES_BodyTagHandle first = make_handle<IGES_BodyTag>(), second = make_handle<IGES_BodyTag>();
  part.AddPartDefinition(first);
  part.AddPartDefinition(second);
  EXPECT_TRUE(part.is_Valid());
  // The part is handed its own list, which must neither lose nor double the bodies.
  part.SetPartDefinitions(part.GetPartDefinitions());
  KORMDynamicArray<IGES_BodyTagHandle> bodies = part.GetPartDefinitions();
  ASSERT_EQ(bodies.count(), 2);
  EXPECT_EQ(bodies[0].get(), first.get());
  EXPECT_EQ(bodies[1].get(), second.get());
  part.SetPartDefinitions({second});
  EXPECT_EQ(part.GetPartDefinitionCount(), 1);
  EXPECT_EQ(part.GetPartDefinitionAt(0).get(), second.get());
}

}  // namespace
}  // namespace kriges::test
