#include "topology/bodies/body_part.h"

#include "entities/iges_entity.h"
#include "entities/values/iges_xform_124.h"
#include "geometry/transforms.h"
#include "topology/topology_mover.h"

namespace kriges {

iges_entityHandle BodyPart::getElem() const { return elements_.valueAt(0); }

KORMDynamicArray<iges_entityHandle> BodyPart::getElements() const { return elements_.array(); }

void BodyPart::apply(const KORMMorph3D& morph) {
  TopologyMover mover(morph);
  apply(morph, mover);
}

void BodyPart::apply(const KORMMorph3D& morph, TopologyMover& mover) {
  if (move_tags(mover)) return;
  const iges_xform_124Handle matrix = makeTransformFromMorph(morph);
  // A surface that is to be split is listed once per piece.
  for (const iges_entityHandle& element : each_once(elements_))
    if (element) element->apply(*matrix);
}

void BodyPart::drop_elements() {
  for (iges_entityHandle& element : elements_) element.reset();
}

}  // namespace kriges
