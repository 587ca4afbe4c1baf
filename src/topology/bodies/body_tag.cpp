#include "topology/bodies/body_tag.h"

#include <functional>
#include <type_traits>

#include "core/diagnostics.h"
#include "entities/iges_entity.h"
#include "entities/type_sets.h"
#include "korm/base/events.h"
#include "topology/bodies/sheet_body.h"
#include "topology/bodies/solid_body.h"
#include "topology/bodies/wire_body.h"
#include "topology/lump_tag.h"
#include "topology/topology_mover.h"

namespace {

// The part, made empty when the body has none yet.
template <class Part>
Part& ensure(Handle<Part>& part) {
  if (!part) part = make_handle<Part>();
  return *part;
}

// The part's answer to a query; 0, an empty handle or an empty list when the body has no such part.
template <class Part, class Query, class... Arguments>
auto ask(const Handle<Part>& part, Query query, Arguments... arguments) {
  using Answer = std::invoke_result_t<Query, const Part&, Arguments...>;
  return part ? std::invoke(query, *part, arguments...) : Answer();
}

void set_attributes_of_elements(const kriges::BodyPart* part, iges_entity_attribs& attributes) {
  if (!part) return;
  for (const iges_entityHandle& element : part->elements())
    if (element) element->setAttrib(attributes);
}

}  // namespace

IGES_BodyTag::IGES_BodyTag() { kriges::reset_registries(); }

IGES_BodyTag::IGES_BodyTag(const KORMDynamicArray<iges_entityHandle>& entities) : IGES_BodyTag() {
  for (const iges_entityHandle& entity : entities) setData(entity);
}

IGES_BodyTag::IGES_BodyTag(const iges_entityHandle& entity, bool group_child) : IGES_BodyTag() {
  setData(entity);
  if (solid_) solid_->SetGroupChildFlag(group_child);
}

IGES_BodyTag::IGES_BodyTag(const IGES_BodyTag& other) = default;

// Nothing is unhooked: a part that a copy shares must stay whole, and counting frees the others.
IGES_BodyTag::~IGES_BodyTag() { kriges::reset_registries(); }

void IGES_BodyTag::setData(const iges_entityHandle& entity) {
  if (!entity) return;
  const int type = entity->entity_id();
  if (type == kriges::entity_type::solid)
    ensure(solid_).addLump(entity);
  else if (iges_is_surface_type(type) || type == kriges::entity_type::face)
    ensure(sheet_).addFace(entity);
  else if (iges_is_curve_type(type) || type == kriges::entity_type::curve_on_surface ||
           type == kriges::entity_type::point)
    ensure(wire_).addWire(entity);
}

void IGES_BodyTag::addEnt(const iges_entityHandle& entity) { setData(entity); }

void IGES_BodyTag::addSheetBody(const iges_entityHandle& entity) {
  ensure(sheet_).addBaseElement(entity);
  sheet_->setFreeSurfId(true);
}

void IGES_BodyTag::addFace(const IGES_FaceTagHandle& face, const iges_entityHandle& entity) {
  ensure(sheet_).addFreeSurfaceFace(face, entity);
}

void IGES_BodyTag::addTopolFaceasTrim(const IGES_BodyTagHandle& body) { ensure(sheet_).addMSBOFace(body); }

bool IGES_BodyTag::Preprocess() {
  if (preprocessed_) return true;
  preprocessed_ = true;
  preprocess_failed_ = true;  // until it has run to its end

  if (solid_ && !solid_->isEmpty()) {
    preprocess_failed_ =
        !kriges::try_item([&] { build_solid(); }, [&] { kriges::report_failed_face(solid_->getElem()); });
    return false;
  }
  if (sheet_) sheet_->build();
  const bool mended_wires = wire_ && wire_->build();
  preprocess_failed_ = false;
  return mended_wires || (sheet_ && !sheet_->isEmpty());
}

