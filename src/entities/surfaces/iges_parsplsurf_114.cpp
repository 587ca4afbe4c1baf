/*
 * Reads, writes and reshapes a grid of patches whose coefficients lie in one flat array, the x, y
 * and z blocks of a patch side by side. Reading takes the grid first, because the patches need its
 * counts and break points. In memory a patch's parameters run from 0 to 1, in a file over the
 * width of its segment, so reading multiplies by powers of the widths and writing divides by them.
 */
#include "entities/surfaces/iges_parsplsurf_114.h"

#include <algorithm>
#include <array>
#include <utility>

#include "entities/fetch.h"
#include "entities/parameter_writer.h"
#include "entities/surfaces/support.h"

namespace {

// A file gives every patch as a set of three bicubic blocks, whatever its order, and one idle set after each row.
constexpr int cubic_order = 4;
constexpr int file_block_length = cubic_order * cubic_order;
constexpr int set_length = 3 * file_block_length;
// Parameters 1 to 4 are the spline type, the patch type, M and N.
constexpr int first_break_parameter = 5;

enum SplineType { linear = 1, quadratic = 2, cubic = 3 };

// The order is the degree plus one: type 1 gives 2, type 2 gives 3, and anything else counts as
// cubic and gives 4.
int order_of(int spline_type) {
  return spline_type == linear || spline_type == quadratic ? spline_type + 1 : cubic_order;
}
int spline_type_of(int order) { return order == linear + 1 || order == quadratic + 1 ? order - 1 : cubic; }

// By how much each coefficient of a file's block grows when the patch's parameters are made to run from 0 to 1.
std::array<double, file_block_length> normalising_factors(double s_width, double t_width) {
  // With s = width * S, the coefficient of s^b grows by width^b. For widths 2 and 3, place 4 (T)
  // gets 3 and place 5 (S T) gets 3 * 2 = 6. Each place builds on an earlier one, so the loop must
  // ascend.
  std::array<double, file_block_length> factors{1.0};
  for (int place = 1; place < file_block_length; ++place)
    factors[place] = place % cubic_order ? factors[place - 1] * s_width : factors[place - cubic_order] * t_width;
  return factors;
}

// Among 6 values in rows of 3, place 4 is row 1, column 1, and goes to 1 * 2 + 1 = 3.
void transpose(std::span<const double> rows, std::size_t row_length, std::span<double> columns) {
  for (std::size_t place = 0; place < rows.size(); ++place)
    columns[place % row_length * (rows.size() / row_length) + place / row_length] = rows[place];
}

void write_idle_sets(kriges::ParameterWriter& out, int count) {
  static constexpr std::array<double, set_length> zeros{};
  for (int set = 0; set < count; ++set) out.reals(zeros);
}

}  // namespace

iges_parsplsurf_114::iges_parsplsurf_114(int de, iges_scan& scan) : iges_surface(de, scan) {
  if (iges_check_abort()) return;
  read_entity(scan, [&](const iges_pd_record& record) { return read_grid(record) && read_patches(record); });
}

bool iges_parsplsurf_114::read_grid(const iges_pd_record& record) {
  int spline_type = 0, m = 0, n = 0;
  if (!record.get_int_or_default(1, spline_type) || !record.get_int_or_default(3, m) ||
      !record.get_int_or_default(4, n))
    return false;
  // In doubles, which no counts can overflow. The idle set after the last row may be missing.
  const double breaks = 2.0 + m + n;
  // For M = 2 and N = 3 there are 7 break points and at least 2 * 4 - 1 = 7 sets, so the record
  // needs 4 + 7 + 7 * 48 = 347 parameters. The test comes before any array is sized from the
  // counts.
  const double sets = m * (n + 1.0) - 1.0;
  if (m < 1 || n < 1 || first_break_parameter - 1 + breaks + sets * set_length > record.param_count()) return false;

  set_nseg(m, n);
  set_max_ord_s(cubic_order);
  set_max_ord_t(cubic_order);
  int next = first_break_parameter;
  for (Direction* direction : {&s_, &t_}) {
    std::fill(direction->orders.begin(), direction->orders.end(), order_of(spline_type));
    std::vector<double>& values = direction->breaks;
    // Equal neighbours pass, so a segment may have width zero; a falling sequence would mislead
    // the binary search in segment_at.
    if (!record.get_doubles(next, values) || !std::is_sorted(values.begin(), values.end())) return false;
    next += direction->count + 1;
  }
  return true;
}

bool iges_parsplsurf_114::read_patches(const iges_pd_record& record) {
  // The breaks number M + 1 and N + 1: for M = 2 and N = 3 the first patch starts at 5 + 3 + 4 =
  // 12.
  int next = first_break_parameter + s_.count + t_.count + 2;
  // The step of the outer loop skips the idle set at the end of a row.
  for (int i = 0; i < s_.count; ++i, next += set_length) {
    for (int j = 0; j < t_.count; ++j, next += set_length) {
      // One read fills all three coordinates, which works because read_grid made the blocks 4 by
      // 4, as in the file.
      const std::span set = std::span(coefficients_).subspan(block_start(patch_id(i, j), 0), set_length);
      if (!record.get_doubles(next, set)) return false;
      const auto factors = normalising_factors(s_.width(i), t_.width(j));
      for (int place = 0; place < set_length; ++place) set[place] *= factors[place % file_block_length];
    }
  }
  return true;
}

