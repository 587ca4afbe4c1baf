/*
 * Holds dimension annotations as records: the fields common to all entities go to the base, and
 * each class adds its own coordinates, curve texts and sub-records. Construction takes the same
 * path everywhere: the public long constructor wraps its raw pointers in a private Parts aggregate
 * and delegates to a private constructor, which builds the base, then the class's numbers or
 * texts, and moves the Parts in last. As the Parts own the pointers before the base exists, an
 * exception at any later step unwinds through them. There are no setters; the accessors lend out
 * what the record holds, and equality covers the base as well as the members.
 */
#pragma once

// The records of the dimensions. Each derives from the record base alone. A long constructor takes over the
// sub-records it is given, which are null or come from new, and frees them should it fail. An accessor answers null
// for a part that is absent. A curve is given as the text of its Parameter Data.

#include <utility>

#include "annotations/leader_records.h"
#include "annotations/note_record.h"

// An angular dimension, 202. The radius is that of its leaders' arcs.
class KRIGES_API KORMIGES_AngularDimensionEnt : public KORMIGES_EntInfo {
 public:
  // Leaves the vertex at (0, 0), the radius at -1 and the parts empty, as the member initialisers
  // below say.
  KORMIGES_AngularDimensionEnt() = default;
  // Give each sub-record to one record only, and only once per call: every pointer gets an owner
  // that will free it. The leading Parts argument is what selects the private constructor, since
  // the public one starts with an int. The remaining arguments are plain numbers and pointers,
  // whose copying cannot throw, so nothing can fail ahead of the take-over.
  KORMIGES_AngularDimensionEnt(int type, short form, int de, int level, int blank_status, short subordinate, short use,
                               const char* label, int color, int line_font, int line_weight, double vertex_x,
                               double vertex_y, double radius, KORMIGES_GeneralNoteEnt* note,
                               KORMIGES_WitnessLineEnt* first_witness, KORMIGES_WitnessLineEnt* second_witness,
                               KORMIGES_LeaderEnt* first_leader, KORMIGES_LeaderEnt* second_leader)
      : KORMIGES_AngularDimensionEnt(Parts{note, first_witness, second_witness, first_leader, second_leader}, type,
                                     form, de, level, blank_status, subordinate, use, label, color, line_font,
                                     line_weight, vertex_x, vertex_y, radius) {}

  // Compares the base first, then the members in the order of their declaration. Coordinates must
  // match exactly, without a tolerance: radii of 1.0 and 1.0000001 make two records differ, and a
  // record with a NaN coordinate does not even equal itself.
  bool operator==(const KORMIGES_AngularDimensionEnt&) const = default;

  double getVertexXcoord() const { return vertex_x_; }
  double getVertexYcoord() const { return vertex_y_; }
  double getRadius() const { return radius_; }
  // The record keeps ownership, so callers must neither delete the note nor use it after the
  // record is gone. The pointer is not to const: even a const record lets its note be changed
  // through it. The same holds for the other sub-record accessors.
  KORMIGES_GeneralNoteEnt* getGenNote() const { return parts_.note.get(); }
  KORMIGES_WitnessLineEnt* getFirstWitness() const { return parts_.first_witness.get(); }
  KORMIGES_WitnessLineEnt* getSecondWitness() const { return parts_.second_witness.get(); }
  KORMIGES_LeaderEnt* getFirstLeader() const { return parts_.first_leader.get(); }
  KORMIGES_LeaderEnt* getSecondLeader() const { return parts_.second_leader.get(); }

 private:
  // Taken over before anything else is built.
  struct Parts {
    // Aggregate initialisation goes by position, so this order has to match the braces in the
    // public constructor. Witness lines come before leaders here, while the curve and linear
    // dimensions have it the other way round. Swapping the two witness lines, or the two leaders,
    // would still compile and silently exchange first and second.
    kriges::Owned<KORMIGES_GeneralNoteEnt> note;
    kriges::Owned<KORMIGES_WitnessLineEnt> first_witness;
    kriges::Owned<KORMIGES_WitnessLineEnt> second_witness;
    kriges::Owned<KORMIGES_LeaderEnt> first_leader;
    kriges::Owned<KORMIGES_LeaderEnt> second_leader;

