#pragma once

#include <memory>

#include "core/export.h"
#include "geometry/entity_tag.h"
#include "korm/base/result.h"
#include "korm/base/text.h"

// Whatever an assembly can place: a body, a part definition or another assembly definition.
class KRIGES_API KORMIgesAssemblyComponentDefinition : public IGES_EntityTag {
 public:
  KORMIgesAssemblyComponentDefinition() = default;
  KORMIgesAssemblyComponentDefinition(const KORMIgesAssemblyComponentDefinition& other);
  KORMIgesAssemblyComponentDefinition& operator=(const KORMIgesAssemblyComponentDefinition& other);
  ~KORMIgesAssemblyComponentDefinition() override;

  virtual bool IsAssembly() const { return true; }
  virtual KORIResult SetName(const KORMString& name);
  virtual KORIResult GetName(KORMString& name) const;

  // The file that the component's entities came from, when that is not the file being read.
  virtual KORIResult SetStoragePath(const KORMString& path);
  virtual KORIResult GetStoragePath(KORMString& path) const;

 private:
  struct Labels {
    KORMString name;
    KORMString storage_path;
  };

  Labels& labels();

  // Made when either is first set: most components are bodies of one curve or point, which have neither.
  std::unique_ptr<Labels> labels_;
};
