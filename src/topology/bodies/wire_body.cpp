/*
 * Turns curves into edges, each held by a coedge, and points into single dot vertices. build()
 * hands every element to createWire(), which chooses by type: composites are flattened into their
 * members, and a curve known only in a surface's parameters is first traced into a model-space
 * spline. The vertices at the ends of the edges are gathered on request into `vertices_`, which is
 * dropped when an edge is added or the body is unhooked. The free functions at the end flatten
 * composites, hand line attributes down to members and adjust collapsed splines.
 */
#include "topology/bodies/wire_body.h"

#include "core/diagnostics.h"
#include "core/iges_def.h"
#include "core/option_doc.h"
#include "entities/curves/conversions.h"
#include "entities/curves/iges_bsplinecrv_126.h"
#include "entities/curves/iges_compcur_102.h"
#include "entities/curves/iges_copsdata_106.h"
#include "entities/curves/iges_parsplcrv_112.h"
#include "entities/curves/private_copy.h"
#include "entities/surfaces/iges_crvparsurf_142.h"
#include "entities/type_sets.h"
#include "entities/values/iges_point_116.h"
#include "geometry/conversions.h"
#include "geometry/pcurve_tag.h"
#include "geometry/splines.h"
#include "geometry/surface_tag.h"
#include "geometry/transforms.h"
#include "korm/geometry/spline_utils.h"
#include "topology/coedge_tag.h"
#include "topology/parameter_box.h"
#include "topology/registries.h"
#include "topology/topology_mover.h"

namespace {

void report_failed_curve(const iges_entity& entity) {
  kriges::log_line("Entity failed to get converted. DE: ", entity.DE_line());
}

// The entity as a T when its type number is T's. The test is much cheaper than a cast that fails, which is what most
// entities here answer.
template <class T>
Handle<T> if_of_type(const iges_entityHandle& entity, int type) {
  return entity && entity->entity_id() == type ? handle_cast<T>(entity) : Handle<T>();
}

// The composite whose members become the edges of this entity; empty for an entity that is one edge, or none.
iges_compcur_102Handle as_composite(const iges_entityHandle& entity) {
  // A spline of order 2 is a chain of straight lines, so each segment becomes an edge of its own.
  // The order of the first segment decides for the whole spline, and the segment count is tested
  // first because there may be no first segment to ask.
  constexpr int linear_order = 2;
  const auto spline = if_of_type<iges_parsplcrv_112>(entity, kriges::entity_type::parametric_spline_curve);
  if (spline && spline->get_nseg() > 0 && spline->order(0) == linear_order)
    return handle_cast<iges_compcur_102>(ir_parspline_to_line_composite(spline));
  return if_of_type<iges_compcur_102>(entity, kriges::entity_type::composite_curve);
}

// Only the curve classes answer a curve's type number, so it tells a curve at less cost than a cast.
iges_curveHandle as_curve(const iges_entityHandle& entity) {
  // The entity must not be null; createWire() has already returned for one that is.
  return is_curve_type(entity->entity_id()) ? static_cast<iges_curve*>(entity.get()) : nullptr;
}

// Copious data can be a curve or loose points, and its form number tells which.
bool is_point_set(const iges_entity& entity) {
  return entity.entity_id() == kriges::entity_type::copious_data && kriges::is_point_set_form(entity.form());
}

// Whether the member has a line font or weight to take from the composite.
bool takes_lines_of(const iges_compcur_102& composite, const iges_curve& member) {
  // A value below 1 counts as not set. The composite's must also differ, or a copy would be made
  // for no change: a member with font 0 takes font 3, but has nothing to take from a composite
  // whose font is 0 too.
  return (member.line_font() < 1 && composite.line_font() != member.line_font()) ||
         (member.line_weight() < 1 && composite.line_weight() != member.line_weight());
}

// Goes down into nested composites, since a point set can lie at any depth.
template <class Visit>
void for_each_point_set(const iges_compcur_102& composite, Visit visit) {
  for (const iges_curveHandle& member : composite.members()) {
    if (is_point_set(*member))
      visit(member);
    else if (member->entity_id() == kriges::entity_type::composite_curve)
      for_each_point_set(static_cast<const iges_compcur_102&>(*member), visit);
  }
}

// The curve that a parameter-space curve traces on `surface`, as a spline over the same parameters. Empty where either
// has no geometry.
iges_curveHandle image_on(const IGES_SurfaceTag& surface, const iges_curveHandle& curve,
                          const iges_crvparsurf_142Handle& on_surface) {
  const IGES_PCurveTag pcurve(curve);
  if (!surface.isDefined() || !pcurve.getGkCurve()) return {};
  // The curve is given in the entity's parameters, while the framework's surface is evaluated in
  // its own, so each point passes through this map first.
  const Gk_BiLinMap to_kernel = kriges::to_kernel_parameters(surface);
  const Gk_Domain range = pcurve.getDomain();
  // For each t the parameter curve gives a point, the map converts it and the surface lifts it
  // into space. The spline is fitted to those points within the geometry tolerance.
  const KORMBSplineDef3D spline =
      korm::fit_curve([&](double t) { return surface.eval(to_kernel.apply(pcurve.eval(t))); }, range,
                      IGES_Def::geomtolerance, korm::corners_of(*pcurve.getGkCurve(), range));
  if (!spline.isDefined()) return {};
  auto image = make_handle<iges_bsplinecrv_126>(
      kriges::iges_spline_like(spline, range, [](const KORMPoint3D& point) { return point; }));
  // Attributes come from the 142, not from the parameter curve, as the image stands in for the
  // whole entity.
  ir_copy_entity_attributes(on_surface, image);
  return image;
}

iges_curveHandle placed_by_own_matrix(const iges_crvparsurf_142& on_surface, const iges_curveHandle& curve) {
  const iges_xform_124Handle own = on_surface.get_xform();
  if (!own) return curve;
  // The matrix goes on a copy, because applying it to the entity's own curve would move that curve
  // again each time a wire is made from it. Without a matrix the curve itself is returned.
  iges_curveHandle placed = kriges::private_copy(*curve);
  placed->apply(*own);
  return placed;
}

// Each member of a curve that a 142 gives only in its surface's parameters is an edge along its image.
KORMDynamicArray<iges_curveHandle> images_of(const iges_crvparsurf_142Handle& on_surface) {
  KORMDynamicArray<iges_curveHandle> members;
  if (const auto composite = as_composite(on_surface->get_2D_curve()))
    collectCompositeMembers(composite, members);
  else if (on_surface->get_2D_curve())
    members.add(on_surface->get_2D_curve());
  // One surface tag serves all the members.
  const IGES_SurfaceTag surface(on_surface->get_surface());
  KORMDynamicArray<iges_curveHandle> images;
  // A member without an image is left out, and createWire() reports the entity when no image
  // remains at all.
  for (const iges_curveHandle& member : members)
    if (iges_curveHandle image = image_on(surface, member, on_surface)) images.add(std::move(image));
  return images;
}

}  // namespace

