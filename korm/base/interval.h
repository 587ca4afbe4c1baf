#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "korm/base/export.h"
#include "korm/base/point.h"
#include "korm/base/tolerance.h"

// t → scale · t + shift. It starts as the identity.
class Gk_LinMap {
 public:
  constexpr Gk_LinMap() noexcept = default;
  constexpr Gk_LinMap(double scale, double shift) noexcept : scale_(scale), shift_(shift) {}
  // t → −t.
  static constexpr Gk_LinMap negation() noexcept { return {-1, 0}; }

  constexpr double scale() const noexcept { return scale_; }
  constexpr double shift() const noexcept { return shift_; }
  constexpr bool isReversed() const noexcept { return scale_ < 0; }
  constexpr bool isIdentity() const noexcept { return scale_ == 1 && shift_ == 0; }

  [[nodiscard]] constexpr double apply(double t) const noexcept { return scale_ * t + shift_; }
  // A constant map has no inverse; it answers one that only undoes the shift.
  [[nodiscard]] constexpr Gk_LinMap inverse() const noexcept {
    return scale_ == 0 ? Gk_LinMap(1, -shift_) : Gk_LinMap(1 / scale_, 0 - shift_ / scale_);
  }
  // Becomes `first` (or its inverse) followed by this map.
  constexpr void compose(const Gk_LinMap& first, bool inverted = false) noexcept {
    const Gk_LinMap inner = inverted ? first.inverse() : first;
    *this = {scale_ * inner.scale_, apply(inner.shift_)};
  }
  // Negates the result.
  constexpr void reverse() noexcept { *this = {-scale_, 0 - shift_}; }
  constexpr bool operator==(const Gk_LinMap&) const noexcept = default;

 private:
  double scale_ = 1, shift_ = 0;
};

// One output coordinate of a Gk_BiLinMap: a map of the input's u, or of its v.
class Gk_LinMapExt {
 public:
  constexpr explicit Gk_LinMapExt(bool reads_u) noexcept : reads_u_(reads_u) {}
  constexpr Gk_LinMapExt(const Gk_LinMap& map, bool reads_u) noexcept : map_(map), reads_u_(reads_u) {}

  constexpr const Gk_LinMap& map() const noexcept { return map_; }
  constexpr bool readsU() const noexcept { return reads_u_; }
  // The zero map for the input that is not read.
  constexpr Gk_LinMap getUMap() const noexcept { return reads_u_ ? map_ : Gk_LinMap(0, 0); }
  constexpr Gk_LinMap getVMap() const noexcept { return reads_u_ ? Gk_LinMap(0, 0) : map_; }
  constexpr double apply(const KORMPoint2D& uv) const noexcept { return map_.apply(reads_u_ ? uv.x : uv.y); }
  constexpr bool operator==(const Gk_LinMapExt&) const noexcept = default;

 private:
  Gk_LinMap map_;
  bool reads_u_;
};

// A map of parameter points that scales, shifts and may swap their coordinates. It starts as the identity.
class KORM_API Gk_BiLinMap {
 public:
  constexpr Gk_BiLinMap() noexcept = default;
  constexpr Gk_BiLinMap(const Gk_LinMapExt& first, const Gk_LinMapExt& second) noexcept
      : first_(first), second_(second) {}
  // Without a swap.
  constexpr Gk_BiLinMap(const Gk_LinMap& u, const Gk_LinMap& v) noexcept : first_(u, true), second_(v, false) {}
  // From a geometry exporter's numbers: scale, 1 (or 0 for a swap) and shift, for u and then for v.
  explicit Gk_BiLinMap(const std::array<double, 6>& numbers) noexcept;

  constexpr const Gk_LinMapExt& first() const noexcept { return first_; }
  constexpr const Gk_LinMapExt& second() const noexcept { return second_; }
  constexpr bool isCross() const noexcept { return !first_.readsU(); }
  // The Jacobian is positive.
  constexpr bool isForward() const noexcept {
    return (first_.map().isReversed() != second_.map().isReversed()) == isCross();
  }
  constexpr bool isIdentity() const noexcept { return *this == Gk_BiLinMap(); }

  [[nodiscard]] constexpr KORMPoint2D apply(const KORMPoint2D& uv) const noexcept {
    return {first_.apply(uv), second_.apply(uv)};
  }
  [[nodiscard]] Gk_BiLinMap inverse() const noexcept;
  // Becomes `first` (or its inverse) followed by this map.
  void compose(const Gk_BiLinMap& first, bool inverted = false) noexcept;
  constexpr bool operator==(const Gk_BiLinMap&) const noexcept = default;

 private:
  Gk_LinMapExt first_{true}, second_{false};
};

// A parameter interval. It keeps its ends in the order given, so that `mapTo` can reverse; it starts empty.
class KORM_API Gk_Domain {
 public:
  enum EndCondn { Empty = 0, Finite, Periodic, Unbounded };

