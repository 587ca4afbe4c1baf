/*
 * A point entity that holds its coordinates by value, in its own definition space.
 */
#pragma once

#include "entities/iges_entity.h"

class KRIGES_API iges_point_116 final : public iges_entity {
 public:
  // Its coordinates hold unset_coordinate until a point is read or assigned.
  iges_point_116() = default;
  iges_point_116(const iges_genpoint3& point, iges_xform_124* xform);
  iges_point_116(int de, iges_scan& scan);

  int entity_id() const override { return kriges::entity_type::point; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  using iges_entity::apply;
  void apply(const iges_xform_124& m) override;
  // The copy has its own coordinates, so moving it leaves this point where it is.
  iges_entityHandle copy() const override { return make_handle<iges_point_116>(*this); }

  // The entity's matrix is not applied.
  iges_genpoint3 getPoint() const { return point_; }
  double x() const { return point_.x(); }
  double y() const { return point_.y(); }
  double z() const { return point_.z(); }

 private:
  iges_genpoint3 point_;
};
