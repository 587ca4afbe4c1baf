/*
 * Declares two ways to turn an IGES annotation entity into its KORMIGES record: one allocates the
 * record and hands it over, the other writes into a record the caller already has. Both take the
 * same handles, so the choice between them is one of ownership. Each entity type has its own
 * function, and the caller must hold a handle of the right type to pick one. The witness line
 * alone has no form that fills an existing record.
 */
#pragma once

#include "annotations/dimension_records.h"
#include "entities/annotations/iges_angulardim_202.h"
#include "entities/annotations/iges_curvedim_204.h"
#include "entities/annotations/iges_diameterdim_206.h"
#include "entities/annotations/iges_generalnote_212.h"
#include "entities/annotations/iges_leader_214.h"
#include "entities/annotations/iges_lineardim_216.h"
#include "entities/annotations/iges_oordinatedim_218.h"
#include "entities/annotations/iges_pointdim_220.h"
#include "entities/annotations/iges_radiusdim_222.h"

// A new record of an entity, valid or not, which the caller deletes; null for an empty handle. The scanner gives the
// text of a dimension's curves.
KRIGES_API KORMIGES_GeneralNoteEnt* ir_new_general_note_record(iges_generalnote_212Handle note);
// Null says only that the handle was empty. An entity that is not valid still gets a record, so a
// non-null result does not prove that the data is good.
KRIGES_API KORMIGES_LeaderEnt* ir_new_leader_record(iges_leader_214Handle leader);
KRIGES_API KORMIGES_AngularDimensionEnt* ir_new_angular_dimension_record(iges_angulardim_202Handle dimension);
// Curve and point dimensions are the two that need the scan as well as the handle. It is a
// non-const reference, so a live iges_scan must exist for the call.
KRIGES_API KORMIGES_CurveDimensionEnt* ir_new_curve_dimension_record(iges_scan& scan,
                                                                     iges_curvedim_204Handle dimension);
KRIGES_API KORMIGES_DiameterDimensionEnt* ir_new_diameter_dimension_record(iges_diameterdim_206Handle dimension);
KRIGES_API KORMIGES_LinearDimensionEnt* ir_new_linear_dimension_record(iges_lineardim_216Handle dimension);
KRIGES_API KORMIGES_OrdinateDimensionEnt* ir_new_ordinate_dimension_record(iges_oordinatedim_218Handle dimension);
KRIGES_API KORMIGES_PointDimensionEnt* ir_new_point_dimension_record(iges_scan& scan,
                                                                     iges_pointdim_220Handle dimension);
KRIGES_API KORMIGES_RadiusDimensionEnt* ir_new_radius_dimension_record(iges_radiusdim_222Handle dimension);
// Null also for a curve that is no witness line.
KRIGES_API KORMIGES_WitnessLineEnt* ir_new_witness_line_record(iges_curveHandle curve);

// The same into the caller's record, which an empty handle leaves alone.
KRIGES_API void ir_fill_general_note_record(iges_generalnote_212Handle note, KORMIGES_GeneralNoteEnt& record);
// Nothing is returned, so the caller cannot tell a filled record from an untouched one. Test the
// handle first, or give the record known values before the call.
KRIGES_API void ir_fill_leader_record(iges_leader_214Handle leader, KORMIGES_LeaderEnt& record);
KRIGES_API void ir_fill_angular_dimension_record(iges_angulardim_202Handle dimension,
                                                 KORMIGES_AngularDimensionEnt& record);
KRIGES_API void ir_fill_curve_dimension_record(iges_scan& scan, iges_curvedim_204Handle dimension,
                                               KORMIGES_CurveDimensionEnt& record);
KRIGES_API void ir_fill_diameter_dimension_record(iges_diameterdim_206Handle dimension,
                                                  KORMIGES_DiameterDimensionEnt& record);
KRIGES_API void ir_fill_linear_dimension_record(iges_lineardim_216Handle dimension,
                                                KORMIGES_LinearDimensionEnt& record);
KRIGES_API void ir_fill_ordinate_dimension_record(iges_oordinatedim_218Handle dimension,
                                                  KORMIGES_OrdinateDimensionEnt& record);
// When one record is reused for several dimensions, an empty handle leaves the previous
// dimension's values in it.
KRIGES_API void ir_fill_point_dimension_record(iges_scan& scan, iges_pointdim_220Handle dimension,
                                               KORMIGES_PointDimensionEnt& record);
KRIGES_API void ir_fill_radius_dimension_record(iges_radiusdim_222Handle dimension,
                                                KORMIGES_RadiusDimensionEnt& record);
