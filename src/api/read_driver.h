#pragma once

#include "core/export.h"
#include "entities/handles.h"
#include "korm/base/array.h"

class KORMFilePath;
class KORMIgesHeaderInfo;
class iges_scan;
using iges_scanHandle = Handle<iges_scan>;

// Appends the root entities of a scanned file, and then frees the scanner's tables. Answers 1, or 0 when the host's
// callback stopped the read between two passes.
KRIGES_API int read_iges_entities(iges_scan& scan, KORMDynamicArray<iges_entityHandle>& roots);

// Whether a mask has the read skip the entry at `index`, whose pointer is 2 * index + 1.
KRIGES_API bool is_masked_entity(const iges_scan& scan, int index);
KRIGES_API bool is_masked_de(int index);
KRIGES_API bool is_masked_entity_or_de(const iges_scan& scan, int index);

// Whether the switches for blanked entities and for groups let an entity be a root.
KRIGES_API bool is_readable_root(const iges_base_entity* entity);

namespace kriges {

// Reads the header of a file and takes its census, as api_iges_read_header_doc_type does, and keeps the census in
// `census` so that the read of the same file which follows need not take it again.
KRIGES_API int read_header_keeping_census(const KORMFilePath& path, KORMIgesHeaderInfo* header,
                                          iges_scanHandle& census);
// Reads as api_iges_read does, with the entries of a census that the above kept, if there is one.
KRIGES_API int read_with_census(const KORMFilePath& path, KORMDynamicArray<iges_entityHandle>& roots,
                                KORMIgesHeaderInfo* header, iges_scanHandle census);

}  // namespace kriges
