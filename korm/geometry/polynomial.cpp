/*
 * Evaluates piecewise polynomial curves and surfaces given by power coefficients, and converts
 * them to B-splines. Each piece has its own parameter running from 0 to 1 across its range. A
 * conversion raises all pieces to a common degree, turns each into Bézier points in place, and
 * lays them end to end so that neighbours share their border points; end_to_end() builds the
 * matching knots.
 */
#include "korm/geometry/polynomial.h"

#include <algorithm>

namespace {

// These two settings hold for the whole process. The conversions below do not read them: they use
// FuzzKnot or the caller's knot tolerance.
double position_tolerance = Gk_Def::FuzzPos;
double zero_tolerance = Gk_Def::FuzzReal;

// Starts sums and stands in for missing higher powers; its weight is 0 as well, so padding leaves
// the weight polynomial unchanged.
constexpr KORMWeightPoint3D nothing({}, 0, false);

std::vector<KORMWeightPoint3D> gather(int count, bool rational, const double* x, const double* y, const double* z,
                                      const double* w) {
  std::vector<KORMWeightPoint3D> coefficients;
  coefficients.reserve(std::max(count, 0));
  // Without weights, the weight is the constant polynomial 1: coefficient 1 for the power 0 and 0
  // for the others.
  for (int i = 0; i < count; ++i)
    coefficients.emplace_back(KORMPoint3D(x[i], y[i], z[i]), rational && w ? w[i] : i == 0 ? 1 : 0, false);
  return coefficients;
}

// Turns the degree + 1 coefficients of a polynomial, `stride` apart, into its Bézier points on [0, 1].
void power_to_bezier(KORMWeightPoint3D* values, int degree, int stride) noexcept {
  // Divides coefficient j by the binomial of degree over j, which is updated from one j to the
  // next. For 1 + 2s + 3s² this turns 1, 2, 3 into 1, 1, 3.
  double binomial = 1;
  for (int j = 1; j <= degree; ++j) {
    binomial = binomial * (degree - j + 1) / j;
    values[j * stride] = values[j * stride] * (1 / binomial);
  }
  // Running j downwards adds the neighbour's value from the previous level, not the one just
  // updated. The 1, 1, 3 from above becomes 1, 2, 4 and then 1, 2, 6, whose ends are the values at
  // s = 0 and s = 1.
  for (int level = 1; level <= degree; ++level)
    for (int j = degree; j >= level; --j) values[j * stride] += values[(j - 1) * stride];
}

// Knots with each break at full multiplicity. A range without length counts as one of length 1.
template <class RangeAt>
Gk_Partition end_to_end(int degree, int count, double tolerance, RangeAt range_at) {
  // Needs at least one range. The result has (count + 1) · degree knots, which fits count · degree
  // + 1 control points.
  std::vector<double> knots(degree, range_at(0).low());
  for (int i = 0; i < count; ++i) {
    const Gk_Domain range = range_at(i);
    const double length = range.high() - range.low();
    const bool joins = Gk_Func::equal(range.low(), knots.back(), tolerance);
    // A range that does not start at the last knot keeps its length but is moved there: [0, 2]
    // followed by [5, 6] gives the breaks 0, 2, 3.
    const double end = !(length > tolerance) ? knots.back() + 1 : joins ? range.high() : knots.back() + length;
    knots.insert(knots.end(), degree, end);
  }
  return {degree, std::move(knots), false, tolerance};
}

}  // namespace

void GLIB_Shared::SetTol(double tolerance) noexcept { position_tolerance = tolerance; }
void GLIB_Shared::SetZero(double zero) noexcept { zero_tolerance = zero; }
double GLIB_Shared::GetTol() noexcept { return position_tolerance; }
double GLIB_Shared::GetZero() noexcept { return zero_tolerance; }

GLIB_PP_Arc::GLIB_PP_Arc(int degree, double start, double end, bool rational, const double* x, const double* y,
                         const double* z, const double* w)
    : range_(start, end), coefficients_(gather(degree + 1, rational, x, y, z, w)) {}

