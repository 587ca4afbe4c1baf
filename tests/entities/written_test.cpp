/*
 * Checks the records that composite entities write: trimmed surfaces, groups, edge lists, spline
 * surfaces, file references and the rows inside boundary representation lists. The tests build
 * input records as text, read them back as entities, write them and match the output by type
 * number. Pointers in the output are new directory numbers, so most expectations use patterns or
 * ask the entities for their written_pointer, which holds a usable number only after the entity
 * has been written.
 */
#include <gmock/gmock.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "entities/brep/iges_edgelist_504.h"
#include "entities/brep/iges_shell_514.h"
#include "entities/fetch.h"
#include "entities/structure/iges_externalref_416.h"
#include "entities/surfaces/iges_boundary_141.h"
#include "entities/surfaces/iges_trimsurf_144.h"
#include "entities/values/iges_xform_124.h"
#include "file/write_state.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"

namespace kriges::test {
namespace {

using testing::ContainsRegex;
using testing::MatchesRegex;
using testing::Not;

// Appends each number after a comma, so with("144", {1, 1, 2}) gives "144,1,1,2". The record is
// left without an end mark, and more text can follow.
std::string with(const std::string& record, std::initializer_list<int> numbers) {
  std::string text = record;
  for (const int number : numbers) text += "," + std::to_string(number);
  return text;
}

// The records of one type, in the order of the file.
std::vector<std::string> records_of(int type, const std::vector<WrittenEntity>& written) {
  std::vector<std::string> records;
  for (const WrittenEntity& entity : written)
    if (entity.type == type) records.push_back(entity.record);
  return records;
}

// Supplies geometry that the tests share. Members are initialised in the order of declaration, so
// file has to stand before the numbers obtained from it.
class Written : public FreshProcess {
 protected:
  IgesFile file;
  // A flat unit square whose parameters run from 0 to 1 like its x and y.
  const int square =
      file.add("128,1,1,1,1,0,0,1,0,0,0,0,1,1,0,0,1,1,1,1,1,1,0,0,0,1,0,0,0,1,0,1,1,0,0,1,0,1", {.status = dependent});
  // Start and end coincide, so each is a full circle: the first has radius 0.4 about the middle,
  // the other two radius 0.05 about x = 0.3 and 0.7. The small ones lie inside the first without
  // touching each other, as holes must.
  const int circles[3] = {file.add("100,0,0.5,0.5,0.9,0.5,0.9,0.5", {.status = dependent}),
                          file.add("100,0,0.3,0.5,0.35,0.5,0.35,0.5", {.status = dependent}),
                          file.add("100,0,0.7,0.5,0.75,0.5,0.75,0.5", {.status = dependent})};
  // Adds a curve on the square, giving only the model space curve; the slot for the curve in
  // parameter space stays 0.
  int boundary(int curve) { return file.add(with("142,0", {square, 0, curve, 1}), {.status = dependent}); }
};

TEST_F(Written, ATrimmedSurfaceCountsItsOuterBoundaryOnlyWhenItHasOne) {
  const int outer = boundary(circles[0]), holes[] = {boundary(circles[1]), boundary(circles[2])};
  file.add(with("144", {square, 1, 2, outer, holes[0], holes[1]}));
  // This record claims an outer boundary but points to 0, so the written flag must drop to 0. In
  // the next one 999 names no entry: the outer boundary goes and the count of holes falls from 2
  // to 1.
  file.add(with("144", {square, 1, 2, 0, holes[0], holes[1]}));
  file.add(with("144", {square, 1, 2, 999, holes[0], 999}));
  const std::vector<std::string> written = records_of(144, write_entities(read_roots(file)));
  ASSERT_EQ(written.size(), 3u);
  // The [1-9] at the start of the outer pointer rules out 0, which a plain [0-9]+ would let
  // through.
  EXPECT_THAT(written[0], MatchesRegex("144,[0-9]+,1,2,[1-9][0-9]*,[0-9]+,[0-9]+;"));
  EXPECT_THAT(written[1], MatchesRegex("144,[0-9]+,0,2,0,[0-9]+,[0-9]+;"));
  EXPECT_THAT(written[2], MatchesRegex("144,[0-9]+,0,1,0,[0-9]+;")) << "a hole stays a hole";
}

TEST_F(Written, ListsLeaveOutWhatWritesNothingAndAnEdgeKeepsItsPlace) {
  const int definition = file.add(with("308,0,1HD,1", {circles[0]}), {.status = "00010200"});
  const int lines[] = {file.add("110,0,0,0,1,0,0"), file.add("110,0,0,0,0,1,0")};
  const int array = file.add(with("412", {definition}) + ",1,0,0,0,2,1,1,1,0");
  // The array stands between the two lines and writes nothing here, so the group must count 2
  // members and close the gap.
  file.add(with("402,3", {lines[0], array, lines[1]}), {.form = 7});
  const int vertices = file.add("502,2,0,0,0,1,0,0", {.status = dependent});
  // The first edge names curve 999, which does not exist. It must still be written, with 0 for its
  // curve, because loops refer to edges by their position in the list and a dropped edge would
  // shift the ones behind it.
  const int edges = file.add(with("504,2", {999, vertices, 1, vertices, 2, lines[0], vertices, 2, vertices, 1}),
                             {.status = dependent});
  Entities roots = read_roots(file);
  ScannedFile scanned(file);
  const iges_entityHandle edge_list = ir_get_entity(edges, scanned.scan);
  ASSERT_TRUE(edge_list);
  // The edge list is dependent and nothing in the file uses it, so it is fetched by number and
  // marked as a root to be written in its own right.
  edge_list->set_root(1);
  roots.add(edge_list);

  const std::vector<WrittenEntity> written = write_entities(roots);
  EXPECT_THAT(records_of(402, written), testing::ElementsAre(MatchesRegex("402,2,[0-9]+,[0-9]+;")));
  EXPECT_THAT(records_of(504, written),
              testing::ElementsAre(MatchesRegex("504,2,0,[1-9][0-9]*,1,[0-9]+,2,[1-9][0-9]*,[0-9]+,2,[0-9]+,1;")));
}

// The parameters of a record, as text.
std::vector<std::string> parameters_of(const std::string& record) {
  // Starts with one empty parameter, so the type number lands at index 0 and an empty field stays
  // as an empty string. The last character, the end mark, is dropped. Commas inside a string would
  // split it too, so this suits numeric records only.
  std::vector<std::string> parameters(1);
  for (const char c : record.substr(0, record.size() - 1))
    if (c == ',')
      parameters.emplace_back();
    else
      parameters.back() += c;
  return parameters;
}

TEST_F(Written, AParametricSplineSurfaceIsWrittenWithItsIdleSetsAndScaledCoefficients) {
  // x = s, y = t on one patch; the breaks of the second file give it no width in s.
  std::string patch(",0,1");
  // A patch has 16 coefficients for each of x, y and z. Place 1 is the s term of x, and place 20,
  // which is 16 + 4, the t term of y.
  for (int place = 2; place < 48; ++place) patch += place == 20 ? ",1" : ",0";
  IgesFile wide, narrow;
  wide.add("114,3,4,1,1,0,1,0,1" + patch);
  narrow.add("114,3,4,1,1,2,2,0,1" + patch);
  for (IgesFile* source : {&wide, &narrow}) {
    Entities roots = read_roots(*source);
    ASSERT_EQ(roots.count(), 1);
    const double rows[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    iges_xform_124 doubling(rows);
    doubling.setScale(2);
    roots[0]->apply(doubling);
    const std::vector<WrittenEntity> written = write_entities(roots);
    const std::vector<std::string> spline = records_of(114, written);
    ASSERT_EQ(spline.size(), 1u);
    const std::vector<std::string> parameters = parameters_of(spline[0]);
    // The type, four header values, two breaks each way and four sets of 48 coefficients make 201.
    // One patch needs one set, but the format has (1 + 1) * (1 + 1) of them, and the input gave
    // only the first.
    ASSERT_EQ(parameters.size(), 1 + 4 + 2 + 2 + 4 * 48u);
    EXPECT_EQ(parameters[2], "0") << "the patch type is not stated";
    // Coefficients start at index 9, so this is the s term of x, doubled from 1. Without width in
    // s it has nothing to act on and is written as 0, while the t term below still doubles.
    EXPECT_EQ(parameters[10], source == &wide ? "2." : "0.");
    EXPECT_EQ(parameters[9 + 20], "2.");
    EXPECT_EQ(records_of(124, written).size(), 0u) << "the scale is in the coefficients";
  }
}

TEST_F(Written, AReferenceNamesItsFileAsAString) {
  IgesFile assembly;
  file.add("110,0,0,0,1,0,0");
  // Puts the fixture's file on disk under a temporary name; it has to outlive the reading of the
  // reference to it.
  const TempFile part(file);
  assembly.add("416," + hollerith(part.name()), {.form = 1});
  ScannedFile scanned(assembly);
  const iges_entityHandle reference = scanned.read<iges_externalref_416>(1);
  ASSERT_TRUE(reference && reference->checkValidity());
  reference->set_root(1);
  // The length before the H is computed because the temporary name is not known beforehand.
  const std::string expected = "416," + std::to_string(std::string(part.name()).size()) + "H" + part.name() + ";";
  EXPECT_THAT(records_of(416, write_entities({reference})), testing::ElementsAre(expected));
}

// What a record of a list prints onto a stream, and into the Parameter Data text.
template <class Record>
std::pair<std::string, std::string> printed(const Record& record) {
  // Prints the record through both overloads. On the stream, ftell gives the length written, which
  // sizes the string before the text is read back. For the buffer, the size before the call marks
  // where the new text begins. Call it only while a WriteScope lives, since it uses
  // write_state.buffer.
  std::FILE* stream = std::tmpfile();
  record.write_to_iges_file(stream);
  std::string on_stream(std::ftell(stream), '\0');
  std::rewind(stream);
  on_stream.resize(std::fread(on_stream.data(), 1, on_stream.size(), stream));
  std::fclose(stream);
  const std::size_t before = write_state.buffer->size();
  char* cursor = write_state.buffer->room(0);
  record.write_to_iges_file(cursor);
  return {on_stream, std::string(write_state.buffer->from(before))};
}

TEST_F(Written, TheRecordsInsideAListPrintTheParametersOfTheirList) {
  const int line = file.add("110,0,0,0,1,0,0", {.status = dependent});
  const int vertices = file.add("502,2,0,0,0,1,0,0", {.status = dependent});
  const int edges = file.add(with("504,1", {line, vertices, 1, vertices, 2}), {.status = dependent});
  const int loop = file.add(with("508,1", {0, edges, 1, 1, 0}), {.status = dependent});
  const int face = file.add(with("510", {square, 1, 1, loop}), {.status = dependent});
  const int shell = file.add(with("514,1", {face, 1}));
  // The boundary's single curve has sense 2 and two parameter curves, so the record shows a count
  // followed by more than one pointer.
  const int boundary = file.add(with("141,1,0", {square, 1, line, 2, 2, circles[1], circles[2]}));
  ScannedFile scanned(file);
  const auto edge_list = handle_cast<iges_edgelist_504>(ir_get_entity(edges, scanned.scan));
  const auto faces = handle_cast<iges_shell_514>(ir_get_entity(shell, scanned.scan));
  const auto curves = handle_cast<iges_boundary_141>(ir_get_entity(boundary, scanned.scan));
  ASSERT_TRUE(edge_list && faces && curves && curves->checkValidity());

  // Must exist before the first write and last until printed has run, as both use the shared write
  // state.
  const WriteScope write;
  std::FILE* de_stream = std::tmpfile();
  std::FILE* pd_stream = std::tmpfile();
  const iges_504_edge& edge = *edge_list->get_edge(0);
  // Writes the entities that the edge refers to, which gives them their numbers. The same holds
  // for the face and the curves below; printing the rows earlier would find no numbers to print.
  edge.write_504_edge(de_stream, pd_stream);
  const iges_514_data& use = *faces->face_uses()[0];
  use.write_face_data(de_stream, pd_stream);
  const iges_141_data& record = *curves->curves()[0];
  record.write_curves(de_stream, pd_stream);
  std::fclose(de_stream);
  std::fclose(pd_stream);

  const auto de = [](const auto& entity) { return std::to_string(entity->written_pointer()); };
  // Both ends of the edge lie in the same vertex list, at places 1 and 2, so one number serves
  // twice.
  const std::string list = de(edge.getStartVert());
  const std::string expected[] = {
      "," + de(edge.get3dCurve()) + "," + list + ",1," + list + ",2",
      "," + de(use.face) + ",1",
      "," + de(record.model_curve) + ",2,2," + de(record.parameter_curves[0]) + "," + de(record.parameter_curves[1]),
  };
  const std::pair<std::string, std::string> seen[] = {printed(edge), printed(use), printed(record)};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    // Without this check, entities that were never written would give 0 on both sides and the
    // comparisons below would still pass.
    EXPECT_THAT(expected[i], Not(ContainsRegex(",0(,|$)"))) << "every entity has written itself";
    EXPECT_EQ(seen[i].first, expected[i]);
    EXPECT_EQ(seen[i].second, expected[i]);
  }
}

}  // namespace
}  // namespace kriges::test
