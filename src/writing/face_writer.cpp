#include "writing/face_writer.h"

#include <cmath>
#include <optional>

#include "entities/iges_surface.h"
#include "korm/kernel/brep_walk.h"
#include "writing/curves/coedge_curve.h"
#include "writing/curves/curve_importer.h"
#include "writing/curves/pcurve_importer.h"
#include "writing/curves/seam_tracer.h"
#include "writing/surfaces/source_surface.h"
#include "writing/surfaces/trim_surface_importer.h"

using namespace kriges;
using Id = KORMIdentifier;

namespace {

// A coedge's own stretch of its edge's curve, written as the written curves are.
iges_curveHandle write_curve(const CoedgeCurve& use, KORMGeometryExporter* geometry, const WriteSettings& settings) {
  if (!use.curve.IsValid()) return {};
  KORMIgesCurveImporter writer(geometry, use.curve, use.domain, use.forward, settings);
  writer.createCurve();
  return writer.getCurve();
}

iges_curveHandle write_as_spline(const CoedgeCurve& use, KORMGeometryExporter* geometry, double tolerance,
                                 const WriteSettings& settings) {
  const KORMCurve3DHandle directed = use.directed(geometry);
  if (!directed) return {};
  KORMIgesCurveImporter writer(use.domain, settings);
  writer.createBSplineCurve(directed->bspline(use.domain, tolerance));
  return writer.getCurve();
}

Stretches stretches_of(const korm::BRepWalk& walk, const Id& loop) {
  EdgeCurves curves(walk);
  Stretches stretches;
  for (const Id& coedge : walk.coedges(loop)) stretches.push_back(curves.stretch_of(coedge));
  return stretches;
}

// JAMA receivers want the curves of their faces analytic, except those of spline bodies.
WriteSettings for_faces(WriteSettings settings) {
  if (settings.flavor == IGES_OptionDoc::Flavor::JAMA) settings.curves_as_splines = false;
  return settings;
}

// Whether every coedge of the loop has a parameter-space curve, or with `any` some coedge.
bool has_parameter_curves(const korm::BRepWalk& walk, const Id& loop, bool any = false) {
  for (const Id& coedge : walk.coedges(loop))
    if (walk.pcurve(coedge).IsValid() == any) return any;
  return !any;
}

// A loop with some curves of the source in parameter space keeps to them, unless it runs along a seam, whose side the
// source leaves open; the written surface then settles them.
bool is_traced(const SeamTracer& tracer, const korm::BRepWalk& walk, const Id& loop, bool along_seam) {
  if (along_seam) return !has_parameter_curves(walk, loop);
  return tracer.traces_every_loop() && !has_parameter_curves(walk, loop, /*any=*/true);
}

// The angle about the tube of a ring torus, from its outer equator towards its axis, as the framework's torus has it.
struct TubeAngle {
  KORMPoint3D centre, axis;
  double major_radius = 0;

