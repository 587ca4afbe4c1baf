// Faces, wires and points written from a hand-built source: which curves bound a face, which form a wire takes, and
// where points come from.

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include <gmock/gmock.h>

#include "core/option_doc.h"
#include "core/options.h"
#include "entities/surfaces/iges_bddsurf_143.h"
#include "entities/surfaces/iges_plane_108.h"
#include "entities/surfaces/iges_trimsurf_144.h"
#include "geometry/curve_tag.h"
#include "geometry/surface_tag.h"
#include "plugin/entry_points.h"
#include "tests/support/documents.h"
#include "tests/support/geometry_samples.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/model_shapes.h"
#include "tests/support/process_state.h"
#include "tests/topology/tag_fixture.h"
#include "topology/bodies/body_tag.h"
#include "topology/coedge_tag.h"
#include "topology/edge_tag.h"
#include "topology/face_tag.h"
#include "topology/loop_tag.h"
#include "writing/face_writer.h"
#include "writing/sheet_creator.h"
#include "writing/write_settings.h"

namespace kriges::test {
namespace {

// A written file, its entities found by their pointers.
struct File {
  explicit File(const std::string& text) : entities(parse_entities(text)) {
    for (const WrittenEntity& entity : entities) at[entity.de] = &entity;
  }
  std::vector<const WrittenEntity*> of_type(int type) const {
    std::vector<const WrittenEntity*> found;
    for (const WrittenEntity& entity : entities)
      if (entity.type == type) found.push_back(&entity);
    return found;
  }

  std::vector<WrittenEntity> entities;
  std::map<int, const WrittenEntity*> at;
};

// The parameters of a record, its type first.
class SheetWriting : public FreshProcess {
 protected:
  SheetWriting() { KORMIgesLoader(); }
  ~SheetWriting() override { KORMIgesUnloader(); }

