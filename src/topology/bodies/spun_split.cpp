#include "topology/bodies/spun_split.h"

#include <optional>

#include "entities/iges_curve.h"
#include "entities/surfaces/iges_revsurf_120.h"
#include "geometry/spun_surface_sanity.h"
#include "topology/face_tag.h"

namespace {

using Faces = KORMDynamicArray<IGES_FaceTagHandle>;

// A 120 with its framework surface, and where the generatrix of that meets the axis.
class SpunSurface {
 public:
  explicit SpunSurface(const iges_entityHandle& entity) : entity_(handle_cast<iges_revsurf_120>(entity)) {
    if (!entity_) return;
    const auto tag = make_handle<IGES_SurfaceTag>(entity_, /*simplify=*/true);
    surface_ = handle_cast<Gk_SpunSurface3>(tag->getGkSurface());
    if (!surface_) return;
    span_ = tag->getSpan();
    crossings_.emplace(surface_, span_, generatrix_at(span_.u().low()));
    surface_->definition().spinCurve()->traverse(&*crossings_);
  }

  bool is_built() const { return crossings_.has_value(); }
  iges_revsurf_120& entity() const { return *entity_; }
  const Gk_Domain& generatrix_range() const { return span_.u(); }
  const Gk_SpunSurface3Sanity& crossings() const { return *crossings_; }

  bool has_closed_generatrix() const {
    return generatrix_at(span_.u().low()).IsWithinTolerance(generatrix_at(span_.u().high()), Gk_Def::FuzzReal);
  }

  // The face that this stretch of the generatrix sweeps between the entity's angles.
  IGES_FaceTagHandle make_piece(const Gk_Domain& stretch) const {
    const Gk_SpunSurface3Def& whole = surface_->definition();
    const auto tag = make_handle<IGES_SurfaceTag>();
    tag->setSpan({stretch, span_.v()});
    tag->setGkSurface(make_handle<Gk_SpunSurface3>(Gk_SpunSurface3Def(
        whole.spinCurve(), whole.axis().rootPoint(), whole.axis().direction(), whole.GetXAxisDirection(), stretch)));
    tag->setSrfId(Gk_SurfaceType3::Spun);
    return make_handle<IGES_FaceTag>(tag, entity_);
  }

  void cut_at(double u, Faces& faces) const {
    faces.add(make_piece({span_.u().low(), u}));
    faces.add(make_piece({u, span_.u().high()}));
  }

 private:
  KORMPoint3D generatrix_at(double u) const { return surface_->eval({u, 0.0}); }

  iges_revsurf_120Handle entity_;
  Gk_SpunSurface3Handle surface_;
  Gk_Span span_;
  std::optional<Gk_SpunSurface3Sanity> crossings_;
};

// Limits a 120 that makes a full turn to half of it, for as long as this lives.
class HalfTurn {
 public:
  explicit HalfTurn(iges_revsurf_120& surface) : surface_(surface), end_angle_(surface.getEndAngle()) {
    constexpr double full_turn_slack = 0.01;
    const double excess = end_angle_ - korm::two_pi;
    if (surface.getStartAngle() == 0.0 && excess > -full_turn_slack && excess < Gk_Def::FuzzReal)
      surface.setEndAngle(end_angle_ / 2);
  }
  HalfTurn(const HalfTurn&) = delete;
  HalfTurn& operator=(const HalfTurn&) = delete;
  ~HalfTurn() { surface_.setEndAngle(end_angle_); }

 private:
  iges_revsurf_120& surface_;
  double end_angle_;
};

}  // namespace

bool splitSpunFaceAtArcDirectrix(const iges_entityHandle& surface, Faces& faces) {
  const SpunSurface spun(surface);
  if (!spun.is_built()) return false;
  const Gk_Domain first = spun.crossings().getFirstSpan().u();
  if (first.isSame(spun.generatrix_range())) return false;

  if (spun.generatrix_range().isLow(first.low())) {
    faces.add(spun.make_piece(first));
    faces.add(spun.make_piece(spun.crossings().getSecondSpan().u()));
  } else {
    // The arc sweeps its own start a second time, beyond the axis, and the check has settled on that side.
    spun.cut_at(first.low(), faces);
  }
  return true;
}

bool splitSpunFaceAtSplineDirectrix(const iges_entityHandle& surface, Faces& faces) {
  const SpunSurface spun(surface);
  if (!spun.is_built()) return false;

  const KORMDynamicArray<Gk_Span> spans = spun.crossings().getSpans();
  if (spans.empty()) {
    if (!spun.has_closed_generatrix()) return false;
    const Gk_Domain& range = spun.generatrix_range();
    const double half = range.high() / 2;
    spun.cut_at(range.isInside(half) && !range.isBoundary(half) ? half : range.middle(), faces);
    return true;
  }

  // A generatrix that closes on the axis lies on both sides of it, so half a turn already sweeps the whole surface.
  std::optional<HalfTurn> half_turn;
  if (spun.crossings().isClosedOnAxis()) half_turn.emplace(spun.entity());
  for (const Gk_Span& span : spans) faces.add(spun.make_piece(span.u()));
  return true;
}

bool kriges::split_spun_face(const iges_entityHandle& surface, Faces& faces) {
  const auto revolved = handle_cast<iges_revsurf_120>(surface);
  if (!revolved || !revolved->get_directrix()) return false;
  switch (revolved->get_directrix()->entity_id()) {
    case entity_type::circular_arc: return splitSpunFaceAtArcDirectrix(surface, faces);
    case entity_type::bspline_curve: return splitSpunFaceAtSplineDirectrix(surface, faces);
    default: return false;
  }
}
