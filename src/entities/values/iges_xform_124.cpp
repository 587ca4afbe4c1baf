/*
 * Reads, composes, tests and writes affine matrices, and moves points by them. R and T lie
 * together in three rows of four, while the scale is kept apart and multiplies R alone, so
 * composition has to carry it into T by itself. Reading folds the parents in before the test for
 * singularity. Changes to the rows through set, multiply, apply and reverse clear the parent
 * pointer, since the rows then stand for the whole transformation.
 */
#include "entities/values/iges_xform_124.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/diagnostics.h"
#include "core/limits.h"
#include "entities/fetch.h"
#include "entities/parameter_writer.h"
#include "korm/base/transform.h"

using namespace kriges;

namespace {

using Rows = double[3][4];

constexpr int translation = 3;
constexpr int right_handed_form = 0;
constexpr int left_handed_form = 1;
constexpr Rows identity = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

// `product` may be either factor.
void multiply_rows(const Rows a, const Rows b, Rows product) {
  // Gathered in a local, since writing into `product` directly would spoil a factor that is still
  // needed.
  Rows result;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column)
      result[row][column] = a[row][0] * b[0][column] + a[row][1] * b[1][column] + a[row][2] * b[2][column];
    // The implied last row 0 0 0 1 adds the T of `a` to the last column only: with both R the
    // identity, T of 1 and 2 in x give 3.
    result[row][translation] += a[row][translation];
  }
  std::memcpy(product, result, sizeof result);
}

// Of the volume of the box spanned by R's columns: below it R flattens space, and no point can be placed by it.
constexpr double singular_volume_fraction = 1e-12;

// An element beyond the largest coordinate reads as 0. Answers whether there was one.
bool zero_absurd_elements(Rows rows) {
  const auto is_absurd = [](double value) { return std::abs(value) > limits::largest_coordinate; };
  bool had_one = false;
  for (int row = 0; row < 3; ++row) {
    // Asked before the replacement below, which removes what it looks for.
    had_one |= std::any_of(rows[row], rows[row] + 4, is_absurd);
    std::replace_if(rows[row], rows[row] + 4, is_absurd, 0.0);
  }
  return had_one;
}

KORMAffine3D rotation_of(const Rows rows) {
  KORMAffine3D rotation;
  for (int row = 0; row < 3; ++row) rotation.SetRow(row, {rows[row][0], rows[row][1], rows[row][2]});
  return rotation;
}

}  // namespace

iges_xform_124::iges_xform_124(const double rows[3][4]) {
  set(rows);
  setValidity(true);
}

iges_xform_124::iges_xform_124(const iges_xform_124& other) : iges_base_entity(), scale_(other.scale_) {
  set(other.rows_);
  setValidity(other.checkValidity());
}

iges_xform_124::iges_xform_124(int de, iges_scan& scan) : iges_base_entity(de, scan) {
  const bool is_read = read_record(scan, [&](const iges_pd_record& record) {
    // Parameter 0 is the entity type number; a record of another type is refused.
    if (record.get_double(0) != entity_type::matrix) return false;
    // The rows start at parameters 1, 5 and 9.
    for (int row = 0; row < 3; ++row) record.get_doubles(1 + 4 * row, rows_[row]);
    if (zero_absurd_elements(rows_))
      log_line("Reading as 0 a matrix element beyond ", static_cast<std::int64_t>(limits::largest_coordinate),
               ". DE: ", DE_line());
    // The parent acts after this matrix. The singularity test comes later, so a parent that
    // flattens space is caught too.
    if (const iges_xform_124Handle parent = ir_get_xform(get_xformPtr(), scan)) apply(*parent, false);
    if (!is_singular()) return true;
    log_line("Singular transformation matrix ignored. DE: ", DE_line());
    return false;
  });
  if (!is_read) return;
  set_root(0);
  set_xformPtr(0);
  finish_reading(scan);
}

