#pragma once

#include <utility>
#include <vector>

#include "entities/iges_curve.h"
#include "entities/iges_surface.h"
#include "entities/move.h"

// One curve of a boundary, with its images in the surface's parameters.
class KRIGES_API iges_141_data final : public KORMReferenceCount {
 public:
  enum Sense : int { Forward = 1, Reversed = 2 };

  iges_141_data() = default;
  iges_141_data(iges_curveHandle curve, int curve_sense) : model_curve(std::move(curve)), sense(curve_sense) {}

  void apply(const iges_xform_124& m);
  void join_move(kriges::Move& move) { move(model_curve); }

  // Has the curves write themselves, after which the record's parameters can be appended to a record or a stream.
  void write_curves(std::FILE* de_stream, std::FILE* pd_stream) const;
  void append_parameters(std::vector<int>& parameters) const;
  int write_to_iges_file(char*& cursor) const;
  int write_to_iges_file(std::FILE* stream) const;

  iges_curveHandle model_curve;
  int sense = Forward;
  KORMDynamicArray<iges_curveHandle> parameter_curves;
};

// A closed boundary on a surface. A matrix moves only its curves in model space: the surface is its bounded surface's
// to move, and with it the parameters. Callers keep indices in range.
class KRIGES_API iges_boundary_141 final : public kriges::CompoundEntity {
 public:
  enum Type : int { ModelCurvesOnly, WithParameterCurves };
  enum Preference : int { Unspecified, ModelSpace, ParameterSpace, Either };

  iges_boundary_141() = default;
  // With an empty `surface` the entity reads the one that it points at.
  iges_boundary_141(int de, iges_scan& scan, iges_surfaceHandle surface);

  int entity_id() const override { return kriges::entity_type::boundary; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  iges_entityHandle copy() const override { return make_handle<iges_boundary_141>(*this); }

  int get_boundary_type() const { return type_; }
  int get_curve_preference() const { return preference_; }
  iges_surfaceHandle get_surface() const { return surface_; }
  int get_no_of_curves() const { return curves_.count(); }
  iges_curveHandle get_3D_curve(int index) const { return curves_[index]->model_curve; }
  // Whether the curve runs with the boundary.
  bool get_3D_curve_orientation(int index) const { return curves_[index]->sense != iges_141_data::Reversed; }
  int get_no_2D_curves(int index) const { return curves_[index]->parameter_curves.count(); }
  // Empty unless the boundary's type says that it has parameter curves.
  iges_curveHandle get_2D_curve(int index, int image) const;
  const KORMDynamicArray<iges_141_dataHandle>& curves() const { return curves_; }

  void setBoundaryType(int type) { type_ = type; }
  void setCurvePreference(int preference) { preference_ = preference; }
  void setGeometry(iges_surfaceHandle surface) { surface_ = std::move(surface); }
  // Also makes the entity valid. Answers the new record, to which parameter curves can be added.
  iges_141_data& addCurve(iges_curveHandle curve, int sense);
  // A copy whose curves in parameter space `map` has moved, as the surface's parameters move under a matrix.
  iges_boundary_141Handle with_parameters_moved(const iges_xform_124& map) const;

 private:
  void move_data(kriges::Move& move) override;
  void read_curves(const iges_pd_record& record, iges_scan& scan);

  int type_ = ModelCurvesOnly;
  int preference_ = Unspecified;
  iges_surfaceHandle surface_;
  KORMDynamicArray<iges_141_dataHandle> curves_;
};
