// Builds a trimming loop from its curves in the two spaces, and chooses the space that the framework is to prefer.
//
// The curves of each space are put in sequence on their own, each to end where the next begins: kept in the file's
// order where that closes within the closure limit, else reordered into chains, and left in the file's order where no
// chain does better. The model-space ones take the directions of the file's senses, and a lone one is closed within
// the snap tolerance; the parameter-space ones are sequenced only while they lie in the surface's domain. Each space
// keeps whether its sequence closed, the model space also its widest gap. The two sequences are then paired by
// position, the i-th curve of each into the i-th coedge, either of which may be missing, and the coedges form one
// ring; the true pairs are found once the face is complete. The preferred space is the only one there is, or else
// that of the options or of the file, weighed by which sequence closed.

#include <algorithm>

#include "core/diagnostics.h"
#include "core/iges_def.h"
#include "core/option_doc.h"
#include "entities/curves/iges_arc_100.h"
#include "entities/surfaces/iges_boundary_141.h"
#include "entities/surfaces/iges_crvparsurf_142.h"
#include "entities/surfaces/parameter_chart.h"
#include "entities/type_sets.h"
#include "topology/face_tag.h"

namespace {

namespace type = kriges::entity_type;
using CurveTags = IGES_LoopTag::CurveTags;
using ReadPreference = IGES_OptionDoc::eReadTrimCurvePref;
using enum KORMCurvePreference;

constexpr double unmeasured_gap = 1000;
// In model units: a loop with such a gap is open, whatever the tolerance.
constexpr double wide_gap = 1;

ReadPreference read_preference() { return kriges::setting(IGES_OptionDoc::getTrimCurvesPrefRead); }

// A curve that has no framework geometry is left out.
CurveTags model_space_tags(const IGES_LoopTag::Curves& curves, const KORMDynamicArray<int>& senses) {
  CurveTags tags;
  tags.reserve(curves.size());
  for (int i = 0; i < curves.count(); ++i) {
    if (!curves[i]) continue;
    const auto tag = make_handle<IGES_CurveTag>(curves[i], /*negated=*/false, /*make_g1=*/false);
    if (!tag->isCrvValid()) continue;
    if (senses.hasIndex(i) && senses[i] != 1) tag->reverse();
    tags.add(tag);
  }
  return tags;
}

CurveTags parameter_space_tags(const IGES_LoopTag::Curves& pcurves) {
  CurveTags tags;
  tags.reserve(pcurves.size());
  for (const iges_curveHandle& pcurve : pcurves) tags.add(make_handle<IGES_PCurveTag>(pcurve));
  return tags;
}

// The distance between a curve's ends; of a full circle, its circumference.
double extent_of(const IGES_CurveTag& curve) {
  const Gk_Domain domain = curve.getDomain();
  const double chord = curve.length(domain);
  const auto arc = handle_cast<iges_arc_100>(curve.getCurve());
  if (!arc || chord > Gk_Def::FuzzReal || !Gk_Func::equal(domain.length(), korm::two_pi)) return chord;
  return korm::two_pi * (arc->getStart() - arc->getCenter()).length();
}

// Whether the model-space curves are too far apart to stand in for unusable parameter-space curves.
bool falls_apart(const CurveTags& curves, bool closed, double gap) {
  if (!closed && gap >= wide_gap) return true;
  return curves.count() > 1 && std::any_of(curves.begin(), curves.end(), [&](const auto& curve) {
           const double extent = extent_of(*IGES_CurveTag::getTagPointer(curve));
           return extent != 0 && gap / extent >= 1;
         });
}

bool rejects_invalid_loops() {
  return KORMOptionUtils::GetBoolValue(IGES_OptionDoc::IgnoreInvalidfaces) &&
         IGES_Def::sending_system_id != IGES_Def::OwnQomsWriter;
}

KORMCurvePreference stated_preference(const iges_entity& boundary) {
  bool model_space = false;
  if (boundary.entity_id() == type::curve_on_surface)
    model_space = static_cast<const iges_crvparsurf_142&>(boundary).getPreference() == iges_crvparsurf_142::ModelSpace;
  else if (boundary.entity_id() == type::boundary)
    model_space =
        static_cast<const iges_boundary_141&>(boundary).get_curve_preference() != iges_boundary_141::ParameterSpace;
  return model_space ? ModelSpace : ParameterSpace;
}

// An offset surface's framework parameters are its base's, which the file's parameter-space curves need not follow:
// there sound model-space curves are trusted over parameter-space curves that look sound too.
bool distrusts_parameters(const IGES_SurfaceTag* surface) {
  return surface && surface->GetGkSurfaceType3() == Gk_SurfaceType3::Offset;
}

// Where no two systems place a point at the same parameters (a plane 108, an analytic surface without its reference
// direction), a sender's curves in them are its own: sound model-space curves place the face, whatever it prefers.
bool has_senders_parameters(const IGES_SurfaceTag* surface) {
  const iges_surfaceHandle entity = surface ? surface->getSurface() : iges_surfaceHandle();
  return entity && !kriges::has_shared_parameters(*entity);
}

}  // namespace

