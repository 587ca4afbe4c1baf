/*
 * Fills the two maps with pairs of code and name.
 */
#include "core/map_util.h"

#include "core/iges_def.h"
#include "core/options.h"

void IGES_MapUtil::init_filter_maps() {
  Ig_Unit_Map.add({IGES_Def::UnitUnspecified, "UNSPECIFIED"});
  // The flags run from 1 to 11 without a gap; one without a name is left out.
  for (int flag = IGES_Def::Inch; flag <= IGES_Def::MicroInch; ++flag)
    if (const char* name = iges_unit_name_from_code(flag)) Ig_Unit_Map.add({flag, name});
  ON_OFF_Map.add({0, "#f"});
  ON_OFF_Map.add({1, "#t"});
}
