/*
 * Carries the user's export options into the static settings of IGES_OptionDoc and the api_iges
 * functions, and prepares the exporter that feeds the writer. applyWriteOptions runs the route
 * table first, then the adjustments for one write processor, then the spline settings; the
 * adjustments may replace what a route has set. Since the settings are static, an absent option
 * leaves the value of an earlier call in place, except for the splines. setWritePreprocessOptions
 * is independent of this and gives the exporter fixed values, whatever the user chose.
 */
#include <string_view>
#include <utility>

#include "api/api_iges.h"
#include "core/option_doc.h"
#include "document/option_transfer.h"
#include "document/user_options.h"
#include "korm/base/option_names.h"
#include "korm/base/unit.h"
#include "korm/exchange/converter.h"

namespace {

using Doc = IGES_OptionDoc;
using kriges::to;
using kriges::user_value;

// Asks for splines for curves and surfaces alike, where the two names below cover one kind each.
constexpr std::string_view all_to_splines = "ConvertAnalyticalSurfacesAndCurvesToSpline";
constexpr std::string_view surfaces_to_splines = "ConvertAnalyticalSurfacesToSpline";
constexpr std::string_view curves_to_splines = "ConvertAnalyticalCurvesToSpline";

// Keywords are matched whole and in upper case, so M, MI and MIL stay apart and the order of the
// entries does not matter.
constexpr std::pair<std::string_view, KORMUnit> unit_keywords[] = {
    {"IN", KORMUnit::Inch},       {"INCH", KORMUnit::Inch},     {"MM", KORMUnit::Millimeter}, {"FT", KORMUnit::Foot},
    {"MI", KORMUnit::Mile},       {"M", KORMUnit::Meter},       {"KM", KORMUnit::Kilometer},  {"MIL", KORMUnit::Mil},
    {"UM", KORMUnit::Micrometer}, {"CM", KORMUnit::Centimeter}, {"UIN", KORMUnit::Microinch},
};

// Leaves `unit` untouched when the keyword is not in the table.
bool unitCodeFromKeyword(std::string_view text, KORMUnit& unit) {
  for (const auto& [keyword, code] : unit_keywords) {
    if (text != keyword) continue;
    unit = code;
    return true;
  }
  return false;
}

// The factor is stored in millimetres: an inch of 0.0254 metres becomes 0.0254 * 1000 = 25.4. An
// unknown keyword or a failed lookup keeps the scale that was set before.
void set_write_unit(const char* keyword) {
  constexpr double millimetres_per_metre = 1000.0;
  KORMUnit unit{};
  double metres = 1.0;
  if (Doc::DefaultWriteScaleFactor && unitCodeFromKeyword(keyword, unit) &&
      GetUnitScaleFactor(unit, metres).IsSuccess())
    Doc::DefaultWriteScaleFactor->SetValue(metres * millimetres_per_metre);
}

// False does not say what to write solids as instead, so it changes nothing.
template <Doc::KRIg_OutputType mode>
void choose_solid_mode(bool chosen) {
  if (chosen) Doc::setImportSolidsForWrite(true, mode);
}

// Both answers choose a type here, so an explicit false selects Trimmed, and only an absent option
// changes nothing.
void set_sheets_bounded(bool bounded) {
  Doc::setExportSheetType(bounded ? Doc::ExportSheetType::Bounded : Doc::ExportSheetType::Trimmed);
}

// A path keeps all its characters, where a text for the file is narrowed to one byte each.
void set_temp_directory(const KORMString& path) { Doc::setTempDirectory(path.utf8().c_str()); }

// The order matters: a later solid mode wins, the JAMA flavour overrides the modes, and the two preferences override
// the flavour.
constexpr kriges::OptionRoute routes[] = {
    {"TranslateSolidBodies", to<choose_solid_mode<Doc::KRIg_OutputType::Solids>>},
    {"TranslateSolidAsSheets", to<choose_solid_mode<Doc::KRIg_OutputType::Faces>>},
    {"TranslateSolidAsWires", to<choose_solid_mode<Doc::KRIg_OutputType::Wires>>},
    {KORMOptionName::Flavor, to<Doc::setWriteFlavor>},
    {"TranslateSheetBodies", to<Doc::setImportFacesForWrite>},
    {KORMOptionName::TranslateAttributes, to<Doc::setOptTransferAttribToIges>},
    {KORMOptionName::TrimCurveWritePreference, to<Doc::setOptWriteTrimCurvePref>},
    {"2DCurvePreference", to<Doc::setOptWrite2DCurvePref>},
    {"TranslateFreeCurves", to<Doc::setImportWiresForWrite>},
    {KORMOptionName::TranslateFreePoints, to<Doc::setWritePointsToFile>},
    {"TranslateSheetsAsBoundedSurface", to<set_sheets_bounded>},
    {KORMOptionName::EndOfLineCharLength, to<Doc::setEOLcharLenForWrite>},
    {KORMOptionName::TempDirectory, to<set_temp_directory>},
    {KORMOptionName::DateFormat, to<Doc::setIgesDate>},
    {KORMOptionName::TranslatePlaneAsSweep, to<Doc::setOptWritePlaneAsSweep>},
    {KORMOptionName::TranslateWireAsCopious, to<Doc::setWriteWireAsCopious>},
    {KORMOptionName::TranslateSolidSurfsAsParametricSurf, to<Doc::setWriteMSBOSurfAsParam>},
    {"CloseParametricLoop", to<Doc::setOptCloseParametricLoop>},
    {KORMOptionName::TranslatePlanarSheetsAsBoundedPlanes, to<Doc::setOptWritePlanarSheetAsBoundedPlane>},
    {KORMOptionName::AuthorName, to<api_iges_define_author>},
    {KORMOptionName::MaxLineWeightGradations, to<api_iges_define_line_weight>},
    {KORMOptionName::MaxLineWeightWidth, to<api_iges_define_line_width>},
    {KORMOptionName::OrganizationName, to<api_iges_define_orgn>},
    {KORMOptionName::SendingSystemName, to<api_iges_define_sentsysid>},
    {KORMOptionName::ReceivingSystemName, to<api_iges_define_recvsysid>},
    {KORMOptionName::StartSection, to<api_define_iges_start_section>},
    {KORMOptionName::TranslateLayersAndFilters, to<Doc::setOptTransferLayer>},
    {"WriteUnit", to<set_write_unit>},
};

// An option that is absent or does not hold a bool counts as off.
bool is_on(KORMRepresentation& representation, std::string_view name) {
  return user_value<bool>(representation, name).value_or(false);
}

// Shared by the spline setting and the preparation of the kernel writer, so that both decide
// alike.
bool wants_spline_surfaces(KORMRepresentation& representation) {
  return is_on(representation, all_to_splines) || is_on(representation, surfaces_to_splines);
}

// Unlike every other setting, these two are turned off by the absence of their options.
void apply_spline_options(KORMRepresentation& representation) {
  Doc::setOptWriteCurvesAsSplines(is_on(representation, all_to_splines) || is_on(representation, curves_to_splines));
  Doc::setOptWriteAsSplines(wants_spline_surfaces(representation));
}

// This processor's source makes the splines itself, and has to be told when they will be needed.
void prepare_kernel_writer(KORMRepresentation& representation) {
  using Preference = Doc::eWriteTrimCurvePref;
  // Without a flavour the optional is empty and equals no value, so `jama` is false.
  const bool jama = user_value<int>(representation, KORMOptionName::Flavor) == static_cast<int>(Doc::Flavor::JAMA);
  bool needs_splines = jama || wants_spline_surfaces(representation);

  // The internal option is added only when the user gave a preference; the JAMA flavour then
  // replaces the value given.
  if (const auto given = user_value<int>(representation, KORMOptionName::TrimCurveWritePreference)) {
    const Preference preference = jama ? Preference::ModelSpace : static_cast<Preference>(*given);
    KORMInternalOptionManager::AddOption(KORMOptionName::KRIges_WriteTrimCurvePreference_XQoms,
                                         static_cast<int>(preference));
    // Any preference but ModelSpaceOnly needs splines. With ModelSpaceOnly, another flavour and no
    // spline option for surfaces, the answer stays false.
    needs_splines |= preference != Preference::ModelSpaceOnly;
  }
  // This has to come after the route table, which has already passed on the user's own preference;
  // here JAMA has the last word, even when no preference was given.
  if (jama) Doc::setOptWriteTrimCurvePref(Preference::ModelSpace);

  // Both options receive the answer, also when it is false. Without a translation context there is
  // nowhere to put it.
  if (KORMConverter* context = representation.GetTranslationContext()) {
    context->AddUserOption("ConvertSpline", needs_splines);
    context->AddUserOption(KORMOptionName::ConvertToSpline_true_SplineAsRational, needs_splines);
  }
}

// Answers whether the exporter knows the option.
bool set_if_known(KORMRepresentation& exporter, std::string_view name, bool value) {
  // The result of GetOption is not consulted: the pointer starts as null, and staying null is what
  // marks the option as unknown.
  KORMOption* option = nullptr;
  exporter.GetOption(name, option);
  if (option) option->SetValue(value);
  return option != nullptr;
}

}  // namespace

