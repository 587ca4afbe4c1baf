#pragma once

#include <utility>

#include "core/pooled.h"
#include "entities/structure/member_list.h"
#include "korm/base/hash_map.h"
#include "korm/base/text.h"

// A named list of entities, which instances place in the model.
class KRIGES_API iges_subfigdef_308 final : public kriges::MemberList, public kriges::Pooled<iges_subfigdef_308> {
 public:
  iges_subfigdef_308() = default;
  iges_subfigdef_308(int de, iges_scan& scan);
  // A definition of the group's members.
  explicit iges_subfigdef_308(const iges_associate_402Handle& group);

  int entity_id() const override { return kriges::entity_type::subfigure_definition; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  iges_entityHandle copy_for_move() const override { return make_handle<iges_subfigdef_308>(*this); }

  const char* get_name() const { return name_.c_str(); }
  void setName(const KORMString& name);
  int depth() const { return depth_; }
  void setDepth(int depth) { depth_ = depth; }
  // The file that the last external reference among the members was read from; empty without one.
  KORMString GetExternalReferencePath() const { return external_path_; }

  void addEntity(iges_entityHandle member) { members_.add(std::move(member)); }
  // Removes its first occurrence, if any. A linear search.
  void removeEntity(const iges_entityHandle& member);
  template <class Predicate>
  void remove_members_if(Predicate unwanted) {
    members_.removeIf(unwanted);
  }

  // Gives the definition's colour to the members that have none. A member that an external reference gave is first
  // made this definition's own: every reference to that file shares its roots.
  void propogateColor();
  // Changes the unit of the members. An instance among them scales only its position, as its definition is converted
  // in its own turn.
  void applyUnit(const iges_xform_124& m);

 private:
  void read_member(int de, iges_scan& scan);

  int depth_ = 0;
  Gk_String name_ = "DEFAULT";
  KORMString external_path_;
  KORMHashList<iges_entityHandle> referenced_;  // the members that external references gave, as their files read them
};

// The one definition that all instances of it share, valid or not; empty when `de` points at none.
KRIGES_API iges_subfigdef_308Handle ir_get_subfigdef(int de, iges_scan& scan);
