/*
 * Copies a curve deeply, then walks source and copy side by side, so that the members of a
 * composite and the curves inside an offset curve also take over the entry of the one they came
 * from.
 */
#include "entities/curves/private_copy.h"

#include "entities/curves/iges_compcur_102.h"
#include "entities/curves/iges_offsetcrv_130.h"

namespace kriges {
namespace {

// `copy` is a deep copy of `source`, so the two have the same structure.
void take_entries(iges_curve& copy, const iges_curve& source) {
  copy.copy_entry_from(source);
  // Or-ed into the source's status, so that bits already set there stay set in the copy.
  copy.set_iges_status(source.getIgesStatus() | IGES_PHYSICALLY_DEPENDENT);
  copy.set_root(false);
  copy.setInlist(false);

  if (source.entity_id() == entity_type::composite_curve) {
    const auto members = static_cast<const iges_compcur_102&>(source).members();
    const auto copies = static_cast<const iges_compcur_102&>(copy).members();
    // Only the source's count bounds the loop, so the pairing by index relies on the copy holding
    // as many members in the same order.
    for (std::size_t i = 0; i < members.size(); ++i) take_entries(*copies[i], *members[i]);
  } else if (source.entity_id() == entity_type::offset_curve) {
    const auto& offset = static_cast<const iges_offsetcrv_130&>(source);
    const auto& offset_copy = static_cast<const iges_offsetcrv_130&>(copy);
    if (const iges_curveHandle base = offset.get_base_curve()) take_entries(*offset_copy.get_base_curve(), *base);
    if (const iges_curveHandle function = offset.get_distance_function())
      take_entries(*offset_copy.get_distance_function(), *function);
  }
}

}  // namespace

iges_curveHandle private_copy(const iges_curve& curve) {
  iges_curveHandle copy = curve.make_copy();
  take_entries(*copy, curve);
  return copy;
}

}  // namespace kriges
