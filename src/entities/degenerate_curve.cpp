#include "entities/degenerate_curve.h"

#include <cmath>
#include <unordered_map>

#include "core/iges_def.h"
#include "entities/curves/iges_arc_100.h"
#include "entities/curves/iges_bsplinecrv_126.h"
#include "entities/curves/iges_compcur_102.h"
#include "entities/curves/iges_copsdata_106.h"
#include "entities/type_sets.h"
#include "korm/base/tolerance.h"

using namespace kriges;

namespace {

bool are_close(const KORMPoint2D& a, const KORMPoint2D& b, double tolerance) {
  return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

bool are_close(const KORMPoint3D& a, const KORMPoint3D& b, double tolerance) {
  return are_close(plan_view(a), plan_view(b), tolerance) && std::abs(a.z - b.z) <= tolerance;
}

// A spline stays within its control points, so it has no extent where all of them lie within `tolerance` of the
// first, as a line's end lies of its start. However close each point lies to the one before it, a dense spline may
// reach far.
bool is_degenerate(const iges_bsplinecrv_126& spline, double tolerance) {
  const auto& points = spline.data().control_points;
  for (int i = 1; i < points.size(); ++i)
    if (!are_close(points[0], points[i], tolerance)) return false;
  return true;
}

bool is_degenerate(const CopiousData& data, double tolerance) {
  if (!is_polyline_form(data.form())) return !is_line_pair_form(data.form());
  // Each point is measured from the first, as a spline's control points are.
  for (int i = 1; i < data.getNumPoints(); ++i)
    if (!are_close(data.point(0), data.point(i), tolerance)) return false;
  return true;
}

bool is_degenerate(const iges_arc_100& arc, double tolerance) {
  const KORMPoint2D center = coordinates(arc.getCenter());
  if (are_close(coordinates(arc.getStart()), center, tolerance)) return true;
  if (are_close(coordinates(arc.getEnd()), center, tolerance)) return true;
  const double radius = (arc.getStart() - arc.getCenter()).length();
  return Gk_Func::lesseq(std::abs(arc.getEndParam() - arc.getStartParam()) * radius, 0.0, 0.1 * Gk_Def::FuzzPos);
}

// The answers for the composites met so far. Nested composites may share members many times over.
using Answers = std::unordered_map<const iges_curve*, bool>;

bool is_degenerate(const iges_curveHandle& curve, double tolerance, Answers& answers);

bool loses_all_members(iges_compcur_102& composite, Answers& answers) {
  if (const auto known = answers.find(&composite); known != answers.end()) return known->second;
  composite.remove_curves_if(
      [&](const iges_curveHandle& member) { return is_degenerate(member, IGES_Def::geomtolerance, answers); });
  return answers[&composite] = composite.count() == 0;
}

bool is_degenerate(const iges_curveHandle& curve, double tolerance, Answers& answers) {
  if (!curve) return true;
  switch (curve->entity_id()) {
    case entity_type::line:
      return are_close(coordinates(curve->getStartPoint()), coordinates(curve->getEndPoint()), tolerance);
    case entity_type::circular_arc: return is_degenerate(static_cast<const iges_arc_100&>(*curve), tolerance);
    case entity_type::bspline_curve: return is_degenerate(static_cast<const iges_bsplinecrv_126&>(*curve), tolerance);
    case entity_type::copious_data: return is_degenerate(static_cast<const CopiousData&>(*curve), tolerance);
    case entity_type::composite_curve: return loses_all_members(static_cast<iges_compcur_102&>(*curve), answers);
    default: return false;
  }
}

}  // namespace

bool is_degenerate_curve(const iges_curveHandle& curve, double tolerance) {
  Answers answers;
  return is_degenerate(curve, tolerance, answers);
}
