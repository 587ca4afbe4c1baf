// The surfaces that are made from a curve or from another surface.

#include <algorithm>
#include <array>
#include <cmath>

#include "korm/geometry/basis.h"
#include "korm/geometry/nearest.h"
#include "korm/geometry/surface_parts.h"
#include "korm/geometry/surfaces.h"

namespace korm {

// A curve as it appears in a plane in which distances are those to the surface that it sweeps.
class Profile {
 public:
  // In a flat view, of() gives both coordinates of an offset from origin, and x may be negative.
  // across() takes away the part along y, which for a spun curve leaves the arm from the axis.
  struct View {
    KORMPoint3D origin, x, y;  // unit axes
    bool radial = false;       // x is the distance from the y axis, in whichever direction

    KORMPoint2D of(const KORMPoint3D& vector) const noexcept { return {vector * x, vector * y}; }
    KORMPoint3D across(const KORMPoint3D& vector) const noexcept { return vector - y * (vector * y); }
  };

  // Along the direction of a sweep.
  static Profile swept(const KORMBaseCurve3D& curve, const KORMPoint3D& direction) {
    Profile profile(curve, curve.principalRange());
    // The view is the plane at right angles to the direction, in which a whole ruling of the
    // surface shrinks to one point. The distance from a target to the curve in that plane is
    // therefore the distance to the surface, and v drops out of the search.
    const KORMPoint3D x = perpendicular_to(direction);
    profile.look({{}, x, direction.Normalized().VectorProduct(x)}, profile.samples(curve));
    return profile;
  }

  // In a plane through the axis. A curve that lies in one is seen as it is, and so stays smooth across the axis.
  static Profile spun(const KORMBaseCurve3D& curve, const Gk_Domain& range, const KORMLineDef3D& axis) {
    Profile profile(curve, range);
    const std::vector<KORMPoint3D> points = profile.samples(curve);
    View view{axis.rootPoint(), {}, axis.direction().Normalized()};
    // The sample farthest from the axis sets x, since one close to the axis would give a poorly
    // determined direction. view.x keeps the full length of that arm until reach has been read
    // from it, and only then becomes a unit vector.
    for (const KORMPoint3D& point : points)
      if (const KORMPoint3D arm = view.across(point - view.origin); arm * arm > view.x * view.x) view.x = arm;
    const double reach = view.x.Length();
    view.x.Normalize();
    const KORMPoint3D normal = view.x.VectorProduct(view.y);
    // One sample that is off the plane by more than 1e-8 of the reach makes the view radial.
    view.radial = std::any_of(points.begin(), points.end(), [&](const KORMPoint3D& point) {
      return std::abs((point - view.origin) * normal) > 1e-8 * reach;
    });
    profile.look(view, points);
    return profile;
  }

  const View& view() const noexcept { return view_; }

  void search(const KORMBaseCurve3D& curve, const KORMPoint2D& target, Nearest<double>& nearest) const {
    // The nearest result is carried from span to span and also from one call to the next, so a
    // caller may search for several targets and keep the best.
    tree_.search(target, nearest, [&](int index) {
      const double low = breaks_[index], high = breaks_[index + 1];
      // At a corner, the derivatives wanted are those on this side.
      const double first = std::nextafter(low, high), last = std::nextafter(high, low);
      const auto jet = [&](double t) { return jet_at(curve, std::max(first, std::min(t, last))); };
      StretchSearch(jet, target, nearest).run({low, high}, steps_);
    });
  }

 private:
  Profile(const KORMBaseCurve3D& curve, const Gk_Domain& range) {
    // The spline lends only its degree and its breaks. Points are still taken from the curve
    // itself, so the breaks must be parameters of the curve. Without a defined spline there are no
    // breaks, and samples() comes back empty.
    const KORMBSplineDef3D spline = curve.bspline(range);
    if (!spline.isDefined()) return;
    // Even a straight span gets a sample in its middle.
    steps_ = std::max(spline.degree(), 2);
    breaks_.push_back(spline.domain().low());
    for_each_span(spline.knots(), [&](int span) { breaks_.push_back(spline.knots().knot(span + 1)); });
  }

