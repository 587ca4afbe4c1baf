/*
 * Composes and inverts morphs by working out the matrix, translation and scale separately.
 */
#include "korm/base/transform.h"

void KORMPoint2D::Transform(const KORMMorph2D& morph, bool is_vector) noexcept {
  *this = is_vector ? morph.mapVector(*this) : morph.mapPoint(*this);
}

void KORMPoint3D::Transform(const KORMMorph3D& morph, bool is_vector) noexcept {
  *this = is_vector ? morph.mapVector(*this) : morph.mapPoint(*this);
}

KORMMorph3D KORMMorph3D::multiply(const KORMMorph3D& next) const noexcept {
  return {next.affine() * affine(), next.mapPoint(translation()), next.scaleFactor() * scaleFactor()};
}

KORMMorph3D KORMMorph3D::inverse() const noexcept {
  const double determinant = affine().Determinant();
  if (determinant == 0 || scaleFactor() == 0) return {};
  KORMAffine3D inverted;
  for (int i = 0; i < 3; ++i)
    inverted.SetColumn(i, affine().GetRow((i + 1) % 3).VectorProduct(affine().GetRow((i + 2) % 3)) / determinant);
  // From p' = s·A·p + t follows p = A⁻¹p'/s − A⁻¹t/s. With A the identity, s = 2 and t = (4, 0,
  // 0), the inverse has scale 0.5 and translation (−2, 0, 0).
  return {inverted, -(inverted * translation()) / scaleFactor(), 1 / scaleFactor()};
}
