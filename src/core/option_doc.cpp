#include "core/option_doc.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "core/doc_traits.h"
#include "core/map_util.h"
#include "core/texts.h"
#include "korm/base/option_names.h"

KORMOption* IGES_OptionDoc::AutoCADFlavor = nullptr;
KORMOption* IGES_OptionDoc::QuenholtFlavor = nullptr;
KORMOption* IGES_OptionDoc::JAMAFlavor = nullptr;
KORMOption* IGES_OptionDoc::OverrideFaceColorWithBodyColor = nullptr;
KORMOption* IGES_OptionDoc::WriteSetNewUnit = nullptr;
KORMOption* IGES_OptionDoc::IgnoreInvalidfaces = nullptr;
KORMOption* IGES_OptionDoc::WriteProcessor = nullptr;
KORMOption* IGES_OptionDoc::ReadProcessor = nullptr;
KORMOption* IGES_OptionDoc::LoopCorrection = nullptr;
KORMOption* IGES_OptionDoc::WriteTolInMm = nullptr;
KORMOption* IGES_OptionDoc::DefaultWriteScaleFactor = nullptr;
KORMOption* IGES_OptionDoc::TransferLayer = nullptr;
KORMOption* IGES_OptionDoc::AddTopNodeForFreeParts = nullptr;
KORMOption* IGES_OptionDoc::FixCurveDegeneracy = nullptr;

int IGES_OptionDoc::readPhaseTicks = 0;
int IGES_OptionDoc::writePhaseTicks = 0;

IGES_OptionDoc::Date IGES_OptionDoc::IgesDate = Date::Default;
IGES_OptionDoc::ExportSheetType IGES_OptionDoc::IgesSheet = ExportSheetType::Trimmed;
bool IGES_OptionDoc::TransferAttributeFromIges = false;
bool IGES_OptionDoc::TransferAttributeToIges = false;
bool IGES_OptionDoc::WritePlanarSheetAsBoundedPlane = false;
bool IGES_OptionDoc::CheckReadTrmCrvData = false;
bool IGES_OptionDoc::OptimiseAssembly = true;
bool IGES_OptionDoc::WritePlaneAsSweep = true;

