#pragma once

#include <cstdint>

#include "entities/move.h"

namespace kriges {

// Base of the two entities that are an ordered list of others: the subfigure definition and the group.
class KRIGES_API MemberList : public CompoundEntity {
 public:
  int count() const { return members_.count(); }
  const KORMDynamicArray<iges_entityHandle>& members() const { return members_; }
  // Counts from 0; empty outside the list.
  iges_entityHandle get_entity(int index) const { return members_.valueAt(index); }
  iges_entityHandle operator[](int index) const { return get_entity(index); }

 protected:
  using CompoundEntity::CompoundEntity;

  // Whether the reader's switches let in a member of this kind, and it is no degenerate curve.
  static bool is_wanted(const iges_entityHandle& member);
  // An annotation among the members is the host's: it never joins the list, and is left unread for the read of
  // annotations, which hands it to the host's callbacks in the order of the file.
  static bool is_annotation(int de, iges_scan& scan);
  // Appends a member that is being read and marks it as handed out, unless it is a list that would make this one
  // absurdly large when all lists inside it are expanded.
  void take(iges_entityHandle member, iges_scan& scan);

  KORMDynamicArray<iges_entityHandle> members_;

 private:
  void move_data(Move& move) final { move(members_); }

  std::int64_t nested_members_ = 0;  // Of the lists among the members, at any depth, counted as often as they are met.
};

}  // namespace kriges
