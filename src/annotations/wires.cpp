/*
 * Turns annotation entities into flat lists of curves that show them. Each public function casts
 * the general handle to its own entity type and returns an empty list when that fails, so a part
 * of another type adds nothing to the whole. Dimensions, labels and symbols are put together from
 * the lists of their parts: witness lines, leaders, own geometry and note. Notes and leaders get
 * their curves from the two geometry classes, while section areas hand out the boundary curves
 * they refer to.
 */
#include "annotations/wires.h"

#include <initializer_list>

#include "annotations/leader_geometry.h"
#include "annotations/note_geometry.h"
#include "entities/annotations/iges_angulardim_202.h"
#include "entities/annotations/iges_diameterdim_206.h"
#include "entities/annotations/iges_generallabel_210.h"
#include "entities/annotations/iges_generalsymbol_228.h"
#include "entities/annotations/iges_lineardim_216.h"
#include "entities/annotations/iges_oordinatedim_218.h"
#include "entities/annotations/iges_pointdim_220.h"
#include "entities/annotations/iges_radiusdim_222.h"
#include "entities/annotations/iges_sectionarea_230.h"
#include "entities/curves/conversions.h"
#include "entities/iges_curve.h"

namespace {

using Curves = KORMDynamicArray<iges_entityHandle>;
using Sweep = iges_214_geometry::Sweep;

// Keeps the order of the lists, so the order of the arguments is the order of the curves in the
// result.
Curves joined(std::initializer_list<Curves> lists) {
  Curves all;
  for (const Curves& list : lists) all.append(list);
  return all;
}

// The handle goes into the list as it stands, with no conversion into strokes.
Curves itself(const iges_entityHandle& entity) { return Curves(1, entity); }

Curves note_strokes(const kriges::NotedAnnotation& annotation) {
  return ir_generalnote_to_curves(annotation.getGenNote());
}

Curves witness_lines(const iges_entityHandle& entity) {
  // The type is tested by its number because iges_curve, the target of the cast below, is not
  // specific to copious data. The test for an empty handle has to come first, as entity_id is
  // called through it.
  if (!entity || entity->entity_id() != kriges::entity_type::copious_data) return {};
  return ir_copious_to_line_array(handle_cast<iges_curve>(entity));
}

// Works for any type with leaderCount and getLeader, here the general label and the general
// symbol.
template <class LabelOrSymbol>
Curves all_leaders(const LabelOrSymbol& annotation) {
  Curves curves;
  for (int i = 0; i < annotation.leaderCount(); ++i) curves.append(ir_leader_to_curves(annotation.getLeader(i)));
  return curves;
}

// Draws a leader of an angular dimension, whose first segment follows a circle about the vertex
// instead of running straight.
Curves bent_leader(const iges_entityHandle& entity, const KORMPoint2D& vertex, Sweep sweep) {
  const auto leader = handle_cast<iges_leader_214>(entity);
  if (!leader) return {};
  iges_214_geometry geometry(leader);
  // The geometry has to be made before it can be bent, and the curves are collected last so that
  // they include the bend.
  geometry.make_leader_and_arrowhead();
  geometry.bend_first_segment(vertex, sweep);
  return geometry.get_curves();
}

}  // namespace

Curves ir_generalnote_to_curves(const iges_entityHandle& entity) {
  const auto note = handle_cast<iges_generalnote_212>(entity);
  return note ? iges_212_geometry(note).get_curves() : Curves();
}

Curves ir_leader_to_curves(const iges_entityHandle& entity) {
  const auto leader = handle_cast<iges_leader_214>(entity);
  if (!leader) return {};
  iges_214_geometry geometry(leader);
  geometry.make_leader_and_arrowhead();
  return geometry.get_curves();
}

Curves ir_sectionarea_to_curves(const iges_entityHandle& entity) {
  const auto area = handle_cast<iges_sectionarea_230>(entity);
  if (!area) return {};
  // The outer boundary is always first and the islands follow, so a caller can tell them apart by
  // position. No hatch lines are made.
  Curves curves = itself(area->exteriorCrv());
  for (int i = 0; i < area->numIslandsCrvs(); ++i) curves.add(area->getIsland(i));
  return curves;
}

