#pragma once

#include <vector>

#include "korm/base/point.h"
#include "tests/support/iges_fixture.h"

// Writes polyhedra as B-rep entities: planes 190, lines 110, and one vertex list and edge list for each shell.
namespace kriges::test {

struct Polyhedron {
  // How a face is written. In the last three its plane faces inwards, or is missing.
  enum class Style {
    Forward,
    Reversed,              // flagged 0, its loop running with the plane's normal, as IGES defines
    ReversedWithFaceLoop,  // flagged 0, its loop running with the face's normal
    WithoutSurface,        // its plane has no normal
  };
  struct Face {
    std::vector<int> corners;  // counter-clockwise seen from outside
    Style style = Style::Forward;
  };

  std::vector<KORMPoint3D> points;
  std::vector<Face> faces;
};

// A regular prism along z about the origin, as high as it is wide. Its faces are the bottom, the top and the sides.
Polyhedron prism(int sides, double radius = 10);

// A cube of side `size` at the origin, each of its sides cut into `tiles` × `tiles` square faces.
Polyhedron tiled_cube(int tiles, double size = 10);

// Each answers the new entity's pointer: a 514 with the Directory Entry `entry`, and a 186 whose voids are flagged 0.
int add_shell(IgesFile& file, const Polyhedron& shape, Entry entry = {.form = 1, .status = dependent});
int add_solid(IgesFile& file, const Polyhedron& outer, const std::vector<Polyhedron>& voids = {});

}  // namespace kriges::test
