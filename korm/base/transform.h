/*
 * Provides square matrices and, built on them, morphs that map points and vectors in two or three
 * dimensions. The matrix keeps its rows as points, so applying it takes one product per row, and
 * determinants use the same point operations. A morph holds matrix, translation and scale side by
 * side and combines them only when it maps something.
 */
#pragma once

#include <array>

#include "korm/base/export.h"
#include "korm/base/point.h"

// A square matrix that acts on column vectors. It starts as the identity.
template <class Point>
class KORMAffine {
  static constexpr int dimension = Point::dimension;

 public:
  KORMAffine() noexcept { MakeIdentity(); }

  void MakeIdentity() noexcept {
    rows_ = {};
    for (int i = 0; i < dimension; ++i) rows_[i][i] = 1;
  }
  double GetElement(int row, int column) const noexcept { return rows_[row][column]; }
  void SetElement(int row, int column, double value) noexcept { rows_[row][column] = value; }
  // The reference points into this matrix and follows later changes to it; GetColumn has to gather
  // its values and returns a copy.
  const Point& GetRow(int row) const noexcept { return rows_[row]; }
  void SetRow(int row, const Point& values) noexcept { rows_[row] = values; }
  Point GetColumn(int column) const noexcept {
    Point values;
    for (int row = 0; row < dimension; ++row) values[row] = rows_[row][column];
    return values;
  }
  void SetColumn(int column, const Point& values) noexcept {
    for (int row = 0; row < dimension; ++row) rows_[row][column] = values[row];
  }

  double Determinant() const noexcept {
    if constexpr (dimension == 2)
      return rows_[0].VectorProduct(rows_[1]);
    else
      return rows_[0] * rows_[1].VectorProduct(rows_[2]);
  }
  Point operator*(const Point& vector) const noexcept {
    Point image;
    for (int row = 0; row < dimension; ++row) image[row] = rows_[row] * vector;
    return image;
  }
  // The product acts as `first` and then this matrix, since each of its columns is this matrix
  // applied to a column of `first`. Swapping the operands generally changes the result.
  KORMAffine operator*(const KORMAffine& first) const noexcept {
    KORMAffine product;
    for (int column = 0; column < dimension; ++column) product.SetColumn(column, *this * first.GetColumn(column));
    return product;
  }

 private:
  std::array<Point, dimension> rows_;
};
using KORMAffine2D = KORMAffine<KORMPoint2D>;
using KORMAffine3D = KORMAffine<KORMPoint3D>;

// p' = scale · (affine p) + translation. It starts as the identity.
template <class Point>
class KORMMorph {
 public:
  KORMMorph() noexcept = default;
  explicit KORMMorph(double scale) noexcept : scale_(scale) {}
  explicit KORMMorph(const Point& translation) noexcept : translation_(translation) {}
  KORMMorph(const KORMAffine<Point>& affine, const Point& translation, double scale = 1) noexcept
      : affine_(affine), translation_(translation), scale_(scale) {}

  const KORMAffine<Point>& affine() const noexcept { return affine_; }
  const Point& translation() const noexcept { return translation_; }
  double scaleFactor() const noexcept { return scale_; }

  Point mapVector(const Point& vector) const noexcept { return affine_ * vector * scale_; }
  // The translation is added unscaled: with the identity matrix, scale 2 and translation (1, 0),
  // the point (3, 0) goes to (7, 0) but the vector (3, 0) to (6, 0).
  Point mapPoint(const Point& point) const noexcept { return mapVector(point) + translation_; }

  // Within FuzzReal.
  bool isIdentity() const noexcept {
    // Matrix and scale are tested apart, so a diagonal of 2 with a scale of 0.5 does not count as
    // the identity, although the two cancel.
    for (int row = 0; row < Point::dimension; ++row) {
      if (!Gk_Func::equal(translation_[row], 0)) return false;
      for (int column = 0; column < Point::dimension; ++column)
        if (!Gk_Func::equal(affine_.GetElement(row, column), row == column ? 1 : 0)) return false;
    }
    return Gk_Func::equal(scale_, 1);
  }

 private:
  KORMAffine<Point> affine_;
  Point translation_;
  double scale_ = 1;
};

class KORMMorph2D : public KORMMorph<KORMPoint2D> {
 public:
  using KORMMorph::KORMMorph;
};

class KORM_API KORMMorph3D : public KORMMorph<KORMPoint3D> {
 public:
  using KORMMorph::KORMMorph;

  // This morph first, then `next`.
  [[nodiscard]] KORMMorph3D multiply(const KORMMorph3D& next) const noexcept;
  // The identity for a morph that has no inverse.
  [[nodiscard]] KORMMorph3D inverse() const noexcept;
  // The scale acts on all three axes, so the full determinant contains its cube; a single factor
  // has the same sign and is enough. Scale −1 on the identity matrix gives −1, a reflection.
  bool isReflection() const noexcept { return affine().Determinant() * scaleFactor() < 0; }
};