namespace {

using Doc = IGES_OptionDoc;
using Registry = KORMInternalOptionManager;
using namespace KORMOptionName;

constexpr std::string_view own_root = "/KRIges/";
constexpr std::string_view solids_as_solids = "/KRIges/Import/Mode/Solid/Tplgy";
constexpr std::string_view solids_as_faces = "/KRIges/Import/Mode/Solid/Tplgy.false/Trim";
constexpr std::string_view solids_as_wires = "/KRIges/Import/Mode/Solid/Tplgy.false/Wire";
constexpr std::string_view write_faces = "/KRIges/Import/Mode/Solid/Trim";
constexpr std::string_view write_wires = "/KRIges/Import/Mode/Solid/Wire";
constexpr std::string_view stitch_faces = KRIges_Import_Mode_Solid_Trim_true_Stitch;
constexpr std::string_view stitch_solid_faces = KRIges_Import_Mode_Solid_Tplgy_false_Trim_true_Stitch;
constexpr std::string_view repair = "/KRIges/Import/Repair";
constexpr std::string_view write_splines = "/KRIges/Write/Splines";

struct Registration {
  std::string_view name;
  std::variant<bool, int, double, const char*> value;
  KORMOption** handle = nullptr;
};

// The options that no setter below gives their default.
constexpr Registration registrations[] = {
    {KRIges_AutoCADFlavor, false, &Doc::AutoCADFlavor},
    {KRIges_QuenholtFlavor, false, &Doc::QuenholtFlavor},
    {KRIges_JAMAFlavor, false, &Doc::JAMAFlavor},
    {KRIges_Read_OverrideFaceColorWithBodyColor, false, &Doc::OverrideFaceColorWithBodyColor},
    {KRIges_WritePhase_SetNewUnit, false, &Doc::WriteSetNewUnit},
    {stitch_faces, false},
    {stitch_solid_faces, false},
    {KRIges_Import_Mode_Assem, true},
    {KRIges_Import_Mode_Assem_true_Free, false},
    {KRIges_Import_Mode_Assem_true_Flatten, false},
    {KRIges_Import_Preprocess_Split, true},
    {KRIges_Write_Curves_Splines, false},
    {KRIges_Write_Curves_SplineBody, false},
    {KRIges_CloseParametricLoop, false},
    {KRIges_IgnoreInvalidfaces, false, &Doc::IgnoreInvalidfaces},
    {KRIges_WriteProcessor, "", &Doc::WriteProcessor},
    {KRIges_ReadProcessor, "", &Doc::ReadProcessor},
    {KRIges_LoopCorrection, true, &Doc::LoopCorrection},
    {KRIges_WriteTolInMm, 0.001, &Doc::WriteTolInMm},
    {KRIges_DefaultWriteScaleFactor, 1.0, &Doc::DefaultWriteScaleFactor},
    {KRIges_TransferLayer, false, &Doc::TransferLayer},
    {"/KRIges/AddTopNodeForFreeParts", false, &Doc::AddTopNodeForFreeParts},
    {KRIges_FixCurveDegeneracy, false, &Doc::FixCurveDegeneracy},
    {write_faces, true},
    {write_wires, true},
    {KRIges_WriteTrimCurvePreference, 3},
    {KRIges_WriteTrimCurvePreference_XQoms, 3},
    {KRIges_WriteTrim2DCurvePreference, 0},
};

struct Phase {
  std::string_view name;
  Gk_ObsWraper* observer;
  Gk_Observer::Type type = Gk_Observer::Type::Progress;
};

constexpr Phase phases[] = {
    {KRIges_WritePhase, &Doc::WritePhase},
    {KRIges_ReadPhase, &Doc::ReadPhase},
    {KRIges_Import, &Doc::ImportPhase},
    {KRIges_Import_Surface, &Doc::ImportSurfacePhase},
    {KRIges_Import_Curve, &Doc::ImportCurvePhase},
    {KRIges_Import_PCurve, &Doc::ImportPCurvePhase},
    {KRIges_Import_Trim_Attribs, &Doc::ImportAttribPhase, Gk_Observer::Type::Attributes},
};

struct SolidMode {
  Doc::KRIg_OutputType mode;
  std::string_view option;
  int* core_switch;
  const char* word;
};

constexpr SolidMode solid_modes[] = {
    {Doc::KRIg_OutputType::Solids, solids_as_solids, &iges_options::iw_Solid_as_Solid, "SolidAsSolid"},
    {Doc::KRIg_OutputType::Faces, solids_as_faces, &iges_options::iw_Solid_as_Faces, "SolidAsFaces"},
    {Doc::KRIg_OutputType::Wires, solids_as_wires, &iges_options::iw_Solid_as_Wires, "SolidAsCurves"},
};

struct FlavorOption {
  Doc::Flavor flavor;
  std::string_view option;
  KORMOption** handle;
  int* write_switch;
};

// In the order of precedence, should a host have turned on more than one.
constexpr FlavorOption flavors[] = {
    {Doc::Flavor::AutoCAD, KRIges_AutoCADFlavor, &Doc::AutoCADFlavor, &iges_options::iw_write_for_AutoCAD},
    {Doc::Flavor::Quenholt, KRIges_QuenholtFlavor, &Doc::QuenholtFlavor, &iges_options::iw_write_for_Quenholt},
    {Doc::Flavor::JAMA, KRIges_JAMAFlavor, &Doc::JAMAFlavor, &iges_options::iw_write_for_JAMA},
};

// An option that is not registered, as before the engine has started, reads as off.
bool is_on(std::string_view name) {
  const KORMOption* option = Registry::GetOption(name);
  return option && KORMOptionUtils::GetBoolValue(option);
}

bool is_on(const KORMOption* handle) { return handle && KORMOptionUtils::GetBoolValue(handle); }

Doc::Flavor kept_read_flavor = Doc::Flavor::None;

// These two answer whether the option is registered, and do nothing when it is not.
bool read_flag(std::string_view name, bool& on) {
  const KORMOption* option = Registry::GetOption(name);
  if (option) on = KORMOptionUtils::GetBoolValue(option);
  return option != nullptr;
}

bool assign(KORMOption* option, const KORMValue& value) {
  if (option) option->SetValue(value);
  return option != nullptr;
}

// Turns an option on or off together with the core switch that mirrors it.
bool assign_with_switch(KORMOption* option, int& core_switch, bool on) {
  if (!assign(option, on)) return false;
  core_switch = on;
  return true;
}

template <class Preference>
Preference read_preference(std::string_view name, Preference when_absent) {
  const KORMOption* option = Registry::GetOption(name);
  return option ? static_cast<Preference>(KORMOptionUtils::GetIntValue(option)) : when_absent;
}

// The option that stands under another translator's prefix where the given one stands under ours.
KORMOption* counterpart(const char* prefix, std::string_view own_option) {
  std::string path = "/";
  path.append(prefix ? prefix : "").append("/").append(own_option.substr(own_root.size()));
  return Registry::GetOption(path);
}

// Turning faces on turns wires and every solid mode off, and likewise for wires.
void set_exclusive_export(const char* prefix, std::string_view option, std::string_view rival, bool on) {
  assign(counterpart(prefix, option), on);
  if (!on) return;
  for (const SolidMode& row : solid_modes) assign(counterpart(prefix, row.option), false);
  assign(counterpart(prefix, rival), false);
}

// Gives each mode's option its value through `store`; an unknown mode changes nothing.
template <class Store>
void choose_solid_mode(bool on, Doc::KRIg_OutputType mode, Store store) {
  if (on && (mode < Doc::KRIg_OutputType::Solids || mode > Doc::KRIg_OutputType::Wires)) return;
  for (const SolidMode& row : solid_modes) {
    store(row.option, on && row.mode == mode);
    if (on) *row.core_switch = row.mode == mode;
  }
}

void choose_flavor_options(Doc::Flavor flavor) {
  for (const FlavorOption& row : flavors) *row.handle = Registry::AddOption(row.option, row.flavor == flavor);
}

KORMString processor_name(const char* core_text, const KORMOption* option) {
  return *core_text ? KORMString(core_text, "US-ASCII") : KORMOptionUtils::GetStringValue(option);
}

void tick(int& ticks, std::string_view phase) {
  constexpr int ticks_per_report = 10;
  const int done = ticks++;
  if (done % ticks_per_report == 0)
    Gk_ObservableDoc::fetchObservable(IGES_DocTraits::componentName(), phase).setDone(done);
}

void set_default_switches() {
  using Core = iges_options;
  for (int* on : {&Core::ir_read_FreeSurf, &Core::ir_read_TrimSurf, &Core::ir_read_MSBO, &Core::ir_read_FreeCrv,
                  &Core::ir_read_FreePoint, &Core::iw_write_FreePoint, &Core::ir_read_Subfig})
    *on = 1;
  for (int* off : {&Core::ir_TrimCrv_Pref, &Core::ir_copious_to_many, &Core::ir_copious_to_str}) *off = 0;
}

}  // namespace

