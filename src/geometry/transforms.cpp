#include "geometry/transforms.h"

#include <cmath>

#include "entities/iges_entity.h"
#include "entities/orthonormalize.h"

namespace {

constexpr int translation_column = 3;
// Relative to the scaling: what is left of a rotation written to six digits.
constexpr double uniform_scaling_slack = 1e-6;

template <class Point>
KORMAffine<Point> linear_part(const iges_xform_124& xform) {
  KORMAffine<Point> affine;
  for (int row = 0; row < Point::dimension; ++row)
    for (int column = 0; column < Point::dimension; ++column)
      affine.SetElement(row, column, xform.getElement(row, column));
  return affine;
}

template <class Point>
Point translation_of(const iges_xform_124& xform) {
  Point translation;
  for (int row = 0; row < Point::dimension; ++row) translation[row] = xform.getElement(row, translation_column);
  return translation;
}

// Whether `matrix` is `rotation` with every element multiplied by `stretch`, to the digits that files hold.
bool is_scaled(const KORMAffine3D& rotation, double stretch, const KORMAffine3D& matrix) {
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      if (!Gk_Func::equal(stretch * rotation.GetElement(row, column), matrix.GetElement(row, column),
                          uniform_scaling_slack * stretch))
        return false;
  return true;
}

}  // namespace

std::optional<KORMMorph3D> kriges::morph_of(const iges_entity& entity) {
  const iges_xform_124Handle xform = entity.get_xform();
  if (!xform || xform->is_singular()) return std::nullopt;
  const KORMAffine3D matrix = linear_part<KORMPoint3D>(*xform);
  const KORMPoint3D translation = translation_of<KORMPoint3D>(*xform);
  // A rotation or mirror with a uniform scaling folded into it goes as the rotation and the scaling apart; any other
  // matrix goes as it stands, so that nothing of its action is lost.
  const double stretch = std::cbrt(std::abs(matrix.Determinant()));
  const KORMAffine3D rotation = orthonormalizeAffine(matrix);
  if (!is_scaled(rotation, stretch, matrix)) return KORMMorph3D(matrix, translation, xform->getScale());
  return KORMMorph3D(rotation, translation, xform->getScale() * stretch);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): hosts pass the handle by value
bool getEntityMorph(iges_entityHandle entity, KORMMorph3D& morph) {
  if (!entity || !entity->get_xform()) return false;
  const std::optional<KORMMorph3D> found = kriges::morph_of(*entity);
  morph = found.value_or(KORMMorph3D());
  return found.has_value();
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): hosts pass the handle by value
bool getEntityMorph2D(iges_entityHandle entity, KORMMorph2D& morph) {
  const iges_xform_124Handle xform = entity ? entity->get_xform() : iges_xform_124Handle();
  if (!xform) return false;
  morph = KORMMorph2D(linear_part<KORMPoint2D>(*xform), translation_of<KORMPoint2D>(*xform), xform->getScale());
  return true;
}

iges_xform_124Handle makeTransformFromMorph(const KORMMorph3D& morph) {
  double rows[3][4];
  for (int row = 0; row < 3; ++row) {
    KORMGetDoublesFromKORMPoint3D(morph.affine().GetRow(row), rows[row]);
    rows[row][translation_column] = morph.translation()[row];
  }
  iges_xform_124Handle xform = make_handle<iges_xform_124>(rows);
  xform->setScale(morph.scaleFactor());
  return xform;
}
