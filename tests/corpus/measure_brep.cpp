// Reads a file as a host does and measures, through the exporters' queries alone, how well its B-rep holds together.
// Prints one JSON object; distances are in millimetres.
//
//   measure_brep FILE

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "korm/base/hash_map.h"
#include "korm/exchange/assembly.h"
#include "korm/exchange/converter.h"
#include "korm/exchange/reading.h"
#include "korm/geometry/base_surface.h"
#include "korm/geometry/curves.h"
#include "korm/kernel/brep_walk.h"
#include "plugin/entry_points.h"

namespace {

using Id = KORMIdentifier;

// Sample i lies at i / 8 of the domain, so both ends and the middle are included.
constexpr int samples_per_curve = 9;

// The largest of a kind of distance, and the face where it was met, counted from 1 over the whole walk.
struct Largest {
  double value = 0;
  int face = 0;
};

struct Figures {
  int faces = 0;
  int coedges = 0;
  // Counted per coedge, so an edge without a curve that two faces share adds 2.
  int edges_without_curve = 0;
  int broken_links = 0;    // an item is missing, or does not lead back to where it was reached from
  int unpaired_edges = 0;  // in a solid: not used exactly once in each direction
  Largest gap;             // between model-space curves that follow each other, and from their ends to their vertices
  Largest off_surface;     // from a model-space curve to its face's surface
  Largest disagreement;    // from a parameter-space curve on the surface to its edge, or to the next coedge
};

// Gives null when the object found is of another type, so callers can test for missing and
// unexpected geometry at once. The pointer is borrowed.
template <class Geometry>
const Geometry* geometry_of(const Id& item) {
  return dynamic_cast<const Geometry*>(KORMPersistent::Find(item.GetNativeObject()));
}

// A coedge's geometry, running with the coedge over its domain.
struct Piece {
  // The curve is a copy made for this coedge, already turned to run its way; pcurve and surface
  // only point to geometry owned elsewhere. A piece of a wire edge has neither of those two.
  KORMCurve3DHandle curve;
  const KORMBaseCurve2D* pcurve = nullptr;
  const Gk_BaseSurface3* surface = nullptr;
  Gk_Domain domain;

  KORMPoint3D on_surface(double t) const { return surface->eval(pcurve->eval(t)); }
  // The model-space curve takes precedence. Without it, pcurve and surface must both be set.
  KORMPoint3D at(double t) const { return curve ? curve->eval(t) : on_surface(t); }

  // To the stretch of the curve over the domain, for which the nearest point of the whole curve may not count.
  double distance_to(const KORMPoint3D& point) const {
    // Needs a curve. The parameter found may lie outside the domain, as the whole curve is
    // searched.
    double t = curve->invert(point);
    // Moves the parameter into the period that begins at the domain's low end. On a circle with
    // range 0 to 360 and domain 350 to 370, a point at 5 becomes 365 and lies inside; unshifted,
    // it would be clamped to 350.
    if (const Gk_Domain range = curve->principalRange(); range.isPeriodic())
      t = Gk_Domain(Gk_Domain::Periodic, domain.low(), domain.low() + range.length()).principalParam(t);
    // Clamping picks an end by parameter, which need not be the nearer one in space, so both ends
    // are measured as well.
    return std::min({point.DistanceTo(at(std::clamp(t, domain.low(), domain.high()))),
                     point.DistanceTo(at(domain.low())), point.DistanceTo(at(domain.high()))});
  }
};

// Walks the bodies of one exporter from shells down to coedges and adds what it finds to figures
// that the caller owns. Several surveyors can share the same figures, so counts and face numbers
// run on from one part to the next.
class Surveyor {
 public:
  Surveyor(KORMBRepExporter& brep, Figures& figures) : brep_(brep), walk_(brep), figures_(figures) {}