    // The record's own defaulted comparison depends on this one: without it, that operator would
    // be defined as deleted.
    bool operator==(const Parts&) const = default;
  };

  // Takes the parts by value, so the parameter owns them while the base is built. If the base
  // constructor throws, say for want of memory, the parameter's destructor frees all five
  // sub-records; otherwise they are moved into the member and the parameter is left with nothing
  // to free.
  KORMIGES_AngularDimensionEnt(Parts parts, int type, short form, int de, int level, int blank_status,
                               short subordinate, short use, const char* label, int color, int line_font,
                               int line_weight, double vertex_x, double vertex_y, double radius)
      : KORMIGES_EntInfo(type, form, de, level, blank_status, subordinate, use, label, color, line_font, line_weight),
        vertex_x_(vertex_x),
        vertex_y_(vertex_y),
        radius_(radius),
        parts_(std::move(parts)) {}

  double vertex_x_ = 0;
  double vertex_y_ = 0;
  // No real arc has a negative radius, so -1 tells a default record from one that was given its
  // radius. The vertex has no such mark, as (0, 0) is an ordinary position.
  double radius_ = -1;
  // Ownership passes here from the constructor's parameter in the last initialiser; at every
  // moment one of the two holds the records.
  Parts parts_;
};

// A curve dimension, 204.
class KRIGES_API KORMIGES_CurveDimensionEnt : public KORMIGES_EntInfo {
 public:
  KORMIGES_CurveDimensionEnt() = default;
  // The curve texts come before the sub-records in this parameter list but after them in the
  // private constructor's, where the parts have to lead. Both texts have the same type, so the
  // compiler will not notice if they are exchanged.
  KORMIGES_CurveDimensionEnt(int type, short form, int de, int level, int blank_status, short subordinate, short use,
                             const char* label, int color, int line_font, int line_weight, const char* first_curve,
                             const char* second_curve, KORMIGES_GeneralNoteEnt* note, KORMIGES_LeaderEnt* first_leader,
                             KORMIGES_LeaderEnt* second_leader, KORMIGES_WitnessLineEnt* first_witness,
                             KORMIGES_WitnessLineEnt* second_witness)
      : KORMIGES_CurveDimensionEnt(Parts{note, first_leader, second_leader, first_witness, second_witness}, type, form,
                                   de, level, blank_status, subordinate, use, label, color, line_font, line_weight,
                                   first_curve, second_curve) {}

  bool operator==(const KORMIGES_CurveDimensionEnt&) const = default;

  // Points into text owned by the record, and so is valid no longer than the record. The
  // constructor takes char text, but it is held and returned as char16_t.
  const char16_t* getFirstCurve() const { return first_curve_.get(); }
  const char16_t* getSecondCurve() const { return second_curve_.get(); }
  KORMIGES_GeneralNoteEnt* getGenNote() const { return parts_.note.get(); }
  KORMIGES_LeaderEnt* getFirstLeader() const { return parts_.first_leader.get(); }
  KORMIGES_LeaderEnt* getSecondLeader() const { return parts_.second_leader.get(); }
  KORMIGES_WitnessLineEnt* getFirstWitness() const { return parts_.first_witness.get(); }
  KORMIGES_WitnessLineEnt* getSecondWitness() const { return parts_.second_witness.get(); }

 private:
  // Taken over before anything else is built.
  struct Parts {
    // Leaders precede witness lines, as in the public constructor's arguments. Keep the two orders
    // in step when adding a part.
    kriges::Owned<KORMIGES_GeneralNoteEnt> note;
    kriges::Owned<KORMIGES_LeaderEnt> first_leader;
    kriges::Owned<KORMIGES_LeaderEnt> second_leader;
    kriges::Owned<KORMIGES_WitnessLineEnt> first_witness;
    kriges::Owned<KORMIGES_WitnessLineEnt> second_witness;

    bool operator==(const Parts&) const = default;
  };

