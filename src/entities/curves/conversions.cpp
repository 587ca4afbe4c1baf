/*
 * Replaces copious data and parametric splines by straight pieces, either lines or B-splines of
 * degree 1. Where the result is one curve, a StandIn gathers the pieces into a composite that
 * takes over the source's attributes, while line pairs and witness lines become an array of
 * separate lines. Pieces whose ends coincide are dropped, and a source of the wrong kind, or one
 * with no piece left, gives an empty result.
 */
#include "entities/curves/conversions.h"

#include "entities/curves/iges_bsplinecrv_126.h"
#include "entities/curves/iges_compcur_102.h"
#include "entities/curves/iges_copsdata_106.h"
#include "entities/curves/iges_line_110.h"
#include "entities/curves/iges_parsplcrv_112.h"
#include "entities/type_sets.h"

using kriges::coincide, kriges::CopiousData;

namespace {

using MakeSegment = iges_curveHandle (*)(const KORMPoint3D& start, const KORMPoint3D& end);

iges_curveHandle make_line(const KORMPoint3D& start, const KORMPoint3D& end) {
  return make_handle<iges_line_110>(start, end);
}

iges_curveHandle make_straight_spline(const KORMPoint3D& start, const KORMPoint3D& end) {
  iges_126_data data;
  data.degree = 1;
  // Two control points at degree 1 need 2 + 1 + 1 = 4 knots. With both end knots doubled and equal
  // weights, the curve runs evenly from start at 0 to end at 1.
  data.knots = {0, 0, 1, 1};
  data.weights = {1, 1};
  data.control_points = kriges::PointList<iges_genpoint3>({start, end});
  data.end = 1;
  return make_handle<iges_bsplinecrv_126>(std::move(data));
}

// A composite that stands in for one curve. Its members carry that curve's matrix, and exist only as part of it.
class StandIn {
 public:
  explicit StandIn(const iges_curveHandle& source) : xform_(source->get_xform()) {
    ir_copy_entity_attributes(source, composite_);
    // Cleared after the attributes are copied: the members carry the matrix, and a second one on
    // the composite would apply it twice.
    composite_->setTransform({});
  }

  void add(iges_curveHandle member) {
    member->setTransform(xform_);
    member->set_iges_status(IGES_PHYSICALLY_DEPENDENT);
    member->set_root(false);
    composite_->addCurve(std::move(member));
  }

  iges_curveHandle unless_empty() const { return composite_->count() > 0 ? composite_ : iges_compcur_102Handle(); }

 private:
  iges_compcur_102Handle composite_ = make_handle<iges_compcur_102>();
  iges_xform_124Handle xform_;
};

iges_curveHandle join_points(const iges_curveHandle& source, MakeSegment make_segment) {
  const auto polyline = handle_cast<CopiousData>(source);
  if (!polyline || !kriges::is_polyline_form(polyline->form())) return {};

  StandIn composite(source);
  // Neighbouring points make the segments, so four points give at most three. Points A, A, B give
  // one, from A to B.
  for (int i = 1; i < polyline->getNumPoints(); ++i) {
    const KORMPoint3D start = polyline->point(i - 1), end = polyline->point(i);
    if (coincide(start, end)) continue;
    iges_curveHandle segment = make_segment(start, end);
    // Copied before add, which then sets the matrix, status and root flag that a member needs over
    // whatever was copied.
    ir_copy_entity_attributes(source, segment);
    composite.add(std::move(segment));
  }
  return composite.unless_empty();
}

}  // namespace

iges_curveHandle ir_copious_to_line_composite(const iges_curveHandle& polyline) {
  return join_points(polyline, make_line);
}

iges_curveHandle ir_copious_to_bspline_composite(const iges_curveHandle& polyline) {
  return join_points(polyline, make_straight_spline);
}

KORMDynamicArray<iges_entityHandle> ir_copious_to_line_array(const iges_curveHandle& line_pairs) {
  const auto source = handle_cast<CopiousData>(line_pairs);
  if (!source) return {};
  const bool is_witness_line = kriges::is_witness_line_form(source->form());
  if (!is_witness_line && !kriges::is_line_pair_form(source->form())) return {};

  // The first point of a witness line lies on the part, and is not drawn to.
  KORMDynamicArray<iges_entityHandle> lines;
  // Five points of a witness line give the pairs 1-2 and 3-4, and four points of a line pair form
  // give 0-1 and 2-3. A last point without a partner is left out.
  for (int i = is_witness_line ? 1 : 0; i + 1 < source->getNumPoints(); i += 2) {
    const KORMPoint3D start = source->point(i), end = source->point(i + 1);
    if (coincide(start, end)) continue;
    lines.add(make_line(start, end));
    ir_copy_entity_attributes(line_pairs, lines.back());
  }
  return lines;
}

iges_curveHandle ir_parspline_to_line_composite(const iges_curveHandle& spline) {
  const auto source = handle_cast<iges_parsplcrv_112>(spline);
  if (!source) return {};

  StandIn composite(spline);
  for (int segment = 0; segment < source->get_nseg(); ++segment) {
    // The chord runs between the values of the segment's polynomial at 0, its constant term, and
    // at 1, the sum of its coefficients: 2 + 3t - t*t goes from 2 to 4.
    const KORMPoint3D start = source->coefficient(segment, 0);
    KORMPoint3D end = start;
    for (int power = 1; power < source->order(segment); ++power) end += source->coefficient(segment, power);
    if (!coincide(start, end)) composite.add(make_line(start, end));
  }
  return composite.unless_empty();
}
