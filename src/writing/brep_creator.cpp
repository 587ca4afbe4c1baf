#include "writing/brep_creator.h"

#include <algorithm>
#include <vector>

#include "core/diagnostics.h"
#include "core/options.h"
#include "entities/brep/iges_edgelist_504.h"
#include "entities/brep/iges_face_510.h"
#include "entities/brep/iges_loop_508.h"
#include "entities/brep/iges_msbo_186.h"
#include "entities/brep/iges_shell_514.h"
#include "entities/brep/iges_vertlist_502.h"
#include "entities/curves/iges_bsplinecrv_126.h"
#include "entities/curves/points.h"
#include "entities/iges_curve.h"
#include "entities/iges_surface.h"
#include "entities/seams.h"
#include "entities/surfaces/parameter_chart.h"
#include "korm/kernel/brep_utils.h"
#include "korm/kernel/brep_walk.h"
#include "topology/bodies/body_tag.h"
#include "writing/conversion_stage.h"
#include "writing/curves/curve_entities.h"
#include "writing/curves/pcurve_importer.h"
#include "writing/curves/seam_tracer.h"
#include "writing/surfaces/surface_importer.h"

using namespace kriges;
using Id = KORMIdentifier;

namespace {

// How a solid's progress is split.
constexpr double edges_weight = 0.2, lumps_weight = 0.8;
// The orientation flag of a shell whose faces point as they are.
constexpr int agrees = 1;

// An edge without a curve that starts and ends at one vertex only marks a point, such as a pole.
bool is_point(const korm::BRepWalk& walk, const Id& edge) {
  const Id vertex = walk.start_vertex(edge);
  return !walk.curve(edge).IsValid() && vertex.IsValid() && vertex == walk.end_vertex(edge);
}

// One use of an edge, or of a vertex where the edge is a point, as the loop that is written takes it.
struct Use {
  Stretch stretch;  // described only where the surface may need it traced
  int index;        // of the edge
  bool along;       // with the edge
  int end;          // the vertex at which the use ends
  bool is_point = false;
  Id coedge;  // of the source
};

// The source's own curves in parameter space for the uses, carried into the file's parameters by the first map under
// which all of them lie on their stretches; none where a use lacks one or no map fits. A use the other way round from
// its coedge takes its curve backwards.
std::vector<iges_curveHandle> source_curves(const korm::BRepWalk& walk, const std::vector<Use>& uses,
                                            const Stretches& stretches, const SeamTracer& surface,
                                            const Gk_BiLinMap& to_source, bool backwards) {
  std::vector<Id> pcurves;
  for (const Use& use : uses)
    if (!pcurves.emplace_back(walk.pcurve(use.coedge)).IsValid()) return {};
  for (const Gk_BiLinMap& map : surface.maps_from_source(to_source)) {
    std::vector<iges_curveHandle> curves;
    for (std::size_t i = 0; i < uses.size(); ++i) {
      KORMIgesPCurveImporter writer(walk.geometry(), pcurves[i], map, walk.coedge_domain(uses[i].coedge), true);
      if (writer.makeParamSpaceBSpline().IsFailure() || !writer.getCurve()) return {};
      if (backwards) writer.getCurve()->reverse();
      curves.push_back(writer.getCurve());
    }
    if (surface.agrees(stretches, curves)) return curves;
  }
  return {};
}

// The same points over [start, end]: the knots follow the range's ends linearly. Nothing changes where either range
// has no length.
void run_over(iges_126_data& spline, double start, double end) {
  const double length = spline.end - spline.start;
  if (!(length > 0) || !(end > start)) return;
  const double scale = (end - start) / length, shift = start - spline.start * scale;
  for (double& knot : spline.knots) knot = knot * scale + shift;
  spline.start = start;
  spline.end = end;
}

// A receiver pairs an edge's curve in parameter space with the edge's own curve at each parameter: it runs the edge
// curve's way, over the range that a reader gives that curve, whichever way the loop takes the edge, which the use's
// flag tells. `traced` runs with the loop.
iges_curveHandle along_edge(const iges_curveHandle& traced, bool along, const iges_curveHandle& edge_curve) {
  if (!traced || !edge_curve || traced->entity_id() != entity_type::bspline_curve) return traced;
  const iges_curveHandle turned = along ? traced : traced->make_copy();
  if (!along) turned->reverse();
  iges_126_data spline = static_cast<const iges_bsplinecrv_126&>(*turned).data();
  double start = 0, end = 0;
  get_curve_domain(edge_curve, start, end);
  run_over(spline, start, end);
  return make_handle<iges_bsplinecrv_126>(std::move(spline), turned->get_xform());
}

// Model-space curves alone do not place a loop that runs along a seam or through a pole: it takes the source's curves
// in parameter space where they fit, or is traced on the surface, and a pole that the traces pass is an entry of its
// own. `given` answers the source's curves.
template <class Given>
iges_loop_508Handle written_loop(const std::vector<Use>& uses, const SeamTracer& surface,
                                 const iges_vertlist_502Handle& vertices, const iges_edgelist_504Handle& edges,
                                 const Given& given) {
  // A loop that is only a point bounds nothing.
  if (std::all_of(uses.begin(), uses.end(), [](const Use& use) { return use.is_point; }))
    return make_handle<iges_loop_508>();
  Stretches stretches;
  for (const Use& use : uses) stretches.push_back(use.stretch);
  std::vector<iges_curveHandle> traced;
  if (surface.traces_every_loop() || surface.needs_parameters(stretches)) {
    traced = given(stretches);
    if (traced.empty()) traced = surface.trace(stretches);
  }

  auto written = make_handle<iges_loop_508>();
  for (std::size_t i = 0; i < uses.size(); ++i) {
    const Use& use = uses[i];
    if (use.is_point)
      written->addVertex(vertices, use.end);
    else
      written->addEdge(edges, use.index, use.along);
    if (traced.empty()) continue;
    written->addParameterCurve(
        written->no_of_edges() - 1,
        use.is_point ? traced[i] : along_edge(traced[i], use.along, edges->get_curve(use.index)));
    if (const iges_curveHandle pole = surface.join_at_pole(use.stretch, traced[i], traced[(i + 1) % uses.size()])) {
      written->addVertex(vertices, use.end);
      written->addParameterCurve(written->no_of_edges() - 1, pole);
    }
  }
  return written;
}

// A face's surface as written, and the map from its parameters to the source face's.
struct WrittenSurface {
  iges_surfaceHandle surface;
  Gk_BiLinMap to_source;
};

WrittenSurface write_surface(const korm::BRepWalk& walk, const Id& face, bool forward, const WriteSettings& settings) {
  KORMIgesSurfaceImporter writer(walk.geometry(), walk.surface(face), forward, walk.parameter_box(face), true,
                                 settings);
  writer.createSurface();
  return {writer.getSurface(), writer.getParamMap()};
}

// Whether a loop of the face gets curves in parameter space on the surface that `tracer` traces on.
bool gets_parameter_curves(const korm::BRepWalk& walk, const Id& face, const SeamTracer& tracer) {
  if (tracer.traces_every_loop()) return true;
  if (!tracer.may_trace()) return false;
  EdgeCurves curves(walk);
  for (const Id& loop : walk.loops(face)) {
    Stretches stretches;
    for (const Id& coedge : walk.coedges(loop)) stretches.push_back(curves.stretch_of(coedge));
    if (tracer.needs_parameters(stretches)) return true;
  }
  return false;
}

// Curves in parameter space mean the same to every receiver only on a surface that carries its reference direction:
// where the options leave it out, a face whose loops get such curves has it all the same.
WrittenSurface write_surface_for_loops(const korm::BRepWalk& walk, const Id& face, bool forward,
                                       const WriteSettings& settings) {
  WrittenSurface written = write_surface(walk, face, forward, settings);
  if (!written.surface || has_shared_parameters(*written.surface)) return written;
  WriteSettings parametric = settings;
  parametric.surfaces_parametric = true;
  WrittenSurface placed = write_surface(walk, face, forward, parametric);
  if (!placed.surface || !has_shared_parameters(*placed.surface) ||
      !gets_parameter_curves(walk, face, SeamTracer(placed.surface, settings.parameter_curves_traced)))
    return written;
  return placed;
}

}  // namespace

