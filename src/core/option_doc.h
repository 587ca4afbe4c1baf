#pragma once

#include <cstdio>
#include <string>

#include "core/export.h"
#include "core/options.h"
#include "korm/base/options.h"
#include "korm/base/progress.h"

// The one front to the translator's settings, which live in the framework's internal options, in `iges_options` and
// in the switches below. A getter with an out argument that answers false has left that argument alone.
class KRIGES_API IGES_OptionDoc {
 public:
  // A host may pass any integer as one of these.
  enum class Flavor : int { None = 0, AutoCAD = 1, Quenholt = 2, JAMA = 3 };
  enum class KRIg_OutputType : int { Solids = 0, Faces = 1, Wires = 2 };
  enum class ExportSheetType : int { Trimmed = 0, Bounded = 1 };  // any value but 0 means bounded
  enum class Date : int { Default = 0, TwoDigitYear = 1, FourDigitYear = 2 };
  enum class eReadTrimCurvePref : int { AsFileSays = 0, ParameterSpace = 1, ModelSpace = 2 };
  enum class eWriteTrimCurvePref : int {
    Unspecified = 0,
    ParameterSpace = 1,
    ModelSpace = 2,
    ModelSpaceOnly = 3,
    ParameterSpaceOnly = 4,
  };
  enum class eWrite2DCurvePref : int { OnSplinesOnly = 0, Always = 1 };  // any value but 0 means always

  IGES_OptionDoc() = delete;

  // Registers the options and the observables, and gives the settings their defaults. Runs at every engine start.
  static void initialize();
  static void PrintOptionsToFile(std::FILE* file);

  // Count one item, and report the count at every tenth.
  static void tickReadPhase();
  static void tickWritePhase();

  // Which entities are read.
  static bool getReadUntrimmedSurfacesFromFile() { return iges_options::ir_read_FreeSurf == 1; }
  static void setReadUntrimmedSurfacesFromFile(bool on) { iges_options::ir_read_FreeSurf = on; }
  static bool getReadFacesFromFile() { return iges_options::ir_read_TrimSurf == 1; }
  static void setReadFacesFromFile(bool on) { iges_options::ir_read_TrimSurf = on; }
  static bool getReadSolidsFromFile() { return iges_options::ir_read_MSBO == 1; }
  static void setReadSolidsFromFile(bool on) { iges_options::ir_read_MSBO = on; }
  static bool getReadCurvesFromFile() { return iges_options::ir_read_FreeCrv == 1; }
  static void setReadCurvesFromFile(bool on) { iges_options::ir_read_FreeCrv = on; }
  static bool getReadWiresFromFile() { return iges_options::ir_read_Wires == 1; }
  static void setReadWiresFromFile(bool on) { iges_options::ir_read_Wires = on; }
  static bool getReadPointsFromFile() { return iges_options::ir_read_FreePoint == 1; }
  static void setReadPointsFromFile(bool on) { iges_options::ir_read_FreePoint = on; }
  static bool getReadBlankedEntFromFile() { return iges_options::ir_read_HiddenEnt == 1; }
  static bool setReadBlankedEntFromFile(bool on) { return put(iges_options::ir_read_HiddenEnt, on); }
  static bool getReadGroupEntFromFile() { return iges_options::ir_read_GroupEnt == 1; }
  static bool setReadGroupEntFromFile(bool on) { return put(iges_options::ir_read_GroupEnt, on); }
  static bool getReadAnnotaionsFromFile() { return iges_options::ir_read_Dimension == 1; }
  static bool setReadAnnotaionsFromFile(bool on) { return put(iges_options::ir_read_Dimension, on); }
  static bool getReadFreeTextFromFile() { return iges_options::ir_read_FreeText == 1; }
  static bool setReadFreeTextFromFile(bool on) { return put(iges_options::ir_read_FreeText, on); }
  static bool getReadSubfigEntFromFile(bool& on) { return put(on, iges_options::ir_read_Subfig == 1); }
  static bool setReadSubfigEntFromFile(bool on) { return put(iges_options::ir_read_Subfig, on); }
  static bool getReadMaskInclusive(bool& on) { return put(on, iges_options::ir_mask_inclusive == 1); }
  static bool setReadMaskInclusive(bool on) { return put(iges_options::ir_mask_inclusive, on); }
  // Entities without geometry are never read.
  static bool getReadNonGeomEntFromFile() { return false; }
  static bool setReadNonGeomEntFromFile(bool /*on*/) { return true; }

