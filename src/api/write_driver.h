#pragma once

#include <cstdio>

#include "core/export.h"
#include "entities/handles.h"
#include "korm/base/array.h"

// Writes a whole file, whose Global section calls it `file_name`. Answers 1, 2 for an empty array, or 0 on failure;
// `written` counts the entities of the array that are in the file.
KRIGES_API int iw_write_file(std::FILE* output, const char* file_name,
                             const KORMDynamicArray<iges_entityHandle>& entities, int& written);
// The same, but an empty array is a failure, and the last scanned Start text stands in for a missing one.
KRIGES_API int iw_dump_file(std::FILE* output, const char* file_name,
                            const KORMDynamicArray<iges_entityHandle>& entities, int& written);

// Any other entity is written only when one that is written refers to it.
KRIGES_API bool iw_is_top_level_entity(const iges_entityHandle& entity);
