#pragma once

#include <string_view>

// The plug-in's user options, as `--read` and `--write` take them and `--help` lists them.
namespace host {

// An IntList reaches the plug-in as a text: integers separated by blanks, and T or F.
enum class OptionType { Bool, Int, Real, Text, IntList };

struct UserOption {
  std::string_view name;
  OptionType type;
  std::string_view default_text, meaning;
};

inline constexpr UserOption read_options[] = {
    {"TranslateSolidBodies", OptionType::Bool, "true",
     "Read manifold solids (186), and the shells (514) and faces (510) that stand alone."},
    {"TranslateSheetBodies", OptionType::Bool, "true",
     "Read trimmed and bounded surfaces (144, 143), and the faces (510) that stand alone."},
    {"TranslateFreeSurfaces", OptionType::Bool, "true", "Read surfaces that no face uses."},
    {"TranslateFreeCurves", OptionType::Bool, "true",
     "Read curves that no face uses, also inside groups and subfigures."},
    {"TranslateFreePoints", OptionType::Bool, "true", "Read points (116)."},
    {"TranslateHiddenEntities", OptionType::Bool, "false", "Read blanked entities too."},
    {"TranslateAssemblies", OptionType::Bool, "true", "Read subfigures (308, 408) as assemblies."},
    {"AddTopNodeForFreeParts", OptionType::Bool, "false", "Put loose bodies and assemblies under one top node."},
    {"TranslateGroupEntities", OptionType::Bool, "true", "Read groups (402)."},
    {"TranslateGroupAsAssemblies", OptionType::Bool, "false", "Turn groups into assemblies."},
    {"TranslateAnnotationsAsGeometry", OptionType::Bool, "false",
     "Read curves and points that are marked as annotation."},
    {"TranslateSolidAsSheets", OptionType::Bool, "false",
     "Ask the receiver to stitch the faces of a solid it takes as sheets."},
    {"TrimCurveReadPreference", OptionType::Int, "0",
     "Trim curves to trust: 0 as the file says, 1 parameter space, 2 model space."},
    {"Flavor", OptionType::Int, "0", "1 reads as from AutoCAD; other values change nothing."},
    {"OverrideFaceColorWithBodyColor", OptionType::Bool, "false", "Give every face of a solid the solid's colour."},
    {"Healing", OptionType::Bool, "false", "Mend degenerate ends of B-spline curves."},
    {"CopiousToManyCurves", OptionType::Bool, "false",
     "Turn copious data (106) inside other entities into composite curves."},
    {"CopiousToStraightCurves", OptionType::Bool, "false", "Make those composites of lines, not of linear B-splines."},
    {"FreePlaneBound", OptionType::Real, "0", "Size given to an unbounded plane (108); at 0 such planes are left out."},
    {"MaskEntitiesByDE", OptionType::IntList, "",
     "DE pointers to leave out, separated by blanks; after a T, the only ones to read."},
    {"MaskEntitiesByID", OptionType::IntList, "",
     "Entity types to leave out, separated by blanks; after a T, the only ones to read."},
    {"MaskInclusive", OptionType::Bool, "false", "The masks name what to read. When given, overrides their T and F."},
    {"ReadProcessor", OptionType::Text, "", "The receiving system; one that contains QOMS is served groups (402)."},
};

inline constexpr UserOption write_options[] = {
    {"TranslateSolidBodies", OptionType::Bool, "false", "Write solids as manifold solids (186)."},
    {"TranslateSolidAsSheets", OptionType::Bool, "true",
     "Write solids as separate faces. When given, wins over TranslateSolidBodies."},
    {"TranslateSolidAsWires", OptionType::Bool, "false", "Write solids as their edges. Wins over both options above."},
    {"TranslateSheetBodies", OptionType::Bool, "true", "Write sheet bodies."},
    {"TranslateSheetsAsBoundedSurface", OptionType::Bool, "false",
     "Write faces as bounded surfaces (143), not trimmed ones (144)."},
    {"TranslatePlanarSheetsAsBoundedPlanes", OptionType::Bool, "false", "Write planar faces on planes (108)."},
    {"TranslatePlaneAsSweep", OptionType::Bool, "true", "Write the plane under a face as a swept line."},
    {"TranslateSolidSurfsAsParametricSurf", OptionType::Bool, "true",
     "Write the analytic surfaces of solids in their parameterised form."},
    {"TranslateFreeCurves", OptionType::Bool, "true", "Write wire bodies."},
    {"TranslateWireAsCopious", OptionType::Bool, "false", "Write a connected wire as copious data (106)."},
    {"TranslateFreePoints", OptionType::Bool, "true", "Write points (116)."},
    {"TranslateAttributes", OptionType::Bool, "false",
     "Write colours, labels, levels, line fonts, weights and visibility."},
    {"TranslateLayersAndFilters", OptionType::Bool, "false", "Write layers as levels."},
    {"TrimCurveWritePreference", OptionType::Int, "3",
     "0 to 2: the preference flag of a 142; 3 model space only; 4 parameter space only."},
    {"2DCurvePreference", OptionType::Int, "0",
     "0 keeps parameter-space curves only on B-spline surfaces; 1 on every surface."},
    {"CloseParametricLoop", OptionType::Bool, "false", "Close the gaps of a loop in parameter space with lines."},
    {"ConvertAnalyticalSurfacesAndCurvesToSpline", OptionType::Bool, "false",
     "Write curves as B-splines (126), and keep the source's parameter-space curves on every surface."},
    {"ConvertAnalyticalSurfacesToSpline", OptionType::Bool, "false",
     "Keep the source's parameter-space curves on every surface, not only on B-splines; no surface changes kind."},
    {"ConvertAnalyticalCurvesToSpline", OptionType::Bool, "false", "Write curves as B-splines (126)."},
    {"Flavor", OptionType::Int, "0", "The receiver: 0 any, 1 AutoCAD, 2 Quenholt, 3 JAMA."},
    {"WriteUnit", OptionType::Text, "MM", "The file's unit: IN, INCH, MM, CM, M, KM, UM, FT, MI, MIL or UIN."},
    {"EndOfLineCharLength", OptionType::Int, "2", "Bytes that end a line: 1 for LF, 2 for CR LF."},
    {"DateFormat", OptionType::Int, "0", "1 writes years with two digits; 0 and 2 with four, except for JAMA."},
    {"WriteTolInMm", OptionType::Real, "",
     "Global parameter 19, the resolution, in mm; the source file's own if not given."},
    {"TempDirectory", OptionType::Text, "", "Directory of the writer's temporary file; the system's when empty."},
    {"StartSection", OptionType::Text, "", "Text of the Start section."},
    {"AuthorName", OptionType::Text, "", "Global parameter 21."},
    {"OrganizationName", OptionType::Text, "", "Global parameter 22."},
    {"SendingSystemName", OptionType::Text, "", "Global parameter 3, the product's name at the sender."},
    {"ReceivingSystemName", OptionType::Text, "", "Global parameter 12, the product's name at the receiver."},
    {"MaxLineWeightGradations", OptionType::Int, "0", "Global parameter 16, the number of line weights."},
    {"MaxLineWeightWidth", OptionType::Real, "0", "Global parameter 17, the width of the heaviest line."},
};

}  // namespace host
