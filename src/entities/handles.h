#pragma once

#include "korm/base/handle.h"

class iges_scan;
class iges_pd_record;
class iges_entity_attribs;

class iges_ent_info;
class iges_base_entity;
class iges_entity;
class iges_curve;
class iges_surface;
class iges_genpoint;
class iges_genpoint2;
class iges_genpoint3;
class iges_point_116;
class iges_direction_123;
class iges_xform_124;
class iges_color_314;
class iges_associate_402;

using iges_ent_infoHandle = Handle<iges_ent_info>;
using iges_base_entityHandle = Handle<iges_base_entity>;
using iges_entityHandle = Handle<iges_entity>;
using iges_curveHandle = Handle<iges_curve>;
using iges_surfaceHandle = Handle<iges_surface>;
using iges_genpointHandle = Handle<iges_genpoint>;
using iges_genpoint2Handle = Handle<iges_genpoint2>;
using iges_genpoint3Handle = Handle<iges_genpoint3>;
using iges_point_116Handle = Handle<iges_point_116>;
using iges_direction_123Handle = Handle<iges_direction_123>;
using iges_xform_124Handle = Handle<iges_xform_124>;
using iges_color_314Handle = Handle<iges_color_314>;
using iges_associate_402Handle = Handle<iges_associate_402>;
