/*
 * Builds boundary models from stretches, which are curves with a start and an end parameter.
 * extrude and revolve pick a surface for each stretch by its curve type, orient the face by a
 * wanted outward normal, and share each edge between neighbours that use it in opposite senses.
 * add_patch and add_closed_face instead bound a box in a surface's parameters, taking their edges
 * from its iso-curves. The small builders (line, arc, parabola and the like) feed the first pair,
 * and patches() lists surfaces with boxes to go with them.
 */
#include "tests/support/model_shapes.h"

#include <algorithm>
#include <cmath>

namespace kriges::test {
namespace {

using Use = Model::Use;
using korm::pi, korm::two_pi;

constexpr KORMPoint3D x_axis(1, 0, 0), y_axis(0, 1, 0), z_axis(0, 0, 1);

// A stretch may run backwards along its curve, but a domain needs its low end first: from 5 to 2
// gives [2, 5].
Gk_Domain range_of(const Stretch& stretch) {
  return {std::min(stretch.from, stretch.to), std::max(stretch.from, stretch.to)};
}

// A short chord across the middle, in the direction of travel. It is not of unit length, so use it
// for direction or sign, or normalise it.
KORMPoint3D tangent_of(const Stretch& stretch) { return stretch.at(0.501) - stretch.at(0.499); }

// The face's sense is whichever gives it the wanted normal at the point.
Item* add_facing(Model& model, Item* shell, const Gk_BaseSurface3Handle& surface, const KORMPoint3D& point,
                 const KORMPoint3D& normal, const Gk_Span& range = {}) {
  return model.add_face(shell, surface, surface->normal(surface->invert(point)) * normal > 0, range);
}

// Its axes are deliberately not of unit length.
Gk_BaseSurface3Handle level_plane(const KORMPoint3D& point) {
  return make_handle<Gk_Plane3>(point, x_axis * 2, y_axis * 0.5);
}

// The upright surface through the stretch: a plane for a line, a cylinder for a circle or whole
// ellipse, and otherwise the curve swept along z. The pair 1, 0 given to the cone is the case
// without slant of the pair that surface_swept_by works out.
Gk_BaseSurface3Handle wall_over(const Stretch& stretch) {
  if (stretch.curve->GetKORMCurveType() == KORMCurveType::Line)
    return make_handle<Gk_Plane3>(stretch.at(0), stretch.at(1) - stretch.at(0), z_axis * 3);
  // The wall of a whole ellipse is a cylinder on it; that of an arc of one, the arc swept.
  const bool whole_ellipse = stretch.curve->GetKORMCurveType() == KORMCurveType::Ellipse &&
                             range_of(stretch).length() >= korm::two_pi - Gk_Def::FuzzReal;
  if (stretch.curve->GetKORMCurveType() == KORMCurveType::Circle || whole_ellipse)
    return make_handle<Gk_Cone3>(*handle_cast<KORMEllipse3D>(stretch.curve), 1, 0, 1, true);
  return make_handle<Gk_SweptSurface3>(stretch.curve, z_axis);
}

// The surface that the stretch sweeps about the z axis. A level line gives a plane, any other line
// a cone or cylinder, a circle a sphere or torus, and the remaining curves a general spun surface.
Gk_BaseSurface3Handle surface_swept_by(const Stretch& stretch) {
  const KORMPoint3D middle = stretch.at(0.5), on_axis(0, 0, middle.z), slope = tangent_of(stretch).Normalized();
  if (stretch.curve->GetKORMCurveType() == KORMCurveType::Line) {
    if (std::abs(slope.z) < Gk_Def::FuzzReal) return level_plane(on_axis);
    // A cone widens against the normal of its base.
    const KORMEllipseDef3D base(on_axis, x_axis * middle.x, y_axis * (slope.x * slope.z > 0 ? -middle.x : middle.x));
    // The slope has unit length, so these are the cosine and sine of the angle to the axis. From
    // (2, 0, 0) to (1, 0, 1) both are about 0.707 and the base has radius 1.5; slope.x * slope.z
    // is negative, so the base's normal points up and the cone widens downwards. An upright line
    // gives 1 and 0, a cylinder.
    return make_handle<Gk_Cone3>(base, std::abs(slope.z), std::abs(slope.x), 1, std::abs(slope.x) < Gk_Def::FuzzReal);
  }
  if (stretch.curve->GetKORMCurveType() != KORMCurveType::Circle)
    return make_handle<Gk_SpunSurface3>(stretch.curve, KORMPoint3D(), z_axis, x_axis, range_of(stretch));
  const KORMEllipseDef3D& circle = *handle_cast<KORMEllipse3D>(stretch.curve);
  const KORMPoint3D centre(0, 0, circle.center().z);
  const double radius = circle.majorRadius();
  // A circle centred on the axis sweeps a sphere, any other a torus. The comparison is exact, so a
  // centre that is off by a rounding error counts as a torus.
  if (circle.center().x == 0)
    return make_handle<Gk_Ellipsoid3>(centre, x_axis * radius, y_axis * radius, z_axis * radius);
  return make_handle<Gk_Torus3>(centre, z_axis, x_axis * circle.center().x, radius, true);
}

// Control heights are 2 along the middle row in i and -1 along the middle row in j, which add up
// to 1 at the centre. Weights grow from 1 to 1.8. The surface runs over [1, 3] × [0, 1], so boxes
// on it must stay within that.
Gk_BaseSurface3Handle saddle() {
  KORMPolygonNetWeight3D net(3, 3);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) net[i][j] = {{5.0 * i, 4.0 * j, 2.0 * (i == 1) - (j == 1)}, 1 + 0.2 * i * j, true};
  return make_handle<Gk_BSSurface3>(KORMBSplineNetDef3D(Gk_Partition(2, {1, 1, 3, 3}, false),
                                                        Gk_Partition(2, {0, 0, 1, 1}, false), net, false, false));
}

}  // namespace

