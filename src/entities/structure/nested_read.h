#pragma once

#include "entities/handles.h"
#include "file/iges_scan.h"
#include "korm/base/array.h"

namespace kriges {

// What has been expanded so far by the whole read that `scan` is a part of: a file and all that it refers to.
Expansions& expansions_of_whole_read(iges_scan& scan);

// The roots of a file that the one in `scan` refers to. None when it is no regular file, is being read already, or
// lies past the limits on nested reads.
KORMDynamicArray<iges_entityHandle> read_nested(const KORMFilePath& path, iges_scan& scan);

}  // namespace kriges
