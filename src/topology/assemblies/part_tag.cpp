/*
 * Places a part by pairing its definition with a morph and a parent link. The constructors all end
 * in the first one, and none adds the tag to the parent's lists: that takes addPartPlacement.
 */
#include "topology/assemblies/part_tag.h"

#include "topology/assemblies/part_definition.h"

IGES_PartTag::IGES_PartTag(const IGES_PartDefinitionHandle& definition, IGES_AssemblyDefinition* parent,
                           const KORMMorph3D& placement)
    : IGES_InstanceTag(placement, parent), definition_(definition) {}

IGES_PartTag::IGES_PartTag(const KORMMorph3D& placement, const KORMString& name,
                           const IGES_PartDefinitionHandle& definition, IGES_AssemblyDefinition* parent)
    : IGES_PartTag(definition, parent, placement) {
  SetName(name);
}

IGES_PartTag::IGES_PartTag(const IGES_BodyTagHandle& body, IGES_AssemblyDefinition* parent,
                           const KORMMorph3D& placement)
    : IGES_PartTag(get_new_IGES_PartTag(body), parent, placement) {}

// A null body gives a null definition instead of a part with an empty entry, so GetDefinition then
// returns null.
IGES_PartDefinitionHandle IGES_PartTag::get_new_IGES_PartTag(const IGES_BodyTagHandle& body) {
  return body ? make_handle<IGES_PartDefinition>(body) : IGES_PartDefinitionHandle();
}

KORMIgesAssemblyComponentDefinition* IGES_PartTag::GetDefinition() const { return definition_.get(); }

void IGES_PartTag::unHook() {
  IGES_InstanceTag::unHook();
  // Frees the part only if no other placement holds it.
  definition_.reset();
}
