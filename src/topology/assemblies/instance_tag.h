#pragma once

#include "core/export.h"
#include "geometry/entity_tag.h"
#include "korm/base/result.h"
#include "korm/base/text.h"
#include "korm/base/transform.h"
#include "topology/assemblies/handles.h"
#include "topology/link.h"

class KORMIgesAssemblyComponentDefinition;

// A named, placed component of an assembly definition: a part placement or a sub-assembly.
class KRIGES_API IGES_InstanceTag : public IGES_EntityTag, public kriges::LinkTarget {
 public:
  virtual bool IsPartInstance() const { return true; }
  virtual KORMIgesAssemblyComponentDefinition* GetDefinition() const { return nullptr; }
  virtual KORMMorph3D getMorph() const { return placement_; }
  // Writes twelve numbers: the matrix column by column, then the translation. The scale is not among them.
  virtual void GetTransform(double* values) const;
  virtual KORIResult GetName(KORMString& name) const;
  KORIResult SetName(const KORMString& name);
  // Lets go of the definition and the parent; the name and the placement stay.
  virtual void unHook() { parent_.reset(); }

  IGES_AssemblyDefinitionHandle getParent() const;
  bool isRoot() const { return parent_.get() == nullptr; }

 protected:
  IGES_InstanceTag() = default;
  IGES_InstanceTag(const KORMMorph3D& placement, IGES_AssemblyDefinition* parent);

  KORMMorph3D placement_;
  kriges::Link<IGES_AssemblyDefinition> parent_;

 private:
  friend class IGES_AssemblyDefinition;

  KORMString name_;
};
