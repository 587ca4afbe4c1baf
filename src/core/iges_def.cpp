/*
 * Gives the process-wide translation state its starting values: idle, in millimetres, with sender
 * and receiver unknown and three default tolerances.
 */
#include "core/iges_def.h"

IGES_Def::Status IGES_Def::current_status = Idle;
IGES_Def::IGES_UNIT IGES_Def::unit_id = Millimetre;
IGES_Def::Sender IGES_Def::sending_system_id = UnknownSender;
double IGES_Def::sending_system_version = 0.0;
IGES_Def::Receiver IGES_Def::receiving_sysytem_id = UnknownReceiver;

double IGES_Def::tolerance = 0.01;
double IGES_Def::geomtolerance = 0.001;
double IGES_Def::surftolerance = 0.1;
