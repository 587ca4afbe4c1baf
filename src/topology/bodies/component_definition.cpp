#include "topology/bodies/component_definition.h"

KORMIgesAssemblyComponentDefinition::KORMIgesAssemblyComponentDefinition(
    const KORMIgesAssemblyComponentDefinition& other)
    : IGES_EntityTag(other), labels_(other.labels_ ? std::make_unique<Labels>(*other.labels_) : nullptr) {}

KORMIgesAssemblyComponentDefinition& KORMIgesAssemblyComponentDefinition::operator=(
    const KORMIgesAssemblyComponentDefinition& other) {
  if (this == &other) return *this;
  IGES_EntityTag::operator=(other);
  labels_ = other.labels_ ? std::make_unique<Labels>(*other.labels_) : nullptr;
  return *this;
}

KORMIgesAssemblyComponentDefinition::~KORMIgesAssemblyComponentDefinition() = default;

KORMIgesAssemblyComponentDefinition::Labels& KORMIgesAssemblyComponentDefinition::labels() {
  if (!labels_) labels_ = std::make_unique<Labels>();
  return *labels_;
}

KORIResult KORMIgesAssemblyComponentDefinition::SetName(const KORMString& name) {
  labels().name = name;
  return KORIResult::Ok;
}

KORIResult KORMIgesAssemblyComponentDefinition::GetName(KORMString& name) const {
  name = labels_ ? labels_->name : KORMString();
  return KORIResult::Ok;
}

KORIResult KORMIgesAssemblyComponentDefinition::SetStoragePath(const KORMString& path) {
  labels().storage_path = path;
  return KORIResult::Ok;
}

KORIResult KORMIgesAssemblyComponentDefinition::GetStoragePath(KORMString& path) const {
  if (!labels_ || labels_->storage_path.empty()) return KORIResult::Failure;
  path = labels_->storage_path;
  return KORIResult::Ok;
}
