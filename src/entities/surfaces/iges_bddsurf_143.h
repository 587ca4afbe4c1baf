#pragma once

#include <utility>

#include "entities/surfaces/iges_boundary_141.h"

// A surface with boundaries, none of which is marked as the outer one.
class KRIGES_API iges_bddsurf_143 final : public kriges::CompoundEntity {
 public:
  iges_bddsurf_143() = default;
  iges_bddsurf_143(int de, iges_scan& scan);

  int entity_id() const override { return kriges::entity_type::bounded_surface; }
  int write_to_iges_file(std::FILE* de_stream, std::FILE* pd_stream) override;
  iges_entityHandle copy() const override { return make_handle<iges_bddsurf_143>(*this); }

  iges_surfaceHandle get_surface() const { return surface_; }
  int get_no_of_boundaries() const { return boundaries_.count(); }
  iges_boundary_141Handle get_boundary(int index) const { return boundaries_.valueAt(index); }

  // Leaves the surface of the boundaries as it is.
  void setGeometry(iges_surfaceHandle surface) { surface_ = std::move(surface); }
  void setBoundaryType(int type) { type_ = type; }
  // Also makes the entity valid.
  void addBoundary(iges_boundary_141Handle boundary);

 private:
  void move_data(kriges::Move& move) override;

  int type_ = iges_boundary_141::ModelCurvesOnly;
  iges_surfaceHandle surface_;
  KORMDynamicArray<iges_boundary_141Handle> boundaries_;
};
