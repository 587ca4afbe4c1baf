/*
 * Drives a document as a host would, first as a reader and then as a writer, and checks the result
 * codes and the bodies, groups and assemblies that it serves. The reading tests build a small IGES
 * text with IgesFile, hand it to a ReaderDocument and call preProcess before they ask for
 * anything. The numbers that IgesFile::add returns are the directory entries by which later
 * entities refer to earlier ones, so members are added before whatever names them. The writing
 * tests fill a document by hand and call DoSave. Options, callbacks, read masks and the assembly
 * maps are shared by the whole process, so a setting made through one document or function can
 * show in another.
 */
#include <gmock/gmock.h>

#include <type_traits>
#include <utility>

#include "document/document_tag.h"

#include "api/api_iges.h"
#include "core/callbacks.h"
#include "core/message_catalogue.h"
#include "core/option_doc.h"
#include "core/options.h"
#include "entities/iges_entity.h"
#include "entities/structure/iges_subfigdef_308.h"
#include "korm/base/errors.h"
#include "korm/exchange/assembly.h"
#include "korm/exchange/document_feature.h"
#include "korm/exchange/file_header.h"
#include "tests/support/documents.h"
#include "tests/support/process_state.h"
#include "tests/support/solid_fixture.h"
#include "topology/assemblies/assembly_definition.h"
#include "topology/bodies/body_tag.h"
#include "topology/bodies/group.h"
#include "topology/edge_tag.h"
#include "writing/brep_importer.h"

