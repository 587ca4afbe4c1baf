#pragma once

#include <cstdint>

// Which of a trimming curve's two descriptions is to be trusted where they differ.
enum class KORMCurvePreference : std::int32_t { ParameterSpace = 0, ModelSpace = 1, Undetermined = 2 };
