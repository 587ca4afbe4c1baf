/*
 * Translates unit flags, unit names and colours through fixed tables. A unit flag is an index into
 * the millimetre table, while names and colours are found by a search from the front. Each lookup
 * has its own answer for a value that it does not know.
 */
#include "file/header_info.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "core/diagnostics.h"
#include "core/iges_def.h"
#include "korm/base/unit.h"

namespace {

constexpr double inch = 25.4;
constexpr double foot = 12 * inch;
constexpr double mil = 0.0254;

// Indexed by the unit flag. Flag 5, the mile, is 304.8 * 5280 = 1609344.
constexpr std::array millimetres_per_unit = {1.0, inch, 1.0, 1.0,  foot, foot * 5280,
                                             1e3, 1e6,  mil, 1e-3, 10.0, mil * 1e-3};

constexpr std::pair<std::string_view, const char*> unit_names[] = {
    {"IN", "IN"},   {"INCH", "INCH"}, {"MM", "MM"},   {"FT", "FT"}, {"FEET", "FT"}, {"MI", "MI"},   {"M", "M"},
    {"METER", "M"}, {"KM", "KM"},     {"MIL", "MIL"}, {"UM", "UM"}, {"CM", "CM"},   {"UIN", "UIN"},
};

struct NamedColor {
  double red, green, blue;
  const char* name;
};

constexpr NamedColor named_colors[] = {
    {0, 0, 0, "Black"},    {100, 100, 100, "White"}, {100, 0, 0, "Red"},        {0, 100, 0, "Green"},
    {0, 0, 100, "Blue"},   {100, 100, 0, "Yellow"},  {100, 0, 100, "Magenta"},  {0, 100, 100, "Cyan"},
    {50, 50, 50, "Grey"},  {50, 50, 0, "Olive"},     {50, 0, 0, "Maroon"},      {0, 0, 50, "Navy"},
    {50, 0, 50, "Purple"}, {0, 50, 50, "Teal"},      {0, 50, 0, "BottleGreen"}, {100, 65, 0, "Orange"},
    {100, 85, 0, "Gold"},
};

// `capitals` may hold only the letters A to Z, since the small form is reached by a fixed shift.
// Texts of different length never match.
bool matches_in_any_case(std::string_view text, std::string_view capitals) {
  return std::equal(text.begin(), text.end(), capitals.begin(), capitals.end(),
                    [](char given, char capital) { return given == capital || given == capital - 'A' + 'a'; });
}

}  // namespace

double get_ScaleFactor_From_IGESUnit(int unit_flag) {
  // An unknown flag yields 1.0, so that a caller can still divide by the answer.
  if (!kriges::verify(unit_flag >= 0 && unit_flag < std::ssize(millimetres_per_unit), kriges::Check::unit_flag_unknown))
    return 1.0;
  return millimetres_per_unit[unit_flag];
}

std::optional<double> kriges::known_millimetres_per_unit(const KORMIgesHeaderInfo& header) {
  const int flag = header.GetUnitId();
  KORMUnit named = KORMUnit::Unknown;
  Gk_Unit unit;
  // A name that is absent or not understood falls through to the table entry of the flag itself.
  if (flag == IGES_Def::UnitByName && header.GetUnitString() &&
      KORMUnitValue::GetUnitFromString(header.GetUnitString(), named).IsSuccess() &&
      GetGkUnitFromKORMUnit(named, unit).IsSuccess())
    return unit.length();
  // Here an unknown flag is an ordinary answer, not a failed check as in
  // get_ScaleFactor_From_IGESUnit.
  if (flag < 0 || flag >= std::ssize(millimetres_per_unit)) return std::nullopt;
  return millimetres_per_unit[flag];
}

const char* getIgesUnitId(const char* unit_name) {
  // "feet" gives "FT", but "inch" gives "INCH" and not "IN". A null name matches nothing.
  for (const auto& [spelling, name] : unit_names)
    if (unit_name && matches_in_any_case(unit_name, spelling)) return name;
  return "Unspecified";
}

const char* getColorNameFromRGB(double red, double green, double blue) {
  // The comparison is exact: 50, 50, 50 is "Grey", while 50.1, 50, 50 is already "MixedColor".
  for (const NamedColor& color : named_colors)
    if (color.red == red && color.green == green && color.blue == blue) return color.name;
  return "MixedColor";
}