void IGES_OptionDoc::initialize() {
  for (const Registration& row : registrations) {
    KORMOption* option = std::visit([&](auto value) { return Registry::AddOption(row.name, value); }, row.value);
    if (row.handle) *row.handle = option;
  }
  for (const Phase& phase : phases) *phase.observer = Gk_ObservableDoc::addObservable(phase.name, phase.type);

  set_default_switches();
  keepReadFlavor();
  setImportSolidsForWrite(true, KRIg_OutputType::Faces);
  setOptWriteAsSplines(false);
  setIgesDate(Date::Default);
  setExportSheetType(ExportSheetType::Trimmed);

  IGES_MapUtil::init_filter_maps();
  iges_options::reset_counters();
}

void IGES_OptionDoc::PrintOptionsToFile(std::FILE* file) {
  if (!file) return;
  std::fputs(" IGES READ OPTIONS \n", file);
  std::fprintf(file, "ReadSolidsAsFacesFromFile     - %d \n", getReadSolidsFromFile());
  std::fprintf(file, "ReadFacesFromFile             - %d \n", getReadFacesFromFile());
  std::fprintf(file, "ReadUntrimmedSurfacesFromFile - %d \n", getReadUntrimmedSurfacesFromFile());
  std::fprintf(file, "ReadCurvesFromFile            - %d \n", getReadCurvesFromFile());
  std::fprintf(file, "ReadPointsFromFile            - %d \n", iges_options::ir_read_FreePoint);

  std::fputs("IGES WRITE OPTIONS \n", file);
  bool on = false;
  if (KRIg_OutputType mode{}; getImportSolidsForWrite(on, mode))
    std::fprintf(file, "ImportSolidsForWrite         - %d, import %s \n", on, solid_modes[static_cast<int>(mode)].word);
  std::fprintf(file, "ImportFacesForWrite\t\t  - %d \n", getImportFacesForWrite());
  std::fprintf(file, "ImportWiresForWrite\t\t  - %d \n", getImportWiresForWrite());
}