void IGES_BodyTag::build_solid() {
  solid_->build();
  solid_->checkTopology();
  if (!solid_->isTopologyBad()) return;
  KORMWarningEvent::Fire("Unstitching faces of solid body due to bad topology");
  ProcessBadTopology(solid_->getFaces());
}

void IGES_BodyTag::ProcessBadTopology(const KORMDynamicArray<IGES_FaceTagHandle>& faces) {
  ensure(sheet_).ProcessBadTopol(faces);
}

bool IGES_BodyTag::Postprocess() {
  release();
  solid_.reset();
  wire_.reset();
  sheet_.reset();
  return true;
}

void IGES_BodyTag::release() {
  kriges::reset_registries();
  if (solid_) solid_->unHook();
  if (sheet_) sheet_->unHook();
  if (wire_) wire_->unHook();
}

void IGES_BodyTag::apply(const KORMMorph3D& morph) {
  // One mover, since the faces of an unstitched solid stand in the sheet part too.
  kriges::TopologyMover mover(morph);
  if (solid_) solid_->apply(morph, mover);
  if (sheet_) sheet_->apply(morph, mover);
  if (wire_) wire_->apply(morph, mover);
}

void IGES_BodyTag::setAttribs(iges_entity_attribs& attributes) {
  set_attributes_of_elements(solid_, attributes);
  set_attributes_of_elements(sheet_, attributes);
  set_attributes_of_elements(wire_, attributes);
}

iges_entityHandle IGES_BodyTag::getIGESEntity() const {
  if (has_sound_solid()) return solid_->getElem();
  return sheet_ ? sheet_->getElem() : ask(wire_, &Iges_WireBody::getElem);
}

iges_ent_infoHandle IGES_BodyTag::getIGESInfo(int index) const {
  const auto info_of = [](const auto& holder) { return holder ? holder->getIGESInfo() : iges_ent_infoHandle(); };
  if (solid_) return info_of(solid_->getElem());
  if (sheet_) return info_of(getTrimFaceAt(index));
  return index > 0 ? info_of(getWireEdgeAt(index - 1)) : iges_ent_infoHandle();
}

const kriges::BodyPart* IGES_BodyTag::first_part() const {
  if (solid_) return solid_;
  if (sheet_) return sheet_;
  return wire_;
}

bool IGES_BodyTag::has_sound_solid() const { return solid_ && !solid_->isTopologyBad(); }

IGES_BodyTag::IgesType IGES_BodyTag::getIgesEntType() const {
  if (solid_) return Solid;
  if (sheet_) return Sheet;
  return wire_ ? Wire : NoPart;
}

bool IGES_BodyTag::isEmpty() const { return !first_part() || first_part()->isEmpty(); }

bool IGES_BodyTag::IsTopologyBody() const { return solid_ && !(solid_->isTopologyBad() && sheet_); }

bool IGES_BodyTag::IsSheetBody() const { return sheet_.IsValid(); }

bool IGES_BodyTag::IsWireBody() const { return wire_ && !IsVertexBody(); }

bool IGES_BodyTag::IsVertexBody() const { return getNumberOfDotVertices() > 0; }

bool IGES_BodyTag::isTopolBad() const { return ask(solid_, &Iges_SolidBody::isTopologyBad); }

KORMDynamicArray<iges_entityHandle> IGES_BodyTag::getEnt() const { return getElements(); }

KORMDynamicArray<iges_entityHandle> IGES_BodyTag::getElements() const { return elements().array(); }

const kriges::FirstInPlace<iges_entityHandle>& IGES_BodyTag::elements() const {
  static const kriges::FirstInPlace<iges_entityHandle> none;
  return first_part() ? first_part()->elements() : none;
}

int IGES_BodyTag::getNumEnt() const {
  constexpr auto count = &kriges::BodyPart::getNumEnt;
  return ask(solid_, count) + ask(sheet_, count) + ask(wire_, count);
}

int IGES_BodyTag::getNumberOfLumps() const { return ask(solid_, &Iges_SolidBody::getNumberOfLumps); }

