/*
 * Carries a leader or a witness line to the host as plain numbers on top of the Directory Entry
 * data in the base class. The long constructors hand the common arguments to the base and copy the
 * coordinates, so the caller's buffer may go afterwards. The getters return pointers into the
 * record's own copy, which end with it. Array sizes count doubles and not points.
 */
#pragma once

#include "annotations/record.h"

// A leader, 214. Its tail points are x, y pairs, from the arrowhead on.
class KRIGES_API KORMIGES_LeaderEnt : public KORMIGES_EntInfo {
 public:
  KORMIGES_LeaderEnt() = default;
  // `array_size` is twice the number of tail points: three points come as 6. A negative size
  // throws, and a null `tail` gives that many zeros. `segment_count` is stored as given, without a
  // check against the array.
  KORMIGES_LeaderEnt(int type, short form, int de, int level, int blank_status, short subordinate, short use,
                     const char* label, int color, int line_font, int line_weight, int segment_count,
                     double arrow_height, double arrow_width, double z, double head_x, double head_y, int array_size,
                     const double* tail)
      : KORMIGES_EntInfo(type, form, de, level, blank_status, subordinate, use, label, color, line_font, line_weight),
        segment_count_(segment_count),
        arrow_height_(arrow_height),
        arrow_width_(arrow_width),
        z_(z),
        head_x_(head_x),
        head_y_(head_y),
        tail_(array_size, tail) {}

  // Compares the base and the numbers by value but the tail by identity, so a copy of a record
  // that was given a tail array is not equal to its source.
  bool operator==(const KORMIGES_LeaderEnt&) const = default;

  int getNumSeg() const { return segment_count_; }
  double getArrowHeight() const { return arrow_height_; }
  double getArrowWidth() const { return arrow_width_; }
  double getZdepth() const { return z_; }
  double getArrowHdXcoord() const { return head_x_; }
  double getArrowHdYcoord() const { return head_y_; }
  // -1 in a default record, 0 for an array without points; the pointer below is null in both
  // cases.
  int getArraySize() const { return tail_.size(); }
  const double* getTailCoordinatePairList() const { return tail_.data(); }

 private:
  // The -1 values here mark a record that has not been filled.
  int segment_count_ = -1;
  double arrow_height_ = -1;
  double arrow_width_ = -1;
  double z_ = -1;
  double head_x_ = -1;
  double head_y_ = -1;
  kriges::OwnedArray<double> tail_;
};

// A witness line, 106 of form 40. Its points are x, y pairs. It compares as its base does.
class KRIGES_API KORMIGES_WitnessLineEnt : public KORMIGES_EntInfo {
 public:
  KORMIGES_WitnessLineEnt() = default;
  // The points have no height of their own; `z` holds for all of them. `array_size` follows the
  // same rules as in the leader.
  KORMIGES_WitnessLineEnt(int type, short form, int de, int level, int blank_status, short subordinate, short use,
                          const char* label, int color, int line_font, int line_weight, int interpretation, double z,
                          int array_size, const double* coordinates)
      : KORMIGES_EntInfo(type, form, de, level, blank_status, subordinate, use, label, color, line_font, line_weight),
        interpretation_(interpretation),
        z_(z),
        coordinates_(array_size, coordinates) {}

  int getIntepretationFlag() const { return interpretation_; }
  double getZdisplacement() const { return z_; }
  int getArraySize() const { return coordinates_.size(); }
  // Read it in steps of two, up to getArraySize().
  const double* getcoordList() const { return coordinates_.data(); }

 private:
  int interpretation_ = -1;
  double z_ = -1;
  kriges::OwnedArray<double> coordinates_;
};