bool KORMIgesBRepCreator::createBody(const Id& body) {
  if (!body.IsValid() || !source_ || !verify(body_)) return false;
  vertices_ = make_handle<iges_vertlist_502>();
  edges_ = make_handle<iges_edgelist_504>();

  KORMBRepExporterUtils::Items edges, vertices;
  KORMBRepExporterUtils::GetVerticesAndEdgesFrom3DLumps(source_, body, edges, vertices);
  for (const Id& vertex : vertices) createVertex(vertex);
  create_edges(edges);
  create_lumps(body);
  adopt(body, "TplgyBody");
  return !body_->isEmpty();
}

// An edge whose curve cannot be written is left out without a word: the loops that lack it leave the solid open, and
// it is written as faces.
void KORMIgesBRepCreator::create_edges(const KORMHashList<Id>& edges) {
  ConversionStage stage("Edge", edges.count(), edges_weight, ConversionStage::Innermost);
  for (int i = 0; i < edges.count(); ++i) {
    const Id& edge = edges[i];
    int start = 0, end = 0;
    if (const iges_curveHandle curve = createEdge(edge, start, end)) {
      attributes_.with_layer(iges_entityHandle(curve), edge);
      edges_->addEdge(curve, vertices_, start, end);
      edge_indexes_[edge] = edges_->count();
      stage.item_done(i);
    }
  }
  stage.finish();
}