void IGES_OptionDoc::tickReadPhase() { tick(readPhaseTicks, "ReadPhase"); }

void IGES_OptionDoc::tickWritePhase() { tick(writePhaseTicks, "WritePhase"); }

void IGES_OptionDoc::getLoopCorrection(bool& on) { on = is_on(LoopCorrection); }
void IGES_OptionDoc::setLoopCorrection(bool on) { assign(LoopCorrection, on); }
void IGES_OptionDoc::getFixCurveDegeneracy(bool& on) { on = is_on(FixCurveDegeneracy); }

void IGES_OptionDoc::setFixCurveDegeneracy(bool on) { assign(FixCurveDegeneracy, on); }

bool IGES_OptionDoc::getOptImportTopolAsTrim(bool& on) { return read_flag(stitch_solid_faces, on); }

bool IGES_OptionDoc::setOptImportTopolAsTrim(bool on) { return Registry::AddOption(stitch_solid_faces, on) != nullptr; }

bool IGES_OptionDoc::setOptTransferAttribFromIges(bool on) {
  iges_options::ir_attrib_transfer = on;
  return put(TransferAttributeFromIges, on);
}

void IGES_OptionDoc::getReadFlavor(Flavor& flavor) {
  flavor = is_on(KRIges_AutoCADFlavor) ? Flavor::AutoCAD : Flavor::None;
}

void IGES_OptionDoc::setReadFlavor(Flavor flavor) {
  if (flavor == Flavor::AutoCAD) choose_flavor_options(flavor);
  keepReadFlavor();
}

void IGES_OptionDoc::keepReadFlavor() { getReadFlavor(kept_read_flavor); }

void IGES_OptionDoc::getKeptReadFlavor(Flavor& flavor) { flavor = kept_read_flavor; }

KORMString IGES_OptionDoc::getReadProcessor() {
  return processor_name(iges_options::get_ir_processor(), ReadProcessor);
}

void IGES_OptionDoc::setReadProcessor(const char* name) {
  iges_options::set_ir_processor(name);
  assign(ReadProcessor, name);
}

bool IGES_OptionDoc::getImportSolidsForWrite(bool& on, KRIg_OutputType& mode) {
  for (const SolidMode& row : solid_modes)
    if (read_flag(row.option, on) && on) return put(mode, row.mode);
  return false;
}

