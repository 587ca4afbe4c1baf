/*
 * Drives the repair of a solid: run mends the loops, then turns the faces of each shell to agree,
 * and the second stage starts only if the first succeeded. The outermost all_or_nothing owns the
 * journal and lends it to the workers through journal_; steps nested in it share that journal, so
 * a late failure undoes the earlier stage too. The rest measures runs, junctions and edge senses
 * for the repair.
 */
#include <cstdlib>
#include <vector>

#include "core/diagnostics.h"
#include "korm/base/errors.h"
#include "topology/bodies/solid_body.h"
#include "topology/coedge_tag.h"
#include "topology/face_tag.h"
#include "topology/lump_tag.h"
#include "topology/repair/order_rules.h"
#include "topology/repair/repair.h"
#include "topology/repair/repair_journal.h"
#include "topology/repair/shell_orientation.h"
#include "topology/shell_tag.h"

namespace {

constexpr double sphere_slack = 2 * Gk_Def::FuzzPos;

// Runs one stage; a repair error is logged and answers false.
template <class Stage>
bool guarded(Stage&& stage) {
  try {
    // Exceptions of other types pass through, to be undone and rethrown by all_or_nothing.
    return stage();
  } catch (const Gk_Exception& error) {
    kriges::log_line("Error during coedge repair : ", error.what());
    return false;
  }
}

}  // namespace

const KORMPoint3D& kriges::repair_point_of(const IGES_VertexTag* vertex) {
  if (!vertex || !vertex->point()) Gk_ErrMgr::raise("Malformed_Data");
  return *vertex->point();
}

Gk_Ellipsoid3Def iges_repair_make_sphere(const KORMPoint3D& centre, double radius) {
  return {centre, {radius, 0, 0}, {0, radius, 0}, {0, 0, radius}};
}

bool iges_repair_spheres_overlap(const Gk_Ellipsoid3Def& first, const Gk_Ellipsoid3Def& second) {
  // Two free ends, each with a radius of sphere_slack, overlap when less than 2 + 2 + 1 = 5
  // FuzzPos apart.
  const double reach = first.equator().majorRadius() + second.equator().majorRadius() + Gk_Def::FuzzPos;
  return first.center().DistanceTo(second.center()) < reach;
}

double iges_repair_vertex_distance(const IGES_VertexTagHandle& first, const IGES_VertexTagHandle& second) {
  return kriges::repair_point_of(first).DistanceTo(kriges::repair_point_of(second));
}

bool kriges::same_sense_of(int forward, int backward) {
  // Counts 2 and 0 give true, 1 and 1 or 2 and 1 give false, and 3 and 1 raise, since an edge of
  // more than two coedges may be out of balance by one at most.
  const int imbalance = std::abs(forward - backward);
  if (forward + backward > 2 && imbalance > 1) Gk_ErrMgr::raise("Unsupported_Operation");
  return imbalance > 1;
}

bool iges_repair_edge_has_same_sense(const IGES_EdgeTagHandle& edge) {
  int forward = 0, backward = 0;
  for (int i = 0, count = edge->getNumberOfCoedges(); i < count; ++i)
    ++(edge->getCoedgeAt(i)->isForward() ? forward : backward);
  return kriges::same_sense_of(forward, backward);
}

bool IGES_RepairCoalescedUnit::fill(KORMDynamicArray<IGES_CoedgeTagHandle>& remaining) {
  int taken = 0;
  const bool took = take_run(remaining, taken);
  remaining.erase(remaining.begin(), remaining.begin() + taken);
  return took;
}

bool IGES_RepairCoalescedUnit::take_run(const KORMDynamicArray<IGES_CoedgeTagHandle>& coedges, int& next) {
  // With A-B, B-C, D-E and next at 0, an empty unit takes two coedges, runs from A to C and leaves
  // next at 2. An empty unit accepts the first coedge whatever its vertices, so it takes none only
  // when the list is used up.
  const int first = next;
  for (; next < coedges.count(); ++next) {
    const IGES_CoedgeTagHandle& coedge = coedges[next];
    if (!coedges_.empty() && coedge->startVertex() != end_) break;
    if (coedges_.empty()) start_ = coedge->startVertex();
    end_ = coedge->endVertex();
    coedges_.add(coedge);
  }
  return next > first;
}

void IGES_RepairCoalesceJunction::getVertices(IGES_VertexTagHandle& first, IGES_VertexTagHandle& second) const {
  first = previous_ ? previous_->endVertex() : IGES_VertexTagHandle();
  second = next_ ? next_->startVertex() : IGES_VertexTagHandle();
}

