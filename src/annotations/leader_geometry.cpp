/*
 * Draws a leader as IGES lines and arcs, collected in `curves`. The segments come from the
 * leader's points, while the arrowhead is picked from a table by the leader's form and built on a
 * frame that arrow_of derives from the head, the first tail point and the arrowhead's size. The
 * line of the first segment is remembered in first_segment_, because an open triangle or an
 * angular dimension later replaces it. Lines therefore have to be made before the arrowhead, and
 * both before the bending.
 */
#include "annotations/leader_geometry.h"

#include <optional>

#include "entities/curves/iges_arc_100.h"
#include "entities/curves/iges_line_110.h"
#include "korm/base/tolerance.h"

namespace {

// A distance equal to the tolerance still counts as a length.
bool has_length(const KORMPoint2D& start, const KORMPoint2D& end) { return start.DistanceTo(end) >= Gk_Def::FuzzPos; }

// The arrowhead, and the arc of an angular dimension, take their direction from the first segment. Any length gives
// one, also a length too short for a line of its own.
bool points_somewhere(const iges_leader_214& leader) {
  // The test for an empty tail has to come first, since front() needs a point.
  return !leader.tail().empty() && leader.head().DistanceTo(leader.tail().front()) > 0;
}

// The frame of an arrowhead.
struct Arrow {
  KORMPoint2D tip;
  KORMPoint2D along;   // The unit vector towards the first tail point.
  KORMPoint2D shaft;   // The arrowhead's height in that direction.
  KORMPoint2D across;  // Half its width, towards the corner that is drawn first.
  bool is_axis_parallel;

  KORMPoint2D base() const { return tip + shaft; }
  KORMPoint2D circle_center() const { return tip - shaft / 2; }
};

// With the head at (0, 0), the first tail point at (3, 4), height 5 and width 2, `along` is (0.6,
// 0.8), `shaft` is (3, 4) and `across` is (0.8, -0.6). The base is then (3, 4) and its corners are
// (3.8, 3.4) and (2.2, 4.6).
std::optional<Arrow> arrow_of(const iges_leader_214& leader) {
  if (!points_somewhere(leader)) return std::nullopt;
  const KORMPoint2D along = (leader.tail().front() - leader.head()).Normalized();
  const bool is_vertical = Gk_Func::equal(along.x, 0);
  const bool is_horizontal = Gk_Func::equal(along.y, 0);

  // The first corner is the right one on a vertical leader, the upper one on a horizontal, else the lower one.
  KORMPoint2D normal = along.x > 0 ? KORMPoint2D(along.y, -along.x) : KORMPoint2D(-along.y, along.x);
  // Near the axes the formula above would let a rounding error in along.x choose the side: (0, 1)
  // gives (-1, 0), but a tiny positive x gives about (1, 0). The fixed normals make the side
  // independent of that.
  if (is_vertical) normal = {1, 0};
  if (is_horizontal) normal = {0, 1};
  return Arrow{leader.head(), along, along * leader.getArrowHeight(), normal * (leader.getArrowWidth() / 2),
               is_vertical || is_horizontal};
}

using Builder = void (iges_214_geometry::*)();

// By form.
constexpr Builder arrowheads[] = {
    nullptr,
    &iges_214_geometry::make_wedge,
    &iges_214_geometry::make_triangle,
    &iges_214_geometry::make_triangle,  // filled
    nullptr,                            // no arrowhead
    &iges_214_geometry::make_circle,
    &iges_214_geometry::make_circle,  // filled
    &iges_214_geometry::make_rectangle,
    &iges_214_geometry::make_rectangle,  // filled
    &iges_214_geometry::make_slash,
    &iges_214_geometry::make_slash,  // integral sign
    &iges_214_geometry::make_open_triangle,
    &iges_214_geometry::make_origin,
};

}  // namespace

void iges_214_geometry::make_leader_and_arrowhead() {
  make_leader_lines();
  make_arrowhead();
}

void iges_214_geometry::make_leader_lines() {
  // Points into the leader's own points, so that comparing addresses tells whether the segment
  // starts at the head, even if a later point has the same coordinates.
  const KORMPoint2D* previous = &leader->head();
  for (const KORMPoint2D& point : leader->tail()) {
    if (has_length(*previous, point)) {
      const iges_entityHandle line = add_line(*previous, point);
      if (previous == &leader->head()) first_segment_ = line;
    }
    // Moves on past a skipped segment too, so the next line starts at its own point and the gap
    // stays below the tolerance.
    previous = &point;
  }
}

void iges_214_geometry::make_arrowhead() {
  const int form = leader->form();
  // The form is used as an index, so it is checked against the table first: 12 is the last entry,
  // and form 13 or a negative one draws nothing. Null entries draw nothing either.
  if (form >= 0 && form < std::ssize(arrowheads) && arrowheads[form]) (this->*arrowheads[form])();
}

