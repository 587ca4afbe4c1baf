/*
 * Evaluates a B-spline surface, finds the parameters nearest a point, and derives poles and iso
 * curves from its control net. Evaluation brings the parameters into the domain, picks the patch
 * they fall in and sums its polynomial in homogeneous form. The nearest-point search walks a tree
 * of control-point boxes, built on first use and dropped by a transformation. Each patch it
 * reaches is boxed again by its Bézier points and then descended into, with one shared best result
 * that lets later patches be skipped.
 */
#include <algorithm>
#include <array>
#include <vector>

#include "korm/geometry/basis.h"
#include "korm/geometry/nearest.h"
#include "korm/geometry/surface_parts.h"
#include "korm/geometry/surfaces.h"

using korm::Basis;
using korm::Nearest;

namespace {

// The part of a net over one span in u and one in v.
struct Patch {
  // Indices of the knots at which the spans begin: the patch covers knot(u_span) to knot(u_span +
  // 1). In a direction of degree d it depends on the d + 1 control points from span - d + 1 to
  // span + 1, so a cubic span 5 uses points 3 to 6.
  int u_span, v_span;
};

// The point, and its derivatives up to `Order`, by the polynomial of one patch.
template <int Order>
KORMPoint3D evaluate(const KORMBSplineNetDef3D& net, const Patch& patch, const KORMPoint2D& uv,
                     Gk_Flat3* flat) noexcept {
  const Basis<Order> u(net.uKnots(), patch.u_span, uv.x), v(net.vKnots(), patch.v_span, uv.y);
  // sums[a][b] is the derivative of order a in u and b in v.
  std::array<std::array<KORMWeightPoint3D, Order + 1>, Order + 1> sums;
  for (auto& row : sums) row.fill({{}, 0, false});
  for (int i = 0; i < u.count; ++i) {
    const auto row = korm::combine(v, &net.controlPoint(u.first_point + i, v.first_point));
    for (int a = 0; a <= Order; ++a)
      for (int b = 0; a + b <= Order; ++b) sums[a][b] += row[b] * u.values[a][i];
  }

  const KORMPoint3D point = sums[0][0].GetCoords();
  if constexpr (Order >= 1) {
    const double scale = 1 / sums[0][0].weight;
    // The quotient rule for point = weighted / weight: what the change of the weight contributes
    // is taken off each homogeneous derivative before dividing by the weight. In a net of equal
    // weights the weight's derivatives vanish and only the scale remains.
    const auto relative = [&](int a, int b) { return sums[a][b].weighted - point * sums[a][b].weight; };
    flat->location = point;
    flat->flipped = false;
    flat->du = relative(1, 0) * scale;
    flat->dv = relative(0, 1) * scale;
    if constexpr (Order >= 2) {
      // The second derivatives use du and dv, so those must be set first; relative has already
      // removed the term with the point itself.
      flat->duu = (relative(2, 0) - flat->du * (2 * sums[1][0].weight)) * scale;
      flat->duv = (relative(1, 1) - flat->du * sums[0][1].weight - flat->dv * sums[1][0].weight) * scale;
      flat->dvv = (relative(0, 2) - flat->dv * (2 * sums[0][1].weight)) * scale;
    }
  }
  return point;
}

// The control points of the curve on which v (or else u) is `value`, one by one.
class IsoPolygon {
 public:
  IsoPolygon(const KORMBSplineNetDef3D& net, bool constant_v, double value)
      : net_(net), constant_v_(constant_v), basis_(basis_across(net, constant_v, value)) {}

  int count() const { return constant_v_ ? net_.uSize() : net_.vSize(); }
  KORMWeightPoint3D operator[](int i) const {
    const KORMWeightPoint3D& first =
        constant_v_ ? net_.controlPoint(i, basis_.first_point) : net_.controlPoint(basis_.first_point, i);
    // The stride is 1 across v and a whole row of vSize points across u. Only the order-0 sum is
    // needed.
    KORMWeightPoint3D point = korm::combine(basis_, &first, constant_v_ ? 1 : net_.vSize())[0];
    // The basis functions add up to 1 only within rounding, which must not make the curve rational.
    if (Gk_Func::equal(point.weight, 1, 1e-14)) point.weight = 1;
    return point;
  }

