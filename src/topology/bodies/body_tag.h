#pragma once

#include "core/pooled.h"
#include "korm/base/array.h"
#include "korm/base/box.h"
#include "korm/kernel/region.h"
#include "topology/bodies/component_definition.h"
#include "topology/bodies/first_in_place.h"
#include "topology/bodies/handles.h"

class KORMMorph3D;
class KORMStreamFormatter;

namespace kriges {
class BodyPart;
}

// The unit in which geometry meets the framework: entities sorted by type into a solid, a sheet and a wire part.
// A body holds only its entities until Preprocess builds the topology; until then the topology queries answer empty.
class KRIGES_API IGES_BodyTag : public KORMIgesAssemblyComponentDefinition, public kriges::Pooled<IGES_BodyTag> {
 public:
  enum IgesType { Solid = 0, Sheet = 1, Wire = 2, NoPart = 3 };

  IGES_BodyTag();
  explicit IGES_BodyTag(const KORMDynamicArray<iges_entityHandle>& entities);
  IGES_BodyTag(const iges_entityHandle& entity, bool group_child);
  // The copy shares the parts.
  IGES_BodyTag(const IGES_BodyTag& other);
  IGES_BodyTag& operator=(const IGES_BodyTag&) = delete;
  ~IGES_BodyTag() override;

  TypeEnm getType() const override { return Body; }
  void setAttribs(iges_entity_attribs& attributes) override;
  iges_entityHandle getIGESEntity() const override;
  // Grows the box to hold the faces, edges and points of every part. Before Preprocess there are none.
  virtual KORIResult GetBoundingBox(KORMBox3D& box) const;
  // Faces count from 0, wire edges from 1; a solid ignores the index.
  iges_ent_infoHandle getIGESInfo(int index) const;

  // Filling. An entity whose type belongs to no part is dropped.
  void addEnt(const iges_entityHandle& entity);
  void addSheetBody(const iges_entityHandle& entity);
  void addFace(const IGES_FaceTagHandle& face, const iges_entityHandle& entity);
  void addTopolFaceasTrim(const IGES_BodyTagHandle& body);

  // Builds the topology, once. Only an abort or an allocation failure is thrown; the answer is no sign of success.
  bool Preprocess();
  // Whether Preprocess could not build the solid, or was interrupted.
  bool preprocess_failed() const { return preprocess_failed_; }
  void ProcessBadTopology(const KORMDynamicArray<IGES_FaceTagHandle>& faces);
  // Frees the parts, entities and all; they are never built again.
  bool Postprocess();
  void release();
  void apply(const KORMMorph3D& morph);

  // Kind.
  IgesType getIgesEntType() const;
  bool isEmpty() const;
  bool IsTopologyBody() const;
  bool IsSheetBody() const;
  bool IsWireBody() const;
  bool IsVertexBody() const;
  bool isTopolBad() const;
  IGES_BodyTag* fetchTplgy() { return IsTopologyBody() ? this : nullptr; }
  IGES_BodyTag* fetchTrim() { return IsSheetBody() ? this : nullptr; }
  IGES_BodyTag* fetchWire() { return IsWireBody() ? this : nullptr; }

  // The parts; empty where there is none.
  const Iges_SolidBodyHandle& solid_part() const { return solid_; }
  const Iges_SheetBodyHandle& sheet_part() const { return sheet_; }
  const Iges_WireBodyHandle& wire_part() const { return wire_; }

  // The entities of the first part in the order solid, sheet, wire; the count is over all three.
  KORMDynamicArray<iges_entityHandle> getEnt() const;
  KORMDynamicArray<iges_entityHandle> getElements() const;
  // The same entities, without a copy; valid while the body keeps its parts.
  const kriges::FirstInPlace<iges_entityHandle>& elements() const;
  int getNumEnt() const;

  // Solid part. The edge count and index turn to the sheet part when there is no sound solid.
  int getNumberOfLumps() const;
  IGES_LumpTagHandle getLumpAt(int index) const;
  KORMDynamicArray<IGES_FaceTagHandle> getFaces() const;
  // The kernel's view of the solid part's faces. It keeps this body alive.
  Gk_EnvelopeHandle getEnvelope() const;
  int getNumberOfFaces() const;
  IGES_FaceTagHandle getFaceAt(int index) const;
  KORMDynamicArray<IGES_EdgeTagHandle> getEdges() const;
  int getNumberOfEdges() const;
  IGES_EdgeTagHandle getEdgeAt(int index) const;

  // Sheet part.
  int GetNumberOfShellsFromBody() const;
  IGES_ShellTagHandle GetShellFromBodyAt(int index) const;
  int getNumberOfTrimFaces() const;
  KORMDynamicArray<IGES_FaceTagHandle> getTrimFaces() const;
  IGES_FaceTagHandle getTrimFaceAt(int index) const;

  // Wire part.
  int getNumberOfWireEdges() const;
  IGES_EdgeTagHandle getWireEdgeAt(int index) const;
  KORMDynamicArray<IGES_EdgeTagHandle> getWireEdges() const;
  int getNumberOfDotVertices() const;
  IGES_VertexTagHandle getDotVertexAt(int index) const;
  KORMDynamicArray<IGES_VertexTagHandle> getDotVertices() const;
  int GetNumberOfWireVertices() const;
  IGES_VertexTag* GetWireVertexAt(int index) const;

  // Part of the exported interface, with nothing to do or to answer for an IGES body.
  IGES_VertexTagHandle getPointVertex() const { return {}; }
  IGES_BodyTagHandle copy() const { return {}; }
  IGES_BodyTagHandle Copy() const { return {}; }
  void doRepair() {}
  void dump(KORMStreamFormatter&) const {}

 protected:
  void setData(const iges_entityHandle& entity);

 private:
  void build_solid();
  const kriges::BodyPart* first_part() const;
  bool has_sound_solid() const;

  Iges_SolidBodyHandle solid_;
  Iges_SheetBodyHandle sheet_;
  Iges_WireBodyHandle wire_;
  bool preprocessed_ = false;
  bool preprocess_failed_ = false;
};

namespace kriges {

// Faces and lumps take no notice of the matrix of a 143, a 144, a 186, a 510 or a 514. This moves such an entity by
// its matrix, as has to be done before it joins a body.
void bake_own_matrix(iges_entity& entity);

}  // namespace kriges
