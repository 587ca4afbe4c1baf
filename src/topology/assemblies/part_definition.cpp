/*
 * Stores the bodies of a part by handle, in the order given; the single-body constructor and
 * AddPartDefinition append without a test for null or duplicates.
 */
#include "topology/assemblies/part_definition.h"

#include <utility>

IGES_PartDefinition::IGES_PartDefinition(KORMDynamicArray<IGES_BodyTagHandle> bodies) : bodies_(std::move(bodies)) {}

IGES_PartDefinition::IGES_PartDefinition(const IGES_BodyTagHandle& body) { bodies_.add(body); }

void IGES_PartDefinition::AddPartDefinition(const IGES_BodyTagHandle& body) { bodies_.add(body); }

void IGES_PartDefinition::SetPartDefinitions(const KORMDynamicArray<IGES_BodyTagHandle>& bodies) { bodies_ = bodies; }

IGES_BodyTagHandle IGES_PartDefinition::GetPartDefinitionAt(int index) const { return bodies_.valueAt(index); }
