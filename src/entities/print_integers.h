#pragma once

#include <cstdio>
#include <span>

namespace kriges {

// For the records inside an entity, which can print their own parameters: each value after a comma, into the
// Parameter Data buffer or onto a stream. Both answer the number of characters, or -1.
int print_integers(char*& cursor, std::span<const int> values);
int print_integers(std::FILE* stream, std::span<const int> values);

}  // namespace kriges
