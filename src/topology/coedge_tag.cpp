/*
 * Ties one use of an edge to its loop, its neighbours and the other uses of the same edge. The
 * constructors set the loop first, then the edge and the parameter-space curve, and in most cases
 * make a missing edge from the surface before linking to the previous coedge. Uses of one
 * edge-list entry find their common edge through IGES_ShellTag::edgeListMap. IGES_EdgeTag keeps a
 * record of its ring of partners, so code here that changes a partner link tells the edge.
 * Destruction goes through detach, which mends both rings.
 */
#include "topology/coedge_tag.h"

#include <cmath>

#include "core/diagnostics.h"
#include "entities/brep/iges_edgelist_504.h"
#include "entities/curves/iges_line_110.h"
#include "entities/curves/points.h"
#include "geometry/base_views.h"
#include "topology/copious_data.h"
#include "topology/curve_fit.h"
#include "topology/shell_tag.h"

namespace {

// A vertex may exist without a point, and a point may hold NaN or infinite coordinates; both count
// as having no position.
bool has_position(const IGES_VertexTag* vertex) {
  const KORMPoint3D* point = vertex ? vertex->point() : nullptr;
  return point && std::isfinite(point->x) && std::isfinite(point->y) && std::isfinite(point->z);
}

}  // namespace

// Sets valid_, which a default-constructed coedge leaves false. As the public constructors
// delegate here, an exception later in one of their bodies still runs the destructor, and with it
// detach.
IGES_CoedgeTag::IGES_CoedgeTag(IGES_LoopTag* loop, bool sense) : sense_(sense), valid_(true), loop_(loop) {}

IGES_CoedgeTag::IGES_CoedgeTag(iges_curve* curve, iges_curve* pcurve, IGES_LoopTag* loop, IGES_CoedgeTag* previous,
                               bool sense, bool make_g1)
    : IGES_CoedgeTag(loop, sense) {
  // An exception from the edge's constructor skips the parameter-space curve as well; one from the
  // parameter-space curve leaves the edge already made in place.
  kriges::try_dropping([&] {
    if (curve) edge_ = make_handle<IGES_EdgeTag>(curve, this, make_g1);
    set_pcurve_from(pcurve);
  });
  // Comes after the loop and the parameter-space curve are set, because an edge can be made here
  // only from a curve that lies on the face's surface.
  makeEdgeIfNone();
  setPrev(previous);
}

IGES_CoedgeTag::IGES_CoedgeTag(const KORMSequenceBaseCurveHandle& curve, const KORMSequenceBaseCurveHandle& pcurve,
                               IGES_LoopTag* loop, IGES_CoedgeTag* previous, bool sense, bool make_g1)
    : IGES_CoedgeTag(loop, sense) {
  setPCurve(pcurve);
  if (curve.IsValid()) edge_ = make_handle<IGES_EdgeTag>(curve, this, make_g1);
  makeEdgeIfNone();
  setPrev(previous);
}

IGES_CoedgeTag::IGES_CoedgeTag(const KORMSequenceBaseCurveHandle& curve, const iges_curveHandle& pcurve,
                               IGES_LoopTag* loop, IGES_CoedgeTag* previous, bool sense, bool make_g1)
    : IGES_CoedgeTag(loop, sense) {
  kriges::try_dropping([&] {
    if (curve.IsValid()) edge_ = make_handle<IGES_EdgeTag>(curve, this, make_g1);
    set_pcurve_from(pcurve);
  });
  makeEdgeIfNone();
  setPrev(previous);
}

