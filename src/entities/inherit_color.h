#pragma once

#include "entities/iges_entity.h"

namespace kriges {

inline bool has_color(const iges_entity& entity) { return entity.color() != IGES_NO_COLOR || entity.get_colorEnt(); }

// Gives `heir` the colour definition of `source` or, without one, its colour number.
inline void inherit_color(iges_entity& heir, const iges_entity& source) {
  if (const iges_color_314Handle definition = source.get_colorEnt())
    heir.setColorEnt(definition);
  else
    heir.set_color(source.color());
}

}  // namespace kriges
