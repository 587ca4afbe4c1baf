/*
 * Builds a face from an IGES entity and brings its curves into the framework's parameters.
 * InitTrimFace finds the surface, makes loops from the boundaries or, lacking them, from the
 * surface's parameter box, and then maps and corrects the parameter-space curves. The steps share
 * `surface_`, `loops_` and `valid_`, and their order matters, since some read what earlier ones
 * have mapped or cut. A failure clears `valid_`, which the build steps never set again. Views and
 * the edge list are made on demand and kept apart from the build.
 */
#include "topology/face_tag.h"

#include <algorithm>

#include "core/diagnostics.h"
#include "core/iges_def.h"
#include "core/option_doc.h"
#include "entities/brep/iges_face_510.h"
#include "entities/curves/conversions.h"
#include "entities/surfaces/iges_bddsurf_143.h"
#include "entities/surfaces/iges_plane_108.h"
#include "entities/surfaces/iges_trimsurf_144.h"
#include "entities/surfaces/parameter_chart.h"
#include "entities/type_sets.h"
#include "geometry/base_views.h"
#include "korm/base/events.h"
#include "topology/parameter_box.h"

namespace {

namespace type = kriges::entity_type;

// An empty handle gives 0, so callers can switch on the type without a null test of their own.
int type_of(const iges_entityHandle& entity) { return entity ? entity->entity_id() : 0; }

// An unchecked cast: call it only where `type_of` has just told this type, which also rules out an
// empty handle.
template <class Entity>
const Entity& as(const iges_entityHandle& entity) {
  return static_cast<const Entity&>(*entity);
}

iges_surfaceHandle surface_of(const iges_entityHandle& face) {
  switch (type_of(face)) {
    case type::trimmed_surface: return as<iges_trimsurf_144>(face).get_surface();
    case type::bounded_surface: return as<iges_bddsurf_143>(face).get_surface();
    case type::face: return as<iges_face_510>(face).get_surface();
    // An untrimmed surface entity is its own surface. Any other type gives none, and createSurface
    // then leaves the face without a surface.
    default: return iges_is_free_surface_type(type_of(face)) ? static_cast<iges_surface*>(face.get()) : nullptr;
  }
}

bool has_pcurves(const iges_trimsurf_144& face) {
  const auto has_pcurve = [](const iges_crvparsurf_142Handle& boundary) {
    return boundary && boundary->get_2D_curve();
  };
  for (int i = 0; i < face.get_n_inner_crvs(); ++i)
    if (has_pcurve(face.get_inner_crv(i))) return true;
  return has_pcurve(face.get_outer_crv());
}

// Goes by the type that the boundary declares, where the other two overloads look for the curves
// themselves.
bool has_pcurves(const iges_bddsurf_143& face) {
  for (int i = 0; i < face.get_no_of_boundaries(); ++i)
    if (const auto boundary = face.get_boundary(i);
        boundary && boundary->get_boundary_type() == iges_boundary_141::WithParameterCurves)
      return true;
  return false;
}

bool has_pcurves(const iges_face_510& face) {
  for (int i = 0; i < face.no_of_loops(); ++i)
    if (const auto loop = face.get_loop(i); loop && loop->no_of_2dCurves() != 0) return true;
  return false;
}

Gk_Surface3Handle view_of(const IGES_SurfaceTagHandle& surface, bool forward) {
  if (!surface) return {};
  return Gk_Surface3::Create(make_handle<IGES_BaseSurface>(surface), forward, Gk_BiLinMap());
}

}  // namespace

void kriges::report_failed_face(const iges_entityHandle& entity) {
  const int de = entity ? entity->DE_line() : 0;
  log_line("Entity failed to get converted. DE: ", de);
  KORMWarningEvent::Fire("Entity failed to get converted. DE: %d", de);
}

IGES_FaceTag::IGES_FaceTag(const iges_entityHandle& entity, bool sense)
    : entity_(entity), sense_(sense), valid_(true) {}

// A piece has no trimming of its own, so its loop runs around the box of its surface. If that loop
// cannot be made, `valid_` is cleared and `loops_` stays empty, and the steps over the loops find
// nothing to do.
IGES_FaceTag::IGES_FaceTag(const IGES_SurfaceTagHandle& surface, const iges_entityHandle& entity)
    : entity_(entity), surface_(surface), valid_(surface.IsValid()), is_piece_(true) {
  if (!valid_) return;
  pcurves_in_iges_parameters_ = true;
  setFreeSurfTagVector({});
  verify_edges();
  if (has_sender_sense_rule()) sense_ = false;
  map_pcurves_to_kernel();
  keep_pcurves_within_span();
  reparamPCurves();
}

