#pragma once

#include "entities/annotations/annotation.h"
#include "korm/base/array.h"

// A sectioned area: a boundary curve less its islands, filled with a pattern of lines. Copies share the curves.
class KRIGES_API iges_sectionarea_230 final : public kriges::Annotation {
 public:
  iges_sectionarea_230() = default;
  iges_sectionarea_230(int de, iges_scan& scan);

  int entity_id() const override { return kriges::entity_type::sectioned_area; }

  iges_curveHandle exteriorCrv() const { return exterior_; }
  int getPatternCode() const { return pattern_code_; }
  // A point that one of the lines passes through.
  double x() const { return point_.x(); }
  double y() const { return point_.y(); }
  double z() const { return point_.z(); }
  double distance() const { return line_distance_; }
  double sectionAngle() const { return line_angle_; }
  int numIslandsCrvs() const { return islands_.count(); }
  // Empty outside the list, and in the place of a curve that could not be read.
  iges_curveHandle getIsland(int index) const { return islands_.valueAt(index); }

 private:
  iges_curveHandle exterior_;
  int pattern_code_ = 0;
  iges_genpoint3 point_{0, 0, 0};
  double line_distance_ = 0;
  double line_angle_ = 0;
  KORMDynamicArray<iges_curveHandle> islands_;
};

using iges_sectionarea_230Handle = Handle<iges_sectionarea_230>;
