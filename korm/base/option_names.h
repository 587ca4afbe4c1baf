#pragma once

// The names of the options that the framework knows. In a name, "/" leads to a sub-option, and ".true" or ".false" to
// the sub-options that apply while an option has that value.
namespace KORMOptionName {

// What a user chooses for reading.
inline constexpr const char* CopiousToManyCurves = "CopiousToManyCurves";
inline constexpr const char* CopiousToStraightCurves = "CopiousToStraightCurves";
inline constexpr const char* FreePlaneBound = "FreePlaneBound";
inline constexpr const char* MaskEntitiesByDE = "MaskEntitiesByDE";
inline constexpr const char* MaskEntitiesByID = "MaskEntitiesByID";
inline constexpr const char* MaskInclusive = "MaskInclusive";
inline constexpr const char* TranslateAnnotationsAsGeometry = "TranslateAnnotationsAsGeometry";
inline constexpr const char* TranslateGroupAsAssemblies = "TranslateGroupAsAssemblies";
inline constexpr const char* TranslateGroupEntities = "TranslateGroupEntities";
inline constexpr const char* TrimCurveReadPreference = "TrimCurveReadPreference";

// What a user chooses for writing.
inline constexpr const char* AuthorName = "AuthorName";
inline constexpr const char* DateFormat = "DateFormat";
inline constexpr const char* EndOfLineCharLength = "EndOfLineCharLength";
inline constexpr const char* MaxLineWeightGradations = "MaxLineWeightGradations";
inline constexpr const char* MaxLineWeightWidth = "MaxLineWeightWidth";
inline constexpr const char* OrganizationName = "OrganizationName";
inline constexpr const char* ReceivingSystemName = "ReceivingSystemName";
inline constexpr const char* SendingSystemName = "SendingSystemName";
inline constexpr const char* StartSection = "StartSection";
inline constexpr const char* TempDirectory = "TempDirectory";
inline constexpr const char* TranslateAttributes = "TranslateAttributes";
inline constexpr const char* TranslateLayersAndFilters = "TranslateLayersAndFilters";
inline constexpr const char* TranslatePlanarSheetsAsBoundedPlanes = "TranslatePlanarSheetsAsBoundedPlanes";
inline constexpr const char* TranslatePlaneAsSweep = "TranslatePlaneAsSweep";
inline constexpr const char* TranslateSolidSurfsAsParametricSurf = "TranslateSolidSurfsAsParametricSurf";
inline constexpr const char* TranslateWireAsCopious = "TranslateWireAsCopious";
inline constexpr const char* TrimCurveWritePreference = "TrimCurveWritePreference";

// What a user chooses for either direction.
inline constexpr const char* Flavor = "Flavor";
inline constexpr const char* TranslateFreePoints = "TranslateFreePoints";

// What one translator asks of the other.
inline constexpr const char* ChangeVertexGeom = "ChangeVertexGeom";
inline constexpr const char* ConvertToSpline_true_SplineAsRational = "ConvertToSpline.true/SplineAsRational";
inline constexpr const char* CreateIntCurve = "CreateIntCurve";
inline constexpr const char* FixCntrlPtCoincidence = "FixCntrlPtCoincidence";
inline constexpr const char* FixCtrlPtCoinOfPCurve = "FixCtrlPtCoinOfPCurve";
inline constexpr const char* HealBodyPostProcess_KRIges = "HealBodyPostProcess/KRIges";
inline constexpr const char* Import_Repair = "Import/Repair";
inline constexpr const char* NewPCurveFit = "NewPCurveFit";
inline constexpr const char* PreprocessBodyPreProcess_KRIges = "PreprocessBodyPreProcess/KRIges";
inline constexpr const char* RepairTrim = "RepairTrim";
inline constexpr const char* TrimCurveGapTolerance = "TrimCurveGapTolerance";
inline constexpr const char* UnstitchNMEdge = "UnstitchNMEdge";
inline constexpr const char* UnstitchNMVertex = "UnstitchNMVertex";
inline constexpr const char* UseNewApi = "UseNewApi";

// Internal options of the KRIges plug-in.
inline constexpr const char* KRIges_AutoCADFlavor = "/KRIges/AutoCADFlavor";
inline constexpr const char* KRIges_CloseParametricLoop = "/KRIges/CloseParametricLoop";
inline constexpr const char* KRIges_DefaultWriteScaleFactor = "/KRIges/DefaultWriteScaleFactor";
inline constexpr const char* KRIges_FixCurveDegeneracy = "/KRIges/FixCurveDegeneracy";
inline constexpr const char* KRIges_IgnoreInvalidfaces = "/KRIges/IgnoreInvalidfaces";
inline constexpr const char* KRIges_Import_Mode_Assem = "/KRIges/Import/Mode/Assem";
inline constexpr const char* KRIges_Import_Mode_Assem_true_Flatten = "/KRIges/Import/Mode/Assem.true/Flatten";
inline constexpr const char* KRIges_Import_Mode_Assem_true_Free = "/KRIges/Import/Mode/Assem.true/Free";
inline constexpr const char* KRIges_Import_Mode_Solid_Tplgy_false_Trim_true_Stitch =
    "/KRIges/Import/Mode/Solid/Tplgy.false/Trim.true/Stitch";
inline constexpr const char* KRIges_Import_Mode_Solid_Trim_true_Stitch = "/KRIges/Import/Mode/Solid/Trim.true/Stitch";
inline constexpr const char* KRIges_Import_Preprocess_Split = "/KRIges/Import/Preprocess/Split";
inline constexpr const char* KRIges_JAMAFlavor = "/KRIges/JAMAFlavor";
inline constexpr const char* KRIges_LoopCorrection = "/KRIges/LoopCorrection";
inline constexpr const char* KRIges_QuenholtFlavor = "/KRIges/QuenholtFlavor";
inline constexpr const char* KRIges_ReadProcessor = "/KRIges/ReadProcessor";
inline constexpr const char* KRIges_Read_OverrideFaceColorWithBodyColor = "/KRIges/Read/OverrideFaceColorWithBodyColor";
inline constexpr const char* KRIges_TransferLayer = "/KRIges/TransferLayer";
inline constexpr const char* KRIges_WritePhase_SetNewUnit = "/KRIges/WritePhase/SetNewUnit";
inline constexpr const char* KRIges_WriteProcessor = "/KRIges/WriteProcessor";
inline constexpr const char* KRIges_WriteTolInMm = "/KRIges/WriteTolInMm";
inline constexpr const char* KRIges_WriteTrim2DCurvePreference = "/KRIges/WriteTrim2DCurvePreference";
inline constexpr const char* KRIges_WriteTrimCurvePreference = "/KRIges/WriteTrimCurvePreference";
inline constexpr const char* KRIges_WriteTrimCurvePreference_XQoms = "/KRIges/WriteTrimCurvePreference/XQoms";
inline constexpr const char* KRIges_Write_Curves_SplineBody = "/KRIges/Write/Curves/SplineBody";
inline constexpr const char* KRIges_Write_Curves_Splines = "/KRIges/Write/Curves/Splines";

// Its progress observables.
inline constexpr const char* KRIges_Import = "/KRIges/Import";
inline constexpr const char* KRIges_Import_Curve = "/KRIges/Import/Curve";
inline constexpr const char* KRIges_Import_PCurve = "/KRIges/Import/PCurve";
inline constexpr const char* KRIges_Import_Surface = "/KRIges/Import/Surface";
inline constexpr const char* KRIges_Import_Trim_Attribs = "/KRIges/Import/Trim/Attribs";
inline constexpr const char* KRIges_ReadPhase = "/KRIges/ReadPhase";
inline constexpr const char* KRIges_WritePhase = "/KRIges/WritePhase";

}  // namespace KORMOptionName