  std::vector<KORMPoint3D> samples(const KORMBaseCurve3D& curve) const {
    // Neighbouring spans share the sample at their common break, so span i has the samples i *
    // steps_ to (i + 1) * steps_, which is how look() reads them. Two cubic spans give 7 samples:
    // 0 to 3 and 3 to 6.
    std::vector<KORMPoint3D> points;
    points.reserve(breaks_.size() * steps_);
    for (std::size_t i = 0; i + 1 < breaks_.size(); ++i)
      for (int step = i == 0 ? 0 : 1; step <= steps_; ++step)
        points.push_back(curve.eval(Gk_Domain(breaks_[i], breaks_[i + 1]).at(static_cast<double>(step) / steps_)));
    return points;
  }

  // Between two samples the curve is taken to stray from them by no more than the longest step of its span.
  void look(const View& view, const std::vector<KORMPoint3D>& points) {
    view_ = view;
    tree_ = {static_cast<int>(breaks_.size()) - 1, [&](int index) {
               KORMBox2D box;
               double longest = 0;
               for (int i = index * steps_; i <= (index + 1) * steps_; ++i) {
                 const KORMPoint3D offset = points[i] - view.origin;
                 box.add(view.radial ? KORMPoint2D(view.across(offset).Length(), offset * view.y) : view.of(offset));
                 // The step is measured in space. Neither projecting onto the plane nor taking the
                 // distance from the axis can lengthen it, so it bounds the step as seen in the
                 // view as well.
                 if (i > index * steps_) longest = std::max(longest, points[i].DistanceTo(points[i - 1]));
               }
               box.expand(longest);
               return box;
             }};
  }

  KORMCurveDerivatives2D jet_at(const KORMBaseCurve3D& curve, double t) const {
    KORMCurveDerivatives3D jet;
    const KORMPoint3D offset = curve.eval(t, &jet) - view_.origin;
    KORMPoint2D point = view_.of(offset), first = view_.of(jet.derivative(1)), second = view_.of(jet.derivative(2));
    if (view_.radial) {
      // With r the length of arm, r' = arm * drift / r and r'' = (drift * drift + arm * second -
      // r' * r') / r. The second derivative needs no across(), as its part along y is at right
      // angles to arm. For arm (3, 4, 0), drift (1, 0, 0) and a zero second derivative, r = 5, r'
      // = 0.6 and r'' = 0.128. On the axis the division is impossible, and both are set to 0.
      const KORMPoint3D arm = view_.across(offset), drift = view_.across(jet.derivative(1));
      point.x = arm.Length();
      first.x = point.x > 0 ? arm * drift / point.x : 0;
      second.x = point.x > 0 ? (drift * drift + arm * jet.derivative(2) - first.x * first.x) / point.x : 0;
    }
    KORMCurveDerivatives2D seen;
    seen.set(point, first, second);
    return seen;
  }

  std::vector<double> breaks_;
  int steps_ = 0;  // samples to a span
  View view_;
  BoxTree<KORMPoint2D> tree_;
};

}  // namespace korm

using korm::Profile;

namespace {

// A right-handed turn about a direction.
class Turn {
 public:
  Turn(const KORMPoint3D& direction, double angle) noexcept
      : axis_(direction.Normalized()), cosine_(std::cos(angle)), sine_(std::sin(angle)) {}

  // The part along the axis stays and the rest turns: a quarter turn about z takes (1, 0, 5) to
  // (0, 1, 5). This holds only for a unit axis, hence the normalizing in the constructor.
  KORMPoint3D operator()(const KORMPoint3D& vector) const noexcept {
    return vector * cosine_ + rate(vector) * sine_ + axis_ * (vector * axis_ * (1 - cosine_));
  }
  // The derivative of a turned vector by the angle.
  KORMPoint3D rate(const KORMPoint3D& vector) const noexcept { return axis_.VectorProduct(vector); }