 private:
  static Basis<0> basis_across(const KORMBSplineNetDef3D& net, bool constant_v, double value) {
    const Gk_Partition& across = constant_v ? net.vKnots() : net.uKnots();
    value = korm::into_domain(across, constant_v ? net.isPeriodicV() : net.isPeriodicU(), value);
    return {across, across.spanOf(value), value};
  }

  const KORMBSplineNetDef3D& net_;
  bool constant_v_;
  Basis<0> basis_;
};

KORMPolygonWeight3D iso_polygon(const KORMBSplineNetDef3D& net, bool constant_v, double value) {
  const IsoPolygon iso(net, constant_v, value);
  KORMPolygonWeight3D polygon(iso.count());
  for (int i = 0; i < polygon.count(); ++i) polygon[i] = iso[i];
  return polygon;
}

// Whether the side on which v (or else u) is `value` shrinks to a point: most sides show otherwise at their second
// control point.
bool is_collapsed(const KORMBSplineNetDef3D& net, bool constant_v, double value) {
  const IsoPolygon iso(net, constant_v, value);
  if (iso.count() == 0) return true;
  const KORMWeightPoint3D first = iso[0];
  for (int i = 1; i < iso.count(); ++i)
    if (!iso[i].IsWithinTolerance(first, Gk_Def::FuzzPos)) return false;
  return true;
}

// Looks for the point nearest a target, patch by patch.
class PatchSearch {
 public:
  // The budget counts patches. A bicubic one costs 4 · 4 · 8 = 128, which allows 11,718 of them;
  // at very high degrees the floor of 4 still lets a few be searched. The net and the best result
  // are held by reference and must outlive the search.
  PatchSearch(const KORMBSplineNetDef3D& net, const KORMPoint3D& target, Nearest<KORMPoint2D>& nearest)
      : net_(net),
        target_(target),
        nearest_(nearest),
        rows_(net.uDegree() + 1),
        columns_(net.vDegree() + 1),
        patches_left_(std::max(4, work_limit / (rows_ * columns_ * (rows_ + columns_)))),
        bezier_(rows_ * columns_) {}

  void search(const Patch& patch) {
    // A patch that its box rules out is counted too, since extracting the box is part of the work.
    // extract also fills bezier_, which is_flat reads below, so it has to run first.
    if (patches_left_-- <= 0 || !nearest_.can_gain_at(extract(patch).squaredDistanceTo(target_))) return;
    const Gk_Span bounds(Gk_Domain(net_.uKnots().knot(patch.u_span), net_.uKnots().knot(patch.u_span + 1)),
                         Gk_Domain(net_.vKnots().knot(patch.v_span), net_.vKnots().knot(patch.v_span + 1)));
    descend(patch, bounds, bounds.middle());
    // One descent from the middle is enough for a nearly flat patch; a curved one can have several
    // minima and is sampled as well.
    if (!nearest_.is_exact() && !is_flat()) descend_from_samples(patch, bounds);
  }

 private:
  // Bounds the time that a net of absurd degrees can take; ten thousand bicubic patches fit in.
  static constexpr int work_limit = 1'500'000;
  static constexpr int most_samples = 12;

  const KORMPoint3D& corner(int row, int column) const noexcept { return bezier_[row * columns_ + column].weighted; }

  // Finds the patch's Bézier points, which hold it far more tightly than the net's, and answers their box.
  KORMBox3D extract(const Patch& patch) {
    for (int row = 0; row < rows_; ++row) {
      KORMWeightPoint3D* points = &bezier_[row * columns_];
      std::copy_n(&net_.controlPoint(patch.u_span - rows_ + 2 + row, patch.v_span - columns_ + 2), columns_, points);
      korm::Rows<KORMWeightPoint3D>{points, 1}.to_bezier(net_.vKnots(), patch.v_span);
    }
    // After the rows have been converted in v, whole rows are combined in u, columns_ points wide.
    // Both passes work on homogeneous points, so the division by the weight has to wait until they
    // are done.
    korm::Rows<KORMWeightPoint3D>{bezier_.data(), columns_}.to_bezier(net_.uKnots(), patch.u_span);
    KORMBox3D box;
    for (KORMWeightPoint3D& point : bezier_) {
      // With the weight set to 1, weighted holds the position itself, which is what corner hands
      // to is_flat.
      point = {point.GetCoords(), 1, false};
      box.add(point.weighted);
    }
    return box;
  }