// The copy shares its edges and dots with the other body. The vertex list is not taken along but
// gathered anew when asked for.
Iges_WireBody::Iges_WireBody(const Iges_WireBody& other)
    : BodyPart(other), Pooled(other), coedges_(other.coedges_), dots_(other.dots_) {}

void Iges_WireBody::addWire(const iges_entityHandle& entity) { elements_.add(entity); }

void Iges_WireBody::createWire(const iges_entityHandle& entity) {
  // Fresh registries keep this wire from sharing vertices with one built before. All members of a
  // composite are added under this one reset, so they can still share with each other.
  kriges::reset_registries();
  if (!entity) return;

  // The order of the tests matters: composites are tried before plain curves, so that a linear
  // parametric spline is broken into its lines and does not end up as one edge.
  if (entity->entity_id() == kriges::entity_type::point) {
    add_dot(entity);
  } else if (is_point_set(*entity)) {
    add_dots_of(entity);
  } else if (const auto on_surface = if_of_type<iges_crvparsurf_142>(entity, kriges::entity_type::curve_on_surface)) {
    // Its own matrix places the curve in model space, and so the image that stands in for it.
    if (const iges_curveHandle curve = on_surface->get_3D_curve())
      return createWire(placed_by_own_matrix(*on_surface, curve));
    const KORMDynamicArray<iges_curveHandle> images = images_of(on_surface);
    if (images.empty()) report_failed_curve(*entity);
    for (const iges_curveHandle& image : images) add_edge(image);
  } else if (const iges_compcur_102Handle composite = as_composite(entity)) {
    add_edges_of(composite);
  } else if (const iges_curveHandle curve = as_curve(entity)) {
    // Must come before add_edge(), so that the edge is made from the adjusted spline.
    fixDegenerateSplineEnds(entity);
    add_edge(curve);
  } else {
    report_failed_curve(*entity);
  }
}