  double of(const KORMPoint3D& point) const {
    const KORMPoint3D offset = point - centre;
    const double height = offset * axis;
    return std::atan2(height, (offset - axis * height).Length() - major_radius);
  }
};

std::optional<TubeAngle> tube_angle_on(KORMGeometryExporter& geometry, const Id& surface) {
  if (SourceSurface(geometry, surface).type() != KORMSurfaceType::Torus) return std::nullopt;
  double major = 0, minor = 0, centre[3] = {}, reference[3] = {}, axis[3] = {};
  KORMToroidalSurfaceType kind = KORMToroidalSurfaceType::Unknown;
  if (geometry.GetToroidalSurfaceData(surface, major, minor, kind, centre, reference, axis) != KORIResult::Ok ||
      kind != KORMToroidalSurfaceType::Ring || !(KORMPoint3D(axis).Length() > 0))
    return std::nullopt;
  return TubeAngle{KORMPoint3D(centre), KORMPoint3D(axis).Normalized(), major};
}

// The tube angle of a whole circle about the axis of a ring torus that bounds the face. The face lies on one side of
// it all round, so a written surface that starts its tube there holds the face within its parameters: on the seam of
// a face that covers the whole torus, which a file's torus has on its outer equator and the framework's on its inner,
// or beside a face that reaches round the tube past the framework's seam. None where the face has no such bound, or
// where the source gives its loops curves in parameter space, which keep to the source's seam.
std::optional<double> bounding_parallel(const korm::BRepWalk& walk, KORMGeometryExporter& geometry, const Id& face,
                                        const TubeAngle& tube) {
  for (const Id& loop : walk.loops(face))
    if (has_parameter_curves(walk, loop, /*any=*/true)) return std::nullopt;
  // A tube angle that stays within this along the circle.
  constexpr double same_angle = 1e-7;
  for (const Id& loop : walk.loops(face))
    for (const Id& coedge : walk.coedges(loop)) {
      const CoedgeCurve use(walk, coedge);
      const KORMCurve3DHandle curve = use.directed(&geometry);
      if (!curve) continue;
      const KORMPoint3D start = curve->eval(use.domain.low()), end = curve->eval(use.domain.high());
      const KORMPoint3D middle = curve->eval(use.domain.middle());
      if (!start.IsWithinTolerance(end, Gk_Def::FuzzPos) || start.IsWithinTolerance(middle, Gk_Def::FuzzPos)) continue;
      const double angle = tube.of(start);
      const auto keeps_angle = [&](double along) {
        return std::abs(tube.of(curve->eval(use.domain.at(along))) - angle) <= same_angle;
      };
      if (keeps_angle(0.25) && keeps_angle(0.5) && keeps_angle(0.75)) return angle;
    }
  return std::nullopt;
}

// The face's span, with the tube angle of a whole ring torus starting at a circle that bounds the face, where the
// written surface then starts its own.
Gk_Span seamed_span(const korm::BRepWalk& walk, KORMGeometryExporter& geometry, const Id& surface, const Id& face,
                    Gk_Span span) {
  if (!makes_whole_turn(span.v())) return span;
  const std::optional<TubeAngle> tube = tube_angle_on(geometry, surface);
  if (!tube) return span;
  if (const std::optional<double> seam = bounding_parallel(walk, geometry, face, *tube))
    span.v() = Gk_Domain(*seam, *seam + korm::two_pi);
  return span;
}

}  // namespace

IGES_SheetBody::IGES_SheetBody() : IGES_SheetBody(WriteSettings::read()) {}

IGES_SheetBody::IGES_SheetBody(const WriteSettings& settings) : translation_settings_(settings) {}

bool IGES_SheetBody::writeFaceAsTrimmedSurface(KORMBRepExporter* source, const Id& face) {
  return write_face(chosen_form(), source, face);
}

bool IGES_SheetBody::writeFaceAsTrimSurf144(KORMBRepExporter* source, const Id& face) {
  return write_face(Form::Trimmed, source, face);
}

bool IGES_SheetBody::writeFaceAsBoundedSurf143(KORMBRepExporter* source, const Id& face) {
  return write_face(Form::Bounded, source, face);
}

