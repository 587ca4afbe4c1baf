/*
 * Converts spline polynomials between the file's parameter, measured from each segment's start,
 * and the stored form over [0, 1]. Reading multiplies the coefficient of power k by the segment
 * width to the k, and writing divides by it again. Scaling and reversal work directly on the
 * stored coefficients. Lookups first find the segment that holds a parameter and then rescale it
 * to that segment.
 */
#include "entities/curves/iges_parsplcrv_112.h"

#include <algorithm>
#include <array>

#include "entities/fetch.h"
#include "entities/parameter_writer.h"

namespace {

// The file has four coefficients for each axis of each segment, whatever the spline type.
constexpr int cubic_order = 4;
using Cubic = std::array<double, cubic_order>;

enum SplineType { linear = 1, quadratic = 2, cubic = 3 };

// How far a parameter may overshoot the last break point and still be on the curve.
constexpr double end_slack = 1e-6;

// The order is the number of coefficients, one more than the degree. Types other than linear and
// quadratic count as cubic.
int order_of(int spline_type) { return spline_type == linear ? 2 : spline_type == quadratic ? 3 : cubic_order; }

SplineType spline_type_of(int order) { return order == 2 ? linear : order == 3 ? quadratic : cubic; }

// The same polynomial in powers of s − 1.
Cubic shifted_to_end(const Cubic& c) {
  // For example, s² is (0, 0, 1, 0) and becomes (1, 2, 1, 0), which is (1 + u)² with u = s − 1.
  return {c[0] + c[1] + c[2] + c[3], c[1] + 2 * c[2] + 3 * c[3], c[2] + 3 * c[3], c[3]};
}

}  // namespace

iges_parsplcrv_112::iges_parsplcrv_112(int de, iges_scan& scan) : iges_curve(de, scan) {
  if (iges_check_abort()) return;
  read_entity(scan, [&](const iges_pd_record& record) { return read_segments(record); });
}

iges_parsplcrv_112::iges_parsplcrv_112(const iges_parsplcrv_112& other) : iges_curve(), data_(other.data_) {
  copy_state_from(other);
}

bool iges_parsplcrv_112::read_segments(const iges_pd_record& record) {
  const int count = record.get_int(4);
  // Bounds the count before it sizes the arrays, since a record cannot describe more segments than
  // it has parameters.
  if (count < 0 || count > record.param_count()) return false;
  const int segment_order = order_of(record.get_int(1));
  set_ndim(record.get_int(3));
  set_nseg(count);
  set_max_ord(cubic_order);

  // With two segments the break points are parameters 5 to 7, and the coefficients of the segments
  // begin at 8 and 20.
  int parameter = 5;
  for (double& break_point : data_.params) break_point = record.get_double(parameter++);
  for (int segment = 0; segment < count; ++segment) {
    set_ord(segment, segment_order);
    const double width = end_par(segment) - start_par(segment);
    // Steps over all four file places even when the order is lower; the unused ones stay zero in
    // storage.
    for (int axis = 0; axis < 3; ++axis, parameter += cubic_order) {
      // Holds the width to the current power: with width 2, a file coefficient of 3 for the square
      // is stored as 12.
      double factor = 1;
      for (int power = 0; power < segment_order; ++power, factor *= width)
        data_.coefficients[place(segment, axis, power)] = record.get_double(parameter + power) * factor;
    }
  }
  return true;
}

int iges_parsplcrv_112::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    const int count = get_nseg();
    out.integer(count > 0 ? spline_type_of(order(0)) : cubic).integer(max_order()).integer(get_ndim()).integer(count);
    // Without segments the record still gets one break point and twelve zeros.
    if (count == 0) {
      out.real(getStartParam()).reals(std::array<double, 3 * cubic_order>{});
      return;
    }
    out.reals(data_.params);
    for (int segment = 0; segment < count; ++segment) write_polynomials(out, segment, /*about_end=*/false);
    write_polynomials(out, count - 1, /*about_end=*/true);
  });
}