// Answers true only when the degeneracy setting is on and the body has an edge.
bool Iges_WireBody::build() {
  const int first_new_edge = coedges_.count();
  for (const iges_entityHandle& element : elements_)
    kriges::try_item([&] { createWire(element); }, [&] { report_failed_curve(*element); });

  if (!kriges::setting(IGES_OptionDoc::getFixCurveDegeneracy)) return false;
  // Only edges added by this call are repaired. With 3 coedges before it and 5 after, those at 3
  // and 4 are treated.
  for (int i = first_new_edge; i < coedges_.count(); ++i) coedges_[i]->edge()->curve()->fixCurvedegeneracy();
  return !coedges_.empty();
}

void Iges_WireBody::add_edge(const iges_curveHandle& curve) {
  // Typed, so that the constructor sees a curve pointer and not a bare nullptr.
  constexpr iges_curve* no_pcurve = nullptr;
  const auto coedge =
      make_handle<IGES_CoedgeTag>(curve.get(), no_pcurve, nullptr, nullptr, /*sense=*/true, /*make_g1=*/true);
  // This test keeps the rule that every coedge added here has an edge with a curve. build(),
  // unHook() and the vertex list follow those pointers without asking again.
  if (!coedge->edge() || !coedge->edge()->curve()) {
    report_failed_curve(*curve);
    return;
  }
  coedges_.add(coedge);
  // The new edge may bring new end vertices.
  vertices_.reset();
}

// A point set among the members stays the points that it is anywhere else.
void Iges_WireBody::add_edges_of(const iges_compcur_102Handle& composite) {
  // Flattening leaves out the point sets, which the last step picks up from the composite itself.
  // Each member is tried on its own, so one that fails does not take the rest with it.
  KORMDynamicArray<iges_curveHandle> members;
  collectCompositeMembers(composite, members);
  for (const iges_curveHandle& member : members)
    kriges::try_item([&] { add_edge(member); }, [&] { report_failed_curve(*member); });
  for_each_point_set(*composite, [&](const iges_curveHandle& points) { add_dots_of(points); });
}

// The cast is unchecked, so the caller must have made sure that the entity is a point.
void Iges_WireBody::add_dot(const iges_entityHandle& point) {
  const auto vertex = make_handle<IGES_VertexTag>(nullptr, static_cast<const iges_point_116&>(*point).getPoint());
  if (KORMMorph3D morph; getEntityMorph(point, morph)) vertex->apply(morph);
  dots_.add(vertex);
}

// A point set's own matrix may still be on it: planar copious data keeps its points as read.
void Iges_WireBody::add_dots_of(const iges_entityHandle& entity) {
  // Both callers have tested for a point set, which this unchecked cast relies on.
  const auto& points = static_cast<const kriges::CopiousData&>(*entity);
  KORMMorph3D morph;
  // The placement is worked out once and applied to each vertex, and skipped when the entity has
  // none.
  const bool moved = getEntityMorph(entity, morph);
  for (int i = 0; i < points.getNumPoints(); ++i) {
    const auto vertex = make_handle<IGES_VertexTag>(nullptr, points.point(i));
    if (moved) vertex->apply(morph);
    dots_.add(vertex);
  }
}

// The index is tested here because the coedge is followed at once; outside the range the answer is
// an empty handle.
IGES_EdgeTagHandle Iges_WireBody::getWireEdgeAt(int index) const {
  return coedges_.hasIndex(index) ? coedges_[index]->getEdge() : IGES_EdgeTagHandle();
}

// One entry for each coedge, in order, so positions match those of getWireEdgeAt().
KORMDynamicArray<IGES_EdgeTagHandle> Iges_WireBody::getWireEdges() const {
  KORMDynamicArray<IGES_EdgeTagHandle> edges;
  edges.reserve(coedges_.count());
  for (const IGES_CoedgeTagHandle& coedge : coedges_) edges.add(coedge->getEdge());
  return edges;
}

IGES_VertexTagHandle Iges_WireBody::getDotVertexAt(int index) const { return dots_.valueAt(index); }

KORMDynamicArray<IGES_VertexTagHandle> Iges_WireBody::getDotVertices() const { return dots_.array(); }

int Iges_WireBody::GetNumberOfWireVertices() const { return FillWireVertexList(); }

