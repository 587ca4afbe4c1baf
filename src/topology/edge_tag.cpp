/*
 * Gives an edge its curve and end vertices and keeps the order of the coedges that use it.
 * Vertices are looked up in IGES_ShellTag::vertMap, so edges whose ends fall on the same entry
 * share one vertex, and each edge signs off from its vertices when it goes. The ring of uses is
 * held in the coedges' partner links; the edge knows its first coedge and, for longer rings, a
 * record made on demand. That record must be dropped or updated whenever the ring changes.
 */
#include "topology/edge_tag.h"

#include "entities/curves/iges_line_110.h"
#include "entities/curves/points.h"
#include "geometry/base_views.h"
#include "topology/copious_data.h"
#include "topology/shell_tag.h"

namespace {

IGES_CurveTagHandle tag_of(const iges_curveHandle& curve, bool make_g1 = false) {
  return curve ? make_handle<IGES_CurveTag>(curve, /*negated=*/false, make_g1) : IGES_CurveTagHandle();
}

KORMCurve3DHandle view_of(const KORMSequenceBaseCurveHandle& curve, const Gk_LinMap& map) {
  return KORMCurve3D::Create(make_handle<IGES_BaseCurve>(curve), map);
}

}  // namespace

// Every constructor delegates to the default one: should it throw, the destructor takes the edge off its vertices.

IGES_EdgeTag::IGES_EdgeTag(const iges_curveHandle& curve, bool make_g1) : IGES_EdgeTag(curve.get(), nullptr, make_g1) {}

// The first coedge is set even if no usable curve remains; the edge then has neither curve nor
// vertices.
IGES_EdgeTag::IGES_EdgeTag(iges_curve* curve, IGES_CoedgeTag* coedge, bool make_g1) : IGES_EdgeTag() {
  first_coedge_ = coedge;
  curve_ = tag_of(kriges::without_copious_data(curve), make_g1);
  if (curve_) find_vertices_from_curve();
}

IGES_EdgeTag::IGES_EdgeTag(const KORMSequenceBaseCurveHandle& curve, IGES_CoedgeTag* coedge, bool) : IGES_EdgeTag() {
  first_coedge_ = coedge;
  curve_ = IGES_CurveTag::getTagPointer(curve);
  // The parameter hides the method curve(), hence `this->`. A tag without geometry is dropped, so
  // that the edge does not report its entity.
  if (this->curve())
    find_vertices_from_curve();
  else
    curve_.reset();
}

IGES_EdgeTag::IGES_EdgeTag(const iges_genpoint3& start, const iges_genpoint3& end, IGES_CoedgeTag* coedge, bool)
    : IGES_EdgeTag(coedge, make_handle<iges_line_110>(start, end), start, end) {}

// The ends come from the given points and not from the curve, so the edge has vertices even when
// the curve is null.
IGES_EdgeTag::IGES_EdgeTag(IGES_CoedgeTag* coedge, const iges_curveHandle& curve, const iges_genpoint3& start,
                           const iges_genpoint3& end)
    : IGES_EdgeTag() {
  first_coedge_ = coedge;
  curve_ = tag_of(curve);
  start_ = get_IGES_VertexTag(kriges::coordinates(start));
  end_ = get_IGES_VertexTag(kriges::coordinates(end));
}

IGES_EdgeTag::IGES_EdgeTag(IGES_CoedgeTag* coedge, const iges_curveHandle& curve, const iges_genpoint3Handle& start,
                           const iges_genpoint3Handle& end)
    : IGES_EdgeTag() {
  first_coedge_ = coedge;
  curve_ = tag_of(curve);
  start_ = get_IGES_VertexTag(start);
  end_ = get_IGES_VertexTag(end);
}

// The ring record is left out and made anew when needed. The coedges go on pointing to the
// original, and the shared vertices are not told of the copy.
IGES_EdgeTag::IGES_EdgeTag(const IGES_EdgeTag& other)
    : IGES_EntityTag(other),
      kriges::LinkTarget(other),
      first_coedge_(other.first_coedge_),
      start_(other.start_),
      end_(other.end_),
      curve_(other.curve_),
      view_(other.view_) {}

IGES_EdgeTag::~IGES_EdgeTag() { leave_vertices(); }

iges_entityHandle IGES_EdgeTag::getIGESEntity() const { return curve_ ? curve_->getCurve() : iges_curveHandle(); }

iges_ent_infoHandle IGES_EdgeTag::getIGESInfo() const { return getIGESEntity(); }

