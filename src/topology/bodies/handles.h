#pragma once

// The handles that bodies, groups and assemblies pass around, for headers that need no more than the names.

#include "korm/base/handle.h"

class iges_entity;
using iges_entityHandle = Handle<iges_entity>;

class IGES_LumpTag;
class IGES_ShellTag;
class IGES_FaceTag;
class IGES_EdgeTag;
class IGES_VertexTag;
using IGES_LumpTagHandle = Handle<IGES_LumpTag>;
using IGES_ShellTagHandle = Handle<IGES_ShellTag>;
using IGES_FaceTagHandle = Handle<IGES_FaceTag>;
using IGES_EdgeTagHandle = Handle<IGES_EdgeTag>;
using IGES_VertexTagHandle = Handle<IGES_VertexTag>;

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
