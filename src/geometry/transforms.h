#pragma once

#include <optional>

#include "core/export.h"
#include "entities/handles.h"
#include "korm/base/transform.h"

// Fills `morph` from the entity's matrix: its rotation made orthonormal, with a uniform scaling held in the matrix
// moved to the morph's scale. Answers false and leaves `morph` alone when the entity has none; answers false with the
// identity when the matrix flattens space.
KRIGES_API bool getEntityMorph(iges_entityHandle entity, KORMMorph3D& morph);
// The matrix's action on the plane z = 0, as it stands.
KRIGES_API bool getEntityMorph2D(iges_entityHandle entity, KORMMorph2D& morph);

KRIGES_API iges_xform_124Handle makeTransformFromMorph(const KORMMorph3D& morph);

namespace kriges {

// What getEntityMorph finds, if anything.
KRIGES_API std::optional<KORMMorph3D> morph_of(const iges_entity& entity);

// A point or a framework definition, taken from the entity's definition space to where its matrix puts it.
template <class Geometry>
Geometry placed(Geometry geometry, const iges_entity& entity) {
  if (const std::optional<KORMMorph3D> morph = morph_of(entity)) {
    if constexpr (requires { geometry.Transform(*morph); })
      geometry.Transform(*morph);
    else
      geometry.apply(*morph);
  }
  return geometry;
}

}  // namespace kriges
