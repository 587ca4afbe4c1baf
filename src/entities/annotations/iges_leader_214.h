#pragma once

#include "entities/annotations/annotation.h"
#include "entities/curves/points.h"
#include "korm/base/array.h"

// A leader: a polyline in the plane z = ZT, from an arrowhead through its tail points. The form tells the arrowhead.
class KRIGES_API iges_leader_214 final : public kriges::Annotation {
 public:
  iges_leader_214() = default;
  iges_leader_214(int de, iges_scan& scan);
  iges_leader_214(const iges_leader_214& other);

  int entity_id() const override { return kriges::entity_type::leader; }

  int getNumSeg() const { return tail_.count(); }
  double getArrowHeight() const { return height_; }
  double getArrowWidth() const { return width_; }
  double getZ() const { return zt_; }
  iges_genpoint2 getArrowHeadpt() const { return kriges::genpoint(head_); }
  // The unset point outside the list.
  iges_genpoint2 getTailCoord(int index) const {
    return tail_.hasIndex(index) ? kriges::genpoint(tail_[index]) : iges_genpoint2();
  }
  iges_genpoint2 operator[](int index) const { return getTailCoord(index); }

  const KORMPoint2D& head() const { return head_; }
  const KORMDynamicArray<KORMPoint2D>& tail() const { return tail_; }

 private:
  double height_ = 0;  // Of the arrowhead, along the first segment.
  double width_ = 0;
  double zt_ = 0;
  KORMPoint2D head_ = kriges::unset_point2;
  KORMDynamicArray<KORMPoint2D> tail_;
};

using iges_leader_214Handle = Handle<iges_leader_214>;
