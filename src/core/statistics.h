#pragma once

#include <array>
#include <tuple>

#include "core/export.h"

// Counts of a file's entities by category, at three stages of a read. A host does the counting.
class KRIGES_API iges_statistics {
 public:
  enum Stage : int { BeforeRead = 0, AfterRead = 1, AfterConversion = 2 };

  static iges_statistics Instance;

  virtual ~iges_statistics();

  void incrementTotalEntCount(int stage) { ++stages_.at(stage).total; }
  void incrementNonGeomCount(int stage) { ++stages_.at(stage).non_geometric; }
  void incrementHiddenEntCount(int stage) { ++stages_.at(stage).hidden; }
  void incrementMaskedEntCount(int stage) { ++stages_.at(stage).masked; }
  void incrementFreePointCount(int stage) { ++stages_.at(stage).points; }
  void incrementFreeCurveCount(int stage) { ++stages_.at(stage).curves; }
  void incrementFreeSurfCount(int stage) { ++stages_.at(stage).surfaces; }
  void incrementMSBOsCount(int stage) { ++stages_.at(stage).solids; }
  void incrementTrimSurfCount(int stage) { ++stages_.at(stage).trimmed; }

  int getTotalEntCount(int stage) const { return stages_.at(stage).total; }
  int getNonGeomEntCount(int stage) const { return stages_.at(stage).non_geometric; }
  int getHiddenEntCount(int stage) const { return stages_.at(stage).hidden; }
  int getMaskedEntCount(int stage) const { return stages_.at(stage).masked; }
  int getFreePointCount(int stage) const { return stages_.at(stage).points; }
  int getFreeCurveCount(int stage) const { return stages_.at(stage).curves; }
  int getFreeSurfCount(int stage) const { return stages_.at(stage).surfaces; }
  int getMSBOsCount(int stage) const { return stages_.at(stage).solids; }
  int getTrimSurfCount(int stage) const { return stages_.at(stage).trimmed; }

  void setTotalEntCount(int count) { stages_[BeforeRead].total = count; }
  void setConvEntCount(int count) { stages_[AfterConversion].total = count; }

  void getStatisticsBeforeRead(int& total, int& trimmed, int& solids, int& surfaces, int& curves, int& points,
                               int& hidden, int& masked, int& non_geometric) const;
  void getStatisticsAfterRead(int& total, int& trimmed, int& solids, int& surfaces, int& curves, int& points,
                              int& hidden, int& masked, int& non_geometric) const;
  void getStatisticsAfterConversion(int& total, int& trimmed, int& solids, int& surfaces, int& curves, int& points,
                                    int& hidden, int& masked, int& non_geometric) const;

 private:
  struct Counts {
    int total, trimmed, solids, surfaces, curves, points, hidden, masked, non_geometric;
    auto tied() const {
      return std::tie(total, trimmed, solids, surfaces, curves, points, hidden, masked, non_geometric);
    }
  };

  std::array<Counts, 3> stages_{};
};
