/*
 * Turns a swept or ruled surface over composite curves into separate framework surfaces, working
 * from member curves down to tags. For ruled surfaces each rail first becomes a list of splines,
 * the second turned round where the direction asks for it, and the lists are paired by position; a
 * rail that is a point or runs out early supplies an apex for the members left over. Pieces are
 * moved by the entity's matrix just before add_piece wraps them. A piece that comes out undefined
 * is left out quietly, so an answer of true does not promise that tags were added.
 */
#include "geometry/surface_splitters.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "entities/surfaces/iges_ruledsurf_118.h"
#include "entities/surfaces/iges_tabcyl_122.h"
#include "entities/values/iges_point_116.h"
#include "geometry/curve_tag.h"
#include "geometry/splines.h"
#include "geometry/sweeps.h"
#include "geometry/transforms.h"

using kriges::collapsed_rail, kriges::placed;

namespace {

using Tags = IGES_SurfaceTagUtil::Tags;
using Curves = KORMDynamicArray<iges_curveHandle>;
using Rail = std::vector<KORMBSpline3D>;

bool is_of_type(const iges_entityHandle& entity, int type) { return entity && entity->entity_id() == type; }

bool is_composite(const iges_entityHandle& entity) { return is_of_type(entity, kriges::entity_type::composite_curve); }

bool is_point(const iges_entityHandle& entity) { return is_of_type(entity, kriges::entity_type::point); }

// A single curve comes back as a list of one, so a rail that is not composite can still be paired.
// Anything that is not a curve gives an empty list.
Curves members_of(const iges_entityHandle& curve) {
  Curves members;
  IGES_SurfaceTag::collectMemberCurves(handle_cast<iges_curve>(curve), members);
  return members;
}

bool second_runs_backwards(const iges_ruledsurf_118& ruled) {
  return kriges::second_rail_runs_backwards(ruled.get_direction());
}

// A member without geometry keeps its place, so that the others still meet their partners.
Rail getMemberBSplines(const Curves& members, bool reverse) {
  Rail rail;
  rail.reserve(members.size());
  for (const iges_curveHandle& member : members) {
    rail.push_back(IGES_CurveTag::spline_of(member));
    // Reversing a rail takes two steps: each spline is turned round here, and the order of the
    // members below. A, B, C become C, B, A, each running from its old end to its old start, so
    // neighbours still meet.
    if (reverse) rail.back().reverse();
  }
  if (reverse) std::reverse(rail.begin(), rail.end());
  return rail;
}

void add_piece(iges_surfaceHandle whole, Gk_BaseSurface3Handle surface, const Gk_Span& span, Tags& tags) {
  IGES_SurfaceTagHandle tag = make_handle<IGES_SurfaceTag>();
  tag->setigSurface(std::move(whole));
  // The type has to be read before the next line moves the handle away.
  tag->setSrfId(surface->GetGkSurfaceType3());
  tag->setGkSurface(std::move(surface));
  tag->setSpan(span);
  tags.add(std::move(tag));
}

void add_ruled_piece(const iges_ruledsurf_118Handle& ruled, const KORMBSpline3D& first, const KORMBSpline3D& second,
                     Tags& tags) {
  KORMBSplineNetDef3D net = placed(IGES_SurfaceTag::makeRuledNetFromBSplines(first, second), *ruled);
  if (!net.isDefined()) return;
  // Taken now, because the net is moved into the surface below.
  const Gk_Span span = net.span();
  add_piece(ruled, make_handle<Gk_BSSurface3>(std::move(net)), span, tags);
}

enum class ApexSide { first, second };

// One triangular piece for each member.
void add_fan(const iges_ruledsurf_118Handle& ruled, std::span<const KORMBSpline3D> members, const KORMPoint3D& apex,
             ApexSide side, Tags& tags) {
  // The apex keeps the place of the rail it stands for, so v runs from the first rail to the
  // second here as it does in the paired pieces.
  for (const KORMBSpline3D& member : members) {
    if (side == ApexSide::first)
      add_ruled_piece(ruled, collapsed_rail(member, apex), member, tags);
    else
      add_ruled_piece(ruled, member, collapsed_rail(member, apex), tags);
  }
}

std::optional<KORMPoint3D> end_of(const Rail& rail) {
  // The search runs from the back because a member without geometry stays in the rail as an
  // undefined spline. For A, B and an empty C the answer is the last control point of B.
  const auto last = std::find_if(rail.rbegin(), rail.rend(), [](const auto& member) { return member.isDefined(); });
  if (last == rail.rend()) return std::nullopt;
  return last->controlPoints().back().GetCoords();
}

}  // namespace