  // Close enough to a parallelogram for the distance to have one minimum.
  bool is_flat() const noexcept {
    const KORMPoint3D along_u = corner(rows_ - 1, 0) - corner(0, 0), along_v = corner(0, columns_ - 1) - corner(0, 0);
    const auto is_along = [](const KORMPoint3D& leg, const KORMPoint3D& side) {
      // True when the leg is within about 26.6° of the side, where cos² is 0.8: for the side (1,
      // 0, 0), the leg (3, 1, 0) gives 9 > 8 and passes. A leg of zero length fails, so a patch
      // with coincident neighbours does not count as flat.
      const double product = leg * side;
      return product > 0 && product * product > 0.8 * (leg * leg) * (side * side);
    };
    if (is_along(along_u, along_v) || is_along(along_u, -along_v)) return false;
    for (int row = 0; row < rows_; ++row)
      for (int column = 0; column < columns_; ++column) {
        if (row > 0 && !is_along(corner(row, column) - corner(row - 1, column), along_u)) return false;
        if (column > 0 && !is_along(corner(row, column) - corner(row, column - 1), along_v)) return false;
      }
    return true;
  }

  void descend(const Patch& patch, const Gk_Span& bounds, const KORMPoint2D& start) {
    // The descent stays on this patch's own polynomial, even at a bound where a neighbouring span
    // takes over.
    korm::descend([&](const KORMPoint2D& uv, Gk_Flat3& flat) { evaluate<2>(net_, patch, uv, &flat); }, target_, start,
                  bounds, nearest_);
  }

  // Starts from each point of a grid that is nearer than its neighbours.
  void descend_from_samples(const Patch& patch, const Gk_Span& bounds) {
    // Twice the degree in samples each way, at most 12: a bicubic patch gets 6 by 6. They sit at
    // the centres of equal cells, the first of 6 at 1/12 of the range.
    const int u_count = std::min(2 * rows_ - 2, most_samples), v_count = std::min(2 * columns_ - 2, most_samples);
    const auto place = [&](int i, int j) {
      return KORMPoint2D(bounds.u().at((i + 0.5) / u_count), bounds.v().at((j + 0.5) / v_count));
    };
    std::array<std::array<double, most_samples>, most_samples> squared;
    for (int i = 0; i < u_count; ++i)
      for (int j = 0; j < v_count; ++j)
        squared[i][j] = (evaluate<0>(net_, patch, place(i, j), nullptr) - target_).SquaredLength();

    for (int i = 0; i < u_count; ++i)
      for (int j = 0; j < v_count && !nearest_.is_exact(); ++j) {
        const double here = squared[i][j];
        // Strict towards lower indices but not towards higher ones, so that equal neighbours give
        // one start: of the distances 5, 3, 3, 4 in a line only the first 3 qualifies.
        if ((i == 0 || here < squared[i - 1][j]) && (i + 1 == u_count || here <= squared[i + 1][j]) &&
            (j == 0 || here < squared[i][j - 1]) && (j + 1 == v_count || here <= squared[i][j + 1]))
          descend(patch, bounds, place(i, j));
      }
  }

  const KORMBSplineNetDef3D& net_;
  KORMPoint3D target_;
  Nearest<KORMPoint2D>& nearest_;
  int rows_, columns_;
  int patches_left_;
  KORMPolygonWeight3D bezier_;
};

std::vector<int> spans_of(const Gk_Partition& knots) {
  std::vector<int> spans;
  korm::for_each_span(knots, [&](int span) { spans.push_back(span); });
  return spans;
}

}  // namespace