int iges_xform_124::write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) {
  // Cleared first, so that an identity, which is not written, is left with 0 rather than an
  // earlier number.
  set_DE(0);
  if (isIdentity()) return 0;
  // Forms other than these two are kept; between them the sign of the determinant decides.
  if (form() == right_handed_form || form() == left_handed_form)
    set_form(determinant() < 0 ? left_handed_form : right_handed_form);
  set_xformPtr(0);
  set_colorEntityPtr(0);
  return write_record(de_stream, pd_stream, [&](ParameterWriter& out) {
    for (const auto& row : rows_) {
      // The scale multiplies R but not T: scale 2 with an unrotated R and 5 in x gives the first
      // row 2 0 0 5.
      const double written[4] = {scale_ * row[0], scale_ * row[1], scale_ * row[2], row[translation]};
      out.reals(written);
    }
  });
}

void iges_xform_124::set(const double rows[3][4]) {
  // A memmove, because the argument may be this matrix's own rows.
  std::memmove(rows_, rows, sizeof rows_);
  set_xformPtr(0);
}

void iges_xform_124::scaleTrans(double factor) {
  for (auto& row : rows_) row[translation] *= factor;
}

void iges_xform_124::multiply(const iges_xform_124& other) {
  multiply_rows(rows_, other.rows_, rows_);
  set_xformPtr(0);
}

void iges_xform_124::apply(const iges_xform_124& after, bool take_scale) {
  Rows outer;  // `after` may be this very matrix.
  std::memcpy(outer, after.rows_, sizeof outer);
  // Has to precede the product, as the scale of `after` acts on this T but not on its own. With
  // `after` unrotated, of scale 2 and T 1 in x, a T of 3 here becomes 2 * 3 + 1 = 7.
  scaleTrans(after.scale_);
  multiply_rows(outer, rows_, rows_);
  set_xformPtr(0);
  if (take_scale) scale_ *= after.scale_;
}

void iges_xform_124::reverse() {
  // Its determinant is 1, so handedness is kept. It takes (1, 2, 3) to (2, 1, -3).
  constexpr Rows flip = {{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, -1, 0}};
  multiply_rows(rows_, flip, rows_);
  set_xformPtr(0);
}

bool iges_xform_124::isIdentity() const {
  for (int row = 0; row < 3; ++row) {
    if (!Gk_Func::equal(rows_[row][translation], 0)) return false;
    // Scale and R are judged together: scale 2 with 0.5 on the diagonal of R is the identity.
    for (int column = 0; column < 3; ++column)
      if (!Gk_Func::equal(scale_ * rows_[row][column], row == column ? 1 : 0)) return false;
  }
  return true;
}

bool iges_xform_124::is_pure_scale() const {
  return std::equal(rows_, rows_ + 3, identity, [](const auto& a, const auto& b) { return std::equal(a, a + 4, b); });
}

double iges_xform_124::determinant() const { return rotation_of(rows_).Determinant(); }

// The cube root of the volume's growth, a geometric mean: stretches of 1, 1 and 8 give 2.
double iges_xform_124::length_factor() const { return std::abs(scale_) * std::cbrt(std::abs(determinant())); }

bool iges_xform_124::is_singular() const {
  const KORMAffine3D rotation = rotation_of(rows_);
  double box = 1;
  for (int column = 0; column < 3; ++column) box *= rotation.GetColumn(column).Length();
  // Relative to the box, so a uniformly tiny R is not singular. The negated comparison also
  // catches a zero column, where both sides are 0, and NaN.
  return scale_ == 0 || !(std::abs(rotation.Determinant()) > singular_volume_fraction * box);
}

void iges_xform_124::move_points(std::span<double> coordinates) const {
  // Adding 2 to i, not subtracting it from the unsigned size, keeps an empty span from wrapping.
  // One or two values left over at the end stay unchanged.
  for (std::size_t i = 0; i + 2 < coordinates.size(); i += 3) {
    // Copied first, since each row needs the old values while the loop overwrites them.
    const double x = coordinates[i], y = coordinates[i + 1], z = coordinates[i + 2];
    for (int row = 0; row < 3; ++row)
      coordinates[i + row] =
          scale_ * (rows_[row][0] * x + rows_[row][1] * y + rows_[row][2] * z) + rows_[row][translation];
  }
}

iges_genpoint3 iges_xform_124::turn(const iges_genpoint3& vector) const {
  const KORMPoint3D turned = rotation_of(rows_) * KORMPoint3D(vector.x(), vector.y(), vector.z());
  return {turned[0], turned[1], turned[2]};
}
