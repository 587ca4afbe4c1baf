/*
 * Groups bodies into one part, which placements refer to by handle and may share.
 */
#pragma once

#include "korm/base/array.h"
#include "topology/assemblies/handles.h"
#include "topology/bodies/component_definition.h"

// The bodies that together make one part.
class KRIGES_API IGES_PartDefinition : public KORMIgesAssemblyComponentDefinition {
 public:
  IGES_PartDefinition() = default;
  explicit IGES_PartDefinition(KORMDynamicArray<IGES_BodyTagHandle> bodies);
  explicit IGES_PartDefinition(const IGES_BodyTagHandle& body);

  TypeEnm getType() const override { return Body; }
  bool IsAssembly() const override { return false; }

  // A part can have several placements, so a body added here appears in all of them.
  void AddPartDefinition(const IGES_BodyTagHandle& body);
  void SetPartDefinitions(const KORMDynamicArray<IGES_BodyTagHandle>& bodies);
  // The array is a copy that the caller may change freely, but its handles lead to the same
  // bodies.
  KORMDynamicArray<IGES_BodyTagHandle> GetPartDefinitions() const { return bodies_; }
  // The same bodies, without a copy; valid until they change.
  const KORMDynamicArray<IGES_BodyTagHandle>& bodies() const { return bodies_; }
  IGES_BodyTagHandle GetPartDefinitionAt(int index) const;
  int GetPartDefinitionCount() const { return bodies_.count(); }
  // The reader places a part only when this is true, so a part without bodies is left out.
  bool is_Valid() const { return !bodies_.empty(); }

 private:
  KORMDynamicArray<IGES_BodyTagHandle> bodies_;
};
