/*
 * Reads the members of a group, drops those that belong to other entities, and writes the pointers
 * of the rest. Whether a member belongs elsewhere is looked up in the scan, whose marks depend on
 * what has been read so far. The filter therefore runs after the group's own members are in, and
 * can run again later through the nested groups.
 */
#include "entities/structure/iges_associate_402.h"

#include <utility>

#include "core/option_doc.h"
#include "entities/fetch.h"
#include "entities/parameter_writer.h"
#include "file/masks.h"

using kriges::as_group;

namespace {

// The entry of a member that the file makes part of whatever names it, which tells whether an entity that is no group
// has named it; null for any other member.
const kriges::ScannedEntry* entry_of_part(const iges_entity& member, const iges_scan& scan) {
  const int de = member.DE_line();
  return member.is_part_by_status() && scan.IsValidDE(de) ? &scan.entry(de) : nullptr;
}

}  // namespace

iges_associate_402::iges_associate_402(int de, iges_scan& scan) : MemberList(de, scan) {
  read_entity(scan, [&](const iges_pd_record& record) {
    if (iges_check_abort()) return false;
    const bool nests = kriges::receiver_takes_groups();
    const int listed = record.count_at(1, /*parameters_per_item=*/1);
    for (int i = 0; i < listed; ++i) {
      // Parameter 1 is the count, so item 0 is parameter 2. A group inside this one is turned away
      // by its type, before it is read, unless the receiver takes groups.
      const int member = record.get_int(2 + i);
      if (scan.IsValidDE(member) && !kriges::masks_hide(ir_get_entity_type(member, scan), member) &&
          (nests || ir_get_entity_type(member, scan) != entity_id()))
        read_member(member, scan);
    }
    return leave_out_own_parts_of_others(scan);
  });
}

void iges_associate_402::read_member(int de, iges_scan& scan) {
  if (is_annotation(de, scan)) return;
  iges_entityHandle member = kriges::if_valid(ir_get_entity(de, scan, /*mark_dependent=*/true));
  if (!member) return;
  // A nested group skips the test of is_wanted() and is only marked as a child. Any other member
  // must be wanted and, if this group is a root, must not be in a list yet.
  if (iges_associate_402* group = as_group(member))
    group->SetIsChild(true);
  else if (!is_wanted(member) || (isa_root() && member->isInList()))
    return;
  take(std::move(member), scan);
}

bool iges_associate_402::leave_out_parts_of_others(const iges_scan& scan) {
  for (const iges_entityHandle& member : members_)
    if (iges_associate_402* group = as_group(member)) group->leave_out_parts_of_others(scan);
  return leave_out_own_parts_of_others(scan);
}

void iges_associate_402::add_unclaimed_parts(const iges_scan& scan, std::vector<int>& parts) const {
  for (const iges_entityHandle& member : members_) {
    // A group is searched but never added itself, even when its own status makes it dependent.
    if (const iges_associate_402* group = as_group(member))
      group->add_unclaimed_parts(scan, parts);
    else if (const kriges::ScannedEntry* entry = entry_of_part(*member, scan); entry && !entry->is_part)
      parts.push_back(member->DE_line());
  }
}

bool iges_associate_402::leave_out_own_parts_of_others(const iges_scan& scan) {
  members_.removeIf([&](const iges_entityHandle& member) {
    // Nested groups get no entry here and so are kept.
    const kriges::ScannedEntry* entry = as_group(member) ? nullptr : entry_of_part(*member, scan);
    return entry && entry->is_part;
  });
  return count() > 0;
}

int iges_associate_402::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) { out.counted_pointers(members_); });
}

void iges_associate_402::addEntity(iges_entityHandle member) {
  members_.add(std::move(member));
  setValidity(true);
}
