#pragma once

#include <utility>

#include "core/pooled.h"
#include "entities/iges_curve.h"
#include "entities/iges_surface.h"
#include "entities/move.h"

// A curve on a surface, given in the surface's parameters, in model space, or both. A matrix moves only the curve in
// model space: the surface is its trimmed surface's to move, and with it the parameters.
class KRIGES_API iges_crvparsurf_142 final : public kriges::CompoundEntity, public kriges::Pooled<iges_crvparsurf_142> {
 public:
  enum Preference : int { Unspecified, ParameterSpace, ModelSpace, Either };

  iges_crvparsurf_142() = default;
  // With an empty `surface` the entity reads the one that it points at.
  iges_crvparsurf_142(int de, iges_scan& scan, iges_surfaceHandle surface);

  int entity_id() const override { return kriges::entity_type::curve_on_surface; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  iges_entityHandle copy() const override { return make_handle<iges_crvparsurf_142>(*this); }

  iges_surfaceHandle get_surface() const { return surface_; }
  iges_curveHandle get_2D_curve() const { return parameter_curve_; }
  iges_curveHandle get_3D_curve() const { return model_curve_; }
  int getPreference() const { return preference_; }

  void setGeometry(iges_surfaceHandle surface) { surface_ = std::move(surface); }
  void set2DCurve(iges_curveHandle curve) { parameter_curve_ = std::move(curve); }
  void set3DCurve(iges_curveHandle curve) { model_curve_ = std::move(curve); }
  // Also makes the entity valid.
  void setPreference(int preference);

  // False for a composite of only one or two lines, which encloses nothing. Unrelated to the valid flag.
  bool isValid() const;
  // A copy whose curve in parameter space `map` has moved, as the surface's parameters move under a matrix.
  iges_crvparsurf_142Handle with_parameters_moved(const iges_xform_124& map) const;

 private:
  void move_data(kriges::Move& move) override;

  static constexpr int made_by_projection = 1;

  int creation_ = made_by_projection;
  int preference_ = Unspecified;
  iges_surfaceHandle surface_;
  iges_curveHandle parameter_curve_;
  iges_curveHandle model_curve_;
};
