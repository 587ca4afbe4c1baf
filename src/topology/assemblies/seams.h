#pragma once

#include "korm/base/hash_map.h"
#include "topology/assemblies/handles.h"

namespace kriges {

using DefinitionMap = KORMHashMap<iges_subfigdef_308Handle, IGES_AssemblyDefinitionHandle>;

// Defined by the document, whose static members the two maps are.

// The one definition made for each instantiated 308: IGES_DocumentTag::assemMap.
DefinitionMap& shared_definitions();
// For each 308 that the file places at its top level, the root that collects the instance: IGES_DocumentTag::aMap.
DefinitionMap& root_definitions();

}  // namespace kriges
