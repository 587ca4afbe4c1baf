#pragma once

#include "entities/annotations/annotation.h"
#include "korm/base/array.h"

// A general label: a note and any number of leaders.
class KRIGES_API iges_generallabel_210 final : public kriges::NotedAnnotation {
 public:
  iges_generallabel_210() = default;
  iges_generallabel_210(int de, iges_scan& scan);

  int entity_id() const override { return kriges::entity_type::general_label; }

  int leaderCount() const { return leaders_.count(); }
  // Empty outside the list.
  iges_entityHandle getLeader(int index) const { return leaders_.valueAt(index); }
  iges_entityHandle operator[](int index) const { return getLeader(index); }

 private:
  KORMDynamicArray<iges_entityHandle> leaders_;
};

using iges_generallabel_210Handle = Handle<iges_generallabel_210>;
