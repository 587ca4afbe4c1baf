#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "entities/iges_surface.h"

// A grid of M x N polynomial patches over break points in s and t. Patch (i, j) has the number N i + j. Each of its
// coordinates has a block of coefficients, in which place a * (max order in s) + b multiplies S^b T^a; S and T run
// from 0 to 1 over the patch. Callers keep their indices in range.
class KRIGES_API iges_parsplsurf_114 final : public iges_surface {
 public:
  iges_parsplsurf_114() = default;
  iges_parsplsurf_114(int de, iges_scan& scan);

  int entity_id() const override { return kriges::entity_type::parametric_spline_surface; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  iges_entityHandle copy() const override { return make_handle<iges_parsplsurf_114>(*this); }
  void getBounds(double* u_min, double* u_max, double* v_min, double* v_max) const override;
  using iges_surface::apply;
  void apply(const iges_xform_124& m) override;

  int count_s() const { return s_.count; }
  int count_t() const { return t_.count; }
  void get_nseg(int& m, int& n) const;
  // The dimensions of a block of coefficients.
  void max_order(int& in_s, int& in_t) const;
  // The highest order of any patch.
  int max_order_s() const { return s_.highest_order(); }
  int max_order_t() const { return t_.highest_order(); }

  // To build a surface, call these in the order s, t: counts first, then the dimensions of a block.
  void set_nseg_s(int m);
  void set_nseg_t(int n);
  void set_nseg(int m, int n);
  void set_max_ord_s(int order) { s_.block_size = order; }
  void set_max_ord_t(int order);

  int order_s(int patch) const { return s_.orders[patch]; }
  int order_t(int patch) const { return t_.orders[patch]; }
  void set_order_s(int patch, int order) { s_.orders[patch] = order; }
  void set_order_t(int patch, int order) { t_.orders[patch] = order; }
  void set_ord_s(int patch, int order) { set_order_s(patch, order); }
  void set_ord_t(int patch, int order) { set_order_t(patch, order); }

  double param_s(int i) const { return s_.breaks[i]; }
  double param_t(int j) const { return t_.breaks[j]; }
  void set_param_s(int i, double value) { s_.breaks[i] = value; }
  void set_param_t(int j, double value) { t_.breaks[j] = value; }
  double start_par_s(int patch) const { return param_s(patch / t_.count); }
  double end_par_s(int patch) const { return param_s(patch / t_.count + 1); }
  double start_par_t(int patch) const { return param_t(patch % t_.count); }
  double end_par_t(int patch) const { return param_t(patch % t_.count + 1); }
  void set_start_par_s(int patch, double value) { set_param_s(patch / t_.count, value); }
  void set_end_par_s(int patch, double value) { set_param_s(patch / t_.count + 1, value); }
  void set_start_par_t(int patch, double value) { set_param_t(patch % t_.count, value); }
  void set_end_par_t(int patch, double value) { set_param_t(patch % t_.count + 1, value); }

  int patch_id(int i, int j) const { return t_.count * i + j; }
  // The patch that holds (s, t); -1 before the first break point of either.
  int patch_id(double s, double t) const;
  void get_glob_param(int patch, double local_s, double local_t, double& s, double& t) const;
  void get_loc_param(int patch, double s, double t, double& local_s, double& local_t) const;

  double x_coeff(int patch, int place) const { return block(patch, 0)[place]; }
  double y_coeff(int patch, int place) const { return block(patch, 1)[place]; }
  double z_coeff(int patch, int place) const { return block(patch, 2)[place]; }
  void set_x_coeff(int patch, int place, double value) { coefficients_[block_start(patch, 0) + place] = value; }
  void set_y_coeff(int patch, int place, double value) { coefficients_[block_start(patch, 1) + place] = value; }
  void set_z_coeff(int patch, int place, double value) { coefficients_[block_start(patch, 2) + place] = value; }
  // Coordinate 0 is x, 1 is y, 2 is z.
  std::span<const double> block(int patch, int coordinate) const {
    return std::span(coefficients_).subspan(block_start(patch, coordinate), block_length());
  }

  // Exchanges s and t, which turns the normal round. Answers true.
  bool negate();

 private:
  struct Direction {
    int count = 0;
    int block_size = 0;
    std::vector<int> orders;  // of each patch
    std::vector<double> breaks;

    int highest_order() const;
    int segment_at(double parameter) const;
    double width(int segment) const { return breaks[segment + 1] - breaks[segment]; }
  };

  std::size_t block_length() const { return static_cast<std::size_t>(s_.block_size) * t_.block_size; }
  std::size_t block_start(int patch, int coordinate) const {
    return (3 * static_cast<std::size_t>(patch) + coordinate) * block_length();
  }
  bool read_grid(const iges_pd_record& record);
  bool read_patches(const iges_pd_record& record);
  void write_patch(kriges::ParameterWriter& out, int i, int j) const;

  Direction s_;
  Direction t_;
  std::vector<double> coefficients_;
};
