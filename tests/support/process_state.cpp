/*
 * Copies the library's global settings when the program loads and writes those copies back on
 * request, so that tests do not inherit each other's changes. State without a saved copy is
 * cleared or replaced by a fresh value. The other classes start and stop the engine around a test,
 * or redirect its log and messages into an object for as long as that object lives.
 */
#include "tests/support/process_state.h"

#include "api/api_iges.h"
#include "core/callbacks.h"
#include "core/engine.h"
#include "core/iges_def.h"
#include "core/map_util.h"
#include "core/message_catalogue.h"
#include "core/message_log.h"
#include "core/option_doc.h"
#include "core/shared.h"
#include "core/statistics.h"
#include "korm/base/errors.h"

namespace kriges::test {
namespace {

// A function that gives the objects the values they have now.
template <class... T>
auto restorer(T&... objects) {
  // Captures the objects by reference and their present values by copy. The copies are kept, so
  // the function can be called any number of times.
  return [&objects..., ... saved = objects] { ((objects = saved), ...); };
}

using Core = iges_options;
using Doc = IGES_OptionDoc;

// All of these are constant-initialised, so they hold their load-time values whenever this source is initialised.
const auto restore_switches = restorer(
    Core::ir_read_FreeCrv, Core::ir_read_FreePoint, Core::ir_read_FreeSurf, Core::ir_read_FreeText,
    Core::ir_read_TrimSurf, Core::ir_read_MSBO, Core::ir_read_Wires, Core::ir_read_GroupEnt, Core::ir_read_Subfig,
    Core::ir_read_Dimension, Core::ir_read_HiddenEnt, Core::ir_mask_inclusive, Core::ir_copious_to_many,
    Core::ir_copious_to_str, Core::ir_treat_GroupEntAsSubfig, Core::ir_TrimCrv_Pref, Core::ir_read_for_AutoCAD,
    Core::ir_attrib_transfer, Core::ir_heal, Core::ir_scale_to_mm, Core::ir_unit_id, Core::ir_user_scale,
    Core::ir_read_UnboundPlnBnd, Core::iw_write_unit, Core::iw_EndLineChar_Len, Core::iw_tol_in_mm,
    Core::iw_write_for_AutoCAD, Core::iw_write_for_JAMA, Core::iw_write_for_Quenholt, Core::iw_write_GlobalSection,
    Core::iw_Solid_as_Solid, Core::iw_Solid_as_Faces, Core::iw_Solid_as_Wires, Core::iw_Sheet_as_144,
    Core::iw_Sheet_as_143, Core::iw_MSBO_param, Core::iw_Surf_as_NURBs, Core::iw_Curve_as_NURBs,
    Core::iw_wire_as_copious, Core::iw_write_FreePoint, Core::iw_attrib_transfer, Core::iw_TrimCrv_Pref,
    Core::iw_TrimSurf_as_NURBs, Core::iw_write_MSBOs, Core::ir_processor, Core::iw_processor, Core::ir_total_entcount,
    Core::ir_unsupported_entcount, Core::ir_no_lines, Core::ir_no_lines_scanned, Core::n_entities_processed,
    Core::n_root_entities_hidden, Core::n_root_entities_nongeom, Core::iw_nface, Core::iw_cface, Core::iw_nmsbo,
    Core::iw_cmsbo, Core::iw_ncurve, Core::iw_ccurve, Core::iw_npt, Core::iw_cpt, Core::ir_eol_char_length);
// A setting is restored only if it is listed, so a new global that tests can change needs a place
// in one of these lists.
const auto restore_front = restorer(
    Doc::AutoCADFlavor, Doc::QuenholtFlavor, Doc::JAMAFlavor, Doc::OverrideFaceColorWithBodyColor, Doc::WriteSetNewUnit,
    Doc::IgnoreInvalidfaces, Doc::WriteProcessor, Doc::ReadProcessor, Doc::LoopCorrection, Doc::WriteTolInMm,
    Doc::DefaultWriteScaleFactor, Doc::TransferLayer, Doc::AddTopNodeForFreeParts, Doc::FixCurveDegeneracy,
    Doc::WritePhase, Doc::ReadPhase, Doc::ImportPhase, Doc::ImportSurfacePhase, Doc::ImportCurvePhase,
    Doc::ImportPCurvePhase, Doc::ImportAttribPhase, Doc::readPhaseTicks, Doc::writePhaseTicks, Doc::IgesDate,
    Doc::IgesSheet, Doc::TransferAttributeFromIges, Doc::TransferAttributeToIges, Doc::WritePlanarSheetAsBoundedPlane,
    Doc::CheckReadTrmCrvData, Doc::OptimiseAssembly, Doc::WritePlaneAsSweep);
const auto restore_state = restorer(
    IGES_Def::current_status, IGES_Def::unit_id, IGES_Def::sending_system_id, IGES_Def::sending_system_version,
    IGES_Def::receiving_sysytem_id, IGES_Def::tolerance, IGES_Def::geomtolerance, IGES_Def::surftolerance,
    kriges_Shared::_abortCallback, kriges_Shared::_pMesgMngr, kriges_Shared::_progressStatus, KORMIgesAnnotationCB_fct);

// Also drops the message callback, so a capture has to register its own after this call.
void reset_messages() {
  igmorv_MesgMgr::isInitialized = false;
  igmorv_MesgMgr::_mesgCallback = nullptr;
  igmorv_MesgMgr::vec_mesg.clear();
  igmorv_MesgMgr::last_mesg = {};
  close_igmorv_mesg_file(/*keep_stream=*/true);
}

void reset_framework() {
  KORMInternalOptionManager::Clear();
  KORMCallbackShared::SetAbortRequest({});
  Gk_ObservableDoc::setObserver(nullptr);
}

// The callback is a static function with no object of its own and finds its target here. Only one
// capture may live at a time: a second takes over the messages, and its end leaves this null.
CapturedMessages* capturing = nullptr;

}  // namespace

void reset_process_state() {
  // Closing comes first, so that whatever it changes in the settings is overwritten by the
  // restorers below.
  api_iges_close();
  restore_switches();
  restore_front();
  restore_state();
  Core::temp_path_name.reset();
  global_header = KORMIgesHeaderInfo();
  global_header.SetStartSectionString(nullptr);
  iges_statistics::Instance = {};
  IGES_MapUtil::Ig_Unit_Map.clear();
  IGES_MapUtil::ON_OFF_Map.clear();
  KORMIGESFuncCallBacks::reset();
  iges_set_callback_function(nullptr);
  reset_messages();
  reset_framework();
}

// The base constructor has already reset the settings, so the engine starts from the load-time
// values. On the way out the engine stops before the base destructor resets them again.
StartedEngine::StartedEngine() { IGES_System::Instance.startEngine(); }

StartedEngine::~StartedEngine() { IGES_System::Instance.stopEngine(); }

CapturedLog::CapturedLog() { IGES_System::Instance.getSink().installOutputStream(this); }

// The sink must not keep a pointer to a destroyed stream. A stream installed earlier is not put
// back.
CapturedLog::~CapturedLog() { IGES_System::Instance.getSink().installOutputStream(nullptr); }

CapturedMessages::CapturedMessages() {
  reset_messages();
  // Set before the callback is registered, so that a message sent during registration already
  // finds its target.
  capturing = this;
  igmorv_MesgMgr::InitMorvMesg(record);
}

CapturedMessages::~CapturedMessages() {
  // The callback goes first, because record() dereferences the pointer that is cleared next.
  reset_messages();
  capturing = nullptr;
}

// The two lists grow together, so the same index in both belongs to one message.
int CapturedMessages::record(const igmorvMesg& message) {
  capturing->ids.push_back(message.id);
  capturing->texts.push_back(message.text);
  return 0;
}

}  // namespace kriges::test