int iges_parsplsurf_114::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  return write_entity(de_stream, pd_stream, [&](kriges::ParameterWriter& out) {
    // A surface not yet built has no first patch to take the spline type from.
    if (coefficients_.empty()) return false;
    const int unspecified_patch_type = 0;
    out.integer(spline_type_of(order_s(0))).integer(unspecified_patch_type).integer(s_.count).integer(t_.count);
    out.reals(s_.breaks).reals(t_.breaks);
    for (int i = 0; i < s_.count; ++i) {
      for (int j = 0; j < t_.count; ++j) write_patch(out, i, j);
      write_idle_sets(out, 1);
    }
    // The idle last row brings the total to (M + 1)(N + 1) sets, 12 for M = 2 and N = 3.
    write_idle_sets(out, t_.count + 1);
    return true;
  });
}

void iges_parsplsurf_114::write_patch(kriges::ParameterWriter& out, int i, int j) const {
  const auto factors = normalising_factors(s_.width(i), t_.width(j));
  for (int coordinate = 0; coordinate < 3; ++coordinate) {
    const std::span<const double> values = block(patch_id(i, j), coordinate);
    for (int place = 0; place < file_block_length; ++place) {
      const int s_power = place % cubic_order, t_power = place / cubic_order;
      // Blocks in memory may have other dimensions than the file's 4 by 4. With two places in s, S
      // T is place 5 in the file but 1 * 2 + 1 = 3 here. Powers not held are written as zero.
      const bool is_held = s_power < s_.block_size && t_power < t_.block_size;
      // A segment of width zero has zero factors for its higher powers; zero is written there
      // instead of a quotient.
      out.real(is_held && factors[place] != 0.0 ? values[t_power * s_.block_size + s_power] / factors[place] : 0.0);
    }
  }
}

void iges_parsplsurf_114::getBounds(double* u_min, double* u_max, double* v_min, double* v_max) const {
  if (s_.breaks.empty() || t_.breaks.empty()) return;
  kriges::ParameterBox{s_.breaks.front(), s_.breaks.back(), t_.breaks.front(), t_.breaks.back()}.store(u_min, u_max,
                                                                                                       v_min, v_max);
}

void iges_parsplsurf_114::apply(const iges_xform_124& m) {
  // Coordinates are linear in their coefficients, so scaling them all scales the surface and
  // leaves the break points alone.
  for (double& coefficient : coefficients_) coefficient *= m.getScale();
  compose_xform(m);
}

void iges_parsplsurf_114::get_nseg(int& m, int& n) const {
  m = s_.count;
  n = t_.count;
}

void iges_parsplsurf_114::max_order(int& in_s, int& in_t) const {
  in_s = s_.block_size;
  in_t = t_.block_size;
}

void iges_parsplsurf_114::set_nseg_s(int m) {
  s_.breaks.assign(m + 1, 0.0);
  s_.count = m;
}

void iges_parsplsurf_114::set_nseg_t(int n) {
  t_.breaks.assign(n + 1, 0.0);
  // The orders of both directions are sized here from s_.count, which is why the count in s must
  // be set first.
  for (Direction* direction : {&s_, &t_}) direction->orders.assign(static_cast<std::size_t>(s_.count) * n, 0);
  t_.count = n;
}

void iges_parsplsurf_114::set_nseg(int m, int n) {
  set_nseg_s(m);
  set_nseg_t(n);
}

void iges_parsplsurf_114::set_max_ord_t(int order) {
  t_.block_size = order;
  // Clears all coefficients and needs both counts and the block size in s: 2 x 3 patches of 4 by 4
  // take 3 * 6 * 16 = 288 places.
  coefficients_.assign(block_start(s_.count * t_.count, 0), 0.0);
}

int iges_parsplsurf_114::patch_id(double s, double t) const {
  const int i = s_.segment_at(s), j = t_.segment_at(t);
  return i < 0 || j < 0 ? -1 : patch_id(i, j);
}

void iges_parsplsurf_114::get_glob_param(int patch, double local_s, double local_t, double& s, double& t) const {
  s = start_par_s(patch) + local_s * s_.width(patch / t_.count);
  t = start_par_t(patch) + local_t * t_.width(patch % t_.count);
}

void iges_parsplsurf_114::get_loc_param(int patch, double s, double t, double& local_s, double& local_t) const {
  local_s = (s - start_par_s(patch)) / s_.width(patch / t_.count);
  local_t = (t - start_par_t(patch)) / t_.width(patch % t_.count);
}

bool iges_parsplsurf_114::negate() {
  // Patch (i, j) becomes (j, i): with M = 2 and N = 3, patch 1 moves to 2 * 1 + 0 = 2. The results
  // are gathered aside because the loop still reads the old layout; block_start serves both, as
  // the block length stays the same when the dimensions change places.
  Direction new_s = t_, new_t = s_;
  std::vector<double> new_coefficients(coefficients_.size());
  for (int patch = 0; patch < s_.count * t_.count; ++patch) {
    const int new_patch = s_.count * (patch % t_.count) + patch / t_.count;
    new_s.orders[new_patch] = order_t(patch);
    new_t.orders[new_patch] = order_s(patch);
    for (int coordinate = 0; coordinate < 3; ++coordinate)
      transpose(block(patch, coordinate), s_.block_size,
                std::span(new_coefficients).subspan(block_start(new_patch, coordinate)));
  }
  s_ = std::move(new_s);
  t_ = std::move(new_t);
  coefficients_ = std::move(new_coefficients);
  return true;
}

int iges_parsplsurf_114::Direction::highest_order() const {
  return orders.empty() ? 0 : *std::max_element(orders.begin(), orders.end());
}

int iges_parsplsurf_114::Direction::segment_at(double parameter) const {
  // The last break point is left out of the search, so the last segment also takes every parameter
  // beyond it. With breaks 0, 1, 2, the parameter 1 gives segment 1, 5 gives 1, and -0.1 gives -1.
  return static_cast<int>(std::upper_bound(breaks.begin(), breaks.begin() + count, parameter) - breaks.begin()) - 1;
}