  // Building the two texts can fail too. Should the second one throw, the first text and the base
  // are destroyed, and the sub-records, still held by the parameter, are freed with it.
  KORMIGES_CurveDimensionEnt(Parts parts, int type, short form, int de, int level, int blank_status, short subordinate,
                             short use, const char* label, int color, int line_font, int line_weight,
                             const char* first_curve, const char* second_curve)
      : KORMIGES_EntInfo(type, form, de, level, blank_status, subordinate, use, label, color, line_font, line_weight),
        first_curve_(first_curve),
        second_curve_(second_curve),
        parts_(std::move(parts)) {}

  // Declared before the parts, and members are built in declaration order whatever the initialiser
  // list says; keep the list in the same order.
  kriges::OwnedText first_curve_;
  kriges::OwnedText second_curve_;
  Parts parts_;
};

// A diameter dimension, 206.
class KRIGES_API KORMIGES_DiameterDimensionEnt : public KORMIGES_EntInfo {
 public:
  KORMIGES_DiameterDimensionEnt() = default;
  // Nothing here sets or checks the entity type: the caller passes it, and it goes to the base as
  // given. A dimension with one leader passes null for the other.
  KORMIGES_DiameterDimensionEnt(int type, short form, int de, int level, int blank_status, short subordinate, short use,
                                const char* label, int color, int line_font, int line_weight, double center_x,
                                double center_y, KORMIGES_GeneralNoteEnt* note, KORMIGES_LeaderEnt* first_leader,
                                KORMIGES_LeaderEnt* second_leader)
      : KORMIGES_DiameterDimensionEnt(Parts{note, first_leader, second_leader}, type, form, de, level, blank_status,
                                      subordinate, use, label, color, line_font, line_weight, center_x, center_y) {}

  bool operator==(const KORMIGES_DiameterDimensionEnt&) const = default;

  // Only X and Y of the centre are held; the record has no depth of its own for it.
  double getArcCenterX() const { return center_x_; }
  double getArcCenterY() const { return center_y_; }
  KORMIGES_GeneralNoteEnt* getGenNote() const { return parts_.note.get(); }
  KORMIGES_LeaderEnt* getFirstLeader() const { return parts_.first_leader.get(); }
  KORMIGES_LeaderEnt* getSecondLeader() const { return parts_.second_leader.get(); }

 private:
  // Taken over before anything else is built.
  struct Parts {
    // One note and two leaders, with no place for witness lines.
    kriges::Owned<KORMIGES_GeneralNoteEnt> note;
    kriges::Owned<KORMIGES_LeaderEnt> first_leader;
    kriges::Owned<KORMIGES_LeaderEnt> second_leader;

    bool operator==(const Parts&) const = default;
  };

  KORMIGES_DiameterDimensionEnt(Parts parts, int type, short form, int de, int level, int blank_status,
                                short subordinate, short use, const char* label, int color, int line_font,
                                int line_weight, double center_x, double center_y)
      : KORMIGES_EntInfo(type, form, de, level, blank_status, subordinate, use, label, color, line_font, line_weight),
        center_x_(center_x),
        center_y_(center_y),
        parts_(std::move(parts)) {}

  // Both coordinates start at -1, unlike the angular vertex, which starts at 0. A centre can
  // really lie at (-1, -1), so these values alone do not prove that a record was never filled.
  double center_x_ = -1;
  double center_y_ = -1;
  Parts parts_;
};

// A linear dimension, 216.
class KRIGES_API KORMIGES_LinearDimensionEnt : public KORMIGES_EntInfo {
 public:
  KORMIGES_LinearDimensionEnt() = default;
  // Has no coordinates or texts of its own: besides the base fields, everything it is given is a
  // sub-record.
  KORMIGES_LinearDimensionEnt(int type, short form, int de, int level, int blank_status, short subordinate, short use,
                              const char* label, int color, int line_font, int line_weight,
                              KORMIGES_GeneralNoteEnt* note, KORMIGES_LeaderEnt* first_leader,
                              KORMIGES_LeaderEnt* second_leader, KORMIGES_WitnessLineEnt* first_witness,
                              KORMIGES_WitnessLineEnt* second_witness)
      : KORMIGES_LinearDimensionEnt(Parts{note, first_leader, second_leader, first_witness, second_witness}, type, form,
                                    de, level, blank_status, subordinate, use, label, color, line_font, line_weight) {}

  // With no members but the parts, two records are equal when their bases and their parts are.
  bool operator==(const KORMIGES_LinearDimensionEnt&) const = default;

