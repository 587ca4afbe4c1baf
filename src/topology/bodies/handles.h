#pragma once

// The handles that bodies, groups and assemblies pass around, for headers that need no more than the names.

#include "entities/handles.h"
#include "topology/handles.h"

class IGES_BodyTag;
class Iges_SolidBody;
class Iges_SheetBody;
class Iges_WireBody;
class KORMIGESGroup;
using IGES_BodyTagHandle = Handle<IGES_BodyTag>;
using Iges_SolidBodyHandle = Handle<Iges_SolidBody>;
using Iges_SheetBodyHandle = Handle<Iges_SheetBody>;
using Iges_WireBodyHandle = Handle<Iges_WireBody>;
using KORMIGESGroupHandle = Handle<KORMIGESGroup>;
