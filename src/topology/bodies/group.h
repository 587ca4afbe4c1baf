#pragma once

#include "core/export.h"
#include "geometry/entity_tag.h"
#include "korm/base/array.h"
#include "korm/base/result.h"
#include "topology/bodies/handles.h"

// An associativity 402 as the framework sees it: an ordered list of body tags and nested groups.
class KRIGES_API KORMIGESGroup : public IGES_EntityTag {
 public:
  KORMIGESGroup() = default;
  explicit KORMIGESGroup(KORMDynamicArray<IGES_EntityTagHandle> members);

  TypeEnm getType() const override { return Group; }

  KORIResult appendEntity(IGES_EntityTagHandle member);
  int getNumberOfEntities() const;
  IGES_EntityTagHandle getEntityAt(int index) const;
  void setGroupEntities(KORMDynamicArray<IGES_EntityTagHandle> members);
  KORMDynamicArray<IGES_EntityTagHandle> getGroupEntities() const;
  void unHook();

 private:
  KORMDynamicArray<IGES_EntityTagHandle> members_;
};
