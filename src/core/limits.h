#pragma once

#include <cstddef>

// Every bound that the translator puts on its input. Each lies far above what a sound file needs; it is there so
// that a damaged or hostile one costs bounded time, memory and stack.
namespace kriges::limits {

// Characters in a printed message, and in a line of a message file.
inline constexpr std::size_t message_length = 2047;

// Entities in one chain of references: members of members, matrices of matrices, instances in definitions.
inline constexpr int reference_depth = 256;

// Parameter Data lines that one read may take in: this many, and so many more for each line of the section. Only a
// file whose entries share their lines, or that has a large entity read over and over, comes near.
inline constexpr int parameter_lines_read = 200'000;
inline constexpr int readings_per_parameter_line = 16;

}  // namespace kriges::limits