  void survey() {
    int bodies = 0;
    brep_.GetNumberOfBodies(bodies);
    for (int i = 0; i < bodies; ++i) {
      Id body;
      brep_.GetBody(i, body);
      // The walk through a body stays between PreprocessBody and PostprocessBody. A failure here
      // is counted, but the body is still walked.
      require(brep_.PreprocessBody(body).IsSuccess());
      for (const Id& lump : walk_.lumps(body))
        for (const Id& volume : walk_.volumes(lump))
          for (const Id& shell : walk_.shells(volume)) survey_shell(shell, /*is_closed=*/true);
      // Sheets may have free borders, so their coedges aren't checked for partners.
      for (const Id& shell : walk_.sheets(body)) survey_shell(shell, /*is_closed=*/false);
      for (const Id& wire : walk_.wires(body))
        for (const Id& edge : walk_.edges(wire)) survey_wire_edge(edge);
      brep_.PostprocessBody(body);
    }
  }

 private:
  // Adds one broken link when the condition fails and hands the condition back, so that a caller
  // can also use it as a guard.
  bool require(bool condition) {
    figures_.broken_links += !condition;
    return condition;
  }

  void note(Largest& largest, const double distance) {
    // The running face count serves as the face number, so a distance must be noted while its face
    // is being surveyed. An equal distance keeps the face that was met first.
    if (!(distance <= largest.value)) largest = {distance, figures_.faces};
  }

  void survey_shell(const Id& shell, bool is_closed) {
    for (const Id& face : walk_.faces(shell)) {
      // Counted before any check, so that a face with broken links keeps its number and later
      // faces don't shift.
      ++figures_.faces;
      const auto* surface = geometry_of<Gk_BaseSurface3>(walk_.surface(face));
      if (!require(surface && walk_.loops(face).count() > 0)) continue;
      for (const Id& loop : walk_.loops(face)) {
        require(walk_.ask(&KORMBRepExporter::GetFaceFromLoop, loop, Id()) == face);
        survey_loop(loop, *surface, is_closed);
      }
    }
  }

  void survey_loop(const Id& loop, const Gk_BaseSurface3& surface, bool is_closed) {
    std::vector<Piece> pieces;
    for (const Id& coedge : walk_.coedges(loop)) {
      ++figures_.coedges;
      require(walk_.ask(&KORMBRepExporter::GetLoopFromCoedge, coedge, Id()) == loop);
      if (is_closed) survey_partner(coedge);
      const Piece piece = piece_of(coedge, surface);
      // A coedge with neither curve can't be measured, but it has already been counted and its
      // links checked.
      if (!require(piece.curve || piece.pcurve)) continue;
      survey_vertices(walk_.edge(coedge), walk_.is_coedge_forward(coedge), piece);
      survey_piece(piece);
      pieces.push_back(piece);
    }

    // A loop without a measurable piece counts as broken; the loop below then doesn't run, so the
    // remainder by zero is never taken.
    require(!pieces.empty());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      // The last piece is followed by the first. A single piece is compared with itself, which
      // tests that a full circle closes.
      const Piece &piece = pieces[i], &next = pieces[(i + 1) % pieces.size()];
      // If either piece lacks a model-space curve, its point comes from the parameter-space curve,
      // so the distance counts as disagreement and not as a gap.
      note(piece.curve && next.curve ? figures_.gap : figures_.disagreement,
           piece.at(piece.domain.high()).DistanceTo(next.at(next.domain.low())));
    }
  }

  // The curve that the exporter describes is the definition under any map: the edge's sense says the rest.
  KORMCurve3DHandle curve_of(const Id& edge, bool along) const {
    const KORMCurve3DHandle curve = definition_of(walk_.curve(edge));
    // Turned only when the edge's sense and the coedge's differ: a reversed edge used by a
    // reversed coedge stays as it is. Turning it in place is harmless to the exporter's curve,
    // because definition_of builds a new one.
    if (curve && walk_.is_edge_forward(edge) != along) curve->negate();
    return curve;
  }

