#pragma once

#include <cstdio>

#include "korm/base/file.h"

namespace kriges {

// Each of these gives the reason when it fails.
korm::OwnedStream open_quietly(const KORMFilePath& path, const char* mode);
// Also prints that the file is not a valid one.
korm::OwnedStream open_named(const char* file_name, const char* mode);
bool is_given_quietly(const std::FILE* stream);
bool is_given(const std::FILE* stream);

}  // namespace kriges
