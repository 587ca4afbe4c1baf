#pragma once

#include "core/pooled.h"
#include "topology/assemblies/instance_tag.h"

// One placement of a part definition.
class KRIGES_API IGES_PartTag : public IGES_InstanceTag, public kriges::Pooled<IGES_PartTag> {
 public:
  IGES_PartTag(const IGES_PartDefinitionHandle& definition, IGES_AssemblyDefinition* parent,
               const KORMMorph3D& placement);
  IGES_PartTag(const KORMMorph3D& placement, const KORMString& name, const IGES_PartDefinitionHandle& definition,
               IGES_AssemblyDefinition* parent);
  // Places a new part that consists of the one body.
  IGES_PartTag(const IGES_BodyTagHandle& body, IGES_AssemblyDefinition* parent, const KORMMorph3D& placement);

  KORMIgesAssemblyComponentDefinition* GetDefinition() const override;
  IGES_PartDefinitionHandle getDefinition() const { return definition_; }
  void unHook() override;

  // A placement has no entity to move, rescale or take a colour from; its parent's apply moves it.
  void apply(const KORMMorph3D&) {}
  void applyUnit(const KORMMorph3D&) {}
  void transmitColortoDefnition() {}

 protected:
  IGES_PartTag() = default;

  static IGES_PartDefinitionHandle get_new_IGES_PartTag(const IGES_BodyTagHandle& body);

 private:
  IGES_PartDefinitionHandle definition_;
};
