#pragma once

// The records of the dimensions. A long constructor takes over the sub-records it is given, which are null or come
// from new. An accessor answers null for a part that is absent. A curve is given as the text of its Parameter Data.

#include <utility>

#include "annotations/leader_records.h"
#include "annotations/note_record.h"

// An angular dimension, 202. The radius is that of its leaders' arcs.
class KRIGES_API KORMIGES_AngularDimensionEnt : public KORMIGES_EntInfo {
 public:
  KORMIGES_AngularDimensionEnt() = default;
  KORMIGES_AngularDimensionEnt(int type, short form, int de, int level, int blank_status, short subordinate, short use,
                               const char* label, int color, int line_font, int line_weight, double vertex_x,
                               double vertex_y, double radius, kriges::Owned<KORMIGES_GeneralNoteEnt> note,
                               kriges::Owned<KORMIGES_WitnessLineEnt> first_witness,
                               kriges::Owned<KORMIGES_WitnessLineEnt> second_witness,
                               kriges::Owned<KORMIGES_LeaderEnt> first_leader,
                               kriges::Owned<KORMIGES_LeaderEnt> second_leader)
      : KORMIGES_EntInfo(type, form, de, level, blank_status, subordinate, use, label, color, line_font, line_weight),
        vertex_x_(vertex_x),
        vertex_y_(vertex_y),
        radius_(radius),
        note_(std::move(note)),
        first_witness_(std::move(first_witness)),
        second_witness_(std::move(second_witness)),
        first_leader_(std::move(first_leader)),
        second_leader_(std::move(second_leader)) {}

  bool operator==(const KORMIGES_AngularDimensionEnt&) const = default;

  double getVertexXcoord() const { return vertex_x_; }
  double getVertexYcoord() const { return vertex_y_; }
  double getRadius() const { return radius_; }
  KORMIGES_GeneralNoteEnt* getGenNote() const { return note_.get(); }
  KORMIGES_WitnessLineEnt* getFirstWitness() const { return first_witness_.get(); }
  KORMIGES_WitnessLineEnt* getSecondWitness() const { return second_witness_.get(); }
  KORMIGES_LeaderEnt* getFirstLeader() const { return first_leader_.get(); }
  KORMIGES_LeaderEnt* getSecondLeader() const { return second_leader_.get(); }

 private:
  double vertex_x_ = 0;
  double vertex_y_ = 0;
  double radius_ = -1;
  kriges::Owned<KORMIGES_GeneralNoteEnt> note_;
  kriges::Owned<KORMIGES_WitnessLineEnt> first_witness_;
  kriges::Owned<KORMIGES_WitnessLineEnt> second_witness_;
  kriges::Owned<KORMIGES_LeaderEnt> first_leader_;
  kriges::Owned<KORMIGES_LeaderEnt> second_leader_;
};

// A curve dimension, 204.
class KRIGES_API KORMIGES_CurveDimensionEnt : public KORMIGES_EntInfo {
 public:
  KORMIGES_CurveDimensionEnt() = default;
  KORMIGES_CurveDimensionEnt(int type, short form, int de, int level, int blank_status, short subordinate, short use,
                             const char* label, int color, int line_font, int line_weight, const char* first_curve,
                             const char* second_curve, kriges::Owned<KORMIGES_GeneralNoteEnt> note,
                             kriges::Owned<KORMIGES_LeaderEnt> first_leader,
                             kriges::Owned<KORMIGES_LeaderEnt> second_leader,
                             kriges::Owned<KORMIGES_WitnessLineEnt> first_witness,
                             kriges::Owned<KORMIGES_WitnessLineEnt> second_witness)
      : KORMIGES_EntInfo(type, form, de, level, blank_status, subordinate, use, label, color, line_font, line_weight),
        first_curve_(first_curve),
        second_curve_(second_curve),
        note_(std::move(note)),
        first_leader_(std::move(first_leader)),
        second_leader_(std::move(second_leader)),
        first_witness_(std::move(first_witness)),
        second_witness_(std::move(second_witness)) {}

  bool operator==(const KORMIGES_CurveDimensionEnt&) const = default;

