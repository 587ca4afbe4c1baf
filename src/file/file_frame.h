#pragma once

#include <array>
#include <cstdio>

#include "file/iges_scan.h"

namespace kriges {

// How a file is cut into records and sections.
struct FileFrame {
  int eol_length = 0;
  std::array<int, 4> section_lines{};
  int total_lines = 0;  // Known only when every line had to be counted.
  int entity_count = 0;
};

// Checks that `stream` holds a fixed-format IGES file, and measures it.
ScanStatus measure_frame(std::FILE* stream, FileFrame& frame);

}  // namespace kriges
