#pragma once

#include "entities/handles.h"
#include "file/iges_scan.h"
#include "korm/base/array.h"

namespace kriges {

// The roots of a file that the one in `scan` refers to. A file that the read has read already is not read again: it
// gives the same roots. None when it is no regular file, is being read already, or lies past the limits on nested
// reads.
KORMDynamicArray<iges_entityHandle> read_nested(const KORMFilePath& path, iges_scan& scan);

}  // namespace kriges
