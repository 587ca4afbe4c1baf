#pragma once

#include <cstdint>

#include "entities/handles.h"

class iges_scan;

// What the faces of a read will cost to build, counted as the entities that place them are read, and the bounds that
// the files put on it for each of their entities. Every face is counted each time that it is built: read alone, placed
// by a shell or a solid, listed by a group or a definition, or served again to a reference that names its file again.
// The coedges of a curve that no face has built yet are what the file holds, which its size bounds already; the bound
// is on those that faces build again, so only a file that shares its boundaries, shells or costly surfaces over and
// over comes near.
namespace kriges {

// The coedges of a loop along the curve: one for each member, with composites inside composites flattened; none
// without a curve.
std::int64_t coedges_along(const iges_curve* curve);
// The faces that the entity builds where it is placed: 1 for a face (144, 143, 510), those of a shell (514) or a
// solid (186), and 0 for any other entity.
int faces_of(const iges_entity& entity);

// Whether the read may build the faces of `entity` once more, for the `what` that asks for them: their faces, the
// coedges of curves that a face has built before, and for a trimmed surface (144) the control points that the
// evaluations of its surface combine where a host fits the image in model space of a curve given only in parameter
// space. What is admitted is taken from the budgets, and its curves count as built; what would take the read past a
// bound is logged and left out.
bool admit_build(iges_scan& scan, const iges_entity& entity, const char* what);
// The same for faces and coedges counted otherwise, such as those of a surface along a composite, and for the
// evaluations of a surface where a host fits the image of a curve on it that bounds no face.
bool admit_faces(iges_scan& scan, int count, const char* what, int de);
bool admit_coedges(iges_scan& scan, std::int64_t count, const char* what, int de);
bool admit_evaluations(iges_scan& scan, std::int64_t count, const char* what, int de);

}  // namespace kriges