// In the file's own parameter. About the end of the last segment they are the record's closing twelve values.
void iges_parsplcrv_112::write_polynomials(kriges::ParameterWriter& out, int segment, bool about_end) const {
  const double width = end_par(segment) - start_par(segment);
  for (int axis = 0; axis < 3; ++axis) {
    Cubic polynomial{};
    // Storage may keep fewer than four places; the rest of the polynomial stays zero.
    std::copy_n(data_.coefficients.data() + place(segment, axis, 0), std::min(data_.ncoef, cubic_order),
                polynomial.begin());
    double divisor = 1;
    for (const double coefficient : about_end ? shifted_to_end(polynomial) : polynomial) {
      // In a segment of zero width the divisor is 0 from the first power on, so those terms are
      // written as 0 instead of being divided.
      out.real(divisor == 0 ? 0.0 : coefficient / divisor);
      divisor *= width;
    }
  }
}

void iges_parsplcrv_112::apply(const iges_xform_124& m) {
  for (double& coefficient : data_.coefficients) coefficient *= m.getScale();
  compose_xform(m);
}

void iges_parsplcrv_112::reverse() {
  // Negating and then reversing keeps the break points ascending: 0, 1, 3 become -3, -1, 0.
  for (double& break_point : data_.params) break_point = -break_point;
  std::reverse(data_.params.begin(), data_.params.end());
  std::reverse(data_.orders.begin(), data_.orders.end());
  // Over [0, 1], p(1 − s) has the coefficients (−1)^k Σ_j≥k C(j, k) c_j.
  std::vector<double> turned(data_.coefficients.size());
  // Fills a separate array because each target segment reads from the opposite one, which an
  // in-place update could already have overwritten. For p = s, the coefficients (0, 1) become (1,
  // -1), which is 1 − s.
  for (int segment = 0; segment < get_nseg(); ++segment) {
    const int from = get_nseg() - 1 - segment;
    for (int axis = 0; axis < 3; ++axis) {
      for (int k = 0; k < data_.ncoef; ++k) {
        double sum = 0, binomial = 1;  // C(j, k), from j = k
        for (int j = k; j < data_.ncoef; ++j) {
          sum += binomial * data_.coefficients[place(from, axis, j)];
          // Steps from C(j, k) to C(j + 1, k); for k = 1 it runs 1, 2, 3.
          binomial = binomial * (j + 1) / (j + 1 - k);
        }
        turned[place(segment, axis, k)] = k % 2 == 0 ? sum : -sum;
      }
    }
  }
  data_.coefficients = std::move(turned);
}

int iges_parsplcrv_112::max_order() const {
  return data_.orders.empty() ? 0 : *std::max_element(data_.orders.begin(), data_.orders.end());
}

// Earlier orders and break points are discarded. Even a count of 0 leaves one break point, at 0.
void iges_parsplcrv_112::set_nseg(int count) {
  data_.orders.assign(count, 0);
  data_.params.assign(data_.orders.size() + 1, 0.0);
}

void iges_parsplcrv_112::set_max_ord(int places) {
  data_.ncoef = places;
  // The place just past the last segment is the total size: 2 segments with 4 places need 24
  // values. Earlier coefficients are lost.
  data_.coefficients.assign(place(get_nseg(), 0, 0), 0.0);
}

std::optional<int> iges_parsplcrv_112::segment_at(double t) const {
  if (data_.orders.empty() || t < getStartParam()) return std::nullopt;
  // The strict comparison gives an inner break point to the segment that starts there, and passes
  // over segments of zero width. With breaks 0, 1, 3, t = 1 is in segment 1, while t = 3 leaves
  // the loop and falls to the last segment through the slack.
  for (int segment = 0; segment < get_nseg(); ++segment)
    if (end_par(segment) > t) return segment;
  return t - getEndParam() < end_slack ? std::optional(get_nseg() - 1) : std::nullopt;
}

double iges_parsplcrv_112::get_loc_param(double t, int segment) const {
  // A segment named by the caller is not clamped, so a parameter outside it gives a value outside
  // [0, 1].
  if (segment != -1) return (t - start_par(segment)) / (end_par(segment) - start_par(segment));
  const std::optional<int> holder = segment_at(t);
  if (!holder) return 0;
  // At the end of the curve or within the slack beyond it, the result is held at 1.
  return t < end_par(*holder) ? get_loc_param(t, *holder) : 1.0;
}