  // How they are read.
  static bool getReadGroupEntAsAssembly() { return iges_options::ir_treat_GroupEntAsSubfig == 1; }
  static bool setReadGroupEntAsAssembly(bool on) { return put(iges_options::ir_treat_GroupEntAsSubfig, on); }
  static void getCopiousToMany(bool& on) { on = iges_options::ir_copious_to_many == 1; }
  static void setCopiousToMany(bool on) { iges_options::ir_copious_to_many = on; }
  static void getCopiousToStraight(bool& on) { on = iges_options::ir_copious_to_str == 1; }
  static void setCopiousToStraight(bool on) { iges_options::ir_copious_to_str = on; }
  static bool getReadScaleToMM(bool& on) { return put(on, iges_options::ir_scale_to_mm == 1); }
  static bool setReadScaleToMM(bool on) { return put(iges_options::ir_scale_to_mm, on); }
  static bool getReadUserScale(double& scale) { return put(scale, iges_options::ir_user_scale); }
  static bool setReadUserScale(double scale) { return put(iges_options::ir_user_scale, scale); }
  static bool getIGESPlaneBound(double& size) { return put(size, iges_options::ir_read_UnboundPlnBnd); }
  static bool setIGESPlaneBound(double size) { return put(iges_options::ir_read_UnboundPlnBnd, size); }
  static void getTrimCurvesPrefRead(eReadTrimCurvePref& pref) { put(pref, iges_options::ir_TrimCrv_Pref); }
  static void setTrimCurvesPrefRead(eReadTrimCurvePref pref) { put(iges_options::ir_TrimCrv_Pref, pref); }
  static bool getOptCheckReadTrmCrvData(bool& on) { return put(on, CheckReadTrmCrvData); }
  static bool setOptCheckReadTrmCrvData(bool on) { return put(CheckReadTrmCrvData, on); }
  static void getReadAssemblyOptimise(bool& on) { on = OptimiseAssembly; }
  static void setReadAssemblyOptimise(bool on) { OptimiseAssembly = on; }
  static void getLoopCorrection(bool& on);
  static void setLoopCorrection(bool on);
  static void getFixCurveDegeneracy(bool& on);
  static void setFixCurveDegeneracy(bool on);
  static bool getOptImportTopolAsTrim(bool& on);
  static bool setOptImportTopolAsTrim(bool on);
  static bool getOptTransferAttribFromIges(bool& on) { return put(on, TransferAttributeFromIges); }
  static bool setOptTransferAttribFromIges(bool on);
  static void getReadFlavor(Flavor& flavor);
  static void setReadFlavor(Flavor flavor);  // only AutoCAD has an effect
  // The read flavour as it stood when the reader took its options. The file is read later, once the writer of the
  // same translation has set its own flavour, which shares the switch.
  static void keepReadFlavor();
  static void getKeptReadFlavor(Flavor& flavor);
  static KORMString getReadProcessor();
  static void setReadProcessor(const char* name);

  // Which entities are written, and as what.
  static bool getImportSolidsForWrite(bool& on, KRIg_OutputType& mode);  // answers whether a mode is on
  static void setImportSolidsForWrite(bool on, KRIg_OutputType mode);
  static bool getImportFacesForWrite();
  static void setImportFacesForWrite(bool on);
  static bool getImportWiresForWrite();
  static void setImportWiresForWrite(bool on);
  static bool getWritePointsToFile() { return iges_options::iw_write_FreePoint == 1; }
  static void setWritePointsToFile(bool on) { iges_options::iw_write_FreePoint = on; }
  static void getExportSheetType(ExportSheetType& type) { type = IgesSheet; }
  static void setExportSheetType(ExportSheetType type);
  static bool getWriteWireAsCopious(bool& on) { return put(on, iges_options::iw_wire_as_copious == 1); }
  static bool setWriteWireAsCopious(bool on) { return put(iges_options::iw_wire_as_copious, on); }
  static bool getWriteMSBOSurfAsParam(bool& on) { return put(on, iges_options::iw_MSBO_param == 1); }
  static bool setWriteMSBOSurfAsParam(bool on) { return put(iges_options::iw_MSBO_param, on); }
  static bool getOptWritePlaneAsSweep(bool& on) { return put(on, WritePlaneAsSweep); }
  static bool setOptWritePlaneAsSweep(bool on) { return put(WritePlaneAsSweep, on); }
  static bool getOptWritePlanarSheetAsBoundedPlane(bool& on) { return put(on, WritePlanarSheetAsBoundedPlane); }
  static bool setOptWritePlanarSheetAsBoundedPlane(bool on) { return put(WritePlanarSheetAsBoundedPlane, on); }
  static bool getOptWriteAsSplines(bool& on);
  static bool setOptWriteAsSplines(bool on);
  static bool getOptWriteCurvesAsSplines(bool& on);
  static bool setOptWriteCurvesAsSplines(bool on);
  static bool getOptWriteCurvesAsSplineinSplineBody(bool& on);
  static bool setOptWriteCurvesAsSplineinSplineBody(bool on);
  static bool getOptWriteTrimCurvePref(eWriteTrimCurvePref& pref);
  static bool setOptWriteTrimCurvePref(eWriteTrimCurvePref pref);
  static bool getOptWrite2DCurvePref(eWrite2DCurvePref& pref);
  static bool setOptWrite2DCurvePref(eWrite2DCurvePref pref);
  static bool getOptCloseParametricLoop(bool& on);
  static bool setOptCloseParametricLoop(bool on);
  static bool getOptTransferAttribToIges(bool& on) { return put(on, TransferAttributeToIges); }
  static bool setOptTransferAttribToIges(bool on);
  static bool getOptTransferLayer(bool& on) { return put(on, KORMOptionUtils::GetBoolValue(TransferLayer)); }
  static bool setOptTransferLayer(bool on);

