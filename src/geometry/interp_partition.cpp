/*
 * Numbers the unknowns of a cubic interpolation from the multiplicities of its breaks.
 */
#include "geometry/interp_partition.h"

IGES_InterpPartition::IGES_InterpPartition(const Gk_Partition& partition, bool periodic)
    : Gk_Partition(partition), system_(partition, periodic) {
  const int count = end() - begin() + 1;
  // Multiplicities 3, 1, 1, 3 give 0, 2, 3, 5: the numbers skipped, 1 and 4, belong to the end
  // tangents.
  for (int i = 0; i < count; ++i)
    variable_index_.add(i == 0 ? 0 : variable_index_.back() + 1 + isCornerBreak(i - 1) + isCurvatureBreak(i));
}

bool IGES_InterpPartition::isCornerBreak(int index) const {
  return index >= 0 && begin() + index < end() && mltp(begin() + index) >= 3;
}

bool IGES_InterpPartition::isCurvatureBreak(int index) const {
  return index > 0 && begin() + index <= end() && mltp(begin() + index) >= 2;
}