namespace kriges::test {
namespace {

using Document = StartedEngine;

constexpr const char* line = "110,0,0,0,1,2,3";
// The second pair of digits is the subordinate switch: 02 makes an entity logically dependent, so
// it may belong to a group and still be placed by its own matrix.
constexpr const char* logically_dependent = "00020000";

IgesFile file_with_line() {
  IgesFile file;
  file.add(line);
  return file;
}

// Adds three entities: the line, a definition (308) of depth 0 named A with that line as its one
// member, and an instance (408) that places the definition at the origin with scale 1. The line
// comes first, so in an empty file it gets directory entry 1, which a later test relies on.
void add_instance_of_line(IgesFile& file) {
  const int member = file.add(line, {.status = dependent});
  const int definition = file.add("308,0,1HA,1," + std::to_string(member), {.status = "00010200"});
  file.add(408, {static_cast<double>(definition), 0, 0, 0, 1});
}

// Writes the member count followed by the member numbers. The form is set to 7 whatever the caller
// passed in the entry, while its status and matrix are kept.
int add_group(IgesFile& file, const std::vector<int>& members, Entry entry = {}) {
  std::vector<double> parameters{static_cast<double>(members.size())};
  parameters.insert(parameters.end(), members.begin(), members.end());
  entry.form = 7;
  return file.add(402, parameters, entry);
}

// The text stays "absent" both when there is no header and when GetString leaves the value alone,
// so a caller can't tell these two cases apart.
std::string header_item(KORMDocument& document, const char* key) {
  KORMFileHeader* header = nullptr;
  KORMString text = "absent";
  if (document.GetFileHeader(header).IsSuccess() && header) header->GetString(key, text);
  return text.utf8();
}

// The names are joined without a separator: "BRepAssembly" stands for the two types BRep and
// Assembly.
std::string preferred_types(KORMDocument& document) {
  KORMRepTypes types;
  document.GetPreferredExportRepTypes(types);
  std::string names;
  for (const KORMRepType& type : types) names += type.GetName();
  return names;
}

TEST_F(Document, PrefersTheRepresentationsThatItsHeaderPromises) {
  IgesFile assembly, mixed = file_with_line();
  add_instance_of_line(assembly);
  add_instance_of_line(mixed);
  for (const auto& [file, types] :
       {std::pair(file_with_line(), "BRep"), std::pair(assembly, "Assembly"), std::pair(mixed, "BRepAssembly")}) {
    const ReaderDocument document(file);
    // Before the header is loaded the document can't know what the file holds, so it offers both
    // types. For the mixed file the answer is therefore the same before and after the load.
    EXPECT_EQ(preferred_types(*document), "BRepAssembly");
    EXPECT_EQ(document->DoLoadHeader(), KORIResult::Ok);
    EXPECT_EQ(preferred_types(*document), types);
  }
}

TEST_F(Document, ReportsAHeaderThatCannotBeReadEveryTime) {
  IGES_DocumentTag document(true, false);
  EXPECT_EQ(document.DoLoadHeader(), KORIResult::Unexpected);

  const TempFile garbage("not IGES"), sound(file_with_line());
  // One document goes through the three files in turn, which shows that an earlier failure doesn't
  // stick to it. The first path lies below a regular file, so it can't exist. Asking twice shows
  // that a failed load isn't taken for a finished one the second time.
  for (const auto& [path, result] :
       {std::pair(garbage.path() / "missing", KORIResult::CannotRead), std::pair(garbage.path(), KORIResult::Failure),
        std::pair(sound.path(), KORIResult::Ok)}) {
    document.SetFileHandle(make_handle<KORMFile>(path));
    EXPECT_EQ(document.DoLoadHeader(), result);
    EXPECT_EQ(document.DoLoadHeader(), result);
  }
}

TEST_F(Document, TellsTheDateAndTheCommentOfItsOwnFile) {
  // This start section is a setting for files to be written. The comment must still come from the
  // start section of the file that is read, as the last check of the loop demands.
  api_define_iges_start_section("meant for writing");
  // The time of day is dropped and the year keeps the digits it was given: 971231 becomes "Dec 31,
  // 97", while 20040205 becomes "Feb 05, 2004". A stamp that can't be split into a date, such as
  // "971", gives no item rather than a wrong one.
  for (const auto& [stamp, date] :
       {std::pair("971231.235959", "Dec 31, 97"), std::pair("20040205.120000", "Feb 05, 2004"),
        std::pair("Unspecified", "absent"), std::pair("971", "absent")}) {
    IgesFile file = file_with_line();
    file.global[18] = hollerith(stamp);
    const ReaderDocument document(file);
    document->DoLoadHeader();
    EXPECT_EQ(header_item(*document, KORMFileHeader::MODIFICATION_DATE), date);
    EXPECT_TRUE(header_item(*document, KORMFileHeader::COMMENT).starts_with(file.start));
  }
}

TEST_F(Document, TakesItsUnitFromTheFlagOrForFlagThreeFromTheName) {
  // Static, so that the lambda can reach it without a capture. The callback gets the length of one
  // file unit in metres.
  static double reported_metres;
  KORMIGESFuncCallBacks::unitCallBack = [](double metres) { return (reported_metres = metres) > 0; };
  // Flag 1 means inches, and the contradicting name MM is ignored. Flag 3 hands the choice to the
  // name, so FT gives 0.3048 m. A name that isn't known, such as CUBIT, falls back to millimetres.
  const struct {
    const char *flag, *name;
    KORMUnit unit;
    double metres;
  } cases[] = {{"1", "MM", KORMUnit::Inch, 0.0254},
               {"3", "FT", KORMUnit::Foot, 0.3048},
               {"3", "CUBIT", KORMUnit::Millimeter, 0.001}};
  for (const auto& expected : cases) {
    IgesFile file = file_with_line();
    file.global = {{14, expected.flag}, {15, hollerith(expected.name)}};
    const ReaderDocument document(file);
    document->preProcess();
    KORMUnit unit{};
    document->GetUnit(unit);
    EXPECT_EQ(unit, expected.unit) << expected.name;
    EXPECT_DOUBLE_EQ(reported_metres, expected.metres);
  }
  // The callback is static and not tied to a document, so it is taken out once the cases are done.
  KORMIGESFuncCallBacks::reset();
}

TEST_F(Document, TellsTheUnitOfAFileWithoutRootsOnlyWhenItReadsByPath) {
  static int told = 0;
  KORMIGESFuncCallBacks::unitCallBack = [](double) { return ++told > 0; };
  IgesFile file;
  // A line marked dependent that nothing refers to is no root, so the load finds nothing to
  // translate although the file is sound.
  file.add(line, {.status = dependent});
  const TempFile source(file);
  IGES_DocumentTag by_path(true, false);
  by_path.SetFileHandle(make_handle<KORMFile>(source.path()));
  EXPECT_EQ(by_path.preProcess(), KORIResult::NothingToTranslate);
  EXPECT_EQ(told, 1);

  const korm::OwnedStream stream(source.path().OpenFile("rb"));
  IGES_DocumentTag by_stream(true, false);
  by_stream.SetFileHandle(make_handle<KORMFile>(stream.get()));
  EXPECT_EQ(by_stream.preProcess(), KORIResult::NothingToTranslate);
  // The count is still 1: the load from the stream ended with the same result as the one by path,
  // but did not call back.
  EXPECT_EQ(told, 1);
  KORMIGESFuncCallBacks::reset();
}

TEST_F(Document, TellsAFailedLoadFromAnEmptyOne) {
  // A matrix alone is a readable file without geometry, so it gives NothingToTranslate. Text that
  // isn't IGES gives Failure.
  IgesFile only_a_matrix;
  only_a_matrix.add_translation(1, 2, 3);
  EXPECT_EQ(ReaderDocument("not IGES")->preProcess(), KORIResult::Failure);
  EXPECT_EQ(ReaderDocument(only_a_matrix)->preProcess(), KORIResult::NothingToTranslate);
}

TEST_F(Document, KeepsNothingOfAnAbortedLoad) {
  IgesFile file = file_with_line();
  add_instance_of_line(file);
  add_instance_of_line(file);
  // Lets the load be aborted one poll later in each round, until a load finishes before its polls
  // run out. This reaches the successive points at which the reader asks, without the test having
  // to know how many there are.
  for (int polls_granted = 0;; ++polls_granted) {
    const ReaderDocument document(file);
    // The counter lives in the lambda's own copy, hence mutable. With 0 polls granted the first
    // question is answered with an abort; with 2 granted, two questions pass and the third aborts.
    KORMCallbackShared::SetAbortRequest([polls = polls_granted]() mutable { return polls-- <= 0; });
    const KORIResult result = document->preProcess();
    // Must be cleared before the second load. The spent counter would go on answering true and
    // abort that load too.
    KORMCallbackShared::SetAbortRequest({});
    if (result != KORIResult::Ok) {
      ASSERT_EQ(result, KORIResult::Unexpected);
      ASSERT_EQ(document->preProcess(), KORIResult::Ok);
    }
    // One body and two components are what a single complete load gives. Anything left over from
    // the aborted attempt would raise these counts.
    EXPECT_EQ(document->GetNumberOfSolids(), 1);
    ASSERT_EQ(document->GetRootAssembly()->GetNumberOfComponents(), 2);
    if (result == KORIResult::Ok) break;
  }
}

TEST_F(Document, KeepsTheAssembliesOfTwoLivingReadersApart) {
  IgesFile file;
  add_instance_of_line(file);
  // Both readers have the same file, so their entities have the same directory numbers. Both are
  // loaded before either is checked, so that components filed under a shared number would show up
  // in the wrong reader.
  const ReaderDocument first(file), second(file);
  first->preProcess();
  second->preProcess();
  EXPECT_EQ(first->GetRootAssembly()->GetNumberOfComponents(), 1);
  EXPECT_EQ(second->GetRootAssembly()->GetNumberOfComponents(), 1);
}

TEST_F(Document, MovesAGroupMemberByItsOwnMatrixAndThenByTheGroups) {
  IgesFile file;
  const int shell = add_shell(file, prism(4));
  const int solid = file.add(186, {static_cast<double>(shell), 1, 0},
                             {.xform = file.add_translation(100, 0, 0), .status = logically_dependent});
  // The group's matrix is a quarter turn about z: x' = -y, y' = x. The solid's own matrix first
  // carries its centre to (100, 0), and the turn then takes it to (0, 100). In the other order the
  // centre would end at (100, 0).
  add_group(file, {solid}, {.xform = file.add("124,0,-1,0,0,1,0,0,0,0,0,1,0")});
  const ReaderDocument document(file);
  document->preProcess();
  ASSERT_EQ(document->GetNumberOfSolids(), 1);
  EXPECT_EQ(document->GetNumberOfGroups(), 0);

  KORMBox3D box;
  document->GetSolidAt(0)->Preprocess();
  document->GetSolidAt(0)->GetBoundingBox(box);
  // The sum of the low and the high bound is twice the centre, so a centre at (0, 100) gives 0 and
  // 200 whatever the size of the prism.
  EXPECT_NEAR(box.low().x + box.high().x, 0, 1e-9);
  EXPECT_NEAR(box.low().y + box.high().y, 200, 1e-9);
}

// A face that no shell holds, whose loop is a circle of radius 1/4 about (1/2, 1/2) on the unit square z = 0.
int add_loose_face(IgesFile& file, Entry entry) {
  // Entity numbers are kept as double here because they go into braced lists of double, which
  // refuse an int variable as a narrowing conversion. The single vertex is both the start and the
  // end of the edge, which closes the circle.
  const double vertices = file.add("502,1,0.75,0.5,0");
  const double circle = file.add("100,0,0.5,0.5,0.75,0.5,0.75,0.5", {.status = dependent});
  const double edges = file.add(504, {1, circle, vertices, 1, vertices, 1});
  const double loop = file.add(508, {1, 0, edges, 1, 1, 0});
  // A surface of degree one both ways, with knots 0, 0, 1, 1, weights of 1 and the four corners of
  // the square as its control points. Its parameters therefore equal x and y.
  const double square =
      file.add("128,1,1,1,1,0,0,1,0,0,0,0,1,1,0,0,1,1,1,1,1,1,0,0,0,1,0,0,0,1,0,1,1,0,0,1,0,1", {.status = dependent});
  return file.add(510, {square, 1, 1, loop}, std::move(entry));
}

// Below a shell a face's matrix places nothing, but a face that stands alone, or in a group, is where its matrix
// puts it.
TEST_F(Document, PlacesAFaceThatStandsAloneByItsOwnMatrix) {
  for (const bool grouped : {false, true}) {
    IgesFile file;
    // The matrix mirrors, x' = 100 - x, and form 1 declares it left-handed. The circle spans x
    // from 0.25 to 0.75, so the face must span 99.25 to 99.75. The bounds of the untrimmed square
    // would be 99 and 100. The face is marked dependent, yet it is served even when no group names
    // it.
    const int face =
        add_loose_face(file, {.xform = file.add("124,-1,0,0,100,0,1,0,0,0,0,1,0", {.form = 1}), .status = dependent});
    if (grouped) add_group(file, {face});
    const ReaderDocument document(file);
    document->preProcess();
    ASSERT_EQ(document->GetNumberOfSolids(), 1) << grouped;

    KORMBox3D box;
    document->GetSolidAt(0)->Preprocess();
    document->GetSolidAt(0)->GetBoundingBox(box);
    EXPECT_NEAR(box.low().x, 99.25, 1e-6) << grouped;
    EXPECT_NEAR(box.high().x, 99.75, 1e-6) << grouped;
  }
}

TEST_F(Document, AWriterWithoutATranslationTakesNothingNullAndPostProcessesAsItIs) {
  IGES_DocumentTag writer(false, true);
  EXPECT_FALSE(writer.AddAssembly(nullptr));
  EXPECT_FALSE(writer.AddBody(nullptr));
  EXPECT_EQ(writer.DoPostProcess(), KORIResult::Ok);
  EXPECT_TRUE(writer.GetAssemblies().empty());
  EXPECT_EQ(writer.GetNumberOfSolids(), 0);
}

TEST_F(Document, ServesTheMembersThatDependOnTheGroupButNotThoseOfAnotherEntity) {
  IgesFile file;
  add_instance_of_line(file);
  // The helper does not hand out the number of its line, but it adds the line first, so that line
  // is directory entry 1. It belongs to the definition, and the group that also lists it must not
  // serve it a second time; only own_line becomes a body.
  const int instanced_line = 1, own_line = file.add("110,0,0,0,0,5,0", {.status = dependent});
  add_group(file, {instanced_line, own_line}, {.status = "00000000"});
  const ReaderDocument document(file);
  EXPECT_EQ(document->preProcess(), KORIResult::Ok);
  ASSERT_EQ(document->GetNumberOfSolids(), 1);
  EXPECT_EQ(document->GetSolidAt(0)->getIGESEntity()->DE_line(), own_line);
  EXPECT_EQ(document->GetRootAssembly()->GetNumberOfComponents(), 1);
}

TEST_F(Document, LeavesOutTheBoundaryOfATrimmedSurfaceWhereverTheGroupListsIt) {
  // The circle bounds the trimmed surface and must not become a body, whether the group lists it
  // before the surface, after it, or without it. In the last case the surface is marked
  // independent, since no group leads to it and it has to be found as a root.
  enum Listing { before_the_surface, after_the_surface, without_the_surface };
  for (const Listing listing : {before_the_surface, after_the_surface, without_the_surface}) {
    IgesFile file;
    const std::string patch = std::to_string(file.add(
        "128,1,1,1,1,0,0,1,0,0,0,0,1,1,0,0,1,1,1,1,1,1,0,0,0,1,0,0,0,1,0,1,1,0,0,1,0,1", {.status = dependent}));
    const int circle = file.add("100,0,0.5,0.5,0.9,0.5,0.9,0.5", {.status = dependent});
    const int boundary = file.add("142,0," + patch + ",0," + std::to_string(circle) + ",1", {.status = dependent});
    const Entry trimmed_entry{.status = listing == without_the_surface ? independent : dependent};
    const int trimmed = file.add("144," + patch + ",1,0," + std::to_string(boundary), trimmed_entry);
    const int own_line = file.add("110,0,0,0,0,5,0", {.status = dependent});
    const std::vector<int> members = listing == before_the_surface  ? std::vector{circle, trimmed, own_line}
                                     : listing == after_the_surface ? std::vector{trimmed, circle, own_line}
                                                                    : std::vector{circle, own_line};
    add_group(file, members, {.status = "00000000"});

    const ReaderDocument document(file);
    ASSERT_EQ(document->preProcess(), KORIResult::Ok) << listing;
    std::vector<int> bodies;
    for (int i = 0; i < document->GetNumberOfSolids(); ++i)
      bodies.push_back(document->GetSolidAt(i)->getIGESEntity()->DE_line());
    // The order of the bodies may depend on the listing, so only the set is compared.
    EXPECT_THAT(bodies, testing::UnorderedElementsAre(trimmed, own_line)) << "listing " << listing;
  }
}

// The inner group holds a line and a point, the outer one a second line and then the inner group.
// That makes three bodies and one outer group, whose member at index 1 is the nested group; the
// tests that use this file count on these numbers.
IgesFile file_with_nested_group() {
  IgesFile file;
  const Entry member{.status = logically_dependent};
  const int inner = add_group(file, {file.add(line, member), file.add("116,1,2,3,0", member)}, member);
  add_group(file, {file.add(line, member), inner});
  return file;
}

TEST_F(Document, ReadsItsGroupsAnewOnAReload) {
  IGES_OptionDoc::setReadProcessor("a QOMS host");
  const ReaderDocument document(file_with_nested_group());
  document->preProcess();
  // The handle keeps the first body alive across the reload. Without it, the new body could be
  // given the freed address, and the comparison of pointers below would prove nothing.
  const IGES_BodyTagHandle first_load = document->GetSolidAt(0);

  KORMExportRepresentation* exporter = nullptr;
  document->GetExportRep(korm::rep_type::brep, exporter);
  // The option is set to true by hand and read through the same pointer after the reload, which
  // has to turn it back to false. The exporter and its options must therefore outlive the second
  // load.
  const KORMOption* request = exporter->GetOptions().AddOption("PropertiesImporterLoaded", true);
  EXPECT_EQ(document->preProcess(), KORIResult::Ok);
  EXPECT_FALSE(KORMOptionUtils::GetBoolValue(request));
  EXPECT_NE(document->GetSolidAt(0), first_load.get());
  EXPECT_EQ(document->GetNumberOfSolids(), 3);
  ASSERT_EQ(document->GetNumberOfGroups(), 1);
  EXPECT_EQ(document->GetGroupAt(0)->getEntityAt(1)->getType(), IGES_EntityTag::Group);
}

// The groups of a read file go to the host as associative groups, a nested one as a member that is a group.
TEST_F(Document, ServesItsGroupsAsAssociativeGroups) {
  IGES_OptionDoc::setReadProcessor("QOMS");
  // The cast gives null both when no representation was handed out and when it is of another type.
  const auto groups_of = [](const ReaderDocument& document) {
    KORMExportRepresentation* representation = nullptr;
    document->GetExportRep(korm::rep_type::document_feature, representation);
    return dynamic_cast<KORMDocumentFeatureExporter*>(representation);
  };
  const ReaderDocument document(file_with_nested_group());
  document->preProcess();
  KORMDocumentFeatureExporter* groups = groups_of(document);
  ASSERT_TRUE(groups);
  int count = -1;
  ASSERT_EQ(groups->GetNumberOfAssociativeGroups(count), KORIResult::Ok);
  EXPECT_EQ(count, 1);
  // Its address serves as a mark in the identifier: a call with an index out of range must fail
  // and leave the identifier as it was.
  int untouched = 0;
  KORMIdentifier group(&untouched), member;
  EXPECT_EQ(groups->GetIthAssociativeGroup(1, group), KORIResult::Failure);
  EXPECT_EQ(group.GetNativeObject(), &untouched);
  ASSERT_EQ(groups->GetIthAssociativeGroup(0, group), KORIResult::Ok);
  EXPECT_TRUE(groups->IsAssociativeGroup(group));
  ASSERT_EQ(groups->GetNoEntitiesForAssociativeGroup(group, count), KORIResult::Ok);
  ASSERT_EQ(count, 2);
  ASSERT_EQ(groups->GetIthEntityFromAssociativeGroup(group, 0, member), KORIResult::Ok);
  EXPECT_FALSE(groups->IsAssociativeGroup(member));
  ASSERT_EQ(groups->GetIthEntityFromAssociativeGroup(group, 1, member), KORIResult::Ok);
  EXPECT_TRUE(groups->IsAssociativeGroup(member));
  EXPECT_EQ(groups->GetNoEntitiesForAssociativeGroup(member, count), KORIResult::Ok);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(groups->GetIthEntityFromAssociativeGroup(group, 2, member), KORIResult::Failure);
  EXPECT_EQ(groups->GetNoEntitiesForAssociativeGroup(KORMIdentifier(), count), KORIResult::Failure);

  IgesFile without;
  without.add(line);
  const ReaderDocument plain(without);
  plain->preProcess();
  // Starts at -1 so that the 0 below is seen to be written by the call. Here the output is set
  // although the result is Failure.
  count = -1;
  EXPECT_EQ(groups_of(plain)->GetNumberOfAssociativeGroups(count), KORIResult::Failure);
  EXPECT_EQ(count, 0);
}

// A group that groups name is served in each of them as a group of its own, of the same bodies; one that is left
// empty, once its members have turned out to be parts of other entities, is still a member.
TEST_F(Document, ServesANestedGroupInEachGroupThatNamesIt) {
  IGES_OptionDoc::setReadProcessor("QOMS");
  IgesFile file;
  const Entry member{.status = logically_dependent};
  const int inner = add_group(file, {file.add(line, member), file.add("116,1,2,3,0", member)}, member);
  add_group(file, {inner});
  add_group(file, {inner});
  const int part = file.add("110,0,0,0,0,5,0", {.status = dependent});
  // The line in this nested group is also a part of the composite curve added next, so the
  // composite takes it and the group does not serve it.
  add_group(file, {add_group(file, {part}, member)});
  file.add("102,2," + std::to_string(part) + "," + std::to_string(file.add("110,0,5,0,5,5,0", {.status = dependent})));

  const ReaderDocument document(file);
  ASSERT_EQ(document->preProcess(), KORIResult::Ok);
  EXPECT_EQ(document->GetNumberOfGroups(), 3);
  ASSERT_GE(document->GetNumberOfGroups(), 2);
  const KORMIGESGroup* nested[2];
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(document->GetGroupAt(i)->getNumberOfEntities(), 1);
    nested[i] = dynamic_cast<const KORMIGESGroup*>(document->GetGroupAt(i)->getEntityAt(0).get());
    ASSERT_TRUE(nested[i]);
    ASSERT_EQ(nested[i]->getNumberOfEntities(), 2);
  }
  // The two groups hold separate copies of the nested group, but the copies share their bodies.
  EXPECT_NE(nested[0], nested[1]);
  EXPECT_EQ(nested[0]->getEntityAt(0), nested[1]->getEntityAt(0)) << "one body";
  ASSERT_EQ(document->GetNumberOfGroups(), 3);
  EXPECT_EQ(document->GetGroupAt(2)->getNumberOfEntities(), 0) << "the line is the composite's";
  // The line and the point of the inner group count once although two groups hold them; the
  // composite curve is the third body.
  EXPECT_EQ(document->GetNumberOfSolids(), 3);
}

TEST_F(Document, CarriesNestedGroupsThroughATranslation) {
  IGES_OptionDoc::setReadProcessor("QOMS");
  const Translated written = translate(*ReaderDocument(file_with_nested_group()));
  EXPECT_EQ(written.result, KORIResult::Ok);
  const std::vector<WrittenEntity> groups = written.entities(402);
  ASSERT_EQ(groups.size(), 2u);
  // Characters 2 and 3 of the status are the subordinate switch. The nested group is written first
  // and as logically dependent, the outer one after it and as independent.
  EXPECT_EQ(groups[0].status.substr(2, 2), "02");
  EXPECT_EQ(groups[1].status.substr(2, 2), "00");

  const ReaderDocument again(written.text);
  again->preProcess();
  EXPECT_EQ(again->GetNumberOfSolids(), 3);
  ASSERT_EQ(again->GetNumberOfGroups(), 1);
  EXPECT_EQ(again->GetGroupAt(0)->getNumberOfEntities(), 2);
}

TEST_F(Document, SaysWhyNothingWasSaved) {
  const TempFile target;
  IGES_DocumentTag document(false, true);
  EXPECT_EQ(document.DoPostProcess(), KORIResult::Ok);
  EXPECT_EQ(document.DoSave(), KORIResult::CannotWrite);
  document.SetFileHandle(make_handle<KORMFile>(target.path()));
  // A missing target is reported before missing content: without a file handle the result was
  // CannotWrite, and with one it is NothingToTranslate.
  EXPECT_EQ(document.DoSave(), KORIResult::NothingToTranslate);

  const iges_entityHandle entity = read_roots(file_with_line()).front();
  EXPECT_FALSE(document.appendSolid(document.createSolid()));
  EXPECT_TRUE(document.appendSolid(make_handle<IGES_BodyTag>(entity, false)));
  EXPECT_EQ(document.DoSave(), KORIResult::Ok);
  // The document's body was made from this same entity, so marking it invalid here makes the next
  // save fail. That save must also remove the file which the previous one wrote.
  entity->setValidity(false);
  EXPECT_EQ(document.DoSave(), KORIResult::CannotWrite);
  EXPECT_FALSE(target.path().DoesFileExist());  // no part of a file stays behind
}

TEST_F(Document, SavesADocumentOfEmptyGroupsAsAWholeFileWithoutEntities) {
  const TempFile target;
  IGES_DocumentTag document(false, true);
  document.SetFileHandle(make_handle<KORMFile>(target.path()));
  document.AppendGroup(make_handle<KORMIGESGroup>());
  auto nesting = make_handle<KORMIGESGroup>();
  nesting->appendEntity(make_handle<KORMIGESGroup>());
  document.AppendGroup(nesting);
  EXPECT_EQ(document.DoSave(), KORIResult::Ok);
  // The closing record counts the lines of the sections: three lines of Global section, and none
  // of directory or parameter data.
  EXPECT_THAT(target.text(), testing::HasSubstr("G      3D      0P      0"));

  const iges_entityHandle failed = read_roots(file_with_line()).front();
  failed->setValidity(false);
  document.appendSolid(make_handle<IGES_BodyTag>(failed, false));
  EXPECT_EQ(document.DoSave(), KORIResult::CannotWrite);  // a body that was given and not written is no whole file
}

TEST_F(Document, SavesToAStreamAndLeavesItOpen) {
  const TempFile target;
  // Opened for reading as well as writing, because the reader below loads from the same stream.
  const korm::OwnedStream stream(target.path().OpenFile("wb+"));
  IGES_DocumentTag document(false, true);
  document.SetFileHandle(make_handle<KORMFile>(stream.get()));
  document.appendSolid(make_handle<IGES_BodyTag>(read_roots(file_with_line())));
  EXPECT_EQ(document.DoSave(), KORIResult::Ok);
  // The text is read through the path while the stream is still open, so the save must have
  // flushed it. NoName stands in the file because a stream offers no file name.
  EXPECT_NE(target.text().find("6HNoName"), std::string::npos);

  IGES_DocumentTag reader(true, false);
  reader.SetFileHandle(document.GetFileHandle());
  EXPECT_EQ(reader.DoLoadHeader(), KORIResult::Ok);
  EXPECT_EQ(preferred_types(reader), "BRepAssembly");  // a header read from a stream tells no document type
  EXPECT_EQ(reader.preProcess(), KORIResult::Ok);
}

TEST_F(Document, AcceptsOnlyUnitsThatIgesCanDeclare) {
  IGES_DocumentTag document(false, true);
  EXPECT_EQ(document.SetUnit(KORMUnit::Microinch), KORIResult::Ok);
  EXPECT_EQ(document.SetUnit(KORMUnit::Decimeter), KORIResult::Failure);
  // Run after the refused Decimeter, so the name UIN also shows that the refusal left the
  // microinch in place.
  document.SetUnitString();
  EXPECT_STREQ(iges_options::get_iw_write_unitName(), "UIN");

  for (const auto& [millimetres, expected] :
       {std::pair(304.8, KORMUnit::Foot), std::pair(12.0, KORMUnit::Millimeter)}) {
    // The factor is the length of the unit in millimetres. 304.8 is a foot; 12 matches no unit
    // that can be declared, so the default falls back to millimetres.
    IGES_OptionDoc::DefaultWriteScaleFactor->SetValue(millimetres);
    KORMUnit unit{};
    document.GetDefaultUnit(unit);
    EXPECT_EQ(unit, expected);
  }
}

// Unlike preferred_types, puts a space after each name, the last one included, so the expected
// texts end in a space.
std::string type_names(const KORMRepTypes& types) {
  std::string names;
  for (const KORMRepType& type : types) names.append(type.GetName()).append(" ");
  return names;
}

TEST_F(Document, NegotiatesRepresentationsWhateverItWasMadeFor) {
  IGES_DocumentTag writer(false, true);
  KORMRepTypes exported;
  EXPECT_EQ(writer.GetSupportedExportRepTypes(exported), KORIResult::Ok);
  EXPECT_EQ(type_names(exported), "BRep Assembly DocumentFeature Header ");

  KORMRepTypes offered, accepted;
  EXPECT_EQ(writer.GetSupportedImportRepTypes(offered, accepted), KORIResult::Failure);
  for (const char* type : {"Header", "Assembly", "Mesh", "BRep"}) offered.Add(KORMRepType(type));
  EXPECT_EQ(writer.GetSupportedImportRepTypes(offered, accepted), KORIResult::Ok);
  // The accepted types come in the document's own order, not in the order of the offer, and Mesh
  // is dropped. An empty offer was refused just before.
  EXPECT_EQ(type_names(accepted), "BRep Assembly Header ");

  for (const auto& [type, served] :
       {std::pair("BRep", true), std::pair("Assembly", true), std::pair("DocumentFeature", true),
        std::pair("Header", false), std::pair("Mesh", false)}) {
    // Starts as a valid handle, so that a refused type is seen to clear it instead of leaving a
    // stale importer behind.
    KORMImportRepresentationHandle importer = make_handle<KORMIgesBRepImporter>(&writer);
    EXPECT_EQ(writer.GetTarvexImportRep(KORMRepType(type), importer),
              served ? KORIResult::Ok : KORIResult::NotSupported)
        << type;
    EXPECT_EQ(importer.IsValid(), served) << type;
    KORMExportRepresentationHandle exporter;
    EXPECT_EQ(writer.GetTarvexExportRep(KORMRepType(type), exporter),
              type == std::string("Mesh") ? KORIResult::NotSupported : KORIResult::Ok)
        << type;
  }

  EXPECT_EQ(writer.SetInternalOption("AddTopNodeForFreeParts", true), KORIResult::Ok);
  EXPECT_TRUE(KORMOptionUtils::GetBoolValue(IGES_OptionDoc::AddTopNodeForFreeParts));
  // The trailing space makes this another name. The call still answers Ok, but the option keeps
  // its value, so the result code does not tell whether an option was found.
  EXPECT_EQ(writer.SetInternalOption("AddTopNodeForFreeParts ", false), KORIResult::Ok);
  EXPECT_TRUE(KORMOptionUtils::GetBoolValue(IGES_OptionDoc::AddTopNodeForFreeParts));
}

TEST_F(Document, ServesHostsThatDriveTheReaderDirectly) {
  IGES_DocumentTag document(true, false);
  const int pointers[] = {3, 5};
  EXPECT_EQ(document.mask_By_DE(2, pointers), 1);
  EXPECT_EQ(document.mask_Entities(1, pointers), 1);
  int count = 0;
  int* list = nullptr;
  // The two masks are kept apart: one holds both directory numbers, the other only the first
  // number, as its count was 1. The list is allocated for the caller, who must free it with
  // delete[] before the variable is used again.
  api_iges_get_mask_entities_with_DE(count, list);
  EXPECT_EQ(std::vector(list, list + count), (std::vector{3, 5}));
  delete[] list;
  api_iges_get_mask_entities(count, list);
  EXPECT_EQ(std::vector(list, list + count), (std::vector{3}));
  delete[] list;

  EXPECT_EQ(document.setheader("an author", "a firm", "a product", "a receiver"), 1);
  // The header is set through a document but written by a function that knows nothing of it, so
  // the values are shared by the process. The digits before the H count characters: "an author"
  // has 9.
  const std::string written = write_text(read_roots(file_with_line()));
  for (const char* text : {"9Han author", "6Ha firm", "9Ha product", "10Ha receiver"})
    EXPECT_NE(written.find(text), std::string::npos) << text;

  EXPECT_EQ(document.setReadCurvesFromFile(false), 1);
  EXPECT_FALSE(document.getReadCurvesFromFile());
  EXPECT_TRUE(document.setEOLcharLenForWrite(3));
  int length = 0;
  EXPECT_TRUE(document.getEOLcharLenForWrite(length));
  EXPECT_EQ(length, 3);

  // Hosts compile against these: the record read from a file is the caller's to delete, the document's its own.
  static_assert(
      std::is_same_v<decltype(IGES_DocumentTag::getFileHeader(std::declval<const char*>())), KORMIgesHeaderInfo*>);
  static_assert(std::is_same_v<decltype(std::declval<const IGES_DocumentTag&>().getFileHeader()), KORMIgesHeaderInfo*>);
  const TempFile sound(file_with_line()), garbage("not IGES");
  const std::unique_ptr<KORMIgesHeaderInfo> header(
      IGES_DocumentTag::getFileHeader(sound.name()));  // the caller owns it
  ASSERT_NE(header, nullptr);
  // The author comes from the file itself, not from the header that was set for writing above.
  EXPECT_STREQ(header->GetAuthor(), "Tester");
  EXPECT_EQ(IGES_DocumentTag::getFileHeader(garbage.name()), nullptr);
}

TEST_F(Document, PassesTheReadSwitchesAndTheWriteUnitThrough) {
  IGES_DocumentTag document(true, false);
  // Pairs a setter with its getter, so that one loop can check both values of a switch. The
  // setters answer 1 for success, not the new value.
  const std::pair<int (IGES_DocumentTag::*)(bool), bool (IGES_DocumentTag::*)() const> switches[] = {
      {&IGES_DocumentTag::setReadUntrimmedSurfacesFromFile, &IGES_DocumentTag::getReadUntrimmedSurfacesFromFile},
      {&IGES_DocumentTag::setReadFacesFromFile, &IGES_DocumentTag::getReadFacesFromFile},
      {&IGES_DocumentTag::setReadSolidsFromFile, &IGES_DocumentTag::getReadSolidsFromFile},
      {&IGES_DocumentTag::setReadGroupEntFromFile, &IGES_DocumentTag::getReadGroupEntFromFile},
  };
  for (const auto& [set, get] : switches)
    for (const bool on : {false, true}) {
      EXPECT_EQ((document.*set)(on), 1);
      EXPECT_EQ((document.*get)(), on);
    }
  EXPECT_EQ(document.setReadSubfigEntFromFile(false), 1);
  EXPECT_EQ(document.setReadMaskInclusive(true), 1);
  // These two switches are checked through the global integers that the reader uses, where false
  // is 0 and true is 1.
  EXPECT_EQ(std::pair(iges_options::ir_read_Subfig, iges_options::ir_mask_inclusive), std::pair(0, 1));

  EXPECT_TRUE(document.setIGESUnitForWrite("ft"));
  // The name comes back in capitals and in memory that the caller has to free with delete[].
  char* unit = nullptr;
  EXPECT_TRUE(document.getIGESUnitForWrite(unit));
  EXPECT_STREQ(unit, "FT");
  delete[] unit;
}

TEST_F(Document, KeepsWhatAHostBuildsItselfAndForgetsTheAssembliesWhenAsked) {
  static int printed = 0;
  IGMORV_CallbackStr callback{[](const igmorvMesg&) { return ++printed; }};
  EXPECT_TRUE(IGES_DocumentTag::init(&callback));
  igmorv_MesgMgr::PrintMesg(852, 1);
  EXPECT_EQ(printed, 1);

  IGES_DocumentTag document(false, true);
  const iges_entityHandle line = read_roots(file_with_line()).front();
  IGES_BodyTag* cocoon = document.createCocoon();
  ASSERT_NE(cocoon, nullptr);
  EXPECT_TRUE(cocoon->isEmpty());
  EXPECT_FALSE(document.AddBody(cocoon));  // the document's handle let it go again
  const IGES_BodyTagHandle body = make_handle<IGES_BodyTag>(line, false);
  EXPECT_TRUE(document.AddBody(body.get()));
  EXPECT_EQ(document.extractSolids(body).count(), 1);
  IGES_BodyTagHandle found;
  EXPECT_TRUE(document.IsEntityAlreadyAdded(line, found));
  EXPECT_EQ(found, body);
  // Entities are matched by identity, not by content: the same file read again gives an equal
  // line, but not the one that was added.
  EXPECT_FALSE(document.IsEntityAlreadyAdded(read_roots(file_with_line()).front(), found));

  EXPECT_EQ(document.GetSolidAt(-1), nullptr);
  EXPECT_EQ(document.GetSolidAt(document.GetNumberOfSolids()), nullptr);
  EXPECT_FALSE(document.GetRootAssembly());
  // AddGroup stores even an empty handle and counts it, while AppendGroup refuses one. Code that
  // walks the groups can therefore meet a null.
  document.AddGroup({});
  EXPECT_EQ(document.GetNumberOfGroups(), 1);  // without the check of AppendGroup
  EXPECT_FALSE(document.GetGroupAt(1));
  EXPECT_FALSE(document.AppendGroup({}));
  EXPECT_EQ(document.CreateGroupFromAssociativity({}), nullptr);
  document.finalize();

  IgesFile file;
  add_instance_of_line(file);
  const ReaderDocument reader(file);
  reader->preProcess();
  EXPECT_FALSE(IGES_DocumentTag::assemMap.empty());
  EXPECT_FALSE(IGES_DocumentTag::aMap.empty());
  // The maps were filled by reader and are emptied through another document, since they are static
  // and shared by all documents.
  document.cleanAssemblyMaps();
  EXPECT_TRUE(IGES_DocumentTag::assemMap.empty());
  EXPECT_TRUE(IGES_DocumentTag::aMap.empty());
  EXPECT_TRUE(IGES_DocumentTag::instMap.empty());
}

// IGES asks a definition to be deeper than every definition that it places.
TEST_F(Document, AnAssemblyThatPlacesAnotherIsDeeperThanIt) {
  // The tree is built from the bottom up: sub_assembly already places part when it is placed
  // itself. Its definition has depth 1, so the one above it must get 2.
  IGES_DocumentTag part(false, true), sub_assembly(false, true), assembly(false, true);
  part.appendSolid(make_handle<IGES_BodyTag>(read_roots(file_with_line()).front(), false));
  const KORMAssemblyComponentTransform in_place;
  EXPECT_EQ(sub_assembly.AddAssemblyComponent(&part, in_place, nullptr, "part", "PART", 1), KORIResult::Ok);
  EXPECT_EQ(assembly.AddAssemblyComponent(&sub_assembly, in_place, nullptr, "sub", "SUB", 1), KORIResult::Ok);
  EXPECT_EQ(sub_assembly.GetRootAssembly()->getSubFigDef()->depth(), 1);
  EXPECT_EQ(assembly.GetRootAssembly()->getSubFigDef()->depth(), 2);
}

TEST_F(Document, ScansAFileIntoTheHostsMessageFileAndLeavesItOpen) {
  const CapturedMessages messages;
  const TempFile log;
  const korm::OwnedStream stream(log.path().OpenFile("w"));
  // The path lies below a regular file and can't exist. The scan has to return without a message,
  // and the stream has to stay usable for the next scan.
  IGES_DocumentTag::scanfile((log.path() / "missing").GetNarrowPath().c_str(), stream.get());
  EXPECT_TRUE(messages.ids.empty());

  const TempFile sound(file_with_line());
  IGES_DocumentTag::scanfile(sound.name(), stream.get());
  EXPECT_THAT(messages.texts, testing::Contains(testing::StartsWith("110  Line")));
  // Writing to the stream after the scans succeeds only if they left it open; the OwnedStream
  // closes it at the end of the test.
  EXPECT_GE(std::fputs("still open", stream.get()), 0);
}

}  // namespace
}  // namespace kriges::test