IGES_CoedgeTag::IGES_CoedgeTag(const iges_genpoint3& start, const iges_genpoint3& end,
                               const iges_genpoint2Handle& uv_start, const iges_genpoint2Handle& uv_end,
                               IGES_LoopTag* loop, IGES_CoedgeTag* previous, bool)
    : IGES_CoedgeTag(loop, true) {
  valid_ = !(kriges::coordinates(start).DistanceTo(kriges::coordinates(end)) < Gk_Def::FuzzPos);
  // Leaves before any edge is made or neighbour linked, so the destructor finds no ring to close.
  if (!valid_) return;
  kriges::try_dropping([&] { edge_ = make_handle<IGES_EdgeTag>(start, end, this, false); });
  // One parameter point alone is not enough for a line; the coedge then has no parameter-space
  // curve.
  if (uv_start && uv_end) set_pcurve_from(make_handle<iges_line_110>(iges_genpoint3(uv_start), iges_genpoint3(uv_end)));
  makeEdgeIfNone();
  setPrev(previous);
}

IGES_CoedgeTag::IGES_CoedgeTag(const iges_curveHandle& pcurve, IGES_LoopTag* loop,
                               const iges_edgelist_504Handle& edge_list, int index, int orientation,
                               IGES_CoedgeTag* previous)
    : IGES_CoedgeTag(loop, true) {
  list_index_ = index;
  // For an entry already in the map this also puts the coedge into the edge's ring, while sense_
  // still holds its initial true. The ring insertion therefore must not depend on the sense of the
  // coedge being added.
  edge_ = get_IGES_EdgeTag(edge_list, index);
  if (pcurve) kriges::try_dropping([&] { pcurve_ = make_handle<IGES_PCurveTag>(pcurve); });
  // Any orientation but 0 means forward, and a coedge without an edge is forward too. The sense
  // must be final before it is compared with the partner's on the next line.
  sense_ = orientation != 0 || !edge_;
  if (repeats_partner_sense() && !(face() && face()->shell_checks_senses())) warn_of_repeated_sense();
  setPrev(previous);
}

IGES_CoedgeTag::~IGES_CoedgeTag() { detach(); }

// Used by constructors only, while view_ is still empty, so there is no view to drop. A null curve
// leaves pcurve_ as it was.
void IGES_CoedgeTag::set_pcurve_from(iges_curve* curve) {
  if (const iges_curveHandle usable = kriges::without_copious_data(curve))
    pcurve_ = make_handle<IGES_PCurveTag>(usable);
}

// Such an edge has vertices and no curve.
void IGES_CoedgeTag::makeEdgeIfNone() {
  if (edge_ || !lies_on_surface()) return;
  edge_ = make_handle<IGES_EdgeTag>();
  // The search for vertices reads the parameter-space curve and the face through the edge's first
  // coedge, so that is set first. edge_ must be assigned by then as well: isForward answers true
  // without an edge, and the ends of a reversed coedge would not be swapped.
  edge_->setCoedge(this);
  edge_->find_vertices_from_pcurve();
}

IGES_EdgeTagHandle IGES_CoedgeTag::get_IGES_EdgeTag(const iges_edgelist_504Handle& edge_list, int index) {
  if (!edge_list) return {};
  IGES_EdgeTagHandle edge = IGES_ShellTag::edgeListMap.getEdge(edge_list, index);
  if (edge) {
    edge->add_use(*this);
    return edge;
  }

  // An entry lacking either end vertex gives no edge, and nothing is entered in the map.
  const iges_genpoint3Handle start = edge_list->get_start_vert(index);
  const iges_genpoint3Handle end = edge_list->get_end_vert(index);
  if (!start || !end) return {};
  kriges::try_dropping([&] {
    // The new edge takes this coedge as its first use. It enters the map only once it is fully
    // built, so a constructor that throws leaves no entry behind.
    edge = make_handle<IGES_EdgeTag>(this, edge_list->get_curve(index), start, end);
    IGES_ShellTag::edgeListMap.addEdge(edge_list, index, edge);
  });
  return edge;
}

iges_entityHandle IGES_CoedgeTag::getIGESEntity() const { return pcurve_ ? pcurve_->getCurve() : iges_curveHandle(); }

iges_ent_infoHandle IGES_CoedgeTag::getIGESInfo() const { return getIGESEntity(); }

