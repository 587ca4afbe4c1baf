#pragma once

#include "core/export.h"
#include "korm/base/array.h"
#include "korm/geometry/spline_utils.h"

// The knots of a cubic interpolation, with its equations and the numbering of its variables.
// Breaks are counted from the first one of the domain.
class KRIGES_API IGES_InterpPartition : public Gk_Partition {
 public:
  IGES_InterpPartition(const Gk_Partition& partition, bool periodic);

  // The tangent may jump, so a variable follows the break.
  bool isCornerBreak(int index) const;
  // The curvature may jump, so a variable comes before the break.
  bool isCurvatureBreak(int index) const;
  // For each break, how many variables come before it.
  const KORMDynamicArray<int>& variableIndex() const noexcept { return variable_index_; }
  const Gk_TriDiagSys& system() const noexcept { return system_; }

 private:
  KORMDynamicArray<int> variable_index_;
  Gk_TriDiagSys system_;
};
