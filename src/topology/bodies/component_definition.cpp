#include "topology/bodies/component_definition.h"

KORIResult KORMIgesAssemblyComponentDefinition::SetName(const KORMString& name) {
  name_ = name;
  return KORIResult::Ok;
}

KORIResult KORMIgesAssemblyComponentDefinition::GetName(KORMString& name) const {
  name = name_;
  return KORIResult::Ok;
}

KORIResult KORMIgesAssemblyComponentDefinition::SetStoragePath(const KORMString& path) {
  storage_path_ = path;
  return KORIResult::Ok;
}

KORIResult KORMIgesAssemblyComponentDefinition::GetStoragePath(KORMString& path) const {
  if (storage_path_.empty()) return KORIResult::Failure;
  path = storage_path_;
  return KORIResult::Ok;
}
