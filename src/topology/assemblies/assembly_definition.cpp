/*
 * Turns a subfigure definition 308 into a tree of components, and moves, searches and takes apart
 * that tree. The constructor sends the 308's members through a sorter: loose geometry gathers in
 * one part, while an instance becomes an assembly tag whose own constructor finds or builds the
 * definition below, so reading recurses through the two classes. Placements and sub-references sit
 * in two ordered lists, with one look-up set over both that refuses duplicates.
 */
#include "topology/assemblies/assembly_definition.h"

#include <algorithm>

#include "entities/brep/iges_shell_514.h"
#include "entities/structure/iges_associate_402.h"
#include "entities/structure/iges_subfigdef_308.h"
#include "entities/structure/iges_subfiginst_408.h"
#include "entities/type_sets.h"
#include "geometry/transforms.h"
#include "korm/base/errors.h"
#include "topology/assemblies/assembly_tag.h"
#include "topology/assemblies/part_definition.h"
#include "topology/assemblies/part_tag.h"
#include "topology/bodies/body_tag.h"
#include "topology/shell_tag.h"

// Sorts the members of a 308: instances become sub-references, and everything else the bodies of one part.
class IGES_AssemblyDefinition::MemberSorter {
 public:
  MemberSorter(IGES_AssemblyDefinition& definition, const iges_subfigdef_308& subfigure)
      : definition_(definition), name_(subfigure.get_name()) {
    definition.SetName(name_);
    part_->SetName(name_);
    part_->SetStoragePath(subfigure.GetExternalReferencePath());
  }

  // The order of the tests decides the case. A 514 of form 2 is split into its faces, while one of
  // another form falls through to add_geometry and stays whole.
  void add(const iges_entityHandle& member) {
    constexpr int open_shell_form = 2;
    const int type = member->entity_id();
    if (type == kriges::entity_type::subfigure_instance)
      add_instance(member);
    else if (iges_associate_402* group = kriges::as_group(member))
      add_group(*group);
    else if (type == kriges::entity_type::shell && member->form() == open_shell_form)
      add_open_shell(handle_cast<iges_shell_514>(member));
    else
      add_geometry(member, name_);
  }

  // Comes after the last add. A 308 that holds only instances leaves the part without bodies, and
  // then no placement is made. The identity is enough, as the geometry has its own matrices baked
  // in.
  void place_part() {
    if (part_->is_Valid()) definition_.addPartPlacement(make_handle<IGES_PartTag>(part_, &definition_, KORMMorph3D()));
  }

 private:
  // The tag starts without a parent, which addSubReferences sets. A 308 that is still being built
  // further up gives no definition yet, so its instance is dropped here and a circular reference
  // ends.
  void add_instance(const iges_entityHandle& instance) {
    const auto tag = make_handle<IGES_AssemblyTag>(handle_cast<iges_subfiginst_408>(instance), nullptr);
    if (tag->GetDefinition()) definition_.addSubReferences(tag);
  }

  // Groups within the group are not entered.
  void add_group(iges_associate_402& group) {
    group.apply();
    for (const iges_entityHandle& member : group.members()) {
      if (member->entity_id() == kriges::entity_type::subfigure_instance)
        add_instance(member);
      else if (!kriges::as_group(member))
        add_geometry(member, {});
    }
  }

  void add_open_shell(const iges_shell_514Handle& entity) {
    kriges::bake_own_matrix(*entity);
    const IGES_ShellTag shell(entity, nullptr);
    if (shell.faces().empty()) return;
    const auto body = make_handle<IGES_BodyTag>();
    for (const IGES_FaceTagHandle& face : shell.faces()) body->addFace(face, face->getIGESEntity());
    part_->AddPartDefinition(body);
  }

  // All surfaces share one body; anything else gets a body of its own.
  void add_geometry(const iges_entityHandle& entity, const KORMString& name) {
    kriges::bake_own_matrix(*entity);
    const bool is_surface = iges_is_surface_type(entity->entity_id());
    // surfaces_ lasts as long as the sorter, so surfaces from groups join the same body. The
    // members surface, curve, surface give two bodies: one with both surfaces, one with the curve.
    // The surface that starts the shared body names it.
    if (is_surface && surfaces_) {
      surfaces_->addEnt(entity);
      return;
    }
    const auto body = make_handle<IGES_BodyTag>(entity, /*group_child=*/false);
    body->SetName(name);
    part_->AddPartDefinition(body);
    if (is_surface) surfaces_ = body;
  }

  IGES_AssemblyDefinition& definition_;
  const KORMString name_;
  const IGES_PartDefinitionHandle part_ = make_handle<IGES_PartDefinition>();
  IGES_BodyTagHandle surfaces_;
};

IGES_AssemblyDefinition::IGES_AssemblyDefinition(const iges_subfigdef_308Handle& subfigure,
                                                 const IGES_InstanceTagHandle& instance)
    : subfigure_(subfigure) {
  if (!subfigure || subfigure->count() < 1) return;
  Gk_ErrMgr::checkAbort();

  MemberSorter sorter(*this, *subfigure);
  for (const iges_entityHandle& member : subfigure->members())
    if (member) sorter.add(member);
  sorter.place_part();
  addInstance(instance);
}

KORMMorph3D IGES_AssemblyDefinition::getMorph() const {
  KORMMorph3D morph;
  if (subfigure_) getEntityMorph(subfigure_, morph);
  return morph;
}

// With two placements and three sub-references, index 1 is the second placement and index 3 is
// sub-reference 1.
IGES_InstanceTagHandle IGES_AssemblyDefinition::GetComponentAt(int index) const {
  if (index < placements_.count()) return placements_.valueAt(index);
  return sub_references_.valueAt(index - placements_.count());
}

