// A whole translation, with every annotation callback set, under options that the input chooses; then the topology
// of the bodies that a second read of the file serves.

#include "annotations/dimension_records.h"
#include "annotations/leader_records.h"
#include "annotations/note_record.h"
#include "core/callbacks.h"
#include "core/option_doc.h"
#include "fuzz/support/target.h"
#include "korm/exchange/converter.h"

namespace {

using kriges::fuzz::Choice;

// A choice's place in this table is its column in the input, counted from 0: a '+' in column 9
// turns on Healing. Moving or inserting an entry changes what an existing input means.
const Choice read_choices[] = {
    {"TranslateHiddenEntities", true},
    {"TranslateAnnotationsAsGeometry", true},
    {"CopiousToManyCurves", true},
    {"CopiousToStraightCurves", true},
    {"Flavor", 1},
    {"TranslateGroupAsAssemblies", true},
    {"TrimCurveReadPreference", 1},
    {"TrimCurveReadPreference", 2},
    {"OverrideFaceColorWithBodyColor", true},
    {"Healing", true},
    {"FreePlaneBound", 100.0},
    {"AddTopNodeForFreeParts", true},
    {"TranslateSolidBodies", false},
    {"ReadProcessor", "QOMS"},
};

// These follow the read choices, so the first stands in column 14 and WriteUnit in column 33. A
// name with several values has a column for each.
const Choice write_choices[] = {
    {"TranslateSolidBodies", true},
    {"TranslateSolidAsWires", true},
    {"TranslateSheetsAsBoundedSurface", true},
    {"TranslatePlanarSheetsAsBoundedPlanes", true},
    {"TranslatePlaneAsSweep", false},
    {"TranslateSolidSurfsAsParametricSurf", false},
    {"TranslateWireAsCopious", true},
    {"TranslateAttributes", true},
    {"TranslateLayersAndFilters", true},
    {"TrimCurveWritePreference", 1},
    {"TrimCurveWritePreference", 2},
    {"TrimCurveWritePreference", 4},
    {"2DCurvePreference", 1},
    {"CloseParametricLoop", true},
    {"ConvertAnalyticalSurfacesToSpline", true},
    {"ConvertAnalyticalCurvesToSpline", true},
    {"Flavor", 1},
    {"Flavor", 2},
    {"Flavor", 3},
    {"WriteUnit", "IN"},
};

// The 14 read and 20 write choices take 34 of the 40 columns. Past that limit a choice would be
// read from characters that the reader does not ignore.
static_assert(std::size(read_choices) + std::size(write_choices) <= kriges::fuzz::option_columns);

// Reads all of a record, as a host would, by copying and comparing it, so that the sanitizers see every part of it.
template <class Record>
bool take(Record& record) {
  const Record copy = record;
  // The volatile result keeps the compiler from dropping the comparison as unused.
  [[maybe_unused]] volatile bool same = copy == record;
  return true;
}

// The type of each field decides which Record take is instantiated for.
void set_callbacks() {
  using Host = KORMIGESFuncCallBacks;
  Host::unitCallBack = [](double) { return true; };
  Host::igesLeaderCallBack = take;
  Host::igesGeneralNoteEnt = take;
  Host::igesAngularDimensionEnt = take;
  Host::igesDiameterDimensionEnt = take;
  Host::igesLinearDimensionEnt = take;
  Host::igesOrdinateDimensionEnt = take;
  Host::igesRadiusDimensionEnt = take;
  Host::igesCurveDimensionEnt = take;
  Host::igesPointDimensionEnt = take;
  // Here Record is the base type, whatever kind of record arrives.
  KORMIgesAnnotationCB_fct = [](const KORMIGES_EntInfo* record) { take(*record); };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kriges;
  const std::string_view input = fuzz::as_text(data, size);
  // Declared before the files and the documents, so it is destroyed after them and the plug-in is
  // unloaded last. Its constructor resets the process state, so the callbacks are set after it.
  const fuzz::LoadedPlugin plugin;
  set_callbacks();

  const fuzz::InputFiles files(input);
  KORIDocument source, target;
  source.SetType("IGES");
  source.SetFileHandle(make_handle<KORMFile>(files.path()));
  source.GetOptions() = fuzz::chosen(read_choices, input, 0);
  if (source.GetOptions().GetOption("ReadProcessor")) IGES_OptionDoc::setReadProcessor("QOMS");
  target.SetType("IGES");
  target.SetFileHandle(make_handle<KORMFile>(KORMFilePath("/dev/null")));
  target.GetOptions() = fuzz::chosen(write_choices, input, std::size(read_choices));

  KORMDocumentFactory factory;
  factory.RegisterFormat("IGES", KORMIgesCreateReaderDocument, KORMIgesCreateWriterDocument);
  KORIConverter(make_handle<KORMConverter>(factory)).Convert(source, target);
  // The input files are still there, since their folder is removed when this function returns.
  fuzz::expect_sound_topology(files.path());
  return 0;
}