  // Rebuilds the curve from the definition that the exporter passes to the callback. A kind other
  // than spline, ellipse or line leaves the result empty, which callers treat as a missing curve.
  static KORMCurve3DHandle definition_of(const Id& item) {
    struct Visitor final : KORMCurveCallback3D {
      using KORMCurveCallback3D::doCallback;
      void doCallback(const KORMBSCurveDef3D& spline) override { curve = make_handle<KORMBSCurve3D>(spline); }
      void doCallback(const KORMEllipseDef3D& ellipse) override { curve = make_handle<KORMEllipse3D>(ellipse); }
      void doCallback(const KORMLineDef3D& line) override { curve = make_handle<KORMLine3D>(line); }
      KORMBaseCurve3DHandle curve;
    } visitor;
    if (const auto* curve = geometry_of<KORMBaseCurve3D>(item)) curve->traverse(&visitor);
    return visitor.curve ? KORMCurve3D::Create(visitor.curve) : KORMCurve3DHandle();
  }

  Piece piece_of(const Id& coedge, const Gk_BaseSurface3& surface) const {
    return {curve_of(walk_.edge(coedge), walk_.is_coedge_forward(coedge)),
            geometry_of<KORMBaseCurve2D>(walk_.pcurve(coedge)), &surface, walk_.coedge_domain(coedge)};
  }

  void survey_wire_edge(const Id& edge) {
    // There is no coedge here, so the curve is taken along the edge and the domain is the edge's
    // own. Without a surface to fall back on, the curve is required before its ends are evaluated.
    const Piece piece{.curve = curve_of(edge, true), .domain = walk_.edge_domain(edge)};
    if (require(piece.curve.IsValid())) survey_vertices(edge, true, piece);
  }

  void survey_vertices(const Id& edge, bool forward, const Piece& piece) {
    const KORMPoint3D* start = walk_.point(walk_.start_vertex(edge));
    const KORMPoint3D* end = walk_.point(walk_.end_vertex(edge));
    if (!require(start && end)) return;
    // The piece runs with the coedge, so for a reversed coedge the edge's end vertex belongs to
    // the low end of the domain.
    if (!forward) std::swap(start, end);
    note(figures_.gap, start->DistanceTo(piece.at(piece.domain.low())));
    note(figures_.gap, end->DistanceTo(piece.at(piece.domain.high())));
  }

  void survey_piece(const Piece& piece) {
    figures_.edges_without_curve += !piece.curve;
    // Without a model-space curve no samples are taken, as there is nothing to compare with the
    // surface or the pcurve.
    for (int i = 0; piece.curve && i < samples_per_curve; ++i) {
      const double t = piece.domain.at(i / (samples_per_curve - 1.0));
      const KORMPoint3D point = piece.curve->eval(t);
      note(figures_.off_surface, point.DistanceTo(piece.surface->snapToPoint(point)));
      // Measured to the nearest point of the edge's stretch and not to the point at the same
      // parameter, so two curves that trace the same path at different speeds still agree.
      if (piece.pcurve) note(figures_.disagreement, piece.distance_to(piece.on_surface(t)));
    }

    // The two curves of an open edge must also run the same way.
    const double low = piece.domain.low(), high = piece.domain.high();
    // Nearest distances can't reveal a reversed pcurve: on a straight edge of length 10 they would
    // all be 0, while comparing the ends at equal parameters gives 10. A closed edge is left out
    // because its ends coincide.
    if (piece.curve && piece.pcurve && !piece.at(low).IsWithinTolerance(piece.at(high), Gk_Def::FuzzSnap))
      for (const double t : {low, high}) note(figures_.disagreement, piece.at(t).DistanceTo(piece.on_surface(t)));
  }

  void survey_partner(const Id& coedge) {
    const Id edge = walk_.edge(coedge), partner = walk_.partner(coedge);
    // A coedge passes if its edge has exactly two coedges, its partner leads back to it, both name
    // the same edge and they run in opposite directions. The check runs per coedge, so two that
    // run the same way add 2.
    figures_.unpaired_edges +=
        !(walk_.ask(&KORMBRepExporter::GetNumberOfCoedgesFromEdge, edge, 0) == 2 && walk_.partner(partner) == coedge &&
          walk_.edge(partner) == edge && walk_.is_coedge_forward(partner) != walk_.is_coedge_forward(coedge));
  }

