#pragma once

#include <string_view>

#include "core/export.h"
#include "korm/base/array.h"
#include "korm/base/text.h"

// A code and its name.
struct Iges_Couple {
  static constexpr std::string_view no_name = "NoVal";

  Iges_Couple() = default;
  Iges_Couple(int code, Gk_String name) : code(code), name(std::move(name)) {}

  // Not symmetric: the right side is what is looked for, by its name or, when it has none, by its code.
  bool operator==(const Iges_Couple& sought) const {
    return sought.name == no_name ? code == sought.code : name == sought.name;
  }

  int code = -999;
  Gk_String name{no_name};
};

// The names of the unit flags and of a switch's two values, for a host's dialogs.
class KRIGES_API IGES_MapUtil {
 public:
  // Appends to both maps, each time it runs.
  static void init_filter_maps();

  static KORMDynamicArray<Iges_Couple> Ig_Unit_Map;
  static KORMDynamicArray<Iges_Couple> ON_OFF_Map;
};