IGES_LoopTagHandle IGES_CoedgeTag::getLoop() const { return loop(); }

IGES_FaceTagHandle IGES_CoedgeTag::getFace() const { return face(); }

IGES_FaceTag* IGES_CoedgeTag::face() const { return loop_ ? loop_->face() : nullptr; }

// Only this coedge's handle changes: the partner link and the first coedge of either edge stay as
// they were.
void IGES_CoedgeTag::setEdge(const IGES_EdgeTagHandle& edge) {
  if (!edge) return;
  edge_ = edge;
  if (face()) face()->edges_changed();
}

// A neighbour that already has a previous coedge keeps it, so links may be one-sided. Each coedge
// picks its slot by its own ring_turned_, so turned and unturned neighbours can be joined.
void IGES_CoedgeTag::setNext(IGES_CoedgeTag* next) {
  next_link() = next;
  if (next && !next->previous_link()) next->previous_link() = this;
}

void IGES_CoedgeTag::setPrev(IGES_CoedgeTag* previous) {
  previous_link() = previous;
  if (previous && !previous->next_link()) previous->next_link() = this;
}

// The link is set before the call back, which ends the recursion: with A and B both free, A takes
// B, B takes A, and A is then no longer free. If B already leads to C, the result is A, B, C.
void IGES_CoedgeTag::setPartner(IGES_CoedgeTag* partner) {
  partner_ = partner;
  if (edge_) edge_->ring_changed();
  if (partner && !partner->partner_) partner->setPartner(this);
}

// The parameter-space curve runs with the coedge, so both must flip together.
void IGES_CoedgeTag::reverse() {
  sense_ = !sense_;
  if (pcurve_) pcurve_->reverse();
}

IGES_VertexTagHandle IGES_CoedgeTag::startVertex() {
  makeEdgeIfNone();
  if (!edge_) return {};
  return sense_ ? edge_->start_vertex() : edge_->end_vertex();
}

IGES_VertexTagHandle IGES_CoedgeTag::endVertex() {
  makeEdgeIfNone();
  if (!edge_) return {};
  return sense_ ? edge_->end_vertex() : edge_->start_vertex();
}

// The edge's first coedge is exempt, so a pair running the same way is found at its second use and
// not at both.
bool IGES_CoedgeTag::repeats_partner_sense() const {
  return partner_ && edge_ && edge_->first_coedge() != this && partner_->isForward() == isForward();
}

void IGES_CoedgeTag::warn_of_repeated_sense() const {
  kriges::log_line("Warning: Coedge and its partner have the same sense, EdgeList index ", list_index_, "....");
}

KORMSequenceBaseCurveHandle IGES_CoedgeTag::getPCurve() const { return pcurve_; }

bool IGES_CoedgeTag::lies_on_surface() const { return pcurve_ && pcurve_->getGkCurve() && face() && face()->surface(); }

// The kept view wraps the old curve and has to go with it.
void IGES_CoedgeTag::setPCurve(const KORMSequenceBaseCurveHandle& pcurve) {
  pcurve_ = IGES_PCurveTag::getTagPointer(pcurve);
  view_.reset();
}

Gk_Domain IGES_CoedgeTag::getPcrvDomain() const { return pcurve_ ? pcurve_->getDomain() : Gk_Domain(); }

KORMCurvePreference IGES_CoedgeTag::getPreferedForm() const {
  return loop_ ? loop_->getTrimCrvPref() : KORMCurvePreference::Undetermined;
}

// For an edge over [2, 5], a forward coedge has [2, 5] and a reversed one [-5, -2].
Gk_Domain IGES_CoedgeTag::getDomain() const {
  if (!edge_ || !edge_->curve()) return getPcrvDomain();
  return sense_ ? edge_->getDomain() : edge_->getDomain().mapped(Gk_LinMap::negation());
}

