// What IGES_SheetBody does alike for faces and for regions: choosing a loop's curves and building the trimming
// entities.

#include <algorithm>

#include "entities/curves/iges_bsplinecrv_126.h"
#include "entities/iges_surface.h"
#include "entities/surfaces/iges_bddsurf_143.h"
#include "entities/surfaces/iges_boundary_141.h"
#include "entities/surfaces/iges_crvparsurf_142.h"
#include "entities/surfaces/iges_trimsurf_144.h"
#include "entities/surfaces/parameter_chart.h"
#include "writing/curves/curve_entities.h"
#include "writing/curves/seam_tracer.h"
#include "writing/face_writer.h"

using namespace kriges;
using Preference = IGES_OptionDoc::eWriteTrimCurvePref;

namespace {

// The PREF of a 142 that has both its curves. The option's 3 means something else, so it says "either" with 5.
int declared_preference(Preference option) {
  // Values other than 5, ParameterSpace and ModelSpace come out as Unspecified.
  constexpr int either = 5;
  if (static_cast<int>(option) == either) return iges_crvparsurf_142::Either;
  if (option == Preference::ParameterSpace) return iges_crvparsurf_142::ParameterSpace;
  return option == Preference::ModelSpace ? iges_crvparsurf_142::ModelSpace : iges_crvparsurf_142::Unspecified;
}

}  // namespace

// A sheet type other than Trimmed gives the bounded form.
IGES_SheetBody::Form IGES_SheetBody::chosen_form() const {
  const bool trimmed = translation_settings_.sheet_type == IGES_OptionDoc::ExportSheetType::Trimmed;
  return trimmed ? Form::Trimmed : Form::Bounded;
}

// Null until a form has been assembled. assemble_144 and assemble_143 set their handle before they
// check validity, so their answer, not this handle, tells whether the entity is usable.
iges_entityHandle IGES_SheetBody::getEntity() const {
  return trimmed_ ? iges_entityHandle(trimmed_) : iges_entityHandle(bounded_);
}

iges_entityHandle IGES_SheetBody::getEntityBoundedFirst() const {
  return bounded_ ? iges_entityHandle(bounded_) : iges_entityHandle(trimmed_);
}

// Settles which spaces a loop's curves are written in and lets `write_curves` fill them. The tests
// run from the strictest to the most general, and the first that holds decides, so their order
// matters.
IGES_SheetBody::Boundary IGES_SheetBody::make_boundary(Form form, const iges_surface& surface, bool along_seam,
                                                       const WriteCurves& write_curves) const {
  enum Spaces { Model, Parameter, Both };
  // One attempt: makes a composite for each space asked for and leaves the other handle null,
  // which tells `write_curves` what to fill.
  const auto write = [&](Spaces spaces) {
    Boundary made;
    if (spaces != Parameter) made.model = make_handle<iges_compcur_102>();
    if (spaces != Model) made.parameter = make_handle<iges_compcur_102>();
    made.along_seam = along_seam;
    const bool complete = write_curves(made.model, made.parameter);
    // An empty composite becomes a null handle, since make_142 and assemble_143 test the handles
    // alone.
    if (made.model && made.model->count() == 0) made.model.reset();
    // On their own, parameter-space curves with a gap bound nothing.
    if (made.parameter && (made.parameter->count() == 0 || (spaces == Parameter && !complete))) made.parameter.reset();
    return made;
  };
  // The second attempt starts with new composites and calls `write_curves` again. With Parameter
  // preferred, a trace with a gap leaves both handles null, so the loop is written in model space.
  const auto write_either = [&](Spaces preferred, Spaces otherwise) {
    const Boundary made = write(preferred);
    return made.model || made.parameter ? made : write(otherwise);
  };

  // A plane 108 has no parameters that a receiver shares: its loops are in model space alone.
  if (!has_shared_parameters(surface)) return write(Model);
  // This holds for the trimmed form alone: assemble_143 skips a boundary without model-space
  // curves, so a bounded surface could not use such a loop.
  if (settings_.trim_curves == Preference::ParameterSpaceOnly && form == Form::Trimmed)
    return write_either(Parameter, Model);
  // Stands before the ModelSpaceOnly test, so a loop along a seam asks for both spaces even under
  // that option.
  if (along_seam) return write(Both);
  if (settings_.trim_curves == Preference::ModelSpaceOnly) return write(Model);
  // A bounded surface prefers its model-space curves; those in parameter space go with them on request.
  if (form == Form::Bounded) return settings_.parameter_curves_traced ? write(Both) : write(Model);
  const bool on_bspline = surface.entity_id() == entity_type::bspline_surface;
  // The `||` binds tighter than `?:`, so either condition asks for both spaces. Otherwise
  // parameter space is tried when model space gives no curves.
  return on_bspline || settings_.parameter_curves_everywhere ? write(Both) : write_either(Model, Parameter);
}

bool IGES_SheetBody::assemble(Form form, const iges_surfaceHandle& surface, const Boundaries& boundaries) {
  return form == Form::Trimmed ? assemble_144(surface, boundaries) : assemble_143(surface, boundaries);
}

// Empty for a boundary that encloses nothing.
iges_crvparsurf_142Handle IGES_SheetBody::make_142(const Boundary& boundary) const {
  if (!boundary.model && !boundary.parameter) return {};
  auto curve = make_handle<iges_crvparsurf_142>();
  curve->set2DCurve(boundary.parameter);
  curve->set3DCurve(boundary.model);
  // An invalid curve counts as an empty boundary. The use flags are set after this test, so a
  // rejected boundary's curves keep theirs.
  if (!curve->isValid()) return {};
  setParametricUseFlag(boundary.parameter);
  // The option has a say only when both curves are there and the parameters do not decide; a curve
  // on its own is the preferred one.
  curve->setPreference(!boundary.parameter                               ? iges_crvparsurf_142::ModelSpace
                       : !boundary.model || boundary.parameters_decide() ? iges_crvparsurf_142::ParameterSpace
                                                                         : declared_preference(settings_.trim_curves));
  attributes_.attributes_only(iges_entityHandle(curve), boundary.loop);
  return curve;
}

