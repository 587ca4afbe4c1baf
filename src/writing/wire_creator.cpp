/*
 * Turns a list of source edges into IGES curves on the body entity. createWires first tries one
 * polyline through all the edges when the settings ask for it; if that gives nothing, add_curves
 * writes a curve for each edge, loose or gathered in a composite. Both ways get their curves from
 * createEdgeCurve, and createWires keeps the two curve counters in iges_options up to date.
 */
#include "writing/wire_creator.h"

#include <vector>

#include "core/diagnostics.h"
#include "core/options.h"
#include "entities/curves/iges_compcur_102.h"
#include "entities/curves/iges_copsdata_106.h"
#include "korm/geometry/curves.h"
#include "korm/kernel/brep_walk.h"
#include "topology/bodies/body_tag.h"

using namespace kriges;

iges_curveHandle KORMIgesWireCreator::createEdgeCurve(const KORMIdentifier& edge) const {
  return source_ ? write_edge_curve(*source_, edge, settings_) : iges_curveHandle();
}

bool KORMIgesWireCreator::allEdgesAreLines(const KORMIdentifiers& edges, int& lines) const {
  lines = 0;
  if (!source_) return false;
  const korm::BRepWalk walk(*source_);
  int curves = 0;
  for (const KORMIdentifier& edge : edges) {
    const KORMCurve3DHandle curve =
        edge.IsValid() ? KORMCurve3D::Get(walk.curve(edge).GetNativeObject()) : KORMCurve3DHandle();
    if (!curve) continue;
    KORMCurveTypeCallback3D kind;
    curve->traverse(&kind);
    ++curves;
    lines += kind.getType() == KORMCurveType::Line;
  }
  return lines == curves;
}

// Empty unless the edges are straight and each starts where the one before ends.
iges_curveHandle KORMIgesWireCreator::polyline_through(const KORMIdentifiers& edges) const {
  int lines = 0;
  // allEdgesAreLines passes over edges without a curve, so its answer alone is not enough. With
  // three edges, two straight and one without a curve, it gives true and lines is 2; 2 != 3 then
  // turns the polyline down.
  if (edges.empty() || !allEdgesAreLines(edges, lines) || lines != edges.count()) return {};
  std::vector<KORMPoint3D> points;
  KORMPoint3D end;
  for (const KORMIdentifier& edge : edges) {
    const iges_curveHandle line = createEdgeCurve(edge);
    if (!line) return {};
    const KORMPoint3D start = coordinates(line->getStartPoint());
    // At the first edge end holds nothing yet, hence the test for empty points. Only starts are
    // stored in the loop and the last end after it, so three edges give four points and no joint
    // appears twice.
    if (!points.empty() && !start.IsWithinTolerance(end)) return {};
    points.push_back(start);
    end = coordinates(line->getEndPoint());
  }
  points.push_back(end);
  return make_handle<iges_copsdata_106_form12>(std::move(points));
}

void KORMIgesWireCreator::add_curves(const KORMIdentifiers& edges, const ConversionStage& stage) {
  const bool chained = edges.count() != 1 && !settings_.solids_as_wires;
  const iges_compcur_102Handle chain = chained ? make_handle<iges_compcur_102>() : iges_compcur_102Handle();
  for (int i = 0; i < edges.count(); ++i) {
    const iges_curveHandle curve = createEdgeCurve(edges[i]);
    attributes_.with_layer(iges_entityHandle(curve), edges[i]);
    if (curve && chained) {
      chain->addCurve(curve);
    } else if (curve) {
      body_->addEnt(curve);
    } else if (chained) {
      log_line("Edge creation failed");
    } else {
      log_line("Wire create failed");
    }
    stage.item_done(i);
  }
  // Added after its members, and not at all if every edge failed, so that createWires sees an
  // unchanged entity count and does not count the wire as written.
  if (chain && chain->count() > 0) body_->addEnt(chain);
}

bool KORMIgesWireCreator::createWires(const KORMIdentifiers& edges) {
  if (!verify(body_)) return false;
  ConversionStage stage("WireEdge", edges.count(), 1.0, ConversionStage::Innermost);
  const iges_curveHandle polyline = settings_.wires_as_polylines ? polyline_through(edges) : iges_curveHandle();
  // A polyline counts for each of its edges, any other wire once, and only where something of it is written.
  iges_options::iw_ncurve += polyline ? edges.count() : 1;
  if (polyline) {
    body_->addEnt(polyline);
    iges_options::iw_ccurve += edges.count();
    for (int i = 0; i < edges.count(); ++i) stage.item_done(i);
  } else {
    const int written_before = body_->getNumEnt();
    add_curves(edges, stage);
    iges_options::iw_ccurve += body_->getNumEnt() > written_before;
  }
  stage.finish();
  return !edges.empty();
}