  const char16_t* getFirstCurve() const { return first_curve_.get(); }
  const char16_t* getSecondCurve() const { return second_curve_.get(); }
  KORMIGES_GeneralNoteEnt* getGenNote() const { return note_.get(); }
  KORMIGES_LeaderEnt* getFirstLeader() const { return first_leader_.get(); }
  KORMIGES_LeaderEnt* getSecondLeader() const { return second_leader_.get(); }
  KORMIGES_WitnessLineEnt* getFirstWitness() const { return first_witness_.get(); }
  KORMIGES_WitnessLineEnt* getSecondWitness() const { return second_witness_.get(); }

 private:
  kriges::OwnedText first_curve_;
  kriges::OwnedText second_curve_;
  kriges::Owned<KORMIGES_GeneralNoteEnt> note_;
  kriges::Owned<KORMIGES_LeaderEnt> first_leader_;
  kriges::Owned<KORMIGES_LeaderEnt> second_leader_;
  kriges::Owned<KORMIGES_WitnessLineEnt> first_witness_;
  kriges::Owned<KORMIGES_WitnessLineEnt> second_witness_;
};

namespace kriges {

// What a diameter and a radius dimension both hold: the centre of the arc that they measure, the note, and a leader
// or two.
class KRIGES_API ArcDimensionRecord : public KORMIGES_EntInfo {
 public:
  ArcDimensionRecord() = default;
  ArcDimensionRecord(int type, short form, int de, int level, int blank_status, short subordinate, short use,
                     const char* label, int color, int line_font, int line_weight, double center_x, double center_y,
                     Owned<KORMIGES_GeneralNoteEnt> note, Owned<KORMIGES_LeaderEnt> first_leader,
                     Owned<KORMIGES_LeaderEnt> second_leader)
      : KORMIGES_EntInfo(type, form, de, level, blank_status, subordinate, use, label, color, line_font, line_weight),
        center_x_(center_x),
        center_y_(center_y),
        note_(std::move(note)),
        first_leader_(std::move(first_leader)),
        second_leader_(std::move(second_leader)) {}

  bool operator==(const ArcDimensionRecord&) const = default;

  double getArcCenterX() const { return center_x_; }
  double getArcCenterY() const { return center_y_; }
  KORMIGES_GeneralNoteEnt* getGenNote() const { return note_.get(); }
  KORMIGES_LeaderEnt* getFirstLeader() const { return first_leader_.get(); }
  KORMIGES_LeaderEnt* getSecondLeader() const { return second_leader_.get(); }

 private:
  double center_x_ = -1;
  double center_y_ = -1;
  Owned<KORMIGES_GeneralNoteEnt> note_;
  Owned<KORMIGES_LeaderEnt> first_leader_;
  Owned<KORMIGES_LeaderEnt> second_leader_;
};

}  // namespace kriges

// A diameter dimension, 206.
class KRIGES_API KORMIGES_DiameterDimensionEnt : public kriges::ArcDimensionRecord {
 public:
  using ArcDimensionRecord::ArcDimensionRecord;

  bool operator==(const KORMIGES_DiameterDimensionEnt&) const = default;
};

// A linear dimension, 216.
class KRIGES_API KORMIGES_LinearDimensionEnt : public KORMIGES_EntInfo {
 public:
  KORMIGES_LinearDimensionEnt() = default;
  KORMIGES_LinearDimensionEnt(int type, short form, int de, int level, int blank_status, short subordinate, short use,
                              const char* label, int color, int line_font, int line_weight,
                              kriges::Owned<KORMIGES_GeneralNoteEnt> note,
                              kriges::Owned<KORMIGES_LeaderEnt> first_leader,
                              kriges::Owned<KORMIGES_LeaderEnt> second_leader,
                              kriges::Owned<KORMIGES_WitnessLineEnt> first_witness,
                              kriges::Owned<KORMIGES_WitnessLineEnt> second_witness)
      : KORMIGES_EntInfo(type, form, de, level, blank_status, subordinate, use, label, color, line_font, line_weight),
        note_(std::move(note)),
        first_leader_(std::move(first_leader)),
        second_leader_(std::move(second_leader)),
        first_witness_(std::move(first_witness)),
        second_witness_(std::move(second_witness)) {}

