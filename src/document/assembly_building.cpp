// Subfigure definitions 308 and instances 408 for an assembly that is to be written.

#include <algorithm>
#include <span>

#include "document/document_tag.h"
#include "entities/curves/iges_line_110.h"
#include "entities/structure/iges_subfigdef_308.h"
#include "entities/structure/iges_subfiginst_408.h"
#include "geometry/transforms.h"
#include "korm/exchange/assembly.h"
#include "topology/assemblies/assembly_definition.h"
#include "topology/bodies/body_tag.h"

namespace {

iges_subfigdef_308Handle make_subfigure(int depth) {
  auto subfigure = make_handle<iges_subfigdef_308>();
  subfigure->setDepth(depth);
  subfigure->setValidity(true);
  return subfigure;
}

// The one 308 of the part that these bodies make up. It is named when it is made.
iges_subfigdef_308Handle subfigure_of_part(std::span<const IGES_BodyTagHandle> bodies, const KORMString& name) {
  if (const iges_subfigdef_308Handle* known = IGES_DocumentTag::instMap.find(bodies.front())) return *known;

  const iges_subfigdef_308Handle part = make_subfigure(0);
  if (!name.empty()) part->setName(name);
  for (const IGES_BodyTagHandle& body : bodies)
    for (const iges_entityHandle& entity : body->getEnt()) part->addEntity(entity);
  return IGES_DocumentTag::instMap[bodies.front()] = part;
}

// A reader takes no element of a matrix beyond the largest coordinate, as it takes no line that ends there; it takes
// the X, Y and Z of an instance as they stand, and adds them after the matrix, which does not turn them.
bool may_be_in_a_matrix(const KORMPoint3D& translation) { return kriges::may_end_a_line(translation); }

// The scale of the placement goes into the 408, which holds the scale of an instance of its own, and so does a
// translation that reaches too far for the matrix.
void place_in(iges_subfigdef_308& parent, const iges_subfigdef_308Handle& child, const KORMMorph3D& placement,
              const KORMString& label = {}) {
  const bool is_near = may_be_in_a_matrix(placement.translation());
  const KORMPoint3D position = is_near ? KORMPoint3D() : placement.translation();
  const auto instance =
      make_handle<iges_subfiginst_408>(child, position.x, position.y, position.z, placement.scaleFactor());
  const KORMMorph3D motion(placement.affine(), is_near ? placement.translation() : KORMPoint3D());
  if (!motion.isIdentity()) instance->setTransform(makeTransformFromMorph(motion));
  instance->set_label(KORMStringAsciiCharUtil(label).c_str());
  parent.addEntity(instance);
  // IGES wants a definition to be deeper than any that it places.
  parent.setDepth(std::max(parent.depth(), child->depth() + 1));
}

}  // namespace

KORIResult IGES_DocumentTag::AddAssemblyComponent(IGES_DocumentTag* component,
                                                  const KORMAssemblyComponentTransform& placement,
                                                  const KORMRGBColor* /*colour*/, const KORMString& instance_name,
                                                  const KORMString& definition_name, double unit_scale) {
  if (assemblies.empty())
    assemblies.add(make_handle<IGES_AssemblyDefinition>(make_subfigure(1), IGES_InstanceTagHandle()));
  const iges_subfigdef_308Handle root = assemblies.front()->getSubFigDef();
  if (!root || !component) return KORIResult::Failure;

  const KORMMorph3D given = placement.GetMorph();
  const KORMMorph3D converted(given.affine(), given.translation() * unit_scale, given.scaleFactor());
  if (!component->solids.empty())
    place_in(*root, subfigure_of_part(component->solids, definition_name), converted, instance_name);

  for (const IGES_AssemblyDefinitionHandle& definition : component->GetAssemblies()) {
    const iges_subfigdef_308Handle sub_assembly = definition->getSubFigDef();
    if (!sub_assembly) continue;
    if (!definition_name.empty()) sub_assembly->setName(definition_name);
    place_in(*root, sub_assembly, converted, instance_name);
  }
  return KORIResult::Ok;
}

IGES_AssemblyDefinitionHandle IGES_DocumentTag::createAssembly(
    const KORMMorph3D& placement, const KORMDynamicArray<KORMMorph3D>& part_placements,
    const KORMDynamicArray<Bodies>& part_bodies, const KORMDynamicArray<KORMMorph3D>& sub_assembly_placements,
    const Assemblies& sub_assemblies) {
  const iges_subfigdef_308Handle top = make_subfigure(1);
  // A 308 has no X, Y and Z of its own: a placement that reaches too far for its matrix is carried on by each
  // instance in it, which then takes the translation in its own.
  const bool is_near = may_be_in_a_matrix(placement.translation());
  if (is_near && !placement.isIdentity()) top->setTransform(makeTransformFromMorph(placement));
  const auto within_top = [&](const KORMMorph3D& member) { return is_near ? member : member.multiply(placement); };

  for (int i = 0; i < part_bodies.count(); ++i)
    for (const IGES_BodyTagHandle& body : part_bodies[i])
      if (body) place_in(*top, subfigure_of_part({&body, 1}, {}), within_top(part_placements.valueAt(i)));
  for (int i = 0; i < sub_assemblies.count(); ++i)
    if (sub_assemblies[i] && sub_assemblies[i]->getSubFigDef())
      place_in(*top, sub_assemblies[i]->getSubFigDef(), within_top(sub_assembly_placements.valueAt(i)));
  return make_handle<IGES_AssemblyDefinition>(top, IGES_InstanceTagHandle());
}

void IGES_DocumentTag::cleanAssemblyMaps() {
  // Every definition below one of these is in the map too.
  for (const auto& [subfigure, definition] : assemMap)
    if (definition) definition->unHook();
  assemMap.clear();
  aMap.clear();
  instMap.clear();
}
