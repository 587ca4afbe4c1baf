#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/export.h"
#include "file/iges_scan_info.h"

// Every unsupported type that one of these three lists adds one to `ir_unsupported_entcount`.
KRIGES_API void print_scan_list(const iges_scan_infoHandle& list);
KRIGES_API void print_entity_table(const iges_scan_infoHandle& list, std::FILE* stream);

namespace kriges {

// The census as lines of text: a heading, whose first columns are named by `lead`, and a row for each type.
std::vector<std::string> census_table(const iges_scan_infoHandle& list, std::string_view lead);

}  // namespace kriges

KRIGES_API void print_read_options();
