#pragma once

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

 private:
  void read_member(int de, iges_scan& scan);

  bool is_child_ = false;
};