  constexpr Gk_Domain() noexcept = default;
  constexpr Gk_Domain(double low, double high, double tolerance = Gk_Def::FuzzKnot) noexcept
      : Gk_Domain(Finite, low, high, tolerance) {}
  constexpr Gk_Domain(EndCondn condition, double low, double high, double tolerance = Gk_Def::FuzzKnot) noexcept
      : low_(low), high_(high), tolerance_(tolerance), condition_(condition) {}
  static constexpr Gk_Domain unbounded() noexcept { return {Unbounded, -1e50, 1e50}; }
  static constexpr Gk_Domain fullTurn() noexcept { return {Periodic, 0, korm::two_pi}; }

  // The first and the second end.
  constexpr double low() const noexcept { return low_; }
  constexpr double high() const noexcept { return high_; }
  constexpr double tol() const noexcept { return tolerance_; }
  constexpr bool isEmpty() const noexcept { return condition_ == Empty; }
  constexpr bool isPeriodic() const noexcept { return condition_ == Periodic; }
  constexpr bool isFinite() const noexcept { return condition_ == Finite || condition_ == Periodic; }

  double length() const noexcept { return isEmpty() ? 0 : std::abs(high_ - low_); }
  constexpr double middle() const noexcept { return (low_ + high_) * 0.5; }
  // The first end at 0, exactly the second at 1.
  constexpr double at(double fraction) const noexcept {
    return fraction == 1 ? high_ : low_ + (high_ - low_) * fraction;
  }

  // The tests allow the domain's tolerance; containment is asked of the outer one.
  bool isLow(double t) const noexcept { return Gk_Func::equal(t, low_, tolerance_); }
  bool isHigh(double t) const noexcept { return Gk_Func::equal(t, high_, tolerance_); }
  bool isBoundary(double t) const noexcept { return isLow(t) || isHigh(t); }
  bool isContained(double t) const noexcept {
    return !isEmpty() && t >= std::min(low_, high_) - tolerance_ && t <= std::max(low_, high_) + tolerance_;
  }
  bool isContained(const Gk_Domain& inner) const noexcept {
    return isContained(inner.low_) && isContained(inner.high_);
  }
  bool isInside(double t) const noexcept { return isContained(t); }
  bool isInside(const Gk_Domain& inner) const noexcept { return isContained(inner); }
  // A negative tolerance stands for the domain's own.
  bool isSame(const Gk_Domain& other, double tolerance = -1) const noexcept;

  // On a periodic domain `t` moved by whole periods into [low, high); else `t`.
  double principalParam(double t) const noexcept;
  // The map that sends first end to first end and second to second.
  Gk_LinMap mapTo(const Gk_Domain& target) const noexcept;

  // Maps the ends and leaves them ascending.
  void apply(const Gk_LinMap& map) noexcept;
  [[nodiscard]] Gk_Domain mapped(const Gk_LinMap& map) const noexcept {
    Gk_Domain image = *this;
    image.apply(map);
    return image;
  }
  // Moves each end out by `margin`.
  void expand(double margin) noexcept;
  void extend(double t) noexcept { extend(Gk_Domain(t, t, tolerance_)); }
  void extend(const Gk_Domain& other) noexcept;

 private:
  double low_ = 0, high_ = 0;
  double tolerance_ = Gk_Def::FuzzKnot;
  EndCondn condition_ = Empty;
};

// A box of surface parameters. It starts empty.
class KORM_API Gk_Span {
 public:
  constexpr Gk_Span() noexcept = default;
  constexpr Gk_Span(const Gk_Domain& u, const Gk_Domain& v) noexcept : u_(u), v_(v) {}
  constexpr Gk_Span(const KORMPoint2D& low, const KORMPoint2D& high) noexcept : u_(low.x, high.x), v_(low.y, high.y) {}

  constexpr const Gk_Domain& u() const noexcept { return u_; }
  constexpr const Gk_Domain& v() const noexcept { return v_; }
  constexpr Gk_Domain& u() noexcept { return u_; }
  constexpr Gk_Domain& v() noexcept { return v_; }
  constexpr KORMPoint2D middle() const noexcept { return {u_.middle(), v_.middle()}; }
  // Low and high of each range.
  void GetDoubles(double* u_range, double* v_range) const noexcept;

  bool isDegenerate() const noexcept { return !(u_.length() > Gk_Def::FuzzReal && v_.length() > Gk_Def::FuzzReal); }
  // Called on the outer span.
  bool isInside(const KORMPoint2D& uv) const noexcept { return u_.isInside(uv.x) && v_.isInside(uv.y); }
  bool isInside(const Gk_Span& inner) const noexcept { return u_.isInside(inner.u_) && v_.isInside(inner.v_); }

  void apply(const Gk_BiLinMap& map) noexcept;
  void extend(const KORMPoint2D& uv) noexcept { extend(Gk_Span(uv, uv)); }
  void extend(const Gk_Span& other) noexcept { extend(other.u_, other.v_); }
  void extend(const Gk_Domain& u, const Gk_Domain& v) noexcept {
    u_.extend(u);
    v_.extend(v);
  }

 private:
  Gk_Domain u_, v_;
};
