#pragma once

#include "core/export.h"
#include "korm/base/handle.h"

class iges_entity;
class iges_entity_attribs;
using iges_entityHandle = Handle<iges_entity>;

// The counted base of everything that presents IGES content to the framework.
class KRIGES_API IGES_EntityTag : public KORMReferenceCount {
 public:
  enum TypeEnm { Body = 0, Face = 1, Edge = 2, Other = 3, Assembly = 4, Group = 5 };

  virtual TypeEnm getType() const { return Other; }

  // Display attributes are those of the entity behind the tag; a tag without one has none.
  virtual void setAttribs(iges_entity_attribs& attribs);
  bool getAttribs(iges_entity_attribs& attribs) const;

  virtual iges_entityHandle getIGESEntity() const { return {}; }
};

using IGES_EntityTagHandle = Handle<IGES_EntityTag>;
