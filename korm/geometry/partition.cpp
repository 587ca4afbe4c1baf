/*
 * Builds and edits the ascending knot list of a B-spline and answers questions about its breaks,
 * domain and spans. The public constructors that take knots end in one that makes knots within the
 * tolerance exactly equal, so the other methods can compare with == and search by halving. Break
 * numbers rest on a list of each break's last knot, which last_knots() fills on demand; whatever
 * changes the knots afterwards must clear it.
 */
#include "korm/geometry/partition.h"

#include <algorithm>
#include <utility>

namespace {

// A negative multiplicity counts as zero. Breaks 0, 1, 2 with multiplicities 3, 1, 3 give 0 0 0 1
// 2 2 2.
std::vector<double> repeated(const double* breaks, const int* multiplicities, int count) {
  std::size_t total = 0;
  for (int i = 0; i < count; ++i) total += std::max(multiplicities[i], 0);
  std::vector<double> knots;
  knots.reserve(total);
  for (int i = 0; i < count; ++i) knots.insert(knots.end(), std::max(multiplicities[i], 0), breaks[i]);
  return knots;
}

}  // namespace

Gk_Partition::Gk_Partition(int degree, std::vector<double> knots, bool drop_ends, double tolerance)
    : knots_(std::move(knots)), degree_(degree), tolerance_(tolerance) {
  if (drop_ends && knots_.size() >= 2) {
    knots_.pop_back();
    knots_.erase(knots_.begin());
  }
  // Each knot is measured against the already merged one before it, so a break cannot creep: with
  // tolerance 0.1, the knots 0, 0.06, 0.12 become 0, 0, 0.12. A knot below its predecessor is
  // raised to it, which keeps the list ascending.
  for (std::size_t i = 1; i < knots_.size(); ++i)
    if (!(knots_[i] - knots_[i - 1] > tolerance)) knots_[i] = knots_[i - 1];
}

Gk_Partition::Gk_Partition(int degree, const double* knots, int count, bool drop_ends, double tolerance)
    : Gk_Partition(degree, std::vector(knots, knots + std::max(count, 0)), drop_ends, tolerance) {}

Gk_Partition::Gk_Partition(int degree, const double* breaks, int break_count, const int* multiplicities,
                           int multiplicity_count, bool drop_ends, double tolerance)
    : Gk_Partition(degree, repeated(breaks, multiplicities, std::min(break_count, multiplicity_count)), drop_ends,
                   tolerance) {}

KORMDynamicArray<double> Gk_Partition::knotList(bool full) const {
  if (!full || knots_.empty()) return knots_;
  KORMDynamicArray<double> list;
  list.reserve(knots_.size() + 2);
  list.add(knots_.front());
  list.append(knots_);
  list.add(knots_.back());
  return list;
}

bool Gk_Partition::isClamped() const noexcept {
  return hasDomain() && multiplicityOfKnot(degree_ - 1) >= degree_ &&
         multiplicityOfKnot(n_knots() - degree_) >= degree_;
}

// For degree 3, 0 0 0 1 1 1 passes, while 0 0 0 0 1 1 1 1 is clamped but fails.
bool Gk_Partition::isTrimmed() const noexcept {
  const int last = n_knots() - 1;
  return hasDomain() && knots_[0] == knots_[degree_ - 1] && knots_[degree_ - 1] < knots_[degree_] &&
         knots_[last] == knots_[last - degree_ + 1] && knots_[last - degree_ + 1] > knots_[last - degree_];
}

int Gk_Partition::multiplicityOfKnot(int index) const noexcept {
  const auto [first, last] = std::equal_range(knots_.begin(), knots_.end(), knots_[index]);
  return static_cast<int>(last - first);
}

int Gk_Partition::spanOf(double t) const noexcept {
  const double* first = knots_.data() + degree_ - 1;
  const double* last = knots_.data() + n_knots() - degree_;
  // From the domain's end onwards, the first knot equal to that end is sought, so that the knot
  // before it starts a span with length. With degree 3 and 0 0 0 1 2 2 2, t = 1 and t = 2 both
  // give index 3. The domain must exist; this is not checked.
  const double* above =
      t < *last ? std::upper_bound(first, last, std::max(t, *first)) : std::lower_bound(first, last, *last);
  return static_cast<int>(std::max(above - 1, first) - knots_.data());
}

int Gk_Partition::begin() const { return hasDomain() ? breakIndex(degree_ - 1) : 0; }

int Gk_Partition::end() const { return hasDomain() ? breakIndex(n_knots() - degree_) : n_brk() - 1; }

int Gk_Partition::breakIndex(int knot_index) const {
  const std::vector<int>& last = last_knots();
  // In 0 0 0 1 2 2 2 the last knots are 2, 3 and 6, so knot 4 belongs to break 2, at offset 4 - 6
  // = -2.
  const auto found = std::lower_bound(last.begin(), last.end(), std::min(knot_index, n_knots() - 1));
  return static_cast<int>(found - last.begin());
}

int Gk_Partition::breakIndex(int knot_index, int& offset) const {
  const int index = breakIndex(knot_index);
  offset = knots_.empty() ? 0 : knot_index - last_knots()[index];
  return index;
}

double Gk_Partition::jthKnotValueFromIthBreakPoint(int i, int j) const {
  return knots_[std::clamp(last_knots()[i] + j, 0, n_knots() - 1)];
}

bool Gk_Partition::bsearch(double t, int& index) const {
  const auto found = std::lower_bound(knots_.begin(), knots_.end(), t - tolerance_);
  index = found == knots_.end() ? n_brk() : breakIndex(static_cast<int>(found - knots_.begin()));
  return found != knots_.end() && *found <= t + tolerance_;
}

void Gk_Partition::insert(double t, int multiplicity) {
  const auto place = std::lower_bound(knots_.begin(), knots_.end(), t - tolerance_);
  // Taking over the existing knot's exact value makes the new knots part of its break.
  const double value = place != knots_.end() && *place <= t + tolerance_ ? *place : t;
  knots_.insert(place, std::max(multiplicity, 0), value);
  last_knots_.clear();
}

void Gk_Partition::apply(const Gk_LinMap& map) {
  for (double& knot : knots_) knot = map.apply(knot);
  if (map.isReversed()) std::reverse(knots_.begin(), knots_.end());
  last_knots_.clear();
}

void Gk_Partition::assign(std::vector<double> knots) noexcept {
  knots_ = std::move(knots);
  last_knots_.clear();
}

const std::vector<int>& Gk_Partition::last_knots() const {
  if (last_knots_.empty()) {
    last_knots_.reserve(knots_.size());
    for (int i = 0; i < n_knots(); ++i)
      if (i + 1 == n_knots() || knots_[i] != knots_[i + 1]) last_knots_.push_back(i);
  }
  return last_knots_;
}
