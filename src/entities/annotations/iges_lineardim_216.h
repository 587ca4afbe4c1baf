/*
 * Keeps handles to two leaders and two witness curves and hands them out through plain getters.
 * The leaders are held as general entities and the witnesses as curves, and after default
 * construction all four handles are empty.
 */
#pragma once

#include "entities/annotations/annotation.h"

// A linear dimension: two leaders between two witness lines.
class KRIGES_API iges_lineardim_216 final : public kriges::NotedAnnotation {
 public:
  iges_lineardim_216() = default;
  iges_lineardim_216(int de, iges_scan& scan);

  int entity_id() const override { return kriges::entity_type::linear_dimension; }

  iges_entityHandle firstLeader() const { return first_leader_; }
  iges_entityHandle secondLeader() const { return second_leader_; }
  iges_curveHandle firstWitness() const { return first_witness_; }
  iges_curveHandle secondWitness() const { return second_witness_; }

 private:
  iges_entityHandle first_leader_;
  iges_entityHandle second_leader_;
  iges_curveHandle first_witness_;
  iges_curveHandle second_witness_;
};

using iges_lineardim_216Handle = Handle<iges_lineardim_216>;
