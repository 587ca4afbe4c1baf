#pragma once

#include <span>

#include "core/pooled.h"
#include "entities/iges_curve.h"
#include "korm/base/array.h"

// A chain of curves, which it may share with other entities. One that was read has no matrix: that is baked into
// private copies of its members.
class KRIGES_API iges_compcur_102 final : public iges_curve, public kriges::Pooled<iges_compcur_102> {
 public:
  iges_compcur_102() = default;
  iges_compcur_102(int de, iges_scan& scan);
  // Copies the members too.
  iges_compcur_102(const iges_compcur_102& other);

  int entity_id() const override { return kriges::entity_type::composite_curve; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  void apply(const iges_xform_124& m) override;
  void apply() override;
  iges_curveHandle make_copy() const override;

  // In the definition space of the first and of the last member; unset without members.
  iges_genpoint3 getStartPoint() const override;
  iges_genpoint3 getEndPoint() const override;
  double getStartParam() const override { return 0; }
  double getEndParam() const override { return 1; }
  // The members come in the other order, each turned round in a copy of its own.
  void reverse() override;
  bool isParametric() const override;
  std::size_t bulk() const override { return iges_curve::bulk() + members_bulk_; }

  int count() const { return members_.count(); }
  // Empty outside the list.
  iges_curveHandle get_curve(int index) const { return members_.valueAt(index); }
  // No member is empty.
  std::span<const iges_curveHandle> members() const { return members_; }
  // Makes the composite valid. An empty handle changes nothing.
  void addCurve(iges_curveHandle curve);
  void removeCurve(int index) { members_.removeAt(index); }
  template <class Predicate>
  void remove_curves_if(Predicate unwanted) {
    members_.removeIf(unwanted);
  }
  // Whether no entity but this composite holds `member`, one of its members.
  bool holds_alone(const iges_curve& member) const;
  // Gives the composite's level to every member that has none, as a composite that a host fetches on its own does
  // when it is read.
  void TransmitAttributes();
  // Gives `level` to the members that have none and that it holds alone: a member that other entities share keeps its
  // own. A read of the whole file does it once the file is read, which only then tells who shares what.
  void give_level(int level);

 private:
  bool read_members(const iges_pd_record& record, iges_scan& scan);
  void move_members(const iges_xform_124& m);

  KORMDynamicArray<iges_curveHandle> members_;
  std::size_t members_bulk_ = 0;  // Of all that were ever added.
};

using iges_compcur_102Handle = Handle<iges_compcur_102>;
