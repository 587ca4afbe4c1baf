/*
 * Turns a polyhedron, given as points and faces of corner indices, into the IGES entities of a
 * solid. Each shell first writes one vertex list and one edge list, then a plane, a loop and a
 * face for each polygon. The map of edge numbers, filled with the edge list, lets the loops refer
 * to shared edges. Corners run anticlockwise seen from outside in the shapes built here.
 */
#include "tests/support/solid_fixture.h"

#include <algorithm>
#include <array>
#include <map>

namespace kriges::test {
namespace {

using Style = Polyhedron::Style;
using Corners = std::pair<int, int>;

// The edges by their corners, lower first, with their places in the edge list.
using EdgeNumbers = std::map<Corners, int>;

const Entry part{.status = dependent};
const Entry list{.form = 1, .status = dependent};

// The last corner joins back to the first: 4, 7, 9 gives (4, 7), (7, 9) and (9, 4).
std::vector<Corners> sides_of(const std::vector<int>& corners) {
  std::vector<Corners> sides;
  for (std::size_t i = 0; i < corners.size(); ++i) sides.emplace_back(corners[i], corners[(i + 1) % corners.size()]);
  return sides;
}

std::string record(int type, const std::vector<int>& parameters) {
  std::string text = std::to_string(type);
  for (const int parameter : parameters) text += ',' + std::to_string(parameter);
  return text;
}

int add_edge_list(IgesFile& file, const Polyhedron& shape, EdgeNumbers& numbers) {
  std::vector<double> coordinates{static_cast<double>(shape.points.size())};
  for (const KORMPoint3D& p : shape.points) coordinates.insert(coordinates.end(), {p.x, p.y, p.z});
  const int vertices = file.add(502, coordinates, list);

  // The first entry is the running count of edges, kept up to date as they are added.
  std::vector<int> entries{0};
  for (const Polyhedron::Face& face : shape.faces) {
    for (const Corners& side : sides_of(face.corners)) {
      const Corners edge = std::minmax(side.first, side.second);
      // An edge shared by two faces is written once, at its first appearance, and takes the next
      // number counting from 1. Later faces find it in the map and skip it.
      if (!numbers.emplace(edge, entries[0] + 1).second) continue;
      const KORMPoint3D &a = shape.points[edge.first], &b = shape.points[edge.second];
      const int line = file.add(110, {a.x, a.y, a.z, b.x, b.y, b.z}, part);
      // Corner indices count from 0 and places in the vertex list from 1.
      entries.insert(entries.end(), {line, vertices, edge.first + 1, vertices, edge.second + 1});
      ++entries[0];
    }
  }
  return file.add(record(504, entries), list);
}

int add_plane(IgesFile& file, const Polyhedron& shape, const Polyhedron::Face& face) {
  const KORMPoint3D& origin = shape.points[face.corners[0]];
  KORMPoint3D normal;
  // Summing the cross products over all sides gives a normal that follows the corner order even if
  // some corners lie in line or the polygon is not convex.
  for (const auto& [from, to] : sides_of(face.corners))
    normal += (shape.points[from] - origin).VectorProduct(shape.points[to] - origin);
  // Forward keeps the outward normal, WithoutSurface makes it zero, and the other styles negate
  // it. add_shell writes the matching sense flag.
  normal = normal.Normalized() * (face.style == Style::Forward ? 1 : face.style == Style::WithoutSurface ? 0 : -1);

  const int location = file.add(116, {origin.x, origin.y, origin.z, 0}, part);
  return file.add(record(190, {location, file.add(123, {normal.x, normal.y, normal.z}, part)}), part);
}

int add_loop(IgesFile& file, const Polyhedron::Face& face, int edge_list, const EdgeNumbers& numbers) {
  std::vector<int> corners = face.corners;
  if (face.style == Style::Reversed) std::reverse(corners.begin(), corners.end());
  std::vector<int> uses{static_cast<int>(corners.size())};
  // Edges run from the lower corner to the higher, so `from < to` is the sense of the use: side
  // (5, 2) uses edge (2, 5) backwards. The lookup throws for an edge not yet numbered, so the edge
  // list must come first.
  for (const auto& [from, to] : sides_of(corners))
    uses.insert(uses.end(), {0, edge_list, numbers.at(std::minmax(from, to)), from < to, 0});
  return file.add(record(508, uses), list);
}

}  // namespace

// Point 2i is at the bottom and 2i + 1 right above it. With three sides the bottom is 4, 2, 0, the
// top 1, 3, 5, and the first side 0, 2, 3, 1.
Polyhedron prism(int sides, double radius) {
  Polyhedron shape;
  shape.faces.resize(2);
  for (int i = 0; i < sides; ++i) {
    const double angle = korm::two_pi * i / sides;
    for (const double z : {-radius, radius})
      shape.points.emplace_back(radius * std::cos(angle), radius * std::sin(angle), z);
    const int next = (i + 1) % sides;
    shape.faces[0].corners.push_back(2 * (sides - 1 - i));
    shape.faces[1].corners.push_back(2 * i + 1);
    shape.faces.push_back({{2 * i, 2 * next, 2 * next + 1, 2 * i + 1}});
  }
  return shape;
}

// Makes six sides of `tiles` by `tiles` squares, with one corner of the cube at the origin. Two
// tiles give 24 faces over 26 shared points.
Polyhedron tiled_cube(int tiles, double size) {
  Polyhedron shape;
  std::map<std::array<int, 3>, int> index;  // of the points, by their place in the grid
  const auto point = [&](std::array<int, 3> at) {
    // Points are matched by whole grid numbers, so neighbouring tiles share a point without
    // comparing rounded coordinates.
    const auto [found, is_new] = index.emplace(at, static_cast<int>(shape.points.size()));
    if (is_new) shape.points.emplace_back(at[0] * size / tiles, at[1] * size / tiles, at[2] * size / tiles);
    return found->second;
  };
  // Across the side at the top of `axis` the other two axes turn anticlockwise, seen from outside.
  for (int axis = 0; axis < 3; ++axis)
    for (const bool top : {false, true})
      for (int i = 0; i < tiles; ++i)
        for (int j = 0; j < tiles; ++j) {
          Polyhedron::Face face;
          for (const auto& [di, dj] : {std::pair(0, 0), {1, 0}, {1, 1}, {0, 1}}) {
            std::array<int, 3> at;
            at[axis] = top ? tiles : 0;
            at[(axis + 1) % 3] = i + di;
            at[(axis + 2) % 3] = j + dj;
            face.corners.push_back(point(at));
          }
          // The same order seen from the opposite side is clockwise, so it is reversed to keep the
          // face turned outwards.
          if (!top) std::reverse(face.corners.begin(), face.corners.end());
          shape.faces.push_back(std::move(face));
        }
  return shape;
}

int add_shell(IgesFile& file, const Polyhedron& shape, Entry entry) {
  EdgeNumbers numbers;
  const int edge_list = add_edge_list(file, shape, numbers);
  std::vector<int> uses{static_cast<int>(shape.faces.size())};
  for (const Polyhedron::Face& face : shape.faces) {
    const int plane = add_plane(file, shape, face);
    uses.push_back(file.add(record(510, {plane, 1, 1, add_loop(file, face, edge_list, numbers)}), list));
    // The flag is 0 exactly for the styles whose plane normal was negated, so flag and normal
    // together still point outwards.
    uses.push_back(face.style == Style::Forward || face.style == Style::WithoutSurface);
  }
  return file.add(record(514, uses), std::move(entry));
}

int add_solid(IgesFile& file, const Polyhedron& outer, const std::vector<Polyhedron>& voids) {
  std::vector<int> shells{add_shell(file, outer), 1, static_cast<int>(voids.size())};
  // Each void adds its shell and a 0 flag after the count. One void gives the outer shell, 1, 1,
  // the void's shell, 0.
  for (const Polyhedron& cavity : voids) shells.insert(shells.end(), {add_shell(file, cavity), 0});
  return file.add(record(186, shells));
}

}  // namespace kriges::test
