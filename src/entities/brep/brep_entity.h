#pragma once

#include "entities/move.h"

namespace kriges {

class SolidParts;

// Base of the entities below a solid. A matrix of their own is kept for writing, but places nothing.
class KRIGES_API BRepEntity : public iges_entity {
 public:
  using iges_entity::apply;
  void apply(const iges_xform_124& m) final {
    Move move(m);
    join_move(move);
  }
  void join_move(Move& move) override = 0;

 protected:
  BRepEntity() { set_form(1); }
  BRepEntity(int de, iges_scan& scan) : iges_entity(de, scan) {}
};

}  // namespace kriges
