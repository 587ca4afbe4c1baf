#pragma once

#include <algorithm>
#include <array>

#include "korm/exchange/attribute_exporter.h"

namespace kriges {

// The framework's line type for each line font pattern of a Directory Entry.
inline constexpr std::array<int, 6> line_types = {KORMLineTypeNone,    KORMLineTypeSolid,  KORMLineTypeDashed,
                                                  KORMLineTypePhantom, KORMLineTypeCenter, KORMLineTypeDotted};

// A line type that IGES does not have is drawn solid.
constexpr int line_font_of(int line_type) {
  constexpr int solid_font = 1;
  const auto found = std::find(line_types.begin(), line_types.end(), line_type);
  return found == line_types.end() ? solid_font : static_cast<int>(found - line_types.begin());
}

}  // namespace kriges