// The pointer does not own the vertex, which lives with its edge.
IGES_VertexTag* Iges_WireBody::GetWireVertexAt(int index) const {
  FillWireVertexList();
  return vertices_->valueAt(index);
}

// Vertices are told apart by identity, not position. Three edges that close a triangle through
// shared vertices give 3, not 6, and a closed edge that starts and ends on one vertex gives 1.
// Dots are not counted.
int Iges_WireBody::FillWireVertexList() const {
  if (!vertices_) {
    KORMHashList<IGES_VertexTag*> distinct;
    for (const IGES_CoedgeTagHandle& coedge : coedges_)
      for (IGES_VertexTag* vertex : {coedge->edge()->start_vertex(), coedge->edge()->end_vertex()})
        if (vertex) distinct.add(vertex);
    vertices_ = std::make_unique<KORMDynamicArray<IGES_VertexTag*>>(distinct.begin(), distinct.end());
  }
  return vertices_->count();
}

void Iges_WireBody::unHook() {
  // Dropped first, as it holds plain pointers to vertices of the edges about to be unhooked.
  vertices_.reset();
  for (const IGES_CoedgeTagHandle& coedge : coedges_) coedge->edge()->unHook();
  for (const IGES_VertexTagHandle& dot : dots_) dot->unHook();
  drop_elements();
}

// Answers whether there was a dot or an edge to move.
bool Iges_WireBody::move_tags(kriges::TopologyMover& mover) {
  for (const IGES_VertexTagHandle& dot : dots_) mover.move(*dot);
  for (const IGES_CoedgeTagHandle& coedge : coedges_) mover.move(*coedge->edge());
  return !dots_.empty() || !coedges_.empty();
}

// Appends the members in order, with a nested composite replaced by its own members at its place.
// Point sets and copious data that make no valid curve are left out.
void collectCompositeMembers(const iges_compcur_102Handle& composite, KORMDynamicArray<iges_curveHandle>& members) {
  for (const iges_curveHandle& listed : composite->members()) {
    if (is_point_set(*listed)) continue;
    if (listed->entity_id() == kriges::entity_type::copious_data && !isValidCopiousCurve(listed)) continue;
    // A member that other entities share takes the composite's lines in a copy of its own.
    const bool is_copied = takes_lines_of(*composite, *listed) && !composite->holds_alone(*listed);
    const iges_curveHandle member = is_copied ? kriges::private_copy(*listed) : listed;
    // Must come before going down, so that attributes pass through every level: with font 2 on the
    // outer composite and 0 on both the nested one and its line, the nested one takes 2 and then
    // hands it to the line.
    copyCompositeLineAttributes(composite, member);
    if (const auto nested = handle_cast<iges_compcur_102>(member))
      collectCompositeMembers(nested, members);
    else
      members.add(member);
  }
}

// Values that the member has set itself win. A member with font 0 and weight 3 in a composite with
// font 2 and weight 1 ends with font 2 and weight 3.
void copyCompositeLineAttributes(const iges_compcur_102Handle& composite, const iges_curveHandle& member) {
  if (member->line_font() < 1) member->set_line_font(composite->line_font());
  if (member->line_weight() < 1) member->set_line_weight(composite->line_weight());
}

// Deals with a spline of exactly four control points whose first two coincide and whose last two
// coincide. Answers true when it changed the spline.
bool fixDegenerateSplineEnds(const iges_entityHandle& entity) {
  const auto spline = if_of_type<iges_bsplinecrv_126>(entity, kriges::entity_type::bspline_curve);
  if (!spline || spline->getNoCtrlPts() != 4) return false;

  const auto& points = spline->data().control_points;
  const auto leg_is_collapsed = [&](int from) {
    return Gk_Func::lesseq((points[from + 1] - points[from]).Length(), 0);
  };
  // Both end legs must have collapsed; with just one, the spline is left alone.
  if (!leg_is_collapsed(0) || !leg_is_collapsed(2)) return false;

  const iges_genpoint3 nudge(Gk_Def::FuzzPos, Gk_Def::FuzzPos, Gk_Def::FuzzPos);
  // Moving points 1 and 3 while 0 and 2 stay gives each collapsed leg a small length. Point 3 is
  // the last one, so the end of the control polygon shifts by the nudge as well.
  for (const int leg_end : {1, 3}) {
    const iges_genpoint3Handle point = spline->GetControlPointAt(leg_end);
    *point = *point + nudge;
  }
  return true;
}