  KORMBRepExporter& brep_;
  korm::BRepWalk walk_;
  Figures& figures_;
};

// Each part once, where it is defined.
class PartSurveyor {
 public:
  PartSurveyor(KORMAssemblyExporter& assembly, Figures& figures) : assembly_(assembly), figures_(figures) {
    // Parts are opened through this factory, so the format has to be registered before the first
    // part is visited.
    factory_.RegisterFormat("IGES", KORMIgesCreateReaderDocument, KORMIgesCreateWriterDocument);
  }

  void survey() {
    int roots = 0;
    assembly_.GetRootComponentCount(roots);
    for (int i = 0; i < roots; ++i)
      if (Id root; assembly_.GetRootComponent(i, root).IsSuccess()) survey_component(root);
  }

 private:
  void survey_component(const Id& component) {
    Id definition;
    bool is_assembly = false;
    assembly_.GetComponentDefinition(component, definition);
    assembly_.IsAssemblyDefinition(definition, is_assembly);
    // The definition is recorded before its components are visited, so a part used in many places
    // is measured once and an assembly that contains itself can't recurse forever.
    if (!surveyed_.add(definition)) return;

    int components = 0;
    if (is_assembly) assembly_.GetComponentCount(definition, components);
    for (int i = 0; i < components; ++i)
      if (Id inner; assembly_.GetComponent(definition, i, inner).IsSuccess()) survey_component(inner);
    if (is_assembly) return;

    KORMConverter context(factory_);
    const auto survey_part = [&](KORMBRepExporter& brep) { Surveyor(brep, figures_).survey(); };
    // A part that can't be visited adds one broken link, and the survey goes on with the next.
    figures_.broken_links += korm::visit_part(assembly_, definition, context, survey_part).IsFailure();
  }

  KORMAssemblyExporter& assembly_;
  Figures& figures_;
  KORMDocumentFactory factory_;
  KORMHashList<Id> surveyed_;
};

void print(const Figures& figures, double millimetres) {
  std::printf(R"({"faces": %d, "coedges": %d, "edges_without_curve": %d, "broken_links": %d, "unpaired_edges": %d)",
              figures.faces, figures.coedges, figures.edges_without_curve, figures.broken_links,
              figures.unpaired_edges);
  for (const auto& [name, largest] : {std::pair("gap", figures.gap), std::pair("off_surface", figures.off_surface),
                                      std::pair("disagreement", figures.disagreement)})
    std::printf(R"(, "%s": %.3g, "%s_face": %d)", name, largest.value * millimetres, name, largest.face);
  std::printf("}\n");
}

// Returns false only if the file can't be read, and then prints nothing. Faults in the B-rep show
// up in the figures, not in the result.
bool measure(const char* path) {
  KORMDocument* created = nullptr;
  KORMIgesCreateReaderDocument(&created);
  const KORMDocumentHandle document = created;
  document->SetFileHandle(make_handle<KORMFile>(KORMFilePath(path)));
  korm::Exporters exporters;
  if (korm::read(*document, exporters).IsFailure()) return false;

  Figures figures;
  // A document may offer loose bodies, an assembly or both; the two surveys add to the same
  // figures.
  if (exporters.brep) Surveyor(*exporters.brep, figures).survey();
  if (exporters.assembly) PartSurveyor(*exporters.assembly, figures).survey();

  KORMUnit unit{};
  Gk_Unit length;
  document->GetUnit(unit);
  GetGkUnitFromKORMUnit(unit, length);
  print(figures, length.length());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: measure_brep FILE\n", stderr);
    return 2;
  }
  KORMIgesLoader();
  // The document and its exporters are local to measure, so their handles are released before the
  // plugin is unloaded.
  const bool measured = measure(argv[1]);
  KORMIgesUnloader();
  return measured ? 0 : 1;
}
