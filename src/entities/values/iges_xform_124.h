#pragma once

#include <span>

#include "core/pooled.h"
#include "entities/iges_base_entity.h"

// A transformation matrix: p' = scale * (R p) + T. The scale exists in memory only; a file gets it folded into R.
class KRIGES_API iges_xform_124 final : public iges_base_entity, public kriges::Pooled<iges_xform_124> {
 public:
  // The identity, not yet valid.
  iges_xform_124() = default;
  // Three rows of R, each followed by its part of T.
  explicit iges_xform_124(const double rows[3][4]);
  // The copy has a Directory Entry of its own.
  iges_xform_124(const iges_xform_124& other);
  // The matrix comes composed with its chain of parents.
  iges_xform_124(int de, iges_scan& scan);

  int entity_id() const override { return kriges::entity_type::matrix; }
  // Writes the matrix anew on every call, unless it is the identity; its DE number is then 0.
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;

  void set(const double rows[3][4]);
  // Column 3 is T; row 3 is the implied 0 0 0 1.
  double getElement(int row, int column) const { return row < 3 ? rows_[row][column] : column == 3 ? 1.0 : 0.0; }
  double getScale() const { return scale_; }
  void setScale(double scale) { scale_ = scale; }
  void scaleTrans(double factor);

  // this = this * other, the scales aside.
  void multiply(const iges_xform_124& other);
  void multiply(const iges_xform_124Handle& other) { multiply(*other); }
  // Has `after` act after this matrix. Its scale always reaches T, and this matrix's scale only on request.
  void apply(const iges_xform_124& after, bool take_scale);
  // Has x and y exchanged and z negated before this matrix acts.
  void reverse();

  // Whether every point stays where it is, within FuzzReal on each element; a scaling held in R itself counts.
  bool isIdentity() const;
  // Exactly the identity, but for the scale.
  bool is_pure_scale() const;
  // Of R: negative for a matrix that mirrors.
  double determinant() const;
  // By how much lengths grow: exact for a uniform scaling, the mean of the stretches for any other.
  double length_factor() const;
  // Whether it flattens space, so that it places nothing.
  bool is_singular() const;

  // Moves points that are stored as x, y, z, x, y, z, ...
  void move_points(std::span<double> coordinates) const;
  // R v: neither scaled nor moved.
  iges_genpoint3 turn(const iges_genpoint3& vector) const;

 private:
  double rows_[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  double scale_ = 1.0;
};