// The set never holds a null, so the handle is dereferenced only after contains has found it.
bool IGES_AssemblyDefinition::find(const IGES_InstanceTagHandle& sub_reference) const {
  return components_.contains(sub_reference) && !sub_reference->IsPartInstance();
}

void IGES_AssemblyDefinition::addPartPlacement(const IGES_InstanceTagHandle& placement) {
  if (placement && components_.add(placement)) placements_.add(placement);
}

// A tag that another definition already lists keeps that parent, even though it is listed here
// too. Adding the same tag twice leaves one entry.
void IGES_AssemblyDefinition::addSubReferences(const IGES_InstanceTagHandle& sub_reference) {
  const auto tag = handle_cast<IGES_AssemblyTag>(sub_reference);
  if (!tag) return;
  if (!tag->is_listed_by_parent()) tag->parent_ = this;
  if (components_.add(sub_reference)) sub_references_.add(sub_reference);
}

KORMDynamicArray<IGES_InstanceTagHandle> IGES_AssemblyDefinition::GetInstances() const {
  KORMDynamicArray<IGES_InstanceTagHandle> living;
  for (IGES_InstanceTag* instance : instances_)
    if (instance) living.add(instance);
  return living;
}

KORMDynamicArray<iges_entityHandle> IGES_AssemblyDefinition::getEnt() {
  KORMDynamicArray<iges_entityHandle> entities;
  for (const IGES_InstanceTagHandle& instance : GetInstances()) {
    const auto tag = handle_cast<IGES_AssemblyTag>(instance);
    entities.add(tag ? tag->getSubFigInst() : iges_subfiginst_408Handle());
  }
  return entities;
}

// True as well when no instance is recorded; a link whose tag has gone counts for nothing.
bool IGES_AssemblyDefinition::isRoot() const {
  return std::all_of(instances_.begin(), instances_.end(),
                     [](const IGES_InstanceTag* instance) { return !instance || instance->isRoot(); });
}

void IGES_AssemblyDefinition::addInstance(const IGES_InstanceTagHandle& instance) {
  if (instance) record_instance(*instance);
}

void IGES_AssemblyDefinition::addInstance() {
  const auto at_origin = make_handle<iges_subfiginst_408>(subfigure_, 0.0, 0.0, 0.0, 1.0);
  keep_instance(make_handle<IGES_AssemblyTag>(IGES_AssemblyDefinitionHandle(this), at_origin, nullptr));
}

void IGES_AssemblyDefinition::record_instance(IGES_InstanceTag& instance) {
  if (!instance.find_link_in(std::span(instances_))) instances_.emplace_back(&instance);
}

// Turns the ownership round, so that there is no cycle. The caller holds this definition by another handle.
void IGES_AssemblyDefinition::keep_instance(const IGES_AssemblyTagHandle& instance) {
  own_instances_.add(instance);
  // Only the counted handle goes. The tag's definition_ link still leads here, so getDefinition
  // keeps working.
  instance->ownership_.reset();
}

// The definitions passed in seed the set, so they are neither appended again nor descended into.
// If the list holds A, and A and B lie directly below, known is 1 and only B is appended.
void IGES_AssemblyDefinition::fetchReferredCmpnts(KORMDynamicArray<IGES_AssemblyDefinitionHandle>& definitions) const {
  KORMHashList<IGES_AssemblyDefinitionHandle> listed;
  for (const IGES_AssemblyDefinitionHandle& definition : definitions) listed.add(definition);
  const int known = listed.count();
  collect_definitions_below(listed);
  definitions.insert(definitions.end(), listed.begin() + known, listed.end());
}

// Each definition is added before its own children are visited, so a shared one is walked once and
// a cycle ends.
void IGES_AssemblyDefinition::collect_definitions_below(KORMHashList<IGES_AssemblyDefinitionHandle>& found) const {
  for (const IGES_InstanceTagHandle& sub_reference : sub_references_) {
    const IGES_AssemblyDefinitionHandle below = handle_cast<IGES_AssemblyTag>(sub_reference)->getDefinition();
    if (below && found.add(below)) below->collect_definitions_below(found);
  }
}

// Part placements are multiplied here because a part tag's own apply does nothing. The definitions
// below stay as they are, since only their occurrences move.
void IGES_AssemblyDefinition::apply(const KORMMorph3D& morph) {
  if (morph.isIdentity()) return;
  for (const IGES_InstanceTagHandle& placement : placements_)
    placement->placement_ = placement->placement_.multiply(morph);
  for (const IGES_InstanceTagHandle& sub_reference : sub_references_)
    handle_cast<IGES_AssemblyTag>(sub_reference)->apply(morph);
}

void IGES_AssemblyDefinition::unHook() {
  subfigure_.reset();
  for (const IGES_InstanceTagHandle& placement : placements_) placement->unHook();
  for (const IGES_InstanceTagHandle& sub_reference : sub_references_) sub_reference->unHook();
  // Last, and over a copy of the list: the instances may be all that holds this definition.
  for (const IGES_InstanceTagHandle& instance : GetInstances()) instance->unHook();
}

void IGES_AssemblyDefinition::release() {
  KORMDynamicArray<IGES_AssemblyDefinitionHandle> below;
  // The list is complete before the first unHook, which cuts the links that the walk follows. Its
  // handles also keep the definitions alive until the loop has passed them.
  fetchReferredCmpnts(below);
  for (const IGES_AssemblyDefinitionHandle& definition : below) definition->unHook();
  unHook();
}
