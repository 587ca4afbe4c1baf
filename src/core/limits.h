#pragma once

// Every bound that the translator puts on its input. Each lies far above what a sound file needs; it is there so
// that a damaged or hostile one costs bounded time, memory and stack.
namespace kriges::limits {}  // namespace kriges::limits
