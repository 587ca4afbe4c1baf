#pragma once

#include <vector>

#include "core/pooled.h"
#include "korm/base/array.h"
#include "korm/base/hash_map.h"
#include "korm/base/transform.h"
#include "topology/assemblies/handles.h"
#include "topology/bodies/component_definition.h"
#include "topology/link.h"

// A subfigure definition 308 as the framework sees it: its loose geometry as one placed part, and its member
// instances as sub-references. The root that collects a file's top-level instances has no 308.
class KRIGES_API IGES_AssemblyDefinition : public KORMIgesAssemblyComponentDefinition,
                                           public kriges::LinkTarget,
                                           public kriges::Pooled<IGES_AssemblyDefinition> {
 public:
  IGES_AssemblyDefinition() = default;
  // A 308 without members is only stored, and the instance is then not recorded.
  IGES_AssemblyDefinition(const iges_subfigdef_308Handle& subfigure, const IGES_InstanceTagHandle& instance);

  TypeEnm getType() const override { return Assembly; }
  iges_subfigdef_308Handle getSubFigDef() const { return subfigure_; }
  // The 308's own matrix, or the identity.
  KORMMorph3D getMorph() const;

  // Components: the part placements, then the sub-references.
  KORMDynamicArray<IGES_InstanceTagHandle> GetPlacements() const { return placements_; }
  KORMDynamicArray<IGES_InstanceTagHandle> GetSubReferences() const { return sub_references_; }
  int GetNumberOfComponents() const { return placements_.count() + sub_references_.count(); }
  IGES_InstanceTagHandle GetComponentAt(int index) const;
  bool find(const IGES_InstanceTagHandle& sub_reference) const;
  void addPartPlacement(const IGES_InstanceTagHandle& placement);
  void addSubReferences(const IGES_InstanceTagHandle& sub_reference);

  // Instances: the living tags that place this definition. Recording one does not keep it alive.
  KORMDynamicArray<IGES_InstanceTagHandle> GetInstances() const;
  // Their 408s.
  KORMDynamicArray<iges_entityHandle> getEnt();
  bool isRoot() const;
  void addInstance(const IGES_InstanceTagHandle& instance);
  // Makes, and keeps, an instance of its own at the origin.
  void addInstance();

  // Appends every definition below this one that the list lacks, depth first.
  void fetchReferredCmpnts(KORMDynamicArray<IGES_AssemblyDefinitionHandle>& definitions) const;
  void fetchReferredBodies(KORMDynamicArray<IGES_BodyTagHandle>&) const {}

  // Every component's placement is followed by the morph.
  void apply(const KORMMorph3D& morph);
  // Changes nothing: parts are converted when they are translated, and placements when they are added.
  void applyUnit(const KORMMorph3D&, bool /*nested*/) {}

  // Cuts this definition loose from its 308, its components and its instances.
  void unHook();
  // Unhooks it and every definition below it.
  void release();

  // The document's definitions after a read: the root, or the one assembly that a file of our own places in it.
  static KORMDynamicArray<IGES_AssemblyDefinitionHandle> prepareRootAssembliesAfterIgesRead();
  // Gives each definition that nothing places an instance, so that a save has a 408 to write.
  static void prepareRootAssembliesForIgesWrite(const KORMDynamicArray<IGES_AssemblyDefinitionHandle>& roots);
  // Below this definition, turns each occurrence of a definition that holds only parts into part placements.
  void removePartAssembliesForRead();
  void removePartAssembliesForIgesWrite() {}

 private:
  friend class IGES_AssemblyTag;
  class MemberSorter;

  // Takes no handle, which would delete a tag that is still being constructed.
  void record_instance(IGES_InstanceTag& instance);
  void keep_instance(const IGES_AssemblyTagHandle& instance);

  void collect_definitions_below(KORMHashList<IGES_AssemblyDefinitionHandle>& found) const;

  void take_parts_of(const IGES_AssemblyDefinition& part_only, const IGES_InstanceTag& occurrence);
  void remove_sub_references(const KORMHashList<const IGES_InstanceTag*>& unwanted);
  IGES_AssemblyDefinitionHandle give_way_to_only_sub_reference();

  iges_subfigdef_308Handle subfigure_;
  KORMDynamicArray<IGES_InstanceTagHandle> placements_;
  KORMDynamicArray<IGES_InstanceTagHandle> sub_references_;
  KORMHashList<const IGES_InstanceTag*> components_;  // both lists, for look-up
  std::vector<kriges::Link<IGES_InstanceTag>> instances_;
  KORMDynamicArray<IGES_InstanceTagHandle> own_instances_;
};
