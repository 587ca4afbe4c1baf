#pragma once

#include "entities/handles.h"
#include "korm/base/array.h"

class KORMFilePath;

namespace kriges {

// Appends the roots of the file that an external reference names, as api_iges_read does. Defined in api/.
int read_referenced_file(const KORMFilePath& path, KORMDynamicArray<iges_entityHandle>& roots);

}  // namespace kriges