void IGES_LoopTag::makeTrimLoop(const Curves& curves, const Curves& pcurves, const KORMDynamicArray<int>& senses) {
  CurveTags tags = model_space_tags(curves, senses);
  bool ok3d = true;
  double gap = unmeasured_gap;
  if (tags.count() == 1) {
    IGES_CurveTag::getTagPointer(tags[0])->ensureClosed(Gk_Def::FuzzSnap, gap);
    ok3d = !(gap > wide_gap);
  } else if (tags.count() > 1) {
    tags = correctThreeDCurveSequence(std::move(tags), ok3d, gap);
  }

  CurveTags ptags = parameter_space_tags(pcurves);
  bring_into_bounds(ptags);
  bool ok2d = is2dLoopCntdInSrf(ptags);
  if (ok2d && ptags.count() > 1) ptags = correctTwoDCurveSequence(std::move(ptags), ok2d);

  if (rejects_invalid_loops()) {
    valid_ = ok2d || !falls_apart(tags, ok3d, gap);
    if (!valid_) return;
    if (ok2d && !are3dCurvesLyingOnSurface(tags)) ok3d = false;
  }

  pair_into_coedges(tags, ptags);
  findTrCrvPreference(ok2d, ok3d);
  if (preference_ == ModelSpace && ok2d && read_preference() != ReadPreference::ModelSpace &&
      !DoThreeDCrvsLieOnSurf(curves))
    preference_ = ParameterSpace;
  Gk_ErrMgr::checkAbort();
  ring_built_ = kriges::verify(!coedges_.empty(), kriges::Check::loop_without_coedges);
}

// By position; correctCoedgeEdgeMatch finds the true pairs once the face is complete.
void IGES_LoopTag::pair_into_coedges(const CurveTags& curves, const CurveTags& pcurves) {
  const int count = std::max(curves.count(), pcurves.count());
  coedges_.reserve(count);
  for (int i = 0; i < count; ++i) {
    coedges_.add(make_handle<IGES_CoedgeTag>(curves.valueAt(i), pcurves.valueAt(i), this, nullptr, /*sense=*/true,
                                             /*make_g1=*/false));
    Gk_ErrMgr::checkAbort();
  }
  link_ring();
}

void IGES_LoopTag::findTrCrvPreference(bool ok2d, bool ok3d) {
  if (!coedges_.empty()) {
    const IGES_CoedgeTag& first = *coedges_.front();
    const bool has_pcurve = first.getIGESEntity().IsValid();
    const bool has_curve = first.edge() && first.edge()->curve();
    if (has_pcurve != has_curve) {
      preference_ = has_curve ? ModelSpace : ParameterSpace;
      return;
    }
  }

  preference_ = entity_ ? preference_of_entity(ok2d, ok3d) : Undetermined;
  if (preference_ == ParameterSpace && ok3d && read_preference() != ReadPreference::ParameterSpace &&
      distrusts_parameters(surface_tag()))
    preference_ = ModelSpace;
  if (preference_ == ParameterSpace && ok3d && has_senders_parameters(surface_tag())) preference_ = ModelSpace;
}

KORMCurvePreference IGES_LoopTag::preference_of_entity(bool ok2d, bool ok3d) const {
  const ReadPreference wanted = read_preference();
  if (wanted == ReadPreference::ParameterSpace) return ParameterSpace;
  if (wanted == ReadPreference::ModelSpace)
    return !ok3d && ok2d && IGES_OptionDoc::CheckReadTrmCrvData ? ParameterSpace : ModelSpace;

  const KORMCurvePreference stated = stated_preference(*entity_);
  if (wanted != ReadPreference::AsFileSays) return stated;
  if (IGES_Def::sending_system_id == IGES_Def::OwnQomsWriter) return ModelSpace;
  if (stated == ParameterSpace && ok2d && IGES_Def::sending_system_id != IGES_Def::Vorda) return ParameterSpace;
  return ok3d ? ModelSpace : ParameterSpace;
}
