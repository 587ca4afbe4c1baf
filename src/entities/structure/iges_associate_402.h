#pragma once

#include <vector>

#include "entities/structure/member_list.h"

// A group of entities.
class KRIGES_API iges_associate_402 final : public kriges::MemberList {
 public:
  iges_associate_402() = default;
  iges_associate_402(int de, iges_scan& scan);

  int entity_id() const override { return kriges::entity_type::associativity; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  iges_entityHandle copy() const override { return make_handle<iges_associate_402>(*this); }

  // Also makes the group valid.
  void addEntity(iges_entityHandle member);
  // Whether the group was read as a member of another.
  bool GetIsChild() const { return is_child_; }
  void SetIsChild(bool is_child) { is_child_ = is_child; }

  // Leaves out, here and in the groups among the members, each member that the file makes dependent and that an
  // entity other than a group refers to: it is part of that entity, in whatever order the two are read. One that
  // only groups name is served with the group. The reader does this for its own members once they are read, and the
  // read driver again once the file is, for the parts of entities read later. A nested group left empty stays a
  // member, as an empty group. Answers whether any member is left.
  bool leave_out_parts_of_others(const iges_scan& scan);
  // Adds to `parts` the pointers of the members, here and in the groups among the members, that the file makes
  // dependent and that nothing read so far but groups names.
  void add_unclaimed_parts(const iges_scan& scan, std::vector<int>& parts) const;

 private:
  void read_member(int de, iges_scan& scan);
  bool leave_out_own_parts_of_others(const iges_scan& scan);

  bool is_child_ = false;
};

namespace kriges {

// The entity as a group, if it is one. Its type number tells, since nothing else is read as one.
inline iges_associate_402* as_group(iges_entity* entity) {
  return entity && entity->entity_id() == entity_type::associativity ? static_cast<iges_associate_402*>(entity)
                                                                     : nullptr;
}
inline const iges_associate_402* as_group(const iges_entity* entity) {
  return as_group(const_cast<iges_entity*>(entity));
}

}  // namespace kriges
