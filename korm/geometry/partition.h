#pragma once

#include <span>
#include <vector>

#include "korm/base/array.h"
#include "korm/base/export.h"
#include "korm/base/interval.h"

// The knots of a B-spline, ascending; equal knots form a break. Degree p with n knots has n − p + 1 control points,
// so a clamped end has multiplicity p.
class KORM_API Gk_Partition {
 public:
  Gk_Partition() = default;
  explicit Gk_Partition(int degree, double tolerance = Gk_Def::FuzzKnot) noexcept
      : degree_(degree), tolerance_(tolerance) {}
  // A knot that is not more than `tolerance` above the break before it joins that break.
  Gk_Partition(int degree, std::vector<double> knots, bool drop_ends, double tolerance = Gk_Def::FuzzKnot);
  Gk_Partition(int degree, const double* knots, int count, bool drop_ends, double tolerance = Gk_Def::FuzzKnot);
  Gk_Partition(int degree, const double* breaks, int break_count, const int* multiplicities, int multiplicity_count,
               bool drop_ends, double tolerance = Gk_Def::FuzzKnot);
  [[nodiscard]] Gk_Partition Copy() const { return *this; }

  int degree() const noexcept { return degree_; }
  double tol() const noexcept { return tolerance_; }
  int n_knots() const noexcept { return static_cast<int>(knots_.size()); }
  int controlPointCount() const noexcept { return n_knots() - degree_ + 1; }
  double knot(int index) const noexcept { return knots_[index]; }
  std::span<const double> values() const noexcept { return knots_; }
  // With `full`, each end knot once more: the list that IGES holds.
  KORMDynamicArray<double> knotList(bool full) const;
  // Empty when there are too few knots for the degree.
  Gk_Domain domain() const noexcept {
    return hasDomain() ? Gk_Domain(knots_[degree_ - 1], knots_[n_knots() - degree_], tolerance_) : Gk_Domain();
  }
  bool isClamped() const noexcept;
  // Clamped, and without a knot to spare at either end: the first and last control points are the ends of the spline.
  bool isTrimmed() const noexcept;
  // How many knots equal knot `index`.
  int multiplicityOfKnot(int index) const noexcept;
  // The index of the knot that starts the span of `t`; a parameter outside the domain gets the nearest span.
  int spanOf(double t) const noexcept;

  int n_brk() const { return static_cast<int>(last_knots().size()); }
  double brk(int index) const { return knots_[last_knots()[index]]; }
  int mltp(int index) const { return last_knots()[index] - (index > 0 ? last_knots()[index - 1] : -1); }
  // The breaks that bound the domain; without a domain, the first and the last.
  int begin() const;
  int end() const;
  // The break of a knot; `offset` counts from the last knot of that break, so it is 0 or less.
  int breakIndex(int knot_index, int& offset) const;
  int breakIndex(int knot_index) const;
  // The knot `j` places after the last one of break `i`; the end knot for a place past either end.
  double jthKnotValueFromIthBreakPoint(int i, int j) const;
  // Whether `t` is a break; `index` becomes that break, or else the first one above `t`.
  bool bsearch(double t, int& index) const;

  // Adds knots, to the break at `t` when there is one.
  void insert(double t, int multiplicity);
  void raiseMltp(int index, int by) { insert(brk(index), by); }
  // A reversed map also turns the list round.
  void apply(const Gk_LinMap& map);
  // Takes knots that are known to be in order.
  void assign(std::vector<double> knots) noexcept;

 private:
  bool hasDomain() const noexcept { return degree_ >= 1 && n_knots() / 2 >= degree_; }
  const std::vector<int>& last_knots() const;

  std::vector<double> knots_;
  mutable std::vector<int> last_knots_;  // of each break; worked out on first use, as evaluation does without it
  int degree_ = 0;
  double tolerance_ = Gk_Def::FuzzKnot;
};