KORIResult IGES_EdgeTag::GetBoundingBox(KORMBox3D& box) const {
  return curve() ? curve_->GetBoundingBox(getDomain(), box) : KORIResult(KORIResult::Failure);
}

void IGES_EdgeTag::setStartVertex(const IGES_VertexTagHandle& vertex) { start_ = vertex; }

void IGES_EdgeTag::setEndVertex(const IGES_VertexTagHandle& vertex) { end_ = vertex; }

template <class Point>
IGES_VertexTagHandle IGES_EdgeTag::get_IGES_VertexTag(const Point& point) {
  // This must stay a reference to the map's own entry: assigning to it is what records a new
  // vertex for later edges. A vertex already there is told of this edge instead.
  IGES_VertexTagHandle& vertex = IGES_ShellTag::vertMap.entry(point);
  if (vertex)
    vertex->setEdge(this);
  else
    vertex = make_handle<IGES_VertexTag>(this, point);
  return vertex;
}

// Needs curve_ to be set. On a closed curve both ends may get the same vertex.
void IGES_EdgeTag::find_vertices_from_curve() {
  start_ = get_IGES_VertexTag(curve_->start_point());
  end_ = get_IGES_VertexTag(curve_->end_point());
}

void IGES_EdgeTag::find_vertices_from_pcurve() {
  // Without a first coedge on a surface the vertices stay as they are, which may be empty.
  if (!first_coedge_ || !first_coedge_->lies_on_surface()) return;
  const IGES_PCurveTag& pcurve = *first_coedge_->pcurve();
  const IGES_FaceTag& face = *first_coedge_->face();
  start_ = get_IGES_VertexTag(face.point_under(pcurve.start_point()));
  end_ = get_IGES_VertexTag(face.point_under(pcurve.end_point()));
  // The parameter-space curve runs with the coedge, which may run against the edge.
  if (!first_coedge_->isForward()) std::swap(start_, end_);
}

void IGES_EdgeTag::leave_vertices() {
  for (IGES_VertexTagHandle* vertex : {&start_, &end_}) {
    // The edge signs off before the handle is reset, as that handle may be the last one keeping
    // the vertex alive. A closed edge may do this twice on one vertex.
    if (*vertex) (*vertex)->removeEdge(this);
    vertex->reset();
  }
}

IGES_CoedgeTagHandle IGES_EdgeTag::getCoedge() const { return first_coedge(); }

// The record was built from the old first coedge, so it goes too.
void IGES_EdgeTag::setCoedge(IGES_CoedgeTag* coedge) {
  first_coedge_ = coedge;
  ring_changed();
}

// A further use goes between the first two neighbours that are both reversed, else at the end of the ring.
// No such pair can have appeared before the last insertion, so the search goes on from there; an insertion after the
// first use needs no record, as the search starts there anyway.
void IGES_EdgeTag::add_use(IGES_CoedgeTag& coedge) {
  if (!first_coedge_) return setCoedge(&coedge);

  IGES_CoedgeTag* const last_insertion = long_ring_ ? long_ring_->last_insertion.get() : nullptr;
  IGES_CoedgeTag* before = last_insertion ? last_insertion : first_coedge_.get();
  // A lone first use has no partner; in a closed ring the last use leads back to the first.
  const auto is_last = [&](const IGES_CoedgeTag& use) { return !use.partner() || use.partner() == first_coedge_; };
  while (!is_last(*before) && (before->isForward() || before->partner()->isForward())) before = before->partner();

  // The new coedge takes over the link before it is overwritten; after a lone first use it points
  // back to the first, which closes the ring. Take a ring of F forward, then R1 and R2 reversed:
  // the search passes F, stops at R1, and the new use N gives F, R1, N, R2.
  coedge.partner_ = before->partner() ? before->partner() : first_coedge();
  before->partner_ = &coedge;
  // With no record there is no stale list to clear.
  if (before == first_coedge_ && !long_ring_) return;
  LongRing& ring = long_ring();
  ring.last_insertion = before;
  // Only the list is out of date. Calling ring_changed here would also lose the place where the
  // next search starts.
  ring.listed.clear();
}

// For changes to the ring made other than by add_use. The next insertion then searches from the
// first coedge again.
void IGES_EdgeTag::ring_changed() { long_ring_.reset(); }

IGES_EdgeTag::LongRing& IGES_EdgeTag::long_ring() const {
  if (!long_ring_) long_ring_ = std::make_unique<LongRing>();
  return *long_ring_;
}