bool IGES_SheetBody::write_face(Form form, KORMBRepExporter* source, const Id& face) {
  if (!source) return false;
  const korm::BRepWalk walk(*source);
  KORMGeometryExporter* geometry = walk.geometry();
  const Id surface_id = walk.surface(face);
  if (!geometry || !surface_id.IsValid()) return false;
  const Gk_Span span = seamed_span(walk, *geometry, surface_id, face, walk.parameter_box(face));
  if (form == Form::Trimmed && span.isDegenerate()) return false;

  settings_ = for_faces(translation_settings_);  // also for the surface and curve writers below
  model_curves_as_splines_ = settings_.writes_curves_as_splines() ||
                             (settings_.flavor != IGES_OptionDoc::Flavor::JAMA && settings_.kernel_wants_splines);
  attributes_ = AttributeTransfer(source, settings_);

  // The surface writer turns to the edges only for want of a span.
  KORMBox3D edge_box;
  if (span.isDegenerate()) computeFaceEdgeBox(*source, geometry, face, edge_box);
  KORMIgesTrimSurfaceImporter writer(geometry, surface_id, walk.is_face_forward(face), span, edge_box, settings_);
  if (writer.createSurface().IsFailure() || !writer.getSurface()) return false;
  if (form == Form::Trimmed) attributes_.with_layer(iges_entityHandle(writer.getSurface()), face);

  const Gk_BiLinMap map = writer.getParamMap().inverse();
  const SeamTracer tracer(writer.getSurface(), settings_.parameter_curves_traced);
  Boundaries boundaries;
  for (const Id& loop : walk.loops(face)) {
    // Describing a loop costs as much as writing it: only a surface that can need it is given one.
    const Stretches stretches = tracer.may_trace() ? stretches_of(walk, loop) : Stretches();
    const bool along_seam = tracer.needs_parameters(stretches);
    const bool traced = is_traced(tracer, walk, loop, along_seam);
    const auto write_curves = [&](const Composite& model, const Composite& parameter) {
      if (!parameter || !traced) return writeLoopCurves(*source, loop, model, parameter, map);
      // Model-space curves alone never fail the loop: a curve that cannot be written leaves its place empty.
      writeLoopCurves(*source, loop, model, {}, map);
      return append_traces(parameter, tracer.trace(stretches));
    };
    Boundary& boundary =
        boundaries.emplace_back(make_boundary(form, *writer.getSurface(), along_seam, std::ref(write_curves)));
    boundary.outer = form == Form::Trimmed && walk.is_outer(loop);
    boundary.loop = loop;
  }
  return assemble(form, writer.getSurface(), boundaries);
}

bool IGES_SheetBody::writeLoopCurves(KORMBRepExporter& source, const Id& loop, const Composite& model,
                                     const Composite& parameter, const Gk_BiLinMap& map) const {
  const korm::BRepItems coedges = korm::BRepWalk(source).coedges(loop);
  bool complete = true;
  for (int i = 0; i < coedges.count(); ++i)
    complete &= writeCoedgeCurves(source, coedges.at(i), model, parameter, map, i == coedges.count() - 1);
  return complete;
}

bool IGES_SheetBody::writeCoedgeCurves(KORMBRepExporter& source, const Id& coedge, const Composite& model,
                                       const Composite& parameter, const Gk_BiLinMap& map, bool is_last) const {
  const korm::BRepWalk walk(source);
  KORMGeometryExporter* geometry = walk.geometry();
  if (model) {
    const CoedgeCurve use(walk, coedge);
    const iges_curveHandle curve = model_curves_as_splines_
                                       ? write_as_spline(use, geometry, spline_tolerance, settings_)
                                       : write_curve(use, geometry, settings_);
    attributes_.attributes_only(iges_entityHandle(curve), use.edge);
    model->addCurve(curve);
  }
  if (!parameter) return true;

  const Id pcurve = walk.pcurve(coedge);
  if (!pcurve.IsValid()) return false;
  KORMIgesPCurveImporter writer(geometry, pcurve, map, walk.coedge_domain(coedge), walk.is_coedge_forward(coedge));
  if (writer.makeParamSpaceBSpline().IsFailure()) return false;
  append_parameter_curve(parameter, writer.getCurve(), is_last);
  return true;
}

void IGES_SheetBody::computeFaceEdgeBox(KORMBRepExporter& source, KORMGeometryExporter* geometry, const Id& face,
                                        KORMBox3D& box) {
  const korm::BRepWalk walk(source);
  for (const Id& loop : walk.loops(face))
    for (const Id& coedge : walk.coedges(loop)) {
      const CoedgeCurve use(walk, coedge);
      if (const KORMCurve3DHandle curve = use.directed(geometry)) add_samples(*curve, use.domain, box);
    }
}
