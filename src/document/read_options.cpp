/*
 * Carries the user's read options into the translator's settings, and fills in the defaults for
 * whoever receives the bodies. The two directions are separate: addReadOptionDefaults writes a
 * table of values into an options object, while applyReadOptions reads a representation's options
 * and calls the setters on IGES_OptionDoc. Simple options go through a table that pairs a name
 * with a setter. The entity masks are texts, so they are parsed on their own after the table has
 * run, because both steps can set whether the mask is inclusive.
 */
#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "api/api_iges.h"
#include "core/option_doc.h"
#include "core/texts.h"
#include "document/option_transfer.h"
#include "document/user_options.h"
#include "korm/base/option_names.h"
#include "korm/geometry/polynomial.h"

namespace {

using Doc = IGES_OptionDoc;
using kriges::to;
using kriges::user_value;

// One option with its starting value.
struct Default {
  std::string_view name;
  // The alternative held decides the type handed to AddOption, so the literal matters: 10.0 makes
  // a double option, 10 would make an int one.
  std::variant<bool, int, double> value;
};

// The receiving translator reads these; the library itself reads none.
constexpr Default receiver_defaults[] = {
    {KORMOptionName::NewPCurveFit, true},
    {KORMOptionName::RepairTrim, true},
    {KORMOptionName::CreateIntCurve, false},
    {"LoopsRepairLimit", 280},
    {KORMOptionName::Import_Repair, false},
    {KORMOptionName::FixCntrlPtCoincidence, true},
    {KORMOptionName::ChangeVertexGeom, true},
    {KORMOptionName::FixCtrlPtCoinOfPCurve, true},
    {KORMOptionName::UseNewApi, true},
    {KORMOptionName::HealBodyPostProcess_KRIges, true},
    {"TranslateLayersAndFilters", false},
    {"ImportMultipleFaces2DShellAsTrim", true},
    {"Import/Mode/Solid/Point", true},
    {"Import/Mode/Point", true},
    {KORMOptionName::TrimCurveGapTolerance, 0.00221},
    {"Import/Repair", false},
    {"SewBody.true/RollbackSewOnError", false},
    {"CureSpikes", true},
    {"SplitSheetForExclusiveLoops", true},
    {"HealByLoftingSurf", true},
    {"HealByMakeG1Surf", true},
    {"CheckForHoleLoops", true},
    {"HealBodyPostProcess|KRIges", true},
    {"FixCurveDegenracy", true},
    {"FixSurfDegenracy", true},
    {"RemoveSliverSheets", true},
    {"TransferLayer", false},
    {"MaxSewTol", 0.001},
    {"MinSewTol", 1e-6},
    {"SewTolStep", 10.0},
    {"DoDoublePoleSetting", false},
};

// One user option drives two settings, so free curves and wires are switched together.
void set_read_curves_and_wires(bool on) {
  Doc::setReadCurvesFromFile(on);
  Doc::setReadWiresFromFile(on);
}

// This setting is an option object that may not exist, in which case the user's value is dropped.
void set_override_face_color(bool on) {
  if (Doc::OverrideFaceColorWithBodyColor) Doc::OverrideFaceColorWithBodyColor->SetValue(on);
}

// The names are those the user sets, and to<> wraps the setter that takes the value. An option
// with several targets or a null check gets a small function above instead of a direct setter.
constexpr kriges::OptionRoute routes[] = {
    {"TranslateFreeSurfaces", to<Doc::setReadUntrimmedSurfacesFromFile>},
    {"TranslateHiddenEntities", to<Doc::setReadBlankedEntFromFile>},
    {KORMOptionName::TranslateFreePoints, to<Doc::setReadPointsFromFile>},
    {"TranslateFreeCurves", to<set_read_curves_and_wires>},
    {"TranslateSheetBodies", to<Doc::setReadFacesFromFile>},
    {"TranslateSolidBodies", to<Doc::setReadSolidsFromFile>},
    {KORMOptionName::TranslateGroupEntities, to<Doc::setReadGroupEntFromFile>},
    {"TranslateAssemblies", to<Doc::setReadSubfigEntFromFile>},
    {KORMOptionName::TranslateAnnotationsAsGeometry, to<Doc::setReadAnnotaionsFromFile>},
    {"TranslateSolidAsSheets", to<Doc::setOptImportTopolAsTrim>},
    {KORMOptionName::TrimCurveReadPreference, to<Doc::setTrimCurvesPrefRead>},
    {KORMOptionName::Flavor, to<Doc::setReadFlavor>},
    {"OverrideFaceColorWithBodyColor", to<set_override_face_color>},
    {"Healing", to<Doc::setFixCurveDegeneracy>},
    {KORMOptionName::CopiousToManyCurves, to<Doc::setCopiousToMany>},
    {KORMOptionName::CopiousToStraightCurves, to<Doc::setCopiousToStraight>},
    {KORMOptionName::TranslateGroupAsAssemblies, to<Doc::setReadGroupEntAsAssembly>},
    {KORMOptionName::FreePlaneBound, to<Doc::setIGESPlaneBound>},
    {KORMOptionName::MaskInclusive, to<Doc::setReadMaskInclusive>},
};

// The numbers of a mask text. A "T" or "F" in it sets `inclusive`; only blanks separate.
std::vector<int> parseEntityMaskList(std::string_view text, bool& inclusive) {
  // "T110 126" gives inclusive = true and the numbers 110 and 126. If several such letters start a
  // token, the last one decides; with none, inclusive keeps the caller's value.
  std::vector<int> numbers;
  while (!text.empty()) {
    std::size_t taken = 1;
    if (text.front() == 'T' || text.front() == 'F') {
      inclusive = text.front() == 'T';
    } else if (text.front() != ' ') {
      numbers.push_back(kriges::leading_integer(text));
      // Skips to the next blank, or to the end when find gives npos, since remove_prefix may not
      // go past the end. At least one character is taken, so the loop ends.
      taken = std::min(text.find(' '), text.size());
    }
    text.remove_prefix(taken);
  }
  return numbers;
}

void add_receiver_defaults(KORMOptions& options) {
  for (const Default& row : receiver_defaults)
    std::visit([&](auto value) { options.AddOption(row.name, value); }, row.value);
}

void replace_masks(KORMRepresentation& representation) {
  // Shared by both mask texts. The types are parsed second, so a letter there overrides one in the
  // pointers.
  bool inclusive = false;
  const auto mask = [&](std::string_view name) {
    // Named so that the characters outlive the view that text.str() passes to the parser.
    const KORMStringAsciiCharUtil text(user_value<KORMString>(representation, name).value_or(KORMString()));
    return parseEntityMaskList(text.str(), inclusive);
  };
  const std::vector<int> pointers = mask(KORMOptionName::MaskEntitiesByDE);
  const std::vector<int> types = mask(KORMOptionName::MaskEntitiesByID);

  // An explicit MaskInclusive option beats the letters in the texts. With neither, a non-empty
  // mask is exclusive; with both lists empty the setting is left alone.
  if (!pointers.empty() || !types.empty())
    Doc::setReadMaskInclusive(user_value<bool>(representation, KORMOptionName::MaskInclusive).value_or(inclusive));
  // Called for empty lists too, with a count of 0, so that a mask from an earlier read does not
  // linger.
  api_iges_mask_entities_with_DE(static_cast<int>(pointers.size()), pointers.data());
  api_iges_mask_entities(static_cast<int>(types.size()), types.data());
}

}  // namespace

KORIResult addReadOptionDefaults(KORMOptions& options) {
  // Every exporter of every part of an assembly begins with none, and a copy is made without any search.
  static const KORMOptions defaults = [] {
    KORMOptions made;
    add_receiver_defaults(made);
    return made;
  }();
  // An empty set takes the prepared copy; one that already has options gets the rows added one by
  // one, because assignment would discard its own entries.
  if (options.begin() == options.end())
    options = defaults;
  else
    add_receiver_defaults(options);
  // These calls act on GLIB_Shared itself and not on the options passed in, so their effect
  // reaches beyond this one object.
  if (Doc::getReadProcessor() == "QOMS") {
    GLIB_Shared::SetTol(1e-5);
    GLIB_Shared::SetZero(1e-6);
  }
  return KORIResult::Ok;
}

KORIResult applyReadOptions(KORMExportRepresentation* representation) {
  if (!representation) return KORIResult::Ok;
  // Has to run before the other two steps: replace_masks may overrule the inclusive flag set here,
  // and keepReadFlavor follows the Flavor route.
  kriges::apply_routes(*representation, routes);
  replace_masks(*representation);
  Doc::keepReadFlavor();
  return KORIResult::Ok;
}
