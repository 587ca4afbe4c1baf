#include "entities/structure/iges_associate_402.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/option_doc.h"
#include "entities/fetch.h"
#include "entities/parameter_writer.h"

namespace {

bool reads_nested_groups() {
  return KORMStringAsciiCharUtil(IGES_OptionDoc::getReadProcessor()).str().find("QOMS") != std::string::npos;
}

// A member's type number tells a group, which is read as nothing else.
iges_associate_402* as_group(const iges_entityHandle& member) {
  if (member->entity_id() != kriges::entity_type::associativity) return nullptr;
  return static_cast<iges_associate_402*>(member.get());
}

}  // namespace

iges_associate_402::iges_associate_402(int de, iges_scan& scan) : MemberList(de, scan) {
  read_entity(scan, [&](const iges_pd_record& record) {
    if (iges_check_abort()) return false;
    const bool nests = reads_nested_groups();
    const int listed = record.count_at(1, /*parameters_per_item=*/1);
    for (int i = 0; i < listed; ++i) {
      const int member = record.get_int(2 + i);
      if (scan.IsValidDE(member) && (nests || ir_get_entity_type(member, scan) != entity_id()))
        read_member(member, scan);
    }
    return leave_out_own_parts_of_others(scan);
  });
}

void iges_associate_402::read_member(int de, iges_scan& scan) {
  if (is_annotation(de, scan)) return;
  iges_entityHandle member = kriges::if_valid(ir_get_entity(de, scan, /*mark_dependent=*/true));
  if (!member) return;
  if (iges_associate_402* group = as_group(member))
    group->SetIsChild(true);
  else if (!is_wanted(member) || (isa_root() && member->isInList()))
    return;
  take(std::move(member), scan);
}

bool iges_associate_402::leave_out_parts_of_others(const iges_scan& scan) {
  members_.removeIf([&](const iges_entityHandle& member) {
    iges_associate_402* group = as_group(member);
    return group && !group->leave_out_parts_of_others(scan);
  });
  return leave_out_own_parts_of_others(scan);
}

bool iges_associate_402::keeps_dependent_members(const iges_scan& scan) const {
  return std::ranges::any_of(members_, [&](const iges_entityHandle& member) {
    if (const iges_associate_402* group = as_group(member)) return group->keeps_dependent_members(scan);
    const int de = member->DE_line();
    return (member->physically_dependent() || member->logic_and_phy_dependent()) && scan.IsValidDE(de) &&
           !scan.entry(de).is_part;
  });
}

bool iges_associate_402::leave_out_own_parts_of_others(const iges_scan& scan) {
  members_.removeIf([&](const iges_entityHandle& member) {
    const int de = member->DE_line();
    return !as_group(member) && (member->physically_dependent() || member->logic_and_phy_dependent()) &&
           scan.IsValidDE(de) && scan.entry(de).is_part;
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
