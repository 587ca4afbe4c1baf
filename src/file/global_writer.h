#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "core/export.h"

namespace kriges {

// How the writer names itself in a file.
inline constexpr const char* sending_system_name = "KRIges";
inline constexpr std::string_view product_banner = "KRIges 1.0 ";
inline constexpr const char* default_start_text = "Written by the KRIges translator";

}  // namespace kriges

// Writes the Global section from the global header record, which it first completes. Answers 0.
KRIGES_API int iw_write_global_section(std::FILE* stream, const char* file_name);
// Names the unit in the global header record; "MM" for a flag that has no name of its own.
KRIGES_API void iw_set_unit_name(int unit_flag);
// The local time, in the form that the date mode and the flavour ask for.
KRIGES_API void iw_date_string(std::string& text);
