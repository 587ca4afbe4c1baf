#include "entities/structure/member_list.h"

#include <utility>

#include "core/diagnostics.h"
#include "core/iges_def.h"
#include "core/limits.h"
#include "core/options.h"
#include "entities/build_bounds.h"
#include "entities/degenerate_curve.h"
#include "entities/fetch.h"
#include "entities/structure/iges_associate_402.h"

namespace kriges {

bool MemberList::is_wanted(const iges_entityHandle& member) {
  const int type = member->entity_id();
  if ((is_curve_type(type) || type == entity_type::curve_on_surface) && !iges_options::get_ir_read_Wires())
    return false;
  if (is_curve_type(type) && is_degenerate_curve(handle_cast<iges_curve>(member), IGES_Def::geomtolerance))
    return false;
  if (type == entity_type::point && !iges_options::get_ir_read_FreePoint()) return false;
  // Those of the sheets, solids and free surfaces that the reader is told to leave out, as it leaves out the roots.
  if (is_one_of(type, entity_type::trimmed_surface, entity_type::bounded_surface) &&
      !iges_options::get_ir_read_TrimSurf())
    return false;
  if (is_one_of(type, entity_type::solid, entity_type::shell) && !iges_options::get_ir_read_MSBO()) return false;
  if (type == entity_type::face && !iges_options::reads_faces_that_stand_alone()) return false;
  if (is_surface_type(type) && !iges_options::get_ir_read_FreeSurf()) return false;
  return member->entity_use() != IGES_USE_ANNOTATION || iges_options::get_ir_read_Dimension() == 1;
}

bool MemberList::is_annotation(int de, iges_scan& scan) { return is_annotation_type(ir_get_entity_type(de, scan)); }

namespace {

// The member as a list of members of its own, if it is one. Its type number goes first, since a cast that fails is
// slow and nearly every member is no list.
const MemberList* as_member_list(const iges_entityHandle& member) {
  const int type = member->entity_id();
  if (type != entity_type::subfigure_definition && type != entity_type::associativity) return nullptr;
  return dynamic_cast<const MemberList*>(member.get());
}

// Whether the member builds faces where the list places it that the read has not counted yet. A trimmed or bounded
// surface was counted when it was read, for the first list to take it.
bool builds_uncounted_faces(const iges_entity& member) {
  const bool was_admitted_when_read =
      is_one_of(member.entity_id(), entity_type::trimmed_surface, entity_type::bounded_surface) && !member.isInList();
  return !was_admitted_when_read && faces_of(member) > 0;
}

}  // namespace

void MemberList::take(iges_entityHandle member, iges_scan& scan) {
  if (builds_uncounted_faces(*member) && !admit_build(scan, *member, "member")) return;
  if (const MemberList* list = as_member_list(member)) {
    const std::int64_t repeated = list->count() + list->nested_members_;
    const std::int64_t total = nested_members_ + repeated;
    if (total > std::int64_t{limits::nested_members_per_entity} * scan.get_no_of_entities() ||
        (kriges::as_group(this) && kriges::as_group(member) && !scan.admit_copied_members(repeated))) {
      log_line("Ignoring a member that repeats its own members too often. DE: ", member->DE_line());
      return;
    }
    nested_members_ = total;
  }
  member->setInlist(true);
  members_.add(std::move(member));
}

}  // namespace kriges
