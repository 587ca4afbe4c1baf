#include "topology/loop_tag.h"

#include <algorithm>

#include "core/diagnostics.h"
#include "entities/brep/iges_loop_508.h"
#include "entities/curves/iges_compcur_102.h"
#include "entities/surfaces/iges_boundary_141.h"
#include "entities/surfaces/iges_crvparsurf_142.h"
#include "entities/type_sets.h"
#include "topology/copious_data.h"
#include "topology/face_tag.h"

namespace type = kriges::entity_type;

namespace {

void append_leaves(const iges_curveHandle& curve, IGES_LoopTag::Curves& leaves) {
  if (!curve || curve->entity_id() != type::composite_curve) return leaves.add(curve);
  for (const iges_curveHandle& member : static_cast<const iges_compcur_102&>(*curve).members())
    append_leaves(member, leaves);
}

void append_flattened(const iges_curveHandle& curve, IGES_LoopTag::Curves& leaves) {
  if (curve && curve->entity_id() != 0) append_leaves(kriges::without_copious_data(curve), leaves);
}

// The curves of a boundary, in the order that the loop meets them.
struct Pieces {
  IGES_LoopTag::Curves curves, pcurves;
};

// A curve that one space gives whole, and the other in pieces, pairs with all of them as one, `whole_curve` or the
// pieces of `pcurves` joined: the coedges pair the two spaces by position.
void pair_whole_with_pieces(Pieces& pieces, const iges_curveHandle& whole_curve) {
  if (pieces.pcurves.count() == 1 && pieces.curves.count() > 1) {
    pieces.curves = {whole_curve};
  } else if (pieces.curves.count() == 1 && pieces.pcurves.count() > 1) {
    const auto joined = make_handle<iges_compcur_102>();
    for (const iges_curveHandle& pcurve : pieces.pcurves) joined->addCurve(pcurve);
    pieces.pcurves = {joined};
  }
}

}  // namespace

KORMDynamicArray<iges_curveHandle> flattenCompositeCurve(const iges_curveHandle& curve) {
  KORMDynamicArray<iges_curveHandle> leaves;
  append_flattened(curve, leaves);
  return leaves;
}

IGES_LoopTag::IGES_LoopTag(IGES_FaceTag* face) : face_(face), valid_(true) {}

IGES_LoopTag::IGES_LoopTag(const iges_entityHandle& entity, IGES_FaceTag* face, bool outer)
    : face_(face), entity_(entity), outer_(outer), valid_(true) {
  switch (entity ? entity->entity_id() : 0) {
    case type::circular_arc:
    case type::conic_arc:
    case type::copious_data:
    case type::parametric_spline_curve:
    case type::bspline_curve:
    case type::offset_curve: setSingleClosedCurveTagVector(); break;
    case type::composite_curve: setCompCurCoedgeTagvector(); break;
    case type::boundary: setBddCoedgeTagVector(); break;
    case type::curve_on_surface: setTrimCoedgeTagVector(); break;
    case type::loop: valid_ = setMSBOCoedgeTagVector(); break;
  }
}

void IGES_LoopTag::setSingleClosedCurveTagVector() {
  makeTrimLoop(flattenCompositeCurve(static_cast<iges_curve*>(entity_.get())), {}, {});
}

void IGES_LoopTag::setCompCurCoedgeTagvector() { setSingleClosedCurveTagVector(); }

void IGES_LoopTag::setTrimCoedgeTagVector() {
  const auto& boundary = static_cast<const iges_crvparsurf_142&>(*entity_);
  Pieces pieces{flattenCompositeCurve(boundary.get_3D_curve()), flattenCompositeCurve(boundary.get_2D_curve())};
  pair_whole_with_pieces(pieces, boundary.get_3D_curve());
  makeTrimLoop(pieces.curves, pieces.pcurves, {});
}