Stretch line(const KORMPoint3D& from, const KORMPoint3D& to) {
  // With half the chord as direction, the line reaches `to` at parameter 2. The parameter is
  // therefore neither a length nor a fraction of the line.
  return {make_handle<KORMLine3D>(from, (to - from) / 2), 0, 2};
}

Stretch arc(const KORMPoint3D& centre, double radius, double from, double to) {
  // A circle is an ellipse with equal axes here, which is what lets wall_over and surface_swept_by
  // cast a curve of type Circle to KORMEllipse3D.
  return ellipse(centre, x_axis * radius, y_axis * radius, from, to);
}

Stretch ellipse(const KORMPoint3D& centre, const KORMPoint3D& a, const KORMPoint3D& b, double from, double to) {
  return {make_handle<KORMEllipse3D>(centre, a, b), from, to};
}

Stretch parabola(const KORMPoint3D& from, const KORMPoint3D& control, const KORMPoint3D& to) {
  const KORMPolygonWeight3D points = {{from, 1, true}, {control, 1, true}, {to, 1, true}};
  // Three points and double end knots make a single quadratic piece, whose parameter runs from 2
  // to 5.
  return {make_handle<KORMBSCurve3D>(KORMBSplineDef3D(Gk_Partition(2, {2, 2, 5, 5}, false), points, false)), 2, 5};
}

Path polygon(const std::vector<KORMPoint3D>& corners) {
  Path path;
  // The modulo joins the last corner to the first, so the caller does not repeat it.
  for (std::size_t i = 0; i < corners.size(); ++i) path.push_back(line(corners[i], corners[(i + 1) % corners.size()]));
  return path;
}

Path square(const KORMPoint3D& corner, double side) {
  // Counterclockwise from above for a positive side, as extrude wants its first path.
  return polygon({corner, corner + x_axis * side, corner + (x_axis + y_axis) * side, corner + y_axis * side});
}

