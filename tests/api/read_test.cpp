/*
 * Reads small generated files and checks which entities are served as roots, in what order, and
 * how options, masks and the abort callback change that. The Read fixture collects the records;
 * read_roots reads them afresh under the global switches and masks of that moment, so a test sets
 * these first and often reads several times. Other tests write the file to disk and go through the
 * functions for scanning, for the header and for a full read. Directory pointers run 1, 3, 5 and
 * so on in the order of adding, which explains expected numbers such as 13.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "api/api_iges.h"
#include "api/read_driver.h"
#include "core/engine.h"
#include "core/iges_def.h"
#include "core/message_catalogue.h"
#include "core/options.h"
#include "entities/brep/iges_msbo_186.h"
#include "entities/structure/iges_associate_402.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"

namespace kriges::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

constexpr const char* a_line = "110,0,0,0,1,1,1";
// A flat unit square of degree 1 in both directions, with its corners as poles.
constexpr const char* a_patch = "128,1,1,1,1,0,0,1,0,0,0,0,1,1,0,0,1,1,1,1,1,1,0,0,0,1,0,0,0,1,0,1,1,0,0,1,0,1";

class Read : public FreshProcess {
 protected:
  // Lets free curves, points and surfaces, groups and subfigures be read, since most tests here
  // look for them among the roots. A test that needs another switch sets it itself.
  Read() {
    for (int* on : {&iges_options::ir_read_FreeCrv, &iges_options::ir_read_FreePoint, &iges_options::ir_read_FreeSurf,
                    &iges_options::ir_read_GroupEnt, &iges_options::ir_read_Subfig})
      *on = 1;
  }

  // Reads the file anew on each call, so a switch changed between two calls takes effect. The
  // property is a pointer to a member function, which std::invoke calls on each root.
  std::vector<int> of_roots(auto property) const {
    std::vector<int> values;
    for (const iges_entityHandle& root : read_roots(file)) values.push_back(std::invoke(property, *root));
    return values;
  }
  std::vector<int> root_types() const { return of_roots(&iges_entity::entity_id); }
  std::vector<int> root_pointers() const { return of_roots(&iges_entity::DE_line); }

  // A face whose loop is one circle.
  int add_face(Entry entry = {}) {
    // One vertex, (1, 0, 0), is both start and end of the edge, because the circle closes there.
    const double vertices = file.add("502,1,1,0,0");
    // The circle and the surface are marked dependent, so that they count as parts of the face and
    // not as roots.
    const double circle = file.add("100,0,0,0,1,0,1,0", {.status = dependent});
    const double edges = file.add(504, {1, circle, vertices, 1, vertices, 1});
    const double loop = file.add(508, {1, 0, edges, 1, 1, 0});
    const double surface = file.add(a_patch, {.status = dependent});
    return file.add(510, {surface, 1, 1, loop}, std::move(entry));
  }

  // A shell of one such face.
  int add_shell(Entry entry) { return file.add(514, {1, 1.0 * add_face(), 1}, std::move(entry)); }

  IgesFile file;
};

// The entities are added in nearly the opposite order, so the result cannot simply follow the
// file. One of the three 408 roots is the instance itself, the other two come from the circular
// array with its two places. The shell comes last, as a solid.
TEST_F(Read, RootsComeFromTheMostCompositeToTheSimplestAndPartsAreNoRoots) {
  add_shell({});
  file.add("116,1,2,3");
  file.add(a_line);
  file.add(a_patch);
  file.add(144, {static_cast<double>(file.add(a_patch)), 0, 0, 0});
  file.add(402, {1, static_cast<double>(file.add(a_line))}, {.form = 7});
  const double definition = file.add("308,0,1HA,1," + std::to_string(file.add(a_line)));
  file.add(408, {definition, 0, 0, 0, 1});
  file.add(414, {definition, 2, 0, 0, 0, 5, 0, 1, 0, 0});
  EXPECT_THAT(root_types(), ElementsAre(408, 408, 408, 402, 144, 128, 116, 110, 186));

  iges_options::ir_treat_GroupEntAsSubfig = 1;
  // Place 3 held the group as a 402 before the switch was set.
  EXPECT_EQ(root_types()[3], 408);
  // An entity takes two directory numbers, so after n entities the next one is 2n + 1, and half of
  // that, rounded down, is n.
  EXPECT_EQ(iges_options::ir_total_entcount, file.next_de() / 2);
}

TEST_F(Read, StatusAndSwitchesDecideWhatIsARoot) {
  const int plain = file.add(a_line);
  const int hidden = file.add(a_line, {.status = blanked});
  // The pairs of digits stand for blanking, dependence, use and hierarchy. The first line is
  // blanked and dependent, the second dependent in the logical sense, the third an annotation;
  // they get the pointers 5, 7 and 9.
  for (const char* status : {"01010000", "00020000", "00000100"}) file.add(a_line, {.status = status});
  // With a length of 0.0001 this line is no root under either setting.
  file.add("110,0,0,0,0,0,0.0001");
  // The four points of a centreline make two separate lines, both with the pointer 13, which is
  // why it is expected twice.
  file.add("106,1,4,0,0,0,1,0,0,1,1,1", {.form = 20});

  iges_options::ir_read_HiddenEnt = iges_options::ir_read_Dimension = 0;
  EXPECT_THAT(root_pointers(), ElementsAre(plain));
  EXPECT_EQ(iges_options::n_root_entities_hidden, 2);
  iges_options::ir_read_HiddenEnt = iges_options::ir_read_Dimension = 1;
  EXPECT_THAT(root_pointers(), ElementsAre(plain, hidden, 13, 13));
  iges_options::ir_read_Wires = 0;
  EXPECT_THAT(root_pointers(), IsEmpty());
}

TEST_F(Read, MasksKeepOrDropByTypeAndPointer) {
  for (const char* record : {a_line, a_line, "116,1,2,3"}) file.add(record);
  const int lines[] = {110}, second[] = {3};
  // The counts go to the mask calls as they are: 1 sets a mask with one entry, 0 sets none, and -1
  // sets one that names nothing. So -1 keeps no root when masks are inclusive and drops none when
  // they are exclusive. With two inclusive masks an entity has to pass both, which leaves 3.
  const struct {
    int inclusive, types, pointers;
    std::vector<int> roots;
  } cases[] = {{1, 1, 0, {1, 3}}, {1, 1, 1, {3}}, {0, 1, 0, {5}},
               {0, 0, 1, {1, 5}}, {1, -1, 0, {}}, {0, -1, -1, {1, 3, 5}}};
  for (const auto& [inclusive, types, pointers, roots] : cases) {
    iges_options::ir_mask_inclusive = inclusive;
    api_iges_mask_entities(types, lines);
    api_iges_mask_entities_with_DE(pointers, second);
    EXPECT_EQ(root_pointers(), roots);

    // Starts with a count that no case expects, so a call that failed to write it would be
    // noticed.
    int count = 9;
    int* list = nullptr;
    api_iges_get_mask_entities(count, list);
    EXPECT_EQ(std::pair(count, list ? *list : 0), std::pair(types, types == 1 ? 110 : 0));
    // The list belongs to the caller. It may be null, which delete[] accepts.
    delete[] list;
  }
}

// A part of an entity that a switch or a mask leaves out is that entity's all the same, and no group serves it; a
// member that the file makes dependent on the group alone stays the group's.
TEST_F(Read, AGroupLeavesAPartToItsOwnerWhenTheOwnerIsLeftOut) {
  const int surface = file.add(a_patch, {.status = dependent});
  file.add(144, {static_cast<double>(surface), 0, 0, 0});
  const int line = file.add(a_line, {.status = dependent});
  file.add(402, {2, static_cast<double>(surface), static_cast<double>(line)}, {.form = 7});
  const auto members = [&] {
    std::vector<int> pointers;
    for (const iges_entityHandle& root : read_roots(file))
      if (const auto group = handle_cast<iges_associate_402>(root))
        for (const iges_entityHandle& member : group->members()) pointers.push_back(member->DE_line());
    return pointers;
  };
  // Here the trimmed surface is served and keeps its surface. The two cases below leave it out, by
  // a switch and then by a mask, and the group's members must not change.
  EXPECT_THAT(members(), ElementsAre(line));
  iges_options::ir_read_TrimSurf = 0;
  EXPECT_THAT(members(), ElementsAre(line)) << "sheets switched off";
  // Switched on again, so that the mask alone leaves the trimmed surface out.
  iges_options::ir_read_TrimSurf = 1;
  iges_options::ir_mask_inclusive = 0;
  const int trimmed[] = {144};
  api_iges_mask_entities(1, trimmed);
  EXPECT_THAT(members(), ElementsAre(line)) << "trimmed surfaces masked";
}

// A group serves only what would be served as a root: a member that a mask names is left out, and so is a face that
// no shell holds, grouped or alone, when sheets are not read.
TEST_F(Read, AGroupLeavesOutWhatTheMasksAndTheSwitchesLeaveOut) {
  const int trimmed =
      file.add(144, {static_cast<double>(file.add(a_patch, {.status = dependent})), 0, 0, 0}, {.status = dependent});
  const int face = add_face({.status = dependent});
  const int line = file.add(a_line, {.status = dependent});
  const int group = file.add(402, {3, 1.0 * trimmed, 1.0 * face, 1.0 * line}, {.form = 7});
  const int loose_face = add_face();
  // Puts the members directly behind their group, so that one list shows what is served and where.
  const auto served = [&] {
    std::vector<int> pointers;
    for (const iges_entityHandle& root : read_roots(file)) {
      pointers.push_back(root->DE_line());
      if (const iges_associate_402* read = as_group(root))
        for (const iges_entityHandle& member : read->members()) pointers.push_back(member->DE_line());
    }
    return pointers;
  };
  const int types[] = {144}, pointers[] = {line};
  // Makes the masks exclusive: what they name is dropped.
  iges_options::ir_mask_inclusive = 0;

  EXPECT_THAT(served(), ElementsAre(group, trimmed, face, line, loose_face));
  api_iges_mask_entities(1, types);
  EXPECT_THAT(served(), ElementsAre(group, face, line, loose_face)) << "trimmed surfaces masked";
  // A count of 0 takes the type mask away, so the next check sees the pointer mask alone.
  api_iges_mask_entities(0, types);
  api_iges_mask_entities_with_DE(1, pointers);
  EXPECT_THAT(served(), ElementsAre(group, trimmed, face, loose_face)) << "the line masked";
  api_iges_mask_entities_with_DE(0, pointers);
  iges_options::ir_read_TrimSurf = 0;
  EXPECT_THAT(served(), ElementsAre(group, line)) << "sheets switched off";
}

// Level and placement pass from the shell to the solid. The shell must not keep its
// transformation, or the translation by 1 would act twice.
TEST_F(Read, AFreeShellBecomesASolidThatIsPlacedOnce) {
  add_shell({.xform = file.add_translation(1, 0, 0), .level = 5});
  file.add("514,1,1,1", {.line_count_error = -1});
  std::string text = file.text();
  text[text.rfind(';')] = ',';  // The second shell cannot be read.
  const Entities roots = read_roots(text);
  // The unreadable shell costs only itself. This has to be an assertion, because roots[0] is used
  // next.
  ASSERT_EQ(roots.count(), 1);
  const auto solid = handle_cast<iges_msbo_186>(roots[0]);
  EXPECT_EQ(std::pair(solid->level(), solid->orientation()), std::pair(5, 1));
  EXPECT_TRUE(solid->get_xform() && !solid->getShell()->get_xform());
}

// The face inside the shell is held and gives no root of its own. The dependent one is held by
// nothing, so it is served and marked as a root, while the blanked one stays out.
TEST_F(Read, AFaceThatNothingHoldsIsARootWhateverItsStatusSays) {
  add_shell({});
  const int loose = add_face({.status = dependent});
  add_face({.status = blanked});
  EXPECT_THAT(root_types(), ElementsAre(186, 510));
  const Entities roots = read_roots(file);
  EXPECT_EQ(roots[1]->DE_line(), loose);
  EXPECT_TRUE(roots[1]->isa_root());
}

TEST_F(Read, TheSenderSetsTheTolerancesInTheUnitOfTheFile) {
  file.add(a_line);
  // The tolerances are listed in millimetres. The files use inches, so 0.1 is expected as 0.1 /
  // 25.4, about 0.0039.
  const struct {
    const char *system, *preprocessor;
    IGES_Def::Sender sender;
    double tolerance;
  } cases[] = {{"VORDA Pro/ENGINEER", "Morlith", IGES_Def::Vorda, 0.1},
               {"Quenholt 2007", "x", IGES_Def::Quenholt, 0.001},
               {"qoms", "an IGES writer", IGES_Def::QomsWriter, 0.001},
               {"qoms", "x", IGES_Def::UnknownSender, 0.01},
               {"x", "Dornix PS/IGES", IGES_Def::OwnWriter, 0.001}};
  // A sender may be known by its system or by its preprocessor, or need both: qoms is recognised
  // with one preprocessor and stays unknown with the other.
  for (const auto& [system, preprocessor, sender, tolerance] : cases) {
    // Fields 5, 6 and 14 of the global section are the system, the preprocessor and the unit,
    // where 1 means inches. hollerith puts the length before the text, as in 4Hqoms.
    file.global = {{5, hollerith(system)}, {6, hollerith(preprocessor)}, {14, "1"}};
    read_roots(file);
    EXPECT_EQ(IGES_Def::sending_system_id, sender) << system;
    EXPECT_EQ(IGES_Def::tolerance, tolerance / 25.4);
  }
  // Comes from the system name of the second case. The later cases name no version and leave it
  // standing.
  EXPECT_EQ(IGES_Def::sending_system_version, 2007);

  // The last case left OwnWriter behind, so this shows that a header that cannot be read resets
  // the sender.
  KORMIgesHeaderInfo unread;
  EXPECT_EQ(api_iges_read_header(TempFile("no IGES").name(), &unread), scan_failed);
  EXPECT_EQ(IGES_Def::sending_system_id, IGES_Def::UnknownSender);
}

TEST_F(Read, TheDocumentTypeFollowsFromTheCensus) {
  const std::pair<std::vector<const char*>, const char*> cases[] = {
      {{"406,0"}, "Undetermined"}, {{a_line}, "Part"}, {{"308,0"}, "Assembly"}, {{"408,0", a_line}, "Part+Assembly"}};
  for (const auto& [records, type] : cases) {
    file = {};
    // Present in every case, but dependent, so it must not count. Otherwise the first case, which
    // adds just a property, would be a part.
    file.add(a_line, {.status = dependent});
    for (const char* record : records) file.add(record);
    KORMIgesHeaderInfo header;
    ASSERT_EQ(api_iges_read_header_doc_type(TempFile(file).path(), &header), scan_ok);
    EXPECT_STREQ(header.GetDocumentType(), type);
  }
}

TEST_F(Read, EveryWayOfScanningTakesTheSameCensus) {
  file.add(a_line);
  const TempFile on_disk(file);
  iges_scan_infoHandle list;
  // A count that no scan here yields, so that the calls have to write it.
  int roots = 7;
  EXPECT_EQ(api_iges_scan_file(on_disk.name(), list, roots), scan_ok);
  EXPECT_EQ(std::pair(list->iges_id(), roots), std::pair(110, 1));

  const iges_scanHandle scan = make_handle<iges_scan>();
  EXPECT_EQ(api_iges_scan_file_with_scanner(on_disk.name(), scan, roots), scan_ok);
  EXPECT_EQ(std::pair(scan->get_no_of_entities(), roots), std::pair(1, 1));
  // The scanner outlives the call but no longer holds the file.
  EXPECT_EQ(scan->iges_file_ptr(), nullptr);

  // Starts capturing here, so the list holds the message of the failed scan alone.
  const CapturedMessages messages;
  EXPECT_EQ(api_iges_scan_file("/no/such/file", list, roots), scan_failed);
  EXPECT_THAT(last_file_error(), testing::StartsWith("cannot open"));
  EXPECT_THAT(messages.texts, ElementsAre(testing::HasSubstr("Not a valid IGES file: /no/such/file")));
}

// The census taken with the header spares the read a second one, but only while the file stays as it was then.
TEST_F(Read, AReadAfterTheHeaderTakesItsCensusUnlessTheFileHasBeenWrittenSince) {
  file.add(a_line);
  file.add("116,0,0,0", {.status = dependent});
  const TempFile on_disk(file);
  // Takes the census from the file on disk and then fills the member file with the swapped
  // content. The disk keeps the old text until the test writes the new one, so the lambda can run
  // twice.
  const auto read_after_header = [&] {
    KORMIgesHeaderInfo header;
    iges_scanHandle census;
    EXPECT_EQ(read_header_keeping_census(on_disk.path(), &header, census), scan_ok);
    EXPECT_TRUE(census);
    const auto written = std::filesystem::last_write_time(on_disk.name());
    file = {};
    file.add("116,0,0,0");
    file.add(a_line, {.status = dependent});
    return std::pair(std::move(census), written);
  };

  auto [census, written] = read_after_header();
  KORMDynamicArray<iges_entityHandle> roots;
  // The file is as it was when the census was taken, so the line is still the root.
  EXPECT_EQ(read_with_census(on_disk.path(), roots, nullptr, census), scan_ok);
  ASSERT_THAT(roots, testing::SizeIs(1));
  EXPECT_EQ(roots[0]->entity_id(), 110);

  // The same layout, with the types and the statuses swapped.
  std::tie(census, written) = read_after_header();
  // The temporary stream is closed at the end of this statement, before the time is set, so the
  // closing write cannot change the time again.
  std::ofstream(on_disk.name(), std::ios::binary) << file.text();
  // Two quick writes may get the same time from a coarse file clock. Moving it on by a second
  // makes the change certain to show.
  std::filesystem::last_write_time(on_disk.name(), written + std::chrono::seconds(1));
  roots.clear();
  EXPECT_EQ(read_with_census(on_disk.path(), roots, nullptr, census), scan_ok);
  ASSERT_THAT(roots, testing::SizeIs(1));
  // The old census would still take the line for the root and the point for a part.
  EXPECT_EQ(roots[0]->entity_id(), 116);
}

// Polls of the legacy callback, which asks to stop at one of them.
int polls = 0;
// With 0 no poll asks to stop, since polls is raised before the comparison and is at least 1 by
// then.
int poll_that_stops = 0;
// Asks to stop at exactly one poll and answers 0 at later ones. A read that fails after that poll
// does so because the stop is remembered, not because it is asked for again.
int count_polls() { return static_cast<int>(++polls == poll_that_stops); }

// Once the callback has asked to stop, the read stops, and so does every read nested in it, wherever the stop falls.
// A later read runs again once a callback has been set or the engine has started.
TEST_F(Read, TheAbortCallbackStopsTheReadUntilACallbackIsSetOrTheEngineStarts) {
  // The outer file reaches this one through an instance, its definition and an external reference,
  // so a second read runs inside the first.
  IgesFile part;
  part.add(a_line);
  const TempFile part_file(part);
  const int reference = file.add("416," + hollerith(part_file.name()), {.form = 1, .status = dependent});
  const int definition = file.add("308,0,1HR,1," + std::to_string(reference), {.status = "00010200"});
  file.add("408," + std::to_string(definition) + ",0,0,0,1");
  file.add(a_line);
  const TempFile outer(file);
  const auto read = [&] {
    Entities roots;
    return api_iges_read(outer.path(), roots);
  };

  iges_set_callback_function(count_polls);
  ASSERT_EQ(read(), 1);
  // A read without a stop tells how many polls there are. The loop then stops at each in turn,
  // which includes those of the nested read.
  const int all_polls = polls;
  ASSERT_GT(all_polls, 2);
  for (int stop = 1; stop <= all_polls; ++stop) {
    polls = 0;
    poll_that_stops = stop;
    // Setting the callback also clears the stop of the round before; without it the next read
    // would fail before reaching its own poll.
    iges_set_callback_function(count_polls);
    EXPECT_EQ(read(), 0) << "stopped at poll " << stop;
    EXPECT_EQ(read(), 0) << "after the stop at poll " << stop;
  }

  poll_that_stops = 0;
  iges_set_callback_function(count_polls);
  EXPECT_EQ(read(), 1) << "once a callback is set";
  polls = 0;
  poll_that_stops = 1;
  EXPECT_EQ(read(), 0);
  // Setting a null callback clears the stop as well.
  iges_set_callback_function(nullptr);
  EXPECT_EQ(read(), 1) << "once the callback is taken away";
  EXPECT_EQ(iges_get_callback_function(), nullptr);

  iges_set_callback_function(count_polls);
  polls = 0;
  EXPECT_EQ(read(), 0);
  // polls is not set back here, so the callback, which is still in place, does not ask again. The
  // start of the engine has to clear the stop.
  IGES_System::Instance.startEngine();
  EXPECT_EQ(read(), 1) << "once the engine has started";
  IGES_System::Instance.stopEngine();
  EXPECT_EQ(iges_get_callback_function(), count_polls);
  iges_set_callback_function(nullptr);
}

// A stop that falls while groups are settled, when the entities left out are read for the parts that they name, stops
// the read as one that falls anywhere else does.
TEST_F(Read, AStopWhileGroupsAreSettledStopsTheRead) {
  const int surface = file.add(a_patch, {.status = dependent});
  file.add(144, {static_cast<double>(surface), 0, 0, 0});
  file.add(402, {1, static_cast<double>(surface)}, {.form = 7});
  // The trimmed surface is left out, but it names the surface that the group lists. It therefore
  // has to be read for its parts while the group is settled.
  iges_options::ir_read_TrimSurf = 0;
  const TempFile on_disk(file);
  const auto read = [&] {
    Entities roots;
    return api_iges_read(on_disk.path(), roots);
  };

  polls = poll_that_stops = 0;
  iges_set_callback_function(count_polls);
  ASSERT_EQ(read(), 1);
  const int all_polls = polls;
  for (int stop = 1; stop <= all_polls; ++stop) {
    polls = 0;
    poll_that_stops = stop;
    // Clears the stop of the round before, so that this one fails at its own poll.
    iges_set_callback_function(count_polls);
    EXPECT_EQ(read(), 0) << "stopped at poll " << stop << " of " << all_polls;
  }
  iges_set_callback_function(nullptr);
}

// To settle a group, what a switch or a mask leaves out is read only where it may name a part that the group keeps,
// and an external reference is not followed for it. Each trimmed surface here lies on a line, and complains when read.
TEST_F(Read, GroupsAreSettledByReadingOnlyWhatMayNameTheirParts) {
  IgesFile part;
  // Names a line where a surface belongs, which brings the message NotASurface when it is read.
  // The main file holds another such entity.
  part.add(144, {static_cast<double>(part.add(a_line)), 0, 0, 0});
  const TempFile part_file(part);
  const int reference = file.add("416," + hollerith(part_file.name()), {.form = 1, .status = dependent});
  // Named by the definition and by the group, whereas own is named by the group alone.
  const int owned = file.add(a_line, {.status = dependent});
  const int definition =
      file.add("308,0,1HR,2," + std::to_string(reference) + "," + std::to_string(owned), {.status = "00010200"});
  file.add("408," + std::to_string(definition) + ",0,0,0,1");
  file.add(144, {static_cast<double>(file.add(a_line, {.status = dependent})), 0, 0, 0});
  const int own = file.add(a_line, {.status = dependent});
  file.add(402, {2, static_cast<double>(owned), static_cast<double>(own)}, {.form = 7});
  // Leaves out the instance. Its definition still owns one of the lines, and that has to be found
  // out without following the reference beside it.
  iges_options::ir_read_Subfig = 0;
  iges_options::ir_mask_inclusive = 0;
  const int trimmed[] = {144};
  api_iges_mask_entities(1, trimmed);

  // Has to be in place before the read to catch a complaint about either file.
  const CapturedMessages messages;
  std::vector<int> members;
  for (const iges_entityHandle& root : read_roots(file))
    if (const iges_associate_402* group = as_group(root))
      for (const iges_entityHandle& member : group->members()) members.push_back(member->DE_line());
  EXPECT_THAT(members, ElementsAre(own)) << "the definition's line is the definition's";
  // No complaint means that neither the masked trimmed surface nor the one behind the reference
  // was read.
  EXPECT_THAT(messages.ids, Not(Contains(mesg::NotASurface)));
}

}  // namespace
}  // namespace kriges::test
