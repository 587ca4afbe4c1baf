#include "entities/curves/iges_conicarc_104.h"

#include "entities/fetch.h"
#include "entities/parameter_writer.h"

using kriges::coordinates, kriges::transposed;

namespace {

// Fixed decimals would keep too few digits of a coefficient below this, or none.
constexpr double smallest_fixed_point_coefficient = 1e-6;

// An ellipse that opens upwards holds no point, or just one, unless its equation is negative at its centre.
bool is_empty_ellipse(const std::array<double, 6>& coefficients) {
  const auto [a, b, c, d, e, f] = coefficients;
  const double discriminant = 4 * a * c - b * b;
  if (discriminant <= 0 || a + c <= 0) return false;
  const KORMPoint2D center = KORMPoint2D(b * e - 2 * c * d, b * d - 2 * a * e) / discriminant;
  return f + (d * center.x + e * center.y) / 2 >= 0;
}

}  // namespace

iges_conicarc_104::iges_conicarc_104(int de, iges_scan& scan) : iges_curve(de, scan) {
  read_entity(scan, [&](const iges_pd_record& record) {
    int parameter = 1;
    for (double& coefficient : coefficients_) coefficient = record.get_double(parameter++);
    zt_ = record.get_double(7);
    start_ = coordinates(kriges::point2_at(record, 8));
    end_ = coordinates(kriges::point2_at(record, 10));
    return !is_empty_ellipse(coefficients_);
  });
}

iges_conicarc_104::iges_conicarc_104(const double* coefficients, double zt, iges_xform_124Handle xform) : zt_(zt) {
  std::copy_n(coefficients, coefficients_.size(), coefficients_.begin());
  setTransform(std::move(xform));
  setValidity(true);
}

iges_conicarc_104::iges_conicarc_104(const iges_conicarc_104& other)
    : iges_curve(), coefficients_(other.coefficients_), zt_(other.zt_), start_(other.start_), end_(other.end_) {
  copy_state_from(other);
}

int iges_conicarc_104::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    for (const double coefficient : coefficients_) {
      if (coefficient != 0 && std::abs(coefficient) < smallest_fixed_point_coefficient)
        out.real_in_exponent_form(coefficient);
      else
        out.real(coefficient);
    }
    out.real(zt_).point(getStart()).point(getEnd());
  });
}

void iges_conicarc_104::apply(const iges_xform_124& m) {
  const double scale = m.getScale();
  zt_ *= scale;
  start_ *= scale;
  end_ *= scale;
  const auto [a, b, c, d, e, f] = coefficients_;
  const double square = scale * scale;
  coefficients_ = {a / square, b / square, c / square, d / scale, e / scale, f};
  compose_xform(m);
}

// An elliptic arc always runs counterclockwise, so the conic is restated in a frame that is turned upside down.
void iges_conicarc_104::reverse() {
  own_xform().reverse();
  zt_ = -zt_;
  start_ = transposed(start_);
  end_ = transposed(end_);
  std::swap(start_, end_);
  const auto [a, b, c, d, e, f] = coefficients_;
  coefficients_ = {c, b, a, e, d, f};
}
