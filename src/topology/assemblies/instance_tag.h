#pragma once

#include "core/export.h"
#include "geometry/entity_tag.h"
#include "korm/base/result.h"
#include "korm/base/text.h"
#include "korm/base/transform.h"
#include "topology/assemblies/handles.h"
#include "topology/assemblies/weak_link.h"

class KORMIgesAssemblyComponentDefinition;

// A named, placed component of an assembly definition: a part placement or a sub-assembly.
class KRIGES_API IGES_InstanceTag : public IGES_EntityTag {
 public:
  virtual bool IsPartInstance() const { return true; }
  virtual KORMIgesAssemblyComponentDefinition* GetDefinition() const { return nullptr; }
  virtual KORMMorph3D getMorph() const { return placement_; }
  // Writes twelve numbers: the matrix column by column, then the translation. The scale is not among them.
  virtual void GetTransform(double* values) const;
  virtual KORIResult GetName(KORMString& name) const;
  KORIResult SetName(const KORMString& name);

  IGES_AssemblyDefinitionHandle getParent() const;
  bool isRoot() const { return parent_.get() == nullptr; }

 protected:
  IGES_InstanceTag() = default;
  IGES_InstanceTag(const KORMMorph3D& placement, IGES_AssemblyDefinition* parent);

  void link_to_parent(IGES_AssemblyDefinition* parent);

  KORMMorph3D placement_;

 private:
  friend class IGES_AssemblyDefinition;

  KORMString name_;
  kriges::WeakLink<IGES_AssemblyDefinition> parent_;
  kriges::WeakAnchor<IGES_InstanceTag> anchor_;
};
