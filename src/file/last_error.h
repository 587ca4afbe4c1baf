#pragma once

#include <string>

#include "core/export.h"

namespace kriges {

// Why the last scan, read or write failed, and where, in one line that does not name the file. Empty after a success.
KRIGES_API const std::string& last_file_error();
void set_file_error(std::string reason);

}  // namespace kriges
