/*
 * Names the entity classes without defining them and gives most of them a handle alias, so that
 * headers such as those of the fetchers and the entity table can pass handles around without
 * including every class. A source file that constructs an entity or reaches into one includes that
 * class's own header.
 */
#pragma once

#include "korm/base/handle.h"

/* These three get no handle alias; the fetchers take the scanner and the parameter record by
   reference. */
class iges_scan;
class iges_pd_record;
class iges_entity_attribs;

class iges_ent_info;
class iges_base_entity;
/* The common result of all readers in the entity table, whatever class they construct. */
class iges_entity;
/* A handle to a curve does not tell its concrete class, so code tests entity_id() before it casts
   down to an arc, a spline or a composite. */
class iges_curve;
class iges_surface;
class iges_genpoint;
/* A counted point, made by a PointList only when someone asks to share it. Moving the point in the
   list then changes this object for every holder. */
class iges_genpoint2;
class iges_genpoint3;
class iges_point_116;
class iges_direction_123;
/* The fetchers give each caller its own matrix or colour, so a change to one does not reach
   another caller. */
class iges_xform_124;
class iges_color_314;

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

class iges_plane_108;
class iges_parsplsurf_114;
class iges_ruledsurf_118;
class iges_revsurf_120;
class iges_tabcyl_122;
class iges_bsplinesurf_128;
class iges_offsetsurf_140;
/* No reader in the entity table makes this one, unlike the other classes of this group. */
class iges_141_data;
class iges_boundary_141;
class iges_crvparsurf_142;
class iges_bddsurf_143;
class iges_trimsurf_144;
class iges_planesurf_190;
class iges_cylsurf_192;
class iges_conesurf_194;
class iges_sphsurf_196;
class iges_torsurf_198;

using iges_plane_108Handle = Handle<iges_plane_108>;
using iges_parsplsurf_114Handle = Handle<iges_parsplsurf_114>;
using iges_ruledsurf_118Handle = Handle<iges_ruledsurf_118>;
using iges_revsurf_120Handle = Handle<iges_revsurf_120>;
using iges_tabcyl_122Handle = Handle<iges_tabcyl_122>;
using iges_bsplinesurf_128Handle = Handle<iges_bsplinesurf_128>;
using iges_offsetsurf_140Handle = Handle<iges_offsetsurf_140>;
using iges_141_dataHandle = Handle<iges_141_data>;
using iges_boundary_141Handle = Handle<iges_boundary_141>;
using iges_crvparsurf_142Handle = Handle<iges_crvparsurf_142>;
using iges_bddsurf_143Handle = Handle<iges_bddsurf_143>;
using iges_trimsurf_144Handle = Handle<iges_trimsurf_144>;
using iges_planesurf_190Handle = Handle<iges_planesurf_190>;
using iges_cylsurf_192Handle = Handle<iges_cylsurf_192>;
using iges_conesurf_194Handle = Handle<iges_conesurf_194>;
using iges_sphsurf_196Handle = Handle<iges_sphsurf_196>;
using iges_torsurf_198Handle = Handle<iges_torsurf_198>;

/* The classes here with the number before the word, such as this one, have no reader in the entity
   table; the others do. */
class iges_186_void;
class iges_msbo_186;
class iges_vertlist_502;
class iges_504_edge;
class iges_edgelist_504;
class iges_508_crvs;
class iges_508_data;
class iges_loop_508;
class iges_face_510;
class iges_514_data;
class iges_shell_514;

using iges_186_voidHandle = Handle<iges_186_void>;
using iges_msbo_186Handle = Handle<iges_msbo_186>;
using iges_vertlist_502Handle = Handle<iges_vertlist_502>;
using iges_504_edgeHandle = Handle<iges_504_edge>;
using iges_edgelist_504Handle = Handle<iges_edgelist_504>;
using iges_508_crvsHandle = Handle<iges_508_crvs>;
using iges_508_dataHandle = Handle<iges_508_data>;
using iges_loop_508Handle = Handle<iges_loop_508>;
using iges_face_510Handle = Handle<iges_face_510>;
using iges_514_dataHandle = Handle<iges_514_data>;
using iges_shell_514Handle = Handle<iges_shell_514>;

class iges_subfigdef_308;
class iges_associate_402;
class iges_subfiginst_408;
class iges_rectangular_subfiginst_412;
class iges_circular_subfiginst_414;
/* Absent from the entity table: ir_get_external_ref makes it, for form 1 alone and only when the
   scanner follows external references. */
class iges_externalref_416;

using iges_subfigdef_308Handle = Handle<iges_subfigdef_308>;
using iges_associate_402Handle = Handle<iges_associate_402>;
using iges_subfiginst_408Handle = Handle<iges_subfiginst_408>;
using iges_rectangular_subfiginst_412Handle = Handle<iges_rectangular_subfiginst_412>;
using iges_circular_subfiginst_414Handle = Handle<iges_circular_subfiginst_414>;
using iges_externalref_416Handle = Handle<iges_externalref_416>;