IGES_LumpTagHandle IGES_BodyTag::getLumpAt(int index) const { return ask(solid_, &Iges_SolidBody::getLumpAt, index); }

KORMDynamicArray<IGES_FaceTagHandle> IGES_BodyTag::getFaces() const { return ask(solid_, &Iges_SolidBody::getFaces); }

int IGES_BodyTag::getNumberOfFaces() const { return ask(solid_, &Iges_SolidBody::getNumberOfFaces); }

IGES_FaceTagHandle IGES_BodyTag::getFaceAt(int index) const { return ask(solid_, &Iges_SolidBody::getFaceAt, index); }

KORMDynamicArray<IGES_EdgeTagHandle> IGES_BodyTag::getEdges() const { return ask(solid_, &Iges_SolidBody::getEdges); }

int IGES_BodyTag::getNumberOfEdges() const {
  return has_sound_solid() ? solid_->getNumberOfEdges() : ask(sheet_, &Iges_SheetBody::getNumberOfEdges);
}

IGES_EdgeTagHandle IGES_BodyTag::getEdgeAt(int index) const {
  return has_sound_solid() ? solid_->getEdgeAt(index) : ask(sheet_, &Iges_SheetBody::getEdgeAt, index);
}

int IGES_BodyTag::GetNumberOfShellsFromBody() const { return ask(sheet_, &Iges_SheetBody::GetNumberOfShellsFromBody); }

IGES_ShellTagHandle IGES_BodyTag::GetShellFromBodyAt(int index) const {
  return ask(sheet_, &Iges_SheetBody::GetShellFromBodyAt, index);
}

int IGES_BodyTag::getNumberOfTrimFaces() const { return ask(sheet_, &Iges_SheetBody::getNumberOfTrimFaces); }

KORMDynamicArray<IGES_FaceTagHandle> IGES_BodyTag::getTrimFaces() const {
  return ask(sheet_, &Iges_SheetBody::getTrimFaces);
}

IGES_FaceTagHandle IGES_BodyTag::getTrimFaceAt(int index) const {
  return ask(sheet_, &Iges_SheetBody::getTrimFaceAt, index);
}

int IGES_BodyTag::getNumberOfWireEdges() const { return ask(wire_, &Iges_WireBody::getNumberOfWireEdges); }

IGES_EdgeTagHandle IGES_BodyTag::getWireEdgeAt(int index) const {
  return ask(wire_, &Iges_WireBody::getWireEdgeAt, index);
}

KORMDynamicArray<IGES_EdgeTagHandle> IGES_BodyTag::getWireEdges() const {
  return ask(wire_, &Iges_WireBody::getWireEdges);
}

int IGES_BodyTag::getNumberOfDotVertices() const { return ask(wire_, &Iges_WireBody::getNumberOfDotVertices); }

IGES_VertexTagHandle IGES_BodyTag::getDotVertexAt(int index) const {
  return ask(wire_, &Iges_WireBody::getDotVertexAt, index);
}

KORMDynamicArray<IGES_VertexTagHandle> IGES_BodyTag::getDotVertices() const {
  return ask(wire_, &Iges_WireBody::getDotVertices);
}

int IGES_BodyTag::GetNumberOfWireVertices() const { return ask(wire_, &Iges_WireBody::GetNumberOfWireVertices); }

IGES_VertexTag* IGES_BodyTag::GetWireVertexAt(int index) const {
  return ask(wire_, &Iges_WireBody::GetWireVertexAt, index);
}

void kriges::bake_own_matrix(iges_entity& entity) {
  const int type = entity.entity_id();
  if (type == entity_type::trimmed_surface || type == entity_type::bounded_surface || type == entity_type::solid) {
    entity.apply();
  } else if (type == entity_type::face || type == entity_type::shell) {
    // Below a shell or a solid their matrices place nothing; a face or a shell that stands alone is placed by its
    // own, once.
    if (const iges_xform_124Handle own = entity.get_xform()) {
      entity.setTransform({});
      entity.apply(*own);
    }
  }
}
