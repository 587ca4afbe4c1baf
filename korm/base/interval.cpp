#include "korm/base/interval.h"

#include <utility>

Gk_BiLinMap::Gk_BiLinMap(const std::array<double, 6>& numbers) noexcept
    : first_({numbers[0], numbers[2]}, numbers[1] != 0), second_({numbers[3], numbers[5]}, numbers[4] == 0) {}

Gk_BiLinMap Gk_BiLinMap::inverse() const noexcept {
  if (!isCross()) return {first_.map().inverse(), second_.map().inverse()};
  return {Gk_LinMapExt(second_.map().inverse(), false), Gk_LinMapExt(first_.map().inverse(), true)};
}

void Gk_BiLinMap::compose(const Gk_BiLinMap& first, bool inverted) noexcept {
  const Gk_BiLinMap inner = inverted ? first.inverse() : first;
  for (Gk_LinMapExt* row : {&first_, &second_}) {
    const Gk_LinMapExt& source = row->readsU() ? inner.first_ : inner.second_;
    Gk_LinMap map = row->map();
    map.compose(source.map());
    *row = Gk_LinMapExt(map, source.readsU());
  }
}

bool Gk_Domain::isSame(const Gk_Domain& other, double tolerance) const noexcept {
  if (tolerance < 0) tolerance = tolerance_;
  return Gk_Func::equal(low_, other.low_, tolerance) && Gk_Func::equal(high_, other.high_, tolerance);
}

double Gk_Domain::principalParam(double t) const noexcept {
  const double period = high_ - low_;
  if (!isPeriodic() || !(period > 0) || (t >= low_ && t < high_)) return t;
  const double wrapped = t - period * std::floor((t - low_) / period);
  return wrapped >= low_ && wrapped < high_ ? wrapped : low_;
}

Gk_LinMap Gk_Domain::mapTo(const Gk_Domain& target) const noexcept {
  const double scale = high_ == low_ ? 1 : (target.high_ - target.low_) / (high_ - low_);
  return {scale, target.low_ - scale * low_};
}

void Gk_Domain::apply(const Gk_LinMap& map) noexcept {
  if (!isFinite()) return;
  low_ = map.apply(low_);
  high_ = map.apply(high_);
  if (low_ > high_) std::swap(low_, high_);
}

void Gk_Domain::expand(double margin) noexcept {
  if (!isFinite()) return;
  if (low_ > high_) margin = -margin;
  *this = {low_ - margin, high_ + margin, tolerance_};
}

void Gk_Domain::extend(const Gk_Domain& other) noexcept {
  if (other.isEmpty() || condition_ == Unbounded) return;
  if (isEmpty() || other.condition_ == Unbounded) {
    *this = other;
    return;
  }
  const auto [low, high] = std::minmax({low_, high_, other.low_, other.high_});
  if (low != low_ || high != high_) *this = {low, high, tolerance_};
}

void Gk_Span::GetDoubles(double* u_range, double* v_range) const noexcept {
  u_range[0] = u_.low();
  u_range[1] = u_.high();
  v_range[0] = v_.low();
  v_range[1] = v_.high();
}

void Gk_Span::apply(const Gk_BiLinMap& map) noexcept {
  const auto image = [this](const Gk_LinMapExt& row) { return (row.readsU() ? u_ : v_).mapped(row.map()); };
  *this = {image(map.first()), image(map.second())};
}
