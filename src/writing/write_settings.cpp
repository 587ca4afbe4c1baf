#include "writing/write_settings.h"

#include <utility>

#include "korm/base/option_names.h"

namespace kriges {

namespace {

using Doc = IGES_OptionDoc;

const SettingsInForce* innermost = nullptr;

bool kernel_asks_for_splines() {
  const KORMOption* preference =
      KORMInternalOptionManager::GetOption(KORMOptionName::KRIges_WriteTrimCurvePreference_XQoms);
  return preference &&
         Doc::eWriteTrimCurvePref{KORMOptionUtils::GetIntValue(preference)} != Doc::eWriteTrimCurvePref::ModelSpaceOnly;
}

}  // namespace

WriteSettings WriteSettings::read() {
  const bool parameter_curves_asked = setting(Doc::getOptWrite2DCurvePref) != Doc::eWrite2DCurvePref::OnSplinesOnly;
  return {.writes_faces = Doc::getImportFacesForWrite(),
          .sheet_type = setting(Doc::getExportSheetType),
          .trim_curves = setting(Doc::getOptWriteTrimCurvePref),
          .parameter_curves_everywhere = parameter_curves_asked || setting(Doc::getOptWriteAsSplines),
          .parameter_curves_traced = parameter_curves_asked,
          .close_parameter_loops = setting(Doc::getOptCloseParametricLoop),
          .curves_as_splines = setting(Doc::getOptWriteCurvesAsSplines),
          .curves_as_splines_in_spline_bodies = setting(Doc::getOptWriteCurvesAsSplineinSplineBody),
          .kernel_wants_splines = kernel_asks_for_splines(),
          .flavor = setting(Doc::getWriteFlavor)};
}

WriteSettings WriteSettings::in_force() { return innermost ? innermost->settings_ : read(); }

SettingsInForce::SettingsInForce(const WriteSettings& settings)
    : settings_(settings), outer_(std::exchange(innermost, this)) {}

SettingsInForce::~SettingsInForce() { innermost = outer_; }

}  // namespace kriges