// A null representation is the only failure reported. Options that are absent or of the wrong type
// are skipped, and the answer is still Ok.
KORIResult applyWriteOptions(KORMImportRepresentation* representation) {
  if (!representation) return KORIResult::MissingInput;
  kriges::apply_routes(*representation, routes);
  if (Doc::getWriteProcessor() == "QOMS/IGES") prepare_kernel_writer(*representation);
  apply_spline_options(*representation);
  return KORIResult::Ok;
}

KORIResult setWritePreprocessOptions(KORMExportRepresentation* exporter) {
  constexpr std::string_view analytic_pcurves = "PCurvesForAnalyticSurf";
  if (!exporter) return KORIResult::Failure;

  // These two are set directly, while the options below are looked up first and skipped when the
  // exporter does not know them.
  exporter->SetOption(KORMOptionName::UnstitchNMEdge, true);
  exporter->SetOption(KORMOptionName::UnstitchNMVertex, true);
  set_if_known(*exporter, KORMOptionName::PreprocessBodyPreProcess_KRIges, true);
  set_if_known(*exporter, "PreprocessBodyPreProcess/KRIges", true);
  // When the exporter lacks this option, the internal option of the same name is switched on
  // instead, if there is one.
  if (!set_if_known(*exporter, analytic_pcurves, true)) {
    if (KORMOption* internal = KORMInternalOptionManager::GetOption(analytic_pcurves)) internal->SetValue(true);
  }
  set_if_known(*exporter, "UseNativeRegion", true);
  set_if_known(*exporter, "EdgeResetPrecision", false);
  return KORIResult::Ok;
}