void iges_214_geometry::make_wedge() {
  const auto arrow = arrow_of(*leader);
  if (!arrow) return;
  add_line(arrow->base() + arrow->across, arrow->tip);
  add_line(arrow->base() - arrow->across, arrow->tip);
}

void iges_214_geometry::make_triangle() {
  const auto arrow = arrow_of(*leader);
  if (!arrow) return;
  // The wedge gives the two sides that meet at the tip; the line after it closes the base.
  make_wedge();
  add_line(arrow->base() + arrow->across, arrow->base() - arrow->across);
}

void iges_214_geometry::make_open_triangle() {
  const auto arrow = arrow_of(*leader);
  if (!arrow) return;
  // Without this the old line would still run through the open triangle to the tip. The shortened
  // line takes its place in first_segment_, so a later bend_first_segment finds and removes that
  // one.
  remove_first_segment();
  make_triangle();
  first_segment_ = add_line(arrow->base(), leader->tail().front());
}

void iges_214_geometry::make_circle() {
  // An IGES arc whose start and end coincide is a full circle. Its diameter is the arrowhead's
  // height: a shaft of (3, 4) with the tip at (0, 0) gives the centre (-1.5, -2) and radius 2.5.
  if (const auto arrow = arrow_of(*leader)) add_arc(arrow->circle_center(), arrow->tip, arrow->tip);
}

void iges_214_geometry::make_origin() {
  make_circle();
  if (const auto arrow = arrow_of(*leader)) add_line(arrow->circle_center(), arrow->tip);
}

void iges_214_geometry::make_rectangle() {
  const auto arrow = arrow_of(*leader);
  if (!arrow) return;
  const KORMPoint2D first = arrow->tip + arrow->across;
  const KORMPoint2D second = arrow->tip - arrow->across;
  // The first corner is repeated at the end so that four steps close the outline. Subtracting the
  // shaft puts the far side beyond the tip, away from the leader.
  const KORMPoint2D corners[] = {first, second, second - arrow->shaft, first - arrow->shaft, first};
  for (int i = 0; i < 4; ++i) add_line(corners[i], corners[i + 1]);
}

void iges_214_geometry::make_slash() {
  const auto arrow = arrow_of(*leader);
  if (!arrow) return;
  const KORMPoint2D to_the_left = KORMPoint2D(-arrow->along.y, arrow->along.x) * (leader->getArrowWidth() / 2);
  // On an axis-parallel leader the sideways part turns with the direction, so opposite directions
  // give the same slope. With height and width 2, a leader to the right has half = (1, 1) and one
  // to the left (-1, -1), which is the same line; `across` would give (-1, 1) for the second.
  const KORMPoint2D half = arrow->shaft / 2 + (arrow->is_axis_parallel ? to_the_left : arrow->across);
  add_line(arrow->tip + half, arrow->tip - half);
}

void iges_214_geometry::bend_first_segment(const KORMPoint2D& center, Sweep sweep) {
  // Also makes sure that there is a first tail point for the arc to end at.
  if (!points_somewhere(*leader)) return;
  remove_first_segment();
  // An IGES arc runs counterclockwise from start to end, so swapping the ends selects the other
  // part of the circle. Around (0, 0), from a head at (1, 0) to a tail point at (0, 1) is a
  // quarter turn, and the reverse is three quarters.
  if (sweep == Sweep::FromHead)
    add_arc(center, leader->head(), leader->tail().front());
  else
    add_arc(center, leader->tail().front(), leader->head());
}

iges_entityHandle iges_214_geometry::add_line(const KORMPoint2D& start, const KORMPoint2D& end) {
  add(make_handle<iges_line_110>(kriges::at_height(start, leader->getZ()), kriges::at_height(end, leader->getZ())));
  // The line just added is the last one; callers keep this handle to find the line again.
  return curves.back();
}

void iges_214_geometry::add_arc(const KORMPoint2D& center, const KORMPoint2D& start, const KORMPoint2D& end) {
  using kriges::genpoint;
  add(make_handle<iges_arc_100>(genpoint(center), genpoint(start), genpoint(end), leader->getZ(), nullptr));
}

void iges_214_geometry::add(const iges_entityHandle& curve) {
  ir_copy_entity_attributes(leader, curve);
  curves.add(curve);
}

void iges_214_geometry::remove_first_segment() {
  // Clears the member first, so a second call does nothing. The curve is matched by object and not
  // by coordinates, so another line with the same ends stays.
  const iges_entityHandle line = std::exchange(first_segment_, {});
  if (line) curves.removeIf([&](const iges_entityHandle& curve) { return curve.get() == line.get(); });
}
