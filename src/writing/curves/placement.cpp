/*
 * Builds a placement from three axes and an origin, then inverts it; the axes are scaled to unit
 * length but not made perpendicular.
 */
#include "writing/curves/placement.h"

KORIResult makeMorphFromAxes(KORMPoint3D origin, KORMPoint3D x_axis, KORMPoint3D y_axis, KORMPoint3D z_axis,
                             KORMMorph3D& inverse, KORMMorph3D& placement) {
  KORMAffine3D axes;
  axes.SetColumn(0, x_axis.Normalized());
  axes.SetColumn(1, y_axis.Normalized());
  axes.SetColumn(2, z_axis.Normalized());
  placement = KORMMorph3D(axes, origin);
  inverse = placement.inverse();
  return KORIResult::Ok;
}

bool makeMorphFromAxisNormal(KORMPoint3D origin, KORMPoint3D x_axis, KORMPoint3D normal, KORMMorph3D& inverse,
                             KORMMorph3D& placement) {
  // Normal cross x makes the frame right-handed: (0, 0, 1) and (1, 0, 0) give y = (0, 1, 0).
  return makeMorphFromAxes(origin, x_axis, normal.VectorProduct(x_axis), normal, inverse, placement).IsSuccess();
}
