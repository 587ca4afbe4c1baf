#pragma once

// Ownership runs downwards: a definition holds its components, and a component holds the definition it places.
// The links back up (a component's parent, a definition's instances) are kriges::Links, so
// counting alone frees an assembly.

#include "topology/bodies/handles.h"

class IGES_AssemblyDefinition;
class IGES_AssemblyTag;
class IGES_InstanceTag;
class IGES_PartDefinition;
class IGES_PartTag;
using IGES_AssemblyDefinitionHandle = Handle<IGES_AssemblyDefinition>;
using IGES_AssemblyTagHandle = Handle<IGES_AssemblyTag>;
using IGES_InstanceTagHandle = Handle<IGES_InstanceTag>;
using IGES_PartDefinitionHandle = Handle<IGES_PartDefinition>;
using IGES_PartTagHandle = Handle<IGES_PartTag>;