  static const Patch& patch(const char* name) {
    static const std::vector<Patch> all = patches();
    for (const Patch& patch : all)
      if (std::string(patch.name) == name) return patch;
    throw std::invalid_argument(name);
  }
  // A body of one face on the named patch.
  static Item* add_sheet(Model& model, const char* name) {
    const Patch& shape = patch(name);
    Item* shell = model.add(KORMBRepExporter::KORMBRepTypeShell, model.add_body());
    return add_patch(model, shell, shape.surface, shape.box, true);
  }
};

// The preference that a 142 declares, and which of its curves it has, by the option and the face's p-curves. A loop
// whose p-curves are not all at hand reaches the writer with none, and gets them traced on the surface, as the
// preference for them on every surface asks; one whose p-curve cannot be written gets the whole model-space composite
// alone.
TEST_F(SheetWriting, ChoosesTheTrimmingCurvesByThePreference) {
  enum PCurves { Every, OneMissing, OneUnwritable };
  struct Case {
    int option;
    PCurves pcurves;
    int preference;  // written
    bool model, parameter;
  };
  const Case cases[] = {
      {0, Every, 0, true, true},          {1, Every, 1, true, true},  {2, Every, 2, true, true},
      {5, Every, 3, true, true},          {7, Every, 0, true, true},  {-2, Every, 0, true, true},
      {3, Every, 2, true, false},         {4, Every, 1, false, true}, {4, OneMissing, 1, false, true},
      {4, OneUnwritable, 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.option << " p-curves " << c.pcurves);
    const auto model = make_handle<Model>();
    Item* coedge = add_sheet(*model, "cylinder")->children.front()->children[1];
    if (c.pcurves == OneMissing) coedge->pcurve.reset();
    if (c.pcurves == OneUnwritable) {  // the same path, as a line: the source serves no spline data for it
      const Gk_Domain domain = coedge->domain;
      const KORMPoint2D from = coedge->pcurve->eval(domain.low()), to = coedge->pcurve->eval(domain.high());
      const KORMPoint2D step = (to - from) / domain.length();
      coedge->pcurve = make_handle<KORMLine2D>(from - step * domain.low(), step);
    }
    const Model::Written written = model->write({{"TrimCurveWritePreference", c.option}, {"2DCurvePreference", 1}});
    ASSERT_EQ(written.result, KORIResult::Ok);
    const File file(written.text);
    ASSERT_EQ(file.of_type(142).size(), 1u);
    const std::vector<double> curve = numbers_of(*file.of_type(142).front());  // 142, CRTN, SPTR, BPTR, CPTR, PREF
    EXPECT_EQ(curve[5], c.preference);
    EXPECT_EQ(curve[3] != 0, c.parameter);
    ASSERT_EQ(curve[4] != 0, c.model);
    // Whichever curves it has are the whole loop.
    for (const int pointer : {int(curve[3]), int(curve[4])})
      if (pointer != 0) {
        EXPECT_EQ(numbers_of(*file.at.at(pointer))[1], 4);
      }
  }
}

// The ends of the members of a composite of 126s in parameter space, in order.
std::vector<KORMPoint2D> ends_of_members(const File& file, int composite) {
  std::vector<KORMPoint2D> ends;
  const std::vector<double> members = numbers_of(*file.at.at(composite));
  for (int i = 0; i < int(members[1]); ++i) {
    const std::vector<double> spline = numbers_of(*file.at.at(int(members[2 + i])));  // 126, K, M, PROP1 to 4, ...
    const int last = int(spline[1]), points = 7 + last + int(spline[2]) + 2 + last + 1;
    ends.emplace_back(spline[points], spline[points + 1]);
    ends.emplace_back(spline[points + 3 * last], spline[points + 3 * last + 1]);
  }
  return ends;
}

// A seam is one curve in space for both of its sides, and a pole one point for a whole side of the parameters: the
// model-space curves of a face that covers a sphere, analytic or a closed B-spline surface, run up the seam and down
// again and enclose nothing. Its curves in parameter space go round the whole of the surface's parameters, with the
// face on their left, whatever the options, and the source need not give them; and the file says they are the ones to
// take: a 142's preference 1, a 141's 2, and the type 1 of the 141 and of its bounded surface. A face that covers a
// cylinder is bounded by its end circles in model space too: it gets them, as round, only where they are asked for on
// every surface, and then a 142 prefers what the option says, a 141 its model-space curves.
TEST_F(SheetWriting, TracesALoopAlongASeamInParameterSpaceWhateverTheOptions) {
  using korm::half_pi, korm::two_pi;
  struct Surface {
    const char* name;
    Gk_BaseSurface3Handle surface;
    Gk_Span box;
    bool encloses;  // in model space
  };
  const Surface surfaces[] = {
      {"sphere", patch("sphere").surface, Gk_Span(KORMPoint2D(0, -half_pi), KORMPoint2D(two_pi, half_pi)), false},
      {"periodic spline sphere", make_handle<Gk_BSSurface3>(sphere_net()), Gk_Span({0, 0}, KORMPoint2D(4, 2)), false},
      {"ellipsoid",
       make_handle<Gk_Ellipsoid3>(KORMPoint3D(1, 2, 3), KORMPoint3D(3, 0, 0), KORMPoint3D(0, 4, 0),
                                  KORMPoint3D(0, 0, 2)),
       Gk_Span(KORMPoint2D(0, -half_pi), KORMPoint2D(two_pi, half_pi)), false},
      {"cylinder", patch("cylinder").surface, Gk_Span(KORMPoint2D(1, 0), KORMPoint2D(4, two_pi)), true}};
  struct Mode {
    int trim_curves, everywhere;
    bool bounded, splines;
  };
  const Mode modes[] = {{3, 0, false, false}, {2, 0, false, false}, {4, 0, false, false}, {1, 1, false, false},
                        {2, 1, false, false}, {0, 1, false, false}, {5, 1, false, false}, {4, 1, false, false},
                        {3, 0, true, false},  {2, 0, true, false},  {2, 1, true, false},  {1, 1, true, false},
                        {2, 0, false, true},  {2, 0, true, true}};
  // The preference of a 142 that has both curves, by the option.
  const std::map<int, int> stated = {{0, 0}, {1, 1}, {2, 2}, {5, 3}};
  for (const Surface& surface : surfaces)
    for (const bool forward : {true, false})
      for (const Mode& mode : modes) {
        SCOPED_TRACE(testing::Message() << surface.name << (forward ? "" : ", reversed") << ", preference "
                                        << mode.trim_curves << ", 2D " << mode.everywhere
                                        << (mode.bounded ? ", bounded" : "") << (mode.splines ? ", splines" : ""));
        const auto model = make_handle<Model>();
        add_closed_face(*model, model->add(KORMBRepExporter::KORMBRepTypeShell, model->add_body()), surface.surface,
                        surface.box, forward);
        // Each sets them all, so that none lingers from the one before.
        const Model::Written written = model->write({{"TrimCurveWritePreference", mode.trim_curves},
                                                     {"2DCurvePreference", mode.everywhere},
                                                     {"TranslateSheetsAsBoundedSurface", mode.bounded},
                                                     {"ConvertAnalyticalSurfacesToSpline", mode.splines}});
        ASSERT_EQ(written.result, KORIResult::Ok);
        const File file(written.text);
        const bool needed = !surface.encloses;
        const bool asked = mode.everywhere && mode.trim_curves != 3;
        int parameter = 0;
        if (!mode.bounded) {
          ASSERT_EQ(file.of_type(142).size(), 1u);
          const std::vector<double> curve =
              numbers_of(*file.of_type(142).front());  // 142, CRTN, SPTR, BPTR, CPTR, PREF
          parameter = int(curve[3]);
          const bool option_decides = !needed && curve[4] != 0 && parameter != 0;
          EXPECT_EQ(curve[5], option_decides ? stated.at(mode.trim_curves) : parameter != 0 ? 1 : 2);
        } else {
          ASSERT_EQ(file.of_type(143).size(), 1u);
          ASSERT_EQ(file.of_type(141).size(), 1u);
          const std::vector<double> boundary = numbers_of(*file.of_type(141).front());  // ..., CRVPT, SENSE, K, PSCPT
          parameter = boundary[7] == 1 ? int(boundary[8]) : 0;
          EXPECT_EQ(boundary[1], parameter != 0 ? 1 : 0);                     // TYPE: whether the boundary has them
          EXPECT_EQ(boundary[2], needed && parameter != 0 ? 2 : 1);           // PREF: parameter space, or model space
          EXPECT_EQ(numbers_of(*file.of_type(143).front())[1], boundary[1]);  // 143, TYPE
        }
        if (!needed && !asked) {
          EXPECT_EQ(parameter, 0);
          continue;
        }
        ASSERT_NE(parameter, 0);

        const std::vector<KORMPoint2D> ends = ends_of_members(file, parameter);
        double area = 0;
        KORMPoint2D low = ends.front(), high = ends.front();
        for (std::size_t i = 0; i < ends.size(); ++i) {
          const KORMPoint2D &p = ends[i], &q = ends[(i + 1) % ends.size()];
          area += (p.x * q.y - q.x * p.y) / 2;
          low = {std::min(low.x, p.x), std::min(low.y, p.y)};
          high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
        const double whole = (high.x - low.x) * (high.y - low.y);
        EXPECT_GT(whole, 1);
        EXPECT_NEAR(area, whole, 1e-6 * whole);
      }
}

// The parameter-space composites of a file's trimming curves, in order: a 142's BPTR, a 141's PSCPT, 0 for none.
std::vector<int> parameter_composites(const File& file) {
  std::vector<int> composites;
  for (const WrittenEntity* curve : file.of_type(142)) composites.push_back(int(numbers_of(*curve)[3]));
  for (const WrittenEntity* boundary : file.of_type(141)) {
    const std::vector<double> numbers = numbers_of(*boundary);  // 141, TYPE, PREF, SPTR, N, CRVPT, SENSE, K, PSCPT
    composites.push_back(numbers[7] == 1 ? int(numbers[8]) : 0);
  }
  return composites;
}

// The degree of each member of a composite of 126s.
std::vector<int> degrees_of_members(const File& file, int composite) {
  std::vector<int> degrees;
  const std::vector<double> members = numbers_of(*file.at.at(composite));
  for (int i = 0; i < int(members[1]); ++i) degrees.push_back(int(numbers_of(*file.at.at(int(members[2 + i])))[2]));
  return degrees;
}

// Asked for curves in parameter space on every surface, a face whose source has none gets them traced on the written
// surface. Each runs as the source's own would have run: the same ends and, along these straight sides of a patch in
// the source's parameters, the same straight line, on a plane swept along a line, a spun cylinder and a B-spline
// surface alike.
TEST_F(SheetWriting, TracesTheParameterSpaceCurvesThatTheSourceLacksWhenAskedForThemOnEverySurface) {
  struct Case {
    const char* patch;
    Model::Options options;
    int surface;  // the type written
  };
  const Model::Options asked = {{"TrimCurveWritePreference", 1}, {"2DCurvePreference", 1}};
  const Case cases[] = {
      {"plane", {}, 122},
      {"cylinder", {}, 120},
      {"spline", {}, 128},
  };
  for (const Case& c : cases)
    for (const bool bounded : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.patch << " as " << c.surface << (bounded ? ", bounded" : ""));
      Model::Options options = asked;
      options.insert(options.end(), c.options.begin(), c.options.end());
      if (bounded) options.emplace_back("TranslateSheetsAsBoundedSurface", true);
      const auto given = make_handle<Model>(), lacking = make_handle<Model>();
      add_sheet(*given, c.patch);
      for (Item* loop : add_sheet(*lacking, c.patch)->children)
        for (Item* coedge : loop->children) coedge->pcurve.reset();
      const Model::Written reference = given->write(options), traced = lacking->write(options);
      ASSERT_EQ(reference.result, KORIResult::Ok);
      ASSERT_EQ(traced.result, KORIResult::Ok);
      const File expected(reference.text), found(traced.text);
      ASSERT_FALSE(found.of_type(c.surface).empty());

      const std::vector<int> want = parameter_composites(expected), got = parameter_composites(found);
      ASSERT_EQ(got.size(), want.size());
      for (std::size_t i = 0; i < got.size(); ++i) {
        ASSERT_NE(want[i], 0);
        ASSERT_NE(got[i], 0);
        EXPECT_EQ(degrees_of_members(found, got[i]), degrees_of_members(expected, want[i]));
        const std::vector<KORMPoint2D> ends = ends_of_members(found, got[i]),
                                       wanted = ends_of_members(expected, want[i]);
        ASSERT_EQ(ends.size(), wanted.size());
        for (std::size_t j = 0; j < ends.size(); ++j)
          EXPECT_LE(ends[j].DistanceTo(wanted[j]), 1e-6 * (1 + wanted[j].Length())) << "end " << j;
      }
    }
}

// A plane 108 has no parameters that a receiver shares: a face written on one keeps its model-space curves alone,
// whatever the preference for either space, whether the source gave its own curves in parameter space or none, as a
// trimmed and as a bounded surface, and reads back sound.
TEST_F(SheetWriting, WritesAFaceOnAPlane108ByItsModelSpaceCurvesAlone) {
  for (const bool bounded : {false, true})
    for (const int preference : {0, 1, 2, 4})
      for (const bool given : {true, false}) {
        SCOPED_TRACE(testing::Message() << (bounded ? "143" : "144") << ", preference " << preference
                                        << (given ? ", given" : ", traced"));
        const auto model = make_handle<Model>();
        Item* face = add_sheet(*model, "plane");
        if (!given)
          for (Item* loop : face->children)
            for (Item* coedge : loop->children) coedge->pcurve.reset();
        const Model::Written written = model->write({{"TranslateSheetsAsBoundedSurface", bounded},
                                                     {"TrimCurveWritePreference", preference},
                                                     {"2DCurvePreference", 1},
                                                     {"TranslatePlaneAsSweep", false}});
        ASSERT_EQ(written.result, KORIResult::Ok);
        const File file(written.text);
        ASSERT_EQ(file.of_type(108).size(), 1u);
        if (bounded) {
          ASSERT_EQ(file.of_type(141).size(), 1u);
          EXPECT_EQ(numbers_of(*file.of_type(141).front())[7], 0);  // 141, TYPE, PREF, SPTR, N, CRVPT, SENSE, K
        } else {
          ASSERT_EQ(file.of_type(142).size(), 1u);
          EXPECT_EQ(numbers_of(*file.of_type(142).front())[3], 0);  // 142, CRTN, SPTR, BPTR
        }

        const ReaderDocument again(written.text);
        const IGES_DocumentTag::Bodies bodies = built_bodies(*again);
        ASSERT_EQ(bodies.size(), 1u);
        ASSERT_EQ(bodies[0]->getNumberOfTrimFaces(), 1);
        const IGES_FaceTagHandle read = bodies[0]->getTrimFaceAt(0);
        ASSERT_EQ(read->getNumberOfLoops(), 1);
        expect_sound(*read->getLoopAt(0));
      }
}

// A cone or cylinder on an elliptical base and an ellipsoid are written as what they are, in every form of face: the
// cylinder as its base swept, the others as their exact nets. Read back, the face lies on the source's surface, its
// corners where the source has them.
TEST_F(SheetWriting, WritesFacesOnEllipticalSurfacesExactly) {
  struct Mode {
    const char* name;
    Model::Options options;
    int face_type;
  };
  // The options stay from one translation to the next: each mode sets all that any sets.
  const Mode modes[] = {
      {"trimmed", {}, 144},
      {"bounded", {{"TranslateSheetsAsBoundedSurface", true}}, 143},
      {"both spaces", {{"TrimCurveWritePreference", 1}, {"2DCurvePreference", 1}}, 144},
      {"splines", {{"ConvertAnalyticalSurfacesAndCurvesToSpline", true}, {"TrimCurveWritePreference", 2}}, 144},
  };
  const Model::Options defaults = {{"TranslateSheetsAsBoundedSurface", false},
                                   {"TrimCurveWritePreference", 3},
                                   {"2DCurvePreference", 0},
                                   {"ConvertAnalyticalSurfacesAndCurvesToSpline", false}};
  const std::pair<const char*, int> kinds[] = {
      {"elliptical cylinder", 122}, {"elliptical cone", 128}, {"ellipsoid", 128}};
  for (const Mode& mode : modes)
    for (const auto& [kind, surface_type] : kinds) {
      SCOPED_TRACE(testing::Message() << kind << ", " << mode.name);
      const auto model = make_handle<Model>();
      add_sheet(*model, kind);
      Model::Options options = defaults;
      options.insert(options.end(), mode.options.begin(), mode.options.end());
      const Model::Written written = model->write(options);
      ASSERT_EQ(written.result, KORIResult::Ok);
      const File file(written.text);
      ASSERT_EQ(file.of_type(mode.face_type).size(), 1u);
      // 144, PTS or 143, TYPE, SPTR
      const int surface = int(numbers_of(*file.of_type(mode.face_type).front())[mode.face_type == 144 ? 1 : 2]);
      EXPECT_EQ(file.at.at(surface)->type, surface_type);

      const ReaderDocument again(written.text);
      const IGES_DocumentTag::Bodies bodies = built_bodies(*again);
      ASSERT_EQ(bodies.size(), 1u);
      ASSERT_EQ(bodies[0]->getNumberOfTrimFaces(), 1);
      const Gk_BaseSurface3Handle read = bodies[0]->getTrimFaceAt(0)->getSurface()->getGkSurface();
      const Patch& source = patch(kind);
      for (const double s : {0.0, 0.3, 1.0})
        for (const double t : {0.0, 0.6, 1.0}) {
          const KORMPoint3D point = source.surface->eval({source.box.u().at(s), source.box.v().at(t)});
          EXPECT_LT(read->eval(read->invert(point)).DistanceTo(point), 1e-9) << s << ", " << t;
        }
    }
}

// The side of an extruded arc that crosses the seam of the surface written under it leaves the surface's parameters on
// one side and comes back on the other: no trace within them joins up, so that face keeps its model-space curves
// alone, and every loop that has curves in parameter space runs on without a jump.
TEST_F(SheetWriting, TracesNoLoopThatWouldJumpAcrossASeam) {
  const auto model = make_handle<Model>();
  const Path d_shape = {arc({0, 0, 0}, 10, -korm::half_pi, korm::half_pi), line({0, 10, 0}, {0, -10, 0})};
  extrude(*model, model->add(KORMBRepExporter::KORMBRepTypeShell, model->add_body()), {d_shape}, 6);
  const Model::Written written = model->write({{"TrimCurveWritePreference", 1}, {"2DCurvePreference", 1}});
  ASSERT_EQ(written.result, KORIResult::Ok);
  const File file(written.text);
  int with_parameters = 0;
  for (const int composite : parameter_composites(file)) {
    if (composite == 0) continue;
    ++with_parameters;
    const std::vector<KORMPoint2D> ends = ends_of_members(file, composite);
    for (std::size_t i = 1; i < ends.size(); i += 2) {
      EXPECT_LT(ends[i].DistanceTo(ends[(i + 1) % ends.size()]), 1e-6) << "composite " << composite << ", end " << i;
    }
  }
  EXPECT_GE(with_parameters, 3);  // the line's side, and the top and bottom
}

// A bounded surface uses model-space curves alone, so it gets them whatever the preference.
TEST_F(SheetWriting, GivesABoundedSurfaceItsModelSpaceCurvesWhateverThePreference) {
  for (const int option : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE(option);
    const auto model = make_handle<Model>();
    add_sheet(*model, "cylinder");
    const Model::Written written =
        model->write({{"TrimCurveWritePreference", option}, {"TranslateSheetsAsBoundedSurface", true}});
    ASSERT_EQ(written.result, KORIResult::Ok);
    const File file(written.text);
    ASSERT_EQ(file.of_type(143).size(), 1u);
    ASSERT_EQ(file.of_type(141).size(), 1u);
    const std::vector<double> boundary = numbers_of(*file.of_type(141).front());  // 141, TYPE, PREF, SPTR, N, CRVPT
    EXPECT_EQ(boundary[4], 1);
    EXPECT_EQ(numbers_of(*file.at.at(int(boundary[5])))[1], 4);
  }
}

// A bounded surface and each of its boundaries say by their type whether the boundaries carry curves in parameter
// space, which a receiver reads only then; a plane 108 has no parameters, so a boundary on one carries none.
TEST_F(SheetWriting, SaysInTheTypeOfABoundedSurfaceWhetherItsBoundariesCarryCurvesInParameterSpace) {
  const struct {
    const char* patch;
    bool planes_as_sweeps;
    int everywhere;
    int surface;  // the type written
    bool parameters;
  } cases[] = {
      {"plane", false, 1, 108, false},   {"plane", true, 1, 122, true},  {"cylinder", true, 1, 120, true},
      {"cylinder", true, 0, 120, false}, {"spline", true, 1, 128, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.patch << " as " << c.surface << ", 2D " << c.everywhere);
    const auto model = make_handle<Model>();
    add_sheet(*model, c.patch);
    const Model::Written written = model->write({{"TrimCurveWritePreference", 1},
                                                 {"2DCurvePreference", c.everywhere},
                                                 {"TranslatePlaneAsSweep", c.planes_as_sweeps},
                                                 {"TranslateSheetsAsBoundedSurface", true}});
    ASSERT_EQ(written.result, KORIResult::Ok);
    const File file(written.text);
    ASSERT_EQ(file.of_type(c.surface).size(), 1u);
    ASSERT_EQ(file.of_type(143).size(), 1u);
    ASSERT_EQ(file.of_type(141).size(), 1u);
    const std::vector<double> boundary =
        numbers_of(*file.of_type(141).front());  // 141, TYPE, PREF, SPTR, N, CRVPT, SENSE, K
    EXPECT_EQ(boundary[7], c.parameters ? 1 : 0);
    EXPECT_EQ(boundary[1], c.parameters ? 1 : 0);
    EXPECT_EQ(numbers_of(*file.of_type(143).front())[1], c.parameters ? 1 : 0);  // 143, TYPE
  }
}

// A JAMA receiver wants the curves of faces analytic. That holds for the faces alone: a wire written after them keeps
// the spline option, and so does the next translation.
TEST_F(SheetWriting, WritesTheFacesOfAJamaFileWithAnalyticCurvesAndLeavesTheSplineOptionAlone) {
  const auto model = make_handle<Model>();
  add_sheet(*model, "plane");
  Item* wire = model->add(KORMBRepExporter::KORMBRepTypeWire, model->add_body());
  const Stretch edge = line({0, 0, 0}, {10, 0, 0});
  model->add_edge(edge, model->add_vertex(edge.at(0)), model->add_vertex(edge.at(1)), wire);
  const Model::Written written = model->write({{"Flavor", 3}, {"ConvertAnalyticalCurvesToSpline", true}});
  ASSERT_EQ(written.result, KORIResult::Ok);
  const File file(written.text);
  ASSERT_EQ(file.of_type(142).size(), 1u);
  const int model_curves = int(numbers_of(*file.of_type(142).front())[4]);  // 142, CRTN, SPTR, BPTR, CPTR
  const std::vector<double> members = numbers_of(*file.at.at(model_curves));
  for (int i = 0; i < int(members[1]); ++i) EXPECT_EQ(file.at.at(int(members[2 + i]))->type, 110) << i;
  EXPECT_EQ(file.of_type(126).size(), 1u);  // the wire's

  EXPECT_TRUE(setting(IGES_OptionDoc::getOptWriteCurvesAsSplines));
  EXPECT_EQ(iges_options::iw_Curve_as_NURBs, 1);
}

// Closing segments bridge the p-curves' ends only where they part. A p-curve that reaches beyond its coedge is
// written over the coedge's stretch, so its control points are not its ends.
TEST_F(SheetWriting, ClosesAParameterLoopOnlyWhereTheEndsOfItsCurvesPart) {
  for (const bool extended : {false, true}) {
    SCOPED_TRACE(extended);
    const auto model = make_handle<Model>();
    Item* face = add_sheet(*model, "cylinder");
    if (extended)
      for (Item* coedge : face->children.front()->children) {
        const Gk_Domain domain = coedge->domain;
        const double reach = domain.length();
        const KORMPoint2D from = coedge->pcurve->eval(domain.low()), to = coedge->pcurve->eval(domain.high());
        const Gk_Partition knots(1, {domain.low() - reach, domain.high() + reach}, false);
        const KORMPolygonWeight2D ends = {{from - (to - from), 1, true}, {to + (to - from), 1, true}};
        coedge->pcurve = make_handle<KORMBSCurve2D>(KORMBSplineDef2D(knots, ends, false));
      }
    const Model::Written written =
        model->write({{"TrimCurveWritePreference", 1}, {"2DCurvePreference", 1}, {"CloseParametricLoop", true}});
    ASSERT_EQ(written.result, KORIResult::Ok);
    const File file(written.text);
    ASSERT_EQ(file.of_type(142).size(), 1u);
    const int parameter = int(numbers_of(*file.of_type(142).front())[3]);
    ASSERT_NE(parameter, 0);
    EXPECT_EQ(numbers_of(*file.at.at(parameter))[1], 4);
  }
}

// With layers transferred, the surface under a face takes the face's layer, with or without the other attributes.
TEST_F(SheetWriting, GivesTheSurfaceOfAFaceTheFacesLayer) {
  for (const bool solid : {false, true})
    for (const bool attributes : {false, true}) {
      SCOPED_TRACE(testing::Message() << (solid ? "solid" : "sheet") << (attributes ? " with attributes" : ""));
      const auto model = make_handle<Model>();
      Item* face = nullptr;
      if (solid) {
        Item* shell = model->add_lump(model->add_body());
        extrude(*model, shell, {square({0, 0, 0}, 10)}, 10);
        face = shell->children.front();
      } else {
        face = add_sheet(*model, "plane");
      }
      model->bodies().front()->layer = 7;
      face->layer = 5;
      const Model::Written written = model->write(
          {{"TranslateSolidBodies", solid}, {"TranslateAttributes", attributes}, {"TranslateLayersAndFilters", true}});
      ASSERT_EQ(written.result, KORIResult::Ok);
      const File file(written.text);
      const std::vector<const WrittenEntity*> faces = file.of_type(solid ? 510 : 144);
      ASSERT_FALSE(faces.empty());
      // The first face written is the first of the source.
      const WrittenEntity* surface = file.at.at(int(numbers_of(*faces.front())[1]));
      EXPECT_EQ(surface->level, 5) << surface->record;
    }
}

// A wire becomes one polyline only when each of its straight edges starts where the one before ends.
TEST_F(SheetWriting, WritesAWireAsAPolylineOnlyWhereItsEdgesJoin) {
  const KORMPoint3D a(0, 0, 0), b(10, 0, 0), c(10, 5, 0), d(0, 5, 0);
  struct Case {
    const char* name;
    std::vector<Stretch> edges;
    bool polyline;
  };
  const std::vector<Case> cases = {
      {"joined", {line(a, b), line(b, c), line(c, d)}, true},
      {"joined within the tolerance", {line(a, b), line(b + KORMPoint3D(0, 4e-7, 0), c)}, true},
      {"a gap", {line(a, b), line(b + KORMPoint3D(0, 1e-4, 0), c)}, false},
      {"out of order", {line(b, c), line(a, b)}, false},
      {"the second reversed", {line(a, b), line(c, b)}, false},
      {"with an arc", {line(a, b), arc({10, 2.5, 0}, 2.5, -korm::half_pi, korm::half_pi)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto model = make_handle<Model>();
    Item* wire = model->add(KORMBRepExporter::KORMBRepTypeWire, model->add_body());
    for (const Stretch& edge : c.edges)
      model->add_edge(edge, model->add_vertex(edge.at(0)), model->add_vertex(edge.at(1)), wire);
    const Model::Written written = model->write({{"TranslateWireAsCopious", true}});
    ASSERT_EQ(written.result, KORIResult::Ok);
    const File file(written.text);
    const std::vector<const WrittenEntity*> polylines = file.of_type(106);
    ASSERT_EQ(polylines.size(), c.polyline ? 1u : 0u);
    if (!c.polyline) {
      EXPECT_EQ(file.of_type(102).size(), 1u);
      continue;
    }
    // 106, IP, N, then the points: each edge's start, and the last one's end.
    const std::vector<double> numbers = numbers_of(*polylines.front());
    EXPECT_EQ(polylines.front()->form, 12);
    ASSERT_EQ(numbers[2], c.edges.size() + 1);
    for (std::size_t i = 0; i <= c.edges.size(); ++i) {
      const KORMPoint3D expected = i < c.edges.size() ? c.edges[i].at(0) : c.edges.back().at(1);
      EXPECT_TRUE(KORMPoint3D(numbers[3 + 3 * i], numbers[4 + 3 * i], numbers[5 + 3 * i]).IsWithinTolerance(expected))
          << i;
    }
  }
}

// A wire becomes one polyline, one composite of its edges' curves, or the curve of its only edge; an edge without a
// curve is said so. The summary counts a polyline once per edge and any other wire once, less those lost whole.
TEST_F(SheetWriting, WritesAWireInTheFormThatItsEdgesAllow) {
  const KORMPoint3D a(0, 0, 0), b(10, 0, 0), c(10, 5, 0), d(0, 5, 0);
  struct Case {
    const char* name;
    std::vector<Stretch> edges;
    int lost;  // the edge without a curve, or -1
    bool copious;
    std::map<int, int> census;  // of 106, 102 and 110
    int counted;
    const char* message;
  };
  const std::vector<Stretch> three = {line(a, b), line(b, c), line(c, d)};
  const std::vector<Case> cases = {
      {"a polyline", three, -1, true, {{106, 1}, {102, 0}, {110, 0}}, 3, nullptr},
      {"a composite", three, -1, false, {{106, 0}, {102, 1}, {110, 3}}, 1, nullptr},
      {"one edge", {line(a, b)}, -1, false, {{106, 0}, {102, 0}, {110, 1}}, 1, nullptr},
      {"a composite that lost an edge", three, 1, false, {{106, 0}, {102, 1}, {110, 2}}, 1, "Edge creation failed"},
      {"one edge without a curve", {line(a, b)}, 0, false, {{106, 0}, {102, 0}, {110, 0}}, 0, "Wire create failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto model = make_handle<Model>();
    Item* wire = model->add(KORMBRepExporter::KORMBRepTypeWire, model->add_body());
    for (std::size_t i = 0; i < c.edges.size(); ++i) {
      Item* edge =
          model->add_edge(c.edges[i], model->add_vertex(c.edges[i].at(0)), model->add_vertex(c.edges[i].at(1)), wire);
      if (static_cast<int>(i) == c.lost) edge->curve.reset();
    }
    const int counted_before = iges_options::iw_ccurve;
    CapturedLog log;
    const Model::Written written = model->write({{"TranslateWireAsCopious", c.copious}});
    const File file(written.text);
    for (const auto& [type, count] : c.census) EXPECT_EQ(file.of_type(type).size(), std::size_t(count)) << type;
    EXPECT_EQ(iges_options::iw_ccurve - counted_before, c.counted);
    // Without a message expected, none of either.
    for (const char* message : {"Edge creation failed", "Wire create failed"})
      EXPECT_EQ(log.text.find(message) != std::string::npos, c.message && std::string(c.message) == message)
          << log.text;
  }
}

// The edges of all of a body's wires make one wire, in order; a wire without edges adds nothing.
TEST_F(SheetWriting, JoinsTheWiresOfABodyIntoOne) {
  const auto model = make_handle<Model>();
  Item* body = model->add_body();
  const std::vector<std::vector<Stretch>> wires = {{line({0, 0, 0}, {1, 0, 0}), line({1, 0, 0}, {1, 1, 0})},
                                                   {line({5, 0, 0}, {6, 0, 0}), line({6, 0, 0}, {6, 1, 0})},
                                                   {}};
  for (const std::vector<Stretch>& edges : wires) {
    Item* wire = model->add(KORMBRepExporter::KORMBRepTypeWire, body);
    for (const Stretch& edge : edges)
      model->add_edge(edge, model->add_vertex(edge.at(0)), model->add_vertex(edge.at(1)), wire);
  }
  const Model::Written written = model->write();
  ASSERT_EQ(written.result, KORIResult::Ok);
  const File file(written.text);
  const std::vector<const WrittenEntity*> chains = file.of_type(102);
  ASSERT_EQ(chains.size(), 1u);
  // 102, N, then the members in order: the first wire's edges, then the second's.
  const std::vector<double> chain = numbers_of(*chains.front());
  ASSERT_EQ(chain[1], 4);
  for (int i = 0; i < 4; ++i) {
    const std::vector<double> member = numbers_of(*file.at.at(int(chain[2 + i])));
    EXPECT_EQ(member[1], wires[i / 2][i % 2].at(0).x) << i;
  }
}

// The free vertices are asked of the body, which answers those of all its acorns: each is written once.
TEST_F(SheetWriting, WritesThePointsOfEachAcornOnce) {
  const auto model = make_handle<Model>();
  Item* body = model->add_body();
  const std::vector<std::vector<KORMPoint3D>> acorns = {{{1, 0, 0}}, {{2, 0, 0}, {3, 0, 0}}, {{4, 0, 0}}};
  for (const std::vector<KORMPoint3D>& points : acorns) {
    Item* acorn = model->add(KORMBRepExporter::KORMBRepTypeAcorn, body);
    for (const KORMPoint3D& point : points) model->add_vertex(point, acorn);
  }
  const Model::Written written = model->write({{"TranslateFreePoints", true}});
  ASSERT_EQ(written.result, KORIResult::Ok);
  std::vector<double> xs;
  const File file(written.text);  // outlives the loop, which holds pointers into it
  for (const WrittenEntity* point : file.of_type(116)) xs.push_back(numbers_of(*point)[1]);
  EXPECT_THAT(xs, testing::UnorderedElementsAre(1, 2, 3, 4));
  EXPECT_EQ(iges_options::iw_cpt, 4);

  // Switched off, free points are not written, and a body of nothing else yields nothing.
  const Model::Written without = model->write({{"TranslateFreePoints", false}});
  EXPECT_TRUE(File(without.text).of_type(116).empty());
  EXPECT_EQ(iges_options::iw_cpt, 4);
}

// A free surface of revolution that a file turns from -1 to 0 rad, about z, of a polyline that closes by its first
// point again, in each of the forms of a polyline. Its face is written on a whole turn, and the curves of its loop in
// parameter space, asked for, run end to end round the stretch of the turn that it covers, within the written
// surface's bounds.
TEST_F(SheetWriting, WritesTheLoopOfASurfaceOfRevolutionThatAFileTurnsFromBelowZeroWithinItsBounds) {
  const std::pair<int, std::string> polylines[] = {
      {11, "106,1,5,0,2,0,3,0,3,1,2,1,2,0"},  // in the plane z = 0, about y
      {12, "106,2,5,2,0,0,3,0,0,3,0,1,2,0,1,2,0,0"},
      {63, "106,1,5,0,2,0,3,0,3,1,2,1,2,0"},
  };
  for (const auto& [form, record] : polylines) {
    SCOPED_TRACE(form);
    IgesFile source;
    const double axis =
        source.add(110, {0, 0, 0, 0, form == 12 ? 0.0 : 1.0, form == 12 ? 1.0 : 0.0}, {.status = dependent});
    const double generatrix = source.add(record, {.form = form, .status = dependent});
    source.add(120, {axis, generatrix, -1, 0});
    KORMOptions options;
    options.AddOption("2DCurvePreference", 1);
    options.AddOption("TrimCurveWritePreference", 1);
    const Translated written = translate(*ReaderDocument(source), options);
    ASSERT_EQ(written.result, KORIResult::Ok);
    const File file(written.text);
    const std::vector<int> composites = parameter_composites(file);
    ASSERT_EQ(composites.size(), 1u);
    ASSERT_NE(composites.front(), 0);

    // The control points of the members in turn: the corners of the loop, where the members are lines.
    std::vector<KORMPoint2D> corners;
    const std::vector<double> members = numbers_of(*file.at.at(composites.front()));
    for (int i = 0; i < int(members[1]); ++i) {
      const std::vector<double> spline = numbers_of(*file.at.at(int(members[2 + i])));  // 126, K, M, PROP1 to 4, ...
      const int last = int(spline[1]), points = 7 + last + int(spline[2]) + 2 + last + 1;
      for (int k = 0; k <= last; ++k) corners.emplace_back(spline[points + 3 * k], spline[points + 3 * k + 1]);
    }
    double area = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const KORMPoint2D &p = corners[i], &q = corners[(i + 1) % corners.size()];
      area += (p.x * q.y - q.x * p.y) / 2;
      EXPECT_TRUE(p.x >= -1e-9 && p.x <= 4 + 1e-9 && p.y >= -1e-9 && p.y <= korm::two_pi + 1e-9)
          << "(" << p.x << ", " << p.y << ")";
    }
    EXPECT_NEAR(std::abs(area), 4, 1e-6) << "the stretch of 4 along the generatrix by 1 rad";
  }
}

// A free plane as large as the reader is asked to make it comes back from a translation as a face, though its sides
// and the sweep under it reach further than a 110 may, in the source's unit or only in a smaller one that is written.
TEST_F(SheetWriting, WritesAFaceThatReachesFurtherThanALineMaySoThatItIsReadAgain) {
  IgesFile plane;
  plane.add("108,0,0,1,0,0,0,0,0,0");
  for (const auto& [size, unit] : {std::pair(1e3, "MM"), std::pair(1e10, "MM"), std::pair(1e6, "UIN")}) {
    IGES_OptionDoc::setIGESPlaneBound(size);
    KORMOptions options;
    options.AddOption("WriteUnit", unit);
    const Translated written = translate(*ReaderDocument(plane), options);
    ASSERT_EQ(written.result, KORIResult::Ok);
    const ReaderDocument again(written.text);
    const IGES_DocumentTag::Bodies bodies = built_bodies(*again);
    ASSERT_EQ(bodies.size(), 1u) << size << " " << unit;
    ASSERT_EQ(bodies[0]->getNumberOfTrimFaces(), 1);
    const IGES_FaceTagHandle face = bodies[0]->getTrimFaceAt(0);
    ASSERT_TRUE(face->isValidFace());
    ASSERT_EQ(face->getNumberOfLoops(), 1);
    EXPECT_EQ(face->getLoopAt(0)->getNumberOfCoedges(), 4);
  }
}

// A sliver of a face, 0.02 by 0.002: its short side is shorter than the gap that the reader closes, so the reader takes
// it for a point of the surface and the host gives that edge the image of its curve in parameter space, a spline of
// many control points. Read again, that spline is the side that it was, in every form and space that a face is
// written in, and the file is written again as it was.
TEST_F(SheetWriting, WritesASliverFaceAgainAsItWasWrittenFromItsOwnFile) {
  IgesFile sliver;
  const Entry part{.status = dependent}, in_parameters{.status = parametric};
  const int surface = sliver.add(
      "128,1,1,1,1,0,0,1,0,0,0,0,0.02,0.02,0,0,0.002,0.002,1,1,1,1,"
      "0,0,0,0.02,0,0,0,0.002,0,0.02,0.002,0,0,0.02,0,0.002",
      part);
  // S(u, v) = (u, v, 0), so that both spaces share the corners.
  const auto triangle = [&](const Entry& entry) {
    const double a[] = {0, 0}, b[] = {0.02, 0}, c[] = {0, 0.002};
    std::vector<double> members{3};
    for (const auto& [p, q] : {std::pair(a, b), {b, c}, {c, a}})
      members.push_back(sliver.add(110, {p[0], p[1], 0, q[0], q[1], 0}, entry));
    return sliver.add(102, members, entry);
  };
  const double pcurves = triangle(in_parameters), curves = triangle(part);
  const double boundary = sliver.add(142, {0, double(surface), pcurves, curves, 3}, part);
  sliver.add(144, {double(surface), 1, 0, boundary});
  struct Mode {
    const char* name;
    NamedOptions options;
  };
  const std::vector<Mode> modes{
      {"faces", {}},
      {"faces in both spaces", {{"TrimCurveWritePreference", 1}, {"2DCurvePreference", 1}}},
      {"bounded faces", {{"TranslateSheetsAsBoundedSurface", true}}},
      {"bounded faces in both spaces",
       {{"TranslateSheetsAsBoundedSurface", true}, {"TrimCurveWritePreference", 1}, {"2DCurvePreference", 1}}},
  };
  const auto records = [](const Translated& written) {
    std::vector<std::string> all;
    for (const WrittenEntity& entity : parse_entities(written.text)) all.push_back(entity.record);
    return all;
  };
  for (const Mode& mode : modes) {
    SCOPED_TRACE(mode.name);
    const KORMOptions options = options_of(mode.options);
    const Translated once = translate(*ReaderDocument(sliver), options);
    ASSERT_EQ(once.result, KORIResult::Ok);
    const std::vector<WrittenEntity> splines = once.entities(126);
    EXPECT_EQ(std::count_if(splines.begin(), splines.end(), [](const auto& e) { return numbers_of(e)[1] > 1; }), 1);
    const Translated twice = translate(*ReaderDocument(once.text), options);
    ASSERT_EQ(twice.result, KORIResult::Ok);
    EXPECT_EQ(records(twice), records(once));
  }
}

// 60 m is further than a 110 may reach, and than a 124 may place an arc, in microinches: the line and the circle
// come back whole and in place from a file written in that unit.
TEST_F(SheetWriting, WritesCurvesThatAWriteUnitCarriesFurtherThanALineMaySoThatTheyAreReadInPlace) {
  IgesFile curves;
  curves.add("110,0,0,0,60000,0,0");
  const int centre = curves.add_translation(60000, 0, 0);
  curves.add("100,0,0,0,10,0,10,0", {.xform = centre});
  KORMOptions options;
  options.AddOption("WriteUnit", "UIN");
  const Translated written = translate(*ReaderDocument(curves), options);
  ASSERT_EQ(written.result, KORIResult::Ok);
  const ReaderDocument again(written.text);
  const IGES_DocumentTag::Bodies bodies = built_bodies(*again);
  ASSERT_EQ(bodies.size(), 2u);
  constexpr double microinches_per_millimetre = 1 / 2.54e-5;
  const KORMPoint3D low(0, -10, 0), high(60010, 10, 0);
  KORMBox3D box;
  for (const IGES_BodyTagHandle& body : bodies) {
    EXPECT_EQ(body->getNumberOfWireEdges(), 1);
    KORMBox3D body_box;
    ASSERT_EQ(body->GetBoundingBox(body_box), KORIResult::Ok);
    box.add(body_box);
  }
  EXPECT_TRUE(is_near(box.low(), low * microinches_per_millimetre, microinches_per_millimetre)) << box.low().x;
  EXPECT_TRUE(is_near(box.high(), high * microinches_per_millimetre, microinches_per_millimetre)) << box.high().x;
}

// The side of a loop on the equator of a sphere or torus about z whose tube runs at `radius` from the axis: above
// the equator where the face lies above it.
double side_of(const IGES_LoopTag& loop, double radius) {
  double side = 0;
  for (const IGES_CoedgeTagHandle& coedge : loop.coedges()) {
    const IGES_EdgeTag& edge = *coedge->edge();
    const IGES_CurveTag& curve = *edge.curve();
    const Gk_Domain domain = curve.getDomain();
    const double t = (domain.low() + domain.high()) / 2, step = domain.length() * 1e-3;
    const KORMPoint3D at = curve.eval(t);
    const bool forward = edge.isForward() == coedge->isForward();
    const KORMPoint3D onwards = (curve.eval(t + step) - at) * (forward ? 1 : -1);
    const KORMPoint3D outward = at - KORMPoint3D(at.x, at.y, 0).Normalized() * radius;
    side += outward.x * onwards.y - outward.y * onwards.x;
  }
  return side;
}

// A mirror keeps the normal of a sphere or a torus outward and turns the boundaries of a face on it the other way
// round: the face stays on the side of its outer boundary that the file gives, the upper half here, with or without
// the mirror.
TEST_F(SheetWriting, KeepsAFaceOnAMirroredSphereOrTorusOnItsSideOfItsBoundaries) {
  struct Case {
    const char* name;
    std::string surface;
    std::vector<std::string> circles;
    double tube_radius;
  };
  for (const auto& [name, surface, circles, tube_radius] :
       std::vector<Case>{{"sphere", "196,1,5,3,5", {"100,0,0,0,5,0,5,0"}, 0},
                         {"torus", "198,1,3,10,2,5", {"100,0,0,0,12,0,12,0", "100,0,0,0,8,0,8,0"}, 10}})
    for (const bool mirrored : {false, true}) {
      SCOPED_TRACE(testing::Message() << name << (mirrored ? ", mirrored" : ""));
      IgesFile file;
      file.add("116,0,0,0", {.status = dependent});
      file.add("123,0,0,1", {.status = dependent});
      file.add("123,1,0,0", {.status = dependent});
      const int on = file.add(surface, {.form = 1, .status = dependent});
      std::string boundaries;
      for (const std::string& circle : circles) {
        const int curve = file.add(circle, {.status = dependent});
        boundaries +=
            "," + std::to_string(file.add("142,0," + std::to_string(on) + ",0," + std::to_string(curve) + ",2",
                                          {.status = dependent}));
      }
      const int mirror = mirrored ? file.add("124,-1,0,0,0,0,1,0,0,0,0,1,0", {.form = 1}) : 0;
      file.add("144," + std::to_string(on) + ",1," + std::to_string(circles.size() - 1) + boundaries,
               {.xform = mirror});
      const IGES_DocumentTag::Bodies bodies = built_bodies(*ReaderDocument(file));
      ASSERT_EQ(bodies.size(), 1u);
      ASSERT_EQ(bodies[0]->getNumberOfTrimFaces(), 1);
      const IGES_FaceTagHandle face = bodies[0]->getTrimFaceAt(0);
      ASSERT_EQ(face->getNumberOfLoops(), static_cast<int>(circles.size()));
      EXPECT_GT(side_of(*face->getLoopAt(0), tube_radius), 0);
    }
}

// The holder keeps a face in either form; asked for one, it gives the trimmed surface first unless told otherwise.
TEST_F(SheetWriting, HoldsAFaceInEitherForm) {
  const auto model = make_handle<Model>();
  const KORMIdentifier face(add_sheet(*model, "cylinder"), KORMBRepExporter::KORMBRepTypeFace);
  IGES_SheetBody holder;
  EXPECT_FALSE(holder.getEntity());
  ASSERT_TRUE(holder.writeFaceAsBoundedSurf143(&model->exporter(), face));
  EXPECT_EQ(holder.getEntity()->entity_id(), entity_type::bounded_surface);
  ASSERT_TRUE(holder.writeFaceAsTrimSurf144(&model->exporter(), face));
  EXPECT_EQ(holder.getEntity()->entity_id(), entity_type::trimmed_surface);
  EXPECT_EQ(holder.getEntityBoundedFirst()->entity_id(), entity_type::bounded_surface);
  EXPECT_FALSE(IGES_SheetBody().writeFaceAsTrimSurf144(nullptr, face));
}

// A face is written with the settings that its writer was given, whatever the options say by the time it writes:
// the writers of two translations may take turns, and neither takes the other's form or curves.
TEST_F(SheetWriting, WritesEachFaceWithTheSettingsOfItsOwnTranslation) {
  const auto model = make_handle<Model>();
  const KORMIdentifier face(add_sheet(*model, "cylinder"), KORMBRepExporter::KORMBRepTypeFace);
  WriteSettings analytic, splines;
  splines.sheet_type = IGES_OptionDoc::ExportSheetType::Bounded;
  splines.curves_as_splines = true;
  IGES_SheetBody first(analytic), second(splines);
  IGES_OptionDoc::setExportSheetType(IGES_OptionDoc::ExportSheetType::Bounded);
  IGES_OptionDoc::setOptWriteCurvesAsSplines(true);

  // The entity types of the outer boundary's curves in model space.
  const auto written_curves = [&](IGES_SheetBody& holder) {
    std::set<int> types;
    if (!holder.writeFaceAsTrimmedSurface(&model->exporter(), face)) return types;
    iges_compcur_102Handle boundary;
    if (const auto trimmed = handle_cast<iges_trimsurf_144>(holder.getEntity()))
      boundary = handle_cast<iges_compcur_102>(trimmed->get_outer_crv()->get_3D_curve());
    else if (const auto bounded = handle_cast<iges_bddsurf_143>(holder.getEntity()))
      boundary = handle_cast<iges_compcur_102>(bounded->get_boundary(0)->get_3D_curve(0));
    types.insert(holder.getEntity()->entity_id());
    for (const iges_curveHandle& curve : boundary->members()) types.insert(curve->entity_id());
    return types;
  };
  const std::set<int> trimmed_with_arcs = {entity_type::trimmed_surface, entity_type::circular_arc, entity_type::line},
                      bounded_with_splines = {entity_type::bounded_surface, entity_type::bspline_curve};
  EXPECT_EQ(written_curves(first), trimmed_with_arcs);
  EXPECT_EQ(written_curves(second), bounded_with_splines);
  IGES_OptionDoc::setOptWriteCurvesAsSplines(false);
  EXPECT_EQ(written_curves(first), trimmed_with_arcs);
  EXPECT_EQ(written_curves(second), bounded_with_splines);
}

// A trimmed or bounded face on a plane 108 with no hole becomes the plane, bounded by the face's model-space curve;
// any other stays. Its untrimmed surface is the one under it.
TEST_F(SheetWriting, MakesABoundedPlaneOfAPlanarFaceWithoutHoles) {
  IGES_OptionDoc::setOptWritePlaneAsSweep(false);
  const auto model = make_handle<Model>();
  const KORMIdentifier face(add_sheet(*model, "plane"), KORMBRepExporter::KORMBRepTypeFace);
  for (const bool trimmed : {true, false}) {
    IGES_SheetBody holder;
    ASSERT_TRUE(trimmed ? holder.writeFaceAsTrimSurf144(&model->exporter(), face)
                        : holder.writeFaceAsBoundedSurf143(&model->exporter(), face));
    const iges_entityHandle written = holder.getEntity();
    const iges_entityHandle surface = KORMIgesSheetCreator::getUntrimmedSurface(written);
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->entity_id(), entity_type::plane);
    const auto plane = handle_cast<iges_plane_108>(KORMIgesSheetCreator::convertToBoundedPlane(written));
    ASSERT_TRUE(plane) << trimmed;
    EXPECT_EQ(plane.get(), surface.get());
    EXPECT_EQ(plane->form(), 1);
    ASSERT_TRUE(plane->bounding_curve());
    EXPECT_EQ(plane->bounding_curve()->entity_id(), entity_type::composite_curve);
  }

  IGES_OptionDoc::setOptWritePlaneAsSweep(true);
  IGES_SheetBody swept;
  ASSERT_TRUE(swept.writeFaceAsTrimSurf144(&model->exporter(), face));
  EXPECT_EQ(KORMIgesSheetCreator::convertToBoundedPlane(swept.getEntity()).get(), swept.getEntity().get());
  EXPECT_FALSE(KORMIgesSheetCreator::getUntrimmedSurface(KORMIgesSheetCreator::getUntrimmedSurface(swept.getEntity())));
}

// Under the option, the faces of a holed block without holes become bounded planes, and the two with a hole stay.
TEST_F(SheetWriting, KeepsAPlanarFaceWithAHoleTrimmed) {
  const auto model = make_handle<Model>();
  const Path hole = polygon({{3, 3, 0}, {3, 7, 0}, {7, 7, 0}, {7, 3, 0}});  // clockwise
  extrude(*model, model->add_lump(model->add_body()), {square({0, 0, 0}, 10), hole}, 5);
  const Model::Written written =
      model->write({{"TranslatePlanarSheetsAsBoundedPlanes", true}, {"TranslatePlaneAsSweep", false}});
  ASSERT_EQ(written.result, KORIResult::Ok);
  const File file(written.text);
  EXPECT_EQ(file.of_type(144).size(), 2u);
  int bounded = 0;
  for (const WrittenEntity* plane : file.of_type(108)) bounded += plane->form == 1;
  EXPECT_EQ(bounded, 8);
}

// A face whose source gives no parameter box is bounded by a surface made large enough for its edges. A 144 needs the
// box for its parameter-space curves; a face without edges is refused, and says so.
TEST_F(SheetWriting, MakesTheSurfaceOfAFaceWithoutParametersFromItsEdges) {
  for (const char* name : {"plane", "cylinder", "cone", "sphere", "ring", "spun line", "spun arc", "spun spline",
                           "swept arc", "swept spline"}) {
    SCOPED_TRACE(name);
    const auto model = make_handle<Model>();
    Item* face = add_sheet(*model, name);
    face->range = Gk_Span();
    const KORMIdentifier id(face, KORMBRepExporter::KORMBRepTypeFace);
    EXPECT_FALSE(IGES_SheetBody().writeFaceAsTrimSurf144(&model->exporter(), id));
    IGES_SheetBody holder;
    ASSERT_TRUE(holder.writeFaceAsBoundedSurf143(&model->exporter(), id));
    const auto bounded = handle_cast<iges_bddsurf_143>(holder.getEntity());
    ASSERT_TRUE(bounded);
    const IGES_SurfaceTag surface(bounded->get_surface(), true);
    const Gk_Span& span = surface.getSpan();
    int corners = 0;
    for (const Item* loop : face->children)
      for (const Item* coedge : loop->children) {
        const KORMPoint3D corner = coedge->edge->start->point;
        ++corners;
        const KORMPoint2D uv = surface.invert(corner);
        EXPECT_LT(surface.eval(uv).DistanceTo(corner), 1e-6);
        // In the tag's own parameters, as the span is.
        EXPECT_TRUE(span.u().isContained(uv.x) && span.v().isContained(uv.y)) << uv.x << ", " << uv.y;
      }
    EXPECT_EQ(corners, 4);
  }

  const auto model = make_handle<Model>();
  Item* bare =
      model->add_face(model->add(KORMBRepExporter::KORMBRepTypeShell, model->add_body()), patch("plane").surface, true);
  CapturedLog log;
  EXPECT_FALSE(IGES_SheetBody().writeFaceAsBoundedSurf143(&model->exporter(),
                                                          KORMIdentifier(bare, KORMBRepExporter::KORMBRepTypeFace)));
  EXPECT_NE(log.text.find("Plane face with zero width rejected"), std::string::npos) << log.text;
}

}  // namespace
}  // namespace kriges::test