void IGES_CoedgeTag::reparamPCurve() {
  if (!pcurve_ || !edge_ || !edge_->curve()) return;
  const Gk_Domain domain = getDomain();
  // An empty or nearly empty domain is not imposed on the curve.
  if (domain.low() + Gk_Def::FuzzReal < domain.high()) pcurve_->setParams(domain.low(), domain.high());
}

// Evaluates at the coedge's domain, not the curve's own; the two agree after reparamPCurve has
// matched them.
KORMPoint2D IGES_CoedgeTag::getStartPoint() const { return pcurve_ ? pcurve_->eval(getDomain().low()) : KORMPoint2D(); }

KORMPoint2D IGES_CoedgeTag::getEndPoint() const { return pcurve_ ? pcurve_->eval(getDomain().high()) : KORMPoint2D(); }

KORMCurve2DHandle IGES_CoedgeTag::GetPCurve() const {
  if (!view_) view_ = wrappedPCurve();
  return view_;
}

KORMCurve2DHandle IGES_CoedgeTag::wrappedPCurve() const {
  if (!pcurve_ || !pcurve_->getGkCurve()) return {};
  return KORMCurve2D::Create(make_handle<IGES_BasePCurve>(pcurve_), Gk_LinMap());
}

// `flip` is written only for a fit along or against, so the caller must set it beforehand. With
// sense_ false and a fit along the edge, it becomes true. The coedge itself is not changed.
bool IGES_CoedgeTag::correctCoedgeEdgeSense(const IGES_EdgeTagHandle& edge, bool& degenerate, bool& flip) const {
  degenerate = false;
  const kriges::PCurveTrace trace(*this);
  kriges::EdgeShape shape(edge ? edge : edge_);
  if (!trace.exists() || !shape.exists()) return false;

  // Known from the parameter-space curve alone, so it may be true even when the answer is false.
  degenerate = trace.is_collapsed();
  const kriges::Fit fit = shape.fit(trace);
  if (fit == kriges::Fit::Along || fit == kriges::Fit::Against) flip = kriges::contradicts(fit, sense_);
  return fit != kriges::Fit::None;
}

void IGES_CoedgeTag::drop_edge_without_ends() {
  if (!edge_ || (has_position(edge_->start_vertex()) && has_position(edge_->end_vertex()))) return;
  // The edge may live on in other handles and must not keep pointing to a coedge that has let it
  // go.
  if (edge_->first_coedge() == this) edge_->setCoedge(nullptr);
  edge_.reset();
  if (face()) face()->edges_changed();
  kriges::report_assertion(kriges::Check::coedge_without_edge);
}

void IGES_CoedgeTag::releaseGeometry() {
  pcurve_.reset();
  view_.reset();
}

void IGES_CoedgeTag::detach() {
  // A neighbour is relinked only if it points back here, as links may be one-sided. In a loop of
  // two, the coedge that remains becomes its own next and previous.
  if (previous() && previous()->next() == this) previous()->next_link() = next();
  if (next() && next()->previous() == this) next()->previous_link() = previous();
  // Read before drop_links clears it. A coedge that is its own partner has no successor.
  IGES_CoedgeTag* const successor = partner_ == this ? nullptr : partner();
  drop_links();

  // What still points here is the coedge before this one in the edge's ring, and perhaps the edge.
  pass_links_to(successor);
  // In a pair, the link that led here now leads the remaining coedge to itself; it is cleared, so
  // a lone use has no partner.
  if (successor && successor->partner_ == successor) successor->partner_.reset();
}

void IGES_CoedgeTag::drop_links() {
  loop_.reset();
  for (CoedgeLink& neighbour : ring_) neighbour.reset();
  partner_.reset();
  if (edge_) edge_->ring_changed();
}

// Unlike detach, this leaves the links held by the neighbours alone. The coedge keeps its edge,
// though the edge loses its curve.
void IGES_CoedgeTag::unHook() {
  drop_links();
  view_.reset();
  if (edge_) edge_->unHook();
}