// The size of a ring of at most two coedges, which needs no list; -1 for a longer one.
int IGES_EdgeTag::short_ring_size() const {
  if (!first_coedge_) return 0;
  const IGES_CoedgeTag* second = first_coedge_->partner();
  // A partner link to itself counts as none. Below, an open chain of two counts the same as a
  // closed ring.
  if (!second || second == first_coedge_) return 1;
  return !second->partner() || second->partner() == first_coedge_ ? 2 : -1;
}

const IGES_EdgeTag::CoedgeLinks& IGES_EdgeTag::listed_ring() const {
  CoedgeLinks& listed = long_ring().listed;
  if (listed.empty()) {
    KORMHashList<IGES_CoedgeTag*> ring;
    // Stops at a missing partner or at the first coedge met twice, so it ends even if the links
    // loop back to a coedge other than the first.
    for (IGES_CoedgeTag* use = first_coedge_; use && ring.add(use);) use = use->partner();
    listed = CoedgeLinks(ring.begin(), ring.end());
  }
  return listed;
}

int IGES_EdgeTag::getNumberOfCoedges() const {
  const int size = short_ring_size();
  return size >= 0 ? size : static_cast<int>(listed_ring().size());
}

IGES_CoedgeTagHandle IGES_EdgeTag::getCoedgeAt(int index) const {
  if (index < 0 || index >= getNumberOfCoedges()) return {};
  // The first two come straight from the links; from index 2 on the ring has more than two uses,
  // and the list exists.
  return index == 0 ? first_coedge() : index == 1 ? first_coedge_->partner() : listed_ring()[index].get();
}

KORMDynamicArray<IGES_CoedgeTagHandle> IGES_EdgeTag::getCoedges() const {
  KORMDynamicArray<IGES_CoedgeTagHandle> ring(getNumberOfCoedges());
  for (int i = 0; i < ring.count(); ++i) ring[i] = getCoedgeAt(i);
  return ring;
}

// A tag whose curve has no geometry counts as no curve, so test this and not curve_ before
// evaluating.
IGES_CurveTag* IGES_EdgeTag::curve() const { return curve_ && curve_->getGkCurve() ? curve_.get() : nullptr; }

KORMSequenceBaseCurveHandle IGES_EdgeTag::getCurve() const { return IGES_CurveTagHandle(curve()); }

void IGES_EdgeTag::setCurve(const KORMSequenceBaseCurveHandle& curve) {
  curve_ = IGES_CurveTag::getTagPointer(curve);
  view_.reset();
  // Must come before the search below, which overwrites the handles; the old vertices would
  // otherwise still know this edge. Without a usable curve the ends come from the first coedge's
  // parameter-space curve.
  leave_vertices();
  if (this->curve())
    find_vertices_from_curve();
  else
    find_vertices_from_pcurve();
}

// The caller's handle is changed too: it receives the B-spline of copious data, or becomes empty,
// in which case the edge keeps its old curve. The vertices are not looked up again.
void IGES_EdgeTag::setIgesCurve(iges_curveHandle& curve) {
  curve = kriges::without_copious_data(curve);
  if (!curve) return;
  curve_ = tag_of(curve);
  view_.reset();
}

Gk_Domain IGES_EdgeTag::getDomain() const { return curve() ? curve_->getDomain() : Gk_Domain(); }

bool IGES_EdgeTag::isForward() const { return !curve() || !curve_->IsNegated(); }

KORMCurve3DHandle IGES_EdgeTag::GetCurve() const {
  if (!view_ && curve()) view_ = view_of(curve_, Gk_LinMap());
  return view_;
}

// Keeps nothing, unlike GetCurve, and gives a negated curve a negating map.
KORMCurve3DHandle IGES_EdgeTag::wrappedCurve() const {
  if (!curve()) return {};
  return view_of(curve_, isForward() ? Gk_LinMap() : Gk_LinMap::negation());
}

// The vertices, which other edges may share, are not moved here.
void IGES_EdgeTag::apply(const KORMMorph3D& morph) {
  if (curve()) curve_->apply(morph);
}

void IGES_EdgeTag::releaseGeometry() {
  curve_.reset();
  view_.reset();
}

// Runs once for every coedge unhooked, so a shared edge meets it repeatedly. The vertex handles
// stay set, and the destructor still takes the edge off them.
void IGES_EdgeTag::unHook() {
  setCoedge(nullptr);
  releaseGeometry();
  if (start_) start_->unHook();
  if (end_) end_->unHook();
}