// The constructor from an entity and a sense stores only those, so this must run before anything
// that needs `surface_` or the loops.
void IGES_FaceTag::InitTrimFace() {
  surface_ = createSurface();
  if (!surface_) {
    valid_ = false;
    return;
  }
  // Raised before any loop exists, so that point_under converts the file's parameters for as long
  // as the curves are still in them.
  pcurves_in_iges_parameters_ = true;
  build_loops();
  if (!valid_) return;

  verify_edges();
  // Must come before subsetSurface, which compares the boxes of these curves with spans in the
  // framework's parameters. subsetSurface in turn may narrow the surface's span, which
  // keep_pcurves_within_span reads below.
  map_pcurves_to_kernel();
  subsetSurface();
  if (has_sender_sense_rule()) {
    constexpr double first_version_with_forward_faces = 2003;
    // Overrides the sense given to the constructor. A 510 from version 2003 is forward; a 510 from
    // version 2002, or a 144 from either, is not.
    sense_ = IGES_Def::sending_system_version >= first_version_with_forward_faces && type_of(entity_) == type::face;
  }
  match_coedges_with_edges();
  keep_pcurves_within_span();
  reparamPCurves();
}

IGES_SurfaceTagHandle IGES_FaceTag::createSurface() const {
  const iges_surfaceHandle surface = surface_of(entity_);
  if (!surface || !surface->checkValidity()) return {};
  const auto tag = make_handle<IGES_SurfaceTag>(surface, shouldWeSimplify());
  return tag->isDefined() ? tag : IGES_SurfaceTagHandle();
}

// A simpler surface may have other parameters, which only a face without parameter-space curves can afford.
bool IGES_FaceTag::shouldWeSimplify() const {
  switch (type_of(entity_)) {
    case type::trimmed_surface: return !has_pcurves(as<iges_trimsurf_144>(entity_));
    case type::bounded_surface: return !has_pcurves(as<iges_bddsurf_143>(entity_));
    case type::face: return !has_pcurves(as<iges_face_510>(entity_));
    default: return iges_is_free_surface_type(type_of(entity_));
  }
}

void IGES_FaceTag::build_loops() {
  switch (type_of(entity_)) {
    case type::plane: return setFreePlaneSurf();
    case type::bounded_surface: return setBddLoopTagVector();
    case type::trimmed_surface: return setTrimLoopTagVector();
    case type::face: return setMSBOLoopTagVector();
    default: return setFreeSurfTagVector({});
  }
}

// A missing boundary is skipped without a failure, so callers that need a loop look at `loops_`
// afterwards.
void IGES_FaceTag::add_loop(const iges_entityHandle& boundary, bool outer) {
  if (boundary) loops_.add(make_handle<IGES_LoopTag>(boundary, this, outer));
}

void IGES_FaceTag::require_valid_loops() {
  for (const IGES_LoopTagHandle& loop : loops_)
    if (!loop->isValidLoop()) valid_ = false;
}

void IGES_FaceTag::setFreePlaneSurf() {
  if (iges_curveHandle boundary = as<iges_plane_108>(entity_).bounding_curve()) {
    // Replaces the local handle only; the plane keeps its own curve. If the conversion yields
    // nothing, add_loop skips it and the test for empty `loops_` below fails the face.
    if (boundary->entity_id() == type::copious_data) boundary = ir_copious_to_line_composite(boundary);
    add_loop(boundary, /*outer=*/true);
    require_valid_loops();
    if (loops_.empty()) valid_ = false;
  } else if (kriges::setting(IGES_OptionDoc::getIGESPlaneBound) > 0) {
    setFreeSurfTagVector({});
  } else {
    valid_ = false;
  }
}

// A 143 does not tell which of its boundaries is the outer one.
void IGES_FaceTag::setBddLoopTagVector() {
  const auto& bounded = as<iges_bddsurf_143>(entity_);
  const bool complete = kriges::try_dropping([&] {
    for (int i = 0; i < bounded.get_no_of_boundaries(); ++i)
      if (const auto boundary = bounded.get_boundary(i); boundary && boundary->get_no_of_curves() > 0)
        add_loop(boundary, /*outer=*/false);
  });
  // Only a complete read that gave no loop shows that the surface is untrimmed. After an
  // incomplete one, empty `loops_` may just mean that a boundary was dropped.
  if (complete && loops_.empty()) setFreeSurfTagVector(bounded.get_surface());
}