  bool operator==(const KORMIGES_LinearDimensionEnt&) const = default;

  KORMIGES_GeneralNoteEnt* getGenNote() const { return note_.get(); }
  KORMIGES_LeaderEnt* getFirstLeader() const { return first_leader_.get(); }
  KORMIGES_LeaderEnt* getSecondLeader() const { return second_leader_.get(); }
  KORMIGES_WitnessLineEnt* getFirstWitness() const { return first_witness_.get(); }
  KORMIGES_WitnessLineEnt* getSecondWitness() const { return second_witness_.get(); }

 private:
  kriges::Owned<KORMIGES_GeneralNoteEnt> note_;
  kriges::Owned<KORMIGES_LeaderEnt> first_leader_;
  kriges::Owned<KORMIGES_LeaderEnt> second_leader_;
  kriges::Owned<KORMIGES_WitnessLineEnt> first_witness_;
  kriges::Owned<KORMIGES_WitnessLineEnt> second_witness_;
};

// An ordinate dimension, 218. One that was read has a leader or a witness line, never both.
class KRIGES_API KORMIGES_OrdinateDimensionEnt : public KORMIGES_EntInfo {
 public:
  KORMIGES_OrdinateDimensionEnt() = default;
  KORMIGES_OrdinateDimensionEnt(int type, short form, int de, int level, int blank_status, short subordinate, short use,
                                const char* label, int color, int line_font, int line_weight,
                                kriges::Owned<KORMIGES_GeneralNoteEnt> note, kriges::Owned<KORMIGES_LeaderEnt> leader,
                                kriges::Owned<KORMIGES_WitnessLineEnt> witness)
      : KORMIGES_EntInfo(type, form, de, level, blank_status, subordinate, use, label, color, line_font, line_weight),
        note_(std::move(note)),
        leader_(std::move(leader)),
        witness_(std::move(witness)) {}

  bool operator==(const KORMIGES_OrdinateDimensionEnt&) const = default;

  KORMIGES_GeneralNoteEnt* getGenNote() const { return note_.get(); }
  KORMIGES_LeaderEnt* getLeader() const { return leader_.get(); }
  KORMIGES_WitnessLineEnt* getWitness() const { return witness_.get(); }

 private:
  kriges::Owned<KORMIGES_GeneralNoteEnt> note_;
  kriges::Owned<KORMIGES_LeaderEnt> leader_;
  kriges::Owned<KORMIGES_WitnessLineEnt> witness_;
};

// A point dimension, 220.
class KRIGES_API KORMIGES_PointDimensionEnt : public KORMIGES_EntInfo {
 public:
  KORMIGES_PointDimensionEnt() = default;
  KORMIGES_PointDimensionEnt(int type, short form, int de, int level, int blank_status, short subordinate, short use,
                             const char* label, int color, int line_font, int line_weight,
                             kriges::Owned<KORMIGES_GeneralNoteEnt> note, kriges::Owned<KORMIGES_LeaderEnt> leader,
                             const char* curve)
      : KORMIGES_EntInfo(type, form, de, level, blank_status, subordinate, use, label, color, line_font, line_weight),
        note_(std::move(note)),
        leader_(std::move(leader)),
        curve_(curve) {}

  bool operator==(const KORMIGES_PointDimensionEnt&) const = default;

  KORMIGES_GeneralNoteEnt* getGenNote() const { return note_.get(); }
  KORMIGES_LeaderEnt* getLeader() const { return leader_.get(); }
  const char16_t* getCurve() const { return curve_.get(); }

 private:
  kriges::Owned<KORMIGES_GeneralNoteEnt> note_;
  kriges::Owned<KORMIGES_LeaderEnt> leader_;
  kriges::OwnedText curve_;
};

// A radius dimension, 222.
class KRIGES_API KORMIGES_RadiusDimensionEnt : public kriges::ArcDimensionRecord {
 public:
  using ArcDimensionRecord::ArcDimensionRecord;

  bool operator==(const KORMIGES_RadiusDimensionEnt&) const = default;
};
