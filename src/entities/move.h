#pragma once

#include <type_traits>
#include <utility>

#include "entities/iges_entity.h"
#include "entities/step.h"
#include "korm/base/array.h"
#include "korm/base/hash_map.h"

namespace kriges {

// One application of a matrix to everything that an entity is made of. A part with a single holder moves in place.
// A shared part stays where it is, and every holder that the move meets is given the same moved copy of it. So each
// object moves once, nothing outside the entity moves, and the cost is linear.
class KRIGES_API Move {
 public:
  explicit Move(const iges_xform_124& matrix) : matrix_(matrix) {}

  const iges_xform_124& matrix() const { return matrix_; }
  double scale() const { return matrix_.getScale(); }
  // By how much the lengths of what moves grow, whether the matrix holds its scaling in its scale or in its rows.
  double length_factor() const { return matrix_.length_factor(); }
  bool mirrors() const { return matrix_.determinant() < 0.0; }

  // Moves what `part` holds, if anything. It may hold another object afterwards.
  template <class T>
  void operator()(Handle<T>& part) {
    if (!part) return;
    if (is_shared(*part)) {
      if (const KORMReferenceHandle* moved = copies_.find(part.counted())) {
        part = static_cast<T*>(moved->counted());
        return;
      }
      Handle<T> copy = copy_of(*part);
      if (!copy) return;
      copies_[part.counted()] = copy;
      part = std::move(copy);
    }
    advance(*part);
  }

  template <class T>
  void operator()(KORMDynamicArray<Handle<T>>& parts) {
    for (Handle<T>& part : parts) (*this)(part);
  }

  // Has `move_data` move the data of `owner` so that this move acts after the owner's own matrix. Only a pure scale
  // can pass through that matrix; otherwise the data take both at once, and the matrix is dropped.
  void after_matrix_of(iges_entity& owner, Step<Move> move_data);
  // The matrix that the data of `owner` take when `after_matrix_of` moves them; asked before they move.
  iges_xform_124 taken_by(const iges_entity& owner) const;

 private:
  template <class T>
  static bool is_shared(const T& part) {
    if constexpr (std::is_base_of_v<iges_entity, T>)
      if (may_share_curves(part)) return true;
    return part.GetReferenceCount() > 1;
  }

  template <class T>
  static Handle<T> copy_of(const T& part) {
    if constexpr (std::is_base_of_v<iges_entity, T>)
      return static_cast<T*>(stand_in_for(part).get());
    else
      return make_handle<T>(part);
  }

  template <class T>
  void advance(T& part) {
    part.join_move(*this);
  }
  void advance(iges_genpoint3& point) { point.apply(matrix_); }

  // Whether the data of `owner` take its own matrix along with this move.
  bool joins_own_matrix(const iges_entity& owner) const;
  static bool may_share_curves(const iges_entity& entity);
  static iges_entityHandle stand_in_for(const iges_entity& entity);

  iges_xform_124 matrix_;
  // Holding the originals keeps them shared until the move ends, so that their last holder takes the copy too.
  KORMHashMap<Handle<KORMReferenceCount>, KORMReferenceHandle> copies_;
};

// Base of the entities that take a matrix into their data, and into the entities they are made of.
template <class Base>
class MovesItsData : public Base {
 public:
  MovesItsData() = default;
  MovesItsData(int de, iges_scan& scan) : Base(de, scan) {}

  using Base::apply;
  void apply(const iges_xform_124& m) final {
    Move move(m);
    join_move(move);
  }
  void join_move(Move& move) final {
    move.after_matrix_of(*this, [this](Move& whole) { move_data(whole); });
  }

 private:
  virtual void move_data(Move& move) = 0;
};

// Base of the entities that gather others, and hand their own matrix down to them on request.
class KRIGES_API CompoundEntity : public MovesItsData<iges_entity> {
 public:
  using MovesItsData::apply, MovesItsData::MovesItsData;
  void apply() final;
};

}  // namespace kriges