void IGES_FaceTag::setTrimLoopTagVector() {
  const auto& trimmed = as<iges_trimsurf_144>(entity_);
  const iges_crvparsurf_142Handle outer = trimmed.get_outer_crv();
  // Without an outer curve the surface's own outline takes that place. Either way the outer loop
  // is added first, which matters to getTrimCrvPref, as it asks the front loop.
  kriges::try_dropping([&] {
    if (outer)
      add_loop(outer, /*outer=*/true);
    else
      setFreeSurfTagVector(trimmed.get_surface());
    for (int i = 0; i < trimmed.get_n_inner_crvs(); ++i) add_loop(trimmed.get_inner_crv(i), /*outer=*/false);
  });
  if (trimmed.boundaries_turned()) reverse_loops();
  if (outer) require_valid_loops();
}

void IGES_FaceTag::setMSBOLoopTagVector() {
  const auto& face = as<iges_face_510>(entity_);
  kriges::try_dropping([&] {
    // At most the first loop is outer: with three loops and the flag set they get true, false,
    // false; with the flag clear, false for all three.
    for (int i = 0; i < face.no_of_loops(); ++i) add_loop(face.get_loop(i), i == 0 && face.getOuterLoopFlag());
  });
  require_valid_loops();
  if (loops_.empty()) valid_ = false;
}

// edges() passes over a coedge without an edge, so the lack would otherwise go unnoticed there.
void IGES_FaceTag::verify_edges() const {
  for (const IGES_LoopTagHandle& loop : loops_)
    for (const IGES_CoedgeTagHandle& coedge : loop->coedges())
      kriges::verify(coedge->edge(), kriges::Check::coedge_without_edge);
}

// One sender's surfaces of revolution face the other way. The pieces of a split 120 have no entity of their own.
bool IGES_FaceTag::has_sender_sense_rule() const {
  if (IGES_Def::sending_system_id != IGES_Def::Quenholt) return false;
  // The surface's type decides, not the face's: a 144 trimmed from a 120 comes under the rule as
  // well. Needs `surface_`.
  const iges_entityHandle surface = surface_->getSurface();
  return type_of(surface ? surface : entity_) == type::surface_of_revolution;
}

namespace {

// Most faces of a solid, and of a part of an assembly, have no curves in parameter space to map or move.
bool any_pcurve(const IGES_FaceTag::Loops& loops) {
  return std::any_of(loops.begin(), loops.end(), [](const IGES_LoopTagHandle& loop) {
    return std::any_of(loop->coedges().begin(), loop->coedges().end(),
                       [](const IGES_CoedgeTagHandle& coedge) { return coedge->pcurve() != nullptr; });
  });
}

}  // namespace

// To be run once per build, as a second run would map the curves again.
void IGES_FaceTag::map_pcurves_to_kernel() {
  if (any_pcurve(loops_)) {
    const Gk_BiLinMap map = kriges::to_kernel_parameters(*surface_);
    if (!map.isIdentity()) apply(map);
  }
  // Cleared even if there was nothing to map, since from here on point_under must take its
  // argument as the framework's.
  pcurves_in_iges_parameters_ = false;
}

// A file bounds a surface of revolution by its own angles, which may start below 0 or end past a turn, while the
// framework's range of the surface is one turn from 0: the face's curves are read within the file's bounds, and would
// lie outside the range that the host is given.
void IGES_FaceTag::keep_pcurves_within_span() {
  const iges_surfaceHandle entity = surface_->getSurface();
  if (!entity || !any_pcurve(loops_)) return;
  kriges::ParameterChart chart = kriges::chart_of(*entity);
  // Without a period in either direction there is no whole turn to move a curve by.
  if (!(chart.u.period > 0) && !(chart.v.period > 0)) return;
  // The chart tells the turns in the file's parameters: the range is taken there.
  const Gk_BiLinMap to_kernel = kriges::to_kernel_parameters(*surface_);
  Gk_Span range = surface_->getSpan();
  range.apply(to_kernel.inverse());
  // The surface's present range replaces the file's bounds as the target, while the periods stay.
  // With a period of 2π and a range from 0 to 2π, a curve from -π to -π/2 belongs at π to 3π/2.
  // The curves themselves are already in the framework's parameters, hence `to_kernel` is passed
  // along with the chart.
  chart.u.bounds = range.u();
  chart.v.bounds = range.v();
  std::vector<IGES_PCurveTag*> pcurves;
  for (const IGES_LoopTagHandle& loop : loops_)
    for (const IGES_CoedgeTagHandle& coedge : loop->coedges())
      if (coedge->pcurve()) pcurves.push_back(coedge->pcurve());
  kriges::shift_by_whole_turns(pcurves, chart, {}, to_kernel);
}

