#pragma once

#include <cstdint>

#include "entities/handles.h"

class iges_scan;

// What the faces of a file will cost to build, counted as the entities that place them are read, and the bounds that
// the file puts on it for each of its entities. A sound file builds each face and each of its loops once; only one
// that shares its boundaries, shells or costly surfaces over and over comes near.
namespace kriges {

// The coedges of a loop along the curve: one for each member, with composites inside composites flattened; none
// without a curve.
std::int64_t coedges_along(const iges_curve* curve);
// The coedges of a face (510), or of the faces of a shell (514) or a solid (186), each time that they are placed; 0
// for other entities.
std::int64_t coedges_of(const iges_entity& entity);

// Whether the file may build `count` more faces, coedges, or control points that the evaluations of surfaces
// combine, for the `what` at `de` that asks for them; what would take the file past its bound is logged and left out.
bool admit_faces(iges_scan& scan, int count, const char* what, int de);
bool admit_coedges(iges_scan& scan, std::int64_t count, const char* what, int de);
bool admit_evaluations(iges_scan& scan, std::int64_t count, const char* what, int de);

}  // namespace kriges
