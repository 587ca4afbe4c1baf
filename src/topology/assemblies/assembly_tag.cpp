/*
 * Ties an occurrence to the definition it places, and keeps its placement, colour and 408 entity.
 * Built from a 408, a tag looks up the 308 in a map shared by the tags, so that several instances
 * of one 308 place one definition; a missing entry is built on the spot, which makes further tags
 * for the instances inside. The tag then records itself with the definition and holds it by a
 * counted handle.
 */
#include "topology/assemblies/assembly_tag.h"

#include "core/diagnostics.h"
#include "entities/structure/iges_subfigdef_308.h"
#include "entities/structure/iges_subfiginst_408.h"
#include "geometry/transforms.h"
#include "topology/assemblies/assembly_definition.h"
#include "topology/assemblies/seams.h"

namespace {

KORMPoint3D position_of(const iges_subfiginst_408& instance) {
  return {instance.get_x(), instance.get_y(), instance.get_z()};
}

KORMMorph3D matrix_of(const iges_subfiginst_408Handle& instance) {
  KORMMorph3D matrix;
  getEntityMorph(instance, matrix);
  return matrix;
}

}  // namespace

IGES_AssemblyTag::IGES_AssemblyTag(const iges_subfiginst_408Handle& instance,
                                   const IGES_AssemblyDefinitionHandle& parent)
    : IGES_InstanceTag({}, parent.get()), instance_(instance) {
  if (!instance) return;
  // When this finds no definition, the tag still gets its placement and name, and the creator must
  // test GetDefinition.
  get_new_IGES_AssemblyDefinition(instance->get_subfigdef());

  // IGES scales first, then applies the matrix, and adds X, Y and Z last: the matrix does not turn them.
  const KORMMorph3D matrix = matrix_of(instance);
  // A matrix translation of (10, 0, 0) with X, Y, Z of (1, 2, 3) gives (11, 2, 3), whatever the
  // rotation.
  placement_ = KORMMorph3D(matrix.affine(), matrix.translation() + position_of(*instance),
                           matrix.scaleFactor() * instance->get_scale());
  SetName(instance->name());
}

IGES_AssemblyTag::IGES_AssemblyTag(const IGES_AssemblyDefinitionHandle& definition,
                                   const iges_subfiginst_408Handle& instance,
                                   const IGES_AssemblyDefinitionHandle& parent)
    : IGES_InstanceTag({}, parent.get()), instance_(instance) {
  if (instance) placement_ = matrix_of(instance).multiply({{}, position_of(*instance), instance->get_scale()});
  if (definition) place(*definition);
}

IGES_AssemblyDefinitionHandle IGES_AssemblyTag::get_new_IGES_AssemblyDefinition(
    const iges_subfigdef_308Handle& subfigure) {
  if (!subfigure || subfigure->count() < 1) return {};

  kriges::DefinitionMap& definitions = kriges::shared_definitions();
  if (!definitions.contains(subfigure)) {
    // The empty entry stands while the definition is built, so a 308 that leads back to itself finds nothing there.
    // It stays for a 308 that yields nothing, which is then not tried again.
    definitions[subfigure] = {};
    kriges::try_item(
        [&] {
          // Applied before the constructor below reads the members. That constructor gets a null
          // instance, as this tag may still be under construction; place records the tag
          // afterwards.
          subfigure->apply();
          const auto made = make_handle<IGES_AssemblyDefinition>(subfigure, IGES_InstanceTagHandle());
          if (made->GetNumberOfComponents() > 0) definitions[subfigure] = made;
        },
        [&] { kriges::log_line("Entity failed to get converted. DE: ", subfigure->DE_line()); });
  }

  // Looked up afresh, since building may have added entries for nested 308s. An entry left empty
  // gives a null handle, and the tag then places nothing.
  IGES_AssemblyDefinitionHandle definition = definitions[subfigure];
  if (definition) place(*definition);
  return definition;
}

void IGES_AssemblyTag::place(IGES_AssemblyDefinition& definition) {
  definition.record_instance(*this);
  definition_ = &definition;
  ownership_ = &definition;
}

KORMIgesAssemblyComponentDefinition* IGES_AssemblyTag::GetDefinition() const { return definition_.get(); }

IGES_AssemblyDefinitionHandle IGES_AssemblyTag::getDefinition() const { return definition_.get(); }

// A parent alone is not enough: a tag can be built with one before that parent lists it.
bool IGES_AssemblyTag::is_listed_by_parent() const { return parent_ && parent_->components_.contains(this); }

// The interface takes the handle by value.
bool IGES_AssemblyTag::setParent(IGES_AssemblyDefinitionHandle parent) {  // NOLINT(performance-unnecessary-value-param)
  // A listed tag must first leave the parent's lists. A null parent is accepted and makes the tag
  // a root.
  if (is_listed_by_parent()) return false;
  parent_ = parent.get();
  return true;
}

void IGES_AssemblyTag::apply(const KORMMorph3D& morph) {
  placement_ = placement_.multiply(morph);
  if (instance_) instance_->applyUnit(*makeTransformFromMorph(morph));
}

void IGES_AssemblyTag::applyUnit(const KORMMorph3D& morph) {
  // An offset of (10, 0, 0) with a factor of 25.4 becomes (254, 0, 0); the matrix and the scale
  // stay.
  placement_ = {placement_.affine(), placement_.translation() * morph.scaleFactor(), placement_.scaleFactor()};
  if (instance_) instance_->applyUnit(*makeTransformFromMorph(morph));
}

void IGES_AssemblyTag::transmitColortoDefnition() {
  if (!instance_ || !definition_ || instance_->color() == IGES_NO_COLOR) return;
  const iges_subfigdef_308Handle subfigure = definition_->getSubFigDef();
  if (!subfigure) return;

  // A custom colour is an entity of its own, so that entity is handed on instead of the number.
  // The 308 is shared, so other instances of the definition are affected too.
  if (instance_->color() == IGES_CUSTOM_COLOR)
    subfigure->setColorEnt(instance_->get_colorEnt());
  else
    subfigure->set_color(instance_->color());
  subfigure->propogateColor();
}

void IGES_AssemblyTag::unHook() {
  IGES_InstanceTag::unHook();
  instance_.reset();
  definition_.reset();
  // Goes last, as it may be the final handle to the definition.
  ownership_.reset();
}
