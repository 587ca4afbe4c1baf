/*
 * Transposes a control net and tests whether a polygon or a net's column shrinks to one point
 * within a tolerance.
 */
#include "korm/geometry/polygon.h"

#include <algorithm>

KORMPolygonNetWeight3D KORMPolygonNetWeight3D::transposed() const {
  const int u_size = uSize();
  KORMPolygonNetWeight3D net(vSize(), u_size);
  for (int i = 0; i < u_size; ++i)
    for (int j = 0; j < vSize(); ++j) net[j][i] = (*this)[i][j];
  return net;
}

bool Gk_PolygonUtil::isCollapsed(std::span<const KORMWeightPoint3D> polygon, double tolerance) noexcept {
  // For an empty polygon the answer is true, and polygon[0] is not read.
  return std::all_of(polygon.begin(), polygon.end(),
                     [&](const KORMWeightPoint3D& point) { return point.IsWithinTolerance(polygon[0], tolerance); });
}

bool Gk_PolygonUtil::isColumnCollapsed(const KORMPolygonNetWeight3D& net, int column, double tolerance) noexcept {
  // A net with fewer than two rows passes.
  for (int row = 1; row < net.uSize(); ++row)
    if (!net[row][column].IsWithinTolerance(net[0][column], tolerance)) return false;
  return true;
}