void extrude(Model& model, Item* shell, const std::vector<Path>& paths, double height) {
  // Needs at least one path with a stretch in it. Both caps are placed by the first point alone,
  // so the other paths must lie at the same z.
  const KORMPoint3D rise = z_axis * height, corner = paths.front().front().at(0);
  Item* bottom = model.add_face(shell, level_plane(corner), false);
  Item* top = model.add_face(shell, level_plane(corner + rise), true);
  for (const Path& path : paths) {
    // One upright edge at the start of each stretch. They are all made before the walls, because
    // each wall also needs the post of the next stretch. A single closed stretch, such as a whole
    // circle, gets one post as both its left and right side, which makes it a seam.
    std::vector<Item*> posts;
    for (const Stretch& stretch : path) {
      const KORMPoint3D foot = stretch.at(0);
      posts.push_back(model.add_edge(line(foot, foot + rise), model.add_vertex(foot), model.add_vertex(foot + rise)));
    }
    std::vector<Use> under, over;
    for (std::size_t i = 0; i < path.size(); ++i) {
      const Stretch& stretch = path[i];
      Item *left = posts[i], *right = posts[(i + 1) % posts.size()];
      // A copy, so that the shift does not move the curve of the lower edge.
      const KORMBaseCurve3DHandle raised = stretch.curve->clone();
      raised->apply(KORMMorph3D(rise));
      Item* low = model.add_edge(stretch, left->start, right->start);
      // Runs from the end of the stretch back to its start, so that low, right, high and the
      // reversed left follow one another round the wall.
      Item* high = model.add_edge({raised, stretch.to, stretch.from}, right->end, left->end);
      // The tangent crossed with z points to the right of travel. Going along +x that is -y, the
      // outside of a counterclockwise path; on a clockwise hole it points into the hole.
      Item* wall = add_facing(model, shell, wall_over(stretch), stretch.at(0.5),
                              tangent_of(stretch).VectorProduct(z_axis), {range_of(stretch), Gk_Domain(0, height)});
      model.add_loop(wall, {{low}, {right}, {high}, {left, false}}, true);
      under.push_back({low, false});
      over.push_back({high, false});
    }
    // The bottom takes the low edges against the path, so their order must turn round too. The
    // high edges already run backwards, and reversing them follows the path again, so `over` keeps
    // its order.
    std::reverse(under.begin(), under.end());
    model.add_loop(bottom, under, &path == &paths.front());
    model.add_loop(top, over, &path == &paths.front());
  }
}

void revolve(Model& model, Item* shell, const Path& path) {
  // The circle shared with the previous face; null at first, because the path starts on the axis.
  Item* before = nullptr;
  for (const Stretch& stretch : path) {
    const KORMPoint3D end = stretch.at(1);
    // The last stretch ends on the axis and has no circle there. The others must end at a positive
    // x, which becomes the radius.
    Item* after = &stretch == &path.back() ? nullptr : model.add_edge(arc({0, 0, end.z}, end.x, 0, two_pi), {}, {});
    // y crossed with the tangent points out of the solid: a path going up gives +x, and one
    // leaving the axis along +x gives -z.
    Item* face = add_facing(model, shell, surface_swept_by(stretch), stretch.at(0.5),
                            y_axis.VectorProduct(tangent_of(stretch)), {range_of(stretch), Gk_Domain(0, two_pi)});
    // A face takes the circle at its start forwards and the one at its end backwards, so each
    // circle is used once in either sense. A path of one stretch gives a face without loops.
    if (before) model.add_loop(face, {{before}}, false);
    if (after) model.add_loop(face, {{after, false}}, false);
    before = after;
  }
}

// Flips each face, and with it the direction of its loops, so that they still go round the new
// normal the right way. Reversing the coedges without their order would leave them unconnected.
void turn_inside_out(Item* shell) {
  for (Item* face : shell->children) {
    face->forward = !face->forward;
    for (Item* loop : face->children) {
      std::reverse(loop->children.begin(), loop->children.end());
      for (Item* coedge : loop->children) {
        coedge->forward = !coedge->forward;
        // The domain runs in the coedge's own direction, so [a, b] becomes [-b, -a].
        coedge->domain.apply(Gk_LinMap::negation());
      }
    }
  }
}

