#pragma once

// Ownership runs downwards: a definition holds its components, and a component holds the definition it places.
// The links back up (a component's parent, a definition's instances) are weak, so counting alone frees an assembly.

#include "korm/base/handle.h"
#include "topology/bodies/handles.h"

class iges_subfigdef_308;
class iges_subfiginst_408;
using iges_subfigdef_308Handle = Handle<iges_subfigdef_308>;
using iges_subfiginst_408Handle = Handle<iges_subfiginst_408>;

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