// The patches of a net, under a tree of the boxes of their control points.
class Gk_BSSurface3Def::PatchIndex {
 public:
  explicit PatchIndex(const KORMBSplineNetDef3D& net) {
    const std::vector<int> u_spans = spans_of(net.uKnots()), v_spans = spans_of(net.vKnots());
    patches.reserve(u_spans.size() * v_spans.size());
    list(u_spans, v_spans);
    tree = {static_cast<int>(patches.size()), [&](int index) {
              const Patch& patch = patches[index];
              KORMBox3D box;
              for (int i = patch.u_span - net.uDegree() + 1; i <= patch.u_span + 1; ++i)
                for (int j = patch.v_span - net.vDegree() + 1; j <= patch.v_span + 1; ++j)
                  box.add(net.controlPoint(i, j).GetCoords());
              return box;
            }};
  }

  std::vector<Patch> patches;
  korm::BoxTree<KORMPoint3D> tree;

 private:
  // Halving the longer side each time keeps neighbours together in the list.
  void list(std::span<const int> u_spans, std::span<const int> v_spans) {
    // Four u spans by two v spans are cut in u down to single spans and then in v, which lists (0,
    // 0), (0, 1), (1, 0), (1, 1) before anything from the other half.
    if (u_spans.size() > 1 && u_spans.size() >= v_spans.size()) {
      list(u_spans.first(u_spans.size() / 2), v_spans);
      list(u_spans.subspan(u_spans.size() / 2), v_spans);
    } else if (v_spans.size() > 1) {
      list(u_spans, v_spans.first(v_spans.size() / 2));
      list(u_spans, v_spans.subspan(v_spans.size() / 2));
    } else {
      patches.push_back({u_spans[0], v_spans[0]});
    }
  }
};

KORMPoint3D Gk_BSSurface3Def::eval(const KORMPoint2D& uv, Gk_Flat3* flat) const noexcept {
  if (!defined_) {
    if (flat) *flat = Gk_Flat3(flat->order);
    return {};
  }
  const KORMPoint2D inside(korm::into_domain(net_.uKnots(), net_.isPeriodicU(), uv.x),
                           korm::into_domain(net_.vKnots(), net_.isPeriodicV(), uv.y));
  const Patch patch{net_.uKnots().spanOf(inside.x), net_.vKnots().spanOf(inside.y)};
  if (!flat) return evaluate<0>(net_, patch, inside, nullptr);
  return flat->order < 2 ? evaluate<1>(net_, patch, inside, flat) : evaluate<2>(net_, patch, inside, flat);
}

KORMPoint2D Gk_BSSurface3Def::invert(const KORMPoint3D& point) const {
  if (!defined_) return {};
  // Built on first use and kept, although the method is const; apply drops it when the control
  // points move.
  if (!patches_) patches_ = std::make_shared<PatchIndex>(net_);
  Nearest nearest(KORMPoint2D(span().u().low(), span().v().low()), point.Length());
  PatchSearch search(net_, point, nearest);
  patches_->tree.search(point, nearest, [&](int index) { search.search(patches_->patches[index]); });
  return nearest.parameter;
}

void Gk_BSSurface3Def::apply(const KORMMorph3D& morph) noexcept {
  net_.Transform(morph);
  // The boxes were made from the control points before the morph and no longer match them.
  patches_.reset();
}

KORMDynamicArray<Gk_SurfacePole> Gk_BSSurface3Def::getPoles() const {
  KORMDynamicArray<Gk_SurfacePole> poles;
  if (!defined_) return poles;
  for (const bool constant_v : {true, false}) {
    const Gk_Domain across = constant_v ? span().v() : span().u();
    for (const double side : {across.low(), across.high()})
      if (is_collapsed(net_, constant_v, side)) poles.add(korm::pole_at(*this, constant_v, side));
  }
  return poles;
}

KORMBaseCurve3DHandle Gk_BSSurface3Def::isoCurve(bool constant_v, double value) const {
  if (!defined_) return {};
  // A curve of constant v runs along u, so it takes the knots and the periodicity of u.
  return make_handle<KORMBSCurve3D>(KORMBSplineDef3D(constant_v ? net_.uKnots() : net_.vKnots(),
                                                     iso_polygon(net_, constant_v, value),
                                                     constant_v ? net_.isPeriodicU() : net_.isPeriodicV()));
}