  // The written file. A text delivered as `char*` is null or the caller's to `delete[]`.
  static void getWriteFlavor(Flavor& flavor);
  static void setWriteFlavor(Flavor flavor);  // JAMA also forces the settings that its receivers need
  static KORMString getWriteProcessor();
  static void setWriteProcessor(const char* name);
  static bool getIGESUnitForWrite(char*& name);
  static bool setIGESUnitForWrite(const char* name);
  static double getWriteTolInMM();
  static void setWriteTolInMM(double tolerance);
  static bool getEOLcharLenForWrite(int& bytes) { return put(bytes, iges_options::iw_EndLineChar_Len); }
  static bool setEOLcharLenForWrite(int bytes) { return put(iges_options::iw_EndLineChar_Len, bytes); }
  static void setIgesDate(Date form) { IgesDate = form; }
  static void getTempDirectory(char*& path);
  static void setTempDirectory(const char* path) { iges_options::set_iw_temp_path(path); }

  // The options of the translator that lives under "/prefix/". Those it has not registered are skipped.
  static bool setExportSolids(const char* prefix, bool on, KRIg_OutputType mode);  // always answers false
  static bool setExportFaces(const char* prefix, bool on);
  static bool setExportWires(const char* prefix, bool on);
  static bool getExportHealBodies(const char* prefix, bool& on);
  static bool setExportHealBodies(const char* prefix, bool on);
  static bool setExportSewBodies(const char* prefix, bool on);  // always answers false

  // What the last read or write found.
  static bool getIGESUnitForRead(int& flag) { return put(flag, iges_options::ir_unit_id); }
  static void getEntityCount(int& count) { count = iges_options::ir_total_entcount; }
  static void getNumEntitiesProcessed(long& count) { count = iges_options::n_entities_processed; }
  static void getNumEntitiesHidden(long& count) { count = iges_options::n_root_entities_hidden; }
  static void getNumEntitiesNonGeom(long& count) { count = iges_options::n_root_entities_nongeom; }
  static void getFileLineCount(long& count) { count = iges_options::ir_no_lines; }
  static void getNumLinesScanned(long& count) { count = iges_options::ir_no_lines_scanned; }
  static void getExportStats(int& faces, int& faces_converted, int& solids, int& solids_converted, int& curves,
                             int& curves_converted, int& points, int& points_converted);
  static void deleteStartSectionStr() { iges_options::ir_start_section_str.reset(); }

  // The framework owns these options. They are null until the engine has started.
  static KORMOption* AutoCADFlavor;
  static KORMOption* QuenholtFlavor;
  static KORMOption* JAMAFlavor;
  static KORMOption* OverrideFaceColorWithBodyColor;
  static KORMOption* WriteSetNewUnit;
  static KORMOption* IgnoreInvalidfaces;
  static KORMOption* WriteProcessor;
  static KORMOption* ReadProcessor;
  static KORMOption* LoopCorrection;
  static KORMOption* WriteTolInMm;
  static KORMOption* DefaultWriteScaleFactor;  // millimetres per written unit
  static KORMOption* TransferLayer;
  static KORMOption* AddTopNodeForFreeParts;
  static KORMOption* FixCurveDegeneracy;

  static Gk_ObsWraper WritePhase;
  static Gk_ObsWraper ReadPhase;
  static Gk_ObsWraper ImportPhase;
  static Gk_ObsWraper ImportSurfacePhase;
  static Gk_ObsWraper ImportCurvePhase;
  static Gk_ObsWraper ImportPCurvePhase;
  static Gk_ObsWraper ImportAttribPhase;
  static int readPhaseTicks;
  static int writePhaseTicks;

  static Date IgesDate;
  static ExportSheetType IgesSheet;
  static bool TransferAttributeFromIges;
  static bool TransferAttributeToIges;
  static bool WritePlanarSheetAsBoundedPlane;
  static bool CheckReadTrmCrvData;
  static bool OptimiseAssembly;
  static bool WritePlaneAsSweep;

 private:
  // The body of every accessor that cannot fail.
  template <class To, class From>
  static bool put(To& target, From value) {
    target = static_cast<To>(value);
    return true;
  }
};

namespace kriges {

// The value that an out-argument getter delivers, or zero: `if (setting(IGES_OptionDoc::getLoopCorrection))`.
template <class Answer, class Value>
Value setting(Answer (&getter)(Value&)) {
  Value value{};
  getter(value);
  return value;
}

// Whether the receiving system is served groups (402), the groups among their members too: one whose name holds
// "QOMS".
inline bool receiver_takes_groups() {
  return IGES_OptionDoc::getReadProcessor().utf8().find("QOMS") != std::string::npos;
}

}  // namespace kriges
