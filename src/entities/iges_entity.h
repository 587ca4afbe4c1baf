#pragma once

#include <utility>

#include "entities/iges_base_entity.h"
#include "entities/values/iges_genpoint.h"
#include "entities/values/iges_xform_124.h"

namespace kriges {
class Move;
}

// An entity that may have a transformation matrix and a colour definition. Copies share both.
class KRIGES_API iges_entity : public iges_base_entity {
 public:
  iges_entity() = default;
  iges_entity(int de, iges_scan& scan) : iges_base_entity(de, scan) {}

  virtual void apply(const iges_xform_124&) {}
  // Applies the entity's own matrix.
  virtual void apply() {}
  // Empty for a type that cannot be copied.
  virtual iges_entityHandle copy() const { return {}; }

  // As apply, for an entity that is one part of what is being moved.
  virtual void join_move(kriges::Move& move);
  // What a move works on in place of an entity that others hold too. Empty for a type that never moves.
  virtual iges_entityHandle copy_for_move() const { return copy(); }

  iges_xform_124Handle get_xform() const { return xform_; }
  void setTransform(iges_xform_124Handle xform) { xform_ = std::move(xform); }
  iges_color_314Handle get_colorEnt() const { return color_definition_; }
  // Does nothing in the JAMA flavour, which has no colour definitions.
  void setColorEnt(iges_color_314Handle color);

  void getAttrib(iges_entity_attribs& attributes) const;
  void setAttrib(const iges_entity_attribs& attributes);

  // Takes the Directory Entry fields, the flags and the colour definition of `source`; keeps its own matrix.
  void copy_entry_from(const iges_entity& source);
  // A new matrix equal to the entity's; empty when it has none.
  iges_xform_124Handle copy_of_xform() const;

 protected:
  iges_entity(const iges_entity&) = default;
  iges_entity& operator=(const iges_entity&) = default;

  // The body of a reading constructor: hands the entity's record to `read`; unless that refuses, fetches the matrix
  // and the colour, marks the entry as read and makes the entity valid. Answers whether it is.
  bool read_entity(iges_scan& scan, kriges::Step<const iges_pd_record> read);
  void fetch_xform(iges_scan& scan);
  void fetch_color(iges_scan& scan);

  // The body of write_to_iges_file: a valid entity that this write has not taken yet writes its matrix and colour,
  // then the parameters that `fill` gives, then its Directory Entry. When `fill` refuses, the answer is 0.
  int write_entity(std::FILE* de_stream, std::FILE* pd_stream, kriges::Step<kriges::ParameterWriter> fill);

  // The entity's matrix, to be changed: copied first when another holder shares it, the identity when there was none.
  iges_xform_124& own_xform();

  // For a type that keeps its data in definition space: puts `m` after the entity's matrix, less m's scale, by which
  // the caller multiplies its data.
  void compose_xform(const iges_xform_124& m);

  // Hands the entity's matrix, if any, to `move_data` and drops it.
  template <class MoveData>
  void bake_xform(MoveData&& move_data) {
    if (const iges_xform_124Handle own = std::move(xform_)) move_data(*own);
  }

  // For a type that moves its data: has `m` act after the entity's matrix. Only a pure scale can pass through that
  // matrix; for any other `m` it is baked in first.
  template <class MoveData>
  void move_by(const iges_xform_124& m, MoveData&& move_data) {
    const iges_xform_124Handle keep_alive = xform_;  // `m` may be this very matrix.
    if (!m.is_pure_scale()) bake_xform(move_data);
    move_data(m);
    if (xform_ && m.getScale() != 1.0) own_xform().scaleTrans(m.getScale());
  }

 private:
  friend class kriges::Move;

  iges_xform_124Handle xform_;
  iges_color_314Handle color_definition_;
};

// Puts `target` where `source` stood: its DE number, status, display attributes, validity, matrix and colour.
KRIGES_API void ir_copy_entity_attributes(const iges_entityHandle& source, const iges_entityHandle& target);
