/*
 * Checks that options given to a representation reach the state the translators read: the Doc and
 * Core switches, the entity masks, the kernel tolerances, the converter's user options and the
 * internal option manager. A test fills a ReadOptions or WriteOptions, calls the transfer function
 * on it and reads that state back through its getters. Much of the state is shared by the process,
 * so several tests first set it to something other than the expected value, and the order of the
 * calls inside a test matters.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "api/api_iges.h"
#include "core/option_doc.h"
#include "core/options.h"
#include "document/document_tag.h"
#include "document/option_transfer.h"
#include "korm/base/option_names.h"
#include "korm/exchange/converter.h"
#include "korm/geometry/polynomial.h"
#include "tests/support/documents.h"
#include "tests/support/process_state.h"

namespace kriges::test {
namespace {

using testing::ElementsAre, testing::IsEmpty;
using Doc = IGES_OptionDoc;
using Core = iges_options;
using Mode = Doc::KRIg_OutputType;

// What the user chose, as a representation offers it.
template <class Representation>
struct UserOptions : Representation {
  explicit UserOptions(KORMDocument* document = nullptr) : Representation(document) {}
  KORMRepType GetType() const override { return KORMRepType("BRep"); }

  // Returns the object itself so that calls can be chained. The value keeps its own type on the
  // way to AddOption, so text has to be passed as KORMString and a switch as bool.
  template <class Value>
  UserOptions& with(std::string_view name, const Value& value) {
    this->GetOptions().AddOption(name, value);
    return *this;
  }
};

struct ReadOptions : UserOptions<KORMExportRepresentation> {
  using UserOptions::UserOptions;
};
struct WriteOptions : UserOptions<KORMImportRepresentation> {
  using UserOptions::UserOptions;
  KORIResult Import(KORMExportRepresentation*) override { return KORIResult::Ok; }
};

// The call hands over a new array through its reference parameters, and the caller frees it with
// delete[]. The values are copied first, so the tests can compare plain vectors.
std::vector<int> de_mask() {
  int count = 0;
  int* list = nullptr;
  api_iges_get_mask_entities_with_DE(count, list);
  // The max keeps a negative count from giving a range that ends before it begins. With a count of
  // 0 the null list gives an empty vector, and delete[] accepts null.
  std::vector<int> mask(list, list + std::max(count, 0));
  delete[] list;
  return mask;
}

std::vector<int> type_mask() {
  int count = 0;
  int* list = nullptr;
  api_iges_get_mask_entities(count, list);
  std::vector<int> mask(list, list + std::max(count, 0));
  delete[] list;
  return mask;
}

class OptionTransfer : public StartedEngine {};

TEST_F(OptionTransfer, MaskTextsAreSplitAtBlanksAndShareOneInclusiveFlag) {
  struct Case {
    const char* pointers;
    const char* types;
    int given_inclusive;  // -1: the option is absent
    // The masks expected after the transfer, by directory entry and by entity type.
    std::vector<int> de, type;
    int inclusive;
  };
  // A leading T or F gives the flag and the numbers follow it. In the second row the separate
  // option, 0, beats the T. In the fourth only blanks split, so "100,110" is one piece that yields
  // 100, and numbers without a letter leave the flag at 0.
  const Case cases[] = {
      {"T 11 13 15", "", -1, {11, 13, 15}, {}, 1},
      {"T 11 13 15", "", 0, {11, 13, 15}, {}, 0},
      {"F 7", "126", -1, {7}, {126}, 0},  // the F of the first text holds for the second
      {"", "100,110 126", -1, {}, {100, 126}, 0},
      {"T", "  ", -1, {}, {}, 1},  // no number: the masks are cleared and the flag is left alone
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(std::string(row.pointers) + " / " + row.types);
    // Both masks start with a stale 99, so an expected empty mask shows that the transfer cleared
    // it.
    const int old_masks[] = {99};
    api_iges_mask_entities(1, old_masks);
    api_iges_mask_entities_with_DE(1, old_masks);
    Core::ir_mask_inclusive = row.inclusive;
    ReadOptions options;
    options.with(KORMOptionName::MaskEntitiesByDE, KORMString(row.pointers))
        .with(KORMOptionName::MaskEntitiesByID, KORMString(row.types));
    if (row.given_inclusive >= 0) options.with(KORMOptionName::MaskInclusive, row.given_inclusive == 1);
    // Rows with numbers start from the opposite flag: the first row starts at 0 and must end at 1,
    // which only the transfer can bring about. The last row has no numbers and keeps the 1 set
    // above.
    if (!row.de.empty() || !row.type.empty()) Core::ir_mask_inclusive = 1 - row.inclusive;

    EXPECT_EQ(applyReadOptions(&options), KORIResult::Ok);
    EXPECT_EQ(de_mask(), row.de);
    EXPECT_EQ(type_mask(), row.type);
    EXPECT_EQ(Core::ir_mask_inclusive, row.inclusive);
  }
}

TEST_F(OptionTransfer, AReadWithoutOptionsClearsTheMasksAndKeepsTheSwitches) {
  const int masks[] = {5, 7};
  api_iges_mask_entities(2, masks);
  api_iges_mask_entities_with_DE(2, masks);
  Core::ir_read_FreeCrv = 0;
  ReadOptions none;
  EXPECT_EQ(applyReadOptions(&none), KORIResult::Ok);
  EXPECT_THAT(de_mask(), IsEmpty());
  EXPECT_THAT(type_mask(), IsEmpty());
  EXPECT_EQ(Core::ir_read_FreeCrv, 0);

  ReadOptions curves;
  curves.with("TranslateFreeCurves", false).with("TranslateHiddenEntities", true);
  // Set after the options are built and before the transfer, so the 0 below has to come from the
  // option. The same option is expected to leave the wires switch at 0 too.
  Core::ir_read_FreeCrv = 1;
  applyReadOptions(&curves);
  EXPECT_EQ(Core::ir_read_FreeCrv, 0);
  EXPECT_EQ(Core::ir_read_Wires, 0);
  EXPECT_EQ(Core::ir_read_HiddenEnt, 1);

  ReadOptions colour;
  colour.with("OverrideFaceColorWithBodyColor", true);
  applyReadOptions(&colour);
  // This one arrives in an option held by Doc, not in a Core switch.
  EXPECT_TRUE(KORMOptionUtils::GetBoolValue(Doc::OverrideFaceColorWithBodyColor));
}

TEST_F(OptionTransfer, TheReaderDefaultsAreAddedAndOnlyTheExactProcessorNameSetsTheKernelTolerances) {
  KORMOptions defaults;
  EXPECT_EQ(addReadOptionDefaults(defaults), KORIResult::Ok);
  EXPECT_EQ(KORMOptionUtils::GetIntValue(defaults.GetOption("LoopsRepairLimit")), 280);
  EXPECT_EQ(KORMOptionUtils::GetDoubleValue(defaults.GetOption(KORMOptionName::TrimCurveGapTolerance)), 0.00221);
  EXPECT_FALSE(KORMOptionUtils::GetBoolValue(defaults.GetOption("DoDoublePoleSetting")));
  EXPECT_EQ(KORMOptionUtils::GetDoubleValue(defaults.GetOption("SewTolStep")), 10.0);

  // The tolerances belong to the whole process, so they are kept here and put back at the end. The
  // checks in between are EXPECTs, which do not leave the test when they fail, so the restoring
  // lines are still reached.
  const double tolerance = GLIB_Shared::GetTol(), zero = GLIB_Shared::GetZero();
  // Wrong case, a trailing blank and the name inside a longer text: the name must match as a
  // whole, capitals included.
  for (const char* near_miss : {"qoms", "QOMS ", "a QOMS"}) {
    Doc::setReadProcessor(near_miss);
    addReadOptionDefaults(defaults);
    EXPECT_EQ(GLIB_Shared::GetTol(), tolerance) << near_miss;
  }
  Doc::setReadProcessor("QOMS");
  addReadOptionDefaults(defaults);
  EXPECT_EQ(GLIB_Shared::GetTol(), 1e-5);
  EXPECT_EQ(GLIB_Shared::GetZero(), 1e-6);
  GLIB_Shared::SetTol(tolerance);
  GLIB_Shared::SetZero(zero);
}

// Only the mode is returned; whether solids are switched on at all is dropped.
Mode solid_mode() {
  bool on = false;
  Mode mode = Mode::Solids;
  Doc::getImportSolidsForWrite(on, mode);
  return mode;
}

TEST_F(OptionTransfer, TheLastSolidModeThatIsOnWinsUnlessTheJamaFlavourOverrulesIt) {
  WriteOptions bodies_and_wires;
  bodies_and_wires.with("TranslateSolidBodies", true).with("TranslateSolidAsWires", true);
  EXPECT_EQ(applyWriteOptions(&bodies_and_wires), KORIResult::Ok);
  EXPECT_EQ(solid_mode(), Mode::Wires);

  // An option that is off does not choose a mode: the Wires of the previous transfer is still
  // there.
  WriteOptions bodies_off;
  bodies_off.with("TranslateSolidBodies", false);
  applyWriteOptions(&bodies_off);
  EXPECT_EQ(solid_mode(), Mode::Wires);

  WriteOptions jama;
  // Wires is asked for as well, yet flavour 3 makes the mode Faces.
  jama.with("TranslateSolidAsWires", true).with(KORMOptionName::Flavor, 3);
  applyWriteOptions(&jama);
  EXPECT_EQ(solid_mode(), Mode::Faces);
  // Starts as true, so the false below must come from the getter.
  bool splines = true;
  Doc::getOptWriteAsSplines(splines);
  EXPECT_FALSE(splines);  // no Convert option: off again after the flavour turned it on
  EXPECT_EQ(Core::iw_Surf_as_NURBs, 0);
  EXPECT_EQ(applyWriteOptions(nullptr), KORIResult::MissingInput);
}

TEST_F(OptionTransfer, TheWriteUnitTakesOnlyKeywordsInCapitalsAndTheTemporaryFolderItsWholePath) {
  const auto scale = [] { return KORMOptionUtils::GetDoubleValue(Doc::DefaultWriteScaleFactor); };
  // These words run first, while the factor is still 1.0; the inch words at the end change it to
  // 25.4, the millimetres in an inch.
  for (const char* ignored : {"in", "UNSPECIFIED", "", "MILS"}) {
    WriteOptions unit;
    unit.with("WriteUnit", KORMString(ignored));
    applyWriteOptions(&unit);
    EXPECT_EQ(scale(), 1.0) << ignored;
  }
  WriteOptions folder;
  folder.with(KORMOptionName::TempDirectory, KORMString("/tmp/för"));
  applyWriteOptions(&folder);
  // The getter allocates the path and the caller frees it with delete[]. The name holds a letter
  // outside ASCII, so the comparison also covers its encoded bytes.
  char* path = nullptr;
  Doc::getTempDirectory(path);
  EXPECT_STREQ(path, "/tmp/för");
  delete[] path;
  for (const char* inch : {"IN", "INCH"}) {
    WriteOptions unit;
    unit.with("WriteUnit", KORMString(inch));
    applyWriteOptions(&unit);
    EXPECT_DOUBLE_EQ(scale(), 25.4) << inch;
  }
}

TEST_F(OptionTransfer, TheKernelWriterIsToldWhetherItMustMakeSplines) {
  const auto& factory = iges_factory();
  struct Case {
    int flavor;  // -1: absent
    int preference;
    bool converts;
    bool splines;
    int xqoms;
  };
  // The first and fourth rows share preference 1, but flavour 3 turns the stored preference into 2
  // instead of 1. The last row shows that the Convert option asks for splines and leaves the
  // preference at 3.
  const Case cases[] = {
      {3, 1, false, true, 2},  {-1, -1, false, false, 3}, {-1, 3, false, false, 3},
      {-1, 1, false, true, 1}, {-1, -1, true, true, 3},
  };
  Doc::setWriteProcessor("QOMS/IGES");
  for (const Case& row : cases) {
    SCOPED_TRACE(testing::Message() << row.flavor << " " << row.preference << " " << row.converts);
    // The manager outlives the loop pass, so the preference is set back to 3 for each row.
    KORMInternalOptionManager::AddOption(KORMOptionName::KRIges_WriteTrimCurvePreference_XQoms, 3);
    // A new converter for each row, so that no user option of the row before can be found.
    KORMConverter context(factory);
    IGES_DocumentTag document(false, true);
    document.SetTranslationContext(&context);
    WriteOptions options(&document);
    if (row.flavor >= 0) options.with(KORMOptionName::Flavor, row.flavor);
    if (row.preference >= 0) options.with(KORMOptionName::TrimCurveWritePreference, row.preference);
    if (row.converts) options.with("ConvertAnalyticalSurfacesToSpline", true);
    applyWriteOptions(&options);
    EXPECT_EQ(KORMOptionUtils::GetBoolValue(context.FindUserOption("ConvertSpline")), row.splines);
    EXPECT_EQ(
        KORMOptionUtils::GetBoolValue(context.FindUserOption(KORMOptionName::ConvertToSpline_true_SplineAsRational)),
        row.splines);
    EXPECT_EQ(KORMOptionUtils::GetIntValue(
                  KORMInternalOptionManager::GetOption(KORMOptionName::KRIges_WriteTrimCurvePreference_XQoms)),
              row.xqoms);
    // The document lets go of the converter before both go out of scope.
    document.SetTranslationContext(nullptr);
  }
}

TEST_F(OptionTransfer, TheSourceIsAskedToPrepareOnlyWhatItKnows) {
  ReadOptions exporter;
  // Both values are the opposite of what is expected below, so the call must overwrite them.
  exporter.with("UseNativeRegion", false).with("EdgeResetPrecision", true);
  EXPECT_EQ(setWritePreprocessOptions(&exporter), KORIResult::Ok);
  EXPECT_TRUE(KORMOptionUtils::GetBoolValue(exporter.GetOptions().GetOption(KORMOptionName::UnstitchNMEdge)));
  EXPECT_TRUE(KORMOptionUtils::GetBoolValue(exporter.GetOptions().GetOption(KORMOptionName::UnstitchNMVertex)));
  EXPECT_TRUE(KORMOptionUtils::GetBoolValue(exporter.GetOptions().GetOption("UseNativeRegion")));
  EXPECT_FALSE(KORMOptionUtils::GetBoolValue(exporter.GetOptions().GetOption("EdgeResetPrecision")));
  // An option that this source was not given and does not receive stays absent, while the two
  // unstitch options are added though they were not given either.
  EXPECT_EQ(exporter.GetOptions().GetOption("PCurvesForAnalyticSurf"), nullptr);
  EXPECT_EQ(setWritePreprocessOptions(nullptr), KORIResult::Failure);
}

}  // namespace
}  // namespace kriges::test
