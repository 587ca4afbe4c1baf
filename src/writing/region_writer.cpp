// IGES_SheetBody over the kernel's regions, whose geometry goes through the translators.

#include "entities/iges_surface.h"
#include "geometry/pcurve_translator.h"
#include "korm/geometry/base_surface.h"
#include "writing/curves/curve_translator.h"
#include "writing/curves/seam_tracer.h"
#include "writing/face_writer.h"
#include "writing/surfaces/trim_surface_translator.h"

namespace {

// A piece may run down its domain; its stretch runs the same way up a domain of its own, as the tracer takes it.
kriges::Stretch stretch_of(const Gk_Jordon& piece) {
  // A curve that is missing or undefined becomes an empty handle, but the piece keeps its place
  // and its domain in the contour.
  const KORMCurve3DHandle& curve = piece.getCurve();
  const kriges::Stretch stretch{curve && curve->isDefined() ? curve : KORMCurve3DHandle(), piece.domain()};
  return stretch.domain.low() > stretch.domain.high() ? stretch.reversed() : stretch;
}

kriges::Stretches stretches_of(const Gk_Contour& contour) {
  kriges::Stretches stretches;
  for (const Gk_JordonHandle& piece : contour.getJordonList()) stretches.push_back(stretch_of(*piece));
  return stretches;
}

}  // namespace

bool IGES_SheetBody::writeRegionAsTrimmedSurface(const Gk_RegionHandle& region) {
  return write_region(chosen_form(), region);
}

bool IGES_SheetBody::writeRegionAsTrimSurf144(const Gk_RegionHandle& region) {
  return write_region(Form::Trimmed, region);
}

bool IGES_SheetBody::writeRegionAsBoundedSurf143(const Gk_RegionHandle& region) {
  return write_region(Form::Bounded, region);
}

// Runs in a fixed order: settings first, then the surface, then the map and the contours, which
// depend on the surface that was really written, and the assembly last.
bool IGES_SheetBody::write_region(Form form, const Gk_RegionHandle& region) {
  const Gk_Surface3Handle surface = region ? region->getSurface() : Gk_Surface3Handle();
  if (!surface) return false;
  const Gk_Span span = region->getSpan();
  // Without a usable span a trimmed surface is refused, while a bounded one goes on and gives the
  // translator a box sampled from the region's edges instead.
  if (form == Form::Trimmed && span.isDegenerate()) return false;

  // Starts afresh from the translation's settings for each region, so that splines switched on for
  // one do not carry over to the next.
  settings_ = translation_settings_;  // also for the surface and curve translators below
  settings_.curves_as_splines |= settings_.kernel_wants_splines;
  model_curves_as_splines_ = settings_.writes_curves_as_splines();

  KORMBox3D edge_box;
  if (span.isDegenerate()) computeRegionEdgeBox(region, edge_box);
  IGES_TrimSurfaceTranslator translator(span, edge_box, settings_);
  surface->traverse(&translator);
  if (!translator.getSurface()) return false;

  // The translator's map leads from the written surface's parameters to the kernel's. The
  // contours' curves are in the kernel's, so they need the way back.
  const Gk_BiLinMap map = translator.paramMap().inverse();
  // The kernel's contours carry their curves in parameter space: the tracer only tells which run along a seam.
  const kriges::SeamTracer tracer(translator.getSurface());
  Boundaries boundaries;
  for (const Gk_ContourHandle& contour : region->getContourList()) {
    // Holds references to the contour and the map, and is itself passed by reference below, so it
    // must not be called after this pass of the loop.
    const auto write_curves = [&](const Composite& model, const Composite& parameter) {
      return writeContourCurves(contour, model, parameter, map);
    };
    const bool along_seam = tracer.needs_parameters(stretches_of(*contour));
    boundaries.push_back(make_boundary(form, *translator.getSurface(), along_seam, std::ref(write_curves)));
    boundaries.back().outer = contour->getContourFlag();
  }
  return assemble(form, translator.getSurface(), boundaries);
}

bool IGES_SheetBody::writeContourCurves(const Gk_ContourHandle& contour, const Composite& model,
                                        const Composite& parameter, const Gk_BiLinMap& map) const {
  const KORMDynamicArray<Gk_JordonHandle> pieces = contour->getJordonList();
  // Gathered with &= and not &&, so the pieces after a failure are still written: if the second of
  // four has no parameter curve, the third and fourth are appended all the same and the answer is
  // false.
  bool complete = true;
  for (int i = 0; i < pieces.count(); ++i)
    complete &= writeJordonCurves(pieces[i], model, parameter, map, i == pieces.count() - 1);
  return complete;
}

// Only a missing curve in parameter space makes this false. A piece without a defined model-space
// curve is passed over in silence.
bool IGES_SheetBody::writeJordonCurves(const Gk_JordonHandle& piece, const Composite& model, const Composite& parameter,
                                       const Gk_BiLinMap& map, bool is_last) const {
  if (const KORMCurve3DHandle& curve = piece->getCurve(); model && curve && curve->isDefined()) {
    IGES_CurveTranslator translator(piece->domain(), settings_);
    // The spline branch approximates the curve over the piece's domain within spline_tolerance and
    // feeds the result to the translator directly; the other lets the curve pick the callback for
    // its own type.
    if (model_curves_as_splines_)
      translator.doCallback(KORMBSCurveDef3D(curve->bspline(piece->domain(), spline_tolerance)));
    else
      curve->traverse(&translator);
    model->addCurve(translator.getCurve());
  }
  // Where no parameter composite was asked for, nothing can be missing from it.
  if (!parameter) return true;

  IGES_PCurveTranslator translator(piece->domain(), map);
  if (piece->getPCurve()) piece->getPCurve()->traverse(&translator);
  if (!translator.getPCurve()) return false;
  append_parameter_curve(parameter, translator.getPCurve(), is_last);
  return true;
}

// Pieces without a model-space curve add nothing, so a region made only of such pieces leaves the
// box as it came.
void IGES_SheetBody::computeRegionEdgeBox(const Gk_RegionHandle& region, KORMBox3D& box) {
  for (const Gk_ContourHandle& contour : region->getContourList())
    for (const Gk_JordonHandle& piece : contour->getJordonList())
      if (piece->getCurve()) add_samples(*piece->getCurve(), piece->domain(), box);
}
