/*
 * Closes a loop whose coedges fall into separate runs. The constructor cuts the loop into runs,
 * and repair grows a chain from the longest one, putting the other runs at its two ends until none
 * is left. A chain is a row of junctions, each holding the use before it and the use after it, so
 * n runs need n + 1 junctions. Once closed into a ring, the chain is turned back into coedges by
 * merging the vertices at each junction and relinking next and previous. Tags go to the journal,
 * when there is one, before they are changed.
 */
#include <algorithm>
#include <optional>

#include "core/diagnostics.h"
#include "korm/base/errors.h"
#include "topology/coedge_tag.h"
#include "topology/loop_tag.h"
#include "topology/repair/repair.h"
#include "topology/repair/repair_journal.h"

namespace {

using Coedges = KORMDynamicArray<IGES_CoedgeTagHandle>;
using Units = KORMDynamicArray<IGES_RepairCoalescedUnitHandle>;

// An open chain has nothing before its first junction and nothing after its last; closeChain fills
// both sides.
bool is_closed(const IGES_RepairChain& chain) {
  return chain.count() > 1 && chain.front()->getPrevious() && chain.back()->getNext();
}

// The junctions that a closed chain visits: its last one repeats its first.
int visited_junctions(const IGES_RepairChain& chain) { return chain.count() - 1; }

template <class Keep>
void link_into_ring(const Coedges& coedges, Keep&& keep) {
  // A pass of its own, because the first link below already changes the last coedge.
  for (IGES_CoedgeTag* coedge : coedges) keep(*coedge);
  // Starting from the last coedge makes the first one follow it; a single coedge is linked to
  // itself. The list must not be empty.
  IGES_CoedgeTag* previous = coedges.back();
  for (IGES_CoedgeTag* coedge : coedges) {
    previous->setNext(coedge);
    coedge->setPrev(previous);
    previous = coedge;
  }
}

// The uses of the chain's coedges in chain order, each run turned round where it is used backwards.
template <class Keep>
void append_use(const IGES_RepairCoalescedUnitRef& use, Coedges& coedges, Keep&& keep) {
  const Coedges& run = use.getUnit()->coedges();
  if (!use.isReversed()) {
    coedges.append(run);
    return;
  }
  // A run a, b, c used backwards goes in as c, b, a, with each coedge itself reversed, so that the
  // ends still meet in sequence.
  for (auto coedge = run.rbegin(); coedge != run.rend(); ++coedge) {
    keep(**coedge);
    (*coedge)->reverse();
    coedges.add(*coedge);
  }
}

}  // namespace

IGES_RepairCoalesceLoop::IGES_RepairCoalesceLoop(IGES_LoopTagHandle loop)
    : IGES_RepairCoalesceLoop(std::move(loop), nullptr) {}

IGES_RepairCoalesceLoop::IGES_RepairCoalesceLoop(IGES_LoopTagHandle loop, kriges::RepairJournal* journal)
    : loop_(std::move(loop)), journal_(journal) {
  // For an empty, invalid or degenerate loop no runs are built and units_ stays empty.
  if (loop_ && loop_->isValidLoop() && !loop_->isDegenerate()) buildUnits(loop_);
}

template <class Tag>
void IGES_RepairCoalesceLoop::keep(Tag& tag) const {
  if (journal_) journal_->keep(tag);
}

bool IGES_RepairCoalesceLoop::buildUnits(const IGES_LoopTagHandle& loop) {
  const Coedges remaining = loop->getCoedges();
  int next = 0;
  // take_run must move `next` past the coedges it takes, since nothing else here advances it.
  while (next < remaining.count()) {
    const auto unit = make_handle<IGES_RepairCoalescedUnit>();
    unit->take_run(remaining, next);
    // A closed run is only noted by the flag and not stored, which makes refuse_unsupported_runs
    // turn the loop down later.
    if (unit->isClosed())
      has_closed_runs_ = true;
    else
      units_.add(unit);
  }
  return true;
}

// Closed runs never get into units_, so after construction this answers true when no open run was
// found, which includes a loop that was not cut into runs at all.
bool IGES_RepairCoalesceLoop::isClosed() const {
  return std::all_of(units_.begin(), units_.end(), [](const auto& unit) { return unit->isClosed(); });
}

void IGES_RepairCoalesceLoop::refuse_unsupported_runs() const {
  // Chaining the open runs would leave the closed ones out of the loop.
  if (has_closed_runs_) Gk_ErrMgr::raise("Unsupported_Operation");
  // Both ends of each run need a vertex with a point, since the chain is built by measuring
  // distances between them.
  for (const IGES_RepairCoalescedUnitHandle& unit : units_)
    for (const IGES_VertexTagHandle& end : {unit->getStartVertex(), unit->getEndVertex()})
      if (!end || !end->point()) Gk_ErrMgr::raise("Malformed_Data");
}

