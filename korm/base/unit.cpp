/*
 * Translates between the framework's unit codes, the kernel's named lengths and written unit
 * names, with one table as the common source. Each lookup hands find_unit its own test, on code,
 * length or name, and takes the first entry that passes. Unknown and Unitless have no entry, so
 * looking them up fails.
 */
#include "korm/base/unit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace {

struct KnownUnit {
  KORMUnit code;
  double millimetres;
  std::array<std::string_view, 4> names;  // the first is the kernel's
};

constexpr KnownUnit known_units[] = {
    {KORMUnit::Micrometer, 0.001, {"um", "micron", "micrometer", "micrometre"}},
    {KORMUnit::Millimeter, 1.0, {"mm", "millimeter", "millimetre"}},
    {KORMUnit::Centimeter, 10.0, {"cm", "centimeter", "centimetre"}},
    {KORMUnit::Decimeter, 100.0, {"dm", "decimeter", "decimetre"}},
    {KORMUnit::Meter, 1000.0, {"m", "meter", "metre"}},
    {KORMUnit::Kilometer, 1e6, {"km", "kilometer", "kilometre"}},
    {KORMUnit::Microinch, 2.54e-5, {"uin", "microinch"}},
    {KORMUnit::Mil, 0.0254, {"mil"}},
    {KORMUnit::Inch, 25.4, {"in", "inch"}},
    {KORMUnit::Foot, 304.8, {"ft", "foot", "feet"}},
    {KORMUnit::Mile, 1609344.0, {"mi", "mile"}},
};

template <class Predicate>
const KnownUnit* find_unit(Predicate matches) {
  const auto* found = std::find_if(std::begin(known_units), std::end(known_units), matches);
  return found == std::end(known_units) ? nullptr : found;
}

KORIResult answer_code(const KnownUnit* known, KORMUnit& unit) {
  if (!known) return KORIResult::Failure;
  unit = known->code;
  return KORIResult::Ok;
}

// The result is not checked: a code without a table entry would give the default millimetre, so
// the constants below must use only codes that the table lists.
Gk_Unit kernel_unit_of(KORMUnit code) {
  Gk_Unit unit;
  GetGkUnitFromKORMUnit(code, unit);
  return unit;
}

}  // namespace

// These constants are built from known_units, which is constexpr and therefore ready before them.
const Gk_Unit Gk_Unit::micr = kernel_unit_of(KORMUnit::Micrometer);
const Gk_Unit Gk_Unit::mm = kernel_unit_of(KORMUnit::Millimeter);
const Gk_Unit Gk_Unit::cm = kernel_unit_of(KORMUnit::Centimeter);
const Gk_Unit Gk_Unit::meter = kernel_unit_of(KORMUnit::Meter);
const Gk_Unit Gk_Unit::km = kernel_unit_of(KORMUnit::Kilometer);
const Gk_Unit Gk_Unit::uinch = kernel_unit_of(KORMUnit::Microinch);
const Gk_Unit Gk_Unit::mils = kernel_unit_of(KORMUnit::Mil);
const Gk_Unit Gk_Unit::inch = kernel_unit_of(KORMUnit::Inch);
const Gk_Unit Gk_Unit::foot = kernel_unit_of(KORMUnit::Foot);
const Gk_Unit Gk_Unit::mile = kernel_unit_of(KORMUnit::Mile);

KORIResult GetGkUnitFromKORMUnit(KORMUnit unit, Gk_Unit& kernel_unit) {
  const KnownUnit* known = find_unit([&](const KnownUnit& candidate) { return candidate.code == unit; });
  if (!known) return KORIResult::Failure;
  kernel_unit = Gk_Unit(std::string(known->names.front()), known->millimetres);
  return KORIResult::Ok;
}

KORIResult GetKORMUnitFromGkUnit(const Gk_Unit& kernel_unit, KORMUnit& unit) {
  // Relative, because the lengths run from 2.54e-5 to 1609344. A length of 25.40000001 differs
  // from the inch by about 4e-10 and still matches, while a zero length gives a difference of 1
  // and fails.
  constexpr double relative_tolerance = 1e-9;
  const auto is_as_long = [&](const KnownUnit& candidate) {
    return std::abs(kernel_unit.length() / candidate.millimetres - 1) < relative_tolerance;
  };
  return answer_code(find_unit(is_as_long), unit);
}

KORIResult GetUnitScaleFactor(KORMUnit unit, double& metres) {
  Gk_Unit kernel_unit;
  const KORIResult result = GetGkUnitFromKORMUnit(unit, kernel_unit);
  // An inch gives 25.4 / 1000 = 0.0254.
  if (result.IsSuccess()) metres = kernel_unit.mapTo(Gk_Unit::meter);
  return result;
}

KORIResult KORMUnitValue::GetUnitFromString(const KORMString& name, KORMUnit& unit) {
  std::string lower = name.utf8();
  // Only ASCII letters change, so the bytes of other UTF-8 characters stay whole and the locale
  // plays no part.
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  // Entries with fewer than four names end in empty ones; without the first test an empty name
  // would match the millimetre's fourth.
  const auto is_so_named = [&](const KnownUnit& candidate) {
    return !lower.empty() && std::find(candidate.names.begin(), candidate.names.end(), lower) != candidate.names.end();
  };
  return answer_code(find_unit(is_so_named), unit);
}