void IGES_LoopTag::setBddCoedgeTagVector() {
  const auto& boundary = static_cast<const iges_boundary_141&>(*entity_);
  const bool has_pcurves = boundary.get_boundary_type() == iges_boundary_141::WithParameterCurves;
  Curves curves, pcurves;
  KORMDynamicArray<int> senses;
  for (int i = 0; i < boundary.get_no_of_curves(); ++i) {
    const bool forward = boundary.get_3D_curve_orientation(i);
    Pieces pieces;
    append_flattened(boundary.get_3D_curve(i), pieces.curves);
    for (int j = 0; has_pcurves && j < boundary.get_no_2D_curves(i); ++j)
      append_flattened(boundary.get_2D_curve(i, j), pieces.pcurves);
    if (has_pcurves) pair_whole_with_pieces(pieces, boundary.get_3D_curve(i));
    // The loop meets the members of a reversed composite last first.
    if (!forward) std::reverse(pieces.curves.begin(), pieces.curves.end());
    curves.append(pieces.curves);
    senses.resize(curves.size(), forward);
    pcurves.append(pieces.pcurves);
  }
  makeTrimLoop(curves, pcurves, senses);
}

// The 508's own parameter-space curves are not used, nor its vertex entries: the writer puts those at poles, and the
// reader leaves them out of a loop that it reads: a loop as written and as read again give the same coedges.
bool IGES_LoopTag::setMSBOCoedgeTagVector() {
  const auto& uses = static_cast<const iges_loop_508&>(*entity_);
  int edges = 0;
  for (int i = 0; i < uses.no_of_edges(); ++i) edges += uses.isEdge(i);
  if (edges == 0) return false;

  const auto add_coedge = [&](int i) {
    coedges_.add(make_handle<IGES_CoedgeTag>(iges_curveHandle(), this, uses.getEdgeList(i), uses.listIndex(i),
                                             uses.orientation_flag(i), nullptr));
  };
  coedges_.reserve(edges);
  // A fault in the first edge fails the loop; a later edge with one is left out.
  bool first = true;
  for (int i = 0; i < uses.no_of_edges(); ++i) {
    if (!uses.isEdge(i)) continue;
    if (first)
      add_coedge(i);
    else
      kriges::try_dropping([&] { add_coedge(i); });
    first = false;
  }
  link_ring();
  preference_ = KORMCurvePreference::ModelSpace;
  ring_built_ = true;
  return true;
}

IGES_FaceTagHandle IGES_LoopTag::getFace() const { return face(); }

const IGES_SurfaceTag* IGES_LoopTag::surface_tag() const { return face_ ? face_->surface() : nullptr; }

void IGES_LoopTag::link_ring() {
  if (coedges_.empty()) return;
  IGES_CoedgeTag* previous = coedges_.back();
  for (IGES_CoedgeTag* coedge : coedges_) {
    coedge->setPrev(previous);
    previous->setNext(coedge);
    previous = coedge;
  }
}

// Each coedge turns its own ring, so that the links already run the new way; the ring is then set from the list only
// where it did not match it.
void IGES_LoopTag::reverse() {
  for (const IGES_CoedgeTagHandle& coedge : coedges_) {
    coedge->reverse();
    coedge->turn_ring();
  }
  std::reverse(coedges_.begin(), coedges_.end());
  link_ring();
}

void IGES_LoopTag::reparamPCurves() {
  for (const IGES_CoedgeTagHandle& coedge : coedges_) coedge->reparamPCurve();
}

void IGES_LoopTag::correctLoop(double tolerance) {
  const IGES_EdgeTag* edge = coedges_.count() == 1 ? coedges_[0]->edge() : nullptr;
  double gap = -1;
  if (edge && edge->curve()) edge->curve()->ensureClosed(tolerance, gap);
}

void IGES_LoopTag::unHook() {
  face_.reset();
  entity_.reset();
  for (const IGES_CoedgeTagHandle& coedge : coedges_) coedge->unHook();
}