void KORMIgesBRepCreator::create_lumps(const Id& body) {
  const korm::BRepWalk walk(*source_);
  const korm::BRepItems lumps = walk.lumps(body);
  ConversionStage stage("Lump", lumps.count(), lumps_weight, ConversionStage::HasStages);
  for (int i = 0; i < lumps.count(); ++i) {
    const korm::BRepItems volumes = walk.volumes(lumps.at(i));
    complete_ &= volumes.count() > 0;
    for (int j = 0; j < volumes.count(); ++j) {
      ++iges_options::iw_nmsbo;
      body_->addEnt(createLump(volumes.at(j)));
      ++iges_options::iw_cmsbo;
    }
    stage.item_done(i);
  }
  stage.finish();
}

iges_msbo_186Handle KORMIgesBRepCreator::createLump(const Id& volume) {
  const korm::BRepItems shells = korm::BRepWalk(*source_).shells(volume);
  auto solid = make_handle<iges_msbo_186>();
  solid->setShell(createShell(shells.at(0)));
  solid->setOrientation(agrees);
  for (int i = 1; i < shells.count(); ++i) solid->addVoidShell(createShell(shells.at(i)), agrees);
  for (const iges_genpoint3Handle& point : vertices_->vertices()) solid->setVertex(point);
  return solid;
}

iges_shell_514Handle KORMIgesBRepCreator::createShell(const Id& shell) {
  const korm::BRepWalk walk(*source_);
  const korm::BRepItems faces = walk.faces(shell);
  auto written = make_handle<iges_shell_514>();
  ConversionStage stage("Face", faces.count(), 1.0, ConversionStage::Innermost);
  for (int i = 0; i < faces.count(); ++i) {
    const Id face = faces.at(i);
    const bool forward = walk.is_face_forward(face);
    written->addFace(createFace(face, forward), forward);
    stage.item_done(i);
  }
  stage.finish();
  complete_ &= faces.count() > 0;
  return written;
}