void IGES_OptionDoc::setImportSolidsForWrite(bool on, KRIg_OutputType mode) {
  choose_solid_mode(on, mode, [](std::string_view option, bool value) { Registry::AddOption(option, value); });
  if (on && mode == KRIg_OutputType::Faces) setOptImportTopolAsTrim(false);
}

bool IGES_OptionDoc::getImportFacesForWrite() { return is_on(write_faces); }

void IGES_OptionDoc::setImportFacesForWrite(bool on) { Registry::AddOption(write_faces, on); }

bool IGES_OptionDoc::getImportWiresForWrite() { return is_on(write_wires); }

void IGES_OptionDoc::setImportWiresForWrite(bool on) { Registry::AddOption(write_wires, on); }

void IGES_OptionDoc::setExportSheetType(ExportSheetType type) {
  IgesSheet = type;
  iges_options::iw_Sheet_as_144 = type == ExportSheetType::Trimmed;
  iges_options::iw_Sheet_as_143 = type != ExportSheetType::Trimmed;
}

bool IGES_OptionDoc::getOptWriteAsSplines(bool& on) { return read_flag(write_splines, on); }

bool IGES_OptionDoc::setOptWriteAsSplines(bool on) {
  return assign_with_switch(Registry::AddOption(write_splines, on), iges_options::iw_Surf_as_NURBs, on);
}

bool IGES_OptionDoc::getOptWriteCurvesAsSplines(bool& on) { return read_flag(KRIges_Write_Curves_Splines, on); }

bool IGES_OptionDoc::setOptWriteCurvesAsSplines(bool on) {
  return assign_with_switch(Registry::GetOption(KRIges_Write_Curves_Splines), iges_options::iw_Curve_as_NURBs, on);
}

bool IGES_OptionDoc::getOptWriteCurvesAsSplineinSplineBody(bool& on) {
  return read_flag(KRIges_Write_Curves_SplineBody, on);
}

bool IGES_OptionDoc::setOptWriteCurvesAsSplineinSplineBody(bool on) {
  return assign_with_switch(Registry::GetOption(KRIges_Write_Curves_SplineBody), iges_options::iw_Curve_as_NURBs, on);
}

bool IGES_OptionDoc::getOptWriteTrimCurvePref(eWriteTrimCurvePref& pref) {
  return put(pref, read_preference(KRIges_WriteTrimCurvePreference, eWriteTrimCurvePref::ModelSpace));
}

bool IGES_OptionDoc::setOptWriteTrimCurvePref(eWriteTrimCurvePref pref) {
  return Registry::AddOption(KRIges_WriteTrimCurvePreference, static_cast<int>(pref)) != nullptr;
}

bool IGES_OptionDoc::getOptWrite2DCurvePref(eWrite2DCurvePref& pref) {
  return put(pref, read_preference(KRIges_WriteTrim2DCurvePreference, eWrite2DCurvePref::OnSplinesOnly));
}

bool IGES_OptionDoc::setOptWrite2DCurvePref(eWrite2DCurvePref pref) {
  return Registry::AddOption(KRIges_WriteTrim2DCurvePreference, static_cast<int>(pref)) != nullptr;
}

bool IGES_OptionDoc::getOptCloseParametricLoop(bool& on) { return read_flag(KRIges_CloseParametricLoop, on); }

bool IGES_OptionDoc::setOptCloseParametricLoop(bool on) {
  return assign(Registry::GetOption(KRIges_CloseParametricLoop), on);
}

bool IGES_OptionDoc::setOptTransferAttribToIges(bool on) {
  iges_options::iw_attrib_transfer = on;
  return put(TransferAttributeToIges, on);
}

bool IGES_OptionDoc::setOptTransferLayer(bool on) {
  assign(TransferLayer, on);
  return true;
}