void IGES_FaceTag::apply(const Gk_BiLinMap& map) {
  for (const IGES_LoopTagHandle& loop : loops_)
    for (const IGES_CoedgeTagHandle& coedge : loop->coedges())
      if (coedge->pcurve()) coedge->pcurve()->apply(map);
}

void IGES_FaceTag::match_coedges_with_edges() {
  // A 510 refers to edges in a shared list, whereas the boundaries of a 143 or 144 bring separate
  // curves in model space and parameter space, which may disagree.
  if (!kriges::is_one_of(type_of(entity_), type::trimmed_surface, type::bounded_surface)) return;
  if (IGES_Def::current_status == IGES_Def::Writing || !kriges::setting(IGES_OptionDoc::getLoopCorrection)) return;
  for (const IGES_LoopTagHandle& loop : loops_) loop->correctCoedgeEdgeMatch();
}

void IGES_FaceTag::reparamPCurves() {
  for (const IGES_LoopTagHandle& loop : loops_) loop->reparamPCurves();
}

iges_ent_infoHandle IGES_FaceTag::getIGESInfo() const { return entity_; }

void IGES_FaceTag::setIGESEnttity(const iges_entityHandle& entity) {
  entity_ = entity;
  // A surface that is already there stays, even if the new entity has another.
  if (!surface_) surface_ = createSurface();
}

void IGES_FaceTag::reverse_loops() {
  for (const IGES_LoopTagHandle& loop : loops_) loop->reverse();
}

Gk_Span IGES_FaceTag::getSpan() const { return surface_ ? surface_->getSpan() : Gk_Span(); }

// Ignores `sense_`, so the kept view does not depend on when the sense is settled; wrappedSurface
// is made anew at each call and follows it.
Gk_Surface3Handle IGES_FaceTag::GetSurface() const {
  if (!view_) view_ = view_of(surface_, /*forward=*/true);
  return view_;
}

Gk_Surface3Handle IGES_FaceTag::wrappedSurface() const { return view_of(surface_, sense_); }

// `uv` must be in the parameters that the face's curves have at the time of the call. Needs
// `surface_`.
KORMPoint3D IGES_FaceTag::point_under(const KORMPoint2D& uv) const {
  return surface_->eval(pcurves_in_iges_parameters_ ? kriges::to_kernel_parameters(*surface_).apply(uv) : uv);
}

KORMCurvePreference IGES_FaceTag::getTrimCrvPref() const {
  return loops_.empty() ? KORMCurvePreference::Undetermined : loops_.front()->getTrimCrvPref();
}

// Collected at the first call and kept, so the loops should be complete by then. An empty list
// counts as not yet collected.
const IGES_FaceTag::Edges& IGES_FaceTag::edges() const {
  if (edges_.empty()) setEdgeTagVactor();
  return edges_;
}

// An edge that the face uses twice is listed once: a cylinder's loop of seam, bottom, seam and top
// has four coedges but gives three edges.
void IGES_FaceTag::setEdgeTagVactor() const {
  KORMHashList<IGES_EdgeTag*> distinct;
  for (const IGES_LoopTagHandle& loop : loops_)
    for (const IGES_CoedgeTagHandle& coedge : loop->coedges())
      if (coedge->edge()) distinct.add(coedge->edge());
  edges_ = Edges(distinct.begin(), distinct.end());
}

// Moves the surface only. Edges and vertices can be shared with other faces, so moving them from
// here could move them twice.
void IGES_FaceTag::apply(const KORMMorph3D& morph) {
  if (surface_) surface_->apply(morph);
}

// Drops just the kept view; `surface_` stays, and GetSurface makes the view again from it.
void IGES_FaceTag::ReleaseGeometry() { view_.reset(); }

void IGES_FaceTag::unHook() {
  for (const IGES_LoopTagHandle& loop : loops_) loop->unHook();
  // Uses the list as it stands and does not collect it for the purpose. Unhooking an edge also
  // empties its vertices for other edges that share them, so this suits only the taking apart of
  // the whole body.
  for (const IGES_EdgeTagHandle& edge : edges_) edge->unHook();
  surface_.reset();
  view_.reset();
}
