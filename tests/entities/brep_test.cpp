/*
 * Builds small IGES files as text, reads them back and checks how boundary-representation records
 * behave: vertex lists, edge lists, loops, faces, shells and solids. A test adds records to an
 * IgesFile, where each add returns the directory number that later records use as a pointer, then
 * scans the file and reads entities by that number. The first group feeds in damaged counts, wrong
 * pointers, repeated names and oversized sharing. The BRepMove tests apply matrices and check that
 * each shared point moves once and that copies and cached entities stay put. The last test follows
 * a solid's colour down to its faces.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <string>

#include "core/limits.h"
#include "core/option_doc.h"
#include "entities/brep/iges_edgelist_504.h"
#include "entities/brep/iges_face_510.h"
#include "entities/brep/iges_loop_508.h"
#include "entities/brep/iges_msbo_186.h"
#include "entities/brep/iges_shell_514.h"
#include "entities/brep/iges_vertlist_502.h"
#include "entities/curves/iges_compcur_102.h"
#include "entities/fetch.h"
#include "entities/values/iges_xform_124.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"
#include "tests/support/solid_fixture.h"

namespace kriges::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Puts a comma before each number, so "504" + list({3, 1}) gives "504,3,1" and an empty list adds
// nothing. The type number or earlier text must therefore come first.
std::string list(std::initializer_list<int> numbers) {
  std::string text;
  for (const int number : numbers) text += "," + std::to_string(number);
  return text;
}

// Two unit edges from a corner and a third whose end lies outside the vertex list.
class BRep : public FreshProcess {
 protected:
  // Declaration order matters here: members are initialised from top to bottom, and each record
  // below is added to this file and may name the pointers above it.
  IgesFile file;
  const int line = file.add("110,0,0,0,1,0,0");
  const int vertices = file.add("502,3,0,0,0,1,0,0,0,1,0");
  // Each edge takes five values: curve, start list, start index, end list, end index. The third
  // edge ends at vertex 4 of a list of three, so its end cannot be found.
  const int edges = file.add("504" + list({3, line, vertices, 1, vertices, 2, line, vertices, 1, vertices, 3, line,
                                           vertices, 1, vertices, 4}));
};

TEST_F(BRep, CountsAreNeverNegativeAndNeverRunPastTheRecord) {
  // Each pair holds a record and the count expected from it. The first claims 2147483647 points
  // but holds one triple, so 1 is right; a negative or absent count gives 0.
  const std::pair<std::string, int> lists[] = {
      {"502,2147483647,5,5,5", 1}, {"502,-3,1,1,1", 0}, {"502,2,1,1,1,2,2", 2}, {"502", 0}};
  std::vector<int> pointers;
  for (const auto& [record, count] : lists) pointers.push_back(file.add(record));
  const int long_edges = file.add("504,-2147483648" + list({line, vertices, 1, vertices, 2}));
  // Six values follow the count: one whole edge of five and the curve of a second. The edge that
  // is only begun still counts, hence 2 below.
  const int many_edges = file.add("504,2147483647" + list({line, vertices, 1, vertices, 2, line}));
  ScannedFile scanned(file);

  for (std::size_t i = 0; i < pointers.size(); ++i)
    EXPECT_EQ(scanned.read<iges_vertlist_502>(pointers[i])->count(), lists[i].second) << lists[i].first;
  EXPECT_EQ(scanned.read<iges_edgelist_504>(long_edges)->count(), 0);
  EXPECT_EQ(scanned.read<iges_edgelist_504>(many_edges)->count(), 2);
}

TEST_F(BRep, AnEdgeKeepsItsPlaceAndAnswersNothingForWhatItCannotFind) {
  // One fault for each edge: the first has a vertex list for its curve, the second has a line for
  // its start list, and the third has 999, which no entry bears, for its end list.
  const int wrong = file.add(
      "504" + list({3, vertices, vertices, 1, vertices, 2, line, line, 1, vertices, 2, line, vertices, 1, 999, 2}));
  ScannedFile scanned(file);
  const auto sound = scanned.read<iges_edgelist_504>(edges);
  const auto damaged = scanned.read<iges_edgelist_504>(wrong);
  ASSERT_EQ(damaged->count(), 3);

  EXPECT_TRUE(sound->get_curve(1) && sound->get_start_vert(2) && sound->get_end_vert(2));
  EXPECT_EQ(sound->get_end_vert(2)->y(), 1.0);
  // Edge indices run from 1 to 3 here, so 0, 4 and -1 lie just outside or below the range and must
  // give null handles rather than read past the array.
  for (const int index : {0, 4, -1}) {
    EXPECT_FALSE(sound->get_curve(index) || sound->get_start_vert(index) || sound->get_end_vert(index)) << index;
    EXPECT_FALSE(sound->has_edge_with_vertices(index)) << index;
  }
  EXPECT_FALSE(sound->get_end_vert(3));
  EXPECT_FALSE(damaged->get_curve(1));
  EXPECT_FALSE(damaged->get_start_vert(2));
  EXPECT_FALSE(damaged->get_end_vert(3));
  // Only the vertices decide this answer. Edge 1 has lost its curve but both its ends are found,
  // so it still passes, while edges 2 and 3 each lack one end.
  for (const int index : {1, 2, 3}) EXPECT_EQ(damaged->has_edge_with_vertices(index), index == 1) << index;
}

TEST_F(BRep, ALoopThatNamesNoEdgeWithBothVerticesIsNotValid) {
  const int loop_type = 508;
  // An entry is a type, an edge list, an index in it, an orientation and a number of parameter
  // curves, each of which adds two values. A negative count gives an empty loop that is still
  // valid, whereas a single entry without both vertices makes the loop invalid. Directory numbers
  // are odd, so edges + 1 names no entry.
  const std::pair<std::vector<int>, int> loops[] = {
      // parameters after the count, and the entries kept (-1: not valid)
      {{1, 0, edges, 1, 1, 0}, 1},
      {{2, 0, edges, 1, 1, 0, 0, edges, 2, 0, 0}, 2},
      {{2147483647, 0, edges, 1, 1, 0}, 1},
      {{-4, 0, edges, 1, 1, 0}, 0},
      {{1, 0, edges, 1, 1, 2147483647, 0, line}, 1},
      {{1, 0, edges, 3, 1, 0}, -1},
      {{1, 0, edges, 4, 1, 0}, -1},
      {{1, 0, edges, 0, 1, 0}, -1},
      {{1, 0, vertices, 1, 1, 0}, -1},
      {{1, 0, line, 1, 1, 0}, -1},
      {{1, 0, edges + 1, 1, 1, 0}, -1},
      {{1, 0, -edges, 1, 1, 0}, -1},
      {{1, 0, 0, 1, 1, 0}, -1},
      {{1, 0, 999, 1, 1, 0}, -1},
  };
  std::vector<int> pointers;
  for (const auto& [parameters, kept] : loops) {
    std::string record = std::to_string(loop_type);
    for (const int parameter : parameters) record += "," + std::to_string(parameter);
    pointers.push_back(file.add(record));
  }
  // next_de() is the number that the record being added will receive, so the loop gives itself as
  // its edge list. That pointer has the wrong type and must not send the reader round in circles.
  pointers.push_back(file.add("508" + list({1, 0, file.next_de(), 1, 1, 0})));  // itself
  ScannedFile scanned(file);

  for (std::size_t i = 0; i < pointers.size(); ++i) {
    SCOPED_TRACE(i);
    const auto loop = scanned.read<iges_loop_508>(pointers[i]);
    // The loop that names itself was added after the table and has no row in it, so it takes -1,
    // not valid.
    const int kept = i < std::size(loops) ? loops[i].second : -1;
    EXPECT_EQ(loop->checkValidity(), kept >= 0);
    if (kept >= 0) {
      EXPECT_EQ(loop->no_of_edges(), kept);
    }
  }
  // This row claims 2147483647 parameter curves but carries one flag and pointer pair, so only one
  // curve may be kept.
  const auto traced = scanned.read<iges_loop_508>(pointers[4]);
  EXPECT_EQ(traced->entries().front()->curves.count(), 1);
}

TEST_F(BRep, ListsFindTheirOwnRecordsAndALoopReachesTheCurveItNames) {
  const int lines[] = {file.add("110,0,0,0,1,0,0"), file.add("110,1,0,0,0,1,0"), file.add("110,0,1,0,0,0,0")};
  const int triangle = file.add("504" + list({3, lines[0], vertices, 1, vertices, 2, lines[1], vertices, 2, vertices, 3,
                                              lines[2], vertices, 3, vertices, 1}));
  const int third = file.add("508" + list({1, 0, triangle, 3, 1, 0}));
  ScannedFile scanned(file);

  const auto points = handle_cast<iges_vertlist_502>(ir_get_entity(vertices, scanned.scan));
  ASSERT_TRUE(points);
  // Positions count from 1 and 0 means not found. The point (1, 0, 0) is the second vertex; a
  // distance of 1e-7 from it still matches, while 1e-5 does not.
  EXPECT_EQ(points->find(iges_genpoint3(1, 1e-7, 0)), 2);
  EXPECT_EQ(points->find(iges_genpoint3(1, 1e-5, 0)), 0);

  const auto list = handle_cast<iges_edgelist_504>(ir_get_entity(triangle, scanned.scan));
  ASSERT_TRUE(list);
  // The two methods count differently: get_edge starts at 0 and find at 1, so the edge fetched
  // with 1 is found at 2.
  EXPECT_EQ(list->find(list->get_edge(1)), 2);
  const iges_504_edge& second = *list->get_edge(1);
  // The twin has the same curve, vertices and indices as the second edge but is another object, so
  // equal contents alone must not make find succeed.
  const auto twin = make_handle<iges_504_edge>(second.get3dCurve(), second.getStartVert(), 2, second.getEndVert(), 3);
  EXPECT_EQ(list->find(twin), 0) << "an equal record of another list";

  const auto loop = scanned.read<iges_loop_508>(third);
  ASSERT_TRUE(loop->checkValidity());
  // The loop's entries count from 0, yet the edge index inside an entry counts from 1. Entry 0
  // names edge 3, which lies along the third line.
  EXPECT_EQ(loop->get_EdgeCurve(0)->DE_line(), lines[2]);
}

TEST_F(BRep, ASolidThatNamesItselfAsItsShellMeansTheEntryBeforeIt) {
  const int shell = add_shell(file, prism(4, 4));
  // The reader falls back on the entry just before the solid, and entries lie two numbers apart.
  // The shell must therefore be the last one added, or the final comparison would be with some
  // other entity.
  ASSERT_EQ(file.next_de(), shell + 2);
  const int solid = file.add("186," + std::to_string(file.next_de()) + ",1,0");
  ScannedFile scanned(file);
  const auto entity = scanned.read<iges_msbo_186>(solid);
  ASSERT_TRUE(entity->checkValidity());
  EXPECT_EQ(entity->getShell()->DE_line(), shell);
}

TEST_F(BRep, AShellCanBeGivenItsNumberOfFacesBeforeTheyAreKnown) {
  iges_shell_514 shell;
  // Sizing the shell leaves its places empty, so get_face(2) gives null although three faces are
  // counted. A later call replaces the size, here from 3 to 1, and a negative one counts as 0.
  shell.initialize(3);
  EXPECT_EQ(shell.no_of_faces(), 3);
  EXPECT_FALSE(shell.get_face(2));
  shell.initialize(1);
  EXPECT_EQ(shell.no_of_faces(), 1);
  shell.initialize(-1);
  EXPECT_EQ(shell.no_of_faces(), 0);
}

TEST_F(BRep, FacesShellsAndSolidsDropTheMembersOfAnotherType) {
  const int plane = file.add("108,0,0,1,0,0,0,0,0,0");
  const int loop = file.add("508" + list({1, 0, edges, 1, 1, 0}));
  const int other_loop = file.add("508" + list({1, 0, edges, 2, 1, 0}));
  // Two of the four pointers, the line and the edge list, are not loops, so two loops remain.
  const int face = file.add("510" + list({plane, 4, 1, loop, line, edges, other_loop}));
  const int shell = file.add("514" + list({3, face, 1, loop, 1, 999, 1}));
  const int cavity = file.add("514" + list({1, face, 0}));
  // The three cavities named are a face, a real shell and the solid itself by its own number. Only
  // the shell is kept, so one cavity is left and the solid stays valid.
  const int solid = file.add("186" + list({shell, 1, 3, face, 1, cavity, 0, file.next_de(), 0}));
  // Dropping a member is tolerated only in a list. A face whose surface is a line, or a solid
  // whose outer shell is a face, as in the next record, lacks something it cannot do without and
  // is invalid.
  const int faceless = file.add("510" + list({line, 1, 1, loop}));
  const int no_shell = file.add("186" + list({face, 1, 0}));
  ScannedFile scanned(file);

  EXPECT_EQ(scanned.read<iges_face_510>(face)->no_of_loops(), 2);
  EXPECT_EQ(scanned.read<iges_shell_514>(shell)->no_of_faces(), 1);
  const auto whole = scanned.read<iges_msbo_186>(solid);
  ASSERT_TRUE(whole->checkValidity());
  EXPECT_EQ(whole->get_n_void_shells(), 1);
  EXPECT_EQ(whole->getShell()->get_face(0), whole->get_void_shell(0)->get_face(0)) << "one face, read once";
  EXPECT_FALSE(scanned.read<iges_face_510>(faceless)->checkValidity());
  EXPECT_FALSE(scanned.read<iges_msbo_186>(no_shell)->checkValidity());
}

TEST_F(BRep, AShellFaceOrLoopThatItsHolderNamesAgainIsLeftOutWithAWarning) {
  const int plane = file.add("108,0,0,1,0,0,0,0,0,0");
  const int loop = file.add("508" + list({1, 0, edges, 1, 1, 0}));
  const int faces[] = {file.add("510" + list({plane, 1, 1, loop})),
                       file.add("510" + list({plane, 3, 1, loop, loop, loop}))};
  // Five listings of two faces. The first face comes back once with flag 1 and once with flag 0;
  // the flag that counts is the 1 of its first listing.
  const int outer = file.add("514" + list({5, faces[0], 1, faces[1], 1, faces[0], 1, faces[0], 0, faces[1], 1}));
  const int cavity = file.add("514" + list({1, faces[1], 0}));
  // The four cavities are the cavity, the outer shell, and the cavity twice more. One survives,
  // since the outer shell's name counts as used too. The solid then has 2 + 1 = 3 faces.
  const int solid = file.add("186" + list({outer, 1, 4, cavity, 0, outer, 0, cavity, 1, cavity, 0}));
  ScannedFile scanned(file);
  // The capture has to begin before the read, because the warnings are given while the solid is
  // being read.
  const CapturedLog log;
  const auto whole = scanned.read<iges_msbo_186>(solid);

  ASSERT_TRUE(whole->checkValidity());
  EXPECT_EQ(whole->getShell()->no_of_faces(), 2);
  EXPECT_EQ(whole->getShell()->get_orientation_flag(0), 1) << "the first listing stands";
  EXPECT_EQ(whole->get_n_void_shells(), 1);
  EXPECT_EQ(whole->face_count(), 3);
  for (const int de : {faces[0], faces[1]})
    EXPECT_THAT(log.text, HasSubstr("Ignoring a face that its shell lists again. DE: " + std::to_string(de) + '\n'));
  for (const int de : {outer, cavity})
    EXPECT_THAT(log.text, HasSubstr("Ignoring a shell that its solid names again. DE: " + std::to_string(de) + '\n'));
  EXPECT_EQ(whole->get_void_shell(0)->get_face(0)->no_of_loops(), 1);
  EXPECT_THAT(log.text, HasSubstr("Ignoring a loop that its face lists again. DE: " + std::to_string(loop) + '\n'));
}

// A list longer than a face's few loops: a name repeated from its start or from its end is found alike.
TEST_F(BRep, AShellOfManyFacesLeavesOutEachFaceThatItListsAgain) {
  const int plane = file.add("108,0,0,1,0,0,0,0,0,0");
  const int loop = file.add("508" + list({1, 0, edges, 1, 1, 0}));
  int faces[6];
  for (int& face : faces) face = file.add("510" + list({plane, 1, 1, loop}));
  // Nine listings of six faces: the first repeats after five others, the sixth straight after
  // itself, and the third at the very end. Each repeat has flag 0, so a repeat that replaced its
  // first listing would show in the flags.
  const int shell = file.add("514" + list({9, faces[0], 1, faces[1], 1, faces[2], 1, faces[3], 1, faces[4], 1, faces[0],
                                           0, faces[5], 1, faces[5], 0, faces[2], 0}));
  ScannedFile scanned(file);
  const CapturedLog log;
  const auto read = scanned.read<iges_shell_514>(shell);

  ASSERT_EQ(read->no_of_faces(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(read->get_face(i)->DE_line(), faces[i]);
    EXPECT_EQ(read->get_orientation_flag(i), 1) << "the first listing stands";
  }
  std::string reported;
  // The whole log is compared, so each repeat must be reported exactly once, in the order of the
  // listings, with nothing else in between.
  for (const int de : {faces[0], faces[5], faces[2]})
    reported += "Ignoring a face that its shell lists again. DE: " + std::to_string(de) + '\n';
  EXPECT_EQ(log.text, reported);
}

// Solids or definitions that each name one shell of many faces: the file builds no more of them than its bound allows.
TEST_F(BRep, ListsThatNameOneShellOverAndOverBuildNoMoreFacesThanTheFileAllows) {
  const Polyhedron cube = tiled_cube(6);
  const int faces = static_cast<int>(cube.faces.size());
  // The braces stand for the shell's number. The first record is a solid around the shell, the
  // second a definition with the shell as its one member, so both ways of reaching a shell are
  // held to the bound.
  for (const std::string referrer : {"186,{},1,0", "308,0,1HD,1,{}"}) {
    SCOPED_TRACE(referrer);
    IgesFile many;
    const int shell = add_shell(many, cube);
    const std::string record =
        referrer.substr(0, referrer.find("{}")) + std::to_string(shell) + referrer.substr(referrer.find("{}") + 2);
    const int referrers = 150;
    for (int i = 0; i < referrers; ++i) many.add(record);
    ScannedFile scanned(many);
    const CapturedLog log;
    int built = 0, refused = 0;
    for (int i = 0; i < referrers; ++i) {
      // The referrers were added straight after the shell, two numbers apart, so referrer i lies
      // at shell + 2 + 2 * i.
      const iges_entityHandle read = ir_get_entity(shell + 2 + 2 * i, scanned.scan);
      if (read && read->checkValidity())
        built += faces;
      else
        ++refused;
    }
    const int bound = limits::faces_per_entity * scanned.scan.get_no_of_entities();
    EXPECT_LE(built, bound);
    // Building stops no earlier than it must: each success adds a whole shell, so the total may
    // fall short of the bound by less than one shell.
    EXPECT_GT(built, bound - faces);
    EXPECT_GT(refused, 0);
    EXPECT_THAT(log.text, HasSubstr(" faces for each entity. DE: " + std::to_string(shell)));
    EXPECT_THAT(log.text, Not(HasSubstr("read too many times"))) << "the faces, not the lines, are the bound";
  }
}

// Faces that stand alone and share one loop build it each: the file's bound caps the coedges of them all. The file
// holds the faces, the loop and the plane beside the fixture's line, vertices and edges.
TEST_F(BRep, FacesThatShareALoopBuildNoMoreCoedgesThanTheFileAllows) {
  constexpr int uses = 100;
  std::string entries;
  // The orientation alternates between 1 and 0, so the loop runs back and forth along the
  // fixture's first edge, 100 coedges in all.
  for (int i = 0; i < uses; ++i) entries += list({0, edges, 1, i % 2, 0});
  const int plane = file.add("108,0,0,1,0,0,0,0,0,0", {.status = dependent});
  const int loop = file.add("508," + std::to_string(uses) + entries, {.status = dependent});
  for (const int faces : {10, 200}) {
    SCOPED_TRACE(faces);
    // Each pass starts from its own copy, so the 10 faces of the first do not add to the 200 of
    // the second.
    IgesFile many = file;
    for (int i = 0; i < faces; ++i) many.add("510" + list({plane, 1, 1, loop}));
    const CapturedLog log;
    const Entities roots = read_roots(many);
    const auto built = std::count_if(roots.begin(), roots.end(), [](const iges_entityHandle& root) {
      return root->entity_id() == entity_type::face;
    });
    // The bound grows with the file. Ten faces ask for 1000 coedges against the allowance of 15
    // entities, 200 faces for 20000 against that of 205.
    const std::int64_t bound = limits::coedges_per_entity * (faces + 5);
    // A face is built whole or not at all, so the integer division gives the number of faces that
    // fit.
    EXPECT_EQ(built, std::min<std::int64_t>(faces, bound / uses));
    EXPECT_EQ(built < faces, log.text.find(" coedges for each entity. DE: ") != std::string::npos);
  }
}

// An edge along a composite builds the curve of all its members each time that a loop lists it.
TEST_F(BRep, AnEdgeAlongACompositeCostsACoedgeForEachMember) {
  constexpr int members = 20;
  // The braces make a vector of one element with the value 20, the member count that opens the
  // record. Parentheses would make twenty zeros instead.
  std::vector<double> chain{members};
  for (int i = 0; i < members; ++i)
    chain.push_back(file.add(110, {1.0 * i, 0, 0, i + 1.0, 0, 0}, {.status = dependent}));
  const int composite = file.add(102, chain, {.status = dependent});
  const int ends = file.add("502,2,0,0,0,20,0,0", {.status = dependent});
  const int along = file.add("504" + list({1, composite, ends, 1, ends, 2}), {.status = dependent});
  const int plane = file.add("108,0,0,1,0,0,0,0,0,0", {.status = dependent});
  // Every use costs 20 coedges, one for each member, so 50 uses cost 1000 and 100 cost 2000.
  // Counting listings alone would give 50 and 100.
  for (const int uses : {50, 100}) {
    SCOPED_TRACE(uses);
    IgesFile many = file;
    std::string entries;
    for (int i = 0; i < uses; ++i) entries += list({0, along, 1, 1, 0});
    const int loop = many.add("508," + std::to_string(uses) + entries, {.status = dependent});
    many.add("510" + list({plane, 1, 1, loop}));
    const CapturedLog log;
    const Entities roots = read_roots(many);
    const bool is_admitted = std::int64_t{uses} * members <= limits::coedges_per_entity * (members + 10);
    EXPECT_EQ(std::ranges::count(roots, entity_type::face, &iges_entity::entity_id), is_admitted ? 1 : 0);
    EXPECT_EQ(is_admitted, log.text.find(" coedges for each entity. DE: ") == std::string::npos);
  }
}

// A rotation by a quarter turn about z, a scale of 2 and a translation, as one matrix.
iges_xform_124 placement() {
  const double rows[3][4] = {{0, -1, 0, 10}, {1, 0, 0, 20}, {0, 0, 1, 30}};
  iges_xform_124 m(rows);
  // The scale multiplies the rotation and not the translation, which is what placed() expects.
  m.setScale(2);
  return m;
}

// Works out by hand what placement() does to a point, as a check that does not use the matrix
// code. For example, (1, 0, 0) goes to (10, 22, 30).
iges_genpoint3 placed(const iges_genpoint3& p) { return {10 - 2 * p.y(), 20 + 2 * p.x(), 30 + 2 * p.z()}; }

// Adds no records of its own, so each test starts from an empty file and a solid's first vertex
// list can be found at entry 1.
class BRepMove : public FreshProcess {};

TEST_F(BRepMove, EveryPointOfASolidMovesOnceAndItsCavitiesWithIt) {
  IgesFile file;
  const int solid = add_solid(file, prism(4, 4), {prism(4, 1)});
  for (const bool has_own_matrix : {false, true}) {
    SCOPED_TRACE(has_own_matrix);
    // Each pass scans again, so the solid moved in the first pass does not reach the second.
    ScannedFile scanned(file);
    const auto entity = scanned.read<iges_msbo_186>(solid);
    ASSERT_EQ(entity->get_n_void_shells(), 1);
    const iges_genpoint3 own(has_own_matrix ? 1 : 0, has_own_matrix ? -2 : 0, has_own_matrix ? 3 : 0);
    if (has_own_matrix) {
      const double rows[3][4] = {{1, 0, 0, own.x()}, {0, 1, 0, own.y()}, {0, 0, 1, own.z()}};
      entity->setTransform(make_handle<iges_xform_124>(rows));
    }
    // The edges and vertices are gathered here once and read again after the move without another
    // gathering, so the gathered vertices have to move with the solid.
    entity->getUniqueEdges();
    entity->getUniqueVertices();
    EXPECT_EQ(entity->get_no_of_edges(), 24);
    std::vector<iges_genpoint3> before;
    for (int i = 0; i < entity->get_no_of_vertices(); ++i) before.push_back(*entity->getVertex(i));
    // Each of the two four-sided prisms has 12 edges and 8 vertices, which makes 24 and 16 for
    // shell and cavity together.
    EXPECT_EQ(before.size(), 16u);
    // The cache holds the outer shell's vertex list too, which the move must leave as it is.
    const auto cached = handle_cast<iges_vertlist_502>(scanned.scan.IsAlreadyRead(1));
    ASSERT_TRUE(cached);
    const iges_genpoint3 first_cached = *cached->get_vertex(1);

    entity->apply(placement());

    // The solid's own matrix has been worked into its points, so it must be gone, or it would
    // count a second time.
    EXPECT_FALSE(entity->get_xform());
    ASSERT_EQ(entity->get_no_of_vertices(), static_cast<int>(before.size()));
    for (std::size_t i = 0; i < before.size(); ++i) {
      // The solid's own matrix acts first and the placement second. With the offset (1, -2, 3),
      // the point (0, 0, 0) goes to (1, -2, 3) and then to (14, 22, 36).
      const iges_genpoint3 expected = placed(before[i] + own), moved = *entity->getVertex(static_cast<int>(i));
      EXPECT_NEAR(moved.x(), expected.x(), 1e-9);
      EXPECT_NEAR(moved.y(), expected.y(), 1e-9);
      EXPECT_NEAR(moved.z(), expected.z(), 1e-9);
    }
    // The edges of the cavity hold its vertices, and took them along.
    const iges_edgelist_504& cavity = *entity->get_void_shell(0)->get_face(0)->get_loop(0)->getEdgeList(0);
    for (const iges_504_edgeHandle& edge : cavity.edges()) EXPECT_GT(edge->get_start_vert()->z(), 20.0);
    EXPECT_EQ(*cached->get_vertex(1), first_cached);
  }
}

TEST_F(BRepMove, ALoneListEdgeOrFaceUseMovesEachSharedPointOnceAndNothingOutsideIt) {
  IgesFile file;
  const int solid = add_solid(file, prism(4, 4));
  ScannedFile scanned(file);
  const auto entity = scanned.read<iges_msbo_186>(solid);
  const iges_514_dataHandle use = entity->getShell()->face_uses()[0];
  const iges_edgelist_504Handle list = use->face->get_loop(0)->getEdgeList(0);
  ASSERT_GT(list->count(), 2);
  // Every edge names the one vertex list, which the cache holds too.
  std::vector<iges_genpoint3> before;
  // The points are copied by value, since the handles would show any later move and the comparison
  // would prove nothing.
  for (int i = 1; i <= list->count(); ++i) before.push_back(*list->get_start_vert(i));
  const iges_genpoint3 face_point = *use->face->get_loop(0)->getEdgeList(0)->get_start_vert(1);

  iges_edgelist_504 lone(*list);
  lone.apply(placement());
  // Neighbouring edges share vertices, so moving edge by edge could move a point twice. The origin
  // belongs at (10, 20, 30); a second move would take it to (-30, 40, 90).
  for (int i = 1; i <= lone.count(); ++i) EXPECT_EQ(*lone.get_start_vert(i), placed(before[i - 1])) << i;
  EXPECT_EQ(*list->get_start_vert(1), before[0]) << "the list that it was copied from";

  iges_504_edge edge(*list->get_edge(0));
  edge.apply(placement());
  EXPECT_EQ(*edge.get_start_vert(), placed(before[0]));
  EXPECT_EQ(*list->get_start_vert(1), before[0]);

  // The copied use starts with the same face as the original. Moving it must give it a face of its
  // own, because the solid's shell still leads to the old one.
  iges_514_data face_use(*use);
  face_use.apply(placement());
  EXPECT_EQ(*face_use.face->get_loop(0)->getEdgeList(0)->get_start_vert(1), placed(face_point));
  EXPECT_EQ(*use->face->get_loop(0)->getEdgeList(0)->get_start_vert(1), face_point);
}

TEST_F(BRepMove, AMovedCopyOfASolidLeavesTheSolidWhereItWas) {
  IgesFile file;
  const int solid = add_solid(file, prism(4, 4), {prism(4, 1)});
  ScannedFile scanned(file);
  const auto entity = scanned.read<iges_msbo_186>(solid);
  entity->set_color(IGES_RED);
  const auto copy = handle_cast<iges_msbo_186>(entity->copy());
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy->checkValidity()) << "so it is never written";
  EXPECT_EQ(copy->color(), IGES_NO_COLOR);
  // Until it is moved, the copy shares its shells with the solid. The move below must replace
  // them, which the later check that the two shells differ confirms.
  EXPECT_EQ(copy->getShell(), entity->getShell());
  EXPECT_EQ(copy->get_void_shell(0), entity->get_void_shell(0));

  entity->getUniqueEdges();
  entity->getUniqueVertices();
  std::vector<iges_genpoint3> before;
  for (int i = 0; i < entity->get_no_of_vertices(); ++i) before.push_back(*entity->getVertex(i));
  copy->apply(placement());
  // The copy gathers its own edges and vertices after the move. They come in the same order as the
  // solid's, so index i means the same corner in both.
  copy->getUniqueEdges();
  copy->getUniqueVertices();

  ASSERT_EQ(copy->get_no_of_vertices(), static_cast<int>(before.size()));
  EXPECT_NE(copy->getShell(), entity->getShell());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(*entity->getVertex(static_cast<int>(i)), before[i]);
    const iges_genpoint3 expected = placed(before[i]), moved = *copy->getVertex(static_cast<int>(i));
    EXPECT_NEAR(moved.x(), expected.x(), 1e-9);
    EXPECT_NEAR(moved.y(), expected.y(), 1e-9);
    EXPECT_NEAR(moved.z(), expected.z(), 1e-9);
  }
}

// A mirror keeps a sphere's normal outward, so a face on it must run its loops the other way round. Each use keeps
// its trace in the surface's parameters, running with its edge as before, now against the loop, and at the angle that
// the mirror gives the same point: the angle about the axis runs the other way, which on a torus is the second
// parameter. A scale stretches the distance along a cylinder's axis. A surface with a mirror of its own, mirrored
// again, keeps its parameters. Traces that are lines, points in a plane or composites move alike.
TEST_F(BRepMove, MovesAFacesParameterCurvesWithItsSurface) {
  enum Kind { sphere, cylinder, torus, mirrored_cylinder };
  struct Case {
    const char* name;
    double rows[3][4];
    Kind kind;
    // After the move, a first_index of 1 means that the loop lists edges 1, 2, 3, and 3 means 3,
    // 2, 1. An orientation of 0 means that the loop runs against its edges.
    int first_index, orientation;
    iges_genpoint3 starts[3];
  };
  // The starts are listed in the order of the moved loop. Curve r starts at (1, 1): the mirrored
  // sphere turns that into (360 - 1, 1) = (359, 1), the torus into (1, 359), and the scaled
  // cylinder into (1, 2). The cylinder with its own mirror leaves it at (1, 1).
  const Case cases[] = {
      {"a mirrored sphere",
       {{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}},
       sphere,
       3,
       0,
       {{359, 1, 0}, {359, 0, 0}, {360, 0, 0}}},  // of r, q and p
      {"a scaled cylinder",
       {{2, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 2, 0}},
       cylinder,
       1,
       1,
       {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}}},
      {"a mirrored torus",
       {{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}},
       torus,
       3,
       0,
       {{1, 359, 0}, {1, 360, 0}, {0, 360, 0}}},
      {"a mirrored cylinder with a mirror of its own",
       {{-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}},
       mirrored_cylinder,
       3,
       0,
       {{1, 1, 0}, {1, 0, 0}, {0, 0, 0}}},
  };
  // Where its own matrix and those of its members put the start.
  const auto start_of = [](const iges_curve& curve) {
    const auto* composite = dynamic_cast<const iges_compcur_102*>(&curve);
    const iges_curve& first = composite ? *composite->members().front() : curve;
    iges_genpoint3 start = first.getStartPoint();
    // A member's own matrix acts before that of the composite. For a plain curve both pointers are
    // the same, so the loop stops after one round rather than apply one matrix twice.
    for (const iges_curve* placing : {&first, &curve}) {
      if (const iges_xform_124Handle placement = placing->get_xform()) start.apply(*placement);
      if (!composite) break;
    }
    return start;
  };
  for (const bool lines : {true, false})
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << (lines ? ", lines" : ", copious data and a composite"));
      IgesFile file;
      const int centre = file.add("116,0,0,0"), axis = file.add("123,0,0,1"), reference = file.add("123,1,0,0");
      // A matrix that negates x, given to the surface itself. The other kinds pass 0, which stands
      // for no matrix.
      const int own = c.kind == mirrored_cylinder ? file.add("124,-1,0,0,0,0,1,0,0,0,0,1,0") : 0;
      const int surface = c.kind == sphere ? file.add("196" + list({centre, 1, axis, reference}), {.form = 1})
                          : c.kind == torus
                              ? file.add("198" + list({centre, axis, 5, 1, reference}), {.form = 1})
                              : file.add("192" + list({centre, axis, 1, reference}), {.form = 1, .xform = own});
      const int vertices = file.add("502,3,1,0,0,0,1,0,0,0,1");
      const int a = file.add("110,1,0,0,0,1,0"), b = file.add("110,0,1,0,0,0,1"), d = file.add("110,0,0,1,1,0,0");
      const int edges = file.add(
          "504" + list({3, a, vertices, 1, vertices, 2, b, vertices, 2, vertices, 3, d, vertices, 3, vertices, 1}));
      // The three traces join up: p runs from (0, 0) to (1, 0), q on to (1, 1), and r back to (0,
      // 0). In the second round p becomes copious data and q a composite of one line, with the
      // same points.
      const int p = lines ? file.add("110,0,0,0,1,0,0") : file.add("106,1,2,0,0,0,1,0", {.form = 11});
      const int q = lines ? file.add("110,1,0,0,1,1,0") : file.add("102" + list({1, file.add("110,1,0,0,1,1,0")}));
      const int r = file.add("110,1,1,0,0,0,0");
      const int loop =
          file.add("508" + list({3, 0, edges, 1, 1, 1, 0, p, 0, edges, 2, 1, 1, 0, q, 0, edges, 3, 1, 1, 0, r}));
      const int face = file.add("510" + list({surface, 1, 1, loop}));
      ScannedFile scanned(file);
      const auto entity = scanned.read<iges_face_510>(face);
      ASSERT_TRUE(entity);
      entity->apply(iges_xform_124(c.rows));

      const iges_loop_508& moved = *entity->get_loop(0);
      ASSERT_EQ(moved.no_of_edges(), 3);
      for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(moved.listIndex(i), c.first_index == 1 ? 1 + i : 3 - i);
        EXPECT_EQ(moved.orientation_flag(i), c.orientation);
        const KORMDynamicArray<iges_508_crvsHandle>& traces = moved.entries()[i]->curves;
        ASSERT_EQ(traces.count(), 1);
        EXPECT_EQ(start_of(*traces[0]->curve), c.starts[i]);
      }
    }
}

TEST_F(BRepMove, ApplyWithoutAMatrixAppliesTheSolidsOwnOnce) {
  IgesFile file;
  const int solid = add_solid(file, prism(4, 4));
  ScannedFile scanned(file);
  const auto entity = scanned.read<iges_msbo_186>(solid);
  const double rows[3][4] = {{1, 0, 0, 7}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  entity->setTransform(make_handle<iges_xform_124>(rows));
  entity->getUniqueEdges();
  entity->getUniqueVertices();
  const iges_genpoint3 before = *entity->getVertex(0);
  // The first call uses up the solid's matrix, so the second finds none and changes nothing: x
  // grows by 7, not 14.
  for (int time = 0; time < 2; ++time) entity->apply();
  EXPECT_FALSE(entity->get_xform());
  EXPECT_EQ(*entity->getVertex(0), before + iges_genpoint3(7, 0, 0));
}

class SolidColour : public StartedEngine {
 protected:
  // The colours of the faces of a solid's outer shell, and of its cavity's face; a colour definition counts as -1.
  static std::vector<int> colours_of(const iges_msbo_186& solid) {
    std::vector<int> colours;
    // Takes the outer shell first and then the first cavity, so the solid must have at least one.
    // That order is the one in which the test lists its expected colours.
    for (const iges_shell_514Handle& shell : {solid.getShell(), solid.get_void_shell(0)})
      for (const iges_514_dataHandle& use : shell->face_uses())
        colours.push_back(use->face->get_colorEnt() ? -1 : use->face->color());
    return colours;
  }
};

// Without the override a solid's colour goes to the faces of its outer shell that have none; with it to all of them.
TEST_F(SolidColour, GoesToTheFacesOfTheOuterShell) {
  IgesFile file;
  const int plane = file.add(
      "190" + list({file.add("116,0,0,0", {.status = dependent}), file.add("123,0,0,1", {.status = dependent})}),
      {.status = dependent});
  const int line = file.add("110,0,0,0,1,0,0", {.status = dependent});
  const int vertices = file.add("502,2,0,0,0,1,0,0", {.status = dependent});
  const int edges = file.add("504" + list({1, line, vertices, 1, vertices, 2}), {.status = dependent});
  const int loop = file.add("508" + list({1, 0, edges, 1, 1, 0}), {.status = dependent});
  // The faces have the same geometry but are separate entries, since each must be able to hold a
  // colour of its own.
  const int bare = file.add("510" + list({plane, 1, 1, loop}), {.status = dependent});
  const int green = file.add("510" + list({plane, 1, 1, loop}), {.color = IGES_GREEN, .status = dependent});
  const int cavity_face = file.add("510" + list({plane, 1, 1, loop}), {.status = dependent});
  const int outer = file.add("514" + list({2, bare, 1, green, 1}), {.status = dependent});
  const int cavity = file.add("514" + list({1, cavity_face, 0}), {.status = dependent});
  const int definition = file.add("314,0,100,0", {.status = dependent});
  const std::string shells = list({outer, 1, 1, cavity, 0});
  const int red = file.add("186" + shells, {.color = IGES_RED});
  const int uncoloured = file.add("186" + shells);
  // A negative colour is a pointer to a colour definition, while a positive one is a colour
  // number.
  const int defined = file.add("186" + shells, {.color = -definition});
  const int none = IGES_NO_COLOR, g = IGES_GREEN, r = IGES_RED, def = -1;

  struct Case {
    int solid;
    bool overrides;
    std::vector<int> colours;
  };
  // The cavity's face stays without a colour in every case. A solid without a colour leaves the
  // green face green even with the override, as it has nothing to pass on.
  for (const Case& c :
       {Case{red, false, {r, g, none}}, Case{red, true, {r, r, none}}, Case{uncoloured, true, {none, g, none}},
        Case{defined, false, {def, g, none}}, Case{defined, true, {def, def, none}}}) {
    SCOPED_TRACE(std::to_string(c.solid) + (c.overrides ? " overriding" : ""));
    ASSERT_TRUE(IGES_OptionDoc::OverrideFaceColorWithBodyColor);
    IGES_OptionDoc::OverrideFaceColorWithBodyColor->SetValue(c.overrides);
    // The solids share their shells and faces, and passing on a colour changes those faces.
    // Scanning again for each case keeps one solid's colour from showing up in the next.
    ScannedFile scanned(file);
    const auto solid = scanned.read<iges_msbo_186>(c.solid);
    ASSERT_TRUE(solid->checkValidity());
    EXPECT_EQ(colours_of(*solid), c.colours);
  }
}

}  // namespace
}  // namespace kriges::test