  KORMMorph3D about(const KORMPoint3D& root) const noexcept {
    KORMAffine3D matrix;
    for (int column = 0; column < 3; ++column) matrix.SetColumn(column, (*this)(matrix.GetColumn(column)));
    // The shift keeps root in place: matrix * root + (root - matrix * root) is root again.
    return {matrix, root - matrix * root};
  }

 private:
  KORMPoint3D axis_;
  double cosine_, sine_;
};

// Definitions are values, so what they share with others is copied before it is moved.
template <class Geometry>
Handle<Geometry> moved_copy(const Handle<Geometry>& geometry, const KORMMorph3D& morph) {
  // A null handle passes through as null, so a surface without a curve or base can still be moved.
  Handle<Geometry> copy = geometry ? geometry->clone() : geometry;
  if (copy) copy->apply(morph);
  return copy;
}

// The answer where there is no curve or base: the flat is renewed at its own order, so nothing
// from an earlier call stays in it.
KORMPoint3D nowhere(Gk_Flat3* flat) noexcept {
  if (flat) *flat = Gk_Flat3(flat->order);
  return {};
}

// The stretch of an unbounded generatrix outside which the surface is farther from `point` than somewhere within.
Gk_Domain relevant_stretch(const KORMBaseCurve3D& line, const KORMPoint3D& root, const KORMPoint3D& point) {
  // The foot of root on the line is on the surface, so the surface is no farther from point than
  // that foot. Turning keeps distances to root, so what lies s past the foot is at least speed * s
  // - |point - root| away. Beyond s = (|point - root| + |point - foot|) / speed it cannot be
  // nearest. With distances 4 and 5 and speed 2 that is 4.5, and the stretch reaches 5.5 each way.
  // The added 1 keeps it from being empty when both distances are 0.
  KORMCurveDerivatives3D jet(1);
  const double middle = line.invert(root, &jet);
  const double reach = (point.DistanceTo(root) + point.DistanceTo(jet.location())) / jet.derivative(1).Length() + 1;
  return {middle - reach, middle + reach};
}

}  // namespace

// An empty domain_ stands for the whole curve.
Gk_Domain Gk_SpunSurface3Def::getSpinCurveDomain() const {
  return domain_.isEmpty() && curve_ ? curve_->principalRange() : domain_;
}

KORMPoint3D Gk_SpunSurface3Def::eval(const KORMPoint2D& uv, Gk_Flat3* flat) const {
  if (!curve_) return nowhere(flat);
  const Turn turn(axis_.direction(), uv.y);
  KORMCurveDerivatives3D jet(flat ? flat->order : 0);
  const KORMPoint3D arm = turn(curve_->eval(uv.x, flat ? &jet : nullptr) - axis_.rootPoint());
  if (!flat) return axis_.rootPoint() + arm;
  *flat = Gk_Flat3(flat->order);
  flat->du = turn(jet.derivative(1));
  // The derivative by the angle is the axis times the arm, and repeating the product gives the
  // second one. About z, an arm (2, 0, 0) gives dv = (0, 2, 0) and dvv = (-2, 0, 0).
  flat->dv = turn.rate(arm);
  flat->duu = turn(jet.derivative(2));
  flat->duv = turn.rate(flat->du);
  flat->dvv = turn.rate(flat->dv);
  return flat->location = axis_.rootPoint() + arm;
}

