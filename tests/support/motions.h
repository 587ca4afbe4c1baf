#pragma once

// The moves that a table of cases over surfaces runs each case under: each placed by a matrix.
namespace kriges::test {

struct Motion {
  const char* name;
  double rows[3][4];  // of R, each followed by its part of T
};

inline constexpr Motion motions[] = {
    {"identity", {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}},
    {"rotation", {{1, 0, 0, 1}, {0, 0, -1, 2}, {0, 1, 0, 3}}},
    {"mirror", {{-1, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, 1, 0}}},
    {"scale", {{2, 0, 0, 1}, {0, 2, 0, 0}, {0, 0, 2, 0}}},
};

}  // namespace kriges::test