bool IGES_SheetBody::assemble_144(const iges_surfaceHandle& surface, const Boundaries& boundaries) {
  // Pairs each curve with its outer flag, because the flag can still change once the loops are
  // known.
  std::vector<std::pair<iges_crvparsurf_142Handle, bool>> loops;
  for (const Boundary& boundary : boundaries)
    if (iges_crvparsurf_142Handle curve = make_142(boundary)) loops.emplace_back(std::move(curve), boundary.outer);
  // Returns before `trimmed_` is touched, so no 144 without loops is made.
  if (loops.empty()) return false;
  // With three boundaries, none marked outer and each giving a curve, the third is added as the
  // outer loop and the first two as inner ones.
  if (std::none_of(boundaries.begin(), boundaries.end(), [](const Boundary& boundary) { return boundary.outer; }))
    loops.back().second = true;

  trimmed_ = make_handle<iges_trimsurf_144>();
  for (const auto& [curve, outer] : loops) trimmed_->addLoop(curve, outer);
  trimmed_->setGeometry(surface);
  return trimmed_->checkValidity();
}

bool IGES_SheetBody::assemble_143(const iges_surfaceHandle& surface, const Boundaries& boundaries) {
  bounded_ = make_handle<iges_bddsurf_143>();
  bounded_->setGeometry(surface);
  for (const Boundary& boundary : boundaries) {
    // The 141 is built on its model-space curve, and any parameter-space curves hang from that
    // element.
    if (!boundary.model) continue;
    const auto curve = make_handle<iges_boundary_141>();
    curve->setGeometry(surface);
    // Refers to the element inside `curve`, so the parameter-space curve added below goes straight
    // into the 141.
    iges_141_data& element = curve->addCurve(boundary.model, iges_141_data::Forward);
    const bool with_parameters = static_cast<bool>(boundary.parameter);
    if (with_parameters) {
      curve->setBoundaryType(iges_boundary_141::WithParameterCurves);
      bounded_->setBoundaryType(iges_boundary_141::WithParameterCurves);
      setParametricUseFlag(boundary.parameter);
      element.parameter_curves.add(boundary.parameter);
    }
    // Parameter space needs its curves present as well as the boundary's word; a boundary with
    // model-space curves alone falls to model space.
    curve->setCurvePreference(with_parameters && boundary.parameters_decide() ? iges_boundary_141::ParameterSpace
                                                                              : iges_boundary_141::ModelSpace);
    attributes_.attributes_only(iges_entityHandle(curve), boundary.loop);
    bounded_->addBoundary(curve);
  }
  return bounded_->checkValidity();
}

void IGES_SheetBody::append_parameter_curve(const Composite& composite, const iges_curveHandle& curve,
                                            bool is_last) const {
  // Joins two neighbours with a straight segment where their ends differ: from (1, 0) to (1, 0.2),
  // say. Ends that meet get nothing.
  const auto bridge = [&](const iges_curve& before, const iges_curve& after) {
    const iges_genpoint3 from = genpoint(ends_of(before).end), to = genpoint(ends_of(after).start);
    if (from != to) appendClosingSegment(composite, from, to);
  };
  // Must come before addCurve, while the last member is still the previous curve.
  if (settings_.close_parameter_loops && composite->count() > 0) bridge(*composite->members().back(), *curve);
  composite->addCurve(curve);
  // The composite now has at least one member, so front() is valid. A single open curve is its own
  // first member and gets a segment from its end back to its start.
  if (settings_.close_parameter_loops && is_last) bridge(*curve, *composite->members().front());
}

// Answers false for no traces, which a WriteCurves callback can pass on as incomplete.
bool IGES_SheetBody::append_traces(const Composite& composite, const std::vector<iges_curveHandle>& traces) const {
  for (std::size_t i = 0; i < traces.size(); ++i) append_parameter_curve(composite, traces[i], i + 1 == traces.size());
  return !traces.empty();
}

bool IGES_SheetBody::appendClosingSegment(const Composite& composite, const iges_genpoint3& from,
                                          const iges_genpoint3& to) {
  // A parameter-space point holds its two parameters in x and y; z is dropped.
  composite->addCurve(parameter_segment({from.x(), from.y()}, {to.x(), to.y()}));
  return true;
}

void IGES_SheetBody::setParametricUseFlag(const Composite& composite) {
  // Null for a boundary with model-space curves alone, so make_142 can call this without a test.
  if (!composite) return;
  composite->set_entity_use(IGES_USE_PARAMETRIC);
  // The members are entities of their own, so they are marked as well as the composite.
  for (const iges_curveHandle& member : composite->members()) member->set_entity_use(IGES_USE_PARAMETRIC);
}

void IGES_SheetBody::add_samples(const KORMBaseCurve3D& curve, const Gk_Domain& domain, KORMBox3D& box) {
  constexpr int intervals = 8;
  // Nine points, both ends included. The cast keeps the division from being an integer one: i = 3
  // gives 0.375, not 0. The box encloses the samples and so approximates the curve's extent.
  for (int i = 0; i <= intervals; ++i) box.add(curve.eval(domain.at(double(i) / intervals)));
}