void IGES_OptionDoc::getWriteFlavor(Flavor& flavor) {
  flavor = Flavor::None;
  for (const FlavorOption& row : flavors) {
    if (!is_on(row.option)) continue;
    flavor = row.flavor;
    return;
  }
}

void IGES_OptionDoc::setWriteFlavor(Flavor flavor) {
  if (flavor < Flavor::None || flavor > Flavor::JAMA) return;
  choose_flavor_options(flavor);
  for (const FlavorOption& row : flavors) *row.write_switch = row.flavor == flavor;
  if (flavor != Flavor::JAMA) return;

  setImportSolidsForWrite(true, KRIg_OutputType::Faces);
  setOptWriteTrimCurvePref(eWriteTrimCurvePref::ModelSpace);
  setOptWrite2DCurvePref(eWrite2DCurvePref::OnSplinesOnly);
  setOptWriteAsSplines(true);
}

KORMString IGES_OptionDoc::getWriteProcessor() {
  return processor_name(iges_options::get_iw_processor(), WriteProcessor);
}

void IGES_OptionDoc::setWriteProcessor(const char* name) {
  iges_options::set_iw_processor(name);
  assign(WriteProcessor, name);
}

bool IGES_OptionDoc::getIGESUnitForWrite(char*& name) {
  return put(name, kriges::copy_for_caller(iges_options::get_iw_write_unitName()));
}

bool IGES_OptionDoc::setIGESUnitForWrite(const char* name) {
  iges_options::set_iw_write_unit_str(name);
  assign(Registry::GetOption(KRIges_WritePhase_SetNewUnit), true);
  return true;
}

double IGES_OptionDoc::getWriteTolInMM() {
  return WriteTolInMm ? KORMOptionUtils::GetDoubleValue(WriteTolInMm) : iges_options::iw_tol_in_mm;
}

void IGES_OptionDoc::setWriteTolInMM(double tolerance) {
  iges_options::iw_tol_in_mm = tolerance;
  assign(WriteTolInMm, tolerance);
}

void IGES_OptionDoc::getTempDirectory(char*& path) { path = kriges::copy_for_caller(iges_options::get_iw_temp_path()); }

bool IGES_OptionDoc::setExportSolids(const char* prefix, bool on, KRIg_OutputType mode) {
  choose_solid_mode(on, mode, [&](std::string_view option, bool value) { assign(counterpart(prefix, option), value); });
  return false;
}

bool IGES_OptionDoc::setExportFaces(const char* prefix, bool on) {
  set_exclusive_export(prefix, write_faces, write_wires, on);
  return true;
}

bool IGES_OptionDoc::setExportWires(const char* prefix, bool on) {
  set_exclusive_export(prefix, write_wires, write_faces, on);
  return true;
}

bool IGES_OptionDoc::getExportHealBodies(const char* prefix, bool& on) {
  const KORMOption* option = counterpart(prefix, repair);
  return option && put(on, KORMOptionUtils::GetBoolValue(option));
}

bool IGES_OptionDoc::setExportHealBodies(const char* prefix, bool on) {
  return assign_with_switch(counterpart(prefix, repair), iges_options::ir_heal, on);
}

bool IGES_OptionDoc::setExportSewBodies(const char* prefix, bool on) {
  for (const std::string_view option : {stitch_faces, stitch_solid_faces}) assign(counterpart(prefix, option), on);
  return false;
}

void IGES_OptionDoc::getExportStats(int& faces, int& faces_converted, int& solids, int& solids_converted, int& curves,
                                    int& curves_converted, int& points, int& points_converted) {
  faces = iges_options::iw_nface;
  faces_converted = iges_options::iw_cface;
  solids = iges_options::iw_nmsbo;
  solids_converted = iges_options::iw_cmsbo;
  curves = iges_options::iw_ncurve;
  curves_converted = iges_options::iw_ccurve;
  points = iges_options::iw_npt;
  points_converted = iges_options::iw_cpt;
}
