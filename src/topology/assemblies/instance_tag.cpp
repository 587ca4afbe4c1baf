/*
 * Holds the name, placement and parent link common to part placements and sub-assemblies, and
 * hands the placement out as plain numbers.
 */
#include "topology/assemblies/instance_tag.h"

#include "topology/assemblies/assembly_definition.h"

IGES_InstanceTag::IGES_InstanceTag(const KORMMorph3D& placement, IGES_AssemblyDefinition* parent)
    : placement_(placement), parent_(parent) {}

void IGES_InstanceTag::GetTransform(double* values) const {
  const KORMMorph3D morph = getMorph();
  for (int row = 0; row < 3; ++row) {
    // Row 1, column 2 lands in values[7], and the translation fills values[9] to values[11], so
    // the caller provides twelve doubles.
    for (int column = 0; column < 3; ++column) values[3 * column + row] = morph.affine().GetElement(row, column);
    values[9 + row] = morph.translation()[row];
  }
}

KORIResult IGES_InstanceTag::GetName(KORMString& name) const {
  name = name_;
  return KORIResult::Ok;
}

KORIResult IGES_InstanceTag::SetName(const KORMString& name) {
  name_ = name;
  return KORIResult::Ok;
}

IGES_AssemblyDefinitionHandle IGES_InstanceTag::getParent() const { return parent_.get(); }
