// Free surfaces that need several faces. The splits here only count the pieces; the body makes its own when it is
// preprocessed.

#include "document/document_tag.h"
#include "entities/iges_entity.h"
#include "geometry/surface_splitters.h"
#include "topology/bodies/body_tag.h"
#include "topology/bodies/spun_split.h"

namespace entity_type = kriges::entity_type;

// Returns the new value of split or, for a type outside the three cases, the value the caller
// passed in, so split has to hold something meaningful before the call. A null entity gives true
// and leaves split untouched.
bool IGES_DocumentTag::preprocessFreeSurfaces(const iges_entityHandle& entity, bool& split) {
  if (!entity) return true;
  switch (entity->entity_id()) {
    case entity_type::surface_of_revolution: split = splitSpunWithIntxtingAxisDirectrix(entity); break;
    case entity_type::tabulated_cylinder: split = splitSweepsWithCompstCrvs(entity); break;
    case entity_type::ruled_surface: split = splitRuledWithCompstCrvs(entity); break;
  }
  return split;
}

// The type test comes first, so another entity is refused before the splitter runs, and a body is
// added only after the split has succeeded. Null counts as done and adds nothing.
bool IGES_DocumentTag::splitSweepsWithCompstCrvs(const iges_entityHandle& entity) {
  if (!entity) return true;
  KORMDynamicArray<IGES_SurfaceTagHandle> pieces;
  return entity->entity_id() == entity_type::tabulated_cylinder &&
         IGES_SurfaceTagUtil::splitSweepsWithCompstCurves(entity, pieces) && add_split_body(entity, pieces.count());
}

bool IGES_DocumentTag::splitRuledWithCompstCrvs(const iges_entityHandle& entity) {
  if (!entity) return true;
  KORMDynamicArray<IGES_SurfaceTagHandle> pieces;
  return entity->entity_id() == entity_type::ruled_surface &&
         IGES_SurfaceTagUtil::splitRuledWithCompstCurves(entity, pieces) && add_split_body(entity, pieces.count());
}

bool IGES_DocumentTag::splitSpunWithIntxtingAxisDirectrix(const iges_entityHandle& entity) {
  KORMDynamicArray<IGES_FaceTagHandle> pieces;
  return kriges::split_spun_face(entity, pieces) && add_split_body(entity, pieces.count());
}

// Hands the same whole surface to the body once per piece: a count of 3 gives three addSheetBody
// calls with one handle. The answer is that of appendSolid.
bool IGES_DocumentTag::add_split_body(const iges_entityHandle& surface, int pieces) {
  const IGES_BodyTagHandle body = createSolid();
  for (int i = 0; i < pieces; ++i) body->addSheetBody(surface);
  return appendSolid(body);
}
