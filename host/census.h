#pragma once

#include <cstdint>

#include "korm/kernel/brep_exporter.h"

namespace host {

// What a model holds. A sum that would overflow stays at the largest number.
struct Census {
  std::uint64_t bodies = 0;
  std::uint64_t solids = 0;
  std::uint64_t faces = 0;
  std::uint64_t edges = 0;  // of faces; one that two faces share counts once
  std::uint64_t wire_edges = 0;
  std::uint64_t points = 0;
  std::uint64_t instances = 0;  // placed parts
  std::uint64_t lost = 0;       // bodies that could not be built, and faces without a surface

  Census& operator+=(const Census& other);
};

// Walks every body of the exporter down to its vertices, and asks for every curve and surface on the way.
Census take_census(KORMBRepExporter& brep);

}  // namespace host