GLIB_Point GLIB_PP_Arc::Eval(double t) const noexcept {
  // A range without length evaluates at its start. Parameters outside the range are not clamped,
  // so the polynomial is extended.
  const double s = range_.length() > 0 ? (t - range_.low()) / (range_.high() - range_.low()) : 0;
  KORMWeightPoint3D sum = nothing;
  for (auto coefficient = coefficients_.rbegin(); coefficient != coefficients_.rend(); ++coefficient)
    sum = sum * s + *coefficient;
  return sum.GetCoords();
}

KORMBSplineDef3D GLIB_PP_Crv::GetGkBs3() const {
  const int count = static_cast<int>(arcs_.size());
  if (count == 0) return {};
  int degree = 1;
  for (const GLIB_PP_Arc& arc : arcs_) degree = std::max(degree, static_cast<int>(arc.coefficients_.size()) - 1);

  // Neighbours share their joint; where they disagree about it, the later arc starts where it should.
  KORMPolygonWeight3D points(static_cast<std::size_t>(count) * degree + 1);
  for (int i = 0; i < count; ++i) {
    KORMWeightPoint3D* bezier = &points[i * degree];
    // This also resets the joint written by the previous arc, which is already converted by now.
    // With two cubic arcs there are 7 points, and the second arc starts at point 3.
    std::fill_n(bezier, degree + 1, nothing);
    std::copy(arcs_[i].coefficients_.begin(), arcs_[i].coefficients_.end(), bezier);
    power_to_bezier(bezier, degree, 1);
  }
  return {end_to_end(degree, count, Gk_Def::FuzzKnot, [&](int i) { return arcs_[i].range_; }), std::move(points),
          false};
}

// Degrees below -1 are raised to -1, so that two negative degrees cannot multiply to a positive
// number of coefficients.
GLIB_PP_Patch::GLIB_PP_Patch(int s_degree, int t_degree, const Gk_Domain& s_range, const Gk_Domain& t_range,
                             bool rational, const double* x, const double* y, const double* z, const double* w)
    : s_degree_(std::max(s_degree, -1)),
      t_degree_(std::max(t_degree, -1)),
      span_(s_range, t_range),
      coefficients_(gather((s_degree_ + 1) * (t_degree_ + 1), rational, x, y, z, w)) {}

KORMBSplineNetDef3D GLIB_PP_Surf::GetGkBsSurf(double knot_tolerance, int least_degree) const {
  if (s_count_ < 1 || t_count_ < 1 || patches_.size() != static_cast<std::size_t>(s_count_) * t_count_) return {};
  int u_degree = std::max(least_degree, 1), v_degree = u_degree;
  for (const GLIB_PP_Patch& patch : patches_) {
    u_degree = std::max(u_degree, patch.s_degree_);
    v_degree = std::max(v_degree, patch.t_degree_);
  }

  KORMPolygonNetWeight3D net(s_count_ * u_degree + 1, t_count_ * v_degree + 1);
  for (int index = 0; index < s_count_ * t_count_; ++index) {
    const GLIB_PP_Patch& patch = patches_[index];
    // Patches are listed with t running fastest: with 3 patches in t, index 4 is row 1, column 1.
    KORMWeightPoint3D* corner = &net[index / t_count_ * u_degree][index % t_count_ * v_degree];
    for (int b = 0; b <= u_degree; ++b) {
      KORMWeightPoint3D* row = corner + b * net.vSize();
      // Within a patch the s power runs fastest, whereas a net row runs in v, hence the swapped
      // index.
      for (int a = 0; a <= v_degree; ++a)
        row[a] =
            b <= patch.s_degree_ && a <= patch.t_degree_ ? patch.coefficients_[a * (patch.s_degree_ + 1) + b] : nothing;
      power_to_bezier(row, v_degree, 1);
    }
    // The u pass needs every row of the patch finished, as it steps from row to row.
    for (int a = 0; a <= v_degree; ++a) power_to_bezier(corner + a, u_degree, net.vSize());
  }
  // The u ranges come from the first patch of each row and the v ranges from the first row; ranges
  // of other patches are not consulted.
  return {end_to_end(u_degree, s_count_, knot_tolerance, [&](int i) { return patches_[i * t_count_].span_.u(); }),
          end_to_end(v_degree, t_count_, knot_tolerance, [&](int j) { return patches_[j].span_.v(); }), std::move(net),
          false, false};
}