KORMPoint2D Gk_SpunSurface3Def::invert(const KORMPoint3D& point) const {
  if (!isDefined()) return {};
  const Gk_Domain range = getSpinCurveDomain();
  // A finite profile cannot be laid over an unbounded generatrix. The stretch depends on the
  // point, so it goes into a temporary surface with its own profile, and the call recurses once,
  // as that range is finite.
  if (!range.isFinite())
    return Gk_SpunSurface3Def(curve_, axis_.rootPoint(), axis_.direction(), x_axis_,
                              relevant_stretch(*curve_, axis_.rootPoint(), point))
        .invert(point);
  // Made at the first inversion and kept, since sampling the curve costs far more than one search.
  if (!profile_) profile_ = std::make_shared<Profile>(Profile::spun(*curve_, range, axis_));

  const Profile::View& view = profile_->view();
  const KORMPoint3D offset = point - view.origin, arm = view.across(offset);
  korm::Nearest nearest(range.low(), point.Length());
  profile_->search(*curve_, {arm.Length(), offset * view.y}, nearest);
  // In a flat view the curve may lie on either side of the axis, so the point is looked for at its
  // distance on both sides. In a radial view x is a distance, and a negative target has no
  // meaning.
  if (!view.radial) profile_->search(*curve_, {-arm.Length(), offset * view.y}, nearest);
  // The angle leads from the arm of the curve point to that of the given point, positive in the
  // right-handed sense about the axis. A hit on the far side thus comes out half a turn away.
  const KORMPoint3D start = view.across(curve_->eval(nearest.parameter) - view.origin);
  return {nearest.parameter, Gk_Func::atan2(start.VectorProduct(arm) * view.y, start * arm)};
}

void Gk_SpunSurface3Def::apply(const KORMMorph3D& morph) {
  // A reflection reverses the sense of turning, and negating the axis restores it so that v keeps
  // its meaning. Mirroring in the xy plane maps the axis z to -z, yet points still turn about +z.
  // Assigning a new definition also replaces profile_, which was sampled from the curve in its
  // former place.
  const KORMPoint3D direction = morph.mapVector(axis_.direction());
  *this = {moved_copy(curve_, morph), morph.mapPoint(axis_.rootPoint()), morph.isReflection() ? -direction : direction,
           morph.mapVector(x_axis_), domain_};
}

KORMDynamicArray<Gk_SurfacePole> Gk_SpunSurface3Def::getPoles() const {
  KORMDynamicArray<Gk_SurfacePole> poles;
  const Gk_Domain range = getSpinCurveDomain();
  if (!isDefined() || !range.isFinite()) return poles;
  // An end of the curve is a pole if it coincides with its own foot on the axis, for then the
  // whole circle there shrinks to a point.
  for (const double end : {range.low(), range.high()})
    if (const KORMPoint3D point = curve_->eval(end); point.IsWithinTolerance(axis_.eval(axis_.invert(point))))
      poles.add(korm::pole_at(*this, false, end));
  return poles;
}

KORMBaseCurve3DHandle Gk_SpunSurface3Def::isoCurve(bool constant_v, double value) const {
  if (constant_v) return moved_copy(curve_, Turn(axis_.direction(), value).about(axis_.rootPoint()));
  // At v = 0, dvv points from the surface point to the axis and is as long as the radius, so
  // location + dvv is the centre. The ellipse then runs through the same angle v. For (2, 0, 5)
  // about z, the centre is (0, 0, 5) and the axes are (2, 0, 0) and (0, 2, 0).
  Gk_Flat3 flat(2);
  eval({value, 0}, &flat);
  return make_handle<KORMEllipse3D>(flat.location + flat.dvv, -flat.dvv, flat.dv);
}

KORMPoint3D Gk_SweptSurface3Def::eval(const KORMPoint2D& uv, Gk_Flat3* flat) const {
  if (!curve_) return nowhere(flat);
  KORMCurveDerivatives3D jet(flat ? flat->order : 0);
  const KORMPoint3D point = curve_->eval(uv.x, flat ? &jet : nullptr) + direction_ * uv.y;
  if (!flat) return point;
  *flat = Gk_Flat3(flat->order);
  flat->du = jet.derivative(1);
  // The rulings are straight and alike, so duv and dvv are not set.
  flat->dv = direction_;
  flat->duu = jet.derivative(2);
  return flat->location = point;
}

