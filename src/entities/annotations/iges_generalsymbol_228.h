#pragma once

#include "entities/annotations/annotation.h"
#include "korm/base/array.h"

// A general symbol: a note, the entities that draw the symbol, and any number of leaders.
class KRIGES_API iges_generalsymbol_228 final : public kriges::NotedAnnotation {
 public:
  iges_generalsymbol_228() = default;
  iges_generalsymbol_228(int de, iges_scan& scan);

  int entity_id() const override { return kriges::entity_type::general_symbol; }

  int geomCount() const { return geometry_.count(); }
  int leaderCount() const { return leaders_.count(); }
  // Empty outside the list, and in the place of geometry that could not be read.
  iges_entityHandle getGeometry(int index) const { return geometry_.valueAt(index); }
  iges_entityHandle getLeader(int index) const { return leaders_.valueAt(index); }

 private:
  KORMDynamicArray<iges_entityHandle> geometry_;
  KORMDynamicArray<iges_entityHandle> leaders_;
};

using iges_generalsymbol_228Handle = Handle<iges_generalsymbol_228>;
