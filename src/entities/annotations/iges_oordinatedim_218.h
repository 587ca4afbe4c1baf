#pragma once

#include "entities/annotations/annotation.h"

// An ordinate dimension: a note at the end of either a leader or a witness line.
class KRIGES_API iges_oordinatedim_218 final : public kriges::NotedAnnotation {
 public:
  iges_oordinatedim_218() = default;
  iges_oordinatedim_218(int de, iges_scan& scan);

  int entity_id() const override { return kriges::entity_type::ordinate_dimension; }

  iges_entityHandle getLeaderOrWitness() const { return leader_or_witness_; }

 private:
  iges_entityHandle leader_or_witness_;
};

using iges_oordinatedim_218Handle = Handle<iges_oordinatedim_218>;
