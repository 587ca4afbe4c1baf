#pragma once

#include <utility>

#include "entities/annotations/iges_leader_214.h"
#include "korm/base/array.h"

// A leader as lines and circles in its own plane, each with the leader's attributes and matrix. The arrowhead takes
// its direction from the first segment, however short: a leader without one, or whose first has no length at all,
// gets no arrowhead.
class KRIGES_API iges_214_geometry {
 public:
  // The leader must be there.
  explicit iges_214_geometry(iges_leader_214Handle arrow) : leader(std::move(arrow)) {}

  void make_leader_and_arrowhead();
  // One line for each segment that has a length.
  void make_leader_lines();
  // The arrowhead of the leader's form. A filled one is drawn as its outline.
  void make_arrowhead();

  // These three lie on the leader's side of the arrowhead point. The open triangle also cuts the line of the first
  // segment back to its base, so the lines are made before it.
  void make_wedge();
  void make_triangle();
  void make_open_triangle();
  // These three lie beyond the point.
  void make_circle();
  void make_origin();
  void make_rectangle();
  // This one passes through it.
  void make_slash();

  // For an angular dimension: takes the first segment's line away, where it has one, and adds an arc between the
  // segment's ends. Does nothing when the leader gives its arrowhead no direction.
  enum class Sweep { FromHead, ToHead };
  void bend_first_segment(const KORMPoint2D& center, Sweep sweep);

  KORMDynamicArray<iges_entityHandle> get_curves() const { return curves; }

 private:
  iges_entityHandle add_line(const KORMPoint2D& start, const KORMPoint2D& end);
  void add_arc(const KORMPoint2D& center, const KORMPoint2D& start, const KORMPoint2D& end);
  void add(const iges_entityHandle& curve);
  void remove_first_segment();

  iges_leader_214Handle leader;
  KORMDynamicArray<iges_entityHandle> curves;
  iges_entityHandle first_segment_;  // The line in `curves` that stands for it, if any.
};
