#pragma once

#include <cstddef>
#include <cstdint>

// Every bound that the translator puts on its input. Each lies far above what a sound file needs; it is there so
// that a damaged or hostile one costs bounded time, memory and stack.
namespace kriges::limits {

// The build of the tests that cross the bounds (the preset small-limits) makes small those that only a large input
// could otherwise reach.
#ifdef KRIGES_SMALL_LIMITS
inline constexpr bool are_small = true;
#else
inline constexpr bool are_small = false;
#endif

// Characters in a printed message, and in a line of a message file.
inline constexpr std::size_t message_length = 2047;

// The magnitude of a coordinate of a line, and of an element of a matrix. A line that reaches beyond it is left out,
// and such an element reads as 0; the writer keeps its lines within it.
inline constexpr double largest_coordinate = 2147483647.0;

// Characters of a number or a string parameter that are read; the rest of a longer one is left out.
inline constexpr std::size_t parameter_length = 255;

// Entities in one chain of references: members of members, matrices of matrices, instances in definitions.
inline constexpr int reference_depth = 256;

// Parameter Data lines that one read, with all the files that its external references read, may take in: this many,
// and so many more for each line of the section of each file. Only a file whose entries share their lines, or that
// has a large entity read over and over, comes near.
inline constexpr int parameter_lines_read = 200'000;
inline constexpr int readings_per_parameter_line = 16;

// Members of a group or definition with the groups and definitions inside it expanded, for each entity of the file.
// Only lists that name each other over and over can have more than one.
inline constexpr int nested_members_per_entity = 16;

// Positions of all the rectangular and circular arrays of one read, its external references included.
inline constexpr int array_positions = 250'000;

// Faces that one read may build, for each entity of each file that it reads, a face counted each time that it is
// built. A sound file builds each face once; only one that names its faces, shells or solids over and over comes near.
inline constexpr int faces_per_entity = 16;

// Coedges that the faces of one read may build again along curves that a face has built before, for each entity of
// each file that it reads. A sound file builds each boundary into a loop once; only one whose faces share boundaries
// over and over comes near.
inline constexpr std::int64_t coedges_per_entity = 64;

// Control points that the evaluations of the surfaces of one read's faces may combine: this many, and this many more
// for each entity of each file that it reads. A host fits the model-space image of an edge that has only its
// parameter-space curve, at up to `fit_samples` points of the surface; only many such edges on surfaces of a high
// degree come near.
inline constexpr std::int64_t evaluations_read = std::int64_t{1} << 32;
inline constexpr std::int64_t evaluations_per_entity = std::int64_t{1} << 20;
inline constexpr std::int64_t fit_samples = 4096;

// Files open at once through a chain of external references, and files read through all the references of one read.
inline constexpr std::size_t external_reference_depth = 8;
inline constexpr int external_reads = are_small ? 5 : 5'000;

// What the composite and offset curves of one read, with all the files that its external references read, may expand
// to, counted in control points, and the closed B-splines whose range runs round their seam again and again: this
// much, and this much more for each line of each file. Curves that share members could otherwise double in size with
// every level, and a closed spline is built of a copy of itself for each turn.
inline constexpr std::size_t curve_bulk_read = 1 << 20;
inline constexpr std::size_t curve_bulk_per_line = 64;

}  // namespace kriges::limits
