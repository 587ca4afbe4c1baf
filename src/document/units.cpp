// Between the framework's units of length and the unit keywords of the Global section.

#include <cmath>

#include "core/callbacks.h"
#include "core/iges_def.h"
#include "core/option_doc.h"
#include "document/document_tag.h"
#include "file/header_info.h"
#include "korm/base/transform.h"
#include "topology/assemblies/assembly_definition.h"
#include "topology/bodies/body_tag.h"

namespace {

// One row ties together the keyword written to the file, the length and the framework's code.
struct IgesUnit {
  const char* keyword;
  // In metres, whereas the kernel's unit lengths are in millimetres; comparisons have to convert.
  double metres;
  KORMUnit code;
};

constexpr IgesUnit iges_units[] = {
    {"UM", 1e-6, KORMUnit::Micrometer},    {"MM", 0.001, KORMUnit::Millimeter}, {"CM", 0.01, KORMUnit::Centimeter},
    {"M", 1.0, KORMUnit::Meter},           {"IN", 0.0254, KORMUnit::Inch},      {"FT", 0.3048, KORMUnit::Foot},
    {"MI", 1609.344, KORMUnit::Mile},      {"KM", 1000.0, KORMUnit::Kilometer}, {"MIL", 2.54e-5, KORMUnit::Mil},
    {"UIN", 2.54e-8, KORMUnit::Microinch},
};

// Null for a length that IGES has no keyword for.
const char* unitKeywordFromScale(const Gk_Unit& unit) {
  // An inch is 25.4 * 0.001 = 0.0254 metres and gives "IN". The tolerance lies well under the
  // shortest entry, 2.54e-8, so a length of zero matches nothing.
  for (const IgesUnit& candidate : iges_units)
    if (std::abs(unit.length() * 0.001 - candidate.metres) < 1e-9) return candidate.keyword;
  return nullptr;
}

const char* normaliseUnitName(const std::string& name) { return getIgesUnitId(name.c_str()); }

// The millimetre for a unit without a length.
Gk_Unit kernel_unit_of(KORMUnit unit) {
  // The conversion's result is not looked at: when it sets nothing, the default-made unit is what
  // the caller gets.
  Gk_Unit kernel_unit;
  GetGkUnitFromKORMUnit(unit, kernel_unit);
  return kernel_unit;
}

KORMUnit unit_of(const KORMDocument& document) {
  KORMUnit unit = KORMUnit::Unknown;
  document.GetUnit(unit);
  return unit;
}

// A flag that is no unit is reported, and read as millimetres.
double millimetres_per_unit(const KORMIgesHeaderInfo& header) {
  // The get_ScaleFactor_From_IGESUnit fallback runs only when the header gives no known length.
  const std::optional<double> known = kriges::known_millimetres_per_unit(header);
  return known ? *known : get_ScaleFactor_From_IGESUnit(header.GetUnitId());
}

}  // namespace

KORIResult IGES_DocumentTag::SetUnit(KORMUnit unit) {
  // Unitless is let through without a keyword. On failure the stored unit does not change.
  if (unit != KORMUnit::Unitless && !unitKeywordFromScale(kernel_unit_of(unit))) return KORIResult::Failure;
  StoreUnit(unit);
  return KORIResult::Ok;
}

// Changes the writer's setting and not the document, hence const. A unit outside the table leaves
// the setting as it was.
void IGES_DocumentTag::SetUnitString() const {
  for (const IgesUnit& candidate : iges_units)
    if (candidate.code == unit_of(*this)) iges_options::set_iw_write_unit_str(candidate.keyword);
}

Gk_Unit IGES_DocumentTag::getDefaultUnit() const {
  const double millimetres = KORMOptionUtils::GetDoubleValue(IGES_OptionDoc::DefaultWriteScaleFactor);
  // Compared in millimetres: a factor of 25.4 picks the inch. A factor that matches no row, such
  // as 0, falls through to the millimetre.
  for (const IgesUnit& candidate : iges_units)
    if (Gk_Unit unit = kernel_unit_of(candidate.code); std::abs(unit.length() - millimetres) < 1e-6) return unit;
  return Gk_Unit::mm;
}

KORIResult IGES_DocumentTag::GetDefaultUnit(KORMUnit& unit) { return GetKORMUnitFromGkUnit(getDefaultUnit(), unit); }

KORIResult IGES_DocumentTag::UpdateUnitFrom(KORMIgesHeaderInfo* header) {
  if (!header) return KORIResult::MissingInput;
  // The name may be null, which a string cannot be built from, so an empty one stands in.
  const Gk_Unit kernel_unit(header->GetUnitString() ? header->GetUnitString() : "", millimetres_per_unit(*header));
  if (KORMUnit unit = KORMUnit::Unknown; GetKORMUnitFromGkUnit(kernel_unit, unit).IsSuccess()) StoreUnit(unit);
  // The callback gets the length in metres, and gets it even if the framework has no matching unit
  // and nothing was stored.
  if (KORMIGESFuncCallBacks::unitCallBack) KORMIGESFuncCallBacks::unitCallBack(kernel_unit.length() / 1000.0);
  return KORIResult::Ok;
}

double IGES_DocumentTag::scale_between(const Gk_Unit& current, const Gk_Unit& new_unit) {
  // Equal lengths are not enough: the first letters of the names must agree too. The early 1.0
  // also leaves out the user's read scale, which therefore applies only when the units differ.
  if (current.length() == new_unit.length() && current.getName()[0] == new_unit.getName()[0]) return 1.0;
  return current.mapTo(new_unit) * kriges::setting(IGES_OptionDoc::getReadUserScale);
}

void IGES_DocumentTag::applyUnit(const Gk_Unit& new_unit) {
  const KORMMorph3D morph(scale_between(kernel_unit_of(unit_of(*this)), new_unit));
  // A factor of 1 ends here, so neither the stored unit nor the write unit is touched.
  if (morph.isIdentity()) return;

  for (const IGES_BodyTagHandle& body : solids) body->apply(morph);
  for (const IGES_AssemblyDefinitionHandle& definition : assemblies) definition->applyUnit(morph, false);
  // Stored after the scaling, since the factor above was computed from the old unit.
  if (KORMUnit unit = KORMUnit::Unknown; GetKORMUnitFromGkUnit(new_unit, unit).IsSuccess()) StoreUnit(unit);
  IGES_OptionDoc::setIGESUnitForWrite(normaliseUnitName(new_unit.getName()));
}

// The name comes from the write setting but the length from the document's own stored unit, so the
// result changes whenever StoreUnit is called.
Gk_Unit IGES_DocumentTag::written_unit() const {
  const char* keyword = iges_options::get_iw_write_unitName();
  return {keyword ? keyword : "", kernel_unit_of(unit_of(*this)).length()};
}

double IGES_DocumentTag::scale_from_unit_of(const KORMDocument& source) const {
  return scale_between(kernel_unit_of(unit_of(source)), written_unit());
}

// The importers have copied the source's numbers, so the content is in the source's unit until this rescales it.
void IGES_DocumentTag::convert_from_unit_of(const KORMDocument& source) {
  // Has to be taken before StoreUnit: afterwards written_unit would report the source's length,
  // and the difference to convert would be lost.
  const Gk_Unit target = written_unit();
  // Past SetUnit: the source's unit need not be one that IGES knows.
  StoreUnit(unit_of(source));
  // Now measures from the source's unit to the target. If the factor is 1, the document keeps the
  // source's unit as stored.
  applyUnit(target);
}
