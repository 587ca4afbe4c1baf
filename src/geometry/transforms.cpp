#include "geometry/transforms.h"

#include "entities/iges_entity.h"
#include "entities/orthonormalize.h"

namespace {

constexpr int translation_column = 3;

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

}  // namespace

std::optional<KORMMorph3D> kriges::morph_of(const iges_entity& entity) {
  const iges_xform_124Handle xform = entity.get_xform();
  if (!xform) return std::nullopt;
  const KORMAffine3D rotation = orthonormalizeAffine(linear_part<KORMPoint3D>(*xform));
  if (!std::isnormal(rotation.Determinant())) return std::nullopt;
  return KORMMorph3D(rotation, translation_of<KORMPoint3D>(*xform), xform->getScale());
}

bool getEntityMorph(const iges_entityHandle& entity, KORMMorph3D& morph) {
  if (!entity || !entity->get_xform()) return false;
  const std::optional<KORMMorph3D> found = kriges::morph_of(*entity);
  morph = found.value_or(KORMMorph3D());
  return found.has_value();
}

bool getEntityMorph2D(const iges_entityHandle& entity, KORMMorph2D& morph) {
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