Item* add_patch(Model& model, Item* shell, const Gk_BaseSurface3Handle& surface, const Gk_Span& box, bool forward) {
  const Gk_Domain &u = box.u(), &v = box.v();
  std::vector<KORMPoint2D> corners = {
      {u.low(), v.low()}, {u.high(), v.low()}, {u.high(), v.high()}, {u.low(), v.high()}};
  // The corners go counterclockwise in (u, v), which suits the surface's normal; a reversed face
  // needs them the other way round.
  if (!forward) std::reverse(corners.begin(), corners.end());
  std::vector<Item*> vertices;
  for (const KORMPoint2D& corner : corners) vertices.push_back(model.add_vertex(surface->eval(corner)));

  std::vector<Use> uses;
  for (int i = 0; i < 4; ++i) {
    // Every other edge runs against the loop.
    const bool along = i % 2 == 0;
    // For side 1 the edge goes from corner 2 to corner 1 and is used backwards, so the loop still
    // passes from 1 to 2.
    const int first = along ? i : (i + 1) % 4, last = along ? (i + 1) % 4 : i;
    // The bool also serves as an index: [in_u] is the coordinate that stays fixed and [!in_u] the
    // one that varies. On the box u 1 to 4, v 0.5 to 4, side 0 of a forward face is the curve at v
    // = 0.5, with an edge from u = 1 to u = 4. Equality is exact because both corners copy the
    // same bound.
    const bool in_u = corners[first].y == corners[last].y;
    const KORMBaseCurve3DHandle side = surface->isoCurve(in_u, corners[first][in_u], in_u ? u : v);
    uses.push_back(
        {model.add_edge({side, corners[first][!in_u], corners[last][!in_u]}, vertices[first], vertices[last]), along});
  }
  Item* face = model.add_face(shell, surface, forward, box);
  const std::vector<Item*>& coedges = model.add_loop(face, uses, true)->children;
  // Each p-curve is a straight line over its coedge's domain and follows the loop, not the edge,
  // so it goes from corner i to the next even where the edge runs backwards.
  for (int i = 0; i < 4; ++i) {
    const Gk_Partition knots(1, {coedges[i]->domain.low(), coedges[i]->domain.high()}, false);
    const KORMPolygonWeight2D ends = {{corners[i], 1, true}, {corners[(i + 1) % 4], 1, true}};
    coedges[i]->pcurve = make_handle<KORMBSCurve2D>(KORMBSplineDef2D(knots, ends, false));
  }
  return face;
}

Item* add_closed_face(Model& model, Item* shell, const Gk_BaseSurface3Handle& surface, const Gk_Span& box,
                      bool forward) {
  const Gk_Domain &u = box.u(), &v = box.v();
  std::vector<KORMPoint2D> corners = {
      {u.low(), v.low()}, {u.high(), v.low()}, {u.high(), v.high()}, {u.low(), v.high()}};
  if (!forward) std::reverse(corners.begin(), corners.end());
  std::vector<Item*> vertices;
  for (const KORMPoint2D& corner : corners) {
    const KORMPoint3D point = surface->eval(corner);
    // Corners that meet in space share a vertex, which the pole and seam tests below rely on. A
    // torus closed both ways ends up with one vertex, a sphere with two.
    const auto same = std::find_if(vertices.begin(), vertices.end(),
                                   [&](const Item* vertex) { return vertex->point.IsWithinTolerance(point); });
    vertices.push_back(same != vertices.end() ? *same : model.add_vertex(point));
  }

  std::vector<Use> uses;
  std::vector<KORMPoint3D> middles;
  for (int i = 0; i < 4; ++i) {
    const int next = (i + 1) % 4;
    // The middle tells a side that is a single point from a closed curve, since both start and end
    // at the same vertex.
    const KORMPoint3D middle = surface->eval((corners[i] + corners[next]) * 0.5);
    middles.push_back(middle);
    if (vertices[i] == vertices[next] && middle.IsWithinTolerance(vertices[i]->point)) {
      Item* pole = model.add(KORMBRepExporter::KORMBRepTypeEdge, nullptr);
      pole->start = pole->end = vertices[i];
      uses.push_back({pole, true});
    } else if (i >= 2 && middle.IsWithinTolerance(middles[i - 2]) && uses[i - 2].edge->curve) {
      // The side opposite lies on the same curve, so its edge is taken the other way. On a sphere
      // with u once round and v from pole to pole, sides 0 and 2 are poles, side 1 makes the seam
      // and side 3 reuses it. The check for a curve keeps a pole from being taken for a seam.
      uses.push_back({uses[i - 2].edge, !uses[i - 2].forward});
    } else {
      const bool in_u = corners[i].y == corners[next].y;
      const KORMBaseCurve3DHandle side = surface->isoCurve(in_u, corners[i][in_u], in_u ? u : v);
      uses.push_back(
          {model.add_edge({side, corners[i][!in_u], corners[next][!in_u]}, vertices[i], vertices[next]), true});
    }
  }
  return model.add_loop(model.add_face(shell, surface, forward, box), uses, true)->parent;
}