bool IGES_RepairCoalesceLoop::repair() {
  refuse_unsupported_runs();
  // Worked on as a copy, so that units_ still lists the runs after this one has been emptied.
  Units units = units_;
  const auto seed = std::max_element(units.begin(), units.end(), [](const auto& a, const auto& b) {
    return a->coedges().count() < b->coedges().count();  // the first of the longest
  });
  IGES_RepairChain chain = startChain(*seed);
  // The seed is already in the chain; its iterator must not be used after this.
  units.erase(seed);

  // While the chain is open and runs remain, findNextUnits gives at least one candidate, so each
  // pass shortens the list. A run yields at most one candidate per pass, so none is looked for
  // twice.
  while (!units.empty()) {
    for (const IGES_RepairUnitCandidate& candidate : findNextUnits(chain, units)) {
      insertUnit(chain, candidate);
      units.erase(std::find(units.begin(), units.end(), candidate.use->getUnit()));
    }
  }
  // Only once all runs are placed: a closed chain gets no more candidates and insertUnit refuses
  // it.
  closeChain(chain);
  keep(*loop_);
  loop_->setCoedgeVector(coalesce(chain));
  return true;
}

IGES_RepairChain IGES_RepairCoalesceLoop::startChain(const IGES_RepairCoalescedUnitHandle& seed) const {
  // The seed keeps its own direction, and the other runs are turned to suit it.
  const auto use = make_handle<IGES_RepairCoalescedUnitRef>(seed, false);
  return IGES_RepairChain(
      {make_handle<IGES_RepairCoalesceJunction>(nullptr, use), make_handle<IGES_RepairCoalesceJunction>(use, nullptr)});
}

IGES_VertexTagHandle IGES_RepairCoalesceLoop::chainStartVertex(const IGES_RepairChain& chain) {
  return chain.front()->getNext()->startVertex();
}

IGES_VertexTagHandle IGES_RepairCoalesceLoop::chainEndVertex(const IGES_RepairChain& chain) {
  return chain.back()->getPrevious()->endVertex();
}

void IGES_RepairCoalesceLoop::closeChain(IGES_RepairChain& chain) {
  // With three runs the junctions are 0 to 3, and after this 0 and 3 both stand between the last
  // run and the first. With one run, first and last are the same use.
  const IGES_RepairCoalescedUnitRefHandle first = chain.front()->getNext(), last = chain.back()->getPrevious();
  chain.front()->setPrevious(last);
  chain.back()->setNext(first);
}

// Compares the vertex tags themselves, not their positions: two vertices at the same place do not
// touch. The chain's start is tried first, so a run that touches both ends is taken at the start.
IGES_VertexTagHandle IGES_RepairCoalesceLoop::sharedVertex(const IGES_RepairChain& chain,
                                                           const IGES_RepairCoalescedUnitHandle& unit) const {
  const auto touches = [&](const IGES_VertexTagHandle& vertex) {
    return unit->getStartVertex() == vertex || unit->getEndVertex() == vertex;
  };
  if (IGES_VertexTagHandle start = chainStartVertex(chain); touches(start)) return start;
  if (IGES_VertexTagHandle end = chainEndVertex(chain); touches(end)) return end;
  return {};
}

void IGES_RepairCoalesceLoop::nearestVertices(const IGES_RepairChain& chain, const IGES_RepairCoalescedUnitHandle& unit,
                                              IGES_VertexTagHandle& chain_vertex,
                                              IGES_VertexTagHandle& unit_vertex) const {
  // Finds the nearer end of the run for each end of the chain, then keeps the closer of the two
  // pairs. The comparisons are strict, so a tie goes to the run's end and to the chain's end.
  const IGES_VertexTagHandle &u_start = unit->getStartVertex(), &u_end = unit->getEndVertex();
  const auto nearer_end_of_unit = [&](const IGES_VertexTagHandle& to) {
    return iges_repair_vertex_distance(to, u_start) < iges_repair_vertex_distance(to, u_end) ? u_start : u_end;
  };
  const IGES_VertexTagHandle s = chainStartVertex(chain), e = chainEndVertex(chain);
  const IGES_VertexTagHandle a = nearer_end_of_unit(s), b = nearer_end_of_unit(e);
  const bool start_is_nearer = iges_repair_vertex_distance(s, a) < iges_repair_vertex_distance(e, b);
  chain_vertex = start_is_nearer ? s : e;
  unit_vertex = start_is_nearer ? a : b;
}

