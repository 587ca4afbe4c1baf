#pragma once

#include "core/export.h"

// The process-wide state of the translation: its direction, and what the reader knows of the file's origin.
class KRIGES_API IGES_Def {
 public:
  enum Status : int { Reading = 0, Writing = 1, Idle = 2 };

  // The unit flags of the Global section.
  enum IGES_UNIT : int {
    UnitUnspecified = 0,
    Inch = 1,
    Millimetre = 2,
    UnitByName = 3,  // the next Global parameter names it
    Foot = 4,
    Mile = 5,
    Metre = 6,
    Kilometre = 7,
    Mil = 8,
    Micrometre = 9,
    Centimetre = 10,
    MicroInch = 11,
  };

  // The senders that are told apart by the system and preprocessor texts of the Global section.
  enum Sender : int {
    UnknownSender = 0,
    Vorda = 1,
    ProEngineer = 2,
    Quenholt = 3,
    Morlith = 4,
    QomsWriter = 5,
    OwnQomsWriter = 6,  // this library, as the processor "QOMS/IGES"
    OwnWriter = 7,      // this library, as another processor
    Autodesk = 8,
    Ideas = 9,
    UgIges = 10,
  };

  enum Receiver : int { UnknownReceiver = 0, QomsReceiver = 1, GenericReceiver = 2 };

  IGES_Def() = delete;

  static Status current_status;
  static IGES_UNIT unit_id;  // only a host changes it
  static Sender sending_system_id;
  static double sending_system_version;
  static Receiver receiving_sysytem_id;

  // In the unit of the file being read.
  static double tolerance;      // between curves that should meet
  static double geomtolerance;  // below which a curve is degenerate
  static double surftolerance;  // between a curve and the surface it should lie on
};
