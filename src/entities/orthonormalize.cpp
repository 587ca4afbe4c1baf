/*
 * Rescales the columns of a matrix to unit length and, unless its determinant is about 1 or -1,
 * rebuilds the third from a cross product.
 */
#include "entities/orthonormalize.h"

namespace {

constexpr double rotation_determinant_slack = 1e-8;

}  // namespace

KORMAffine3D orthonormalizeAffine(const KORMAffine3D& matrix) {
  const double determinant = matrix.Determinant();
  if (Gk_Func::equal(determinant, 1, rotation_determinant_slack)) return matrix;

  const KORMPoint3D x = matrix.GetColumn(0).Normalized();
  KORMPoint3D y = matrix.GetColumn(1).Normalized();
  KORMPoint3D z = matrix.GetColumn(2).Normalized();
  if (!Gk_Func::equal(std::abs(determinant), 1)) {
    z = x.VectorProduct(y);
    if (!Gk_Func::equal(x * y, 0)) y = z.VectorProduct(x);
    // The cross product is right-handed, so a reflection stays one only with z reversed.
    if (determinant < 0) z = -z;
  }

  KORMAffine3D result;
  result.SetColumn(0, x);
  result.SetColumn(1, y);
  result.SetColumn(2, z);
  return result;
}
