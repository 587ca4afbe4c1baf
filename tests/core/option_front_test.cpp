/*
 * Checks the option accessors that a host calls, which work over two stores: the registered
 * options and the static integer switches of the core. Setting an option through an accessor often
 * has to change a switch too, so the tests set on one side and look at the other. The started
 * engine registers the options and gives the defaults, and one test runs without it to see what
 * the accessors answer before that. Flavours come last in a chain of settings, as they overrule
 * what was set earlier. The remaining tests cover the printed listing, the export counts and the
 * progress of the read phase.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/engine.h"
#include "core/option_doc.h"
#include "core/options.h"
#include "korm/base/option_names.h"
#include "korm/base/options.h"
#include "korm/base/progress.h"
#include "tests/support/iges_fixture.h"
#include "tests/support/process_state.h"

namespace kriges::test {
namespace {

using testing::ElementsAre;
using Doc = IGES_OptionDoc;
using Core = iges_options;
using Mode = Doc::KRIg_OutputType;
using Flavor = Doc::Flavor;
using Registry = KORMInternalOptionManager;

// Meant for options that are registered, as the registry answers null for a name that it does not
// know.
bool flag(std::string_view name) { return KORMOptionUtils::GetBoolValue(Registry::GetOption(name)); }

// In the order solid, faces, wires. A valid mode that is turned on sets one of them to 1 and the
// others to 0.
std::vector<int> solid_switches() {
  return {Core::iw_Solid_as_Solid, Core::iw_Solid_as_Faces, Core::iw_Solid_as_Wires};
}

class OptionFront : public StartedEngine {};

TEST_F(OptionFront, TheEngineStartGivesTheDefaults) {
  // The variables start with values other than the expected ones, so an accessor that stores
  // nothing is noticed.
  bool on = false;
  Mode mode = Mode::Solids;
  EXPECT_TRUE(Doc::getImportSolidsForWrite(on, mode));
  EXPECT_EQ(mode, Mode::Faces);
  EXPECT_TRUE(Doc::getImportFacesForWrite());
  EXPECT_TRUE(Doc::getImportWiresForWrite());
  Flavor flavor = Flavor::JAMA;
  Doc::getWriteFlavor(flavor);
  EXPECT_EQ(flavor, Flavor::None);
  // The answer says that the option could be read, the argument carries its value: true and off at
  // the same time. For the solids above, the answer is the state itself.
  EXPECT_TRUE(Doc::getOptWriteAsSplines(on));
  EXPECT_FALSE(on);
  EXPECT_EQ(Doc::getWriteTolInMM(), 0.001);
  Doc::getLoopCorrection(on);
  EXPECT_TRUE(on);
  // Agrees with the mode read above: faces are on, the others off.
  EXPECT_EQ(solid_switches(), (std::vector{0, 1, 0}));
}

// As a host has them before it starts the engine: nothing is registered, and every switch reads as off.
TEST_F(FreshProcess, TheSwitchesOfOptionsNotYetRegisteredReadAsOffAndPrintAsZero) {
  bool on = true;
  Doc::getLoopCorrection(on);
  EXPECT_FALSE(on);
  // Set again, since the previous call has turned it off and would hide a getter that does
  // nothing.
  on = true;
  Doc::getFixCurveDegeneracy(on);
  EXPECT_FALSE(on);
  EXPECT_FALSE(Doc::getImportFacesForWrite());
  EXPECT_FALSE(Doc::getImportWiresForWrite());

  const TempFile file;
  Doc::PrintOptionsToFile(korm::OwnedStream(file.path().OpenFile("w")).get());
  // The line for solids is absent from the write part as long as its option is not registered,
  // while faces and wires appear with 0.
  EXPECT_THAT(file.text(), testing::EndsWith("IGES WRITE OPTIONS \n"
                                             "ImportFacesForWrite\t\t  - 0 \n"
                                             "ImportWiresForWrite\t\t  - 0 \n"));
}

TEST_F(OptionFront, EveryStartGivesTheDefaultsAgain) {
  Doc::setWriteFlavor(Flavor::AutoCAD);
  Doc::setWriteTolInMM(0.5);
  // Starts an engine that the fixture has already started, so the defaults must replace the values
  // set above and not merely fill gaps.
  IGES_System::Instance.startEngine();
  for (const char* option :
       {KORMOptionName::KRIges_AutoCADFlavor, KORMOptionName::KRIges_QuenholtFlavor, KORMOptionName::KRIges_JAMAFlavor})
    EXPECT_FALSE(flag(option)) << option;
  EXPECT_EQ(Doc::getWriteTolInMM(), 0.001);
  // Matches the additional start in this test.
  IGES_System::Instance.stopEngine();
}

TEST_F(OptionFront, TheJamaFlavourForcesWhatItsReceiversNeed) {
  // Wires are chosen first, so that the faces found below can only come from the flavour.
  Doc::setImportSolidsForWrite(true, Mode::Wires);
  Doc::setWriteFlavor(Flavor::JAMA);
  bool on = false;
  Mode mode = Mode::Solids;
  EXPECT_TRUE(Doc::getImportSolidsForWrite(on, mode));
  EXPECT_EQ(mode, Mode::Faces);
  EXPECT_EQ(solid_switches(), (std::vector{0, 1, 0}));
  Doc::eWriteTrimCurvePref trim{};
  Doc::eWrite2DCurvePref two_d{};
  Doc::getOptWriteTrimCurvePref(trim);
  Doc::getOptWrite2DCurvePref(two_d);
  // The flavour also forces preferences that were never set here: 2 for the trim curves, 0 for the
  // 2D curves, and splines for the surfaces.
  EXPECT_EQ(static_cast<int>(trim), 2);
  EXPECT_EQ(static_cast<int>(two_d), 0);
  EXPECT_TRUE(flag("/KRIges/Write/Splines"));
  EXPECT_EQ(Core::iw_Surf_as_NURBs, 1);
  EXPECT_EQ(std::vector({Core::iw_write_for_AutoCAD, Core::iw_write_for_Quenholt, Core::iw_write_for_JAMA}),
            (std::vector{0, 0, 1}));
  Flavor flavor{};
  Doc::getWriteFlavor(flavor);
  EXPECT_EQ(flavor, Flavor::JAMA);

  // Choosing another flavour replaces JAMA, as the getter reports a single one.
  Doc::setWriteFlavor(Flavor::Quenholt);
  Doc::getWriteFlavor(flavor);
  EXPECT_EQ(flavor, Flavor::Quenholt);
  // The static handles must point to the registered options themselves, or a change made through
  // one would be missed by a reader of the other.
  EXPECT_EQ(Doc::QuenholtFlavor, Registry::GetOption(KORMOptionName::KRIges_QuenholtFlavor));
  EXPECT_EQ(Doc::AutoCADFlavor, Registry::GetOption(KORMOptionName::KRIges_AutoCADFlavor));
}

TEST_F(OptionFront, TheReadFlavourKnowsOnlyAutoCadAndLeavesTheSwitches) {
  Flavor flavor{};
  // Quenholt is accepted by the setter but read back as None.
  Doc::setReadFlavor(Flavor::Quenholt);
  Doc::getReadFlavor(flavor);
  EXPECT_EQ(flavor, Flavor::None);
  Doc::setReadFlavor(Flavor::AutoCAD);
  Doc::getReadFlavor(flavor);
  EXPECT_EQ(flavor, Flavor::AutoCAD);
  // Reading and writing have separate flavours, so the switch of the writer is still off.
  EXPECT_EQ(Core::iw_write_for_AutoCAD, 0);
}

TEST_F(OptionFront, ASolidModeThatIsOffOrUnknownLeavesTheSwitches) {
  // The accessors never store a 7, so finding it afterwards proves that the switches were left
  // alone.
  Core::iw_Solid_as_Solid = Core::iw_Solid_as_Faces = Core::iw_Solid_as_Wires = 7;
  Doc::setImportSolidsForWrite(false, Mode::Solids);
  bool on = true;
  Mode mode = Mode::Wires;
  EXPECT_FALSE(Doc::getImportSolidsForWrite(on, mode));
  EXPECT_FALSE(on);
  EXPECT_EQ(solid_switches(), (std::vector{7, 7, 7}));
  // A mode outside the known ones turns the setting off, although the flag passed is true.
  Doc::setImportSolidsForWrite(true, Mode(7));
  EXPECT_FALSE(Doc::getImportSolidsForWrite(on, mode));
  Doc::setImportSolidsForWrite(true, Mode::Solids);
  EXPECT_TRUE(Doc::getImportSolidsForWrite(on, mode));
  EXPECT_EQ(mode, Mode::Solids);
  EXPECT_EQ(solid_switches(), (std::vector{1, 0, 0}));
}

TEST_F(OptionFront, TheSettingsUnderAPrefixTouchOnlyOptionsThatExistAndAnswerAsTheyAlwaysDo) {
  // Two options are all that this prefix has, so what the setters do with missing ones can be
  // seen.
  Registry::AddOption("/Host/Import/Mode/Solid/Trim", true);
  Registry::AddOption("/Host/Import/Mode/Solid/Wire", true);
  // The answer is no sign of success: this call answers false, while the wires call below answers
  // true for a prefix without options. After this and the next call the Wire option, registered as
  // on, is off.
  EXPECT_FALSE(Doc::setExportSolids("Host", true, Mode::Wires));
  EXPECT_TRUE(Doc::setExportFaces("Host", true));
  EXPECT_FALSE(flag("/Host/Import/Mode/Solid/Wire"));
  // The missing option has not been created by the setters.
  EXPECT_EQ(Registry::GetOption("/Host/Import/Mode/Solid/Tplgy"), nullptr);
  EXPECT_TRUE(Doc::setExportWires("Nobody", true));
  EXPECT_FALSE(Doc::setExportSewBodies("Host", true));

  bool on = false;
  // Here the answer does depend on the option: false while Repair is missing, true once it has
  // been added.
  EXPECT_FALSE(Doc::setExportHealBodies("Host", true));
  Registry::AddOption("/Host/Import/Repair", false);
  EXPECT_TRUE(Doc::setExportHealBodies("Host", true));
  EXPECT_TRUE(Doc::getExportHealBodies("Host", on));
  EXPECT_TRUE(on);
}

TEST_F(OptionFront, SwitchesReadAsOnOnlyForOneWhileThePrintShowsThePointsSwitchAsItIs) {
  // A 2 is neither of the values that the accessors store. The solids getter treats it as off, and
  // the listing prints 0 for solids but the bare 2 for points.
  Core::ir_read_MSBO = Core::ir_read_FreePoint = 2;
  EXPECT_FALSE(Doc::getReadSolidsFromFile());
  const TempFile file;
  Doc::PrintOptionsToFile(korm::OwnedStream(file.path().OpenFile("w")).get());
  // A null stream is accepted and adds nothing to the text checked below.
  Doc::PrintOptionsToFile(nullptr);
  EXPECT_EQ(file.text(),
            " IGES READ OPTIONS \n"
            "ReadSolidsAsFacesFromFile     - 0 \n"
            "ReadFacesFromFile             - 1 \n"
            "ReadUntrimmedSurfacesFromFile - 1 \n"
            "ReadCurvesFromFile            - 1 \n"
            "ReadPointsFromFile            - 2 \n"
            "IGES WRITE OPTIONS \n"
            "ImportSolidsForWrite         - 1, import SolidAsFaces \n"
            "ImportFacesForWrite\t\t  - 1 \n"
            "ImportWiresForWrite\t\t  - 1 \n");
}

TEST_F(OptionFront, SheetTypeTemporaryFolderAndUnitKeepTheirSwitchesInStep) {
  // A sheet type of 5 is unknown and selects 143, and the switch for 144 goes off with it.
  Doc::setExportSheetType(Doc::ExportSheetType(5));
  EXPECT_EQ(std::pair(Core::iw_Sheet_as_144, Core::iw_Sheet_as_143), std::pair(0, 1));
  // A marker that is never dereferenced. It shows that the getter really stores null when no
  // folder is set.
  char* path = reinterpret_cast<char*>(1);
  Doc::getTempDirectory(path);
  EXPECT_EQ(path, nullptr);
  // An empty folder name counts as none and is read back as null.
  Doc::setTempDirectory("");
  Doc::getTempDirectory(path);
  EXPECT_EQ(path, nullptr);

  // Setting a unit also turns on the option that says a new unit is wanted. The name comes back in
  // capitals.
  EXPECT_TRUE(Doc::setIGESUnitForWrite("inch"));
  EXPECT_TRUE(flag(KORMOptionName::KRIges_WritePhase_SetNewUnit));
  char* unit = nullptr;
  EXPECT_TRUE(Doc::getIGESUnitForWrite(unit));
  EXPECT_STREQ(unit, "INCH");
  // The getter hands out an array that belongs to the caller.
  delete[] unit;
}

TEST_F(OptionFront, TheProcessorsPreferTheSwitchText) {
  Doc::setWriteProcessor("QOMS 7");
  EXPECT_EQ(Doc::getWriteProcessor(), KORMString("QOMS 7"));
  // With the switch text emptied, the name must come from the option, which therefore holds it
  // independently.
  Core::set_iw_processor("");
  EXPECT_EQ(Doc::getWriteProcessor(), KORMString("QOMS 7"));  // from the option
  // The read processor has its own setting, so the name set for writing does not show up in it.
  EXPECT_EQ(Doc::getReadProcessor(), KORMString(""));
}

// The option names that the framework owns name the options that the translator reaches by its own texts.
TEST_F(OptionFront, TheFrameworksNamesAreTheTextsThatTheTranslatorUses) {
  using namespace KORMOptionName;
  const std::pair<std::string_view, std::string_view> names[] = {
      {TranslateGroupAsAssemblies, "TranslateGroupAsAssemblies"},
      {KRIges_WriteTrimCurvePreference, "/KRIges/WriteTrimCurvePreference"},
      {KRIges_WriteTrim2DCurvePreference, "/KRIges/WriteTrim2DCurvePreference"},
      {KRIges_Import_Mode_Solid_Trim_true_Stitch, "/KRIges/Import/Mode/Solid/Trim.true/Stitch"},
      {KRIges_Import_Mode_Solid_Tplgy_false_Trim_true_Stitch, "/KRIges/Import/Mode/Solid/Tplgy.false/Trim.true/Stitch"},
  };
  for (const auto& [constant, literal] : names) EXPECT_EQ(constant, literal);

  // So the preference registered at start-up is the one that the accessors read and set.
  EXPECT_TRUE(Doc::setOptWriteTrimCurvePref(Doc::eWriteTrimCurvePref(1)));
  // Read through the registry, past the accessor, to show that both use the same option.
  EXPECT_EQ(KORMOptionUtils::GetIntValue(Registry::GetOption(KRIges_WriteTrimCurvePreference)), 1);
  // With the options gone, the getters still answer true and fall back to 2 and 0, the values that
  // the JAMA flavour sets as well.
  Registry::Clear();
  Doc::eWriteTrimCurvePref trim{};
  Doc::eWrite2DCurvePref two_d = Doc::eWrite2DCurvePref::Always;
  EXPECT_TRUE(Doc::getOptWriteTrimCurvePref(trim));
  EXPECT_TRUE(Doc::getOptWrite2DCurvePref(two_d));
  EXPECT_EQ(static_cast<int>(trim), 2);
  EXPECT_EQ(static_cast<int>(two_d), 0);
}

// Each pair of accessors over a core switch stores 1 or 0 and reads back true only for 1.
TEST_F(OptionFront, ThePassThroughAccessorsKeepTheirSwitches) {
  // Gives accessors of different shapes one common form. Those that answer a success flag or store
  // through an argument are wrapped in lambdas without captures, which convert to the plain
  // function pointers used here. The reference is bound to the real switch, so the loop can look
  // at it and change it directly.
  struct Row {
    const char* name;
    void (*set)(bool);
    bool (*get)();
    int& core_switch;
  };
  const Row rows[] = {
      {"free surfaces", Doc::setReadUntrimmedSurfacesFromFile, Doc::getReadUntrimmedSurfacesFromFile,
       Core::ir_read_FreeSurf},
      {"faces", Doc::setReadFacesFromFile, Doc::getReadFacesFromFile, Core::ir_read_TrimSurf},
      {"solids", Doc::setReadSolidsFromFile, Doc::getReadSolidsFromFile, Core::ir_read_MSBO},
      {"curves", Doc::setReadCurvesFromFile, Doc::getReadCurvesFromFile, Core::ir_read_FreeCrv},
      {"wires", Doc::setReadWiresFromFile, Doc::getReadWiresFromFile, Core::ir_read_Wires},
      {"points", Doc::setReadPointsFromFile, Doc::getReadPointsFromFile, Core::ir_read_FreePoint},
      {"written points", Doc::setWritePointsToFile, Doc::getWritePointsToFile, Core::iw_write_FreePoint},
      {"blanked", [](bool on) { EXPECT_TRUE(Doc::setReadBlankedEntFromFile(on)); }, Doc::getReadBlankedEntFromFile,
       Core::ir_read_HiddenEnt},
      {"groups", [](bool on) { EXPECT_TRUE(Doc::setReadGroupEntFromFile(on)); }, Doc::getReadGroupEntFromFile,
       Core::ir_read_GroupEnt},
      {"groups as assemblies", [](bool on) { EXPECT_TRUE(Doc::setReadGroupEntAsAssembly(on)); },
       Doc::getReadGroupEntAsAssembly, Core::ir_treat_GroupEntAsSubfig},
      {"annotations", [](bool on) { EXPECT_TRUE(Doc::setReadAnnotaionsFromFile(on)); }, Doc::getReadAnnotaionsFromFile,
       Core::ir_read_Dimension},
      {"free text", [](bool on) { EXPECT_TRUE(Doc::setReadFreeTextFromFile(on)); }, Doc::getReadFreeTextFromFile,
       Core::ir_read_FreeText},
      {"subfigures", [](bool on) { EXPECT_TRUE(Doc::setReadSubfigEntFromFile(on)); },
       [] {
         bool on = false;
         // EXPECT and not ASSERT, because a failing ASSERT returns without a value, which a lambda
         // that answers a bool does not allow.
         EXPECT_TRUE(Doc::getReadSubfigEntFromFile(on));
         return on;
       },
       Core::ir_read_Subfig},
      {"mask", [](bool on) { EXPECT_TRUE(Doc::setReadMaskInclusive(on)); },
       [] {
         bool on = false;
         EXPECT_TRUE(Doc::getReadMaskInclusive(on));
         return on;
       },
       Core::ir_mask_inclusive},
      {"copious to many", Doc::setCopiousToMany,
       [] {
         bool on = false;
         Doc::getCopiousToMany(on);
         return on;
       },
       Core::ir_copious_to_many},
      {"copious to lines", Doc::setCopiousToStraight,
       [] {
         bool on = false;
         Doc::getCopiousToStraight(on);
         return on;
       },
       Core::ir_copious_to_str},
      {"wires as copious", [](bool on) { EXPECT_TRUE(Doc::setWriteWireAsCopious(on)); },
       [] {
         bool on = false;
         EXPECT_TRUE(Doc::getWriteWireAsCopious(on));
         return on;
       },
       Core::iw_wire_as_copious},
      {"attributes read", [](bool on) { EXPECT_TRUE(Doc::setOptTransferAttribFromIges(on)); },
       [] {
         bool on = false;
         EXPECT_TRUE(Doc::getOptTransferAttribFromIges(on));
         return on;
       },
       Core::ir_attrib_transfer},
  };
  for (const Row& row : rows) {
    // On first and then off, so both values have to be stored, whatever the default was.
    for (const bool on : {true, false}) {
      row.set(on);
      EXPECT_EQ(row.core_switch, on ? 1 : 0) << row.name;
      EXPECT_EQ(row.get(), on) << row.name;
    }
    // Written past the setter: a value other than 0 or 1 must read as off, which a plain test for
    // nonzero would get wrong.
    row.core_switch = 2;
    EXPECT_FALSE(row.get()) << row.name;
  }
  // Depends on the loop, which has left these switches at 2. The getters of the core return the
  // bare number, where the accessors answered false.
  EXPECT_TRUE(Core::get_ir_read_Dimension() == 2 && Core::get_ir_read_HiddenEnt() == 2);
  EXPECT_FALSE(Doc::getReadNonGeomEntFromFile());
}

TEST_F(OptionFront, TheOptionsBehindTheHandlesAndTheExportCountsAreReadAsTheyWereSet) {
  bool on = true;
  for (const bool value : {false, true}) {
    Doc::setLoopCorrection(value);
    Doc::getLoopCorrection(on);
    EXPECT_EQ(on, value);
    Doc::setFixCurveDegeneracy(value);
    Doc::getFixCurveDegeneracy(on);
    EXPECT_EQ(on, value);
    EXPECT_TRUE(Doc::setOptImportTopolAsTrim(value));
    EXPECT_TRUE(Doc::getOptImportTopolAsTrim(on));
    EXPECT_EQ(on, value);
    // Faces and wires get opposite values, so an accessor that reaches the wrong option of the two
    // is noticed.
    Doc::setImportFacesForWrite(value);
    Doc::setImportWiresForWrite(!value);
    EXPECT_EQ(std::pair(Doc::getImportFacesForWrite(), Doc::getImportWiresForWrite()), std::pair(value, !value));
    EXPECT_TRUE(Doc::setOptWriteCurvesAsSplineinSplineBody(value));
    EXPECT_TRUE(Doc::getOptWriteCurvesAsSplineinSplineBody(on));
    EXPECT_EQ(on, value);
    // The setting for curves in spline bodies also drives the switch for curves as NURBs.
    EXPECT_EQ(Core::iw_Curve_as_NURBs, value ? 1 : 0);
  }

  // Eight different numbers, so that two counts swapped in the long argument list would show.
  Core::iw_nface = 1, Core::iw_cface = 2, Core::iw_nmsbo = 3, Core::iw_cmsbo = 4;
  Core::iw_ncurve = 5, Core::iw_ccurve = 6, Core::iw_npt = 7, Core::iw_cpt = 8;
  std::vector<int> stats(8);
  Doc::getExportStats(stats[0], stats[1], stats[2], stats[3], stats[4], stats[5], stats[6], stats[7]);
  EXPECT_EQ(stats, (std::vector{1, 2, 3, 4, 5, 6, 7, 8}));
}

struct Progress : Gk_Observer {
  // There is one observer for the process. It is registered in the body, when the vector is
  // already constructed, and taken out by the destructor, so that no tick reaches an object that
  // is gone.
  Progress() { Gk_ObservableDoc::setObserver(this); }
  ~Progress() override { Gk_ObservableDoc::setObserver(nullptr); }
  void onProgress(const Gk_Observable& phase) override {
    // Phases with other names may report to the same observer and are ignored.
    if (phase.name == "/KRIges/ReadPhase") done.push_back(phase.done);
  }
  std::vector<int> done;
};

TEST_F(OptionFront, TheReadPhaseReportsEveryTenthTickCountingFromNought) {
  const Progress progress;
  // The count is reported before the tick is added: the first tick reports 0, the eleventh 10 and
  // the twenty-first 20. Afterwards the counter stands at 21.
  for (int tick = 0; tick < 21; ++tick) Doc::tickReadPhase();
  EXPECT_THAT(progress.done, ElementsAre(0, 10, 20));
  EXPECT_EQ(Doc::readPhaseTicks, 21);
}

}  // namespace
}  // namespace kriges::test