Gk_Ellipsoid3Def IGES_RepairCoalesceJunction::toleranceSphere() const {
  IGES_VertexTagHandle first, second;
  getVertices(first, second);
  if (!first && !second) Gk_ErrMgr::raise("Malformed_Data");  // a run that ends at no vertex
  if (!first) return iges_repair_make_sphere(kriges::repair_point_of(second), sphere_slack);
  if (!second) return iges_repair_make_sphere(kriges::repair_point_of(first), sphere_slack);

  const int k = first->getNumberOfEdges(), m = second->getNumberOfEdges();
  if (k == 0 || m == 0) Gk_ErrMgr::raise("Malformed_Data");
  const KORMPoint3D &p = kriges::repair_point_of(first), &q = kriges::repair_point_of(second);
  // Three edges at x = 0 and one at x = 4 put the centre at (0 * 3 + 4 * 1) / 4 = 1; the farther
  // point then sets the radius, 3 plus the slack, so the sphere holds both.
  const KORMPoint3D centre = (p * k + q * m) / (k + m);
  return iges_repair_make_sphere(centre, std::max(centre.DistanceTo(p), centre.DistanceTo(q)) + sphere_slack);
}

template <class Step>
bool IGES_RepairCoedge::all_or_nothing(Step&& step) {
  if (journal_) return step();
  kriges::RepairJournal journal;
  journal_ = &journal;
  bool done = false;
  try {
    done = step();
  } catch (...) {
    // Cleared before leaving, because the journal is local: a pointer left behind would dangle and
    // make the next step believe it was nested.
    journal_ = nullptr;
    journal.undo();
    throw;
  }
  journal_ = nullptr;
  if (!done) journal.undo();
  return done;
}

// A loop that fails keeps what its repair changed before the error, and the loops after it are still repaired, so
// that each error is reported; the journal undoes it all in the end.
bool IGES_RepairCoedge::coalesce_loops() {
  bool repaired = true;
  for (const IGES_FaceTagHandle& face : body_->getFaces())
    for (const IGES_LoopTagHandle& loop : face->getLoops())
      repaired &= guarded([&] {
        // Built inside the guard, so a repair error while cutting the loop into runs is also
        // logged.
        IGES_RepairCoalesceLoop context(loop, journal_);
        return context.isClosed() || context.repair();
      });
  return repaired;
}

bool IGES_RepairCoedge::repairSolidLoops() {
  return all_or_nothing([&] { return coalesce_loops(); });
}

bool IGES_RepairCoedge::repairSolidCoedgesGuarded() {
  return all_or_nothing([&] { return guarded([&] { return repairSolidCoedges(*body_); }); });
}

bool IGES_RepairCoedge::run() {
  return all_or_nothing([&] { return repairSolidLoops() && repairSolidCoedgesGuarded(); });
}

namespace {

template <class Visit>
void for_each_shell(const Iges_SolidBody& body, Visit&& visit) {
  for (int lump = 0; lump < body.getNumberOfLumps(); ++lump)
    for (const IGES_ShellTagHandle& shell : body.getLumpAt(lump)->shells()) visit(*shell);
}

}  // namespace

KORMDynamicArray<KORMDynamicArray<IGES_FaceTagHandle>> IGES_RepairCoedge::collectShellFaceSets(
    const Iges_SolidBody& body) {
  KORMDynamicArray<KORMDynamicArray<IGES_FaceTagHandle>> sets;
  for_each_shell(body, [&](const IGES_ShellTag& shell) { sets.add(shell.getFaces()); });
  return sets;
}

// The shells' own lists, not copies: a copy would write to every face for its count of handles, and again to let go.
// A shell that fails leaves those before it turned, and the journal turns them back. Nothing can fail after the last
// shell, so what it turns over needs no keeping.
bool IGES_RepairCoedge::repairSolidCoedges(Iges_SolidBody& body) {
  std::vector<const IGES_ShellTag*> shells;
  for_each_shell(body, [&](const IGES_ShellTag& shell) { shells.push_back(&shell); });
  return all_or_nothing([&] {
    // With no shells the body never runs, so back() is not asked of an empty list. A step added
    // after this loop that could fail would need the last shell kept as well.
    for (const IGES_ShellTag* shell : shells)
      kriges::RepairShell(shell->faces(), shell == shells.back() ? nullptr : journal_).orient();
    return true;
  });
}

// The answer is dropped: a repair error shows only in the log.
void Iges_SolidBody::refineTopology() { IGES_RepairCoedge(this).run(); }
