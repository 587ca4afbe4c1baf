#pragma once

#include <string>

// Small whole files, each of one kind, for tests that translate them many times.
namespace kriges::test {

// A triangular prism as a solid 186.
std::string small_solid();
// A part of one solid, placed twice, and a loose point.
std::string small_assembly();
// A note, a leader and a linear dimension with a witness line, beside a line of the model.
std::string small_drawing();

}  // namespace kriges::test
