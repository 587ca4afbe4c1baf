#pragma once

#include "core/export.h"
#include "entities/handles.h"
#include "korm/base/hash_map.h"
#include "korm/base/transform.h"
#include "topology/handles.h"

namespace kriges {

// Applies one transform to tags, and moves each thing once however many faces, edges or lumps share it.
// While writing, tags move their IGES entities too; an entity under several tags also moves once.
class KRIGES_API TopologyMover {
 public:
  explicit TopologyMover(const KORMMorph3D& morph) : morph_(morph) {}

  // The face with its edges, and the edge with its vertices.
  void move(IGES_FaceTag& face);
  void move(IGES_EdgeTag& edge);
  void move(IGES_VertexTag& vertex);
  // A point of a solid's vertex list.
  void move(iges_genpoint3& point);

 private:
  bool is_new(const void* object) { return moved_.add(object); }
  bool entity_has_moved(const iges_entityHandle& entity);

  KORMMorph3D morph_;
  iges_xform_124Handle matrix_;  // the same transform, made when first needed
  KORMHashList<const void*> moved_;
};

}  // namespace kriges
