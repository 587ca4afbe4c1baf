// The loop of a face that has no trimming curves: once around its surface's parameter box.

#include <algorithm>
#include <array>

#include "core/diagnostics.h"
#include "entities/curves/iges_line_110.h"
#include "file/entity_types.h"
#include "korm/geometry/boundary.h"
#include "topology/face_tag.h"
#include "topology/parameter_box.h"

namespace {

namespace type = kriges::entity_type;

bool same_parameter(double a, double b, const Gk_Domain& range) {
  return Gk_Func::equal(a, b) || Gk_Func::equal(range.principalParam(a), range.principalParam(b));
}

// Whether the side that starts at `corner` (in the framework's parameters) and keeps its v, or its u, is one point.
bool is_pole(const IGES_SurfaceTag& surface, const KORMDynamicArray<Gk_SurfacePole>& poles, const KORMPoint2D& corner,
             bool constant_v) {
  return std::any_of(poles.begin(), poles.end(), [&](const Gk_SurfacePole& pole) {
    if (pole.constant_v != constant_v) return false;
    return constant_v ? same_parameter(pole.first.y, corner.y, surface.vPrincipalRange())
                      : same_parameter(pole.first.x, corner.x, surface.uPrincipalRange());
  });
}

}  // namespace

// In IGES parameters.
Gk_Span IGES_FaceTag::parameter_box(const iges_surface& surface) const {
  Gk_Span box = kriges::bounds_of(kriges::chart_of(surface));
  Gk_Span piece = surface_->getSpan();
  if (!is_piece_ || piece.isDegenerate()) return box;

  piece.apply(kriges::to_kernel_parameters(*surface_).inverse());
  if (surface.entity_id() == type::tabulated_cylinder) return piece;
  if (surface.entity_id() == type::surface_of_revolution) box.u() = piece.u();
  return box;
}

IGES_LoopTag::CurveTags IGES_FaceTag::get3DCurvesForFreeSurf(const iges_surfaceHandle& surface) const {
  Gk_Span box = parameter_box(*surface);
  box.apply(kriges::to_kernel_parameters(*surface_));
  const Gk_IsoParametricRect rectangle(Gk_BoundedSurface3(surface_->getGkSurface(), box));

  IGES_LoopTag::CurveTags sides;
  for (const Gk_Arc3& side : rectangle.getBoundary())
    sides.add(make_handle<IGES_CurveTag>(side.getCurve(), side.domain()));
  return sides;
}

IGES_LoopTag::Curves IGES_FaceTag::get2DCurvesForFreeSurf(const iges_surfaceHandle& surface) const {
  Gk_Span box = parameter_box(*surface);
  box.apply(Gk_BiLinMap());  // puts the ends in ascending order, as the model-space sides have them
  const Gk_Domain &u = box.u(), &v = box.v();
  const std::array<KORMPoint2D, 4> corners{
      {{u.low(), v.low()}, {u.high(), v.low()}, {u.high(), v.high()}, {u.low(), v.high()}}};
  const Gk_BiLinMap to_kernel = kriges::to_kernel_parameters(*surface_);
  const KORMDynamicArray<Gk_SurfacePole> poles = surface_->getPoles();

  IGES_LoopTag::Curves sides;
  for (std::size_t side = 0; side < corners.size(); ++side) {
    const KORMPoint2D &from = corners[side], &to = corners[(side + 1) % corners.size()];
    if (is_pole(*surface_, poles, to_kernel.apply(from), /*constant_v=*/side % 2 == 0)) continue;
    sides.add(make_handle<iges_line_110>(iges_genpoint3(from.x, from.y, 0), iges_genpoint3(to.x, to.y, 0)));
  }
  return sides;
}

void IGES_FaceTag::setFreeSurfTagVector(const iges_surfaceHandle& given) {
  const iges_surfaceHandle surface = given ? given : handle_cast<iges_surface>(entity_);
  if (!surface || !surface->checkValidity() || !surface_ || !surface_->getGkSurface()) {
    valid_ = false;
    return;
  }

  // Both lists run v low, u high, v high, u low, and leave out the sides that collapse into a pole.
  const IGES_LoopTag::CurveTags curves = get3DCurvesForFreeSurf(surface);
  const IGES_LoopTag::Curves pcurves = get2DCurvesForFreeSurf(surface);
  Gk_ErrMgr::checkAbort();
  kriges::verify(!curves.empty() && curves.count() == pcurves.count(), kriges::Check::free_surface_sides);

  const auto loop = make_handle<IGES_LoopTag>(this);
  IGES_LoopTag::Coedges coedges;
  for (int i = 0; i < pcurves.count(); ++i)
    coedges.add(
        make_handle<IGES_CoedgeTag>(curves.valueAt(i), pcurves[i], loop, nullptr, /*sense=*/true, /*make_g1=*/false));
  loop->setCoedgeVector(std::move(coedges));
  loop->link_ring();
  loop->setTrimCrvPref(KORMCurvePreference::ParameterSpace);
  loops_.add(loop);
}
