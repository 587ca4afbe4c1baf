#pragma once

#include <type_traits>
#include <utility>

#include "core/export.h"
#include "korm/base/array.h"
#include "korm/base/handle.h"
#include "korm/base/hash_map.h"
#include "topology/bodies/first_in_place.h"
#include "topology/bodies/handles.h"

class KORMMorph3D;

namespace kriges {

class TopologyMover;

// What the solid, sheet and wire parts of a body have in common: the entities they are built from.
class KRIGES_API BodyPart : public KORMReferenceCount {
 public:
  iges_entityHandle getElem() const;
  KORMDynamicArray<iges_entityHandle> getElements() const;
  const FirstInPlace<iges_entityHandle>& elements() const { return elements_; }
  bool isEmpty() const { return elements_.empty(); }
  int getNumEnt() const { return elements_.count(); }

  // Moves the tags or, while there are none, the entities. Parts that share tags share one mover.
  void apply(const KORMMorph3D& morph);
  void apply(const KORMMorph3D& morph, TopologyMover& mover);

 protected:
  // Answers false when the part has no tags.
  virtual bool move_tags(TopologyMover& mover) = 0;
  // Lets go of the entities; their places stay, empty.
  void drop_elements();

  FirstInPlace<iges_entityHandle> elements_;
};

// The items in their order, without the repeats.
template <class Items, class T = typename std::remove_cvref_t<decltype(*std::declval<const Items&>().begin())>>
KORMDynamicArray<T> each_once(const Items& items) {
  KORMDynamicArray<T> distinct;
  KORMHashList<const void*> seen;
  for (const T& item : items)
    if (seen.add(item.counted())) distinct.add(item);
  return distinct;
}

}  // namespace kriges