  KORMIGES_GeneralNoteEnt* getGenNote() const { return parts_.note.get(); }
  KORMIGES_LeaderEnt* getFirstLeader() const { return parts_.first_leader.get(); }
  KORMIGES_LeaderEnt* getSecondLeader() const { return parts_.second_leader.get(); }
  KORMIGES_WitnessLineEnt* getFirstWitness() const { return parts_.first_witness.get(); }
  KORMIGES_WitnessLineEnt* getSecondWitness() const { return parts_.second_witness.get(); }

 private:
  // Taken over before anything else is built.
  struct Parts {
    // The nested type may be used in the public constructor above because initialisers are
    // compiled once the class is complete. A parameter list is not, so this type must stay ahead
    // of the private constructor.
    kriges::Owned<KORMIGES_GeneralNoteEnt> note;
    kriges::Owned<KORMIGES_LeaderEnt> first_leader;
    kriges::Owned<KORMIGES_LeaderEnt> second_leader;
    kriges::Owned<KORMIGES_WitnessLineEnt> first_witness;
    kriges::Owned<KORMIGES_WitnessLineEnt> second_witness;

    bool operator==(const Parts&) const = default;
  };

  // The base is the only step that can fail before the parts are moved in.
  KORMIGES_LinearDimensionEnt(Parts parts, int type, short form, int de, int level, int blank_status, short subordinate,
                              short use, const char* label, int color, int line_font, int line_weight)
      : KORMIGES_EntInfo(type, form, de, level, blank_status, subordinate, use, label, color, line_font, line_weight),
        parts_(std::move(parts)) {}

  Parts parts_;
};

// An ordinate dimension, 218. One that was read has a leader or a witness line, never both.
class KRIGES_API KORMIGES_OrdinateDimensionEnt : public KORMIGES_EntInfo {
 public:
  KORMIGES_OrdinateDimensionEnt() = default;
  // For a dimension drawn with a leader, the witness argument is null: with (note, leader, null),
  // getLeader() answers the leader and getWitness() null. The constructor does not enforce the
  // choice, so a caller that builds a record itself may pass both.
  KORMIGES_OrdinateDimensionEnt(int type, short form, int de, int level, int blank_status, short subordinate, short use,
                                const char* label, int color, int line_font, int line_weight,
                                KORMIGES_GeneralNoteEnt* note, KORMIGES_LeaderEnt* leader,
                                KORMIGES_WitnessLineEnt* witness)
      : KORMIGES_OrdinateDimensionEnt(Parts{note, leader, witness}, type, form, de, level, blank_status, subordinate,
                                      use, label, color, line_font, line_weight) {}

  bool operator==(const KORMIGES_OrdinateDimensionEnt&) const = default;

  KORMIGES_GeneralNoteEnt* getGenNote() const { return parts_.note.get(); }
  // Test for null before use: in a record that was read, at least one of this and getWitness() is
  // null.
  KORMIGES_LeaderEnt* getLeader() const { return parts_.leader.get(); }
  KORMIGES_WitnessLineEnt* getWitness() const { return parts_.witness.get(); }

 private:
  // Taken over before anything else is built.
  struct Parts {
    // Both alternatives have a slot of their own, so no separate flag says which one is in use.
    kriges::Owned<KORMIGES_GeneralNoteEnt> note;
    kriges::Owned<KORMIGES_LeaderEnt> leader;
    kriges::Owned<KORMIGES_WitnessLineEnt> witness;

    bool operator==(const Parts&) const = default;
  };

  KORMIGES_OrdinateDimensionEnt(Parts parts, int type, short form, int de, int level, int blank_status,
                                short subordinate, short use, const char* label, int color, int line_font,
                                int line_weight)
      : KORMIGES_EntInfo(type, form, de, level, blank_status, subordinate, use, label, color, line_font, line_weight),
        parts_(std::move(parts)) {}

  Parts parts_;
};

