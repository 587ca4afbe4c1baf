/*
 * Passes display attributes through to the entity that getIGESEntity answers; without one, setting
 * does nothing, and getting answers false with `attribs` untouched.
 */
#include "geometry/entity_tag.h"

#include "entities/iges_entity.h"

void IGES_EntityTag::setAttribs(iges_entity_attribs& attribs) {
  if (const iges_entityHandle entity = getIGESEntity()) entity->setAttrib(attribs);
}

bool IGES_EntityTag::getAttribs(iges_entity_attribs& attribs) const {
  const iges_entityHandle entity = getIGESEntity();
  if (entity) entity->getAttrib(attribs);
  return entity.IsValid();
}
