#pragma once

#include "entities/handles.h"
#include "korm/base/array.h"

class KORMFilePath;

namespace kriges {

struct Expansions;

// Appends the roots of the file that an external reference names, as api_iges_read does, as a part of the read whose
// expansions are `whole_read`. Defined in api/.
int read_referenced_file(const KORMFilePath& path, KORMDynamicArray<iges_entityHandle>& roots, Expansions& whole_read);

// Sets the range over which the curve's geometry runs, which for some types is not the one that the entity stores.
// Changes nothing for a curve that has no geometry. Defined in geometry/.
void get_curve_domain(const iges_curveHandle& curve, double& start, double& end);
// The arc length of the curve's geometry over that range; 0 for a curve that has no geometry. Defined in geometry/.
double get_curve_length(const iges_curveHandle& curve);

}  // namespace kriges
