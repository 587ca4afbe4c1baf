// A cone's half-angle as the file gives it: in degrees, or in radians for a file from AutoCAD.

#include <cmath>

#include "core/iges_def.h"
#include "core/option_doc.h"
#include "core/options.h"
#include "entities/surfaces/iges_conesurf_194.h"
#include "entities/surfaces/parameter_chart.h"
#include "geometry/surface_tag.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"

namespace kriges::test {
namespace {

using Flavor = IGES_OptionDoc::Flavor;

class ConeAngle : public StartedEngine {
 protected:
  // What `ask` answers of a cone about z of radius 2 whose file gives the half-angle 0.5.
  template <class Ask>
  static auto ask_cone(Ask ask) {
    IgesFile file;
    const int location = file.add("116,0,0,0");
    const int axis = file.add("123,0,0,1");
    const int cone = file.next_de();
    file.add("194," + std::to_string(location) + "," + std::to_string(axis) + ",2,0.5,0");
    ScannedFile with_cone(file);
    return ask(with_cone.read<iges_conesurf_194>(cone));
  }

  static double sine_read() {
    return ask_cone([](const iges_conesurf_194Handle& cone) { return IGES_SurfaceTag(cone).getCone().sine(); });
  }

  // The chart's apex, at its height along the axis, where the framework's cone has its own.
  static void expect_apex_agrees() {
    ask_cone([](const iges_conesurf_194Handle& cone) {
      const ParameterChart chart = chart_of(*cone);
      const KORMDynamicArray<Gk_SurfacePole> poles = IGES_SurfaceTag(cone).getCone().getPoles();
      ASSERT_EQ(chart.poles.size(), 1u);
      ASSERT_EQ(poles.size(), 1u);
      EXPECT_EQ(chart.poles[0].first, 1);
      EXPECT_NEAR(poles[0].point.DistanceTo(KORMPoint3D(0, 0, chart.poles[0].second)), 0, 1e-9);
    });
  }
};

// A translation applies the reader's options, then the writer's, and only then reads the file: the two flavours
// share one switch, yet the writer's must not change how the file is read.
TEST_F(ConeAngle, FollowsTheReadFlavourAsTheReaderSetIt) {
  struct Case {
    bool read_as_autocad;
    Flavor write;
    double sine;
  };
  for (const Case& c : {Case{false, Flavor::None, std::sin(0.5 * korm::pi / 180)},
                        Case{false, Flavor::AutoCAD, std::sin(0.5 * korm::pi / 180)},
                        Case{true, Flavor::None, std::sin(0.5)}, Case{true, Flavor::Quenholt, std::sin(0.5)}}) {
    IGES_OptionDoc::initialize();
    IGES_OptionDoc::setWriteFlavor(Flavor::None);
    if (c.read_as_autocad) IGES_OptionDoc::setReadFlavor(Flavor::AutoCAD);
    IGES_OptionDoc::keepReadFlavor();
    IGES_OptionDoc::setWriteFlavor(c.write);
    EXPECT_NEAR(sine_read(), c.sine, 1e-12) << c.read_as_autocad << " " << static_cast<int>(c.write);
    expect_apex_agrees();
  }
}

TEST_F(ConeAngle, IsInRadiansFromAutodeskAndSaysSoForEachConeAndIsConvertedOnlyOnce) {
  IGES_Def::sending_system_id = IGES_Def::Autodesk;
  {
    const CapturedLog log;
    const std::string line = "AutoCAD flavour used to interpret cone (#194) angles in radian. DE: 5\n";
    // Once when the tag is made, and once more when the cone is asked for again.
    EXPECT_NEAR(sine_read(), std::sin(0.5), 1e-12);
    EXPECT_EQ(log.text, line + line);
    expect_apex_agrees();
  }
  // The reader's own switch holds the angle in radians already.
  IGES_Def::sending_system_id = IGES_Def::UnknownSender;
  iges_options::ir_read_for_AutoCAD = 1;
  const CapturedLog log;
  EXPECT_NEAR(sine_read(), std::sin(0.5 * korm::pi / 180), 1e-12);
  EXPECT_EQ(log.text, "");
  expect_apex_agrees();
}

}  // namespace
}  // namespace kriges::test