iges_face_510Handle KORMIgesBRepCreator::createFace(const Id& face, bool forward) {
  const korm::BRepWalk walk(*source_);
  const auto [surface, to_source] = write_surface_for_loops(walk, face, forward, settings_);
  const SeamTracer tracer(surface, settings_.parameter_curves_traced);
  tracer_ = &tracer;
  face_forward_ = forward;
  to_source_ = to_source;

  auto written = make_handle<iges_face_510>();
  for (const Id& loop : walk.loops(face)) {
    const iges_loop_508Handle boundary = createLoop(loop);
    if (boundary->checkValidity()) written->addLoop(boundary, walk.is_outer(loop));
  }
  tracer_ = nullptr;
  written->setGeometry(surface);
  attributes_.with_layer(iges_entityHandle(surface), face);
  complete_ &= surface && written->no_of_loops() > 0;
  return written;
}

iges_loop_508Handle KORMIgesBRepCreator::createLoop(const Id& loop) {
  const korm::BRepWalk walk(*source_);
  const bool described = tracer_ && tracer_->may_trace();
  EdgeCurves curves(walk);
  std::vector<Use> uses;
  for (const Id& coedge : walk.coedges(loop)) {
    const bool along = walk.is_coedge_forward(coedge);
    if (const Id partner = walk.partner(coedge); partner.IsValid()) verify(walk.is_coedge_forward(partner) != along);
    const Id edge = walk.edge(coedge);
    const int start = createVertex(walk.start_vertex(edge)), end = createVertex(walk.end_vertex(edge));
    if (const int* index = edge_indexes_.find(edge))
      uses.push_back(
          {described ? curves.stretch_of(coedge) : Stretch(), *index, along, along ? end : start, false, coedge});
    else if (is_point(walk, edge))
      uses.push_back({{}, 0, true, start, /*is_point=*/true, coedge});
    else
      complete_ = false;  // a loop with a gap leaves the solid open, whatever the closure test finds
  }
  // The source's loops run with the face's normal, a 508 with that of the surface.
  if (!face_forward_) {
    std::reverse(uses.begin(), uses.end());
    // Each use now ends where the one after it ended.
    const int first_end = uses.empty() ? 0 : uses.front().end;
    for (std::size_t i = 0; i < uses.size(); ++i) {
      uses[i].stretch = uses[i].stretch.reversed();
      uses[i].along = !uses[i].along;
      uses[i].end = i + 1 < uses.size() ? uses[i + 1].end : first_end;
    }
  }
  static const SeamTracer no_surface{iges_surfaceHandle()};
  const SeamTracer& surface = tracer_ ? *tracer_ : no_surface;
  return written_loop(uses, surface, vertices_, edges_, [&](const Stretches& stretches) {
    return source_curves(walk, uses, stretches, surface, to_source_, !face_forward_);
  });
}

iges_curveHandle KORMIgesBRepCreator::createEdge(const Id& edge, int& start, int& end) {
  iges_curveHandle curve = write_edge_curve(*source_, edge, settings_);
  if (!curve) return {};
  const korm::BRepWalk walk(*source_);
  start = createVertex(walk.start_vertex(edge));
  end = createVertex(walk.end_vertex(edge));
  if (start && end) return curve;

  const CurveEnds ends = ends_of(*curve);
  if (!start && !end && ends.start.IsWithinTolerance(ends.end)) start = end = add_point(ends.start);
  if (!start) start = add_point(ends.start);
  if (!end) end = add_point(ends.end);
  return curve;
}

int KORMIgesBRepCreator::createVertex(const Id& vertex) {
  if (!vertex.IsValid()) return 0;
  if (const int* known = vertex_indexes_.find(vertex)) return *known;
  const KORMPoint3D* point = korm::BRepWalk(*source_).point(vertex);
  return vertex_indexes_[vertex] = point ? add_point(*point) : 0;
}

int KORMIgesBRepCreator::add_point(const KORMPoint3D& point) {
  vertices_->addVertex(make_handle<iges_genpoint3>(genpoint(point)));
  return vertices_->count();
}