Curves ir_angulardim_to_curves(const iges_entityHandle& entity) {
  const auto dimension = handle_cast<iges_angulardim_202>(entity);
  if (!dimension) return {};
  // The leaders' function gets the general handle and casts it again, since it can also be called
  // by itself.
  return joined({witness_lines(dimension->firstWitness()), witness_lines(dimension->secondWitness()),
                 ir_angulardim_leaders_to_curves(entity), note_strokes(*dimension)});
}

// Arcs run counterclockwise, and so does the angle from the first leader's arrowhead to the second's.
Curves ir_angulardim_leaders_to_curves(const iges_entityHandle& entity) {
  const auto dimension = handle_cast<iges_angulardim_202>(entity);
  if (!dimension) return {};
  const KORMPoint2D vertex(dimension->X(), dimension->Y());
  // With arrowheads at 0 and 90 degrees, the first arc starts at its head and runs up from 0,
  // while the second runs up to its head at 90. Swapping the two sweeps would send each arc the
  // other way round the circle.
  return joined({bent_leader(dimension->firstLeader(), vertex, Sweep::FromHead),
                 bent_leader(dimension->secondLeader(), vertex, Sweep::ToHead)});
}

Curves ir_diameterdim_to_curves(const iges_entityHandle& entity) {
  const auto dimension = handle_cast<iges_diameterdim_206>(entity);
  if (!dimension) return {};
  return joined({ir_leader_to_curves(dimension->firstLeader()), ir_leader_to_curves(dimension->secondLeader()),
                 note_strokes(*dimension)});
}

Curves ir_generallabel_to_curves(const iges_entityHandle& entity) {
  const auto label = handle_cast<iges_generallabel_210>(entity);
  if (!label) return {};
  return joined({all_leaders(*label), note_strokes(*label)});
}

Curves ir_lineardim_to_curves(const iges_entityHandle& entity) {
  const auto dimension = handle_cast<iges_lineardim_216>(entity);
  if (!dimension) return {};
  return joined({witness_lines(dimension->firstWitness()), witness_lines(dimension->secondWitness()),
                 ir_leader_to_curves(dimension->firstLeader()), ir_leader_to_curves(dimension->secondLeader()),
                 note_strokes(*dimension)});
}

Curves ir_oordinatedim_to_curves(const iges_entityHandle& entity) {
  const auto dimension = handle_cast<iges_oordinatedim_218>(entity);
  if (!dimension) return {};
  const iges_entityHandle either = dimension->getLeaderOrWitness();
  // The same entity is tried both ways. A leader is not copious data and copious data is no
  // leader, so at most one of the first two lists has curves.
  return joined({ir_leader_to_curves(either), witness_lines(either), note_strokes(*dimension)});
}

Curves ir_pointdim_to_curves(const iges_entityHandle& entity) {
  const auto dimension = handle_cast<iges_pointdim_220>(entity);
  if (!dimension) return {};
  // The curve belongs to the dimension and is passed on unchanged, between the strokes of the
  // leader and those of the note.
  return joined({ir_leader_to_curves(dimension->getLeader()), itself(dimension->getCurve()), note_strokes(*dimension)});
}

Curves ir_radiusdim_to_curves(const iges_entityHandle& entity) {
  const auto dimension = handle_cast<iges_radiusdim_222>(entity);
  if (!dimension) return {};
  // Only the first leader is drawn.
  return joined({ir_leader_to_curves(dimension->getFirstLeader()), note_strokes(*dimension)});
}

Curves ir_generalsymbol_to_curves(const iges_entityHandle& entity) {
  const auto symbol = handle_cast<iges_generalsymbol_228>(entity);
  if (!symbol) return {};
  Curves geometry;
  // The symbol's own geometry is passed on as it is, ahead of the note and the leaders.
  for (int i = 0; i < symbol->geomCount(); ++i) geometry.add(symbol->getGeometry(i));
  return joined({geometry, note_strokes(*symbol), all_leaders(*symbol)});
}