// A point dimension, 220.
class KRIGES_API KORMIGES_PointDimensionEnt : public KORMIGES_EntInfo {
 public:
  KORMIGES_PointDimensionEnt() = default;
  // The curve comes last in both constructors, after the sub-records, whereas the curve dimension
  // takes its texts ahead of them.
  KORMIGES_PointDimensionEnt(int type, short form, int de, int level, int blank_status, short subordinate, short use,
                             const char* label, int color, int line_font, int line_weight,
                             KORMIGES_GeneralNoteEnt* note, KORMIGES_LeaderEnt* leader, const char* curve)
      : KORMIGES_PointDimensionEnt(Parts{note, leader}, type, form, de, level, blank_status, subordinate, use, label,
                                   color, line_font, line_weight, curve) {}

  bool operator==(const KORMIGES_PointDimensionEnt&) const = default;

  KORMIGES_GeneralNoteEnt* getGenNote() const { return parts_.note.get(); }
  KORMIGES_LeaderEnt* getLeader() const { return parts_.leader.get(); }
  // Borrowed from the record, like the sub-records, but read-only.
  const char16_t* getCurve() const { return curve_.get(); }

 private:
  // Taken over before anything else is built.
  struct Parts {
    kriges::Owned<KORMIGES_GeneralNoteEnt> note;
    kriges::Owned<KORMIGES_LeaderEnt> leader;

    bool operator==(const Parts&) const = default;
  };

  // The text is built while the parameter still holds the note and the leader, so both are freed
  // if that fails.
  KORMIGES_PointDimensionEnt(Parts parts, int type, short form, int de, int level, int blank_status, short subordinate,
                             short use, const char* label, int color, int line_font, int line_weight, const char* curve)
      : KORMIGES_EntInfo(type, form, de, level, blank_status, subordinate, use, label, color, line_font, line_weight),
        curve_(curve),
        parts_(std::move(parts)) {}

  kriges::OwnedText curve_;
  Parts parts_;
};

// A radius dimension, 222.
class KRIGES_API KORMIGES_RadiusDimensionEnt : public KORMIGES_EntInfo {
 public:
  KORMIGES_RadiusDimensionEnt() = default;
  // Takes the same arguments in the same order as the diameter dimension; only the type number and
  // the class tell the two apart.
  KORMIGES_RadiusDimensionEnt(int type, short form, int de, int level, int blank_status, short subordinate, short use,
                              const char* label, int color, int line_font, int line_weight, double center_x,
                              double center_y, KORMIGES_GeneralNoteEnt* note, KORMIGES_LeaderEnt* first_leader,
                              KORMIGES_LeaderEnt* second_leader)
      : KORMIGES_RadiusDimensionEnt(Parts{note, first_leader, second_leader}, type, form, de, level, blank_status,
                                    subordinate, use, label, color, line_font, line_weight, center_x, center_y) {}

  // The centre is compared exactly, so two records whose centres differ by rounding alone are
  // unequal.
  bool operator==(const KORMIGES_RadiusDimensionEnt&) const = default;

  double getArcCenterX() const { return center_x_; }
  double getArcCenterY() const { return center_y_; }
  KORMIGES_GeneralNoteEnt* getGenNote() const { return parts_.note.get(); }
  KORMIGES_LeaderEnt* getFirstLeader() const { return parts_.first_leader.get(); }
  KORMIGES_LeaderEnt* getSecondLeader() const { return parts_.second_leader.get(); }

 private:
  // Taken over before anything else is built.
  struct Parts {
    // Same layout as in the diameter dimension, but a separate private type: neither class can
    // take the other's parts.
    kriges::Owned<KORMIGES_GeneralNoteEnt> note;
    kriges::Owned<KORMIGES_LeaderEnt> first_leader;
    kriges::Owned<KORMIGES_LeaderEnt> second_leader;

    bool operator==(const Parts&) const = default;
  };

  KORMIGES_RadiusDimensionEnt(Parts parts, int type, short form, int de, int level, int blank_status, short subordinate,
                              short use, const char* label, int color, int line_font, int line_weight, double center_x,
                              double center_y)
      : KORMIGES_EntInfo(type, form, de, level, blank_status, subordinate, use, label, color, line_font, line_weight),
        center_x_(center_x),
        center_y_(center_y),
        parts_(std::move(parts)) {}

  // As in the diameter dimension, -1 is a starting value and also a possible coordinate.
  double center_x_ = -1;
  double center_y_ = -1;
  Parts parts_;
};
