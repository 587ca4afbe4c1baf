#pragma once

#include "tests/support/model_source.h"

// Shapes for a hand-built model. Between them they use every kind of curve and surface, and both senses of faces,
// edges and coedges.
namespace kriges::test {

Stretch line(const KORMPoint3D& from, const KORMPoint3D& to);
// About the z direction.
Stretch arc(const KORMPoint3D& centre, double radius, double from, double to);
Stretch ellipse(const KORMPoint3D& centre, const KORMPoint3D& a, const KORMPoint3D& b, double from, double to);
// A quadratic B-spline.
Stretch parabola(const KORMPoint3D& from, const KORMPoint3D& control, const KORMPoint3D& to);
Path polygon(const std::vector<KORMPoint3D>& corners);
Path square(const KORMPoint3D& corner, double side);

// Fills `shell` with the faces of closed paths of constant z, pulled up by `height`. The first path runs
// counterclockwise and the holes after it clockwise.
void extrude(Model& model, Item* shell, const std::vector<Path>& paths, double height);
// Fills `shell` with the faces of a path in the xz plane, turned about the z axis. The path leaves the axis at the
// bottom and returns to it. The faces have no seams and no outer loops, and their edges no vertices.
void revolve(Model& model, Item* shell, const Path& path);
// Makes a void of an outer shell.
void turn_inside_out(Item* shell);

// A face around a box of the surface's parameters, with p-curves.
Item* add_patch(Model& model, Item* shell, const Gk_BaseSurface3Handle& surface, const Gk_Span& box, bool forward);

// A face over the whole of `box` on a surface that closes on itself there, without p-curves. A side of the box that is
// one point, such as a pole, becomes an edge without a curve; two sides that are one curve, a seam, become one edge
// that the loop takes both ways.
Item* add_closed_face(Model& model, Item* shell, const Gk_BaseSurface3Handle& surface, const Gk_Span& box,
                      bool forward);

struct Patch {
  const char* name;
  Gk_BaseSurface3Handle surface;
  Gk_Span box;
};
// One on each kind of surface.
std::vector<Patch> patches();

}  // namespace kriges::test