KORMPoint2D Gk_SweptSurface3Def::invert(const KORMPoint3D& point) const {
  if (!isDefined()) return {};
  const Gk_Domain range = curve_->principalRange();
  // An unbounded curve is taken to be a line, which makes the surface a plane: u and v are the
  // coordinates of the offset in its two derivatives.
  if (!range.isFinite()) {
    Gk_Flat3 flat;
    eval({0, 0}, &flat);
    return korm::coordinates_in(flat.du, flat.dv, point - flat.location);
  }
  if (!profile_) profile_ = std::make_shared<Profile>(Profile::swept(*curve_, direction_));
  korm::Nearest nearest(range.low(), point.Length());
  profile_->search(*curve_, profile_->view().of(point), nearest);
  // The search settles u alone. v comes from the ruling through that curve point, in units of the
  // length of direction_.
  return {nearest.parameter, KORMLineDef3D(curve_->eval(nearest.parameter), direction_).invert(point)};
}

void Gk_SweptSurface3Def::apply(const KORMMorph3D& morph) {
  *this = {moved_copy(curve_, morph), morph.mapVector(direction_)};
}

KORMBaseCurve3DHandle Gk_SweptSurface3Def::isoCurve(bool constant_v, double value) const {
  if (constant_v) return moved_copy(curve_, KORMMorph3D(direction_ * value));
  return make_handle<KORMLine3D>(eval({value, 0}), direction_);
}

Gk_OffsetSurface3Def::Gk_OffsetSurface3Def(Gk_BaseSurface3Handle base, double distance) noexcept
    : base_(std::move(base)), distance_(distance), root_(base_), root_distance_(distance) {
  // An offset of an offset is evaluated straight from the innermost base. With 2 over an offset by
  // 3, root_distance_ is 5 while distance_ stays 2. One step is enough, as the inner surface has
  // already done the same.
  if (const auto inner = handle_cast<Gk_OffsetSurface3>(base_)) {
    root_ = inner->root_;
    root_distance_ += inner->root_distance_;
  }
}

KORMPoint3D Gk_OffsetSurface3Def::eval(const KORMPoint2D& uv, Gk_Flat3* flat) const {
  if (!root_) return nowhere(flat);
  // The derivatives of the offset contain those of the normal, which need second derivatives of
  // the base.
  Gk_Flat3 base(flat ? 2 : 1);
  root_->eval(uv, &base);
  const Gk_Flat3 regular = korm::regular_flat(*root_, uv, base);
  const KORMPoint3D normal = regular.normal();
  const KORMPoint3D point = base.location + normal * root_distance_;
  if (!flat) return point;

  // The normal changes by the change of du x dv without its part along the normal, divided by the
  // area. On a sphere of radius 2 with an outward offset of 1, du grows by 1 + 1/2. Where the area
  // is 0 the derivatives of the base are used alone.
  const double area = regular.du.VectorProduct(regular.dv) * normal;
  const auto drift = [&](const KORMPoint3D& of_du, const KORMPoint3D& of_dv) {
    const KORMPoint3D change = of_du.VectorProduct(regular.dv) + regular.du.VectorProduct(of_dv);
    return area == 0 ? KORMPoint3D() : (change - normal * (change * normal)) * (root_distance_ / area);
  };
  *flat = Gk_Flat3(flat->order);
  flat->du = base.du + drift(regular.duu, regular.duv);
  flat->dv = base.dv + drift(regular.duv, regular.dvv);
  flat->flipped = base.flipped;
  return flat->location = point;
}

KORMPoint2D Gk_OffsetSurface3Def::invert(const KORMPoint3D& point) const {
  if (!root_) return {};
  const auto evaluate = [this](const KORMPoint2D& uv, Gk_Flat3& flat) { eval(uv, &flat); };
  // An offset point lies on the normal of its base point, so the base's own inversion is a good
  // start and often the answer. The costlier starts below are tried only while the result is off
  // by more than FuzzPos.
  const KORMPoint2D foot = root_->invert(point);
  korm::Nearest nearest(foot, point.Length());
  korm::descend(evaluate, point, foot, span(), nearest);
  // Where the base folds back, a point of the offset can lie nearer another part of the base than its own.
  if (!(nearest.squared_distance <= Gk_Def::FuzzPos * Gk_Def::FuzzPos))
    for (const double side : {1.0, -1.0}) {
      // Stepping back by the offset distance should land near the right part of the base. Both
      // directions are tried, because the normal at foot may differ from the one at that part.
      const KORMPoint3D back = point + root_->normal(foot) * (side * root_distance_);
      korm::descend(evaluate, point, root_->invert(back), span(), nearest);
    }
  // An offset by more than the base's radius of curvature folds, and the walks above may end on the wrong layer.
  if (!(nearest.squared_distance <= Gk_Def::FuzzPos * Gk_Def::FuzzPos) && folds())
    descend_from_grid(evaluate, point, nearest);
  return nearest.parameter;
}

