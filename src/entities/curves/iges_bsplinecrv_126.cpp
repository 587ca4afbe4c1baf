/*
 * Reads, writes, moves and reverses a rational B-spline that is kept in one `iges_126_data`.
 * Reading checks the counts against the length of the record before any array is sized, then walks
 * through the parameters with one running position. It then compares the declared range with the
 * domain of the knots, since a range of many turns makes the curve costly to build; `bulk` reports
 * that cost and the scanner may refuse it. Data handed to the other constructors does not pass
 * these checks, so the helpers guard their own indices.
 */
#include "entities/curves/iges_bsplinecrv_126.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/diagnostics.h"
#include "entities/fetch.h"
#include "entities/parameter_writer.h"
#include "korm/base/interval.h"

using kriges::coordinates, kriges::genpoint;

namespace {

using ControlPoints = kriges::PointList<iges_genpoint3>;

constexpr int first_knot_parameter = 7;

bool read_counts_and_flags(const iges_pd_record& record, int& upper_index, iges_126_data& data) {
  int parameter = 1;
  for (int* field : {&upper_index, &data.degree, &data.planar, &data.closed, &data.polynomial, &data.periodic})
    if (!record.get_int_or_default(parameter++, *field)) return false;
  if (upper_index < 1 || data.degree < 1 || data.degree - 1 > upper_index) return false;

  // The knots, a weight and three coordinates per point, and the two ends of the range.
  const std::int64_t count = std::int64_t{upper_index} + 1;
  // The left side is the position of the last required parameter. Four points of degree 3 give 7 +
  // 8 + 16 + 1 = 32: knots at 7 to 14, weights at 15 to 18, coordinates at 19 to 30, and the range
  // at 31 and 32. The sum is done in 64 bits because a count near the limit of int would overflow.
  // Passing this test bounds the arrays that `read_spline` allocates by the length of the record.
  return first_knot_parameter + (count + data.degree + 1) + 4 * count + 1 <= record.param_count();
}

bool read_spline(const iges_pd_record& record, iges_126_data& data) {
  int upper_index = 0;
  if (!read_counts_and_flags(record, upper_index, data)) return false;
  const int count = upper_index + 1;

  int parameter = first_knot_parameter;
  // Moves on by the size of the span whether or not the read succeeds, so the next call starts at
  // its own parameter.
  const auto read_next = [&](std::span<double> values) {
    return record.get_doubles(std::exchange(parameter, parameter + static_cast<int>(values.size())), values);
  };

  data.knots.resize(count + data.degree + 1);
  // Equal neighbours pass, as repeated knots are legitimate; a falling knot refuses the record.
  if (!read_next(data.knots) || !std::is_sorted(data.knots.begin(), data.knots.end())) return false;
  data.weights.resize(count);
  if (!read_next(data.weights)) return false;

  std::vector<KORMPoint3D> points(count);
  for (KORMPoint3D& point : points) {
    double xyz[3];
    if (!read_next(xyz)) return false;
    point = KORMPoint3D(xyz);
  }
  data.control_points = ControlPoints(std::move(points));
  if (!read_next({&data.start, 1}) || !read_next({&data.end, 1})) return false;

  data.normal = {0, 0, 1};
  // The normal is not part of the required length. A component that cannot be read keeps its
  // default, which is that of +Z.
  for (int axis = 0; axis < 3; ++axis)
    if (double component = 0; read_next({&component, 1})) data.normal[axis] = component;
  return true;
}

bool is_segment_without_length(const iges_126_data& data) {
  const ControlPoints& points = data.control_points;
  // Only a single straight segment is judged here. A spline of a higher degree or with more points
  // may well end where it starts.
  return data.degree == 1 && points.size() == 2 && genpoint(points[0]) == genpoint(points[1]);
}

// The domain that the knots give the spline, whose length is its period where it closes.
Gk_Domain knot_domain(const iges_126_data& data) {
  // Four points of degree 3 with the knots 0 0 0 0 1 1 1 1 give the domain from `knots[3]` = 0 to
  // `knots[4]` = 1. Without enough knots or points for these two indices the result is a default
  // domain.
  const std::size_t count = data.control_points.size(), degree = static_cast<std::size_t>(data.degree);
  return count < data.knots.size() && degree < count ? Gk_Domain(data.knots[degree], data.knots[count]) : Gk_Domain();
}

// How many times the declared range runs round the domain of the knots, at least 1: so many turns a closed spline is
// built of. A range that holds the knots is the knots, as the curve's tag takes it.
std::int64_t turns_of(const iges_126_data& data) {
  const Gk_Domain knots = knot_domain(data);
  if (Gk_Domain(data.start, data.end).isContained(knots)) return 1;
  const double period = knots.length(), turns = std::abs(data.end - data.start) / period;
  if (!(period > 0) || !(turns > 1)) return 1;  // also where either is not a number
  // Far beyond what any budget admits, and within range of the count of knots that they would make.
  constexpr double most = std::int64_t{1} << 40;
  // With knots from 0 to 1, a range from 0.25 to 2.75 is 2.5 periods long and counts as 3 turns.
  // The small tolerance keeps rounding noise above a whole number from adding a turn. The cap
  // comes before the cast, since converting a double that is out of range to an integer is
  // undefined.
  return static_cast<std::int64_t>(std::ceil(std::min(turns - Gk_Def::FuzzReal, most)));
}

}  // namespace