// Every run that shares a vertex with the chain becomes a candidate; of those across a gap, only
// the nearest at each end does.
KORMDynamicArray<IGES_RepairUnitCandidate> IGES_RepairCoalesceLoop::findNextUnits(const IGES_RepairChain& chain,
                                                                                  const Units& units) {
  KORMDynamicArray<IGES_RepairUnitCandidate> candidates;
  if (is_closed(chain)) return candidates;
  const IGES_VertexTagHandle s = chainStartVertex(chain), e = chainEndVertex(chain);
  std::optional<IGES_RepairUnitCandidate> best_start, best_end;

  for (const IGES_RepairCoalescedUnitHandle& unit : units) {
    if (const IGES_VertexTagHandle touching = sharedVertex(chain, unit)) {
      const bool at_start = touching == s;
      // A run placed at the start must end at s, and one placed at the end must begin at e. If the
      // chain starts at P and the run goes from P to Q, it is used reversed, from Q to P.
      const bool reversed = at_start ? unit->getStartVertex() == s : unit->getEndVertex() == e;
      candidates.add({make_handle<IGES_RepairCoalescedUnitRef>(unit, reversed), at_start});
      continue;
    }
    IGES_VertexTagHandle chain_vertex, unit_vertex;
    nearestVertices(chain, unit, chain_vertex, unit_vertex);
    if (chain_vertex == s) {
      const bool reversed = unit_vertex == unit->getStartVertex();
      // The best use so far meets s with its end vertex, so that is the distance to beat. At equal
      // distance the run found first stays.
      if (!best_start ||
          iges_repair_vertex_distance(s, best_start->use->endVertex()) > iges_repair_vertex_distance(s, unit_vertex))
        best_start = {make_handle<IGES_RepairCoalescedUnitRef>(unit, reversed), true};
    } else {
      const bool reversed = unit_vertex == unit->getEndVertex();
      // Mirrors the case above: a use at the chain's end meets e with its start vertex.
      if (!best_end ||
          iges_repair_vertex_distance(e, best_end->use->startVertex()) > iges_repair_vertex_distance(e, unit_vertex))
        best_end = {make_handle<IGES_RepairCoalescedUnitRef>(unit, reversed), false};
    }
  }
  // Touching runs and gap runs count together: two touching ones and one across a gap make three,
  // which is refused.
  if (best_start) candidates.add(*best_start);
  if (best_end) candidates.add(*best_end);
  // More runs than ends to take them: the runs branch.
  if (candidates.count() > 2) Gk_ErrMgr::raise("Unsupported_Operation");
  return candidates;
}

void IGES_RepairCoalesceLoop::insertUnit(IGES_RepairChain& chain, const IGES_RepairUnitCandidate& candidate) const {
  if (is_closed(chain)) {
    kriges::report_assertion(kriges::Check::repair_chain_closed);
    return;
  }
  // The old end junction gets its open side filled and a new one with an open outer side takes its
  // place. From (none, A), (A, none), adding B at the start gives (none, B), (B, A), (A, none).
  if (candidate.atStart) {
    chain.front()->setPrevious(candidate.use);
    chain.insertAt(0, make_handle<IGES_RepairCoalesceJunction>(nullptr, candidate.use));
  } else {
    chain.back()->setNext(candidate.use);
    chain.add(make_handle<IGES_RepairCoalesceJunction>(candidate.use, nullptr));
  }
}

KORMDynamicArray<IGES_CoedgeTagHandle> IGES_RepairCoalesceLoop::coalesce(const IGES_RepairChain& chain) {
  if (!is_closed(chain)) Gk_ErrMgr::raise("Unsupported_Operation");
  if (is_lone_closed_edge(chain)) return close_lone_edge(chain);
  return close_gaps(chain);
}

// A loop of one coedge whose vertices lie apart, and that no other loop ties down. Its curve must close.
bool IGES_RepairCoalesceLoop::is_lone_closed_edge(const IGES_RepairChain& chain) const {
  // Two junctions mean a single run.
  if (chain.count() != 2) return false;
  const IGES_RepairCoalescedUnitRefHandle use = chain.front()->getNext();
  if (use->getUnit()->coedges().count() != 1) return false;
  const IGES_CoedgeTag& coedge = *use->getUnit()->coedges().front();
  const IGES_CurveTag* curve = coedge.edge() ? coedge.edge()->curve() : nullptr;
  if (!curve || !curve->isClosed()) Gk_ErrMgr::raise("Malformed_Data");

  // Ends within twice the position tolerance already meet, so the loop goes through close_gaps
  // instead.
  if (kriges::repair_point_of(use->endVertex())
          .IsWithinTolerance(kriges::repair_point_of(use->startVertex()), 2 * Gk_Def::FuzzPos))
    return false;
  const IGES_CoedgeTag* partner = coedge.partner();
  // Free to change when the coedge has no partner, is its own partner, or its partner is alone in
  // its loop.
  return !partner || partner == &coedge || partner->next() == partner;
}