std::vector<Patch> patches() {
  // a, b and c are perpendicular unit vectors, none along a coordinate axis, so radii and heights
  // keep their plain numbers in a tilted frame.
  const KORMPoint3D origin(3, -2, 5), a = KORMPoint3D(2, 1, 2) / 3, b = KORMPoint3D(-2, 2, 1) / 3,
                                      c = a.VectorProduct(b);
  // Takes the limits of u and then those of v, while Gk_Span wants the low corner and then the
  // high one.
  const auto box = [](double u0, double u1, double v0, double v1) { return Gk_Span({u0, v0}, KORMPoint2D(u1, v1)); };
  const KORMEllipseDef3D circle(origin, a * 4, b * 4);
  // Lies in the plane of a and c and stays on one side of the axis along c, so spinning it does
  // not make the surface cross itself.
  const Stretch bow = parabola(origin + a * 2, origin + a * 6 + c * 3, origin + a * 3 + c * 7);
  const Gk_BaseSurface3Handle cylinder = make_handle<Gk_Cone3>(circle, 1, 0, 2, true);
  const Gk_BaseSurface3Handle swept_arc = make_handle<Gk_SweptSurface3>(make_handle<KORMEllipse3D>(circle), c * 2 + a);
  // The apple and lemon have a tube radius of 4 against a ring radius of 2, so the torus meets its
  // own axis, and the last flag tells the two sheets apart. The offset surfaces are built on the
  // same cylinder and swept arc that have entries of their own.
  return {
      {"plane", make_handle<Gk_Plane3>(origin, a * 2, b * 0.25), box(-1, 3, 4, 20)},
      {"skew plane", make_handle<Gk_Plane3>(origin, a * 2, a + b), box(-1, 3, 1, 4)},
      {"cylinder", cylinder, box(1, 4, 0.5, 4)},
      {"cone", make_handle<Gk_Cone3>(circle, 0.8, 0.6, 1, false), box(-2, 5, 1, 3)},
      {"sphere", make_handle<Gk_Ellipsoid3>(origin, a * 5, b * 5, c * 5), box(0.5, 4, -0.3, 1)},
      {"ring", make_handle<Gk_Torus3>(origin, c, a * 6, 2, true), box(1, 3, -2, 1)},
      {"apple", make_handle<Gk_Torus3>(origin, c, a * 2, 4, true), box(1, 3, -1.5, 1)},
      {"lemon", make_handle<Gk_Torus3>(origin, c, a * 2, 4, false), box(1, 3, -0.7, 0.5)},
      {"spun line",
       make_handle<Gk_SpunSurface3>(line(origin + a, origin + a * 3 + c).curve, origin, c, a, Gk_Domain(1, 4)),
       box(1, 4, 1, 3)},
      {"spun arc",
       make_handle<Gk_SpunSurface3>(ellipse(origin + a * 7, a * 2, c * 2, 0, 0).curve, origin, c, a, Gk_Domain(-1, 2)),
       box(-1, 2, 0.5, 2)},
      {"spun spline", make_handle<Gk_SpunSurface3>(bow.curve, origin, c, a), box(2.5, 4.5, 2, 5)},
      {"swept arc", swept_arc, box(2, 4, 1, 3)},
      {"swept spline", make_handle<Gk_SweptSurface3>(bow.curve, b), box(2.5, 5, -2, 3)},
      {"spline", saddle(), box(1.2, 2.7, 0.1, 1)},
      {"offset cylinder", make_handle<Gk_OffsetSurface3>(cylinder, 1.5), box(1, 4, 0.5, 4)},
      {"offset swept arc", make_handle<Gk_OffsetSurface3>(swept_arc, 0.5), box(-0.5, 0.5, 1, 3)},
      {"offset spline", make_handle<Gk_OffsetSurface3>(saddle(), -0.5), box(1.2, 2.7, 0.1, 0.9)},
      {"elliptical cylinder", make_handle<Gk_Cone3>(KORMEllipseDef3D(origin, a * 4, b * 2.5), 1, 0, 2, true),
       box(1, 4, 0.5, 4)},
      {"elliptical cone", make_handle<Gk_Cone3>(KORMEllipseDef3D(origin, a * 4, b * 2.5), 0.8, 0.6, 1, false),
       box(-2, 5, 1, 3)},
      {"ellipsoid", make_handle<Gk_Ellipsoid3>(origin, a * 5, b * 3, c * 4), box(0.5, 4, -0.3, 1)},
  };
}

}  // namespace kriges::test
