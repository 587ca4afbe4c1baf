/*
 * Holds the one process-wide copy of the pointers through which a host listens to a read. All
 * start as null, and a pointer that a host sets stays for later reads until it is replaced or
 * reset. Nothing here locks them.
 */
#include "core/callbacks.h"

bool (*KORMIGESFuncCallBacks::unitCallBack)(double) = nullptr;
bool (*KORMIGESFuncCallBacks::igesLeaderCallBack)(KORMIGES_LeaderEnt&) = nullptr;
bool (*KORMIGESFuncCallBacks::igesGeneralNoteEnt)(KORMIGES_GeneralNoteEnt&) = nullptr;
bool (*KORMIGESFuncCallBacks::igesAngularDimensionEnt)(KORMIGES_AngularDimensionEnt&) = nullptr;
bool (*KORMIGESFuncCallBacks::igesDiameterDimensionEnt)(KORMIGES_DiameterDimensionEnt&) = nullptr;
bool (*KORMIGESFuncCallBacks::igesLinearDimensionEnt)(KORMIGES_LinearDimensionEnt&) = nullptr;
bool (*KORMIGESFuncCallBacks::igesOrdinateDimensionEnt)(KORMIGES_OrdinateDimensionEnt&) = nullptr;
bool (*KORMIGESFuncCallBacks::igesRadiusDimensionEnt)(KORMIGES_RadiusDimensionEnt&) = nullptr;
bool (*KORMIGESFuncCallBacks::igesCurveDimensionEnt)(KORMIGES_CurveDimensionEnt&) = nullptr;
bool (*KORMIGESFuncCallBacks::igesPointDimensionEnt)(KORMIGES_PointDimensionEnt&) = nullptr;

// Not a member of the class, so a host that wants it gone has to null it itself.
void (*KORMIgesAnnotationCB_fct)(const KORMIGES_EntInfo*) = nullptr;

// A callback added to the class needs its own line here, or it would survive a reset.
void KORMIGESFuncCallBacks::reset() {
  unitCallBack = nullptr;
  igesLeaderCallBack = nullptr;
  igesGeneralNoteEnt = nullptr;
  igesAngularDimensionEnt = nullptr;
  igesDiameterDimensionEnt = nullptr;
  igesLinearDimensionEnt = nullptr;
  igesOrdinateDimensionEnt = nullptr;
  igesRadiusDimensionEnt = nullptr;
  igesCurveDimensionEnt = nullptr;
  igesPointDimensionEnt = nullptr;
}
