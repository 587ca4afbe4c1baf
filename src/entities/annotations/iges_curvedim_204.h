/*
 * Holds a curve dimension as read from the file: the measured curves, the leaders and the witness
 * curves, all kept as shared handles.
 */
#pragma once

#include "entities/annotations/annotation.h"

// A curve dimension: the length of one curve, or from one curve to another.
class KRIGES_API iges_curvedim_204 final : public kriges::NotedAnnotation {
 public:
  iges_curvedim_204() = default;
  iges_curvedim_204(int de, iges_scan& scan);

  int entity_id() const override { return kriges::entity_type::curve_dimension; }

  iges_curveHandle getFirstCurve() const { return first_curve_; }
  // Empty when no second curve could be read, so test it before use.
  iges_curveHandle getSecondCurve() const { return second_curve_; }
  // Each leader is empty when its pointer in the file is 0.
  iges_entityHandle firstLeader() const { return first_leader_; }
  iges_entityHandle secondLeader() const { return second_leader_; }
  iges_curveHandle firstWitness() const { return first_witness_; }
  iges_curveHandle secondWitness() const { return second_witness_; }

 private:
  iges_curveHandle first_curve_;
  iges_curveHandle second_curve_;
  iges_entityHandle first_leader_;
  iges_entityHandle second_leader_;
  iges_curveHandle first_witness_;
  iges_curveHandle second_witness_;
};

using iges_curvedim_204Handle = Handle<iges_curvedim_204>;
