#pragma once

#include <optional>
#include <vector>

#include "entities/curves/points.h"
#include "entities/iges_curve.h"

// The polynomials of a parametric spline, each rescaled so that its segment runs over [0, 1].
struct iges_112_data {
  int ncoef = 0;                     // Places kept per axis and segment.
  std::vector<int> orders;           // How many of them each segment uses.
  std::vector<double> params;        // The break points: one more than there are segments.
  std::vector<double> coefficients;  // Power j of axis a in segment i is at (3 i + a) ncoef + j.
  int ndim = 0;
};

// A piecewise polynomial curve of degree 3 at most. Callers keep segment and place indices in range.
class KRIGES_API iges_parsplcrv_112 final : public iges_curve {
 public:
  iges_parsplcrv_112() = default;
  iges_parsplcrv_112(int de, iges_scan& scan);
  iges_parsplcrv_112(const iges_parsplcrv_112& other);

  int entity_id() const override { return kriges::entity_type::parametric_spline_curve; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  using iges_curve::apply;
  void apply(const iges_xform_124& m) override;
  iges_curveHandle make_copy() const override { return make_handle<iges_parsplcrv_112>(*this); }

  // Both unset: the entity does not evaluate itself.
  iges_genpoint3 getStartPoint() const override { return {}; }
  iges_genpoint3 getEndPoint() const override { return {}; }
  double getStartParam() const override { return data_.params.empty() ? 0.0 : data_.params.front(); }
  double getEndParam() const override { return data_.params.empty() ? 0.0 : data_.params.back(); }
  // t → −t: the segments come in the other order, each running back over its own width.
  void reverse() override;
  // A spline without segments has no place in model space.
  bool isParametric() const override { return data_.orders.empty(); }
  std::size_t bulk() const override { return iges_curve::bulk() * (1 + data_.orders.size()); }

  int get_nseg() const { return static_cast<int>(data_.orders.size()); }
  int get_ndim() const { return data_.ndim; }
  int order(int segment) const { return data_.orders[segment]; }
  int max_order() const;
  double param(int index) const { return data_.params[index]; }
  double start_par(int segment) const { return param(segment); }
  double end_par(int segment) const { return param(segment + 1); }
  double x_coeff(int segment, int power) const { return data_.coefficients[place(segment, 0, power)]; }
  double y_coeff(int segment, int power) const { return data_.coefficients[place(segment, 1, power)]; }
  double z_coeff(int segment, int power) const { return data_.coefficients[place(segment, 2, power)]; }
  KORMPoint3D coefficient(int segment, int power) const {
    return {x_coeff(segment, power), y_coeff(segment, power), z_coeff(segment, power)};
  }

  // The segment count comes first, then the number of places, then the values.
  void set_nseg(int count);
  void set_max_ord(int places);
  void set_ndim(int ndim) { data_.ndim = ndim; }
  void set_ord(int segment, int order) { data_.orders[segment] = order; }
  void set_param(int index, double value) { data_.params[index] = value; }
  void set_x_coeff(int segment, int power, double value) { data_.coefficients[place(segment, 0, power)] = value; }
  void set_y_coeff(int segment, int power, double value) { data_.coefficients[place(segment, 1, power)] = value; }
  void set_z_coeff(int segment, int power, double value) { data_.coefficients[place(segment, 2, power)] = value; }

  // The segment that holds `t`; 0 outside the curve.
  int segment_id(double t) const { return segment_at(t).value_or(0); }
  // Where `t` lies in a segment, from 0 to 1. For the segment -1, in the one that holds it; 0 outside the curve.
  double get_loc_param(double t, int segment = -1) const;

 private:
  std::size_t place(int segment, int axis, int power) const {
    return (3 * static_cast<std::size_t>(segment) + axis) * data_.ncoef + power;
  }
  bool read_segments(const iges_pd_record& record);
  void write_polynomials(kriges::ParameterWriter& out, int segment, bool about_end) const;
  std::optional<int> segment_at(double t) const;

  iges_112_data data_;
};

using iges_parsplcrv_112Handle = Handle<iges_parsplcrv_112>;
