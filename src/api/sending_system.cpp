// Who wrote a file, and how closely its geometry can therefore be trusted.

#include <string>
#include <string_view>

#include "api/api_iges.h"
#include "core/iges_def.h"
#include "core/options.h"
#include "file/global_writer.h"
#include "file/number_parsing.h"

namespace {

// In millimetres.
struct Tolerances {
  // Each field ends up in one global of `IGES_Def`: this one in `tolerance`, the next in
  // `geomtolerance`, the last in `surftolerance`.
  double curve_gap;
  double geometry;
  double surface;
};

// A view must not be built from a null pointer, so a header text that is not set counts as empty.
std::string_view or_empty(const char* text) { return text ? text : ""; }

bool contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

IGES_Def::Sender sender_of(std::string_view system, std::string_view preprocessor) {
  const std::string banner(kriges::product_banner);
  // The first rule that fits decides. An empty text is contained in any.
  const struct {
    std::string_view in_system;
    // Owns its text, because the rows with the banner join two strings into a temporary that a
    // view would outlive.
    std::string in_preprocessor;
    IGES_Def::Sender sender;
  } rules[] = {
      {"VORDA", "", IGES_Def::Vorda},
      {"Pro/ENGINEER", "", IGES_Def::ProEngineer},
      {"Quenholt", "", IGES_Def::Quenholt},
      {"I-DEAS", "", IGES_Def::Ideas},
      {"", "Morlith", IGES_Def::Morlith},
      {"", "Dornix QOMS/IGES", IGES_Def::OwnQomsWriter},
      {"", banner + "QOMS/IGES", IGES_Def::OwnQomsWriter},
      {"", "Dornix PS/IGES", IGES_Def::OwnWriter},
      {"", banner + "PS/IGES", IGES_Def::OwnWriter},
      {"", "Dornix GENERIC/IGES", IGES_Def::OwnWriter},
      {"", "Autodesk", IGES_Def::Autodesk},
      {"", "UG/IGES", IGES_Def::UgIges},
      {"QOMS", "IGES writer", IGES_Def::QomsWriter},
      {"qoms", "IGES writer", IGES_Def::QomsWriter},
  };
  // Order matters where the texts fit two rows: with system "QOMS" and preprocessor "Dornix
  // QOMS/IGES writer", the row for `OwnQomsWriter` is reached before the one for `QomsWriter`. The
  // search is case-sensitive, hence the separate row for "qoms".
  for (const auto& rule : rules)
    if (contains(system, rule.in_system) && contains(preprocessor, rule.in_preprocessor)) return rule.sender;
  return IGES_Def::UnknownSender;
}

Tolerances tolerances_of(IGES_Def::Sender sender) {
  switch (sender) {
    case IGES_Def::Vorda: return {0.1, 0.001, 0.1};
    case IGES_Def::Quenholt:
    case IGES_Def::Morlith:
    case IGES_Def::OwnWriter:
    case IGES_Def::UgIges: return {0.001, 1e-5, 0.01};
    case IGES_Def::QomsWriter:
    case IGES_Def::OwnQomsWriter:
    case IGES_Def::Autodesk: return {0.001, 1e-6, 0.01};
    // `ProEngineer`, `Ideas` and `UnknownSender` end here, among the loosest limits.
    default: return {0.01, 0.001, 0.1};
  }
}

}  // namespace

// A null header leaves the globals as they were. "Quenholt 2004" gives the version 2004; a text
// from "200" on that does not parse gives 0.
void iges_classify_sending_system(const KORMIgesHeaderInfo* header) {
  if (!header) return;
  const std::string_view system = or_empty(header->GetSendingSystem());
  IGES_Def::sending_system_id = sender_of(system, or_empty(header->GetPreprocessorVersion()));
  // This sender's version is the year in its name.
  if (const std::size_t year = system.find("200");
      IGES_Def::sending_system_id == IGES_Def::Quenholt && year != system.npos)
    IGES_Def::sending_system_version = kriges::parse_int(system.substr(year)).value_or(0);

  // QOMS wins when the option names both; with neither, the receiver keeps its value.
  if (contains(iges_options::get_ir_processor(), "QOMS"))
    IGES_Def::receiving_sysytem_id = IGES_Def::QomsReceiver;
  else if (contains(iges_options::get_ir_processor(), "GENERIC"))
    IGES_Def::receiving_sysytem_id = IGES_Def::GenericReceiver;
}

// Needs the sender that `iges_classify_sending_system` stores, so it must run after it. The limits
// are divided by the length of the file's unit: if that is 25.4 mm, a curve gap of 0.01 mm becomes
// about 0.00039 units.
void iges_set_read_tolerances(int unit_flag) {
  const Tolerances tolerances = tolerances_of(IGES_Def::sending_system_id);
  const double millimetres = get_ScaleFactor_From_IGESUnit(unit_flag);
  IGES_Def::tolerance = tolerances.curve_gap / millimetres;
  IGES_Def::geomtolerance = tolerances.geometry / millimetres;
  IGES_Def::surftolerance = tolerances.surface / millimetres;
}
