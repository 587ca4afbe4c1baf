#pragma once

#include "core/pooled.h"
#include "topology/assemblies/instance_tag.h"

// One occurrence of an assembly definition: a subfigure instance 408 as the framework sees it.
class KRIGES_API IGES_AssemblyTag : public IGES_InstanceTag, public kriges::Pooled<IGES_AssemblyTag> {
 public:
  // Finds or builds the one definition of the instance's 308. There is none when the 308 yields nothing.
  IGES_AssemblyTag(const iges_subfiginst_408Handle& instance, const IGES_AssemblyDefinitionHandle& parent);
  // Places a given definition; without a 408, at the identity.
  IGES_AssemblyTag(const IGES_AssemblyDefinitionHandle& definition, const iges_subfiginst_408Handle& instance,
                   const IGES_AssemblyDefinitionHandle& parent);

  bool IsPartInstance() const override { return false; }
  KORMIgesAssemblyComponentDefinition* GetDefinition() const override;
  IGES_AssemblyDefinitionHandle getDefinition() const;
  iges_subfiginst_408Handle getSubFigInst() const { return instance_; }

  // Refused, with false, while the present parent lists this tag. The tag does not hold its parent alive.
  bool setParent(
      IGES_AssemblyDefinitionHandle parent);  // NOLINT(performance-unnecessary-value-param): by value, as hosts call it

  // The placement is followed by the morph.
  void apply(const KORMMorph3D& morph);
  // The offset of the placement is scaled by the morph's factor.
  void applyUnit(const KORMMorph3D& morph);
  // Hands the 408's colour to the 308, and so to those of its members that have none.
  void transmitColortoDefnition();
  void unHook() override;

 protected:
  IGES_AssemblyTag() = default;

  IGES_AssemblyDefinitionHandle get_new_IGES_AssemblyDefinition(const iges_subfigdef_308Handle& subfigure);

 private:
  friend class IGES_AssemblyDefinition;

  void place(IGES_AssemblyDefinition& definition);
  bool is_listed_by_parent() const;

  iges_subfiginst_408Handle instance_;
  kriges::Link<IGES_AssemblyDefinition> definition_;
  IGES_AssemblyDefinitionHandle ownership_;  // of definition_, unless it is the definition that owns this tag
};
