#pragma once

// The topology tags by name, for headers that need no more.
//
// Handles own downwards: lump, shell, face, loop, coedge, edge, vertex. Every other connection is a kriges::Link, so
// dropping a tag frees what only it held, and takes it out of the rings and lists of whatever lives on.
//
// The getters of the exported interface answer handles and copies of lists. The snake_case accessors beside them
// answer plain pointers and references, for walking.

#include "korm/base/handle.h"

class IGES_VertexTag;
class IGES_EdgeTag;
class IGES_CoedgeTag;
class IGES_LoopTag;
class IGES_FaceTag;
class IGES_ShellTag;
class IGES_LumpTag;

using IGES_VertexTagHandle = Handle<IGES_VertexTag>;
using IGES_EdgeTagHandle = Handle<IGES_EdgeTag>;
using IGES_CoedgeTagHandle = Handle<IGES_CoedgeTag>;
using IGES_LoopTagHandle = Handle<IGES_LoopTag>;
using IGES_FaceTagHandle = Handle<IGES_FaceTag>;
using IGES_ShellTagHandle = Handle<IGES_ShellTag>;
using IGES_LumpTagHandle = Handle<IGES_LumpTag>;