iges_bsplinecrv_126::iges_bsplinecrv_126(int de, iges_scan& scan) : iges_curve(de, scan) {
  if (iges_check_abort()) return;
  read_entity(scan, [&](const iges_pd_record& record) {
    if (!read_spline(record, data_) || is_segment_without_length(data_)) return false;
    // The turns of a range that runs round the seam again and again are so many copies of the spline.
    if (turns_of(data_) > 1 && !scan.admit_curve_bulk(bulk())) {
      kriges::log_line("B-spline curve runs round its seam too often, and is cut to one turn. DE: ", DE_line());
      // The sign of the old length is kept, so a range that runs backwards still does. With knots
      // from 0 to 1, the range 0.25 to 5.25 becomes 0.25 to 1.25, and 5.25 to 0.25 becomes 5.25 to
      // 4.25.
      data_.end = data_.start + std::copysign(knot_domain(data_).length(), data_.end - data_.start);
    }
    return true;
  });
}

std::size_t iges_bsplinecrv_126::bulk() const {
  // At least one knot is counted, so that the division below never has a zero divisor.
  const auto turns = static_cast<std::size_t>(turns_of(data_)), knots = std::max<std::size_t>(data_.knots.size(), 1);
  const std::size_t most = std::numeric_limits<std::size_t>::max() - iges_curve::bulk();
  // Dividing first tells whether the product would overflow, in which case the sum stops at the
  // largest size. Eight knots and 3 turns add 24.
  return iges_curve::bulk() + (turns > most / knots ? most : knots * turns);
}

iges_bsplinecrv_126::iges_bsplinecrv_126(iges_126_data data, iges_xform_124Handle xform) : data_(std::move(data)) {
  setTransform(std::move(xform));
  setValidity(true);
}

iges_bsplinecrv_126::iges_bsplinecrv_126(int count, int degree, int planar, int closed, int polynomial, int periodic,
                                         const KORMDynamicArray<double>& knots, const KORMDynamicArray<double>& weights,
                                         const KORMDynamicArray<iges_genpoint3Handle>& control_points,
                                         const iges_genpoint3& normal, iges_xform_124Handle xform, bool)
    : iges_bsplinecrv_126({.degree = degree,
                           .planar = planar,
                           .closed = closed,
                           .polynomial = polynomial,
                           .periodic = periodic,
                           .knots = {knots.begin(), knots.end()},
                           .weights = {weights.begin(), weights.end()},
                           .control_points = ControlPoints(control_points, count),
                           .normal = coordinates(normal)},
                          std::move(xform)) {}

iges_bsplinecrv_126::iges_bsplinecrv_126(const iges_bsplinecrv_126& other) : iges_curve(), data_(other.data_) {
  copy_state_from(other);
}

int iges_bsplinecrv_126::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    out.integer(getNoCtrlPts() - 1).integer(data_.degree);
    out.integer(data_.planar).integer(data_.closed).integer(data_.polynomial).integer(data_.periodic);
    out.reals(data_.knots).reals(data_.weights);
    for (int i = 0; i < getNoCtrlPts(); ++i) out.point(genpoint(data_.control_points[i]));
    out.real(data_.start).real(data_.end);
    // A reader that finds no normal falls back on +Z, as `read_spline` does.
    if (data_.planar) out.point(getNormal());
  });
}

void iges_bsplinecrv_126::apply(const iges_xform_124& m) {
  move_by(m, [&](const iges_xform_124& step) {
    // Moving the control points moves the whole curve, so knots, weights and range stay as they
    // are.
    data_.control_points.apply(step);
    data_.normal = coordinates(step.turn(getNormal()));
  });
}

iges_genpoint3 iges_bsplinecrv_126::getStartPoint() const {
  return data_.control_points.empty() ? iges_genpoint3() : genpoint(data_.control_points[0]);
}

iges_genpoint3 iges_bsplinecrv_126::getEndPoint() const {
  return data_.control_points.empty() ? iges_genpoint3() : genpoint(data_.control_points[getNoCtrlPts() - 1]);
}

void iges_bsplinecrv_126::setStartPoint(const iges_genpoint3&) {
  kriges::report_assertion(kriges::Check::spline_start_point);
}

void iges_bsplinecrv_126::setEndPoint(const iges_genpoint3&) {
  kriges::report_assertion(kriges::Check::spline_end_point);
}

void iges_bsplinecrv_126::reverse() {
  // The two ends change places as well as sign: 0 to 3 becomes −3 to 0. The exchange reads the old
  // start before the assignment overwrites it.
  data_.start = -std::exchange(data_.end, -data_.start);
  for (double& knot : data_.knots) knot = -knot;
  // Negated knots fall, and turning their order round makes them rise again: 0 0 1 3 becomes −3 −1
  // 0 0. Weights and points have to follow in the same order, so that each point keeps its weight.
  std::reverse(data_.knots.begin(), data_.knots.end());
  std::reverse(data_.weights.begin(), data_.weights.end());
  data_.control_points.reverse();
}

std::vector<iges_genpoint3> iges_bsplinecrv_126::getCtrlPoint() const {
  std::vector<iges_genpoint3> points;
  points.reserve(getNoCtrlPts());
  for (int i = 0; i < getNoCtrlPts(); ++i) points.push_back(genpoint(data_.control_points[i]));
  return points;
}
