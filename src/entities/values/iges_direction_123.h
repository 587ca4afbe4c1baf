/*
 * A direction entity that holds its vector by value and hands out copies, so that only apply and
 * construction change it.
 */
#pragma once

#include "core/pooled.h"
#include "entities/iges_entity.h"

class KRIGES_API iges_direction_123 final : public iges_entity, public kriges::Pooled<iges_direction_123> {
 public:
  // The constructor from a vector passes through here too; the one that reads a file does not.
  iges_direction_123() { set_entity_use(IGES_USE_DEFINITION); }
  iges_direction_123(const iges_genpoint3& direction, iges_xform_124Handle xform);
  iges_direction_123(int de, iges_scan& scan);

  int entity_id() const override { return kriges::entity_type::direction; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  using iges_entity::apply;
  // Turns and scales the direction; a translation does not move it.
  void apply(const iges_xform_124& m) override;

  iges_genpoint3 getDirection() const { return direction_; }
  double x() const { return direction_.x(); }
  double y() const { return direction_.y(); }
  double z() const { return direction_.z(); }

 private:
  // Not normalised: it keeps the length it was given, and apply can change that.
  iges_genpoint3 direction_;
};