bool Gk_OffsetSurface3Def::folds() const {
  constexpr int count = 17;
  const Gk_Span bounds = span();
  // folds_ is negative until the question is first asked, then 0 or 1. An unbounded span cannot be
  // sampled and counts as not folded, so descend_from_grid is reached with finite bounds only.
  if (folds_ < 0) {
    folds_ = 0;
    if (!bounds.u().isFinite() || !bounds.v().isFinite()) return false;
    for (int i = 0; i < count && !folds_; ++i)
      for (int j = 0; j < count && !folds_; ++j) {
        const KORMPoint2D uv(bounds.u().at(i / (count - 1.0)), bounds.v().at(j / (count - 1.0)));
        Gk_Flat3 flat(1);
        eval(uv, &flat);
        // The offset's own normal turns against the base's where it has folded over.
        folds_ = flat.du.VectorProduct(flat.dv) * root_->normal(uv) < 0;
      }
  }
  return folds_ > 0;
}

template <class Evaluate>
void Gk_OffsetSurface3Def::descend_from_grid(Evaluate& evaluate, const KORMPoint3D& point,
                                             korm::Nearest<KORMPoint2D>& nearest) const {
  // A grid of 64 by 64 points, both ends included, at 4096 evaluations a call.
  constexpr int count = 64;
  const Gk_Span bounds = span();
  const auto place = [&](int i, int j) {
    return KORMPoint2D(bounds.u().at(i / (count - 1.0)), bounds.v().at(j / (count - 1.0)));
  };
  std::array<std::array<double, count>, count> squared;
  for (int i = 0; i < count; ++i)
    for (int j = 0; j < count; ++j) squared[i][j] = (eval(place(i, j)) - point).SquaredLength();
  // From each sample that is no farther than its neighbours.
  for (int i = 0; i < count; ++i)
    for (int j = 0; j < count && !nearest.is_exact(); ++j) {
      // Ties count as lowest, so a level stretch of equal samples still yields a start. Samples at
      // the border are compared only with the neighbours they have.
      const double here = squared[i][j];
      if ((i == 0 || here <= squared[i - 1][j]) && (i + 1 == count || here <= squared[i + 1][j]) &&
          (j == 0 || here <= squared[i][j - 1]) && (j + 1 == count || here <= squared[i][j + 1]))
        korm::descend(evaluate, point, place(i, j), bounds, nearest);
    }
}

void Gk_OffsetSurface3Def::apply(const KORMMorph3D& morph) {
  // A reflection turns the normal round, except on the surfaces whose normal points outwards whatever happens.
  const bool points_outwards = root_ && root_->isAnalytic() && root_->GetGkSurfaceType3() != Gk_SurfaceType3::Plane;
  // The new base_ scales its own distance too, so nested offsets stay in step: with a stretch of
  // 2, an offset of 2 over 3 becomes 4 over 6.
  const double sign = morph.isReflection() && !points_outwards ? -1 : 1;
  *this = {moved_copy(base_, morph), sign * distance_ * korm::stretch_of(morph)};
}

KORMDynamicArray<Gk_SurfacePole> Gk_OffsetSurface3Def::getPoles() const {
  if (!root_) return {};
  // The parameters of the poles are those of the root; only their points move.
  KORMDynamicArray<Gk_SurfacePole> poles = root_->getPoles();
  for (Gk_SurfacePole& pole : poles) pole.point = eval(pole.first);
  return poles;
}