// NOLINTNEXTLINE(performance-unnecessary-value-param): hosts pass the handle by value
bool IGES_SurfaceTagUtil::splitSweepsWithCompstCurves(iges_entityHandle entity, Tags& tags) {
  const auto swept = handle_cast<iges_tabcyl_122>(entity);
  if (!swept) return true;
  if (!is_composite(swept->get_directrix())) return false;

  std::optional<KORMPoint3D> sweep;  // From the start of the first member.
  for (const iges_curveHandle& member : members_of(swept->get_directrix())) {
    const IGES_CurveTag directrix(member);
    if (!directrix.isCrvValid()) continue;
    // The vector is measured once, at the first valid member, and serves the others too. With
    // members that start at (0, 0, 0) and (5, 0, 0) and an end point of (0, 0, 2), both are swept
    // by (0, 0, 2); measuring afresh would sweep the second by (-5, 0, 2).
    if (!sweep) sweep = kriges::coordinates(swept->get_term_Pt()) - directrix.start_point();
    // The negated comparison also stops on a length that is not a number. The vector is shared, so
    // no later member could do better.
    if (!(sweep->Length() > Gk_Def::FuzzReal)) break;
    Gk_SweptSurface3Def piece = placed(Gk_SweptSurface3Def(kriges::profile_of(directrix), sweep->Normalized()), *swept);
    if (!piece.isDefined()) continue;
    add_piece(swept, make_handle<Gk_SweptSurface3>(std::move(piece)),
              {directrix.getDomain(), Gk_Domain(0, sweep->Length())}, tags);
  }
  return true;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): hosts pass the handle by value
bool IGES_SurfaceTagUtil::splitRuledWithCompstCurves(iges_entityHandle entity, Tags& tags) {
  const auto ruled = handle_cast<iges_ruledsurf_118>(entity);
  if (!ruled) return true;
  const iges_entityHandle first_entity = ruled->get_first_entity(), second_entity = ruled->get_second_entity();
  if (!is_composite(first_entity) && !is_composite(second_entity)) return false;
  // A point has no members to pair, so this case must leave before the rails are collected.
  if (is_point(first_entity) || is_point(second_entity)) return splitRuledWithCompstCurvesAndPoint(entity, tags);

  const Rail first = getMemberBSplines(members_of(first_entity), /*reverse=*/false);
  const Rail second = getMemberBSplines(members_of(second_entity), second_runs_backwards(*ruled));
  const std::size_t pairs = std::min(first.size(), second.size());
  if (pairs == 0) return false;
  for (std::size_t i = 0; i < pairs; ++i) add_ruled_piece(ruled, first[i], second[i], tags);

  // With rails of 3 and 5 members, pairs is 3: members 0 to 2 are joined to each other, and
  // members 3 and 4 of the second rail fan out from the end of the first. For rails of equal
  // length the remainder is empty and there is no fan.
  const bool first_is_shorter = first.size() == pairs;
  if (const std::optional<KORMPoint3D> apex = end_of(first_is_shorter ? first : second))
    add_fan(ruled, std::span(first_is_shorter ? second : first).subspan(pairs), *apex,
            first_is_shorter ? ApexSide::first : ApexSide::second, tags);
  return true;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): hosts pass the handle by value
bool IGES_SurfaceTagUtil::splitRuledWithCompstCurvesAndPoint(iges_entityHandle entity, Tags& tags) {
  const auto ruled = handle_cast<iges_ruledsurf_118>(entity);
  if (!ruled) return true;
  if (const auto apex = handle_cast<iges_point_116>(ruled->get_first_entity())) {
    const Rail rail = getMemberBSplines(members_of(ruled->get_second_entity()), second_runs_backwards(*ruled));
    add_fan(ruled, rail, kriges::position_of(*apex), ApexSide::first, tags);
    return true;
  }
  if (const auto apex = handle_cast<iges_point_116>(ruled->get_second_entity())) {
    // The first rail keeps its own sense whatever the direction flag says; only a second rail is
    // turned round.
    const Rail rail = getMemberBSplines(members_of(ruled->get_first_entity()), /*reverse=*/false);
    add_fan(ruled, rail, kriges::position_of(*apex), ApexSide::second, tags);
    return true;
  }
  return false;
}
