// What is done to a document's assembly definitions after a read and before a save.

#include "core/iges_def.h"
#include "core/option_doc.h"
#include "entities/structure/iges_subfigdef_308.h"
#include "entities/structure/iges_subfiginst_408.h"
#include "topology/assemblies/assembly_definition.h"
#include "topology/assemblies/assembly_tag.h"
#include "topology/assemblies/part_definition.h"
#include "topology/assemblies/part_tag.h"
#include "topology/assemblies/seams.h"
#include "topology/bodies/body_tag.h"

namespace {

// Our own writers wrap the top assembly in one instance. Taking that off again keeps round trips from nesting deeper.
bool single_root_instance_is_a_wrapper() {
  const IGES_Def::Sender sender = IGES_Def::sending_system_id;
  // Both the option and the sender must agree. A single top instance from any other sender counts
  // as real structure and stays.
  return kriges::setting(IGES_OptionDoc::getReadAssemblyOptimise) &&
         (sender == IGES_Def::OwnQomsWriter || sender == IGES_Def::OwnWriter);
}

}  // namespace

KORMDynamicArray<IGES_AssemblyDefinitionHandle> IGES_AssemblyDefinition::prepareRootAssembliesAfterIgesRead() {
  // A root found under several keys is prepared once.
  KORMHashList<IGES_AssemblyDefinitionHandle> roots;
  for (const auto& [subfigure, root] : kriges::root_definitions()) roots.add(root);

  KORMDynamicArray<IGES_AssemblyDefinitionHandle> prepared;
  for (const IGES_AssemblyDefinitionHandle& root : roots) {
    const bool unwrap = root->sub_references_.count() == 1 && single_root_instance_is_a_wrapper();
    prepared.add(unwrap ? root->give_way_to_only_sub_reference() : root);
    // Runs on the definition that is returned, so after unwrapping it works below the successor
    // and not below the old root.
    prepared.back()->removePartAssembliesForRead();
  }
  return prepared;
}

IGES_AssemblyDefinitionHandle IGES_AssemblyDefinition::give_way_to_only_sub_reference() {
  const auto tag = handle_cast<IGES_AssemblyTag>(sub_references_.front());
  // This handle keeps the successor alive while the root lets go of the tag. Without a definition
  // to move up, the root is returned unchanged.
  IGES_AssemblyDefinitionHandle successor = tag->getDefinition();
  if (!successor) return this;

  // The instance's placement passes into the successor's components: with an instance offset of
  // (100, 0, 0), a component at (5, 0, 0) moves to (105, 0, 0).
  successor->apply(tag->getMorph());
  KORMHashList<const IGES_InstanceTag*> only;
  only.add(tag);
  // Must precede setParent, which refuses while the root still lists the tag. The local handle
  // keeps the tag alive once it is off the list.
  remove_sub_references(only);
  tag->setParent(nullptr);
  // The successor now owns the tag, and the tag gives up its counted handle in return.
  successor->keep_instance(tag);
  return successor;
}

void IGES_AssemblyDefinition::removePartAssembliesForRead() {
  KORMDynamicArray<IGES_AssemblyDefinitionHandle> part_only;
  fetchReferredCmpnts(part_only);
  // The choice is made once, before anything moves. If A holds B, and B holds C with only parts,
  // C's parts move into B, but B stays a sub-reference of A although it now holds only parts
  // itself.
  part_only.removeIf([](const IGES_AssemblyDefinitionHandle& below) { return !below->sub_references_.empty(); });

  // The occurrences leave their parents together at the end, in one pass over each parent's lists. Each parent is
  // held by its own instances, which stay.
  KORMHashList<const IGES_InstanceTag*> occurrences;
  KORMHashList<IGES_AssemblyDefinition*> parents;
  // Occurrences come from the recorded instances, so one whose parent lies outside this tree is
  // dissolved as well.
  for (const IGES_AssemblyDefinitionHandle& definition : part_only)
    for (const IGES_InstanceTag* occurrence : definition->instances_)
      if (IGES_AssemblyDefinition* parent = occurrence ? occurrence->parent_.get() : nullptr) {
        parent->take_parts_of(*definition, *occurrence);
        occurrences.add(occurrence);
        parents.add(parent);
      }
  for (IGES_AssemblyDefinition* parent : parents) parent->remove_sub_references(occurrences);
  // By now the parents' new placements hold the parts, so the old placements can drop them. The
  // handles in part_only have kept these definitions alive after their occurrences left.
  for (const IGES_AssemblyDefinitionHandle& definition : part_only) definition->unHook();
}

void IGES_AssemblyDefinition::take_parts_of(const IGES_AssemblyDefinition& part_only,
                                            const IGES_InstanceTag& occurrence) {
  for (const IGES_InstanceTagHandle& placement : part_only.placements_) {
    const IGES_PartDefinitionHandle part = dynamic_cast<IGES_PartDefinition*>(placement->GetDefinition());
    if (!part) continue;
    // The new placement takes the occurrence's morph and name but shares the part, so two
    // occurrences give two placements of one part.
    addPartPlacement(make_handle<IGES_PartTag>(occurrence.getMorph(), occurrence.name_, part, this));
    if (!subfigure_) continue;
    // The 408 that led to these entities leaves the 308 later, so they become direct members of
    // it. A root without a 308 has no member list to fill.
    for (const IGES_BodyTagHandle& body : part->bodies())
      for (const iges_entityHandle& entity : body->elements()) subfigure_->addEntity(entity);
  }
}

// Their 408s leave this definition's 308 with them.
void IGES_AssemblyDefinition::remove_sub_references(const KORMHashList<const IGES_InstanceTag*>& unwanted) {
  if (subfigure_) {
    // The 408s are gathered while the unwanted tags are still listed, because removing a tag may
    // free it. The cast holds because addSubReferences admits only assembly tags.
    KORMHashList<const iges_entity*> entities;
    for (const IGES_InstanceTagHandle& tag : sub_references_)
      if (unwanted.contains(tag.get())) entities.add(static_cast<const IGES_AssemblyTag&>(*tag).instance_.get());
    subfigure_->remove_members_if([&](const iges_entityHandle& member) { return entities.contains(member.get()); });
  }

  sub_references_.removeIf([&](const IGES_InstanceTagHandle& tag) { return unwanted.contains(tag.get()); });
  // Rebuilt from both lists so that no pointer to a removed tag remains. A new tag at the same
  // address would otherwise be refused as a duplicate.
  components_.clear();
  for (const IGES_InstanceTagHandle& placement : placements_) components_.add(placement.get());
  for (const IGES_InstanceTagHandle& sub_reference : sub_references_) components_.add(sub_reference.get());
}

// The new instance is owned by the root and recorded with it, so a second call finds it and adds
// no other.
void IGES_AssemblyDefinition::prepareRootAssembliesForIgesWrite(
    const KORMDynamicArray<IGES_AssemblyDefinitionHandle>& roots) {
  for (const IGES_AssemblyDefinitionHandle& root : roots)
    if (root->GetInstances().empty()) root->addInstance();
}
