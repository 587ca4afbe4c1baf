/*
 * Walks a body, a face or a lump and collects one line of text for each broken rule. Faces lead to
 * their loops and loops to their coedges; on the way the uses of each edge are recorded, and only
 * at the end is the edge's own ring of coedges compared with them, since a ring can run through
 * several faces. The current place is kept as shared text that starts each fault, so it has to be
 * set before any check that can fail.
 */
#include "tests/support/topology_check.h"

#include <map>
#include <set>
#include <sstream>

#include "topology/bodies/body_tag.h"
#include "topology/coedge_tag.h"
#include "topology/face_tag.h"
#include "topology/lump_tag.h"
#include "topology/shell_tag.h"

namespace kriges::test {
namespace {

// Where an edge's curve is tried against its face's surface, its ends included.
constexpr int samples_per_edge = 5;

const KORMPoint3D* point_of(const IGES_VertexTag* vertex) { return vertex ? vertex->point() : nullptr; }

// The vertices of a coedge, in its own direction.
const IGES_VertexTag* start_of(const IGES_CoedgeTag& coedge) {
  // The edge must exist: this and `end_of` read it unasked, so `loop` calls them only once both
  // coedges are known to have one. A reversed coedge starts at its edge's end vertex.
  return coedge.isForward() ? coedge.edge()->start_vertex() : coedge.edge()->end_vertex();
}
const IGES_VertexTag* end_of(const IGES_CoedgeTag& coedge) {
  return coedge.isForward() ? coedge.edge()->end_vertex() : coedge.edge()->start_vertex();
}

class Checker {
 public:
  explicit Checker(const TopologyTolerances& tolerances) : tolerances_(tolerances) {}

  void face(const IGES_FaceTag& face) {
    // A face met twice, say among the body's faces and again among its trim faces, is checked
    // once. Its number is the count of distinct faces so far.
    if (!faces_.insert(&face).second) return;
    where_.str("");
    where_ << "face " << faces_.size();
    const std::string at_face = where_.str();
    int number = 0;
    for (const IGES_LoopTagHandle& loop : face.loops()) {
      where_.str("");
      where_ << at_face << ", loop " << ++number;
      this->loop(*loop, face);
    }
  }

  void lump(const IGES_LumpTag& lump) {
    for (const IGES_ShellTagHandle& shell : lump.getShells())
      for (const IGES_FaceTagHandle& face : shell->faces()) this->face(*face);
  }

  // A wire's edge is used by one coedge of its own, which no loop holds.
  void wire_edge(const IGES_EdgeTag& edge, int number) {
    where_.str("");
    where_ << "wire edge " << number;
    // A wire's edge is not recorded in `uses_`, so `finish` compares nothing for it and its ring
    // is judged here.
    const std::vector<const IGES_CoedgeTag*> ring = ring_of(edge);
    if (ring.size() != 1 || ring.front()->loop()) fault("is used by " + std::to_string(ring.size()) + " coedges");
    ends_meet_curve(edge);
  }

  // Call it last and once: it needs the uses from all faces, and it moves the faults out of the
  // checker.
  std::vector<std::string> finish() {
    for (const auto& [edge, uses] : uses_) {
      where_.str(edge_names_[edge]);
      const std::vector<const IGES_CoedgeTag*> ring = ring_of(*edge);
      if (int(ring.size()) != edge->getNumberOfCoedges())
        fault("has a ring of " + std::to_string(ring.size()) + " but counts " +
              std::to_string(edge->getNumberOfCoedges()));
      if (std::set<const IGES_CoedgeTag*>(ring.begin(), ring.end()) != uses)
        fault("has a ring of " + std::to_string(ring.size()) + " that is not its " + std::to_string(uses.size()) +
              " uses");
    }
    return std::move(faults_);
  }

 private:
  void loop(const IGES_LoopTag& loop, const IGES_FaceTag& face) {
    const auto& coedges = loop.coedges();
    const std::string at_loop = where_.str();
    for (int i = 0; i < coedges.count(); ++i) {
      const IGES_CoedgeTag& coedge = *coedges[i];
      // The last coedge is followed by the first, and a lone coedge by itself: with a count of 1,
      // (0 + 1) % 1 is 0.
      const IGES_CoedgeTag& next = *coedges[(i + 1) % coedges.count()];
      where_.str("");
      where_ << at_loop << ", coedge " << i + 1;
      if (coedge.next() != &next || next.previous() != &coedge) fault("is not followed in the ring as in the list");
      if (coedge.loop() != &loop) fault("belongs to another loop");
      if (!coedge.edge()) {
        // Without a model-space curve, and with no parameter-space curve that gives a curve on the surface, there is
        // nothing to make the edge from: the face reports such a coedge and leaves it out of its edges.
        if (coedge.lies_on_surface()) fault("has no edge");
        continue;
      }
      if (next.edge() && !meet(end_of(coedge), start_of(next))) fault("ends away from where the next one starts");
      use(coedge);
      lies_on(*coedge.edge(), face);
    }
  }

