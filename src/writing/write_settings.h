#pragma once

#include "core/option_doc.h"

namespace kriges {

// The write options that the writers consult at every body, face and curve. The options stay as they are while an
// import runs, so the importer reads them once, when it begins, and hands the value to every creator and writer it
// makes; none of them looks an option up in the middle of a write.
struct WriteSettings {
  // As the option front holds them now.
  static WriteSettings read();

  bool writes_faces = false;
  IGES_OptionDoc::ExportSheetType sheet_type = IGES_OptionDoc::ExportSheetType::Trimmed;
  IGES_OptionDoc::eWriteTrimCurvePref trim_curves{};
  bool parameter_curves_everywhere = false;  // not only on B-spline surfaces
  // The user asked for parameter-space curves on every surface: a loop whose source has none gets them traced.
  bool parameter_curves_traced = false;
  bool close_parameter_loops = false;
  // Two options, of which one is for spline bodies; either turns every curve into a B-spline.
  bool curves_as_splines = false;
  bool curves_as_splines_in_spline_bodies = false;
  // The kernel's own writer wants B-splines wherever it has parameter-space curves.
  bool kernel_wants_splines = false;
  IGES_OptionDoc::Flavor flavor = IGES_OptionDoc::Flavor::None;
  // The analytic surfaces carry their reference directions (their parametric form).
  bool surfaces_parametric = false;
  // The plane under a trimmed face is a 122 over the face's rectangle, not a 108.
  bool planes_as_sweeps = true;
  // A sheet's face on a plane with one boundary becomes that plane, bounded.
  bool planar_sheets_as_bounded_planes = false;
  // Display attributes, and layers apart from them, go with the written entities.
  bool transfers_attributes = false;
  bool transfers_layers = false;
  // The core switches that a host sets: the edges of solids written as wires each on their own, not chained; wires
  // as polylines where their edges allow; free points written unless it is 0, and counted as asked for only at 1.
  bool solids_as_wires = false;
  bool wires_as_polylines = false;
  int free_points = 1;
  // What the written entities are multiplied by when the document brings them into the file's unit, after they are
  // made: a writer that keeps within what a reader takes looks at its numbers so multiplied.
  double unit_scale = 1.0;

  bool writes_curves_as_splines() const { return curves_as_splines || curves_as_splines_in_spline_bodies; }
};

}  // namespace kriges
