/*
 * Gathers the write options into one WriteSettings value, from the option document, the kernel's
 * own option manager and the iges_options switches. Options that affect one another are combined
 * here, so a writer tests a single field.
 */
#include "writing/write_settings.h"

#include "core/options.h"
#include "korm/base/option_names.h"

namespace kriges {

namespace {

using Doc = IGES_OptionDoc;

bool kernel_asks_for_splines() {
  // Without a registered preference the answer is false; with one, every value but ModelSpaceOnly
  // gives true.
  const KORMOption* preference =
      KORMInternalOptionManager::GetOption(KORMOptionName::KRIges_WriteTrimCurvePreference_XQoms);
  return preference &&
         Doc::eWriteTrimCurvePref{KORMOptionUtils::GetIntValue(preference)} != Doc::eWriteTrimCurvePref::ModelSpaceOnly;
}

}  // namespace

WriteSettings WriteSettings::read() {
  // Feeds two fields that can differ: with OnSplinesOnly and write-as-splines both set,
  // parameter_curves_everywhere is true but parameter_curves_traced stays false.
  const bool parameter_curves_asked = setting(Doc::getOptWrite2DCurvePref) != Doc::eWrite2DCurvePref::OnSplinesOnly;
  // Bounded planes win over sweeps: with both options on, planes_as_sweeps becomes false.
  const bool bounded_planes = setting(Doc::getOptWritePlanarSheetAsBoundedPlane);
  // unit_scale is not named here and so keeps its default of 1.0.
  return {.writes_faces = Doc::getImportFacesForWrite(),
          .sheet_type = setting(Doc::getExportSheetType),
          .trim_curves = setting(Doc::getOptWriteTrimCurvePref),
          .parameter_curves_everywhere = parameter_curves_asked || setting(Doc::getOptWriteAsSplines),
          .parameter_curves_traced = parameter_curves_asked,
          .close_parameter_loops = setting(Doc::getOptCloseParametricLoop),
          .curves_as_splines = setting(Doc::getOptWriteCurvesAsSplines),
          .curves_as_splines_in_spline_bodies = setting(Doc::getOptWriteCurvesAsSplineinSplineBody),
          .kernel_wants_splines = kernel_asks_for_splines(),
          .flavor = setting(Doc::getWriteFlavor),
          .surfaces_parametric = setting(Doc::getWriteMSBOSurfAsParam),
          .planes_as_sweeps = setting(Doc::getOptWritePlaneAsSweep) && !bounded_planes,
          .planar_sheets_as_bounded_planes = bounded_planes,
          .transfers_attributes = setting(Doc::getOptTransferAttribToIges),
          .transfers_layers = setting(Doc::getOptTransferLayer),
          .solids_as_wires = iges_options::get_iw_Solid_as_Wires() != 0,
          .wires_as_polylines = iges_options::get_iw_wire_as_copious() != 0,
          .free_points = iges_options::get_iw_write_FreePoint()};
}

}  // namespace kriges