// Relies on is_lone_closed_edge having checked the edge and its curve. Both old vertices give way
// to one new vertex, placed where the curve's domain begins.
KORMDynamicArray<IGES_CoedgeTagHandle> IGES_RepairCoalesceLoop::close_lone_edge(const IGES_RepairChain& chain) {
  const IGES_CoedgeTagHandle coedge = chain.front()->getNext()->getUnit()->coedges().front();
  IGES_EdgeTag& edge = *coedge->edge();
  const KORMPoint3D start = edge.curve()->eval(edge.curve()->getDomain().low());
  const auto vertex = make_handle<IGES_VertexTag>(&edge, start);
  keep(edge);
  // The old vertices must let go of the edge while it still names them, before the new vertex
  // replaces both.
  for (IGES_VertexTag* end : {edge.start_vertex(), edge.end_vertex()})
    if (end) {
      keep(*end);
      end->removeEdge(&edge);
    }
  edge.setStartVertex(vertex);
  edge.setEndVertex(vertex);
  return Coedges({coedge});
}

KORMDynamicArray<IGES_CoedgeTagHandle> IGES_RepairCoalesceLoop::close_gaps(const IGES_RepairChain& chain) {
  // The repeated last junction is left out; it lies between the same two runs as the first and
  // would be compared with it.
  const int junctions = visited_junctions(chain);
  std::vector<Gk_Ellipsoid3Def> spheres;
  spheres.reserve(junctions);
  for (int j = 0; j < junctions; ++j) spheres.push_back(chain[j]->toleranceSphere());
  // All pairs are checked before the first merge, so a refusal here comes before any vertex has
  // moved. Four junctions give six pairs.
  for (int i = 0; i < junctions; ++i)
    for (int j = i + 1; j < junctions; ++j)
      if (iges_repair_spheres_overlap(spheres[i], spheres[j])) Gk_ErrMgr::raise("Unsupported_Operation");

  const auto keep_coedge = [&](IGES_CoedgeTag& coedge) { keep(coedge); };
  Coedges coedges;
  for (int j = 0; j < junctions; ++j) {
    IGES_VertexTagHandle first, second;
    // When both sides already share one vertex there is nothing to merge.
    chain[j]->getVertices(first, second);
    // The merges before this one may have moved a vertex of it.
    if (first != second) mergeVertices(first, second, chain[j]->toleranceSphere());
    // Junction j brings in the run after it, so going over all but the repeated junction takes
    // each run once.
    append_use(*chain[j]->getNext(), coedges, keep_coedge);
  }
  link_into_ring(coedges, keep_coedge);
  return coedges;
}

void IGES_RepairCoalesceLoop::mergeVertices(const IGES_VertexTagHandle& first, const IGES_VertexTagHandle& second,
                                            const Gk_Ellipsoid3Def& sphere) {
  // The vertex with more edges survives, so fewer edges have to be moved over; at equal counts it
  // is the first.
  const bool second_survives = second->getNumberOfEdges() > first->getNumberOfEdges();
  const IGES_VertexTagHandle& survivor = second_survives ? second : first;
  const IGES_VertexTagHandle& merged = second_survives ? first : second;
  keep(*survivor);
  keep(*merged);
  // The survivor moves to the centre of the junction's sphere instead of staying at either old
  // position.
  survivor->setPoint(sphere.center());

  for (const IGES_EdgeTagHandle& edge : merged->getIncidentEdges()) {
    // An edge closed at the merged vertex both starts and ends there, so both ends are replaced.
    // An edge listed by the vertex but using it at neither end is an error.
    const bool starts = edge->start_vertex() == merged.get(), ends = edge->end_vertex() == merged.get();
    if (!starts && !ends) Gk_ErrMgr::raise("Unknown_Error");
    keep(*edge);
    if (starts) edge->setStartVertex(survivor);
    if (ends) edge->setEndVertex(survivor);
    // The vertices' edge lists are changed along with the edge's ends, so that both directions
    // keep agreeing.
    merged->removeEdge(edge);
    survivor->setEdge(edge);
  }
}
