/*
 * Counts what an exporter holds by walking each body from the top down and asking for its geometry
 * on the way. One walker serves all the bodies and adds up its census across them, while its set
 * of seen edges lasts for one body. Each body is preprocessed, walked if that succeeded, and
 * postprocessed either way.
 */
#include "host/census.h"

#include <algorithm>
#include <limits>

#include "korm/base/errors.h"
#include "korm/base/hash_map.h"
#include "korm/exchange/events.h"
#include "korm/kernel/brep_walk.h"

namespace host {
namespace {

using Id = KORMIdentifier;

class BodyWalker {
 public:
  explicit BodyWalker(KORMBRepExporter& brep) : brep_(brep), walk_(brep) {}

  void walk_body(const Id& body) {
    if (brep_.PreprocessBody(body).IsSuccess()) {
      ++census.bodies;
      for (const Id& lump : walk_.lumps(body)) walk_lump(lump);
      for (const Id& sheet : walk_.sheets(body)) walk_shell(sheet);
      for (const Id& wire : walk_.wires(body)) walk_wire(wire);
      for (const Id& acorn : walk_.acorns(body)) walk_acorn(acorn);
    } else {
      ++census.lost;
    }
    // Edges are told apart by the addresses of their native objects, so the set is emptied before
    // the body is given up.
    seen_edges_.clear();
    brep_.PostprocessBody(body);
  }

  Census census;

 private:
  void walk_lump(const Id& lump) {
    for (const Id& solid : walk_.volumes(lump)) {
      ++census.solids;
      for (const Id& shell : walk_.shells(solid)) walk_shell(shell);
    }
  }

  void walk_shell(const Id& shell) {
    for (const Id& face : walk_.faces(shell)) {
      // Picks the counter to raise. The loops of a face without a surface are walked all the same.
      ++(walk_.surface(face).IsValid() ? census.faces : census.lost);
      for (const Id& loop : walk_.loops(face))
        for (const Id& coedge : walk_.coedges(loop)) walk_coedge(coedge);
    }
  }

  void walk_coedge(const Id& coedge) {
    walk_.pcurve(coedge);
    const Id edge = walk_.edge(coedge);
    // An edge that two faces share is reached by two coedges, and the second stops here: a box has
    // 24 coedges but counts 12 edges.
    if (!edge.IsValid() || !seen_edges_.add(edge.GetNativeObject())) return;
    ++census.edges;
    walk_edge(edge);
  }

  void walk_wire(const Id& wire) {
    for (const Id& edge : walk_.edges(wire)) {
      ++census.wire_edges;
      walk_edge(edge);
    }
  }

  // Asking for geometry is what makes the plug-in build it.
  void walk_edge(const Id& edge) {
    walk_.curve(edge);
    walk_.point(walk_.start_vertex(edge));
    walk_.point(walk_.end_vertex(edge));
  }

  void walk_acorn(const Id& acorn) {
    // The comparison adds 1 for a vertex with a point and 0 for one without.
    for (const Id& vertex : walk_.vertices(acorn)) census.points += walk_.point(vertex) != nullptr;
  }

  KORMBRepExporter& brep_;
  korm::BRepWalk walk_;
  KORMHashList<const void*> seen_edges_;
};

}  // namespace

Census& Census::operator+=(const Census& other) {
  // Adds no more than the room that is left: a count 3 below the maximum grows by 3 when 5 is
  // added. A new field of Census must be listed here to be summed.
  for (const auto count : {&Census::bodies, &Census::solids, &Census::faces, &Census::edges, &Census::wire_edges,
                           &Census::points, &Census::instances, &Census::lost})
    this->*count += std::min(other.*count, std::numeric_limits<std::uint64_t>::max() - this->*count);
  return *this;
}

Census take_census(KORMBRepExporter& brep) {
  BodyWalker walker(brep);
  int bodies = 0;
  brep.GetNumberOfBodies(bodies);
  for (int i = 0; i < bodies; ++i) {
    if (Id body; brep.GetBody(i, body).IsSuccess()) walker.walk_body(body);
    KORMStartTranslateEntityEvent::Fire("Body", "BRep", i + 1);
    KORMCallbackShared::IsAborted();
  }
  return walker.census;
}

}  // namespace host
