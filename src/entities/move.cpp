#include "entities/move.h"

#include "entities/curves/private_copy.h"
#include "entities/iges_curve.h"
#include "entities/type_sets.h"

void iges_entity::join_move(kriges::Move& move) { apply(move.matrix()); }

namespace kriges {

void Move::after_matrix_of(iges_entity& owner, Step<Move> move_data) {
  if (!joins_own_matrix(owner)) {
    move_data(*this);
    if (owner.xform_ && scale() != 1.0) owner.own_xform().scaleTrans(scale());
    return;
  }
  Move both(taken_by(owner));
  owner.xform_.reset();
  move_data(both);
}

iges_xform_124 Move::taken_by(const iges_entity& owner) const {
  if (!joins_own_matrix(owner)) return matrix_;
  iges_xform_124 both(*owner.xform_);
  both.apply(matrix_, /*take_scale=*/true);
  return both;
}

bool Move::joins_own_matrix(const iges_entity& owner) const { return owner.xform_ && !matrix_.is_pure_scale(); }

// These move the curves they are made of in place, whoever else holds them; their copies are deep.
bool Move::may_share_curves(const iges_entity& entity) {
  return is_one_of(entity.entity_id(), entity_type::composite_curve, entity_type::offset_curve);
}

iges_entityHandle Move::stand_in_for(const iges_entity& entity) {
  const auto* curve = dynamic_cast<const iges_curve*>(&entity);
  iges_entityHandle copy = curve ? iges_entityHandle(private_copy(*curve)) : entity.copy_for_move();
  if (copy) copy->copy_entry_from(entity);
  return copy;
}

void CompoundEntity::apply() {
  bake_xform([this](const iges_xform_124& own) { apply(own); });
}

}  // namespace kriges
