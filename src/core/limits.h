#pragma once

#include <cstddef>

// Every bound that the translator puts on its input. Each lies far above what a sound file needs; it is there so
// that a damaged or hostile one costs bounded time, memory and stack.
namespace kriges::limits {

// Characters in a printed message, and in a line of a message file.
inline constexpr std::size_t message_length = 2047;

}  // namespace kriges::limits
