#pragma once

#include "core/export.h"

class KORMIGES_AngularDimensionEnt;
class KORMIGES_CurveDimensionEnt;
class KORMIGES_DiameterDimensionEnt;
class KORMIGES_EntInfo;
class KORMIGES_GeneralNoteEnt;
class KORMIGES_LeaderEnt;
class KORMIGES_LinearDimensionEnt;
class KORMIGES_OrdinateDimensionEnt;
class KORMIGES_PointDimensionEnt;
class KORMIGES_RadiusDimensionEnt;

// What a host sets to hear of a file's unit and annotations while it is read. A record lives only during the call.
class KRIGES_API KORMIGESFuncCallBacks {
 public:
  KORMIGESFuncCallBacks() = delete;

  // Sets the ten callbacks below to null; `KORMIgesAnnotationCB_fct` stays.
  static void reset();

  static bool (*unitCallBack)(double unit_in_metres);
  static bool (*igesLeaderCallBack)(KORMIGES_LeaderEnt&);
  static bool (*igesGeneralNoteEnt)(KORMIGES_GeneralNoteEnt&);
  static bool (*igesAngularDimensionEnt)(KORMIGES_AngularDimensionEnt&);
  static bool (*igesDiameterDimensionEnt)(KORMIGES_DiameterDimensionEnt&);
  static bool (*igesLinearDimensionEnt)(KORMIGES_LinearDimensionEnt&);
  static bool (*igesOrdinateDimensionEnt)(KORMIGES_OrdinateDimensionEnt&);
  static bool (*igesRadiusDimensionEnt)(KORMIGES_RadiusDimensionEnt&);
  static bool (*igesCurveDimensionEnt)(KORMIGES_CurveDimensionEnt&);
  static bool (*igesPointDimensionEnt)(KORMIGES_PointDimensionEnt&);
};

// Hears of every annotation, after the callback of its kind.
extern KRIGES_API void (*KORMIgesAnnotationCB_fct)(const KORMIGES_EntInfo*);