  void use(const IGES_CoedgeTag& coedge) {
    const IGES_EdgeTag* edge = coedge.edge();
    // The ends are tried at the first use only, as they do not depend on the face; `lies_on` runs
    // at each use, because each face brings its own surface.
    if (uses_.count(edge) == 0) {
      edge_names_[edge] = where_.str();
      ends_meet_curve(*edge);
    }
    uses_[edge].insert(&coedge);
  }

  bool meet(const IGES_VertexTag* a, const IGES_VertexTag* b) const {
    // The same vertex meets itself even without a position, and so do two missing ones;
    // `ends_meet_curve` reports those if the edge has a curve.
    if (a == b) return true;
    const KORMPoint3D *p = point_of(a), *q = point_of(b);
    return p && q && p->DistanceTo(*q) <= tolerances_.gap;
  }

  void ends_meet_curve(const IGES_EdgeTag& edge) {
    const IGES_CurveTag* curve = edge.curve();
    if (!curve) return;
    const Gk_Domain domain = edge.getDomain();
    const KORMPoint3D *start = point_of(edge.start_vertex()), *end = point_of(edge.end_vertex());
    if (!start || !end) return fault("has an edge without its vertices");
    if (start->DistanceTo(curve->eval(domain.low())) > tolerances_.gap ||
        end->DistanceTo(curve->eval(domain.high())) > tolerances_.gap)
      fault("has an edge whose vertices are not at the ends of its curve");
  }

  void lies_on(const IGES_EdgeTag& edge, const IGES_FaceTag& face) {
    const IGES_CurveTag* curve = edge.curve();
    const IGES_SurfaceTag* surface = face.surface();
    if (!curve || !surface || !surface->getGkSurface()) return;
    double farthest = 0;
    for (int i = 0; i < samples_per_edge; ++i) {
      // The samples fall at 0, 0.25, 0.5, 0.75 and 1 of the domain. Each is inverted to surface
      // parameters and evaluated again, and the distance between the two points is how far it lies
      // off; just the farthest is reported.
      const KORMPoint3D point = curve->eval(edge.getDomain().at(i / (samples_per_edge - 1.0)));
      farthest = std::max(farthest, point.DistanceTo(surface->eval(surface->invert(point))));
    }
    if (farthest > tolerances_.off_surface) {
      std::ostringstream text;
      text << "runs " << farthest << " off its face's surface";
      fault(text.str());
    }
  }

  // The coedges of an edge's ring, from its first; a ring that runs into itself elsewhere is reported and cut.
  std::vector<const IGES_CoedgeTag*> ring_of(const IGES_EdgeTag& edge) {
    std::vector<const IGES_CoedgeTag*> ring;
    std::set<const IGES_CoedgeTag*> met;
    const IGES_CoedgeTag* first = edge.first_coedge();
    // `ring.empty()` lets the first coedge in, which would otherwise end the walk at once. A null
    // partner ends it too, without a fault. For a, b, c and then b again, the second b is cut and
    // the ring is a, b, c.
    for (const IGES_CoedgeTag* use = first; use && (ring.empty() || use != first); use = use->partner()) {
      if (!met.insert(use).second) {
        fault("has a ring that does not lead back to its first coedge");
        break;
      }
      if (use->edge() != &edge) fault("has a coedge of another edge in its ring");
      ring.push_back(use);
    }
    return ring;
  }

  void fault(const std::string& text) { faults_.push_back(where_.str() + ": " + text); }

  TopologyTolerances tolerances_;
  std::ostringstream where_;
  std::set<const IGES_FaceTag*> faces_;
  // Keyed by address, so the topology must outlive the checker, and the order of the faults from
  // `finish` may vary between runs.
  std::map<const IGES_EdgeTag*, std::set<const IGES_CoedgeTag*>> uses_;
  std::map<const IGES_EdgeTag*, std::string> edge_names_;  // where each was first used
  std::vector<std::string> faults_;
};

}  // namespace

std::vector<std::string> topology_faults(const IGES_BodyTag& body, const TopologyTolerances& tolerances) {
  Checker checker(tolerances);
  for (const IGES_FaceTagHandle& face : body.getFaces()) checker.face(*face);
  for (const IGES_FaceTagHandle& face : body.getTrimFaces()) checker.face(*face);
  const KORMDynamicArray<IGES_EdgeTagHandle> wire_edges = body.getWireEdges();
  for (int i = 0; i < wire_edges.count(); ++i) checker.wire_edge(*wire_edges[i], i + 1);
  std::vector<std::string> faults = checker.finish();
  for (const IGES_VertexTagHandle& dot : body.getDotVertices())
    if (!dot->point()) faults.push_back("a point without its position");
  return faults;
}

// Only this face's uses are recorded, so an edge whose ring also runs through another face is
// reported as not matching.
std::vector<std::string> topology_faults(const IGES_FaceTag& face, const TopologyTolerances& tolerances) {
  Checker checker(tolerances);
  checker.face(face);
  return checker.finish();
}

std::vector<std::string> topology_faults(const IGES_LumpTag& lump, const TopologyTolerances& tolerances) {
  Checker checker(tolerances);
  checker.lump(lump);
  return checker.finish();
}

}  // namespace kriges::test
