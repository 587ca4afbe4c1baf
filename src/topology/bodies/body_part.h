#pragma once

#include "core/export.h"
#include "korm/base/array.h"
#include "korm/base/handle.h"
#include "topology/bodies/handles.h"

class KORMMorph3D;

namespace kriges {

// What the solid, sheet and wire parts of a body have in common: the entities they are built from.
class KRIGES_API BodyPart : public KORMReferenceCount {
 public:
  iges_entityHandle getElem() const;
  KORMDynamicArray<iges_entityHandle> getElements() const;
  const KORMDynamicArray<iges_entityHandle>& elements() const { return elements_; }
  bool isEmpty() const { return elements_.empty(); }
  int getNumEnt() const { return elements_.count(); }

 protected:
  // Moves the entities themselves, for a part whose tags have not been built yet.
  void move_elements(const KORMMorph3D& morph);
  // Lets go of the entities; their places stay, empty.
  void drop_elements();

  KORMDynamicArray<iges_entityHandle> elements_;
};

}  // namespace kriges
