#include "core/statistics.h"

iges_statistics::~iges_statistics() = default;

void iges_statistics::getStatisticsBeforeRead(int& total, int& trimmed, int& solids, int& surfaces, int& curves,
                                              int& points, int& hidden, int& masked, int& non_geometric) const {
  std::tie(total, trimmed, solids, surfaces, curves, points, hidden, masked, non_geometric) =
      stages_[BeforeRead].tied();
}

void iges_statistics::getStatisticsAfterRead(int& total, int& trimmed, int& solids, int& surfaces, int& curves,
                                             int& points, int& hidden, int& masked, int& non_geometric) const {
  std::tie(total, trimmed, solids, surfaces, curves, points, hidden, masked, non_geometric) = stages_[AfterRead].tied();
}

void iges_statistics::getStatisticsAfterConversion(int& total, int& trimmed, int& solids, int& surfaces, int& curves,
                                                   int& points, int& hidden, int& masked, int& non_geometric) const {
  std::tie(total, trimmed, solids, surfaces, curves, points, hidden, masked, non_geometric) =
      stages_[AfterConversion].tied();
}
